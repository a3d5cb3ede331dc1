// What the program's forms share, on the forms layer: centring, staying on top, the fonts,
// white captions laid over a background picture, and a classic dialog frame drawn into a
// picture (the frameless dialogs have no title bar, so the window manager draws no frame).
#pragma once

#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace varnok {

// Left = (screen width - outer width) / 2, top likewise, halves to even. Records itself in
// LastProcCalled.
void CenterForm(Form& form);

// Keeps the form above the saver window and gives it the keyboard.
void MakeTopMost(Form& form);

// "MS Sans Serif" at a point size, as the forms were laid out for (the backend stands in a
// sans-serif font where it is missing).
Font DialogFont(double pointSize, bool bold);

// A white caption with no background, which lets mouse events through to the form unless it
// handles them itself.
void MakeCaption(Label& label, const std::string& text, Rect place, const Font& font,
                 Alignment align = Alignment::Left);

// Captions were laid out for a narrow system font. One that would not fit its box on one line
// with the desktop's font is set condensed, then smaller (not below 6.5 points), until it does.
void FitOnOneLine(Label& label);

// Draws a raised dialog frame `frame` pixels wide around the picture's edge.
void DrawDialogFrame(RgbImage& picture, int frame);

}  // namespace varnok
