// STAND-IN, Windows only, for real_scene_parts.cpp until the scene engine is free of Qt and the
// Windows saver window exists: a saver run reports that it cannot draw. Everything else of the
// program is the real thing.
#include "platform/errors.h"
#include "startup/real_saver_parts.h"

namespace varnok {

namespace {

[[noreturn]] void NoScenes() {
  RaiseError(kErrObjectNotLoaded, "the scene engine is not in the Windows build yet");
}

}  // namespace

RealSaverParts::RealSaverParts() = default;

void RealSaverParts::InitSurfaces() {
  NoScenes();
}
void RealSaverParts::UpdatePrimary() {
  NoScenes();
}
void RealSaverParts::MakeSaverTopMost() {}
void RealSaverParts::PickAScene() {
  NoScenes();
}
bool RealSaverParts::FramePass() {
  NoScenes();
}
void RealSaverParts::RestoreAll() {}
void RealSaverParts::DisableSceneTimer() {}
void RealSaverParts::UnloadSaverWindow() {}

}  // namespace varnok
