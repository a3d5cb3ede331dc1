// Files on Windows by their UTF-16 names, so that a folder with letters outside the ANSI code
// page (a user's own install folder) is found.
#include "platform/files/plain_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/win32/text.h"

namespace varnok {

namespace {

FileKind Kind(int result, const struct _stat64& st) {
  if (result != 0) return FileKind::Missing;
  return (st.st_mode & _S_IFMT) == _S_IFREG ? FileKind::Regular : FileKind::Other;
}

}  // namespace

FileKind KindOfPath(const std::string& path) {
  struct _stat64 st {};
  return Kind(_wstat64(Widen(path).c_str(), &st), st);
}

FileKind KindOfFile(int fd) {
  struct _stat64 st {};
  return Kind(_fstat64(fd, &st), st);
}

int OpenForReading(const std::string& path) {
  return _wopen(Widen(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

long ReadSome(int fd, char* to, size_t n) {
  return _read(fd, to, static_cast<unsigned>(std::min<size_t>(n, 1u << 30)));
}

void CloseDescriptor(int fd) {
  _close(fd);
}

}  // namespace varnok
