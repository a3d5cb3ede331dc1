#include "setup_dialog/readme_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/plain_file.h"

namespace varnok {

namespace {

constexpr const char* kNotRegular = "It is not a regular file.";

}  // namespace

bool IsRegularFile(const std::string& path) {
  return KindOfPath(path) == FileKind::Regular;
}

ReadmeFile::ReadmeFile(const std::string& path) {
  atEnd_ = true;
  // Looked at before it is opened: opening some devices alone has effects.
  const FileKind kind = KindOfPath(path);
  if (kind == FileKind::Missing) {
    error_ = std::strerror(errno);
    return;
  }
  if (kind != FileKind::Regular) {
    error_ = kNotRegular;
    return;
  }
  fd_ = OpenForReading(path);
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    return;
  }
  // What was opened, in case the name was given to something else in between.
  if (KindOfFile(fd_) != FileKind::Regular) {
    error_ = kNotRegular;
    CloseFile();
    return;
  }
  atEnd_ = false;
}

ReadmeFile::~ReadmeFile() {
  CloseFile();
}

void ReadmeFile::CloseFile() {
  if (fd_ >= 0) CloseDescriptor(fd_);
  fd_ = -1;
}

void ReadmeFile::Close() {
  CloseFile();
  atEnd_ = true;
  pending_.clear();
  pos_ = 0;
}

void ReadmeFile::Finish(const std::string& note) {
  atEnd_ = true;
  CloseFile();
  if (!note.empty()) pending_ += note;
}

void ReadmeFile::AppendConverted(const char* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const char c = bytes[i];
    if (c == '\n' && lastWasCr_) {
      lastWasCr_ = false;  // the "\n" of a "\r\n" already ended the line
      continue;
    }
    lastWasCr_ = c == '\r';
    pending_ += lastWasCr_ ? '\n' : c;
  }
}

void ReadmeFile::Fill(size_t wanted) {
  pending_.erase(0, pos_);
  pos_ = 0;
  std::string buffer(std::max<size_t>(wanted, 4096), '\0');
  const size_t target = pending_.size() + wanted;
  while (!atEnd_ && pending_.size() < target) {
    const uint64_t left = kShownLimit - read_;
    if (left == 0) {
      char probe;
      if (ReadSome(fd_, &probe, 1) > 0) {
        Finish("\n\n[The readme is longer than 4 MiB; the rest is not shown here.]\n");
      } else {
        Finish({});
      }
      break;
    }
    const long got = ReadSome(fd_, buffer.data(), std::min<uint64_t>(buffer.size(), left));
    if (got < 0) {
      Finish(std::string("\n\n[The rest of the readme could not be read: ") + std::strerror(errno) +
             "]\n");
      break;
    }
    if (got == 0) {
      Finish({});
      break;
    }
    read_ += static_cast<uint64_t>(got);
    AppendConverted(buffer.data(), static_cast<size_t>(got));
  }
}

std::string ReadmeFile::NextPiece(size_t maxBytes) {
  std::string out;
  const size_t chunk = std::max<size_t>(maxBytes, 64 * 1024);
  while (out.size() < maxBytes) {
    // Enough ahead to find the end of the next line, or to know where to break it.
    if (!atEnd_ && pending_.size() - pos_ <= kLineLimit) Fill(chunk);
    if (pos_ == pending_.size()) break;
    if (linesShown_ == kLinesShownLimit) {
      Close();
      out += "\n[The readme has more than " + std::to_string(kLinesShownLimit) +
             " lines; the rest is not shown here.]\n";
      break;
    }
    ++linesShown_;
    const size_t available = pending_.size() - pos_;
    const size_t lineEnd = pending_.find('\n', pos_);
    if (lineEnd != std::string::npos && lineEnd - pos_ <= kLineLimit) {
      out.append(pending_, pos_, lineEnd + 1 - pos_);
      pos_ = lineEnd + 1;
    } else if (available <= kLineLimit) {
      // The text's last line, without a line end.
      out.append(pending_, pos_, available);
      pos_ = pending_.size();
    } else {
      // Too long for one line: broken after a space in its second half, or else between two
      // characters.
      size_t cut = pos_ + kLineLimit;
      const size_t space = pending_.rfind(' ', cut - 1);
      if (space != std::string::npos && space >= pos_ + kLineLimit / 2) {
        cut = space + 1;
      } else {
        while (cut > pos_ + 1 && (static_cast<unsigned char>(pending_[cut]) & 0xC0) == 0x80) --cut;
      }
      out.append(pending_, pos_, cut - pos_);
      out += '\n';
      pos_ = cut;
    }
  }
  return out;
}

}  // namespace varnok
