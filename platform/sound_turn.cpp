#include "platform/sound_turn.h"

#include <cstdlib>

#if defined(__unix__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnok {

std::string PrivateRuntimeDir(const char* xdgRuntimeDir, unsigned long uid,
                              const std::string& runUserBase) {
  if (xdgRuntimeDir && *xdgRuntimeDir) return xdgRuntimeDir;
#if defined(__unix__)
  // Some daemons start their savers without XDG_RUNTIME_DIR; the audio server's socket is in
  // the login's folder, which is only trusted when it is the user's own and closed to others.
  const std::string dir = runUserBase + "/" + std::to_string(uid);
  struct stat st {};
  if (lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
      static_cast<unsigned long>(st.st_uid) == uid && (st.st_mode & 077) == 0) {
    return dir;
  }
#endif
  return {};
}

bool TakeSoundTurn(const char* saverIndex, const std::string& runtimeDir) {
  if (saverIndex && *saverIndex) {
    char* end = nullptr;
    const long index = std::strtol(saverIndex, &end, 10);
    if (end != saverIndex && *end == '\0') return index == 0;
  }
#if defined(__unix__)
  if (runtimeDir.empty()) return true;
  const std::string path = runtimeDir + "/varnok-saver-sound.lock";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  // Held until the process ends, however it ends: the kernel lets go of the lock then.
  return true;
#else
  return true;
#endif
}

}  // namespace varnok
