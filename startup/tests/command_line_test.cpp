/*
 * Tests the command-line parser that turns argv words into StartOptions. It covers the words left
 * in the switch line for ParseMode, the hosted options and window ids, the override ranges, help
 * and version precedence, and the one-line failures and warnings with their escaped echoes and
 * UTF-8 quoting. The last two groups check RunOnlyValues on parsed overrides and HostedRunSound's
 * pane and turn rules. Each test walks a table and streams the input with every expectation, so a
 * failing row names itself.
 */
#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "common/error_reports.h"
#include "startup/hosted_sound.h"
#include "startup/run_only_settings.h"

namespace varnok {
namespace {

using Action = StartOptions::Action;

// Splits on whitespace with no quoting, so no word built here holds a space. Tests that need
// spaces or control bytes in a word build the argument vector by hand.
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
    // Each entry is a substring expected in the warning at the same index, in the order the words
    // appear on the line.
    std::vector<std::string> warnings;  // about these words
  } cases[] = {
      {"", "", {}},
      {"/s", "/s", {}},
      {"/p 123", "/p 123", {}},
      {"/c:1234", "/c:1234", {}},
      {"-s /S", "-s /S", {"\"-s\""}},    // one dash, not ours: a word like any other
      {"/p -5", "/p -5", {}},            // a negative handle is the switch's number to read
      {"/P -0x10", "/P -0x10", {}},      // likewise
      {"-x/s", "-x/s", {}},              // holds the switch
      {"-fps /s -mono", "/s", {}},       // daemon options are dropped, the switch stays
      {"/s --volume 10 x", "/s x", {}},  // an option's value is not a word
      {"-", "-", {}},
      {"-bogus", "-bogus", {"\"-bogus\""}},
      {"/s -volum 5 -no-sond", "/s -volum 5 -no-sond", {"\"-volum\"", "\"-no-sond\""}},
      {"/s -5", "/s -5", {"\"-5\""}},  // a number after another switch belongs to no switch
  };
  for (const auto& c : cases) {
    const StartOptions o = Parse(c.line);
    // Every row runs: an unknown single-dash word only warns, unlike an unknown double-dash
    // option, which fails.
    EXPECT_EQ(o.action, Action::Run) << c.line << ": " << o.failure;
    EXPECT_EQ(o.switchLine, c.switchLine) << c.line;
    // None of these lines holds a hosted option, so RunProgram picks the mode by ParseMode on the
    // switch line.
    EXPECT_FALSE(o.Hosted()) << c.line;
    ASSERT_EQ(o.warnings.size(), c.warnings.size()) << c.line;
    for (size_t i = 0; i < c.warnings.size(); ++i) {
      EXPECT_NE(o.warnings[i].find(c.warnings[i]), std::string::npos) << o.warnings[i];
      // Every warning also points the user at --help.
      EXPECT_NE(o.warnings[i].find("--help"), std::string::npos) << o.warnings[i];
    }
  }
}

TEST(CommandLine, HostedOptionsInEverySpelling) {
  const struct {
    const char* line;
    bool root;
    std::optional<uint32_t> windowId;
    // Defaults to false, so rows without -window can leave it out.
    bool window = false;
  } cases[] = {
      {"--root", true, std::nullopt},
      {"-root", true, std::nullopt},
      {"--window-id 0x1A2B", false, 0x1A2B},
      {"-window-id 6699", false, 6699},
      {"--window-id=0X1a2b", false, 0x1A2B},
      {"--root --window-id 77", true, 77},
      {"-root -fps -no-fps -visual default -install -mono -window", true, std::nullopt, true},
      {"--root --visual=TrueColor --fps", true, std::nullopt},
      {"--window", false, std::nullopt, true},
      {"-window --no-sound", false, std::nullopt, true},
  };
  for (const auto& c : cases) {
    const StartOptions o = Parse(c.line);
    ASSERT_EQ(o.action, Action::Run) << c.line << ": " << o.failure;
    EXPECT_TRUE(o.Hosted()) << c.line;
    EXPECT_EQ(o.root, c.root) << c.line;
    EXPECT_EQ(o.windowId, c.windowId) << c.line;
    EXPECT_EQ(o.window, c.window) << c.line;
    // A hosted line leaves the switch line empty and warns about nothing, even when daemon options
    // such as -fps or "-visual default" are dropped.
    EXPECT_EQ(o.switchLine, "") << c.line;
    EXPECT_TRUE(o.warnings.empty()) << c.line;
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
  // The text is what a daemon left in the environment. Surrounding whitespace and a trailing
  // newline are allowed. A zero, a sign, a bare 0x, two numbers, letters, or 4294967296 (one above
  // 0xFFFFFFFF) each give no id rather than a failure.
  for (const auto& c : cases) EXPECT_EQ(WindowIdFromEnvironment(c.text), c.id) << c.text;
  // A null text also gives no id.
  EXPECT_EQ(WindowIdFromEnvironment(nullptr), std::nullopt);
}

TEST(CommandLine, OverridesAtTheEndsOfTheirRanges) {
  // Each override at one end of its range: volume 0 to 4000, scene minutes 0 to 60, first scene 0
  // to 5.
  StartOptions o = Parse("--root --no-sound --volume 0 --scene-minutes 60 --first-scene 5");
  ASSERT_EQ(o.action, Action::Run) << o.failure;
  EXPECT_EQ(o.overrides.sound, false);
  EXPECT_EQ(o.overrides.volume, 0);
  EXPECT_EQ(o.overrides.sceneMinutes, 60);
  EXPECT_EQ(o.overrides.firstScene, 5);
  EXPECT_TRUE(o.overrides.Any());

  // Single-dash and name=value spellings parse the same way. With no sound option given, sound
  // stays unset.
  o = Parse("/s -volume=4000 -scene-minutes 0 -first-scene=0");
  ASSERT_EQ(o.action, Action::Run) << o.failure;
  EXPECT_EQ(o.overrides.sound, std::nullopt);
  EXPECT_EQ(o.overrides.volume, 4000);
  EXPECT_EQ(o.overrides.sceneMinutes, 0);
  EXPECT_EQ(o.overrides.firstScene, 0);

  // A bare switch sets no override, so RunProgram leaves the stored settings in use.
  EXPECT_FALSE(Parse("/s").overrides.Any());
}

TEST(CommandLine, HelpAndVersionWinOverEverythingButAnError) {
  EXPECT_EQ(Parse("--help").action, Action::Help);
  EXPECT_EQ(Parse("/s -help").action, Action::Help);
  EXPECT_EQ(Parse("--version").action, Action::Version);
  // With both help and version given, the first one asked wins.
  EXPECT_EQ(Parse("--version --help").action, Action::Version);  // the first one asked
  // A bad value fails even after --help, so the error is printed instead of the help.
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
      {"--frobnicate", "unknown option \"--frobnicate\""},
      {"--sound=1", "takes no value"},
      {"--defaults=yes", "takes no value"},
      {"/s --volume=", "--volume"},
  };
  // The command line's window id range starts at 1, so "--window-id 0" fails. In the environment,
  // a 0 only means no id.
  for (const auto& c : cases) {
    const StartOptions o = Parse(c.line);
    EXPECT_EQ(o.action, Action::Fail) << c.line;
    EXPECT_NE(o.failure.find(c.mentions), std::string::npos) << c.line << ": " << o.failure;
    // Each failure is one line, because RunProgram prints it after "varnok-saver: " with a single
    // newline of its own.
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
  // rfind from position 0 only checks that the message starts with the program name and a space.
  EXPECT_EQ(VersionMessage().rfind("varnok-saver ", 0), 0u);
  for (const char* text : {"--window", "--sound", "--defaults"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text;
  }
}

TEST(CommandLine, HelpFitsEightyColumns) {
  std::istringstream lines(HelpText());
  for (std::string line; std::getline(lines, line);) {
    // Counted in bytes, so a UTF-8 character counts at its byte length. Tabs are rejected because
    // their width depends on the terminal.
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(line.find('\t'), std::string::npos) << line;
  }
}

TEST(CommandLine, NoSwitchLineNamesHelp) {
  const std::string line = NoSwitchMessage();
  EXPECT_NE(line.find("--help"), std::string::npos);
  // RunProgram adds the newline when it prints this message, so the message holds none.
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

// One release number, in the intro's form as well: a user who compares them sees they agree.
TEST(CommandLine, VersionNamesTheIntroFormAndTheLicence) {
  const std::string v = VersionMessage();
  // The version message holds VersionLine in double quotes, the form the intro shows.
  EXPECT_NE(v.find("\"" + VersionLine() + "\""), std::string::npos) << v;
  EXPECT_NE(v.find("MIT"), std::string::npos) << v;
}

TEST(CommandLine, BadValuesAreEchoedQuotedNeverRaw) {
  const struct {
    std::vector<std::string> args;
    const char* echoed;
  } cases[] = {
      {{"--volume", "loud"}, "\"loud\""},
      {{"--volume", "1\n2"}, "\"1\\n2\""},
      {{"--volume", "\x1b[31mred"}, "\"\\x1b[31mred\""},
      {{"--first-scene", "\"9\""}, "\"\\\"9\\\"\""},
      {{"--window-id", "x\ty"}, "\"x\\ty\""},
      {{"--scene-minutes=\r\x7f"}, "\"\\r\\x7f\""},
      {{"--frob\x1b]0;title\x07"}, "\"--frob\\x1b]0;title\\x07\""},
  };
  for (const auto& c : cases) {
    const StartOptions o = ParseCommandLine(c.args);
    ASSERT_EQ(o.action, Action::Fail) << c.echoed;
    EXPECT_NE(o.failure.find(c.echoed), std::string::npos) << o.failure;
    // No byte of a failure is below 0x20, so a control byte in the input only ever appears as an
    // escape such as \x1b or \t.
    for (unsigned char ch : o.failure) EXPECT_GE(ch, 0x20) << o.failure;
  }
  // A warning echoes the same way.
  const StartOptions o = ParseCommandLine({"-x\x1b[2J"});
  ASSERT_EQ(o.warnings.size(), 1u);
  EXPECT_NE(o.warnings[0].find("\"-x\\x1b[2J\""), std::string::npos) << o.warnings[0];
}

TEST(CommandLine, QuotedKeepsPrintableUtf8AndEscapesTheRest) {
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"", "\"\""},
      {"plain text", "\"plain text\""},
      {"f\xc3\xbcnf", "\"f\xc3\xbcnf\""},    // ü stays
      {"\xe2\x82\xac", "\"\xe2\x82\xac\""},  // € stays
      {"\xc2\x9b"
       "31m",
       "\"\\xc2\\x9b31m\""},                    // C1 CSI, as UTF-8
      {"\x9b", "\"\\x9b\""},                    // C1 CSI, one byte
      {"\xc3", "\"\\xc3\""},                    // cut short
      {"\xc0\xaf", "\"\\xc0\\xaf\""},           // overlong
      {"\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},  // a surrogate
      {"a\\b", "\"a\\\\b\""},
      {std::string("nul\0x", 5), "\"nul\\x00x\""},
  };
  // Valid printable UTF-8 is copied as it stands. A C1 control (even when validly encoded as C2
  // 9B), a cut-short sequence, an overlong form and an encoded surrogate are written byte by byte
  // as \xNN. A backslash is doubled and NUL becomes \x00.
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted) << c.quoted;
}

TEST(CommandLine, SoundOnOrOffTheLastOneGivenWins) {
  const struct {
    const char* line;
    std::optional<bool> sound;
  } cases[] = {
      {"/s", std::nullopt},
      {"/s --sound", true},
      {"/s -sound", true},
      {"/s --no-sound", false},
      {"/s --no-sound --sound", true},
      {"/s --sound --no-sound", false},
  };
  for (const auto& c : cases) {
    const StartOptions o = Parse(c.line);
    ASSERT_EQ(o.action, Action::Run) << c.line << ": " << o.failure;
    // The last of --sound and --no-sound wins. Either one alone counts as an override.
    EXPECT_EQ(o.overrides.sound, c.sound) << c.line;
    EXPECT_EQ(o.overrides.Any(), c.sound.has_value()) << c.line;
  }
}

// XScreenSaver's settings pass "--root --defaults" and only the choices that differ from their
// defaults: the run must show those defaults, not the settings file's values.
TEST(CommandLine, DefaultsReplaceTheStoredValuesThatNoOptionGives) {
  using Values = std::map<std::string, std::string>;
  const struct {
    const char* line;
    Values values;
  } cases[] = {
      {"--root", {}},
      {"--root --defaults",
       {{"SoundEnabled", "1"}, {"Volume", "4000"}, {"SceneMinutes", "10"}, {"FirstScene", "0"}}},
      {"--root --defaults --first-scene 2 --no-sound",
       {{"SoundEnabled", "0"}, {"Volume", "4000"}, {"SceneMinutes", "10"}, {"FirstScene", "2"}}},
      {"--volume 100 --scene-minutes 1 --defaults",  // the order does not matter
       {{"SoundEnabled", "1"}, {"Volume", "100"}, {"SceneMinutes", "1"}, {"FirstScene", "0"}}},
      {"/s --sound --first-scene 5", {{"SoundEnabled", "1"}, {"FirstScene", "5"}}},
  };
  for (const auto& c : cases) {
    const StartOptions o = Parse(c.line);
    ASSERT_EQ(o.action, Action::Run) << c.line << ": " << o.failure;
    // Only the keys that change appear. With --defaults, all four keys get their first-run
    // defaults (sound 1, volume 4000, scene minutes 10, first scene 0), and each option given
    // replaces its one key wherever it stands.
    EXPECT_EQ(RunOnlyValues(o.overrides), c.values) << c.line;
    // An empty map and Any() agree, so no override means no run-only store.
    EXPECT_EQ(o.overrides.Any(), !c.values.empty()) << c.line;
  }
}

// The daemons' settings previews: XScreenSaver 6.06's pane is 725 x 407 (423 x 237 on an
// 800 x 600 screen), MATE's at least 480 x 300. Saver windows cover a monitor.
TEST(HostedRunSound, QuietInPreviewPanesAndWithoutTheTurn) {
  const struct {
    std::optional<bool> sound;
    int width, height;
    bool turn;
    std::optional<bool> plays;
    // Records whether HostedRunSound called the turn function. It is asked only when sound is not
    // switched off and the window is not a pane.
    bool asksTurn;
  } cases[] = {
      {std::nullopt, 725, 407, true, false, false},  // xscreensaver-settings
      {std::nullopt, 423, 237, true, false, false},  // the same on a small screen
      {std::nullopt, 480, 300, true, false, false},  // MATE's preferences
      {true, 639, 2000, true, false, false},         // narrower than 640
      {true, 2000, 479, true, false, false},         // lower than 480
      {std::nullopt, 640, 480, true, std::nullopt, true},
      {std::nullopt, 1920, 1080, true, std::nullopt, true},
      {true, 1920, 1080, true, true, true},
      {std::nullopt, 1920, 1080, false, false, true},  // another monitor's saver plays
      {false, 1920, 1080, true, false, false},
  };
  for (const auto& c : cases) {
    bool asked = false;
    // For 640 x 480 with no sound option: the size is not a pane and the turn is granted, so the
    // unset option comes back unset and the settings decide. With the turn refused at 1920 x 1080,
    // the result is false.
    const auto plays = HostedRunSound(c.sound, c.width, c.height, [&] {
      asked = true;
      return c.turn;
    });
    EXPECT_EQ(plays, c.plays) << c.width << "x" << c.height;
    EXPECT_EQ(asked, c.asksTurn) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace varnok
