/*
 * Checks that the UTF-8 path functions reach a folder and a file whose names lie outside any ANSI
 * code page. The fixture creates both with the wide-character API and writes eight bytes in
 * binary. The test then classifies the paths, opens the file, reads it to the end and closes it,
 * all through the narrow-string functions. TearDown removes the file before the folder, because
 * RemoveDirectoryW removes only an empty folder.
 */
#include "platform/files/plain_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/win32/text.h"
#include "platform/win32/win_api.h"

namespace varnok {
namespace {

// A folder whose name has letters outside every ANSI code page (a user may install anywhere).
class PlainFile : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns the folder with a trailing backslash, so the name can be appended
    // directly.
    folder_ = Narrow(temp) + "varnok \xC3\xA4\xCE\xA9\xE2\x98\x83";
    CreateDirectoryW(Widen(folder_).c_str(), nullptr);
    file_ = folder_ + "\\readme.wri";
    FILE* f = _wfopen(Widen(file_).c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    std::fputs("Varnok\r\n", f);
    std::fclose(f);
  }
  void TearDown() override {
    DeleteFileW(Widen(file_).c_str());
    RemoveDirectoryW(Widen(folder_).c_str());
  }
  std::string folder_, file_;
};

TEST_F(PlainFile, NamesInUtf8ReachFilesOutsideTheCodePage) {
  EXPECT_EQ(KindOfPath(file_), FileKind::Regular);
  EXPECT_EQ(KindOfPath(folder_), FileKind::Other);
  EXPECT_EQ(KindOfPath(folder_ + "\\none.wri"), FileKind::Missing);
  const int fd = OpenForReading(file_);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(KindOfFile(fd), FileKind::Regular);
  char text[16] = {};
  // "Varnok\r\n" is eight bytes; the second read returns 0 at end of file.
  EXPECT_EQ(ReadSome(fd, text, sizeof text), 8);
  EXPECT_STREQ(text, "Varnok\r\n") << "read in binary, line ends as they are";
  EXPECT_EQ(ReadSome(fd, text, sizeof text), 0);
  CloseDescriptor(fd);
}

}  // namespace
}  // namespace varnok
