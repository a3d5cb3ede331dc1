// A saver run's scene engine in virtual time: a fake platform, the drawing component over memory,
// a window in memory, recording sounds, and an install folder of stand-in bitmaps whose pixels
// tell where they came from.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ddraw/diagnostics.h"
#include "platform/ddraw/memory_window.h"
#include "platform/testing/fake_platform.h"
// Checks read the screen through Qt's image and geometry types.
#include "platform/qt/qt_image.h"
#include "scenes/display.h"
#include "scenes/tests/scene_doubles.h"

namespace varnok {

// Cell (column, row) of sheet `sheet` (0 = "scN_1", 1 = "scN_2") of scene `scene`.
QRgb CellColour(int scene, int sheet, int column, int row);
// Backdrop n at design pixel (x, y).
QRgb BackdropColour(int scene, int x, int y);

inline QRect ToQRect(const ddraw::DdRect& r) {
  return {r.X, r.Y, r.Width, r.Height};
}

// Writes the fourteen scene bitmaps into `folder`. Keyed cells (scene 2's first sheet) have a
// black left half.
void WriteStandInScenes(const std::filesystem::path& folder);

class SceneTest : public ::testing::Test {
 protected:
  SceneTest();
  ~SceneTest() override;

  // Sets the run up as the start-up does for a screen of this size, forced to 640 x 480 or not.
  void StartRun(int screenWidth, int screenHeight, bool force640 = false);
  // The folder the run reads its bitmaps from (a private copy the test may damage).
  std::filesystem::path InstallFolder() const { return folder_; }

  MemorySaverForm& Form() { return *Doubles().form; }
  QImage Screen() { return ToQImage(Form().window.Screen()); }
  uint64_t Now() const { return fp.pump.Elapsed(); }
  // Runs frame-loop passes until the virtual clock reaches `untilMs` (or the loop stops).
  int RunFrames(uint64_t untilMs);

  FakePlatform fp;

 private:
  std::filesystem::path folder_;
};

}  // namespace varnok
