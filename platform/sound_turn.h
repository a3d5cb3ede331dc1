// Which of several hosted runs plays sound. A daemon starts one saver per monitor; a sound
// played by each would be heard several times over, so only one of them plays.
#pragma once

#include <string>

namespace varnok {

// The per-user runtime folder: `xdgRuntimeDir` when set, else `<runUserBase>/<uid>` when it
// exists, belongs to `uid` and no one else may enter it; empty text otherwise.
std::string PrivateRuntimeDir(const char* xdgRuntimeDir, unsigned long uid,
                              const std::string& runUserBase = "/run/user");

// True when this process is the one that plays: the daemon's saver index 0 when it gives one;
// otherwise the first process to take the lock file in `runtimeDir`, which it holds until it
// ends. Without an index or a folder for the lock, the process plays.
bool TakeSoundTurn(const char* saverIndex, const std::string& runtimeDir);

}  // namespace varnok
