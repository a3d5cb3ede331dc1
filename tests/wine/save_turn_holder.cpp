// Stands for a settings save stopped in the middle (a process under SIGSTOP or a debugger) in
// the tests under Wine: takes the turn that the program's saves take and keeps it. Prints "held"
// once it has it, then waits until it is ended.
// Exit code 3 when the turn could not be taken within 10 s.
#include <windows.h>

#include <cstdio>

int main() {
  HANDLE turn =
      CreateMutexW(nullptr, FALSE, L"Local\\varnok-settings-Unofficial Varnok Screen Saver");
  if (!turn) return 3;
  const DWORD r = WaitForSingleObject(turn, 10000);
  if (r != WAIT_OBJECT_0 && r != WAIT_ABANDONED) return 3;
  std::fputs("held\n", stdout);
  std::fflush(stdout);
  Sleep(INFINITE);
  return 0;
}
