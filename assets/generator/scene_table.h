// Where each scene's sprites go and which cells the frame loop shows, in the order it shows them.
// The scenes lay their sheets out from this table and the contact sheet composes from it.
#pragma once

#include <QPoint>
#include <QRect>
#include <string>
#include <vector>

#include "sprite_sheet.h"

namespace varnok::art {

struct SpriteLayout {
  std::string file;
  SheetLayout layout;
  QRect dest;                // design units; cell size equals the destination size
  bool colourKeyed;          // black is transparent
  std::vector<QPoint> loop;  // cells (column, row) in the order they repeat
};

struct SceneSpec {
  int number;
  std::string backdropFile;
  std::vector<SpriteLayout> sprites;  // in drawing order
};

const std::vector<SceneSpec>& SceneTable();
const SceneSpec& SceneByNumber(int number);

// Lays out a sheet from the cells of one loop (loopCells[i] goes to sprite.loop[i]); cells the loop
// never shows get `filler`, so the sheet holds no blank cell.
SpriteSheet SheetFromLoop(const SpriteLayout& sprite, const std::vector<QImage>& loopCells,
                          const QImage& filler);

}  // namespace varnok::art
