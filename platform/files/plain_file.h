// Reading a file by its name (UTF-8) through a file descriptor, the system's own way: looked at
// before it is opened and opened without waiting, so that a FIFO or a device in a file's place
// neither blocks nor is read. On failure errno says why.
#pragma once

#include <cstddef>
#include <string>

namespace varnok {

enum class FileKind { Missing, Regular, Other };

// What `path` names, through symbolic links; Missing (errno set) when it cannot be looked at.
FileKind KindOfPath(const std::string& path);
// What an open file is; Missing when it cannot be looked at.
FileKind KindOfFile(int fd);
// A descriptor for reading, or -1.
int OpenForReading(const std::string& path);
// Up to `n` bytes; 0 at the end, -1 on an error.
long ReadSome(int fd, char* to, size_t n);
void CloseDescriptor(int fd);

}  // namespace varnok
