#pragma once

namespace varnok {

// The settings dialog, shown modally; returns when it closes.
void RunSetupDialog();

}  // namespace varnok
