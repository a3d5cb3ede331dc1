#pragma once

#include <string>

namespace varnok {

// Whether a windowing system can be reached before Qt is started (Qt aborts the process when it
// cannot connect). On failure `why` says what is missing.
bool DisplayReachable(std::string& why);

}  // namespace varnok
