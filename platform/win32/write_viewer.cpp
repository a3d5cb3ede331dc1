#include "platform/win32/write_viewer.h"

#include <vector>

#include "platform/win32/text.h"
#include "platform/win32/win_api.h"

namespace varnok {

namespace {

std::wstring InFolder(UINT(WINAPI* folderOf)(LPWSTR, UINT)) {
  std::vector<wchar_t> folder(MAX_PATH);
  const UINT n = folderOf(folder.data(), static_cast<UINT>(folder.size()));
  if (n == 0 || n >= folder.size()) return {};
  std::wstring exe = std::wstring(folder.data(), n) + L"\\write.exe";
  const DWORD attributes = GetFileAttributesW(exe.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  return exe;
}

}  // namespace

std::wstring SystemWriteExe() {
  std::wstring exe = InFolder(GetWindowsDirectoryW);
  return exe.empty() ? InFolder(GetSystemDirectoryW) : exe;
}

bool WriteViewer::OpenPlainText(const std::string& file) {
  // The program is named by its full path, so no other write.exe (one in the current folder,
  // say) is started; the file is one quoted argument, and no shell reads the line.
  const std::wstring exe = SystemWriteExe();
  if (exe.empty()) return false;
  std::wstring commandLine = L"write.exe \"" + Widen(file) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    return false;
  }
  // Not waited for: the dialog goes on at once.
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

}  // namespace varnok
