#include "platform/install_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/errors.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;

class InstallFiles : public ::testing::Test {
 protected:
  void SetUp() override {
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
  auto upper = FindInstallFile((dir_ / "DATA DIR").string() + "\\clink.wav");
  ASSERT_TRUE(upper);
}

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
