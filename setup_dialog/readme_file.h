// The readme as the viewer window reads it: opened without waiting (a FIFO or a device in its
// place never blocks the dialog, and is not read), then handed out a piece at a time, so that the
// window shows its first screen at once and stays responsive whatever the file holds. Pieces
// hold whole lines of moderate length: a long line is broken, at a space where there is one, so
// that no text control is given one enormous paragraph to lay out. What is shown is bounded in
// bytes and in lines, so that the window's memory stays near the size of the text it shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnok {

// True when `path` names a regular file (through symbolic links). Never opens it.
bool IsRegularFile(const std::string& path);

class ReadmeFile {
 public:
  // What the viewer shows at most; a longer file ends with a note that says so.
  static constexpr uint64_t kShownLimit = 4 * 1024 * 1024;
  // Longest line, in bytes, handed out in one piece of text.
  static constexpr size_t kLineLimit = 2048;
  // Most lines shown (a long line broken in several counts as several): a text control keeps
  // much more for every line than its characters, so a file of bare line ends would take a
  // hundred times its size. A file with more ends with a note that says so.
  static constexpr size_t kLinesShownLimit = 100000;

  // Opens `path` for reading. When that fails, or it is no regular file, Error() says why.
  explicit ReadmeFile(const std::string& path);
  ~ReadmeFile();
  ReadmeFile(const ReadmeFile&) = delete;
  ReadmeFile& operator=(const ReadmeFile&) = delete;

  // True when the file could be opened; otherwise Error() says why.
  bool Opened() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // The next piece of the text: at least `maxBytes` bytes unless the text ends first, made of
  // whole lines (only the text's last line may lack its end), lines ended by "\n" (also where
  // the file has "\r\n" or a lone "\r"). UTF-8 as the file holds it. Empty at the end.
  std::string NextPiece(size_t maxBytes);
  bool AtEnd() const { return atEnd_ && pos_ == pending_.size(); }
  // Stops reading: the file is closed and nothing more is handed out.
  void Close();

 private:
  void Fill(size_t wanted);
  void Finish(const std::string& note);
  void AppendConverted(const char* bytes, size_t n);
  void CloseFile();

  int fd_ = -1;
  std::string error_;
  std::string pending_;  // read, line ends made "\n"; handed out up to pos_
  size_t pos_ = 0;
  uint64_t read_ = 0;  // bytes read from the file
  size_t linesShown_ = 0;
  bool lastWasCr_ = false;
  bool atEnd_ = false;
};

}  // namespace varnok
