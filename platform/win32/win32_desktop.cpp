// The desktop on Windows: the program's windows are the system's own, with no toolkit to start.
#include <cstdio>

#include "platform/desktop/desktop.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/win_api.h"

namespace varnok {

// Windows has one desktop, which the preview's host window is on.
void UseX11Desktop() {}

namespace {

// A standard handle that goes somewhere: a console of its own, a pipe or a file.
bool Connected(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

// The console of the program that started this one, or INVALID_HANDLE_VALUE. On Windows a
// program of the windows subsystem attaches to it; Wine has attached it already (the call then
// fails with ERROR_ACCESS_DENIED).
HANDLE ParentConsole() {
  static const HANDLE console = [] {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) {
      return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
  }();
  return console;
}

}  // namespace

void WriteToTerminal(std::FILE* stream, const std::string& text) {
  // Output that goes somewhere already (redirected, or a console of its own) stays there.
  if (Connected(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE)) {
    std::fputs(text.c_str(), stream);
    std::fflush(stream);
    return;
  }
  const HANDLE console = ParentConsole();
  if (console == INVALID_HANDLE_VALUE) return;
  // The C library's streams are not connected to it: written as the console takes text.
  std::wstring lines;
  for (const wchar_t c : Widen(text)) {
    if (c == L'\n') lines += L'\r';
    lines += c;
  }
  DWORD written = 0;
  WriteConsoleW(console, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
}

bool StartDesktop(int&, char**, std::string&) {
  InstallWin32Services();
  return true;
}

}  // namespace varnok
