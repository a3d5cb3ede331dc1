// Sprite cells against their scenes: opaque cells continue the backdrop at their edges, the
// keyed raven uses pure black only around it, and every loop flows across its wrap.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>

#include "asset_files.h"
#include "sprite_table.h"

namespace varnok::assets_test {
namespace {

int ChannelDiff(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

bool IsKey(QRgb c) {
  return (c & 0xFFFFFF) == 0;
}

// An opaque cell overwrites its whole rectangle, so its outermost ring of pixels must match the
// backdrop there or a frame shows a box around the moving element.
TEST(Sprites, OpaqueCellsMatchTheBackdropAlongTheirEdges) {
  constexpr int kTolerance = 3;
  for (const Sprite& s : Sprites()) {
    if (s.keyed) continue;
    const QImage backdrop = LoadPicture(DataDir() / BackdropFile(s.scene));
    const QImage sheet = LoadPicture(DataDir() / s.file);
    for (QPoint cell : s.shown) {
      const QRect src = CellRect(s, cell);
      int worst = 0;
      for (int y = 0; y < s.cellHeight; ++y)
        for (int x = 0; x < s.cellWidth; ++x) {
          if (x != 0 && y != 0 && x != s.cellWidth - 1 && y != s.cellHeight - 1) continue;
          worst = std::max(worst, ChannelDiff(sheet.pixel(src.x() + x, src.y() + y),
                                              backdrop.pixel(s.dest.x() + x, s.dest.y() + y)));
        }
      EXPECT_LE(worst, kTolerance) << s.file << " cell " << cell.x() << "," << cell.y();
    }
  }
}

TEST(Sprites, RavenPatchIsTheBackdropUnderTheRaven) {
  const QImage backdrop = LoadPicture(DataDir() / "Varnok2.BMP");
  const QImage patch = LoadPicture(DataDir() / "sc2_2.bmp").copy(0, 0, 53, 32);
  EXPECT_EQ(patch, backdrop.copy(334, 86, 53, 32));
}

TEST(Sprites, KeyedRavenIsSolidWithPureBlackOnlyAroundIt) {
  const Sprite& raven = Sprites()[2];
  ASSERT_TRUE(raven.keyed);
  const QImage sheet = LoadPicture(DataDir() / raven.file);
  // Every cell of the sheet, shown or not, is either key or bird.
  for (int n = 0; n < raven.columns * raven.rows; ++n) {
    const QImage c = sheet.copy(CellRect(raven, {n % raven.columns, n / raven.columns}));
    SCOPED_TRACE("cell " + std::to_string(n));
    int bird = 0;
    for (int y = 0; y < c.height(); ++y) {
      for (int x = 0; x < c.width(); ++x) {
        const QRgb p = c.pixel(x, y);
        const bool edge = x == 0 || y == 0 || x == c.width() - 1 || y == c.height() - 1;
        if (IsKey(p)) {
          // A key pixel walled in by bird on four sides would be a hole in the silhouette.
          if (!edge) {
            const bool hole = !IsKey(c.pixel(x - 1, y)) && !IsKey(c.pixel(x + 1, y)) &&
                              !IsKey(c.pixel(x, y - 1)) && !IsKey(c.pixel(x, y + 1));
            EXPECT_FALSE(hole) << "hole at " << x << "," << y;
          }
          continue;
        }
        ++bird;
        // Not clipped by the cell edge, and no pixel faded towards black at the outline.
        EXPECT_FALSE(edge) << "bird touches the cell edge at " << x << "," << y;
        EXPECT_GE(std::max({qRed(p), qGreen(p), qBlue(p)}), 8) << "near-black at " << x << "," << y;
      }
    }
    EXPECT_GT(bird, 150);
  }
}

// Mean absolute difference between two cells, per channel value.
double CellChange(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * a.width() * a.height());
}

// The step from the last cell of a loop back to its first is no bigger than the steps inside it.
TEST(Sprites, LoopsHaveNoJumpAtTheWrap) {
  for (const Sprite& s : Sprites()) {
    if (s.shown.size() < 2) continue;
    SCOPED_TRACE(s.file);
    const QImage sheet = LoadPicture(DataDir() / s.file);
    std::vector<QImage> cells;
    for (QPoint p : s.shown) cells.push_back(sheet.copy(CellRect(s, p)));
    double largest = 0;
    for (size_t i = 0; i + 1 < cells.size(); ++i)
      largest = std::max(largest, CellChange(cells[i], cells[i + 1]));
    const double wrap = CellChange(cells.back(), cells.front());
    EXPECT_LE(wrap, largest * 1.25 + 0.5);
    // Something moves at all.
    EXPECT_GT(largest, 0.05);
  }
}

}  // namespace
}  // namespace varnok::assets_test
