// Reading the readme for the viewer: only regular files, never waiting, in pieces of whole lines
// of moderate length, at most 4 MiB and 100000 lines.
#include "setup_dialog/readme_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <vector>

namespace varnok {
namespace {

namespace fs = std::filesystem;

class ReadmeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/varnok-readme.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Everything the reader hands out, in pieces of `piece` bytes; each piece but the last must
  // end a line.
  static std::string ReadAll(ReadmeFile& file, size_t piece = 100) {
    std::vector<std::string> pieces;
    for (std::string p; !(p = file.NextPiece(piece)).empty();) pieces.push_back(p);
    EXPECT_TRUE(file.AtEnd());
    std::string all;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (i + 1 < pieces.size()) {
        EXPECT_EQ(pieces[i].back(), '\n') << "a piece ends inside a line";
        EXPECT_GE(pieces[i].size(), piece) << "a piece shorter than asked before the end";
      }
      all += pieces[i];
    }
    return all;
  }

  std::string dir;
};

TEST_F(ReadmeFileTest, LineEndsBecomeNewlines) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"Unix", "one\ntwo\n", "one\ntwo\n"},
      {"DOS", "one\r\ntwo\r\n", "one\ntwo\n"},
      {"old Mac", "one\rtwo\r", "one\ntwo\n"},
      {"mixed, blank lines kept", "a\r\n\r\nb\r\rc\n\nd", "a\n\nb\n\nc\n\nd"},
      {"no end on the last line", "last", "last"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ReadmeFile file(Write("readme.wri", k.bytes));
    ASSERT_TRUE(file.Opened()) << file.Error();
    EXPECT_EQ(ReadAll(file, 3), k.shown);
  }
}

TEST_F(ReadmeFileTest, ADosLineEndSplitAcrossReadsStaysOneLineEnd) {
  // The "\r" is the last byte of the first read (64 KiB), its "\n" the first of the next.
  std::string bytes(64 * 1024 - 1, 'x');
  bytes[2000] = '\n';
  bytes[60000] = '\n';
  bytes += "\r\nend\r\n";
  ReadmeFile file(Write("readme.wri", bytes));
  const std::string shown = ReadAll(file, 1000);
  EXPECT_EQ(shown.find('\r'), std::string::npos);
  EXPECT_EQ(shown.substr(shown.size() - 5), "\nend\n");
  EXPECT_EQ(shown.find("\n\n"), std::string::npos) << "one line end became two";
}

TEST_F(ReadmeFileTest, LongLinesAreBrokenAtASpaceOrBetweenCharacters) {
  const size_t limit = ReadmeFile::kLineLimit;
  struct Case {
    const char* what;
    std::string line;
  };
  std::string words;
  while (words.size() < 3 * limit) words += "stone wall ";
  std::string accents;
  while (accents.size() < 3 * limit) accents += "\xc3\xa9";  // "é", two bytes each
  std::string oddAccents = "x" + accents;                    // so a plain cut would split one
  const Case cases[] = {{"words", words},
                        {"no spaces", std::string(3 * limit + 7, 'q')},
                        {"two-byte characters", oddAccents}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ReadmeFile file(Write("readme.wri", k.line + "\nnext\n"));
    const std::string shown = ReadAll(file, 500);
    std::string joined;
    size_t start = 0;
    while (start < shown.size()) {
      const size_t end = shown.find('\n', start);
      ASSERT_NE(end, std::string::npos);
      const std::string line = shown.substr(start, end - start);
      EXPECT_LE(line.size(), limit);
      if (line != "next" && line.size() < limit) {
        // A broken line ends after a space, or is as long as allowed less part of a character.
        const bool atSpace = !line.empty() && line.back() == ' ';
        const bool lastPart = end + 1 < shown.size() && shown.substr(end + 1, 5) == "next\n";
        EXPECT_TRUE(atSpace || lastPart || line.size() + 1 >= limit) << line.size();
      }
      // No piece begins with the second byte of a character.
      EXPECT_NE(static_cast<unsigned char>(line.empty() ? 'a' : line[0]) & 0xC0, 0x80);
      joined += line;
      start = end + 1;
    }
    EXPECT_EQ(joined, k.line + "next") << "breaking lost or added text";
  }
}

TEST_F(ReadmeFileTest, OneMegabyteOnOneLineComesInSmallPieces) {
  // The first screen needs only the first piece, however long the file's one line is.
  ReadmeFile file(Write("readme.wri", std::string(1 << 20, 'a')));
  const std::string first = file.NextPiece(16 * 1024);
  EXPECT_GE(first.size(), 16u * 1024);
  EXPECT_LE(first.size(), 16u * 1024 + ReadmeFile::kLineLimit + 1);
  EXPECT_FALSE(file.AtEnd());
}

TEST_F(ReadmeFileTest, AtMostFourMegabytesAreShownThenANote) {
  const uint64_t limit = ReadmeFile::kShownLimit;
  struct Case {
    const char* what;
    uint64_t size;
    bool note;
  };
  const Case cases[] = {{"exactly the limit", limit, false}, {"one byte more", limit + 1, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::string bytes(k.size, 'z');
    for (size_t i = 79; i < bytes.size(); i += 80) bytes[i] = '\n';
    ReadmeFile file(Write("readme.wri", bytes));
    const std::string shown = ReadAll(file, 256 * 1024);
    const size_t note = shown.find("[The readme is longer than 4 MiB");
    EXPECT_EQ(note != std::string::npos, k.note);
    EXPECT_LE(std::count(shown.begin(), shown.end(), 'z'), static_cast<long>(limit));
  }
}

// A text control spends far more on each line than on its characters, so the lines shown are
// counted too: bare line ends, short lines, and a long line broken into many.
TEST_F(ReadmeFileTest, AtMostSoManyLinesAreShownThenANote) {
  const size_t limit = 100000;
  struct Case {
    const char* what;
    std::string bytes;
    bool note;
  };
  const Case cases[] = {
      {"exactly the limit of bare line ends", std::string(limit, '\n'), false},
      {"one bare line end more", std::string(limit + 1, '\n'), true},
      {"4 MiB of bare line ends", std::string(4 << 20, '\n'), true},
      {"4 MiB of DOS line ends",
       [] {
         std::string b;
         for (int i = 0; i < 2 << 20; ++i) b += "\r\n";
         return b;
       }(),
       true},
      {"short lines, one more than the limit",
       [&] {
         std::string b;
         for (size_t i = 0; i <= limit; ++i) b += "line\n";
         return b;
       }(),
       true},
      {"the limit of lines, the last without its end",
       [&] {
         std::string b;
         for (size_t i = 1; i < limit; ++i) b += "line\n";
         return b + "last";
       }(),
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ReadmeFile file(Write("readme.wri", k.bytes));
    const std::string shown = ReadAll(file, 64 * 1024);
    const size_t note = shown.find("[The readme has more than 100000 lines");
    EXPECT_EQ(note != std::string::npos, k.note);
    // The note stands apart, after an empty line of its own.
    const std::string text = shown.substr(0, note == std::string::npos ? shown.size() : note - 1);
    EXPECT_LE(std::count(text.begin(), text.end(), '\n'), static_cast<long>(limit));
    if (!k.note) {
      EXPECT_EQ(shown, k.bytes);
    }
  }
}

TEST_F(ReadmeFileTest, OnlyARegularFileIsRead) {
  const std::string text = Write("text.wri", "hello\n");
  const std::string fifo = dir + "/fifo.wri";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir + "/folder.wri");
  fs::create_symlink(text, dir + "/link.wri");
  fs::create_symlink(dir + "/nowhere", dir + "/dangling.wri");
  struct Case {
    const char* name;
    bool regular;
    const char* error;
  };
  const Case cases[] = {
      {"text.wri", true, ""},
      {"link.wri", true, ""},
      {"fifo.wri", false, "It is not a regular file."},
      {"folder.wri", false, "It is not a regular file."},
      {"dangling.wri", false, "No such file or directory"},
      {"missing.wri", false, "No such file or directory"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string path = dir + "/" + k.name;
    EXPECT_EQ(IsRegularFile(path), k.regular);
    // Opened on another thread: a reader that waited for the FIFO's writer would never return.
    auto opened = std::async(std::launch::async, [&path] {
      ReadmeFile file(path);
      return std::make_pair(file.Opened(), file.Error());
    });
    if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      // Release it with a writer, so the test can end.
      close(open(path.c_str(), O_WRONLY | O_NONBLOCK));
      ADD_FAILURE() << "opening " << k.name << " waited";
      continue;
    }
    const auto [ok, error] = opened.get();
    EXPECT_EQ(ok, k.regular);
    EXPECT_EQ(error, k.error);
  }
}

TEST_F(ReadmeFileTest, AFileWithoutReadPermissionSaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string path = Write("readme.wri", "secret\n");
  chmod(path.c_str(), 0);
  ReadmeFile file(path);
  EXPECT_FALSE(file.Opened());
  EXPECT_EQ(file.Error(), "Permission denied");
  EXPECT_TRUE(file.AtEnd());
  EXPECT_TRUE(file.NextPiece(100).empty());
}

}  // namespace
}  // namespace varnok
