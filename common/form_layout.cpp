/*
 * Forms-layer versions of the dialog helpers: screen area and text measurement come from the
 * Forms() backend, and placement goes through Form and Label calls. The frame is drawn into an
 * RgbImage with DrawBox rather than painted, and CenterForm records itself in the run state.
 */
#include "common/form_layout.h"

#include "common/run_state.h"
#include "platform/forms/backend.h"
#include "platform/numeric.h"

namespace varnok {

void CenterForm(Form& form) {
  TheRun().LastProcCalled = "CenterForm";
  const Rect area = Forms().ScreenArea();
  // A screen area with no width or height leaves the form unmoved.
  if (area.width <= 0 || area.height <= 0) return;
  const Size outer = form.OuterSize();
  const int left = static_cast<int>(RoundHalfEven((area.width - outer.width) / 2.0));
  const int top = static_cast<int>(RoundHalfEven((area.height - outer.height) / 2.0));
  form.Move(area.left + left, area.top + top);
}

void MakeTopMost(Form& form) {
  form.SetTopMost(true);
  form.Activate();
}

Font DialogFont(double pointSize, bool bold) {
  Font f;
  f.size = pointSize;
  f.bold = bold;
  return f;
}

void MakeCaption(Label& label, const std::string& text, Rect place, const Font& font,
                 Alignment align) {
  label.SetCaption(text);
  label.SetFont(font);
  label.SetAlignment(align);
  label.SetWordWrap(true);
  label.SetOpaque(false);
  label.SetForeColor(Rgb(255, 255, 255));
  label.Move(place.left, place.top, place.width, place.height);
}

void FitOnOneLine(Label& label) {
  label.SetWordWrap(false);
  Font font = label.GetFont();
  auto fits = [&] { return Forms().TextSize(font, label.Caption()).width <= label.Width() - 1; };
  // Condensing is tried once before any change of size; each loop step then re-measures at the
  // smaller size and stops at 6.5 points or below.
  if (!fits()) font.stretch = 87;  // semi-condensed
  while (!fits() && font.size > 6.5) font.size -= 0.25;
  label.SetFont(font);
}

void DrawDialogFrame(RgbImage& picture, int frame) {
  const int right = picture.Width() - 1, bottom = picture.Height() - 1;
  const Colour light = Rgb(223, 223, 223), white = Rgb(255, 255, 255), grey = Rgb(192, 192, 192),
               dark = Rgb(128, 128, 128), black = Rgb(0, 0, 0);
  // Right and bottom are the last pixel indices, so a frame of 4 on a 488-wide picture fills
  // columns 0 to 3 and 484 to 487; the bevel lines come after the bands so they overwrite the
  // outer two pixels.
  DrawBox(picture, 0, 0, right, frame - 1, grey, true);
  DrawBox(picture, 0, bottom - frame + 1, right, bottom, grey, true);
  DrawBox(picture, 0, 0, frame - 1, bottom, grey, true);
  DrawBox(picture, right - frame + 1, 0, right, bottom, grey, true);
  // Outer bevel: light top-left, black bottom-right; inner: white and dark grey.
  DrawBox(picture, 0, 0, right, 0, light, true);
  DrawBox(picture, 0, 0, 0, bottom, light, true);
  DrawBox(picture, 0, bottom, right, bottom, black, true);
  DrawBox(picture, right, 0, right, bottom, black, true);
  DrawBox(picture, 1, 1, right - 1, 1, white, true);
  DrawBox(picture, 1, 1, 1, bottom - 1, white, true);
  DrawBox(picture, 1, bottom - 1, right - 1, bottom - 1, dark, true);
  DrawBox(picture, right - 1, 1, right - 1, bottom - 1, dark, true);
}

}  // namespace varnok
