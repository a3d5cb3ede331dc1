// The install-folder data set: every file the saver opens exists under its exact name and has
// the format and size the scene and sprite tables need.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <sstream>

#include "asset_files.h"
#include "sprite_table.h"

namespace varnok::assets_test {
namespace {

TEST(DataSet, EveryFileTheSaverOpensExistsUnderItsExactName) {
  const char* names[] = {"Varnok1.BMP",  "Varnok2.BMP",
                         "Varnok3.BMP",  "Varnok4.BMP",
                         "Varnok5.BMP",  "sc1_1.bmp",
                         "sc2_1.bmp",    "sc2_2.bmp",
                         "sc3_1.bmp",    "sc3_2.bmp",
                         "sc4_1.bmp",    "sc4_2.bmp",
                         "sc5_1.bmp",    "sc5_2.bmp",
                         "clink.wav",    "clunk.wav",
                         "gate.wav",     "torches.wav",
                         "torches1.wav", "wind.wav",
                         "wind2.wav",    "raven.wav",
                         "sheep1.wav",   "sheep2.wav",
                         "readme.wri",   "icons/varnok-saver-256.png"};
  for (const char* name : names)
    EXPECT_TRUE(std::filesystem::is_regular_file(DataDir() / name)) << name;
}

// Uncompressed 24-bit, bottom-up, with a plain info header and a consistent size.
void ExpectPlain24BitBitmap(const std::string& name, int width, int height) {
  SCOPED_TRACE(name);
  const auto file = DataDir() / name;
  const BmpHeader h = ReadBmpHeader(file);
  EXPECT_EQ(h.width, width);
  EXPECT_EQ(h.height, height);  // positive: bottom-up rows
  EXPECT_EQ(h.bitsPerPixel, 24);
  EXPECT_EQ(h.compression, 0u);
  EXPECT_EQ(h.infoSize, 40u);
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  EXPECT_EQ(h.fileSize, std::filesystem::file_size(file));
  EXPECT_EQ(h.fileSize, h.pixelOffset + stride * static_cast<uint32_t>(height));
  const QImage img = LoadPicture(file);
  EXPECT_EQ(img.size(), QSize(width, height));
}

TEST(DataSet, BackdropsCoverTheDesignGrid) {
  for (int scene = 1; scene <= 5; ++scene) ExpectPlain24BitBitmap(BackdropFile(scene), 512, 384);
}

TEST(DataSet, SpriteSheetsHaveTheGridTheFrameLoopReads) {
  for (const Sprite& s : Sprites()) {
    ExpectPlain24BitBitmap(s.file, s.cellWidth * s.columns, s.cellHeight * s.rows);
    // Cells are copied 1:1 in design units.
    EXPECT_EQ(s.dest.size(), QSize(s.cellWidth, s.cellHeight)) << s.file;
  }
}

// A cell that is one flat colour (or nearly) was never drawn.
TEST(DataSet, EveryShownCellHoldsAPicture) {
  for (const Sprite& s : Sprites()) {
    const QImage sheet = LoadPicture(DataDir() / s.file);
    for (QPoint cell : s.shown) {
      const QImage c = sheet.copy(CellRect(s, cell));
      int lo = 255, hi = 0;
      for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
          const int g = qGray(c.pixel(x, y));
          lo = std::min(lo, g);
          hi = std::max(hi, g);
        }
      EXPECT_GT(hi - lo, 20) << s.file << " cell " << cell.x() << "," << cell.y();
    }
  }
}

TEST(DataSet, ReadmeExplainsTheKeysAndThePassword) {
  std::ifstream f(DataDir() / "readme.wri");
  std::stringstream text;
  text << f.rdbuf();
  const std::string s = text.str();
  for (const char* must : {"Keypad *", "Keypad +", "Keypad -", "Any other key", "password"})
    EXPECT_NE(s.find(must), std::string::npos) << must;
  for (unsigned char ch : s) EXPECT_LT(ch, 128) << "the readme is plain ASCII";
}

// The program is under the MIT licence (LICENSE); the readme must not grant less.
TEST(DataSet, ReadmeNamesTheLicence) {
  std::ifstream f(DataDir() / "readme.wri");
  std::stringstream text;
  text << f.rdbuf();
  const std::string s = text.str();
  EXPECT_NE(s.find("MIT licence"), std::string::npos);
  for (const char* mustNot : {"unchanged", "reeware"}) {
    EXPECT_EQ(s.find(mustNot), std::string::npos) << mustNot;
  }
}

TEST(DataSet, InstalledIconIs256Square) {
  const QImage icon(QString::fromStdString((DataDir() / "icons/varnok-saver-256.png").string()));
  EXPECT_EQ(icon.size(), QSize(256, 256));
  EXPECT_TRUE(icon.hasAlphaChannel());
}

}  // namespace
}  // namespace varnok::assets_test
