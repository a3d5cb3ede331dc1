// The stored values a run reads in place of the settings file's, from the per-run options.
#pragma once

#include <map>
#include <string>

#include "startup/command_line.h"

namespace varnok {

// Key -> value as the settings file would hold it, for every value `overrides` replaces.
std::map<std::string, std::string> RunOnlyValues(const RunOverrides& overrides);

// From here on the run reads `overrides` instead of the stored values and writes nothing.
void UseRunOnlySettings(const RunOverrides& overrides);

}  // namespace varnok
