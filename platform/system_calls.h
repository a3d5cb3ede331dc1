// The few system calls the program makes, with their exact semantics, over the services.
#pragma once

#include <cstdint>
#include <string>

namespace varnok {

// Display count of the mouse cursor: starts at 0, the cursor shows while it is 0 or more.
// Returns the new count.
int ShowCursor(bool show);
int CursorCount();
void ResetCursorCountForTest();

// Shows a message box and also writes its title and each line to standard error, so a run
// started by another program leaves a trace.
int MsgBox(const std::string& text, int flags, const std::string& title);

// SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, on ? 1 : 0, ...).
void SetScreenSaverRunning(bool on);

// GetVersionExA's platform id.
int32_t QueryPlatformId();

[[noreturn]] void EndProcess(int exitCode = 0);

uint32_t timeGetTime();
void Sleep(uint32_t ms);
void DoEvents();

}  // namespace varnok
