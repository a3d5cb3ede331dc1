#include "platform/win32/registry_store.h"

#include "platform/errors.h"
#include "platform/win32/text.h"
#include "platform/win32/win_api.h"

namespace varnok {

namespace {

constexpr int32_t kErrPathFileAccess = 75;
constexpr wchar_t kNewSuffix[] = L".new";
constexpr wchar_t kOldSuffix[] = L".old";

class Key {
 public:
  Key() = default;
  ~Key() {
    if (h_) RegCloseKey(h_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HKEY* out() { return &h_; }
  HKEY get() const { return h_; }

 private:
  HKEY h_ = nullptr;
};

[[noreturn]] void StoreError(const std::string& what, LONG code) {
  RaiseError(kErrPathFileAccess,
             "settings store: " + what + " (system error " + std::to_string(code) + ")");
}

bool Exists(HKEY parent, const std::wstring& name) {
  Key k;
  return RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ, k.out()) == ERROR_SUCCESS;
}

// RegRenameKey is in advapi32 since Windows Vista, but not in every SDK's import library.
LONG RenameKey(HKEY parent, const std::wstring& from, const std::wstring& to) {
  using RenameFn = LONG(WINAPI*)(HKEY, LPCWSTR, LPCWSTR);
  static const auto rename = reinterpret_cast<RenameFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "RegRenameKey")));
  if (!rename) return ERROR_CALL_NOT_IMPLEMENTED;
  return rename(parent, from.c_str(), to.c_str());
}

// Completes a save that was cut short after its new section was whole, or discards one that
// was cut short before.
void Recover(HKEY app, const std::wstring& section) {
  const std::wstring fresh = section + kNewSuffix;
  const std::wstring old = section + kOldSuffix;
  const bool haveSection = Exists(app, section);
  if (!haveSection && Exists(app, old)) {
    // The old section was moved aside: the new one is whole when present.
    if (!Exists(app, fresh) || RenameKey(app, fresh, section) != ERROR_SUCCESS) {
      RenameKey(app, old, section);
    }
  }
  RegDeleteTreeW(app, fresh.c_str());
  if (Exists(app, section)) RegDeleteTreeW(app, old.c_str());
}

// Copies every value of `from` (when it exists) into `to`.
LONG CopyValues(HKEY app, const std::wstring& from, HKEY to) {
  Key src;
  LONG r = RegOpenKeyExW(app, from.c_str(), 0, KEY_READ, src.out());
  if (r == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (r != ERROR_SUCCESS) return r;
  std::wstring name(16384, L'\0');
  std::vector<BYTE> data;
  for (DWORD i = 0;; ++i) {
    DWORD nameLen = static_cast<DWORD>(name.size());
    DWORD type = 0, size = 0;
    r = RegEnumValueW(src.get(), i, name.data(), &nameLen, nullptr, &type, nullptr, &size);
    if (r == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (r != ERROR_SUCCESS) return r;
    data.resize(size);
    nameLen = static_cast<DWORD>(name.size());
    r = RegEnumValueW(src.get(), i, name.data(), &nameLen, nullptr, &type, data.data(), &size);
    if (r != ERROR_SUCCESS) return r;
    r = RegSetValueExW(to, name.c_str(), 0, type, data.data(), size);
    if (r != ERROR_SUCCESS) return r;
  }
}

LONG SetText(HKEY key, const std::string& name, const std::string& value) {
  const std::wstring v = Widen(value);
  return RegSetValueExW(key, Widen(name).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(v.c_str()),
                        static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t)));
}

// The turn of one save: held from a successful wait until the end of the scope. A process that
// ended while holding it left it abandoned, which hands it on like a release; what its save left
// half done is for Recover.
class SaveTurn {
 public:
  SaveTurn(const std::string& app, DWORD waitMs)
      : mutex_(CreateMutexW(nullptr, FALSE, (L"Local\\varnok-settings-" + Widen(app)).c_str())) {
    if (!mutex_) return;
    const DWORD r = WaitForSingleObject(mutex_, waitMs);
    held_ = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
  }
  ~SaveTurn() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
  }
  SaveTurn(const SaveTurn&) = delete;
  SaveTurn& operator=(const SaveTurn&) = delete;
  bool held() const { return held_; }

 private:
  HANDLE mutex_;
  bool held_ = false;
};

// Opens the section for reading. While a save has moved it aside (its new section not yet
// renamed into place), the old one is the last whole section; the save may finish between the
// two opens, so the section is tried once more.
LONG OpenSection(const std::wstring& appPath, const std::wstring& sec, Key& k) {
  LONG r = ERROR_FILE_NOT_FOUND;
  for (const std::wstring& name : {sec, sec + kOldSuffix, sec}) {
    r = RegOpenKeyExW(HKEY_CURRENT_USER, (appPath + L"\\" + name).c_str(), 0, KEY_QUERY_VALUE,
                      k.out());
    if (r != ERROR_FILE_NOT_FOUND) return r;
  }
  return r;
}

}  // namespace

RegistrySettingsStore::RegistrySettingsStore(std::wstring root) : root_(std::move(root)) {}

std::string RegistrySettingsStore::GetSetting(const std::string& app, const std::string& section,
                                              const std::string& key) {
  const std::wstring appPath = root_ + L"\\" + Widen(app);
  const std::wstring sec = Widen(section);
  Key appKey;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, appPath.c_str(), 0, KEY_READ | KEY_WRITE, appKey.out()) ==
      ERROR_SUCCESS) {
    // A save cut short is completed or discarded when the turn is free; a save holding it for
    // longer than a moment has stalled, and waiting on every read would only add up.
    SaveTurn turn(app, readWaited_ ? 0 : kReadTurnWaitMs);
    readWaited_ = true;
    if (turn.held()) Recover(appKey.get(), sec);
  }
  const std::wstring name = Widen(key);
  std::wstring text;
  for (int attempt = 0;; ++attempt) {
    Key k;
    LONG r = OpenSection(appPath, sec, k);
    if (r == ERROR_FILE_NOT_FOUND) return {};
    if (r != ERROR_SUCCESS) StoreError("cannot open " + app + "\\" + section, r);
    DWORD type = 0, size = 0;
    r = RegQueryValueExW(k.get(), name.c_str(), nullptr, &type, nullptr, &size);
    if (r == ERROR_SUCCESS && type != REG_SZ && type != REG_EXPAND_SZ) return {};
    if (r == ERROR_SUCCESS) {
      text.assign(size / sizeof(wchar_t) + 1, L'\0');
      DWORD got = size;
      r = RegQueryValueExW(k.get(), name.c_str(), nullptr, &type,
                           reinterpret_cast<BYTE*>(text.data()), &got);
      text.resize(got / sizeof(wchar_t));
    }
    if (r == ERROR_SUCCESS) break;
    if (r == ERROR_FILE_NOT_FOUND) return {};
    // It grew in between, or a save replaced the section it was read from: read again.
    if ((r == ERROR_MORE_DATA || r == ERROR_KEY_DELETED) && attempt < 8) continue;
    StoreError("cannot read " + key, r);
  }
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return Narrow(text);
}

void RegistrySettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                        const std::string& key, const std::string& value) {
  SaveSettings(app, section, {{key, value}});
}

void RegistrySettingsStore::SaveSettings(
    const std::string& app, const std::string& section,
    const std::vector<std::pair<std::string, std::string>>& values) {
  const std::wstring sec = Widen(section);
  const std::wstring fresh = sec + kNewSuffix;
  const std::wstring old = sec + kOldSuffix;
  Key appKey;
  LONG r = RegCreateKeyExW(HKEY_CURRENT_USER, (root_ + L"\\" + Widen(app)).c_str(), 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, appKey.out(), nullptr);
  if (r != ERROR_SUCCESS) StoreError("cannot create the key of " + app, r);
  // Never without the turn: a save that ran over a stalled one would discard its new section
  // under it, and the stalled one then put whatever it had in place.
  SaveTurn turn(app, kSaveTurnWaitMs);
  if (!turn.held()) RaiseError(kErrPathFileAccess, "settings store: another save holds it");
  Recover(appKey.get(), sec);

  // The whole new section, beside the old one.
  {
    Key next;
    r = RegCreateKeyExW(appKey.get(), fresh.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        next.out(), nullptr);
    if (r != ERROR_SUCCESS) StoreError("cannot create a key for " + section, r);
    r = CopyValues(appKey.get(), sec, next.get());
    for (size_t i = 0; r == ERROR_SUCCESS && i < values.size(); ++i) {
      r = SetText(next.get(), values[i].first, values[i].second);
      if (r != ERROR_SUCCESS) {
        RegDeleteTreeW(appKey.get(), fresh.c_str());
        StoreError("cannot write " + values[i].first, r);
      }
    }
    if (r == ERROR_SUCCESS) r = RegFlushKey(next.get());
    if (r != ERROR_SUCCESS) {
      RegDeleteTreeW(appKey.get(), fresh.c_str());
      StoreError("cannot copy " + section, r);
    }
  }

  // Into place. Only the renames change what a reader sees.
  const bool replacing = Exists(appKey.get(), sec);
  if (replacing && (r = RenameKey(appKey.get(), sec, old)) != ERROR_SUCCESS) {
    RegDeleteTreeW(appKey.get(), fresh.c_str());
    StoreError("cannot replace " + section, r);
  }
  if ((r = RenameKey(appKey.get(), fresh, sec)) != ERROR_SUCCESS) {
    if (replacing) RenameKey(appKey.get(), old, sec);
    RegDeleteTreeW(appKey.get(), fresh.c_str());
    StoreError("cannot replace " + section, r);
  }
  if (replacing) RegDeleteTreeW(appKey.get(), old.c_str());
}

}  // namespace varnok
