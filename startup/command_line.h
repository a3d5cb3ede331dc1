// The Unix side of the command line: --help, --version, the options a screensaver daemon passes
// when it runs the saver in a window of its own, and per-run overrides of the stored settings.
// Everything that is no option is left, in order, for the "/c", "/s", "/p" switches. One table
// of options (command_line.cpp) drives both the parser and the --help text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnok {

// Stored settings replaced for one run only; a run that has any of them writes nothing back.
struct RunOverrides {
  bool noSound = false;
  std::optional<int32_t> volume;        // 0..4000, as the stored Volume
  std::optional<int32_t> sceneMinutes;  // 0..60
  std::optional<int32_t> firstScene;    // 0..5, 0 = random

  bool Any() const { return noSound || volume || sceneMinutes || firstScene; }
};

struct StartOptions {
  enum class Action { Run, Help, Version, Fail };
  Action action = Action::Run;
  std::string failure;  // Action::Fail: one line for standard error, without the program name

  // The arguments that are no option, joined by single blanks: the text the switches are
  // searched in.
  std::string switchLine;

  // Hosted run: draw into a window that a screensaver daemon made.
  bool root = false;                 // --root: $XSCREENSAVER_WINDOW, a virtual root, the root
  std::optional<uint32_t> windowId;  // --window-id: this window, before anything else

  RunOverrides overrides;

  bool Hosted() const { return root || windowId.has_value(); }
};

// `args` are the arguments after the program name. Options may be written with one dash or two
// (daemons use both), values as the next argument or after "=". An unknown word with two dashes
// fails; an unknown word with one dash is left to the switches, which ignore it.
StartOptions ParseCommandLine(const std::vector<std::string>& args);

// An X window id, in decimal or as 0x hex; nothing for any other text or for 0.
std::optional<uint32_t> ParseWindowId(const std::string& text);
// The same as daemons write it into the environment ($XSCREENSAVER_WINDOW): blanks around.
std::optional<uint32_t> WindowIdFromEnvironment(const char* text);

std::string HelpText();
std::string VersionMessage();

}  // namespace varnok
