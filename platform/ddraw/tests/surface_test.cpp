/*
 * Tests of the DirectDraw-style device, run against FakePlatform, covering primary and offscreen
 * creation, refused descriptions, picture surfaces, blit rectangle checks, keyed blits, lost
 * surfaces and injected failures. The fixture resets Diag() before and after each test, so
 * recorded calls and queued failures never carry over into the next test. ErrorOf runs a call and
 * turns a thrown VbError into its number, or 0 when nothing is thrown, so results are compared as
 * error codes. fp is declared before dd, so the fake platform already exists when DirectDrawCreate
 * runs in dd's initialiser.
 */
#include <gtest/gtest.h>

#include "platform/ddraw/device.h"
#include "platform/ddraw/diagnostics.h"
#include "platform/ddraw/memory_window.h"
#include "platform/testing/fake_platform.h"

namespace varnok::ddraw {
namespace {

class Device : public ::testing::Test {
 protected:
  Device() { Diag().Reset(); }
  ~Device() override { Diag().Reset(); }

  std::shared_ptr<DirectDrawSurface> Plain(int w, int h) {
    return dd->CreateSurface({DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, DDSCAPS_OFFSCREENPLAIN, w, h});
  }
  // Only VbError is caught; any other exception propagates out and fails the test.
  static int32_t ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const VbError& e) {
      return e.number();
    }
    return 0;
  }

  FakePlatform fp;
  std::shared_ptr<DirectDraw> dd = DirectDrawCreate();
};

TEST_F(Device, CreatesThePrimaryAtScreenSizeOnceAndBlackOffscreenSurfaces) {
  fp.screen.width = 1280;
  fp.screen.height = 1024;
  auto primary = dd->CreateSurface({DDSD_CAPS, DDSCAPS_PRIMARYSURFACE});
  EXPECT_TRUE(primary->IsPrimary());
  EXPECT_EQ(primary->Width(), 1280);
  EXPECT_EQ(primary->Height(), 1024);
  // Only one primary may exist at a time; a second request fails while the first is held.
  EXPECT_EQ(ErrorOf([&] {
              dd->CreateSurface({DDSD_CAPS, DDSCAPS_PRIMARYSURFACE});
            }),
            kDdErrPrimaryExists);
  // Releasing the only reference to the primary lets a new one be created.
  primary.reset();
  EXPECT_NO_THROW(dd->CreateSurface({DDSD_CAPS, DDSCAPS_PRIMARYSURFACE}));

  auto back = Plain(640, 480);
  EXPECT_EQ(back->Pixels()->Size(), (Size{640, 480}));
  // A new offscreen surface starts black, down to its last pixel.
  EXPECT_EQ(back->Copy().Pixel(639, 479), Rgb(0, 0, 0));
}

TEST_F(Device, RejectsDescriptionsAndPicturesItCannotMake) {
  struct Case {
    const char* name;
    std::function<void()> make;
    int32_t error;
  };
  const std::vector<Case> cases = {
      {"no caps flag",
       [&] {
         // The flags lack DDSD_CAPS, so the caps are ignored and the description is refused.
         dd->CreateSurface({0, DDSCAPS_OFFSCREENPLAIN, 8, 8});
       },
       kDdErrInvalidParams},
      {"no size",
       [&] {
         dd->CreateSurface({DDSD_CAPS, DDSCAPS_OFFSCREENPLAIN});
       },
       kDdErrInvalidParams},
      {"zero width", [&] { Plain(0, 8); }, kDdErrInvalidParams},
      {"negative height", [&] { Plain(8, -1); }, kDdErrInvalidParams},
      {"absurd width", [&] { Plain(kMaxSurfaceSide + 1, 8); }, kDdErrInvalidParams},
      {"null picture", [&] { dd->CreateSurfaceFromPicture(RgbImage()); }, kDdErrInvalidParams},
      {"exclusive mode", [&] { dd->SetCooperativeLevel(0, 0x11); }, kDdErrInvalidParams},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.make), c.error) << c.name;
}

TEST_F(Device, NoScreenMeansNoDevice) {
  fp.screen.width = 0;
  fp.screen.height = 0;
  // A screen of zero size makes device creation fail rather than hand back a device.
  EXPECT_EQ(ErrorOf([] { DirectDrawCreate(); }), kDdErrNoDirectDrawHw);
}

TEST_F(Device, PictureSurfaceHoldsThePictureAndLeavesTheCallersCopyAlone) {
  const RgbImage picture(3, 2, Rgb(10, 20, 30));
  auto sheet = dd->CreateSurfaceFromPicture(picture);
  ASSERT_EQ(sheet->Pixels()->Size(), (Size{3, 2}));
  EXPECT_EQ(sheet->Copy().Pixel(2, 1), Rgb(10, 20, 30));
  auto other = Plain(3, 2);
  // Overwriting the sheet with a black surface must leave the caller's picture untouched, so the
  // sheet holds its own pixels.
  sheet->BltFast(0, 0, *other, {0, 0, 3, 2}, DDBLTFAST_WAIT);
  EXPECT_EQ(sheet->Copy().Pixel(2, 1), Rgb(0, 0, 0));
  EXPECT_EQ(picture.Pixel(2, 1), Rgb(10, 20, 30));
}

TEST_F(Device, BlitRectanglesOutsideEitherSurfaceAreRefused) {
  auto dest = Plain(100, 50);
  auto src = Plain(40, 30);
  // Each pair is X, Y, Width, Height for dest and source: 0 + 101 > 100, 45 + 10 > 50 and 30 + 11
  // > 40 run past an edge, while zero sizes and negative origins are refused outright.
  const std::vector<std::pair<DdRect, DdRect>> bad = {
      {{0, 0, 101, 50}, {0, 0, 40, 30}}, {{-1, 0, 10, 10}, {0, 0, 40, 30}},
      {{0, 45, 10, 10}, {0, 0, 40, 30}}, {{0, 0, 10, 10}, {0, 0, 41, 30}},
      {{0, 0, 10, 10}, {30, 25, 11, 5}}, {{0, 0, 0, 10}, {0, 0, 40, 30}},
      {{0, 0, 10, 10}, {0, 0, 40, 0}},   {{0, 0, 10, 10}, {0, -2, 4, 4}},
  };
  for (const auto& [d, s] : bad) {
    EXPECT_EQ(ErrorOf([&] { dest->Blt(d, *src, s, DDBLT_WAIT); }), kDdErrInvalidRect)
        << d.X << "," << d.Y << " " << d.Width << "x" << d.Height << " from " << s.X << "," << s.Y
        << " " << s.Width << "x" << s.Height;
  }
  // A 40-pixel-wide source placed at x 61 ends at 101, past the 100-pixel destination; at 60 it
  // ends exactly at 100 and at y 20 exactly at 50, which is accepted.
  EXPECT_EQ(ErrorOf([&] {
              dest->BltFast(61, 0, *src, {0, 0, 40, 30}, DDBLTFAST_WAIT);
            }),
            kDdErrInvalidRect);
  EXPECT_EQ(ErrorOf([&] { dest->BltFast(60, 20, *src, {0, 0, 40, 30}, DDBLTFAST_WAIT); }), 0);
}

TEST_F(Device, KeyedBlitNeedsASourceKeyAndSkipsBlack) {
  RgbImage cell(2, 1);
  cell.SetPixel(0, 0, Rgb(0, 0, 0));
  cell.SetPixel(1, 0, Rgb(9, 9, 9));
  auto sprite = dd->CreateSurfaceFromPicture(cell);
  auto back = Plain(2, 1);
  // Fills the background with (50, 60, 70) by blitting from a temporary picture surface.
  back->BltFast(0, 0, *dd->CreateSurfaceFromPicture([] {
    RgbImage i(2, 1, Rgb(50, 60, 70));
    return i;
  }()),
                {0, 0, 2, 1}, DDBLTFAST_WAIT);
  // DDBLT_KEYSRC is refused until the source has a colour key.
  EXPECT_EQ(ErrorOf([&] {
              back->Blt({0, 0, 2, 1}, *sprite, {0, 0, 2, 1}, DDBLT_WAIT | DDBLT_KEYSRC);
            }),
            kDdErrNoColorKey);
  // With the key 0..0, the black pixel is skipped and the background shows through.
  sprite->SetColorKey(DDCKEY_SRCBLT, ColorKey{0, 0});
  back->Blt({0, 0, 2, 1}, *sprite, {0, 0, 2, 1}, DDBLT_WAIT | DDBLT_KEYSRC);
  EXPECT_EQ(back->Copy().Pixel(0, 0), Rgb(50, 60, 70));
  EXPECT_EQ(back->Copy().Pixel(1, 0), Rgb(9, 9, 9));
}

TEST_F(Device, LostSurfacesFailUntilRestoredAndComeBackBlack) {
  auto back = Plain(8, 8);
  auto sheet = dd->CreateSurfaceFromPicture([] {
    RgbImage i(8, 8, Rgb(1, 2, 3));
    return i;
  }());
  back->Blt({0, 0, 8, 8}, *sheet, {0, 0, 8, 8}, DDBLT_WAIT);
  dd->LoseSurfaces();
  EXPECT_EQ(ErrorOf([&] {
              back->Blt({0, 0, 8, 8}, *sheet, {0, 0, 8, 8}, DDBLT_WAIT);
            }),
            kDdErrSurfaceLost);
  // Restoring the destination is not enough: the blit still fails while the source stays lost, and
  // the restored surface has come back black.
  back->Restore();
  // The source is still lost.
  EXPECT_EQ(ErrorOf([&] {
              back->Blt({0, 0, 8, 8}, *sheet, {0, 0, 8, 8}, DDBLT_WAIT);
            }),
            kDdErrSurfaceLost);
  EXPECT_EQ(back->Copy().Pixel(3, 3), Rgb(0, 0, 0));
  sheet->Restore();
  EXPECT_NO_THROW(back->Blt({0, 0, 8, 8}, *sheet, {0, 0, 8, 8}, DDBLT_WAIT));
  EXPECT_NO_THROW(back->Restore());  // not lost: nothing happens
}

TEST_F(Device, InjectedFailuresHitTheChosenCallsOnly) {
  auto a = Plain(4, 4);
  auto b = Plain(4, 4);
  Diag().recording = true;
  // The test expects this to fail only Blt calls on a, the second and third of them, while calls
  // on b pass untouched.
  Diag().FailNext("Blt", kDdErrWasStillDrawing, 2, 1, a->Id());
  const DdRect r{0, 0, 4, 4};
  std::vector<int32_t> results;
  for (auto* s : {a.get(), b.get(), a.get(), a.get(), a.get(), b.get()}) {
    results.push_back(ErrorOf([&] { s->Blt(r, *b, r, DDBLT_WAIT); }));
  }
  EXPECT_EQ(results,
            (std::vector<int32_t>{0, 0, kDdErrWasStillDrawing, kDdErrWasStillDrawing, 0, 0}));
  // With recording on, each of the six calls is logged; entry 2 is the first failed one and
  // carries both surface ids.
  ASSERT_EQ(Diag().calls.size(), 6u);
  EXPECT_EQ(Diag().calls[2].failedWith, kDdErrWasStillDrawing);
  EXPECT_EQ(Diag().calls[2].surface, a->Id());
  EXPECT_EQ(Diag().calls[2].source, b->Id());

  // Named only by its call and code, the failure hits the next DirectDrawCreate, and its code
  // comes back as the error number.
  Diag().FailNext("DirectDrawCreate", -5);
  EXPECT_EQ(ErrorOf([] { DirectDrawCreate(); }), -5);
}

}  // namespace
}  // namespace varnok::ddraw
