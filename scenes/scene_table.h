// The five scenes: their files and entry values, and the sprites the frame loop animates over each
// backdrop. Rectangles on the back surface are on the 512 x 384 design grid; cells are in
// sprite-sheet pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "scenes/display.h"

namespace varnok {

using SheetMember = SurfacePtr DisplayObjects::*;

struct SceneEntry {
  const char* fileA;  // first sprite sheet, loaded first
  SheetMember sheetA;
  const char* fileB;  // second sprite sheet, or nullptr
  SheetMember sheetB;
  bool keyA;         // black in the first sheet is transparent
  int16_t frameA;    // FrameA on entry
  bool resetFrameB;  // FrameB = 0 on entry
  bool resetCell;    // CellRow = CellColumn = 0 on entry
};

// Scene 1 to 5.
const SceneEntry& SceneTableEntry(int scene);

enum class Counter { None, A, B };

// Counter values up to `last` show row `row`, column counter - `subtract`.
struct CellBand {
  int16_t last;
  int16_t row;
  int16_t subtract;
};

struct SpriteRow {
  int scene;
  SheetMember sheet;
  int16_t cellWidth, cellHeight;
  Counter counter;
  bool advances;  // false: shows the cell of a counter another row has moved on
  int16_t wrapAbove, wrapTo;
  std::vector<CellBand> bands;
  int32_t x, y, w, h;
  bool keyed;
};

// In drawing order.
const std::vector<SpriteRow>& SpriteTable();

}  // namespace varnok
