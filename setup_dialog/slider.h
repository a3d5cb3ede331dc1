// A 3D slider made of two picture boxes and two labels: a sunken groove with tick marks in the
// track box, a raised thumb box that slides along it, and a caption at each end. Drawn in the
// desktop palette's button face, light, shadow and dark shadow. The owner forwards the track's
// and the thumb's mouse events to SlideMove and reads Value.
//
// Calling order: Direction, Movement, NumMarks, Style and Pointer; NewSlider; Min, then Max,
// then Value. The owner keeps NumMarks at 2 or more, Max different from Min and the track
// longer than the thumb; nothing here checks that.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/controls.h"

namespace varnok {

class Slider {
 public:
  // -1 horizontal, 0 vertical. Anything else draws nothing; moves then go as vertical.
  void SetDirection(int16_t v) { direction_ = v; }
  // -1 the thumb moves freely; 0 it snaps down to the tick marks (not at the far end).
  void SetMovement(int16_t v) { movement_ = v; }
  void SetNumMarks(int16_t v) { NumPoints = v; }
  // 0 a pointed thumb; anything else a plain block.
  void SetPointer(int16_t v) { pointer_ = v; }
  // 0 thin groove, 2 wide groove, anything else a groove with tick marks on both sides.
  void SetStyle(int16_t v) { style_ = v; }

  // The bounds recompute the value from where the thumb is; the thumb does not move.
  void SetMin(int16_t m);
  void SetMax(int16_t m);
  // Moves the thumb to show v; the value is then read back from the thumb's place, so it can
  // come out a little different from v.
  void SetValue(int16_t v);
  int16_t Value() const { return value_; }

  // Binds and draws the slider. `frame` holds the track box and both labels.
  void NewSlider(Container* frame, PictureBox* track, PictureBox* thumb, Label* lowLabel,
                 Label* highLabel, const std::string& lowText, const std::string& highText);

  // x, y: the pointer relative to the thumb's top-left corner. Puts the thumb's centre line
  // under the pointer, within the track, and recomputes the value; then lets pending events
  // run once, so that the moved thumb repaints during a drag.
  void SlideMove(int16_t x, int16_t y);
  // Called by SlideMove with the new value, before pending events run: a key or click already
  // waiting (Enter on OK right after an arrow key) then sees the value the move gave.
  std::function<void()> OnSlide;

  double TickSpacing() const { return tickSpacing_; }

  PictureBox* ConName = nullptr;    // the track box
  PictureBox* SlideName = nullptr;  // the thumb box, a child of the track box
  Label* LLabelName = nullptr;      // caption at the low end (left, or top)
  Label* RLabelName = nullptr;      // caption at the high end (right, or bottom)
  int16_t NumPoints = 2;

  // The system colours the slider draws in.
  struct Colours {
    Colour face, light, shadow, darkShadow;
  };
  static Colours SystemColours();

  // Pixel offset of tick mark i from the first one: the whole part of i x TickSpacing, which is
  // exactly where a thumb snapped to that mark has its centre line.
  static int TickOffset(int i, double tickSpacing);

 private:
  bool Horizontal() const { return direction_ == -1; }
  int Length() const;  // the track's extent along the slider minus the thumb's 11
  int Position() const;
  void DrawGroove(PictureBox& box, int x1, int y1, int x2, int y2);
  void DrawThumb();
  void DrawTicks();

  int16_t value_ = 0;
  int16_t max_ = 0;
  int16_t min_ = 0;
  double tickSpacing_ = 0;
  int16_t direction_ = -1;
  int16_t movement_ = -1;
  int16_t style_ = 0;
  int16_t pointer_ = 0;
};

}  // namespace varnok
