// The slider: its drawing against the line tables, and the arithmetic of its value and thumb.
#include "setup_dialog/slider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/tests/dialog_testing.h"
#include "platform/forms/form.h"

namespace varnok {
namespace {

// The volume slider's boxes as the settings dialog lays them out before the slider takes them.
struct SliderBoxes {
  SliderBoxes() {
    frame.Move(0, 0, 167, 35);
    track.Move(56, 4, 105, 21);
    thumb.Move(8, 4, 13, 13);
    low.SetCaption("Label1");
    low.Move(4, 4, 21, 21);
    high.SetCaption("Label2");
    high.Move(152, 4, 13, 17);
  }
  void Bind(Slider& s, const std::string& lowText = "Volume") {
    s.NewSlider(&frame, &track, &thumb, &low, &high, lowText, "");
  }
  Form form{"frmSliderTest"};
  PictureBox frame{form, "picFrame"};
  PictureBox track{frame, "picVolumeContainer"};
  PictureBox thumb{track, "picVolumeHandle"};
  Label low{frame, "lblLow"};
  Label high{frame, "lblHigh"};
};

class SliderTest : public ::testing::Test {
 protected:
  // The dialog's volume slider: horizontal, free, 5 marks, wide groove, 0..4000.
  void MakeVolumeSlider(int16_t movement = -1) {
    slider.SetDirection(-1);
    slider.SetMovement(movement);
    slider.SetNumMarks(5);
    slider.SetStyle(2);
    boxes.Bind(slider);
    slider.SetMin(0);
    slider.SetMax(4000);
  }
  // Moves the thumb so its centre lands on track pixel `x` (a press on the track there).
  void PressTrackAt(int x) { slider.SlideMove(static_cast<int16_t>(x - boxes.thumb.Left()), 0); }

  FormsPlatform fp;
  SliderBoxes boxes;
  Slider slider;
};

// Paints an expected picture from runs of one colour: inclusive x and y ranges.
struct PixelRun {
  char colour;
  int x1, x2, y1, y2;
};
RgbImage Expected(int w, int h, const std::vector<PixelRun>& runs) {
  const Slider::Colours c = Slider::SystemColours();
  RgbImage img(w, h, c.face);
  for (const PixelRun& r : runs) {
    const Colour colour = r.colour == 'L'   ? c.light
                          : r.colour == 's' ? c.shadow
                          : r.colour == 'D' ? c.darkShadow
                          : r.colour == 'f' ? c.face
                                            : Rgb(0, 0, 0);
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int x = r.x1; x <= r.x2; ++x) img.SetPixel(x, y, colour);
    }
  }
  return img;
}

// Lists the first differing pixels, for a readable failure.
std::string Differences(const RgbImage& got, const RgbImage& want) {
  if (got.Width() != want.Width() || got.Height() != want.Height()) return "sizes differ";
  std::string out;
  int shown = 0;
  for (int y = 0; y < want.Height(); ++y) {
    for (int x = 0; x < want.Width(); ++x) {
      if (got.Pixel(x, y) != want.Pixel(x, y) && shown++ < 8) {
        out += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
      }
    }
  }
  return out;
}

TEST_F(SliderTest, HorizontalWideGrooveIsDrawnByTheLineTable) {
  MakeVolumeSlider();
  const Slider::Colours c = Slider::SystemColours();
  ASSERT_NE(c.face, c.light);
  ASSERT_NE(c.shadow, c.darkShadow);
  EXPECT_EQ(boxes.track.Width(), 105);
  EXPECT_EQ(boxes.track.Height(), 26);
  EXPECT_DOUBLE_EQ(slider.TickSpacing(), 23.5);

  // Groove across the full width, rows 3 to 16; long end marks at 5 and 99 (rows 21 to 25),
  // short marks at 5, 28.5, 52 and 75.5 taken down to whole pixels (rows 21 to 24).
  const RgbImage track = Expected(105, 26,
                                  {{'L', 0, 104, 3, 16},
                                   {'s', 1, 103, 4, 4},
                                   {'s', 1, 103, 15, 15},
                                   {'s', 1, 1, 4, 15},
                                   {'s', 103, 103, 4, 15},
                                   {'D', 0, 103, 3, 3},
                                   {'D', 0, 0, 3, 15},
                                   {'f', 1, 102, 15, 15},
                                   {'f', 103, 103, 4, 15},
                                   {'k', 5, 5, 21, 25},
                                   {'k', 99, 99, 21, 25},
                                   {'k', 28, 28, 21, 24},
                                   {'k', 52, 52, 21, 24},
                                   {'k', 75, 75, 21, 24}});
  EXPECT_EQ(boxes.track.Drawing(), track) << Differences(boxes.track.Drawing(), track);

  // The pointed thumb, 11 x 22, at the track's top-left corner.
  EXPECT_EQ(boxes.thumb.Bounds(), (Rect{0, 0, 11, 22}));
  const char* const shape[] = {
      "LLLLLLLLLLD", "L........sD", "L........sD", "L........sD", "L........sD", "L........sD",
      "L........sD", "L........sD", "L........sD", "L........sD", "L........sD", "L........sD",
      "L........sD", "L........sD", "L........sD", "L........sD", "L........sD", ".L......sD.",
      "..L....sD..", "...L..sD...", "....LsD....", ".....D.....",
  };
  std::vector<PixelRun> runs;
  for (int y = 0; y < 22; ++y) {
    for (int x = 0; x < 11; ++x) {
      if (shape[y][x] != '.') runs.push_back({shape[y][x], x, x, y, y});
    }
  }
  const RgbImage thumb = Expected(11, 22, runs);
  EXPECT_EQ(boxes.thumb.Drawing(), thumb) << Differences(boxes.thumb.Drawing(), thumb);
}

TEST_F(SliderTest, LabelsFitTheirTextBesideTheTrack) {
  MakeVolumeSlider();
  EXPECT_EQ(boxes.low.Caption(), "Volume");
  EXPECT_EQ(boxes.low.GetAlignment(), Alignment::Right);
  EXPECT_EQ(boxes.low.Left() + boxes.low.Width(), 56 - 15);
  EXPECT_EQ(boxes.low.Top(), 6);
  EXPECT_EQ(boxes.high.Caption(), "");
  EXPECT_EQ(boxes.high.Left(), 56 + 105 + 15);
  EXPECT_EQ(boxes.high.Top(), 6);
  EXPECT_EQ(boxes.low.ForeColor(), Slider::SystemColours().darkShadow);
}

TEST_F(SliderTest, OtherStylesAndShapes) {
  struct Case {
    int16_t direction, style, pointer;
    Size track, thumb;
    int thumbLeft, thumbTop;
  };
  // Track boxes start 105 x 21; a vertical one is given a height of 105 first.
  const Case cases[] = {
      {-1, 0, 0, {105, 26}, {11, 22}, 0, 0},
      {-1, 1, 1, {105, 31}, {11, 21}, 0, 5},
      {0, 2, 0, {26, 105}, {22, 11}, 0, 0},
      {0, 7, 1, {31, 105}, {21, 11}, 5, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << k.direction << " style " << k.style);
    SliderBoxes b;
    if (k.direction == 0) b.track.Resize(21, 105);
    Slider s;
    s.SetDirection(k.direction);
    s.SetNumMarks(5);
    s.SetStyle(k.style);
    s.SetPointer(k.pointer);
    b.Bind(s);
    EXPECT_EQ((Size{b.track.Width(), b.track.Height()}), k.track);
    EXPECT_EQ((Size{b.thumb.Width(), b.thumb.Height()}), k.thumb);
    EXPECT_EQ(b.thumb.Left(), k.thumbLeft);
    EXPECT_EQ(b.thumb.Top(), k.thumbTop);
    const RgbImage& d = b.track.Drawing();
    const Colour black = Rgb(0, 0, 0);
    const bool horizontal = k.direction == -1;
    auto at = [&](int along, int across) {
      return horizontal ? d.Pixel(along, across) : d.Pixel(across, along);
    };
    const int u = (k.style == 0 || k.style == 2) ? 21 : 27;
    // The mark at 28 (from 28.5) on the tick row, and none at 29.
    EXPECT_EQ(at(28, u), black);
    EXPECT_NE(at(29, u), black);
    // Marks above the groove only with the two-sided style.
    EXPECT_EQ(at(28, 2) == black, k.style == 1 || k.style == 7);
    // The groove's dark shadow edge.
    const int g1 = k.style == 0 ? 7 : k.style == 2 ? 3 : 13;
    EXPECT_EQ(at(50, g1), Slider::SystemColours().darkShadow);
  }
}

TEST_F(SliderTest, OtherDirectionDrawsNothingAndMovesAsVertical) {
  slider.SetDirection(1);
  slider.SetNumMarks(5);
  slider.SetStyle(2);
  boxes.Bind(slider);
  EXPECT_EQ(boxes.thumb.Bounds(), (Rect{8, 4, 13, 13})) << "the thumb is not moved";
  EXPECT_EQ(boxes.track.Width(), 105);
  EXPECT_EQ(boxes.track.Height(), 21);
  const RgbImage blank(boxes.track.Drawing().Width(), boxes.track.Drawing().Height(),
                       Slider::SystemColours().face);
  EXPECT_EQ(boxes.track.Drawing(), blank);
  // Moves go along the track's height: the thumb's top follows y, its left stays.
  slider.SetMin(0);
  slider.SetMax(10);
  slider.SlideMove(40, 3);
  EXPECT_EQ(boxes.thumb.Left(), 8);
  EXPECT_EQ(boxes.thumb.Top(), 2);
  EXPECT_EQ(slider.Value(), 2);  // round(2 / (21 - 11) x 10)
}

TEST_F(SliderTest, MovesAndValuesOnTheVolumeTrack) {
  MakeVolumeSlider();
  struct Case {
    const char* what;
    int pressAt;  // track pixel under the pointer
    int thumbLeft;
    int value;
  };
  const Case cases[] = {
      {"far left", -300, 0, 0},     {"far right", 400, 94, 4000}, {"middle", 52, 47, 2000},
      {"right end", 104, 94, 4000}, {"left end", 0, 0, 0},        {"one in", 6, 1, 43},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PressTrackAt(k.pressAt);
    EXPECT_EQ(boxes.thumb.Left(), k.thumbLeft);
    EXPECT_EQ(slider.Value(), k.value);
  }
}

TEST_F(SliderTest, PointerOnTheThumbsCentreDoesNothing) {
  MakeVolumeSlider();
  PressTrackAt(52);
  slider.SetMax(3000);  // value 1500 from the thumb's place, thumb unmoved
  ASSERT_EQ(slider.Value(), 1500);
  int yields = 0;
  fp.pump.At(0, [&] { ++yields; });
  slider.SlideMove(5, 0);
  EXPECT_EQ(slider.Value(), 1500) << "not recomputed";
  EXPECT_EQ(boxes.thumb.Left(), 47);
  EXPECT_EQ(yields, 0) << "no yield either";
}

TEST_F(SliderTest, ValueMovesTheThumbAndReadsBackFromIt) {
  MakeVolumeSlider();
  slider.SetValue(3000);
  EXPECT_EQ(boxes.thumb.Left(), 74);
  EXPECT_EQ(slider.Value(), 3149);
  slider.SetValue(0);
  EXPECT_EQ(boxes.thumb.Left(), 0);
  EXPECT_EQ(slider.Value(), 0);
  slider.SetValue(4000);
  EXPECT_EQ(boxes.thumb.Left(), 94);
  EXPECT_EQ(slider.Value(), 4000);
}

TEST_F(SliderTest, BoundsRecomputeFromTheThumbRoundingDown) {
  MakeVolumeSlider();
  PressTrackAt(52);  // thumb at 47 of 94
  slider.SetMax(1001);
  EXPECT_EQ(slider.Value(), 500) << "floor(1001 / 94 x 47)";
  slider.SetMin(-1001);
  EXPECT_EQ(slider.Value(), -1001 + 1001);
  EXPECT_EQ(boxes.thumb.Left(), 47) << "the thumb stays";
  // NewSlider starts the value at 0 whatever the bounds were.
  slider.SetMin(100);
  boxes.Bind(slider);
  EXPECT_EQ(slider.Value(), 0);
}

TEST_F(SliderTest, ValuesRoundHalvesToEvenInSixteenBits) {
  MakeVolumeSlider();
  PressTrackAt(52);  // 47 / 94 = one half
  struct Case {
    int16_t min, max, value;
  };
  const Case cases[] = {{0, 1, 0}, {0, 3, 2}, {0, 5, 2}, {-32768, 32767, 0}, {-3, 0, -2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.min << ".." << k.max);
    slider.SetMin(k.min);
    slider.SetMax(k.max);
    PressTrackAt(51);  // thumb to 46
    PressTrackAt(52);  // and back to 47: the value comes from SlideMove's rounding
    EXPECT_EQ(slider.Value(), k.value);
  }
  // The ends of the 16-bit range.
  slider.SetMin(-32768);
  slider.SetMax(32767);
  PressTrackAt(0);
  EXPECT_EQ(slider.Value(), -32768);
  PressTrackAt(104);
  EXPECT_EQ(slider.Value(), 32767);
}

TEST_F(SliderTest, SnappingGoesDownToAMarkButNotAtTheFarEnd) {
  MakeVolumeSlider(0);
  struct Case {
    int pressAt, thumbLeft;
  };
  // Thumb positions 30 -> 23, 70 -> 47, 71 -> 70 (3 x 23.5 = 70.5), 93 -> 70, far end 94 stays.
  const Case cases[] = {{35, 23}, {75, 47}, {76, 70}, {98, 70}, {99, 94}, {300, 94}, {4, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pressAt);
    PressTrackAt(k.pressAt);
    EXPECT_EQ(boxes.thumb.Left(), k.thumbLeft);
    EXPECT_EQ(boxes.thumb.Left() + 5 == 99 || boxes.thumb.Left() == 0 ||
                  boxes.track.Drawing().Pixel(boxes.thumb.Left() + 5, 22) == Rgb(0, 0, 0),
              true)
        << "a snapped thumb's centre line sits on its mark";
  }
}

TEST_F(SliderTest, EachMoveYieldsOnceAfterMovingTheThumb) {
  MakeVolumeSlider();
  std::vector<int> seen;
  fp.pump.At(0, [&] {
    seen.push_back(boxes.thumb.Left());
    // A move handled during the yield starts from the place already set.
    slider.SlideMove(15, 0);
    seen.push_back(boxes.thumb.Left());
  });
  PressTrackAt(52);
  EXPECT_EQ(seen, (std::vector<int>{47, 57}));
  EXPECT_EQ(slider.Value(), 2426);  // round(57 / 94 x 4000)
}

}  // namespace
}  // namespace varnok
