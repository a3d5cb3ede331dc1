/*
 * Recreates the saver's composition from files in the data folder. The backdrop is stretched to
 * the target size. For each sprite, one loop cell is taken from its sheet, with black keyed out
 * when the sprite is colour-keyed, and drawn into its 512 x 384 design rectangle scaled to the
 * output. ContactSheet draws the five scenes at 1920 x 1080 and shrinks them into a three-by-two
 * grid, with the transition picture in the sixth tile. LoopStrip lays consecutive cells side by
 * side. Load throws when a file cannot be read.
 */
#include "contact_sheet.h"

#include <QPainter>
#include <cmath>
#include <stdexcept>

#include "scene_table.h"

namespace varnok::art {

namespace {

QImage Load(const std::filesystem::path& file) {
  QImage img(QString::fromStdString(file.string()));
  if (img.isNull()) throw std::runtime_error("cannot read " + file.string());
  return img.convertToFormat(QImage::Format_RGB32);
}

// Rounds to the nearest integer, halves to even, as the saver scales its rectangles.
int RoundEven(double v) {
  // nearbyint follows the current rounding mode; under the default one, 2.5 becomes 2 and 3.5
  // becomes 4.
  return static_cast<int>(std::nearbyint(v));
}

QImage Cell(const QImage& sheet, const SpriteLayout& s, QPoint cell) {
  // Loop entries give a column and row in cell units, turned into pixels by the cell size.
  return sheet.copy(cell.x() * s.layout.cellWidth, cell.y() * s.layout.cellHeight,
                    s.layout.cellWidth, s.layout.cellHeight);
}

// Black becomes transparent; everything else stays opaque.
QImage KeyOutBlack(const QImage& cell) {
  QImage out = cell.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((line[x] & 0xFFFFFF) == 0) line[x] = 0;
  }
  return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QImage ComposeScene(const std::filesystem::path& dataDir, int number, int width, int height,
                    int step) {
  const SceneSpec& scene = SceneByNumber(number);
  // The scale factors map the 512 x 384 design onto the output: at 1920 wide, sx is 3.75, so a
  // sprite at design x = 100 lands at 375.
  const double sx = static_cast<double>(width) / 512.0;
  const double sy = static_cast<double>(height) / 384.0;
  QImage frame = Load(dataDir / scene.backdropFile)
                     .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter p(&frame);
  for (const SpriteLayout& s : scene.sprites) {
    const QImage sheet = Load(dataDir / s.file);
    const int n = static_cast<int>(s.loop.size());
    // Any negative step picks the middle of the loop. With 8 entries, step -1 gives index 4 and
    // step 10 gives index 2.
    const int i = step < 0 ? n / 2 : step % n;
    QImage cell = Cell(sheet, s, s.loop[static_cast<size_t>(i)]);
    if (s.colourKeyed) cell = KeyOutBlack(cell);
    const QRect dest(RoundEven(s.dest.x() * sx), RoundEven(s.dest.y() * sy),
                     RoundEven(s.dest.width() * sx), RoundEven(s.dest.height() * sy));
    p.drawImage(dest.topLeft(),
                cell.scaled(dest.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  p.end();
  return frame;
}

QImage ContactSheet(const std::filesystem::path& dataDir, const std::filesystem::path& builtinDir) {
  constexpr int kTileW = 640, kTileH = 360;
  QImage sheet(3 * kTileW, 2 * kTileH, QImage::Format_RGB32);
  sheet.fill(Qt::black);
  QPainter p(&sheet);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  for (int n = 1; n <= 5; ++n) {
    // Composed at screen size first, so the sprites are scaled as on a 1920 x 1080 display.
    const QImage full = ComposeScene(dataDir, n, 1920, 1080);
    // Tiles fill rows of three: scene 4 is tile 3, at column 0 of the second row.
    const int tile = n - 1;
    p.drawImage(QPoint((tile % 3) * kTileW, (tile / 3) * kTileH),
                full.scaled(kTileW, kTileH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  // The sixth tile: the transition picture as it shows between scenes, centred on black.
  const QImage transition = Load(builtinDir / "transition.png");
  const QRect tile(2 * kTileW, kTileH, kTileW, kTileH);
  // The picture is fitted into the tile less a 20-pixel margin on each side, keeping its shape:
  // 320 x 240 becomes 426 x 320.
  const QSize size = transition.size().scaled(kTileW - 40, kTileH - 40, Qt::KeepAspectRatio);
  p.drawImage(QRect(tile.center() - QPoint(size.width() / 2, size.height() / 2), size), transition);
  p.end();
  return sheet;
}

QImage LoopStrip(const std::filesystem::path& dataDir, int number, int sprite, int first, int count,
                 int zoom) {
  const SceneSpec& scene = SceneByNumber(number);
  const SpriteLayout& s = scene.sprites.at(static_cast<size_t>(sprite));
  const QImage sheet = Load(dataDir / s.file);
  const int w = s.layout.cellWidth * zoom, h = s.layout.cellHeight * zoom;
  // Each cell gets 2 extra pixels of width, which leave dark grey gaps between cells.
  QImage strip(count * (w + 2), h, QImage::Format_RGB32);
  strip.fill(Qt::darkGray);
  QPainter p(&strip);
  const int n = static_cast<int>(s.loop.size());
  for (int i = 0; i < count; ++i) {
    // Steps wrap at the loop length, so a strip can run past the end of the loop back to its
    // start.
    const QImage cell = Cell(sheet, s, s.loop[static_cast<size_t>((first + i) % n)]);
    // This scaled() call uses Qt's default fast transformation, so the enlarged pixels stay sharp
    // blocks.
    p.drawImage(QPoint(i * (w + 2), 0), cell.scaled(w, h));
  }
  p.end();
  return strip;
}

}  // namespace varnok::art
