// Sprite sheets: a grid of equal cells, cell (column, row) at (column x cell width,
// row x cell height). The frame loop copies one cell per step onto the scene, so each scene renders
// its moving element step by step and the cells are cut from those renders.
#pragma once

#include <QImage>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace varnok::art {

struct SheetLayout {
  int cellWidth;
  int cellHeight;
  int columns;
  int rows;
};

class SpriteSheet {
 public:
  SpriteSheet(std::string file, SheetLayout layout);

  // Copies `cell` (exactly one cell in size) into the grid.
  void Put(int column, int row, const QImage& cell);
  // Cell index n in reading order: column n % columns, row n / columns.
  void Put(int index, const QImage& cell) {
    Put(index % layout_.columns, index / layout_.columns, cell);
  }
  // True once every cell has been filled.
  bool Complete() const;

  const std::string& file() const { return file_; }
  const SheetLayout& layout() const { return layout_; }
  const QImage& image() const { return image_; }

 private:
  std::string file_;
  SheetLayout layout_;
  QImage image_;
  std::vector<bool> filled_;
};

// Renders `count` steps of a looping element over `base`: step i gets phase i / count, so step
// count would equal step 0 again. `draw` paints the element at that phase onto a copy of the
// sprite rectangle of `base` (in picture coordinates) and the result is the cell.
std::vector<QImage> RenderLoopCells(const Canvas& base, const QRect& spriteRect, int count,
                                    const std::function<void(Canvas&, float)>& draw);

}  // namespace varnok::art
