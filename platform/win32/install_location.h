// The folder the installer put the data set in, as it records it for the system's list of
// installed programs (the machine's, so every account of the machine finds it).
#pragma once

#include <string>

namespace varnok {

// The uninstall entry the installer writes under HKEY_LOCAL_MACHINE.
inline constexpr wchar_t kUninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VarnokSaver";

// `InstallLocation` of that entry, ending with a backslash; empty when there is none. `root` and
// `key` name another entry (tests).
std::string InstalledDataFolder();
std::string InstalledDataFolder(void* root, const wchar_t* key);

}  // namespace varnok
