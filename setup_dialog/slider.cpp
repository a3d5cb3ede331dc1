/*
 * Draws a 3D slider into two picture boxes and maps the thumb's pixel place along the track
 * linearly to a 16-bit value between min and max. NewSlider binds the boxes and captions, sizes
 * the track, draws the groove, thumb and ticks from fixed pixel tables, sets the tick spacing and
 * places the captions. SlideMove is the only code here that moves the thumb. SetValue goes through
 * it, while SetMin and SetMax only re-read the value from where the thumb already is.
 */
#include "setup_dialog/slider.h"

#include <cmath>

#include "platform/forms/backend.h"
#include "platform/numeric.h"
#include "platform/system_calls.h"

namespace varnok {

namespace {

constexpr int kThumbAlong = 11;  // the thumb's extent along the slider
constexpr int kThumbCentre = 5;  // its centre line, from its leading edge

// End points for Line, which leaves out its end pixel. An end one past the box (x 11 in an 11-wide
// thumb) makes the segment reach the last pixel.
struct Segment {
  int x1, y1, x2, y2;
};

// One thumb shape: its size and its lines in each colour, drawn light, shadow, dark shadow.
struct ThumbShape {
  int w, h;
  std::initializer_list<Segment> light, shadow, dark;
};

// The body fills rows 0 to 15, then comes a point: the light diagonal ends at (4,20) and the dark
// one at (5,21), meeting near the centre column 5.
const ThumbShape kHorizontalPointed{11,
                                    22,
                                    {{0, 0, 0, 16}, {0, 0, 10, 0}, {0, 16, 5, 21}},
                                    {{9, 1, 9, 16}, {9, 16, 4, 21}},
                                    {{10, 0, 10, 16}, {10, 16, 4, 22}}};
const ThumbShape kHorizontalBlock{11,
                                  21,
                                  {{0, 0, 0, 20}, {0, 0, 10, 0}},
                                  {{9, 1, 9, 19}, {1, 19, 10, 19}},
                                  {{10, 0, 10, 20}, {0, 20, 11, 20}}};
const ThumbShape kVerticalPointed{22,
                                  11,
                                  {{0, 0, 16, 0}, {0, 0, 0, 10}, {16, 0, 21, 5}},
                                  {{1, 9, 16, 9}, {16, 9, 21, 4}},
                                  {{0, 10, 16, 10}, {16, 10, 22, 4}}};
const ThumbShape kVerticalBlock{21,
                                11,
                                {{0, 0, 20, 0}, {0, 0, 0, 10}},
                                {{1, 9, 19, 9}, {19, 9, 19, 0}},
                                {{0, 10, 20, 10}, {20, 0, 20, 11}}};

// The groove's two edges across the slider, by style.
std::pair<int, int> GrooveEdges(int16_t style) {
  // Rows 7 to 10, rows 3 to 16, or rows 13 to 16 of the 31-high two-sided track, which puts the
  // groove between its tick rows.
  if (style == 0) return {7, 10};
  if (style == 2) return {3, 16};
  return {13, 16};
}

// A label that fits its text exactly, in the slider's colours.
void SetUpLabel(Label* label, const std::string& text, Alignment align, const Slider::Colours& c) {
  // AutoSize comes after the caption, so Width and Height are known before NewSlider places the
  // label.
  label->SetWordWrap(false);
  label->SetAlignment(align);
  label->SetCaption(text);
  label->SetOpaque(true);
  label->SetBackColor(c.face);
  label->SetForeColor(c.darkShadow);
  label->AutoSize();
}

int Rounded(double v) {
  return static_cast<int>(RoundHalfEven(v));
}

}  // namespace

Slider::Colours Slider::SystemColours() {
  FormsBackend& f = Forms();
  return {f.GetSystemColour(SystemColour::ButtonFace), f.GetSystemColour(SystemColour::Highlight3D),
          f.GetSystemColour(SystemColour::ButtonShadow),
          f.GetSystemColour(SystemColour::DarkShadow3D)};
}

// Example: a spacing of 23.5 gives offsets 0, 23, 47 and 70 for i = 0 to 3.
int Slider::TickOffset(int i, double tickSpacing) {
  return static_cast<int>(std::floor(i * tickSpacing));
}

int Slider::Length() const {
  return (Horizontal() ? ConName->Width() : ConName->Height()) - kThumbAlong;
}

int Slider::Position() const {
  return Horizontal() ? SlideName->Left() : SlideName->Top();
}

void Slider::SetMin(int16_t m) {
  min_ = m;
  // Example: m 0, max 4000, Length 94 and the thumb at 47 give 0 + floor(4000 / 94 x 47) = 2000.
  value_ = ToInt16(m + std::floor((static_cast<double>(max_ - m) / Length()) * Position()));
}

void Slider::SetMax(int16_t m) {
  max_ = m;
  value_ = ToInt16(min_ + std::floor((static_cast<double>(m - min_) / Length()) * Position()));
}

void Slider::SetValue(int16_t v) {
  const double range = static_cast<double>(max_ - min_);
  // The offset is chosen so that SlideMove, which moves the thumb by the offset less 5, puts the
  // thumb's centre line at Width / range x (v - min) from the track's start. Only the offset along
  // the slider is used.
  const int16_t x = ToInt16((ConName->Width() / range) * (v - min_) - SlideName->Left());
  const int16_t y = ToInt16((ConName->Height() / range) * (v - min_) - SlideName->Top());
  SlideMove(x, y);
}

// Later colours cover earlier ones: a light fill, a shadow outline one pixel in, dark top and left
// edges, then face lines just inside the bottom and right edges.
void Slider::DrawGroove(PictureBox& box, int x1, int y1, int x2, int y2) {
  const Colours c = SystemColours();
  box.SetForeColor(c.light);
  box.Box(x1, y1, x2, y2, true);
  box.SetForeColor(c.shadow);
  box.Box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, false);
  box.SetForeColor(c.darkShadow);
  box.Line(x1, y1, x2, y1);
  box.Line(x1, y1, x1, y2);
  box.SetForeColor(c.face);
  box.Line(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  box.Line(x2 - 1, y1 + 1, x2 - 1, y2);
}

void Slider::DrawThumb() {
  const Colours c = SystemColours();
  const ThumbShape& shape = Horizontal() ? (pointer_ == 0 ? kHorizontalPointed : kHorizontalBlock)
                                         : (pointer_ == 0 ? kVerticalPointed : kVerticalBlock);
  PictureBox& thumb = *SlideName;
  thumb.Resize(shape.w, shape.h);
  thumb.SetBackColor(c.face);
  auto draw = [&thumb](Colour colour, std::initializer_list<Segment> lines) {
    thumb.SetForeColor(colour);
    for (const Segment& s : lines) thumb.Line(s.x1, s.y1, s.x2, s.y2);
  };
  draw(c.light, shape.light);
  draw(c.shadow, shape.shadow);
  draw(c.darkShadow, shape.dark);
}

void Slider::DrawTicks() {
  PictureBox& track = *ConName;
  track.SetForeColor(Rgb(0, 0, 0));
  // Styles 0 and 2 mark one side only. u is where the marks start across the track, at 21 or at
  // 27.
  const bool bothSides = style_ != 0 && style_ != 2;
  const int u = bothSides ? 27 : 21;
  const int extent = Horizontal() ? track.Width() : track.Height();
  const int ends[] = {kThumbCentre, extent - 6};
  // Marks across the slider at `along`, from `from` to `to` (the end pixel left out).
  auto mark = [&](int along, int from, int to) {
    if (Horizontal()) {
      track.Line(along, from, along, to);
    } else {
      track.Line(from, along, to, along);
    }
  };
  for (int at : ends) mark(at, u, u + (Horizontal() ? 5 : 4));
  // Interior marks start at i = 0, on top of the first end mark, and the last mark is the end mark
  // itself. Example: width 105 and 5 marks give a spacing of 23.5 and marks at 5, 28, 52, 75 and
  // 99.
  for (int i = 0; i <= NumPoints - 2; ++i)
    mark(kThumbCentre + TickOffset(i, tickSpacing_), u, u + 4);
  if (!bothSides) return;
  for (int at : ends) mark(at, 0, 4);
  for (int i = 0; i <= NumPoints - 2; ++i) mark(kThumbCentre + TickOffset(i, tickSpacing_), 1, 4);
}

void Slider::NewSlider(Container* frame, PictureBox* track, PictureBox* thumb, Label* lowLabel,
                       Label* highLabel, const std::string& lowText, const std::string& highText) {
  (void)frame;  // the labels and the track share its coordinates; nothing else is needed of it
  ConName = track;
  SlideName = thumb;
  LLabelName = lowLabel;
  RLabelName = highLabel;
  const Colours c = SystemColours();

  track->SetBorder(false);
  track->SetBackColor(c.face);
  track->SetForeColor(c.darkShadow);
  thumb->SetBorder(false);
  thumb->ZOrderFront();
  SetUpLabel(lowLabel, lowText, Alignment::Right, c);
  SetUpLabel(highLabel, highText, Alignment::Left, c);

  // The two-sided style sets the thumb 5 pixels off the edge and makes the track 31 high, so tick
  // rows fit on both sides.
  const bool bothSides = style_ != 0 && style_ != 2;
  const auto [g1, g2] = GrooveEdges(style_);
  if (Horizontal()) {
    thumb->Move(0, bothSides ? 5 : 0);
    track->Resize(track->Width(), bothSides ? 31 : 26);
    DrawGroove(*track, 0, g1, track->ScaleWidth() - 1, g2);
    DrawThumb();
    // Set after the track's final size and before DrawTicks, which uses it. Example: width 105
    // with 2 marks gives 94.
    tickSpacing_ = static_cast<double>(track->Width() - kThumbAlong) / (NumPoints - 1);
    DrawTicks();
    const int labelTop = track->Top() + 2;
    lowLabel->Move(track->Left() - lowLabel->Width() - 15, labelTop);
    highLabel->Move(track->Left() + track->Width() + 15, labelTop);
  } else if (direction_ == 0) {
    thumb->Move(bothSides ? 5 : 0, 0);
    track->Resize(bothSides ? 31 : 26, track->Height());
    DrawGroove(*track, g1, 0, g2, track->ScaleHeight() - 1);
    DrawThumb();
    tickSpacing_ = static_cast<double>(track->Height() - kThumbAlong) / (NumPoints - 1);
    DrawTicks();
    const double middle = track->Left() + track->Width() / 2.0;
    lowLabel->Move(Rounded(middle - lowLabel->Width() / 2.0),
                   track->Top() - 5 - lowLabel->Height());
    highLabel->Move(Rounded(middle - highLabel->Width() / 2.0), track->Top() + 5 + track->Height());
  }
  // Zero whatever the bounds; SetMin and SetMax, called next, work it out from the thumb's place.
  value_ = 0;
}

void Slider::SlideMove(int16_t x, int16_t y) {
  const bool horizontal = Horizontal();
  const int pointer = horizontal ? x : y;
  // A pointer already on the centre line leaves the thumb and the value unchanged and calls
  // nothing.
  if (pointer == kThumbCentre) return;
  const int p = Position();
  const int extent = horizontal ? ConName->Width() : ConName->Height();
  const int inner = horizontal ? ConName->ScaleWidth() : ConName->ScaleHeight();
  int d = pointer - kThumbCentre;
  if (p + d < 0) d = -p;
  if (p + d > extent - kThumbAlong) d = extent - kThumbAlong - p;
  int n = p + d;
  if (movement_ == 0 && n < extent - kThumbAlong) {
    // Snaps down to the tick at or below n. Example: spacing 23.5 and n 60 give floor(60 / 23.5) =
    // 2, so 47. The far end is never snapped.
    n = static_cast<int>(std::floor(std::floor(n / tickSpacing_) * tickSpacing_));
  }
  // inner equals extent because NewSlider gave the track no border. Example: n 47, inner 105, min
  // 0 and max 4000 give 47 / 94 x 4000 = 2000.
  value_ = ToInt16(min_ + (static_cast<double>(n) / (inner - kThumbAlong)) * (max_ - min_));
  if (horizontal) {
    SlideName->Move(n, SlideName->Top());
  } else {
    SlideName->Move(SlideName->Left(), n);
  }
  if (OnSlide) OnSlide();
  DoEvents();
}

}  // namespace varnok
