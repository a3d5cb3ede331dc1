#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace varnok {
namespace {

using Action = StartOptions::Action;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

StartOptions Parse(const std::string& line) {
  return ParseCommandLine(Words(line));
}

TEST(CommandLine, SwitchesAndUnknownSingleDashWordsAreLeftForTheSwitchSearch) {
  const struct {
    const char* line;
    const char* switchLine;
  } cases[] = {
      {"", ""},
      {"/s", "/s"},
      {"/p 123", "/p 123"},
      {"/c:1234", "/c:1234"},
      {"-s /S", "-s /S"},            // one dash, not ours: a word like any other
      {"/p -5", "/p -5"},            // a negative handle is the switch's number to read
      {"-fps /s -mono", "/s"},       // daemon options are dropped, the switch stays
      {"/s --volume 10 x", "/s x"},  // an option's value is not a word
      {"-", "-"},
  };
  for (const auto& c : cases) {
    const StartOptions o = Parse(c.line);
    EXPECT_EQ(o.action, Action::Run) << c.line << ": " << o.failure;
    EXPECT_EQ(o.switchLine, c.switchLine) << c.line;
    EXPECT_FALSE(o.Hosted()) << c.line;
  }
}

TEST(CommandLine, HostedOptionsInEverySpelling) {
  const struct {
    const char* line;
    bool root;
    std::optional<uint32_t> windowId;
  } cases[] = {
      {"--root", true, std::nullopt},
      {"-root", true, std::nullopt},
      {"--window-id 0x1A2B", false, 0x1A2B},
      {"-window-id 6699", false, 6699},
      {"--window-id=0X1a2b", false, 0x1A2B},
      {"--root --window-id 77", true, 77},
      {"-root -fps -no-fps -visual default -install -mono -window", true, std::nullopt},
      {"--root --visual=TrueColor --fps", true, std::nullopt},
  };
  for (const auto& c : cases) {
    const StartOptions o = Parse(c.line);
    ASSERT_EQ(o.action, Action::Run) << c.line << ": " << o.failure;
    EXPECT_TRUE(o.Hosted()) << c.line;
    EXPECT_EQ(o.root, c.root) << c.line;
    EXPECT_EQ(o.windowId, c.windowId) << c.line;
    EXPECT_EQ(o.switchLine, "") << c.line;
  }
  // Hex and decimal name the same window.
  EXPECT_EQ(ParseWindowId("0x1A2B"), ParseWindowId("6699"));
}

TEST(CommandLine, WindowIdFromTheEnvironmentInTheFormsDaemonsWrite) {
  const struct {
    const char* text;
    std::optional<uint32_t> id;
  } cases[] = {
      {"0x1A2B", 0x1A2B},  // xscreensaver, mate-screensaver
      {"6699", 6699},      // xsecurelock, in decimal
      {" 0x600008\n", 0x600008},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"0", std::nullopt},
      {"-5", std::nullopt},
      {"0x", std::nullopt},
      {"12 34", std::nullopt},
      {"abc", std::nullopt},
      {"4294967296", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowIdFromEnvironment(c.text), c.id) << c.text;
  EXPECT_EQ(WindowIdFromEnvironment(nullptr), std::nullopt);
}

TEST(CommandLine, OverridesAtTheEndsOfTheirRanges) {
  StartOptions o = Parse("--root --no-sound --volume 0 --scene-minutes 60 --first-scene 5");
  ASSERT_EQ(o.action, Action::Run) << o.failure;
  EXPECT_TRUE(o.overrides.noSound);
  EXPECT_EQ(o.overrides.volume, 0);
  EXPECT_EQ(o.overrides.sceneMinutes, 60);
  EXPECT_EQ(o.overrides.firstScene, 5);
  EXPECT_TRUE(o.overrides.Any());

  o = Parse("/s -volume=4000 -scene-minutes 0 -first-scene=0");
  ASSERT_EQ(o.action, Action::Run) << o.failure;
  EXPECT_FALSE(o.overrides.noSound);
  EXPECT_EQ(o.overrides.volume, 4000);
  EXPECT_EQ(o.overrides.sceneMinutes, 0);
  EXPECT_EQ(o.overrides.firstScene, 0);

  EXPECT_FALSE(Parse("/s").overrides.Any());
}

TEST(CommandLine, HelpAndVersionWinOverEverythingButAnError) {
  EXPECT_EQ(Parse("--help").action, Action::Help);
  EXPECT_EQ(Parse("/s -help").action, Action::Help);
  EXPECT_EQ(Parse("--version").action, Action::Version);
  EXPECT_EQ(Parse("--version --help").action, Action::Version);  // the first one asked
  EXPECT_EQ(Parse("--help --volume 99999").action, Action::Fail);
}

TEST(CommandLine, BadInputFailsWithOneLineNamingTheOptionAndItsRange) {
  const struct {
    const char* line;
    const char* mentions;
  } cases[] = {
      {"--volume 99999", "0 to 4000"},
      {"--volume -1", "0 to 4000"},
      {"--volume loud", "--volume"},
      {"--volume 10x", "--volume"},
      {"--volume", "needs a value N (0 to 4000)"},
      {"--scene-minutes -3", "0 to 60"},
      {"--scene-minutes 61", "0 to 60"},
      {"--first-scene 6", "0 to 5"},
      {"--window-id banana", "--window-id"},
      {"--window-id 0", "1 to 0xFFFFFFFF"},
      {"--window-id 0x100000000", "1 to 0xFFFFFFFF"},
      {"--window-id 12abc", "--window-id"},
      {"--window-id -5", "--window-id"},
      {"-window-id", "needs a value ID"},
      {"--root=1", "takes no value"},
      {"--frobnicate", "unknown option --frobnicate"},
      {"/s --volume=", "--volume"},
  };
  for (const auto& c : cases) {
    const StartOptions o = Parse(c.line);
    EXPECT_EQ(o.action, Action::Fail) << c.line;
    EXPECT_NE(o.failure.find(c.mentions), std::string::npos) << c.line << ": " << o.failure;
    EXPECT_EQ(o.failure.find('\n'), std::string::npos) << c.line;
  }
}

TEST(CommandLine, HelpListsEveryOptionAndTheSwitches) {
  const std::string help = HelpText();
  for (const char* text :
       {"/s", "/c", "/p ID", "--root", "--window-id ID", "--no-sound", "--volume N",
        "--scene-minutes N", "--first-scene N", "--help", "--version", "-fps", "-visual X",
        "XSCREENSAVER_WINDOW", "XSCREENSAVER_SAVER_INDEX", "Unofficial Varnok Screen Saver.ini"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(VersionMessage().rfind("varnok-saver ", 0), 0u);
}

}  // namespace
}  // namespace varnok
