/*
 * Parses the Unix command line against one option table, kOptions, which both ParseCommandLine and
 * HelpText walk in order. Each argument is split into a name and an optional "=" value, then
 * looked up. The parser checks whether a value is present and whether it lies in range, and
 * records the option's effect in StartOptions. Words that are not options are kept in order and
 * joined into switchLine. Quoted escapes any user text before it goes into an error or warning
 * line, using PrintableCharLength to keep whole printable UTF-8 characters as they are.
 */
#include "startup/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "common/build_config.h"
#include "common/error_reports.h"

namespace varnok {

namespace {

// What a matched option does; Ignored rows are accepted and change nothing.
enum class Effect {
  Help,
  Version,
  Root,
  WindowId,
  Window,
  Sound,
  NoSound,
  Defaults,
  Volume,
  SceneMinutes,
  FirstScene,
  Ignored,
};

// The --help section a row belongs to; Daemon rows have no help text and are listed by name only.
enum class Group { Info, Hosted, Override, Daemon };

struct OptionRow {
  const char* name;       // without dashes
  const char* valueName;  // nullptr: the option takes no value
  Effect effect;
  Group group;
  // Only rows with a `range` are checked against these bounds. For window-id, `range` is
  // descriptive text for its error message, and ParseWindowId does the check instead.
  int64_t low, high;  // numeric values: the accepted range
  const char* range;  // the range as --help and the error messages say it
  const char* help;
};

// Every option the program knows. --help lists them in this order, by group.
constexpr OptionRow kOptions[] = {
    {"help", nullptr, Effect::Help, Group::Info, 0, 0, nullptr, "print this help and exit"},
    {"version", nullptr, Effect::Version, Group::Info, 0, 0, nullptr, "print the version and exit"},
    {"root", nullptr, Effect::Root, Group::Hosted, 0, 0, nullptr,
     "draw into $XSCREENSAVER_WINDOW, a virtual root or the root"},
    {"window-id", "ID", Effect::WindowId, Group::Hosted, 1, 0xFFFFFFFF,
     "an X window id, decimal or 0x hex", "draw the saver into window ID (wins over --root)"},
    {"window", nullptr, Effect::Window, Group::Hosted, 0, 0, nullptr,
     "a resizable window of its own; closing it ends the run"},
    {"sound", nullptr, Effect::Sound, Group::Override, 0, 0, nullptr, "play sound"},
    {"no-sound", nullptr, Effect::NoSound, Group::Override, 0, 0, nullptr, "play no sound"},
    {"volume", "N", Effect::Volume, Group::Override, 0, 4000, "0 to 4000",
     "volume, 0 (-40 dB) to 4000 (the sounds' own level)"},
    {"scene-minutes", "N", Effect::SceneMinutes, Group::Override, 0, 60, "0 to 60",
     "minutes between scene changes, 0 to 60 (0: never)"},
    {"first-scene", "N", Effect::FirstScene, Group::Override, 0, 5, "0 to 5",
     "scene shown first, 1 to 5, or 0 for a random one"},
    {"defaults", nullptr, Effect::Defaults, Group::Override, 0, 0, nullptr,
     "sound on, volume 4000, 10 minutes, a random first scene\n"
     "instead of the stored values; the options above win"},
    {"fps", nullptr, Effect::Ignored, Group::Daemon, 0, 0, nullptr, nullptr},
    {"no-fps", nullptr, Effect::Ignored, Group::Daemon, 0, 0, nullptr, nullptr},
    {"visual", "X", Effect::Ignored, Group::Daemon, 0, 0, nullptr, nullptr},
    {"install", nullptr, Effect::Ignored, Group::Daemon, 0, 0, nullptr, nullptr},
    {"mono", nullptr, Effect::Ignored, Group::Daemon, 0, 0, nullptr, nullptr},
};

// A linear, case-sensitive search for an exact name; nullptr means an unknown option.
const OptionRow* FindOption(const std::string& name) {
  for (const OptionRow& o : kOptions) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

// A whole decimal number, with an optional sign; nothing for anything else.
std::optional<int64_t> WholeNumber(const std::string& text) {
  // Eighteen characters at most keeps any accepted number inside int64_t, so strtoll cannot
  // overflow. The caller checks the range afterwards.
  if (text.empty() || text.size() > 18) return std::nullopt;
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // A lone sign, such as "-", is not a number.
  if (i == text.size()) return std::nullopt;
  for (size_t j = i; j < text.size(); ++j) {
    if (text[j] < '0' || text[j] > '9') return std::nullopt;
  }
  return std::strtoll(text.c_str(), nullptr, 10);
}

std::string Spelled(const OptionRow& o) {
  return std::string("--") + o.name;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A case-insensitive search for "/c", "/s" or "/p" anywhere in the word, so "-x/S" counts as
// holding a switch.
bool HoldsSwitch(const std::string& word) {
  const std::string lower = Lower(word);
  return lower.find("/c") != std::string::npos || lower.find("/s") != std::string::npos ||
         lower.find("/p") != std::string::npos;
}

// "/p -5": the word after "/p" is the number the preview reads its host from.
bool IsPreviewNumber(const std::string& word, const std::vector<std::string>& before) {
  // The caller passes only one-dash words. The word counts when the previous remaining word ends
  // in "/p" and the word's second character is a digit, as in "/p" followed by "-5".
  if (before.empty()) return false;
  const std::string last = Lower(before.back());
  if (last.size() < 2 || last.compare(last.size() - 2, 2, "/p") != 0) return false;
  return word.size() > 1 && word[1] >= '0' && word[1] <= '9';
}

// The length of the printable UTF-8 character at `s[i]`, or 0 for a control character (C0, DEL,
// C1) or a byte that starts no well-formed character.
size_t PrintableCharLength(const std::string& s, size_t i) {
  const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  // Printable ASCII is one byte. Bytes below 0x20 and DEL reach the final else branch and give 0.
  if (b >= 0x20 && b < 0x7F) return 1;
  size_t n = 0;
  uint32_t cp = 0;
  // Only lead bytes C2 to F4 are accepted; continuation bytes, C0, C1 and F5 upward give 0.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the string gives 0.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // The smallest code point for each length rejects overlong forms, for example E0 80 80 decodes
  // to 0, below 0x800. Surrogates and values above 0x10FFFF are rejected as well.
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  if (cp >= 0x80 && cp <= 0x9F) return 0;  // C1 controls, which some terminals obey
  return n;
}

}  // namespace

// Quotes and backslashes are escaped first, and whole printable characters are copied. Anything
// else becomes \n, \t, \r or \xHH, one byte at a time, so ESC comes out as \x1b and each byte of a
// malformed sequence is escaped separately.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
      ++i;
      continue;
    }
    if (const size_t n = PrintableCharLength(text, i)) {
      out.append(text, i, n);
      i += n;
      continue;
    }
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default: {
        static const char kHex[] = "0123456789abcdef";
        const auto b = static_cast<unsigned char>(c);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
      }
    }
    ++i;
  }
  return out + '"';
}

std::optional<uint32_t> ParseWindowId(const std::string& text) {
  // "0x" alone is only two characters, so it is read as decimal and the 'x' rejects it. "0x1F"
  // gives 31. strtoull's errno catches overflow, and 0 or anything above 32 bits is refused.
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
  // Blanks, tabs and newlines are trimmed from both ends; text that is blank throughout gives
  // nothing.
  const size_t first = t.find_first_not_of(" \t\n");
  if (first == std::string::npos) return std::nullopt;
  t = t.substr(first, t.find_last_not_of(" \t\n") - first + 1);
  return ParseWindowId(t);
}

// The first error returns at once with Action::Fail. `fail` returns a copy of what has been
// gathered so far.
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
    // "--" alone is too short to count as two dashes. It is read as one dash with the name "-", so
    // it draws a warning. A bare "-" goes to the switches.
    const bool twoDashes = arg.size() > 2 && arg.compare(0, 2, "--") == 0;
    const bool oneDash = !twoDashes && arg.size() > 1 && arg[0] == '-';
    if (!twoDashes && !oneDash) {
      rest.push_back(arg);
      continue;
    }
    std::string name = arg.substr(twoDashes ? 2 : 1);
    std::optional<std::string> value;
    // The value starts after the first '='. "--volume=" gives an empty value, which then fails the
    // number check.
    if (const size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    const OptionRow* o = FindOption(name);
    if (!o) {
      if (twoDashes) return fail("unknown option " + Quoted(arg) + " (see --help)");
      if (!HoldsSwitch(arg) && !IsPreviewNumber(arg, rest)) {
        out.warnings.push_back("ignoring " + Quoted(arg) +
                               ": no option of this program (see --help)");
      }
      rest.push_back(arg);  // a word for the switches, which ignore it
      continue;
    }
    if (o->valueName && !value) {
      if (i + 1 >= args.size()) {
        return fail("option " + Spelled(*o) + " needs a value " + o->valueName +
                    (o->range ? std::string(" (") + o->range + ")" : std::string()));
      }
      // The next argument is taken even when it starts with a dash, so "--volume -5" fails the
      // range check.
      value = args[++i];
    } else if (!o->valueName && value) {
      return fail("option " + Spelled(*o) + " takes no value");
    }

    std::optional<int64_t> number;
    // Every row with a range except window-id must hold a whole number within [low, high].
    if (o->range && o->effect != Effect::WindowId) {
      number = WholeNumber(*value);
      if (!number || *number < o->low || *number > o->high) {
        return fail("option " + Spelled(*o) + ": " + Quoted(*value) + " is not a number from " +
                    o->range);
      }
    }
    switch (o->effect) {
      case Effect::Help:
        // Only the first of --help and --version sets the action, but a later bad option still
        // turns the result into Fail.
        if (out.action == StartOptions::Action::Run) out.action = StartOptions::Action::Help;
        break;
      case Effect::Version:
        if (out.action == StartOptions::Action::Run) out.action = StartOptions::Action::Version;
        break;
      case Effect::Root:
        out.root = true;
        break;
      case Effect::WindowId:
        // A later --window-id replaces an earlier one.
        out.windowId = ParseWindowId(*value);
        if (!out.windowId) {
          return fail("option " + Spelled(*o) + ": " + Quoted(*value) + " is not " + o->range +
                      " from 1 to 0xFFFFFFFF");
        }
        break;
      case Effect::Window:
        out.window = true;
        break;
      case Effect::Sound:
        // --sound and --no-sound write the same field, so the last one given wins.
        out.overrides.sound = true;
        break;
      case Effect::NoSound:
        out.overrides.sound = false;
        break;
      case Effect::Defaults:
        out.overrides.defaults = true;
        break;
      case Effect::Volume:
        // The range check above has held the number to 0..4000, so it fits in int32_t.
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
  // The remaining words are joined with single blanks, in their original order.
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i) out.switchLine += ' ';
    out.switchLine += rest[i];
  }
  return out;
}

std::string VersionMessage() {
#ifdef _WIN32
  // The desktop named in the message is chosen at compile time.
  constexpr const char* kDesktop = "Windows";
#else
  constexpr const char* kDesktop = "X11 desktops";
#endif
  std::ostringstream s;
  s << "varnok-saver " << kVersionMajor << '.' << kVersionMinor << '.' << kVersionRevision << "\n"
    << kAppTitle << ", for " << kDesktop << ".\n"
    << "The same release is shown as \"" << VersionLine() << "\" in the intro and the about box.\n"
    << "Free software under the MIT licence, without any warranty.\n";
  return s.str();
}

std::string NoSwitchMessage() {
  return "varnok-saver: nothing to do without /s, /c, /p ID, --root or --window; "
         "see varnok-saver --help";
}

std::string HelpText() {
  // The left column holds the option and its value; longer help goes on under the right one.
  constexpr size_t kColumn = 22;
  std::ostringstream s;
  s << "Usage: varnok-saver /s | /c | /p ID | --root | --window-id ID | --window\n"
    << "                    [OPTION]...\n"
    << kAppTitle << ".\n\n"
    << "  /s          run the saver full screen until a key, a click or a mouse move\n"
    << "  /c          open the settings dialog\n"
    << "  /p ID       put the preview picture into X window ID (decimal or 0x hex)\n"
    << "The switches may stand anywhere, in either case; /c wins over /s, /s over /p.\n";
  // Prints one section; rows of other groups, and rows without help, are skipped.
  auto list = [&s](Group g, const char* heading) {
    s << '\n' << heading << '\n';
    for (const OptionRow& o : kOptions) {
      if (o.group != g || !o.help) continue;
      std::string left = std::string("  --") + o.name;
      if (o.valueName) left += std::string(" ") + o.valueName;
      // Pads the left side out to kColumn; a left side of 22 characters or more is followed by a
      // single blank.
      s << left << std::string(left.size() < kColumn ? kColumn - left.size() : 1, ' ');
      for (const char* c = o.help; *c; ++c) {
        s << *c;
        // Each line break in the help text continues under the right-hand column.
        if (*c == '\n') s << std::string(kColumn, ' ');
      }
      s << '\n';
    }
  };
  list(Group::Hosted,
       "In another program's window, or in one of its own: no input ends the run, no\n"
       "password is asked, nothing is stored; a daemon stops it with SIGTERM.");
  s << "Previews smaller than 640 x 480 play no sound.\n";
  list(Group::Override, "For this run only, instead of the stored settings (nothing is stored):");
  s << "\nAccepted and ignored, as daemons pass them:\n ";
  // Daemon rows go on one line with a single dash, followed by their value name if they have one.
  for (const OptionRow& o : kOptions) {
    if (o.group != Group::Daemon) continue;
    s << " -" << o.name;
    if (o.valueName) s << ' ' << o.valueName;
  }
  s << "\nEvery option may be written with one dash or two, and its value after '='.\n"
    << "Other words with one dash are ignored, with a warning.\n";
  list(Group::Info, "Information:");
  s << "\nSettings: $XDG_CONFIG_HOME/Unofficial Varnok Screen Saver.ini\n"
    << "  ($XDG_CONFIG_HOME is ~/.config/ when unset), group [Preferences]:\n"
    << "  Volume 0-4000, SoundEnabled 0/1, SceneMinutes 0-60,\n"
    << "  FirstScene 0-5 (0 random), Force800x600 0/1, SoundEffects, BackgroundNoise,\n"
    << "  Thunder, PWProtected and Password (set them with /c), Path (the data folder).\n"
    << "\nEnvironment:\n"
    << "  DISPLAY                   the X display\n"
    << "  XSCREENSAVER_WINDOW       the window --root draws into (decimal or 0x hex)\n"
    << "  XSCREENSAVER_SAVER_INDEX  with several hosted runs, only index 0 plays sound\n"
    << "  XDG_CONFIG_HOME           where the settings file lives\n"
    << "  XDG_RUNTIME_DIR           the audio server's socket; the sound lock of hosted\n"
    << "                            runs\n"
    << "\nExit status: 0 when the run ended normally, 1 after an error report, 2 for a bad\n"
    << "command line or no display.\n";
  return s.str();
}

}  // namespace varnok
