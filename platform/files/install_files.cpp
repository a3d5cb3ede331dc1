#include "platform/files/install_files.h"

#include <system_error>
#include <vector>

#include "platform/errors.h"

#ifdef __linux__
#include <unistd.h>
#endif
#ifdef _WIN32
#include "platform/win32/install_location.h"
#endif

namespace varnok {

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto la = static_cast<unsigned char>(a[i]) | (a[i] >= 'A' && a[i] <= 'Z' ? 0x20 : 0);
    const auto lb = static_cast<unsigned char>(b[i]) | (b[i] >= 'A' && b[i] <= 'Z' ? 0x20 : 0);
    if (la != lb) return false;
  }
  return true;
}

// Only '/' separates folders; a backslash is a character of a name ("/opt/a\b/" is the folder
// "a\b" in /opt). The one exception is a backslash right after a separator: the program joins its
// own file names to the folder as on Windows ("<folder>/" + "\Varnok1.BMP"), and there it only
// repeats the separator.
std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  bool afterSeparator = false;
  for (char c : path) {
    if (c == '/' || (c == '\\' && afterSeparator)) {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
      afterSeparator = true;
    } else {
      cur += c;
      afterSeparator = false;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}
#endif

}  // namespace

std::optional<fs::path> FindInstallFile(const std::string& path) {
  std::error_code ec;
#ifdef _WIN32
  fs::path p(path);
  if (fs::is_regular_file(p, ec)) return p;
  return std::nullopt;
#else
  if (path.empty()) return std::nullopt;
  const bool absolute = path[0] == '/';
  fs::path cur = absolute ? fs::path("/") : fs::current_path(ec);
  for (const std::string& part : SplitComponents(path)) {
    if (part == ".") continue;
    if (part == "..") {
      cur = cur.parent_path();
      continue;
    }
    fs::path exact = cur / part;
    if (fs::exists(exact, ec)) {
      cur = exact;
      continue;
    }
    // Same name in another letter case; an exact match above always wins.
    std::optional<fs::path> found;
    for (fs::directory_iterator it(cur, ec), end; !ec && it != end; it.increment(ec)) {
      if (EqualsIgnoreCase(it->path().filename().string(), part)) {
        found = it->path();
        break;
      }
    }
    if (!found) return std::nullopt;
    cur = *found;
  }
  if (!fs::is_regular_file(cur, ec)) return std::nullopt;
  return cur;
#endif
}

fs::path ResolveInstallFile(const std::string& path) {
  auto found = FindInstallFile(path);
  if (!found) RaiseError(kErrFileNotFound, path);
  return *found;
}

std::string DefaultDataFolder() {
  std::error_code ec;
#ifdef __linux__
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
#else
  fs::path exe;
#endif
  if (ec || exe.empty()) return "share/varnok-saver/";
  fs::path data = exe.parent_path().parent_path() / "share" / "varnok-saver";
  return data.lexically_normal().string() + "/";
}

std::string FirstRunDataFolder([[maybe_unused]] const std::string& windowsFolder) {
#ifdef _WIN32
  // The folder the installer was told, which may not be the build's.
  const std::string installed = InstalledDataFolder();
  return installed.empty() ? windowsFolder : installed;
#else
  return DefaultDataFolder();
#endif
}

}  // namespace varnok
