// What the program's dialogs share: centring, staying on top, the fonts, white captions laid over
// a background picture, and a classic dialog frame drawn around the client area (the dialogs
// have no title bar, so the window manager draws no frame).
#pragma once

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QString>

class QWidget;
class QPainter;

namespace varnok {

// Left = (screen width - outer width) / 2, top likewise, halves to even. Records itself in
// LastProcCalled.
void CenterForm(QWidget& form);

// Keeps the window above the saver window and gives it the keyboard.
void MakeTopMost(QWidget& form);

// "MS Sans Serif" at a point size, as the forms were laid out for; a sans-serif stand-in where
// that font is missing.
QFont FormFont(double pointSize, bool bold);

// A white label on a transparent background that lets mouse events through to the form.
QLabel* CaptionLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                     int h, const QFont& font, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);

// Captions were laid out for a narrow system font. One that would not fit its box on one line
// with the desktop's font is set condensed, then smaller (not below 6.5 points), until it does.
void FitOnOneLine(QLabel* label);

// Draws a raised dialog frame `frame` pixels wide around the widget's edge.
void PaintDialogFrame(QPainter& p, const QWidget& form, int frame);

}  // namespace varnok
