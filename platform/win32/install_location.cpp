/*
 * Reads the installer's recorded folder with two RegGetValueW calls, size first and then text, and
 * returns it narrowed with a trailing separator, or empty on any failure.
 */
#include "platform/win32/install_location.h"

#include <vector>

#include "platform/win32/text.h"
#include "platform/win32/win_api.h"

namespace varnok {

std::string InstalledDataFolder() {
  return InstalledDataFolder(HKEY_LOCAL_MACHINE, kUninstallKey);
}

std::string InstalledDataFolder(void* root, const wchar_t* key) {
  const HKEY hive = static_cast<HKEY>(root);
  DWORD bytes = 0;
  constexpr DWORD kFlags = RRF_RT_REG_SZ;
  if (RegGetValueW(hive, key, L"InstallLocation", kFlags, nullptr, nullptr, &bytes) !=
      ERROR_SUCCESS) {
    return {};
  }
  // The one wchar_t beyond the reported size leaves room for the terminator; a value that grew
  // between the two calls fails the second read, which gives empty.
  std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (RegGetValueW(hive, key, L"InstallLocation", kFlags, nullptr, text.data(), &bytes) !=
      ERROR_SUCCESS) {
    return {};
  }
  std::string folder = Narrow(text.data());
  // The program appends file names to the folder directly.
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

}  // namespace varnok
