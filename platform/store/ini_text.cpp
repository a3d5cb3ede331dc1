#include "platform/store/ini_text.h"

#include <cstdio>
#include <cstring>

namespace varnok {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// One logical line: leading blanks, blank lines and ";" comments skipped; a quoted part may span
// line ends; a backslash carries the next character (a line end too); an unquoted ";" ends it.
// Returns false at the end of the text.
bool NextLine(const std::string& d, size_t& pos, size_t& start, size_t& len, long& equals) {
  const size_t n = d.size();
  bool inQuotes = false;
  equals = -1;
  start = pos;
  while (start < n && IsSpace(d[start])) ++start;
  size_t i = start;
  while (i < n) {
    const char ch = d[i++];
    if (ch == '=') {
      if (!inQuotes && equals == -1) equals = static_cast<long>(i - 1);
    } else if (ch == '\n' || ch == '\r') {
      if (i == start + 1) {
        ++start;
      } else if (!inQuotes) {
        --i;
        break;
      }
    } else if (ch == '\\') {
      if (i < n) {
        const char next = d[i++];
        if (i < n) {
          const char after = d[i];
          if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n')) ++i;
        }
      }
    } else if (ch == '"') {
      inQuotes = !inQuotes;
    } else if (ch == ';') {
      if (i == start + 1) {
        while (i < n && d[i] != '\n' && d[i] != '\r') ++i;
        while (i < n && IsSpace(d[i])) ++i;
        start = i;
      } else if (!inQuotes) {
        --i;
        break;
      }
    }
  }
  pos = i;
  len = i - start;
  return len > 0;
}

// Key and group names: "\" stands for "/", "%XX" and "%UXXXX" for a character.
std::string UnescapeKey(const std::string& k) {
  std::string out;
  for (size_t i = 0; i < k.size();) {
    const char ch = k[i];
    if (ch == '\\') {
      out += '/';
      ++i;
      continue;
    }
    if (ch != '%' || i + 1 == k.size()) {
      out += ch;
      ++i;
      continue;
    }
    size_t first = i + 1;
    size_t digits = 2;
    if (k[i + 1] == 'U') {
      ++first;
      digits = 4;
    }
    bool ok = first + digits <= k.size();
    char32_t c = 0;
    for (size_t j = 0; ok && j < digits; ++j) {
      ok = IsHex(k[first + j]);
      if (ok) c = c * 16 + HexValue(k[first + j]);
    }
    if (!ok) {
      out += '%';
      ++i;
      continue;
    }
    AppendUtf8(out, c);
    i = first + digits;
  }
  return out;
}

void ChopTrailingBlanks(std::string& s, size_t limit) {
  while (s.size() > limit && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
}

// "@@..." is a text that begins with "@"; the other "@Type(...)" forms hold values that are not
// text, which read as empty text (except byte arrays and explicit strings, which are text here).
std::string FromStoredForm(const std::string& s) {
  if (s.empty() || s[0] != '@') return s;
  if (s.back() == ')') {
    if (s.rfind("@ByteArray(", 0) == 0) return s.substr(11, s.size() - 12);
    if (s.rfind("@String(", 0) == 0) return s.substr(8, s.size() - 9);
    for (const char* typed : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("}) {
      if (s.rfind(typed, 0) == 0) return {};
    }
    if (s == "@Invalid()") return {};
  }
  if (s.rfind("@@", 0) == 0) return s.substr(1);
  return s;
}

// The text after "=": quotes keep blanks, backslash escapes, an unquoted "," separates a list.
std::string UnescapeValue(const std::string& v) {
  static const char kCodes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                   {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                   {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
  std::vector<std::string> list;
  bool isList = false;
  bool inQuotes = false;
  bool quoted = false;
  std::string cur;
  size_t i = 0;
  const size_t n = v.size();
  auto skipBlanks = [&] {
    while (i < n && (v[i] == ' ' || v[i] == '\t')) ++i;
  };
  skipBlanks();
  size_t chopLimit = 0;
  while (i < n) {
    const char ch = v[i];
    if (ch == '\\') {
      ++i;
      if (i >= n) break;
      const char e = v[i++];
      bool done = false;
      for (const auto& code : kCodes) {
        if (e == code[0]) {
          cur += code[1];
          done = true;
          break;
        }
      }
      if (!done) {
        if ((e == 'x' && i < n && IsHex(v[i])) || (e >= '0' && e <= '7')) {
          const bool hex = e == 'x';
          char32_t val = hex ? 0 : static_cast<char32_t>(e - '0');
          while (i < n && (hex ? IsHex(v[i]) : (v[i] >= '0' && v[i] <= '7'))) {
            val = (val << (hex ? 4 : 3)) + (hex ? HexValue(v[i]) : v[i] - '0');
            val &= 0xFFFF;
            ++i;
          }
          AppendUtf8(cur, val);
        } else if (e == '\n' || e == '\r') {
          if (i < n && (v[i] == '\n' || v[i] == '\r') && v[i] != e) ++i;
        }
        // any other escaped character is dropped
      }
      chopLimit = cur.size();
    } else if (ch == '"') {
      ++i;
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) {
        skipBlanks();
        chopLimit = cur.size();
      }
    } else if (ch == ',' && !inQuotes) {
      if (!quoted) ChopTrailingBlanks(cur, chopLimit);
      isList = true;
      list.push_back(FromStoredForm(cur));
      cur.clear();
      quoted = false;
      ++i;
      skipBlanks();
      chopLimit = 0;
    } else {
      size_t j = i + 1;
      while (j < n && v[j] != '\\' && v[j] != '"' && v[j] != ',') ++j;
      cur.append(v, i, j - i);
      i = j;
    }
  }
  if (!quoted) ChopTrailingBlanks(cur, chopLimit);
  if (!isList) return FromStoredForm(cur);
  list.push_back(FromStoredForm(cur));
  std::string joined;
  for (size_t k = 0; k < list.size(); ++k) joined += (k ? ", " : "") + list[k];
  return joined;
}

}  // namespace

std::vector<IniText::Group> IniText::Parse() const {
  std::vector<Group> groups(1);  // keys before any group header belong to "General"
  groups[0].name = "General";
  size_t pos = 0, start = 0, len = 0;
  long equals = -1;
  while (NextLine(text_, pos, start, len, equals)) {
    if (text_[start] == '[') {
      const size_t close = text_.find(']', start);
      std::string name = (close == std::string::npos || close >= start + len)
                             ? text_.substr(start + 1, len - 1)
                             : text_.substr(start + 1, close - start - 1);
      while (!name.empty() && IsSpace(name.back())) name.pop_back();
      size_t lead = 0;
      while (lead < name.size() && IsSpace(name[lead])) ++lead;
      name.erase(0, lead);
      Group g;
      if (strcasecmp(name.c_str(), "general") == 0) {
        g.name = "General";
      } else if (strcasecmp(name.c_str(), "%general") == 0) {
        g.name = name.substr(1);
      } else {
        g.name = UnescapeKey(name);
      }
      g.headerEnd = start + len;
      groups.push_back(std::move(g));
      continue;
    }
    if (equals < 0) continue;  // not a key line; kept as it is
    size_t keyEnd = static_cast<size_t>(equals);
    while (keyEnd > start && (text_[keyEnd - 1] == ' ' || text_[keyEnd - 1] == '\t')) --keyEnd;
    Entry e;
    e.start = start;
    e.end = start + len;
    e.key = UnescapeKey(text_.substr(start, keyEnd - start));
    e.rawValue = text_.substr(equals + 1, start + len - equals - 1);
    groups.back().entries.push_back(std::move(e));
  }
  return groups;
}

std::optional<std::string> IniText::Get(const std::string& section, const std::string& key) const {
  std::optional<std::string> found;
  for (const Group& g : Parse()) {
    if (g.name != section) continue;
    for (const Entry& e : g.entries) {
      if (e.key == key) found = UnescapeValue(e.rawValue);
    }
  }
  return found;
}

IniText::Values IniText::AllValues() const {
  Values values;
  for (const Group& g : Parse()) {
    for (const Entry& e : g.entries) values[{g.name, e.key}] = UnescapeValue(e.rawValue);
  }
  return values;
}

void IniText::Set(const std::string& section, const std::string& key, const std::string& value) {
  const std::string line = key + "=" + Escape(value);
  const Entry* last = nullptr;
  const Group* lastGroup = nullptr;
  const std::vector<Group> groups = Parse();
  for (const Group& g : groups) {
    if (g.name != section || &g == &groups[0]) continue;  // the implicit group has no header
    lastGroup = &g;
    for (const Entry& e : g.entries) {
      if (e.key == key) last = &e;
    }
  }
  if (last) {
    // The old logical line ended at a line end, a ";" or the end of the text, and the new one
    // neither ends in a backslash nor leaves a quote open: what follows reads as before.
    text_.replace(last->start, last->end - last->start, line);
    return;
  }

  // A hand-edited line may continue past its line end: a backslash at the very end of the text
  // (or before a lone CR there) or a quote never closed takes in whatever is appended after it.
  // The new line goes to the first place where it reads back and every other value reads as
  // before: after the group's last line, after its header, or in a group of its own at the top.
  Values expected = AllValues();
  expected[{section, key}] = UnescapeValue(Escape(value));
  const auto fits = [&](const std::string& text) { return IniText(text).AllValues() == expected; };
  if (lastGroup) {
    // After the group's last line (its header when it has no keys yet), on a line of its own.
    for (const size_t end :
         {lastGroup->entries.empty() ? lastGroup->headerEnd : lastGroup->entries.back().end,
          lastGroup->headerEnd}) {
      std::string text = text_;
      size_t at = end;
      while (at < text.size() && text[at] != '\n' && text[at] != '\r') ++at;
      if (at == text.size()) {
        text += "\n" + line + "\n";
      } else {
        text.insert(at, (text[at] == '\r' ? "\r\n" : "\n") + line);
      }
      if (fits(text)) {
        text_ = std::move(text);
        return;
      }
    }
  } else {
    std::string text = text_;
    if (!text.empty() && text.back() != '\n') text += '\n';
    if (!text.empty()) text += '\n';
    text += "[" + section + "]\n" + line + "\n";
    if (fits(text)) {
      text_ = std::move(text);
      return;
    }
  }
  // Nothing before the top of the text can continue into it. Keys above the first header belong
  // to the implicit group, so they get their header back.
  std::string top = "[" + section + "]\n" + line + "\n";
  if (!groups[0].entries.empty()) top += "[General]\n";
  text_ = top + text_;
}

std::string IniText::Escape(const std::string& value) {
  const std::string v = (!value.empty() && value[0] == '@') ? "@" + value : value;
  std::string out;
  bool needsQuotes = false;
  bool escapeNextIfHex = false;
  for (const char c : v) {
    const auto ch = static_cast<unsigned char>(c);
    if (c == ';' || c == ',' || c == '=') needsQuotes = true;
    if (escapeNextIfHex && IsHex(c)) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%x", ch);
      out += buf;
      continue;
    }
    escapeNextIfHex = false;
    switch (c) {
      case '\0':
        out += "\\0";
        escapeNextIfHex = true;
        break;
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      case '"':
      case '\\':
        out += '\\';
        out += c;
        break;
      default:
        if (ch <= 0x1F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%x", ch);
          out += buf;
          escapeNextIfHex = true;
        } else {
          out += c;  // UTF-8 passes through
        }
    }
  }
  if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) {
    out = "\"" + out + "\"";
  }
  return out;
}

}  // namespace varnok
