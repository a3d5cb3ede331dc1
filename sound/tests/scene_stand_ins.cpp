// The sound tests link these instead of the scene engine, which needs a display.
#include "scene_stand_ins.h"

#include "platform/services.h"
#include "platform/virtual_pump.h"
#include "scenes/scene_api.h"

namespace varnok {

namespace testing {
SceneCalls& Scenes() {
  static SceneCalls calls;
  return calls;
}
}  // namespace testing

void UpdatePrimary() {
  ++testing::Scenes().updatePrimary;
  if (auto* pump = dynamic_cast<VirtualPump*>(Sys().pump)) {
    testing::Scenes().updatePrimaryAtMs = pump->Elapsed();
  }
}

void UnloadSaverWindow() {
  ++testing::Scenes().unloadSaverWindow;
}

}  // namespace varnok
