/*
 * Supplies the recording behaviour of the test fakes and FakePlatform, which installs every fake
 * as the services on construction and puts the previous services back on destruction. FakeBoxes
 * and FakeWindows share openTitles, so a box's caption can be found only while its whileOpen
 * callback runs.
 */
#include "platform/testing/fake_platform.h"

#include <algorithm>

#include "platform/system_calls.h"

namespace varnok {

int FakeBoxes::Show(const std::string& text, int flags, const std::string& title) {
  // Stamps the box with the pump's virtual time, so tests can check when it appeared.
  shown.push_back({text, flags, title, pump_.Elapsed()});
  openTitles.push_back(title);
  if (whileOpen) whileOpen(shown.back());
  // The caption stops being findable once the callback returns. Show always answers 1.
  openTitles.pop_back();
  return 1;
}

bool FakeWindows::Exists(const std::string& caption) {
  if (captions.count(caption)) return true;
  return std::find(boxes_.openTitles.begin(), boxes_.openTitles.end(), caption) !=
         boxes_.openTitles.end();
}

std::string MemoryStore::GetSetting(const std::string&, const std::string&,
                                    const std::string& key) {
  auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}

void MemoryStore::SaveSetting(const std::string&, const std::string&, const std::string& key,
                              const std::string& value) {
  // Routed through SaveSettings, so one save counts as one commit and one write.
  SaveSettings({}, {}, {{key, value}});
}

void MemoryStore::SaveSettings(const std::string&, const std::string&,
                               const std::vector<std::pair<std::string, std::string>>& given) {
  for (const auto& [key, value] : given) {
    values[key] = value;
    writes.push_back(key + "=" + value);
  }
  // Counted even when the given list is empty.
  ++commits;
}

float ScriptedRandom::Next() {
  // Scripted values come first. After that, a linear congruential step whose top 24 bits, divided
  // by 2^24, give a value in [0, 1).
  if (pos < script.size()) return script[pos++];
  state = state * 1664525u + 1013904223u;
  return static_cast<float>(state >> 8) / 16777216.0f;
}

// saved_ copies the current services before the fakes replace them.
FakePlatform::FakePlatform() : saved_(Sys()) {
  InstallServices({
      .pump = &pump,
      .process = &process,
      .boxes = &boxes,
      .cursor = &cursor,
      .windows = &windows,
      .screen = &screen,
      .protection = &protection,
      .store = &store,
      .random = &random,
      .viewer = &viewer,
      .platformId = 1,
  });
  // Each FakePlatform starts with a cursor count of 0.
  ResetCursorCountForTest();
}

FakePlatform::~FakePlatform() {
  Sys() = saved_;
}

}  // namespace varnok
