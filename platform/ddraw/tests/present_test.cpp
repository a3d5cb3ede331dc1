// Showing the back surface on a window through the primary surface.
#include <gtest/gtest.h>

#include <random>

#include "platform/ddraw/device.h"
#include "platform/ddraw/memory_window.h"
#include "platform/testing/fake_platform.h"

namespace varnok::ddraw {
namespace {

// Fixture: a window of the screen size bound to the primary through a clipper, a back surface of
// the frame size, and a 64x48 gradient sheet.
class Present : public ::testing::Test {
 protected:
  void Open(Size screen, Size frame) {
    fp.screen.width = screen.width;
    fp.screen.height = screen.height;
    window = std::make_unique<MemoryWindow>(screen);
    dd = DirectDrawCreate();
    primary = dd->CreateSurface({DDSD_CAPS, DDSCAPS_PRIMARYSURFACE});
    back = dd->CreateSurface(
        {DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, DDSCAPS_OFFSCREENPLAIN, frame.width, frame.height});
    auto clipper = dd->CreateClipper(0);
    clipper->SetHWnd(0, window->Handle());
    primary->SetClipper(clipper);
    RgbImage pic(64, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) pic.SetPixel(x, y, Rgb(x * 4, y * 5, 128));
    sheet = dd->CreateSurfaceFromPicture(pic);
  }
  void Show(Point at = {}) {
    primary->Blt({at.x, at.y, back->Width(), back->Height()}, *back,
                 {0, 0, back->Width(), back->Height()}, DDBLT_WAIT);
  }
  // What a full copy of the back surface to `at` would show.
  RgbImage FullCopy(Point at = {}) const {
    RgbImage expected(window->Screen().Width(), window->Screen().Height());
    const RgbImage b = back->Copy();
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) expected.SetPixel(x + at.x, y + at.y, b.Pixel(x, y));
    return expected;
  }

  FakePlatform fp;
  std::unique_ptr<MemoryWindow> window;
  std::shared_ptr<DirectDraw> dd;
  std::shared_ptr<DirectDrawSurface> primary, back, sheet;
};

TEST_F(Present, AnUnchangedFrameReachesNoWindowAndAChangeSendsOnlyItsPixels) {
  Open({800, 600}, {800, 600});
  Show();
  // The first present has nothing earlier to compare with, so it sends the whole 800x600 frame.
  EXPECT_EQ(window->presents, 1);
  EXPECT_EQ(window->pixelsShown, 800 * 600);
  // Nothing has changed since, so neither present reaches the window.
  Show();
  Show();
  EXPECT_EQ(window->presents, 1);

  // Stretched from 17x36 to 34x72; because no sheet pixel is black, every destination pixel
  // changes.
  back->Blt({100, 50, 34, 72}, *sheet, {0, 0, 17, 36}, DDBLT_WAIT);
  back->Blt({300, 70, 20, 20}, *sheet, {0, 0, 20, 20}, DDBLT_WAIT);
  Show();
  EXPECT_EQ(window->presents, 2);
  // ChangedRows groups rows into bands of 16, and here every row's changed span is the full sprite
  // width. The bands therefore cover exactly the two rectangles: 34*72 + 20*20 new pixels.
  EXPECT_EQ(window->pixelsShown, 800 * 600 + 34 * 72 + 20 * 20);
  EXPECT_TRUE(
      window->lastRegion.SamePixels(Region(Rect{100, 50, 34, 72}) + Region(Rect{300, 70, 20, 20})));
  EXPECT_EQ(window->Screen(), FullCopy());
}

TEST_F(Present, AForcedFrameSitsAtItsOffsetWithBlackAround) {
  Open({1024, 768}, {640, 480});
  back->Blt({0, 0, 640, 480}, *sheet, {0, 0, 64, 48}, DDBLT_WAIT);
  // Presents the 640x480 frame centred in 1024x768: (1024-640)/2 = 192 and (768-480)/2 = 144.
  Show({192, 144});
  const RgbImage& s = window->Screen();
  EXPECT_EQ(s.Pixel(192, 144), back->Copy().Pixel(0, 0));
  EXPECT_EQ(s.Pixel(831, 623), back->Copy().Pixel(639, 479));
  // The pixel just past each edge of the frame must stay black.
  for (Point outside : {Point{191, 144}, Point{192, 143}, Point{832, 623}, Point{831, 624}})
    EXPECT_EQ(s.Pixel(outside.x, outside.y), Rgb(0, 0, 0)) << outside.x << "," << outside.y;
  EXPECT_EQ(s, FullCopy({192, 144}));
}

// After any mix of drawing, what the window shows equals a full copy.
TEST_F(Present, EveryPresentLeavesTheWindowAsAFullCopyWould) {
  Open({320, 200}, {320, 200});
  // A fixed seed gives the same 300 steps on every run.
  std::mt19937 rng(7);
  auto r = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // Key range {0, 0} leaves out only pure black, which the sheet has none of, so keyed blits take
  // the per-pixel path yet copy every pixel.
  sheet->SetColorKey(DDCKEY_SRCBLT, {0, 0});
  for (int step = 0; step < 300; ++step) {
    switch (r(5)) {
      case 0: {
        const int w = 1 + r(40), h = 1 + r(40);
        // Random destination inside the back surface and random source rectangle inside the 64x48
        // sheet, so sizes usually differ and pixels get stretched or shrunk.
        back->Blt({r(320 - w), r(200 - h), w, h}, *sheet, {r(32), r(24), 1 + r(32), 1 + r(24)},
                  DDBLT_WAIT | (r(2) ? DDBLT_KEYSRC : 0));
        break;
      }
      case 1: {
        const int h = 1 + r(150);
        // Scrolls a full-width band to the top of the surface; it overlaps itself whenever the
        // band starts above row h.
        back->BltFast(0, 0, *back, {0, r(200 - h), 320, h}, DDBLTFAST_WAIT);
        break;
      }
      case 2:
        // Occasionally redraws the whole surface, which marks every pixel as damage.
        if (r(10) == 0) back->DrawPicture(sheet->Copy());
        break;
      default:
        break;  // frames where nothing moved
    }
    Show();
    ASSERT_EQ(window->Screen(), FullCopy()) << "step " << step;
  }
}

TEST_F(Present, ARestoredPrimaryShowsTheWholeFrameAgain) {
  Open({200, 100}, {200, 100});
  Show();
  // After the loss, the next present raises VbError instead of sending anything.
  dd->LoseSurfaces();
  EXPECT_THROW(Show(), VbError);
  for (auto* s : {primary.get(), back.get(), sheet.get()}) s->Restore();
  // Restore clears content to black, the sheet's included.
  EXPECT_EQ(sheet->Copy().Pixel(5, 5), Rgb(0, 0, 0));
  back->Blt({10, 10, 20, 20}, *sheet, {0, 0, 20, 20}, DDBLT_WAIT);
  const int64_t before = window->pixelsShown;
  Show();
  // Only a 20x20 area changed, yet the whole frame goes out, because Restore reset both the back's
  // damage and the primary's record of what it showed.
  EXPECT_EQ(window->pixelsShown - before, 200 * 100);
  EXPECT_EQ(window->Screen(), FullCopy());
}

TEST_F(Present, StretchedPresentAndAWindowThatHasGone) {
  Open({200, 100}, {100, 50});
  back->Blt({0, 0, 100, 50}, *sheet, {0, 0, 64, 48}, DDBLT_WAIT);
  // Doubling the frame sends it through the scaled path of PresentFrom.
  primary->Blt({0, 0, 200, 100}, *back, {0, 0, 100, 50}, DDBLT_WAIT);
  EXPECT_EQ(window->Screen().Pixel(199, 99), back->Copy().Pixel(99, 49));
  // Centre sampling at twice the size maps window pixel (1, 1) to frame (0, 0), since 3*100/400 =
  // 0, and (199, 99) to (99, 49).
  EXPECT_EQ(window->Screen().Pixel(1, 1), back->Copy().Pixel(0, 0));

  // Destroying the window removes its handle from the map, so the next present finds no window and
  // returns quietly.
  window.reset();
  EXPECT_NO_THROW(Show());
}

TEST_F(Present, AWindowSmallerThanTheFrameGetsOnlyWhatFits) {
  Open({100, 80}, {100, 80});
  // The client area shrinks after the window is made, so the present is clipped to 60x40.
  window->Resize({60, 40});
  back->DrawPicture(sheet->Copy());
  Show();
  EXPECT_EQ(window->pixelsShown, 60 * 40);
  EXPECT_EQ(window->Screen().Pixel(59, 39), back->Copy().Pixel(59, 39));
}

}  // namespace
}  // namespace varnok::ddraw
