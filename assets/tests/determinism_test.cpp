// The generator gives the same bytes on every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

fs::path FreshDir(const std::string& name) {
  const fs::path dir =
      fs::temp_directory_path() / ("varnok-artgen-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

int RunGenerator(const fs::path& out) {
  const std::string cmd = std::string("\"") + VARNOK_ARTGEN + "\" --data \"" +
                          (out / "data").string() + "\" --builtin \"" + (out / "builtin").string() +
                          "\" 2>/dev/null";
  return std::system(cmd.c_str());
}

TEST(Generator, TwoRunsWriteIdenticalFiles) {
  const fs::path a = FreshDir("a"), b = FreshDir("b");
  ASSERT_EQ(RunGenerator(a), 0);
  ASSERT_EQ(RunGenerator(b), 0);
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(a)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), a);
    ASSERT_TRUE(fs::exists(b / rel)) << rel;
    EXPECT_TRUE(Slurp(entry.path()) == Slurp(b / rel)) << rel << " differs between runs";
    ++files;
  }
  // 5 backdrops, 9 sheets, 10 sounds, the readme, the icon; 7 pictures and 7 icon sizes, and
  // those 14 again as the one C++ source the program compiles in.
  EXPECT_EQ(files, 41);
  fs::remove_all(a);
  fs::remove_all(b);
}

}  // namespace
