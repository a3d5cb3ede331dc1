/*
 * Converts text between UTF-8 and the UTF-16 that the wide Windows API uses, and between LF and CR
 * LF line ends; WindowText combines both steps.
 */
#include "platform/win32/text.h"

#include "platform/win32/win_api.h"

namespace varnok {

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The first call, with no buffer, returns the UTF-16 length needed. The second fills a string of
  // exactly that length.
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& utf16) {
  if (utf16.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::string WithCrLf(const std::string& text, char before) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (char c : text) {
    // `before` carries the previous character, so an LF that already follows a CR gets no second
    // CR: "a\r\nb\n" becomes "a\r\nb\r\n".
    if (c == '\n' && before != '\r') out += '\r';
    out += c;
    before = c;
  }
  return out;
}

std::string WithoutCr(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly followed by LF is dropped: "a\r\nb\rc" becomes "a\nb\rc".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string WindowText(HWND window) {
  const int n = GetWindowTextLengthW(window);
  // GetWindowTextW's size includes the terminating null, so the buffer has one extra slot, which
  // resize then drops.
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(window, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return WithoutCr(Narrow(text));
}

}  // namespace varnok
