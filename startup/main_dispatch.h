// The entry point: picks the mode from the command line and, for a saver run, performs the
// start-up in its fixed order, then runs the frame loop.
#pragma once

#include <cstdint>
#include <string>

#include "startup/saver_parts.h"

namespace varnok {

enum class Mode { None, Setup, Saver, Preview };

// "/c", then "/s", then "/p", searched anywhere and in any letter case.
Mode ParseMode(const std::string& commandLine);

// The number that the command line without its first two characters (and a colon after them)
// begins with; 0 when there is none or it does not fit 32 bits. "0x" and hex digits give the id's
// 32 bits.
int32_t ParsePreviewParent(const std::string& commandLine);

// The window that Windows names after "/c:" for the settings dialog to belong to (decimal);
// 0 when there is none.
uint32_t ParseSetupOwner(const std::string& commandLine);

// Runs the program. Every way out of a run ends the process inside this call; it returns only
// for the modes that end by returning (no switch, an open settings dialog seen by a run,
// a closed settings dialog, an ended preview). Returns the exit code.
int Main(const std::string& commandLine, SaverParts& parts);

}  // namespace varnok
