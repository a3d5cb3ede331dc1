#include "preview/control_form.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "common/run_state.h"
#include "platform/errors.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/test_backend.h"

namespace varnok {
namespace {

// Host windows the test makes, destroys and resizes; the picture box as the host would show it.
class FakePicture : public EmbeddedPicture {
 public:
  bool IsWindow(uint32_t w) override {
    ++isWindowCalls;
    if (failWith) throw VbError(*failWith);
    return windows.count(w) > 0;
  }
  Size ClientSize(uint32_t w) override {
    const auto it = windows.find(w);
    return it == windows.end() ? Size() : it->second;
  }
  void SetParent(uint32_t host, Size size) override {
    parent = host;
    shownSize = size;
    inHost = true;
  }
  void TakeBack() override { inHost = false; }
  void SetImage(const RgbImage& image) override {
    shown = image;
    ++images;
  }

  void Destroy(uint32_t w) {
    windows.erase(w);
    onHostEvent(HostEvent::Destroyed);
  }
  void Resize(uint32_t w, Size size) {
    windows[w] = size;
    onHostEvent(HostEvent::Resized);
  }

  std::map<uint32_t, Size> windows;
  std::optional<int32_t> failWith;
  uint32_t parent = 0;
  Size shownSize;
  bool inHost = false;
  RgbImage shown;
  int images = 0;
  int isWindowCalls = 0;
};

// A picture whose four quarters have four colours, so stretching can be checked at the corners.
RgbImage Quartered(int w, int h) {
  RgbImage img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      img.SetPixel(
          x, y, x < w / 2 ? (y < h / 2 ? 0xff0000 : 0x00ff00) : (y < h / 2 ? 0x0000ff : 0xffff00));
    }
  }
  return img;
}

class Preview : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRunState();
    host.windows[kHost] = Size{152, 112};
  }
  // Loads the form into `parent` as Main does and waits as Main waits; the virtual time spent.
  uint64_t RunPreview(uint32_t parent, uint64_t limitMs = 60'000) {
    TheRun().PreviewParent = static_cast<int32_t>(parent);
    TheRun().PreviewDone = false;
    form.Form_Load();
    fp.pump.maxModalWaitMs = limitMs;
    const uint64_t start = fp.pump.Elapsed();
    fp.pump.RunModal([] { return TheRun().PreviewDone; });
    return fp.pump.Elapsed() - start;
  }

  static constexpr uint32_t kHost = 0x1A00007;
  FakePlatform fp;
  TestForms forms;
  FakePicture host;
  ControlForm form{host, Quartered(125, 94)};
};

TEST_F(Preview, PictureIsStretchedToTheWholeClientAreaOfTheHost) {
  fp.pump.After(1000, [&] { host.Destroy(kHost); });
  RunPreview(kHost);
  EXPECT_EQ(host.parent, kHost);
  EXPECT_EQ(host.shownSize, (Size{152, 112}));
  EXPECT_EQ(form.PreviewWidth, 152);
  EXPECT_EQ(form.PreviewHeight, 112);
  ASSERT_EQ(host.shown.Width(), 152);
  ASSERT_EQ(host.shown.Height(), 112);
  // Drawn once: the ticks do no drawing.
  EXPECT_EQ(host.images, 1);
  const RgbImage& p = host.shown;
  EXPECT_EQ(p.Pixel(0, 0) & 0xffffff, 0xff0000u);
  EXPECT_EQ(p.Pixel(151, 0) & 0xffffff, 0x0000ffu);
  EXPECT_EQ(p.Pixel(0, 111) & 0xffffff, 0x00ff00u);
  EXPECT_EQ(p.Pixel(151, 111) & 0xffffff, 0xffff00u);
  // The quarters meet in the middle of the host, not of the picture: the aspect is not kept.
  EXPECT_EQ(p.Pixel(74, 54) & 0xffffff, 0xff0000u);
  EXPECT_EQ(p.Pixel(77, 57) & 0xffffff, 0xffff00u);
}

TEST_F(Preview, EndsWhenTheHostGoes) {
  const struct {
    const char* how;
    uint64_t goneAt;
    bool tellsUs;  // the host's destruction is reported as an event
    uint64_t endsBy;
  } cases[] = {
      {"destroyed, reported", 1030, true, 1030},
      {"vanished, only the tick sees it", 1030, false, 1200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ResetRunState();
    host.windows[kHost] = Size{152, 112};
    ControlForm f{host, Quartered(125, 94)};
    TheRun().PreviewParent = static_cast<int32_t>(kHost);
    f.Form_Load();
    const uint64_t start = fp.pump.Elapsed();
    fp.pump.At(start + c.goneAt, [&, tells = c.tellsUs] {
      if (tells) {
        host.Destroy(kHost);
      } else {
        host.windows.erase(kHost);
      }
    });
    fp.pump.RunModal([] { return TheRun().PreviewDone; });
    EXPECT_LE(fp.pump.Elapsed() - start, c.endsBy);
    EXPECT_GE(fp.pump.Elapsed() - start, c.goneAt);
    EXPECT_FALSE(f.Timer1.Enabled());
  }
}

TEST_F(Preview, NoWindowShowsNothingAndTheFirstTickEnds) {
  for (uint32_t id : {0u, 0x3fffffffu}) {
    ResetRunState();
    ControlForm f{host, Quartered(125, 94)};
    host.parent = 0;
    host.images = 0;
    TheRun().PreviewParent = static_cast<int32_t>(id);
    f.Form_Load();
    const uint64_t start = fp.pump.Elapsed();
    fp.pump.RunModal([] { return TheRun().PreviewDone; });
    EXPECT_EQ(fp.pump.Elapsed() - start, 200u) << id;
    EXPECT_EQ(host.parent, 0u) << id;
    EXPECT_EQ(host.images, 0) << id;
  }
}

TEST_F(Preview, HostsCloseRequestTakesThePictureBackAndTheNextTickEnds) {
  fp.pump.After(450, [&] { host.onHostEvent(EmbeddedPicture::HostEvent::CloseRequested); });
  EXPECT_EQ(RunPreview(kHost), 600u);
  EXPECT_FALSE(host.inHost);
  EXPECT_TRUE(host.windows.count(kHost));  // the host itself is still there
}

TEST_F(Preview, ResizedHostGetsThePictureStretchedToItsNewSize) {
  fp.pump.After(300, [&] { host.Resize(kHost, Size{320, 200}); });
  fp.pump.After(500, [&] { host.Resize(kHost, Size{320, 200}); });  // a move: same size
  fp.pump.After(700, [&] { host.Destroy(kHost); });
  RunPreview(kHost);
  EXPECT_EQ(host.shownSize, (Size{320, 200}));
  ASSERT_EQ(host.shown.Width(), 320);
  ASSERT_EQ(host.shown.Height(), 200);
  EXPECT_EQ(host.images, 2);
  EXPECT_EQ(host.shown.Pixel(319, 199) & 0xffffff, 0xffff00u);
}

TEST_F(Preview, FailedTickPrintsErrorAndItsNumberAndStillEndsWhenTheHostGoes) {
  fp.pump.After(250, [&] { host.failWith = kErrOutOfMemory; });
  fp.pump.After(5000, [&] { host.Destroy(kHost); });
  EXPECT_EQ(RunPreview(kHost), 5000u);
  EXPECT_EQ(host.isWindowCalls, 2);  // the failed tick stopped the timer
  EXPECT_EQ(host.images, 2);         // the picture, then the picture with the text
  // White text at the top left, over the red quarter; the rest of the picture unchanged.
  bool white = false;
  for (int y = 0; y < 20 && !white; ++y) {
    for (int x = 0; x < 60 && !white; ++x) white = (host.shown.Pixel(x, y) & 0xffffff) == 0xffffffu;
  }
  EXPECT_TRUE(white);
  EXPECT_EQ(host.shown.Pixel(151, 111) & 0xffffff, 0xffff00u);
  // The text is exactly "ERROR7": it matches a reference drawn the same way.
  RgbImage reference(152, 112);
  StretchPicture(reference, 0, 0, 152, 112, Quartered(125, 94));
  forms.DrawText(reference, 0, 0, Font{}, Rgb(255, 255, 255), "ERROR7");
  EXPECT_EQ(host.shown, reference);
}

}  // namespace
}  // namespace varnok
