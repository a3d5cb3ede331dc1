// The settings file on disk (POSIX): read with bounds, replaced in one step, under a lock whose
// wait is bounded. Every failure raises error 75 (path/file access error) with the reason in the
// error's detail, and leaves whatever is on disk as it was.
//
// The path may be a symbolic link to a regular file of the user's own (configuration kept in a
// folder of one's own files): reads and writes go through to that file and the link stays. Any
// other kind of file (a device, a FIFO, a folder, a file of another owner, a link to nothing) is
// never written, moded or replaced, and a device or FIFO is never read; nor is a file its owner
// made read-only (no write permission for the owner) written.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace varnok {

// Far beyond any settings file this program writes (a few hundred bytes); a larger file is not
// one of its settings files and is not read at all.
inline constexpr size_t kMaxSettingsFileBytes = 1 << 20;
// How long a write waits for another writer's lock before it gives up.
inline constexpr int kSettingsLockWaitMs = 2000;
// A temporary file left by a killed write is removed by a later write once it is this old and no
// writer holds it.
inline constexpr std::chrono::seconds kTempFileGrace{2};

// Identifies one version of the file on disk, to notice a rewrite by another process.
struct SettingsFileVersion {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  long long mtimeNs = 0;
  bool operator==(const SettingsFileVersion&) const = default;
};

// The file's text; empty text when there is no file. Never blocks on a FIFO.
std::string ReadSettingsFile(const std::string& path, SettingsFileVersion* version);

// The version on disk now, without reading the file.
SettingsFileVersion CurrentSettingsFileVersion(const std::string& path);

// Replaces the file's whole text in one step (a new owner-only file renamed over the old one):
// a failure or a kill at any moment leaves either the old text or the new one, never a partial or
// empty file. Creates the file (and its folder) when there is none. A file its owner made
// read-only is left alone. Removes the temporary files of killed writes
// ("<folder>/.<name>.partial-save-XXXXXX", a name of its own) that no writer holds any more.
void ReplaceSettingsFile(const std::string& path, const std::string& text,
                         SettingsFileVersion* version);

// Holds the flock of "<path>.lock", which every writer of the file takes, waiting at most
// kSettingsLockWaitMs for it. The lock ends with its process: a killed writer blocks no one.
// The lock file is there only while a writer holds it.
class SettingsFileLock {
 public:
  explicit SettingsFileLock(const std::string& path);
  ~SettingsFileLock();
  SettingsFileLock(const SettingsFileLock&) = delete;
  SettingsFileLock& operator=(const SettingsFileLock&) = delete;

 private:
  std::string lockPath_;
  int fd_ = -1;
};

}  // namespace varnok
