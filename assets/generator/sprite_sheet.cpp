/*
 * Builds sprite sheet images cell by cell and renders the frames that fill them. A SpriteSheet
 * starts black with every cell marked unfilled, Put paints one cell and marks it, and Complete
 * reports whether all cells are marked.
 */
#include "sprite_sheet.h"

#include <QPainter>
#include <stdexcept>

namespace varnok::art {

SpriteSheet::SpriteSheet(std::string file, SheetLayout layout)
    : file_(std::move(file)),
      layout_(layout),
      image_(layout.cellWidth * layout.columns, layout.cellHeight * layout.rows,
             QImage::Format_RGB888),
      filled_(static_cast<size_t>(layout.columns * layout.rows), false) {
  image_.fill(Qt::black);
}

void SpriteSheet::Put(int column, int row, const QImage& cell) {
  if (column < 0 || row < 0 || column >= layout_.columns || row >= layout_.rows)
    throw std::out_of_range(file_ + ": cell outside the sheet");
  if (cell.width() != layout_.cellWidth || cell.height() != layout_.cellHeight)
    throw std::invalid_argument(file_ + ": cell of the wrong size");
  QPainter p(&image_);
  // Source mode copies the cell's pixels as they are instead of blending them over what is already
  // there.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(column * layout_.cellWidth, row * layout_.cellHeight,
              cell.convertToFormat(QImage::Format_RGB888));
  p.end();
  filled_[static_cast<size_t>(row * layout_.columns + column)] = true;
}

bool SpriteSheet::Complete() const {
  for (bool f : filled_)
    if (!f) return false;
  return true;
}

std::vector<QImage> RenderLoopCells(const Canvas& base, const QRect& spriteRect, int count,
                                    const std::function<void(Canvas&, float)>& draw) {
  std::vector<QImage> cells;
  cells.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Each step starts from a fresh copy of the base, so drawing done for one phase never shows in
    // the next.
    Canvas part = base.Copy(spriteRect);
    draw(part, static_cast<float>(i) / static_cast<float>(count));
    cells.push_back(part.ToImage(spriteRect));
  }
  return cells;
}

}  // namespace varnok::art
