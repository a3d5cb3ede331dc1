/*
 * Checks how install files are found from paths written in Windows style. Letter case in file and
 * folder names is ignored, and backslashes after the folder's slash count as separators. A
 * backslash inside an existing folder's name stays part of that name. ResolveInstallFile turns any
 * miss into a VbError with the file-not-found number. DefaultDataFolder ends in a slash under
 * share/varnok-saver/.
 */
#include "platform/files/install_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/errors.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;

class InstallFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders,
    // and the space in "Data Dir" checks that a name with a space survives the lookup.
    dir_ = fs::temp_directory_path() / ("varnok-files-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "Data Dir");
    std::ofstream(dir_ / "Data Dir" / "Varnok1.BMP") << "x";
    std::ofstream(dir_ / "Data Dir" / "clink.wav") << "x";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Folder() const { return (dir_ / "Data Dir").string() + "/"; }
  fs::path dir_;
};

TEST_F(InstallFiles, DesignStylePathsFindTheFile) {
  const fs::path bmp = dir_ / "Data Dir" / "Varnok1.BMP";
  // Each spelling differs from the file on disk only in letter case or in doubled and mixed
  // separators, so each one must resolve to the same canonical file.
  const std::string cases[] = {
      Folder() + "\\Varnok1.BMP",  // folder ending in a separator plus "\Varnok1.BMP"
      Folder() + "Varnok1.bmp",    // first-run probe spelling
      Folder() + "VARNOK1.BMP",
      Folder() + "//\\Varnok1.BMP",
  };
  for (const auto& c : cases) {
    auto found = FindInstallFile(c);
    ASSERT_TRUE(found) << c;
    EXPECT_EQ(fs::canonical(*found), fs::canonical(bmp)) << c;
  }
  // A folder in another letter case is found as well.
  auto upper = FindInstallFile((dir_ / "DATA DIR").string() + "/clink.wav");
  ASSERT_TRUE(upper);
}

// On Linux a backslash inside a folder's name is part of the name, not a separator.
TEST_F(InstallFiles, ABackslashInAFolderNameIsPartOfTheName) {
  // The folder named a\b holds a folder named c\, and both are legal names on Linux.
  const fs::path odd = dir_ / "a\\b" / "c\\";
  fs::create_directories(odd);
  std::ofstream(odd / "Varnok1.BMP") << "x";
  // This folder holds no file, so a lookup that wrongly split at the backslash would land here and
  // fail.
  fs::create_directories(dir_ / "a" / "b");  // what splitting at the backslash would name
  const std::string folder = odd.string() + "/";
  for (const std::string& c : {folder + "Varnok1.bmp", folder + "\\Varnok1.BMP"}) {
    SCOPED_TRACE(c);
    auto found = FindInstallFile(c);
    ASSERT_TRUE(found);
    EXPECT_EQ(fs::canonical(*found), fs::canonical(odd / "Varnok1.BMP"));
  }
  EXPECT_FALSE(FindInstallFile((dir_ / "a" / "b").string() + "/Varnok1.bmp"));
  // Without the slash the text runs straight on from "c\", so no separator ends the folder name.
  EXPECT_FALSE(FindInstallFile(odd.string() + "Varnok1.bmp")) << "a backslash ends no folder";
  EXPECT_FALSE(FindInstallFile("\\" + folder + "Varnok1.bmp")) << "nor starts at the root";
}

// A missing file, a folder with no file name, an empty string and a Windows drive path must all
// raise file not found instead of returning.
TEST_F(InstallFiles, MissingFileRaises53) {
  for (const std::string& c : {Folder() + "Varnok2.BMP", Folder(), std::string(""),
                               std::string("C:\\Program Files\\Tarnwell\\Varnok1.bmp")}) {
    try {
      ResolveInstallFile(c);
      ADD_FAILURE() << c;
    } catch (const VbError& e) {
      EXPECT_EQ(e.number(), kErrFileNotFound) << c;
    }
  }
}

TEST(DefaultDataFolder, SitsBesideTheExecutablesFolder) {
  const std::string folder = DefaultDataFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_NE(folder.find("share/varnok-saver/"), std::string::npos);
}

}  // namespace
}  // namespace varnok
