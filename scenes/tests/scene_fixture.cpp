/*
 * Generates bitmaps in place of the scene data and prepares the run state for scene tests. Each
 * SceneTest writes five backdrops and the sprite sheets into its own randomly named temporary
 * folder, resets the process, hands in the doubles and points InstallPath at that folder. StartRun
 * then sets the screen size, and RunFrames drives FramePass in virtual time.
 */
#include "scenes/tests/scene_fixture.h"

#include <random>

#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/fresh_process.h"
#include "platform/system_calls.h"
#include "scenes/scene_api.h"

namespace varnok {

namespace fs = std::filesystem;

// Red encodes scene and sheet, green the column and blue the row; e.g. scene 2, sheet 1, column 0,
// row 2 gives (95, 8, 128).
QRgb CellColour(int scene, int sheet, int column, int row) {
  return qRgb(scene * 40 + sheet * 10 + 5, 8 + column * 15, 8 + row * 60);
}

// Green rises from 0 at row 0 to 255 at row 383 and blue is x halved; e.g. scene 1 at (511, 383)
// gives (60, 255, 255).
QRgb BackdropColour(int scene, int x, int y) {
  return qRgb(scene * 40 + 20, (y * 255) / 383, x / 2);
}

namespace {

struct Sheet {
  const char* file;
  int scene, index, cellW, cellH, columns, rows;
  bool keyed;
};

// Per sheet: file, scene, sheet index, cell width and height, columns, rows, and whether each cell
// has a black half.
const Sheet kSheets[] = {
    {"sc1_1.bmp", 1, 0, 34, 72, 6, 1, false},   {"sc2_1.bmp", 2, 0, 53, 32, 11, 3, true},
    {"sc2_2.bmp", 2, 1, 53, 32, 1, 1, false},   {"sc3_1.bmp", 3, 0, 35, 75, 6, 1, false},
    {"sc3_2.bmp", 3, 1, 16, 40, 6, 1, false},   {"sc4_1.bmp", 4, 0, 46, 96, 6, 1, false},
    {"sc4_2.bmp", 4, 1, 49, 72, 13, 2, false},  {"sc5_1.bmp", 5, 0, 99, 97, 6, 3, false},
    {"sc5_2.bmp", 5, 1, 103, 139, 5, 3, false},
};

void Save(const QImage& image, const fs::path& file) {
  ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "BMP")) << file;
}

}  // namespace

void WriteStandInScenes(const fs::path& folder) {
  fs::create_directories(folder);
  for (int n = 1; n <= 5; ++n) {
    QImage backdrop(512, 384, QImage::Format_RGB32);
    for (int y = 0; y < 384; ++y)
      for (int x = 0; x < 512; ++x) backdrop.setPixel(x, y, BackdropColour(n, x, y));
    Save(backdrop, folder / ("Varnok" + std::to_string(n) + ".BMP"));
  }
  for (const Sheet& s : kSheets) {
    QImage sheet(s.cellW * s.columns, s.cellH * s.rows, QImage::Format_RGB32);
    for (int r = 0; r < s.rows; ++r) {
      for (int c = 0; c < s.columns; ++c) {
        for (int y = 0; y < s.cellH; ++y) {
          for (int x = 0; x < s.cellW; ++x) {
            // In keyed sheets the left half of every cell is black; e.g. with 53-pixel cells, x
            // from 0 to 25.
            const bool clear = s.keyed && x < s.cellW / 2;
            sheet.setPixel(c * s.cellW + x, r * s.cellH + y,
                           clear ? qRgb(0, 0, 0) : CellColour(s.scene, s.index, c, r));
          }
        }
      }
    }
    Save(sheet, folder / s.file);
  }
}

SceneTest::SceneTest() {
  // Seeded once per process, so each fixture gets a different folder name.
  static std::mt19937_64 names{std::random_device{}()};
  folder_ = fs::temp_directory_path() / ("varnok-scenes-" + std::to_string(names()));
  WriteStandInScenes(folder_);
  ResetToFreshProcess();
  Doubles().Reset();
  HandInSceneDoubles();
  Prefs().InstallPath = folder_.string() + "/";
  Prefs().Settings.BackgroundNoise = 1;
  Prefs().Settings.SoundEffects = 1;
  Prefs().Settings.SoundEnabled = 1;
  Prefs().Settings.SceneMinutes = 1;
  Prefs().Settings.FirstScene = 1;
  Prefs().CurrentScene = 0;
}

SceneTest::~SceneTest() {
  ResetToFreshProcess();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(folder_, ec);
}

void SceneTest::StartRun(int screenWidth, int screenHeight, bool force640) {
  fp.screen.width = screenWidth;
  fp.screen.height = screenHeight;
  RunState& run = TheRun();
  run.KeepOnTop = true;
  run.FrameDelay = 50;
  run.ScreenWidth = static_cast<int16_t>(screenWidth);
  run.ScreenHeight = static_cast<int16_t>(screenHeight);
  // Forcing applies only to screens wider than 640; the offsets centre a 640 x 480 frame, e.g.
  // (192, 144) on 1024 x 768.
  if (force640 && screenWidth > 640) {
    run.OffsetX = static_cast<int16_t>((screenWidth - 640) / 2);
    run.OffsetY = static_cast<int16_t>((screenHeight - 480) / 2);
    run.ScreenWidth = 640;
    run.ScreenHeight = 480;
  }
  run.StartupRef = 4;
}

int SceneTest::RunFrames(uint64_t untilMs) {
  int passes = 0;
  while (Now() < untilMs) {
    // Counted before the call, so a pass that stops the loop is included; a deadline already
    // reached returns 0.
    ++passes;
    if (!FramePass()) break;
  }
  return passes;
}

}  // namespace varnok
