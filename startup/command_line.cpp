#include "startup/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "common/build_config.h"

namespace varnok {

namespace {

enum class Effect {
  Help,
  Version,
  Root,
  WindowId,
  NoSound,
  Volume,
  SceneMinutes,
  FirstScene,
  Ignored,
};

enum class Group { Info, Hosted, Override, Daemon };

struct OptionRow {
  const char* name;       // without dashes
  const char* valueName;  // nullptr: the option takes no value
  Effect effect;
  Group group;
  int64_t low, high;  // numeric values: the accepted range
  const char* range;  // the range as --help and the error messages say it
  const char* help;
};

// Every option the program knows. --help lists them in this order, by group.
constexpr OptionRow kOptions[] = {
    {"help", nullptr, Effect::Help, Group::Info, 0, 0, nullptr, "print this help and exit"},
    {"version", nullptr, Effect::Version, Group::Info, 0, 0, nullptr, "print the version and exit"},
    {"root", nullptr, Effect::Root, Group::Hosted, 0, 0, nullptr,
     "draw into $XSCREENSAVER_WINDOW, else a virtual root, else the root"},
    {"window-id", "ID", Effect::WindowId, Group::Hosted, 1, 0xFFFFFFFF,
     "an X window id, decimal or 0x hex", "draw the saver into window ID (wins over --root)"},
    {"no-sound", nullptr, Effect::NoSound, Group::Override, 0, 0, nullptr, "play no sound"},
    {"volume", "N", Effect::Volume, Group::Override, 0, 4000, "0 to 4000",
     "volume, 0 (-40 dB) to 4000 (the sounds' own level)"},
    {"scene-minutes", "N", Effect::SceneMinutes, Group::Override, 0, 60, "0 to 60",
     "minutes between scene changes, 0 to 60; 0 never changes by itself"},
    {"first-scene", "N", Effect::FirstScene, Group::Override, 0, 5, "0 to 5",
     "scene shown first, 1 to 5, or 0 for a random one"},
    {"fps", nullptr, Effect::Ignored, Group::Daemon, 0, 0, nullptr, nullptr},
    {"no-fps", nullptr, Effect::Ignored, Group::Daemon, 0, 0, nullptr, nullptr},
    {"visual", "X", Effect::Ignored, Group::Daemon, 0, 0, nullptr, nullptr},
    {"install", nullptr, Effect::Ignored, Group::Daemon, 0, 0, nullptr, nullptr},
    {"mono", nullptr, Effect::Ignored, Group::Daemon, 0, 0, nullptr, nullptr},
    {"window", nullptr, Effect::Ignored, Group::Daemon, 0, 0, nullptr, nullptr},
};

const OptionRow* FindOption(const std::string& name) {
  for (const OptionRow& o : kOptions) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

// A whole decimal number, with an optional sign; nothing for anything else.
std::optional<int64_t> WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  for (size_t j = i; j < text.size(); ++j) {
    if (text[j] < '0' || text[j] > '9') return std::nullopt;
  }
  return std::strtoll(text.c_str(), nullptr, 10);
}

std::string Spelled(const OptionRow& o) {
  return std::string("--") + o.name;
}

}  // namespace

std::optional<uint32_t> ParseWindowId(const std::string& text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  int base = 10;
  size_t start = 0;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    start = 2;
  }
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    const bool digit = (c >= '0' && c <= '9') ||
                       (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    if (!digit) return std::nullopt;
  }
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str() + start, nullptr, base);
  if (errno != 0 || v == 0 || v > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<uint32_t>(v);
}

std::optional<uint32_t> WindowIdFromEnvironment(const char* text) {
  if (!text) return std::nullopt;
  std::string t(text);
  const size_t first = t.find_first_not_of(" \t\n");
  if (first == std::string::npos) return std::nullopt;
  t = t.substr(first, t.find_last_not_of(" \t\n") - first + 1);
  return ParseWindowId(t);
}

StartOptions ParseCommandLine(const std::vector<std::string>& args) {
  StartOptions out;
  auto fail = [&out](std::string line) {
    out.action = StartOptions::Action::Fail;
    out.failure = std::move(line);
    return out;
  };
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool twoDashes = arg.size() > 2 && arg.compare(0, 2, "--") == 0;
    const bool oneDash = !twoDashes && arg.size() > 1 && arg[0] == '-';
    if (!twoDashes && !oneDash) {
      rest.push_back(arg);
      continue;
    }
    std::string name = arg.substr(twoDashes ? 2 : 1);
    std::optional<std::string> value;
    if (const size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    const OptionRow* o = FindOption(name);
    if (!o) {
      if (twoDashes) return fail("unknown option " + arg + " (see --help)");
      rest.push_back(arg);  // a word for the switches, which ignore it
      continue;
    }
    if (o->valueName && !value) {
      if (i + 1 >= args.size()) {
        return fail("option " + Spelled(*o) + " needs a value " + o->valueName +
                    (o->range ? std::string(" (") + o->range + ")" : std::string()));
      }
      value = args[++i];
    } else if (!o->valueName && value) {
      return fail("option " + Spelled(*o) + " takes no value");
    }

    std::optional<int64_t> number;
    if (o->range && o->effect != Effect::WindowId) {
      number = WholeNumber(*value);
      if (!number || *number < o->low || *number > o->high) {
        return fail("option " + Spelled(*o) + ": \"" + *value + "\" is not a number from " +
                    o->range);
      }
    }
    switch (o->effect) {
      case Effect::Help:
        if (out.action == StartOptions::Action::Run) out.action = StartOptions::Action::Help;
        break;
      case Effect::Version:
        if (out.action == StartOptions::Action::Run) out.action = StartOptions::Action::Version;
        break;
      case Effect::Root:
        out.root = true;
        break;
      case Effect::WindowId:
        out.windowId = ParseWindowId(*value);
        if (!out.windowId) {
          return fail("option " + Spelled(*o) + ": \"" + *value + "\" is not " + o->range +
                      " from 1 to 0xFFFFFFFF");
        }
        break;
      case Effect::NoSound:
        out.overrides.noSound = true;
        break;
      case Effect::Volume:
        out.overrides.volume = static_cast<int32_t>(*number);
        break;
      case Effect::SceneMinutes:
        out.overrides.sceneMinutes = static_cast<int32_t>(*number);
        break;
      case Effect::FirstScene:
        out.overrides.firstScene = static_cast<int32_t>(*number);
        break;
      case Effect::Ignored:
        break;
    }
  }
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i) out.switchLine += ' ';
    out.switchLine += rest[i];
  }
  return out;
}

std::string VersionMessage() {
  std::ostringstream s;
  s << "varnok-saver " << kVersionMajor << '.' << kVersionMinor << '.' << kVersionRevision << "\n"
    << kAppTitle << ", for X11 desktops.\n";
  return s.str();
}

std::string HelpText() {
  std::ostringstream s;
  s << "Usage: varnok-saver /s | /c | /p ID | --root | --window-id ID [OPTION]...\n"
    << kAppTitle << ".\n\n"
    << "  /s          run the saver full screen until a key, a click or a mouse move\n"
    << "  /c          open the settings dialog\n"
    << "  /p ID       put the preview picture into X window ID (decimal or 0x hex)\n"
    << "The switches may stand anywhere, in either case; /c wins over /s, /s over /p.\n";
  auto list = [&s](Group g, const char* heading) {
    s << '\n' << heading << '\n';
    for (const OptionRow& o : kOptions) {
      if (o.group != g || !o.help) continue;
      std::string left = std::string("  --") + o.name;
      if (o.valueName) left += std::string(" ") + o.valueName;
      s << left;
      s << std::string(left.size() < 22 ? 22 - left.size() : 1, ' ') << o.help << '\n';
    }
  };
  list(Group::Hosted,
       "Running in a screensaver daemon's window (no input ends it, no password is asked;\n"
       "the daemon stops it with SIGTERM):");
  list(Group::Override, "For this run only, instead of the stored settings (nothing is stored):");
  s << "\nAccepted and ignored, as daemons pass them:";
  for (const OptionRow& o : kOptions) {
    if (o.group != Group::Daemon) continue;
    s << " -" << o.name;
    if (o.valueName) s << ' ' << o.valueName;
  }
  s << "\nEvery option may be written with one dash or two, and its value after '='.\n";
  list(Group::Info, "Information:");
  s << "\nSettings: $XDG_CONFIG_HOME/Unofficial Varnok Screen Saver.ini (default ~/.config/),\n"
    << "  group [Preferences]: Volume 0-4000, SoundEnabled 0/1, SceneMinutes 0-60,\n"
    << "  FirstScene 0-5 (0 random), Force800x600 0/1, SoundEffects, BackgroundNoise, Thunder,\n"
    << "  PWProtected and Password (set them with /c), Path (the data folder).\n"
    << "\nEnvironment:\n"
    << "  DISPLAY                   the X display\n"
    << "  XSCREENSAVER_WINDOW       the window --root draws into (decimal or 0x hex)\n"
    << "  XSCREENSAVER_SAVER_INDEX  with several hosted runs, only index 0 plays sound\n"
    << "  XDG_CONFIG_HOME           where the settings file lives\n"
    << "  XDG_RUNTIME_DIR           the audio server's socket and the sound lock of hosted "
       "runs\n"
    << "\nExit status: 0 when the run ended normally, 1 after an error report, 2 for a bad\n"
    << "command line or no display.\n";
  return s.str();
}

}  // namespace varnok
