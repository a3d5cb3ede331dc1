// Files of the install folder. Paths are built by joining the stored folder and a name with
// backslashes ("<folder>\" + "\Varnok1.BMP"). On Linux only '/' separates folders: a backslash
// is part of a name, except right after a '/' (the joint of a folder and one of the program's
// names), where it repeats the separator; repeated separators collapse, and a name matches a
// file whatever its letter case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace varnok {

// The existing file that `path` names, or nothing.
std::optional<std::filesystem::path> FindInstallFile(const std::string& path);

// As FindInstallFile, but a missing file raises error 53 (file not found).
std::filesystem::path ResolveInstallFile(const std::string& path);

// The folder holding the program's data set, relative to the running executable
// (<prefix>/bin/varnok-saver -> <prefix>/share/varnok-saver/), with a trailing separator.
std::string DefaultDataFolder();

// The data folder a first run looks in when the user's settings name none: on Windows the folder
// the installer recorded for the machine, else `windowsFolder`, the build's choice (a .scr lives
// in the system folder, away from its data); elsewhere DefaultDataFolder().
std::string FirstRunDataFolder(const std::string& windowsFolder);

}  // namespace varnok
