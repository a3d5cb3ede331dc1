// The settings store of a run that must leave the stored settings as they are: a hosted run,
// or one started with per-run overrides. Reads come from the real store, except the values
// overridden for this run; writes are kept in memory for the rest of the run and reach no file.
#pragma once

#include <map>
#include <string>

#include "platform/services.h"

namespace varnok {

class RunOnlyStore : public SettingsStore {
 public:
  explicit RunOnlyStore(SettingsStore& stored) : stored_(stored) {}

  // `key` reads as `value` for this run, whatever is stored or written.
  void Override(const std::string& key, const std::string& value) { overrides_[key] = value; }

  std::string GetSetting(const std::string& app, const std::string& section,
                         const std::string& key) override;
  void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) override;

 private:
  SettingsStore& stored_;
  std::map<std::string, std::string> overrides_;
  std::map<std::string, std::string> written_;  // "app/section/key" -> value
};

}  // namespace varnok
