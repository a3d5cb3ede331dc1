#include "platform/store/settings_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/errors.h"

namespace varnok {

namespace {

constexpr int32_t kErrPathFileAccess = 75;

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
  RaiseError(kErrPathFileAccess, "settings file " + path + ": " + why);
}

std::string SystemReason(int err) {
  return std::strerror(err);
}

// Where reads and writes go: the path itself, or the file a symbolic link at the path names.
struct Target {
  std::string path;
  bool viaLink = false;
  bool exists = false;
};

Target Resolve(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {path, false, false};
    Refuse(path, SystemReason(errno));
  }
  if (!S_ISLNK(st.st_mode)) return {path, false, true};
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) {
    if (errno == ENOENT || errno == ENOTDIR) return {path, true, false};
    Refuse(path, "a link that cannot be followed: " + SystemReason(errno));
  }
  return {resolved, true, true};
}

SettingsFileVersion VersionOf(const struct stat& st) {
  SettingsFileVersion v;
  v.exists = true;
  v.dev = st.st_dev;
  v.ino = st.st_ino;
  v.size = st.st_size;
  v.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return v;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens an existing target for reading without following a further link and without waiting on
// a FIFO, and checks what it is. `forWriting` also requires the user's own file.
int OpenChecked(const std::string& shown, const Target& t, bool forWriting, struct stat& st) {
  const int fd = ::open(t.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) Refuse(shown, SystemReason(errno));
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    Refuse(shown, SystemReason(err));
  }
  std::string why;
  if (!S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode)                          ? "is a folder"
          : S_ISFIFO(st.st_mode)                       ? "is a FIFO"
          : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "is a device"
                                                       : "is not a regular file";
  } else if (static_cast<size_t>(st.st_size) > kMaxSettingsFileBytes) {
    why = "is larger than " + std::to_string(kMaxSettingsFileBytes) +
          " bytes, not a settings file of this program";
  } else if (forWriting && st.st_uid != ::geteuid()) {
    why = "belongs to another user";
  } else if (forWriting && (st.st_mode & S_IWUSR) == 0) {
    // Made read-only by its owner. Checked here rather than left to the system, which lets
    // root write anyway.
    why = "is read-only";
  }
  if (!why.empty()) {
    ::close(fd);
    Refuse(shown, (t.viaLink ? "links to " + t.path + ", which " : std::string()) + why);
  }
  return fd;
}

// Makes the folder that `file` (an absolute path) is in, with its parents; true when it is there.
bool MakeFolderOf(const std::string& file) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// What a temporary file's name adds to the settings file's name: a word no one would give a file
// of their own, then the six characters mkostemp fills in. Only names of this form are ever
// removed, so a user's ".<name>.backup" stays.
constexpr char kTempInfix[] = ".partial-save-";

// "<folder>/.<name>.partial-save-XXXXXX".
bool IsTempName(const std::string& entry, const std::string& name) {
  const std::string prefix = "." + name + kTempInfix;
  if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  for (size_t i = prefix.size(); i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

// Removes the temporary files that killed writers left behind. A live writer holds a lock on its
// temporary file from the moment it exists until it is renamed, and locks end with their process;
// so a file of ours under that name that nobody holds, and that is older than the few moments
// between its creation and its lock, is stale. Runs under the settings lock, like every write.
void RemoveStaleTempFiles(const std::string& folder, const std::string& name) {
  std::error_code error;
  const auto now = std::chrono::system_clock::now();
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    const std::string entry = item.path().filename().string();
    if (!IsTempName(entry, name)) continue;
    const std::string path = folder + "/" + entry;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    Fd guard(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    const auto changed = std::chrono::system_clock::time_point(
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec));
    if (now - changed < kTempFileGrace) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) continue;  // a writer is at work on it
    ::unlink(path.c_str());
  }
}

}  // namespace

std::string ReadSettingsFile(const std::string& path, SettingsFileVersion* version) {
  const Target t = Resolve(path);
  if (!t.exists) {
    *version = {};
    return {};
  }
  struct stat st {};
  Fd fd(OpenChecked(path, t, false, st));
  std::string text(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (text.size() > kMaxSettingsFileBytes) Refuse(path, "grew past its size limit");
      text.resize(got + 4096);  // the file may have grown since fstat
    }
    const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Refuse(path, SystemReason(errno));
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  *version = VersionOf(st);
  return text;
}

SettingsFileVersion CurrentSettingsFileVersion(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return VersionOf(st);
}

void ReplaceSettingsFile(const std::string& path, const std::string& text,
                         SettingsFileVersion* version) {
  const Target t = Resolve(path);
  if (t.viaLink && !t.exists) Refuse(path, "is a link to nothing");
  if (t.exists) {
    struct stat st {};
    Fd check(OpenChecked(path, t, true, st));
  } else if (!MakeFolderOf(t.path)) {
    Refuse(path, "its folder cannot be created");
  }
  const std::string folder = std::filesystem::path(t.path).parent_path().string();
  const std::string name = std::filesystem::path(t.path).filename().string();
  RemoveStaleTempFiles(folder, name);
  std::string temp = folder + "/." + name + kTempInfix + "XXXXXX";
  // mkostemp creates the new file owner-only and exclusively: no other file is ever opened.
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) Refuse(path, "cannot create a file in " + folder + ": " + SystemReason(errno));
  // Held until the file is renamed or the process ends: it tells a later writer that this
  // temporary file is not a leftover.
  ::flock(fd.get(), LOCK_EX);
  struct stat st {};
  const bool ok = WriteAll(fd.get(), text) && ::fsync(fd.get()) == 0 && ::fstat(fd.get(), &st) == 0;
  const int err = errno;
  if (!ok || ::rename(temp.c_str(), t.path.c_str()) != 0) {
    const int renameErr = ok ? errno : err;
    ::unlink(temp.c_str());
    Refuse(path, "not written: " + SystemReason(renameErr));
  }
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);  // the rename itself survives a power cut
    ::close(dir);
  }
  *version = VersionOf(st);
}

namespace {

// Opens "<path>.lock" (creating it) and takes its flock without waiting. Returns the descriptor
// holding the lock, or -1 when another writer holds it or has just removed it. flock locks end
// with their process, so a killed writer leaves no lock that has to be judged stale.
int TryLockFile(const std::string& shown, const std::string& lockPath) {
  Fd fd(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  if (fd.get() < 0) {
    Refuse(shown, "its lock " + lockPath + " cannot be opened: " + SystemReason(errno));
  }
  struct stat held {};
  if (::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode)) {
    Refuse(shown, "its lock " + lockPath + " is not a regular file");
  }
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return -1;
  // The holder before removes the file before it lets go; a lock on a removed file locks nothing.
  struct stat now {};
  if (::lstat(lockPath.c_str(), &now) != 0 || now.st_dev != held.st_dev ||
      now.st_ino != held.st_ino) {
    return -1;
  }
  return ::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0);
}

}  // namespace

SettingsFileLock::SettingsFileLock(const std::string& path) : lockPath_(path + ".lock") {
  MakeFolderOf(lockPath_);
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettingsLockWaitMs);
  while ((fd_ = TryLockFile(path, lockPath_)) < 0) {
    if (std::chrono::steady_clock::now() > until) {
      Refuse(path, "its lock " + lockPath_ + " cannot be taken");
    }
    ::usleep(5000);
  }
}

SettingsFileLock::~SettingsFileLock() {
  // Removed while still held, so that no one takes a lock on a file that is about to go.
  ::unlink(lockPath_.c_str());
  ::close(fd_);
}

}  // namespace varnok
