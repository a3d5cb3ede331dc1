#include "platform/files/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace varnok {

namespace {

FileKind Kind(int result, const struct stat& st) {
  if (result != 0) return FileKind::Missing;
  return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}

}  // namespace

FileKind KindOfPath(const std::string& path) {
  struct stat st {};
  return Kind(stat(path.c_str(), &st), st);
}

FileKind KindOfFile(int fd) {
  struct stat st {};
  return Kind(fstat(fd, &st), st);
}

// Non-blocking, so that a FIFO put in the file's place does not wait for a writer; for a regular
// file the flag changes nothing.
int OpenForReading(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

long ReadSome(int fd, char* to, size_t n) {
  for (;;) {
    const ssize_t got = read(fd, to, n);
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
}

void CloseDescriptor(int fd) {
  close(fd);
}

}  // namespace varnok
