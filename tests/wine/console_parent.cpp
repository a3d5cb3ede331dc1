// Starts a program as a Windows console starts one of the windows subsystem: the program gets no
// standard handles, and this console is its parent's. Prints nothing itself.
//   console_parent.exe PROGRAM [ARGS...]
// Exit code: the program's, or 2 when it did not start.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  // The arguments as they came, each quoted (the tests pass no quotes of their own).
  std::wstring line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;  // all three null
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started)) {
    return 2;
  }
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD code = 2;
  GetExitCodeProcess(started.hProcess, &code);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return static_cast<int>(code);
}
