// The text of an INI settings file in the form Qt's QSettings reads and writes, so that files
// written by earlier builds (through QSettings) and edited by hand read the same, and so that a
// rewrite changes only the values set: every other line, comment and group stays as it was.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnok {

class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }

  // The value of `key` in group `section`, unescaped; a list ("a, b") comes back joined with
  // ", ". Nothing when the key is not there. When a key appears twice the last one counts.
  std::optional<std::string> Get(const std::string& section, const std::string& key) const;

  // Replaces the key's last line in the group, or adds it at the end of the group (adding the
  // group at the end of the text when there is none). An added line never becomes part of an
  // earlier line that runs on past its line end: it then goes after the group's header, or into
  // a group of its own at the top of the text.
  void Set(const std::string& section, const std::string& key, const std::string& value);

  // A value as QSettings writes it after "key=".
  static std::string Escape(const std::string& value);

 private:
  struct Entry {
    size_t start = 0;  // first character of the logical line
    size_t end = 0;    // one past its last character
    std::string key;
    std::string rawValue;
  };
  struct Group {
    std::string name;
    size_t headerEnd = 0;  // one past the "[...]" line
    std::vector<Entry> entries;
  };
  std::vector<Group> Parse() const;
  // Every value as Get reads it, by group and key.
  using Values = std::map<std::pair<std::string, std::string>, std::string>;
  Values AllValues() const;

  std::string text_;
};

}  // namespace varnok
