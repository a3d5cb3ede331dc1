/*
 * Reads try the per-run overrides, then this run's writes, then the real store; SaveSetting fills
 * only the in-memory map and never calls stored_.
 */
#include "platform/store/run_only_store.h"

namespace varnok {

std::string RunOnlyStore::GetSetting(const std::string& app, const std::string& section,
                                     const std::string& key) {
  // Matched on the key alone, so an override holds in every app and section.
  if (const auto o = overrides_.find(key); o != overrides_.end()) return o->second;
  if (const auto w = written_.find(app + '/' + section + '/' + key); w != written_.end()) {
    return w->second;
  }
  return stored_.GetSetting(app, section, key);
}

void RunOnlyStore::SaveSetting(const std::string& app, const std::string& section,
                               const std::string& key, const std::string& value) {
  written_[app + '/' + section + '/' + key] = value;
}

}  // namespace varnok
