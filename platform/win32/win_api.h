// The Windows API headers the backend uses, in the order they need: windows.h before the rest.
#pragma once

// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
// clang-format on

// The forms layer has a DrawText of its own; the system's is called as DrawTextW.
#undef DrawText
