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
  std::optional<bool> sound;            // --sound, --no-sound: the last one given
  std::optional<int32_t> volume;        // 0..4000, as the stored Volume
  std::optional<int32_t> sceneMinutes;  // 0..60
  std::optional<int32_t> firstScene;    // 0..5, 0 = random
  // --defaults: sound, volume, minutes and first scene that are not given start from their
  // first-run defaults instead of the stored values. XScreenSaver's settings leave out every
  // choice equal to its default, so without this the file's value would run instead.
  bool defaults = false;

  bool Any() const { return sound || volume || sceneMinutes || firstScene || defaults; }
};

struct StartOptions {
  enum class Action { Run, Help, Version, Fail };
  Action action = Action::Run;
  std::string failure;  // Action::Fail: one line for standard error, without the program name
  // Lines for standard error about words that were ignored; the run goes on.
  std::vector<std::string> warnings;

  // The arguments that are no option, joined by single blanks: the text the switches are
  // searched in.
  std::string switchLine;

  // Hosted run: draw into a window that a screensaver daemon made.
  bool root = false;                 // --root: $XSCREENSAVER_WINDOW, a virtual root, the root
  std::optional<uint32_t> windowId;  // --window-id: this window, before anything else
  bool window = false;               // --window: a window of our own, when neither is given

  RunOverrides overrides;

  bool Hosted() const { return root || windowId.has_value() || window; }
};

// `args` are the arguments after the program name. Options may be written with one dash or two
// (daemons use both), values as the next argument or after "=". An unknown word with two dashes
// fails; an unknown word with one dash is left to the switches, which ignore it, and gets a
// warning unless it is part of a switch ("-x/s", the number after "/p").
StartOptions ParseCommandLine(const std::vector<std::string>& args);

// An X window id, in decimal or as 0x hex; nothing for any other text or for 0.
std::optional<uint32_t> ParseWindowId(const std::string& text);
// The same as daemons write it into the environment ($XSCREENSAVER_WINDOW): blanks around.
std::optional<uint32_t> WindowIdFromEnvironment(const char* text);

// `text` in double quotes, as C writes a string: control characters, quotes, backslashes and
// bytes that are no printable UTF-8 are escaped, so that a word from the command line cannot
// move the cursor or recolour the terminal it is echoed to.
std::string Quoted(const std::string& text);

std::string HelpText();
std::string VersionMessage();
// The line for standard error when the command line holds no switch: nothing runs.
std::string NoSwitchMessage();

}  // namespace varnok
