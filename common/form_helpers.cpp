/*
 * Qt helpers shared by the dialogs: centring a window on the primary screen, keeping it on top,
 * building the font and white pass-through captions, shrinking a caption onto one line, and
 * painting a grey bevelled frame. Each works only on the widget or painter passed in; CenterForm
 * alone touches the run state, recording its name in LastProcCalled.
 */
#include "common/form_helpers.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "common/run_state.h"
#include "platform/numeric.h"

namespace varnok {

void CenterForm(QWidget& form) {
  TheRun().LastProcCalled = "CenterForm";
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the form stays where it is.
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize outer = form.frameGeometry().size();
  // The frame geometry counts title bar and borders: a 488-wide window on a 1024-wide screen gets
  // (1024 - 488) / 2 = 268, and a 1025-wide screen gives 268.5, which rounds to 268.
  const int left = static_cast<int>(RoundHalfEven((area.width() - outer.width()) / 2.0));
  const int top = static_cast<int>(RoundHalfEven((area.height() - outer.height()) / 2.0));
  form.move(area.left() + left, area.top() + top);
}

void MakeTopMost(QWidget& form) {
  // The flag is set only when missing, so repeated calls skip the hide-and-show.
  if (!(form.windowFlags() & Qt::WindowStaysOnTopHint)) {
    // Changing the flags of a shown window hides it; show it again in the same place.
    const bool shown = form.isVisible();
    form.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (shown) form.show();
  }
  form.raise();
  form.activateWindow();
}

QFont FormFont(double pointSize, bool bold) {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

QLabel* CaptionLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                     int h, const QFont& font, Qt::Alignment align) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->setAlignment(align);
  label->setWordWrap(true);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(pal);
  label->setGeometry(x, y, w, h);
  return label;
}

void FitOnOneLine(QLabel* label) {
  label->setWordWrap(false);
  QFont font = label->font();
  auto fits = [&] {
    // Measured against the width less one pixel, so text that exactly fills the label counts as
    // too wide.
    return QFontMetricsF(font).horizontalAdvance(label->text()) <= label->width() - 1;
  };
  if (!fits()) font.setStretch(QFont::SemiCondensed);
  while (!fits() && font.pointSizeF() > 6.5) font.setPointSizeF(font.pointSizeF() - 0.25);
  label->setFont(font);
}

void PaintDialogFrame(QPainter& p, const QWidget& form, int frame) {
  const QRect r = form.rect();
  const QColor light(223, 223, 223), white(255, 255, 255), grey(192, 192, 192), dark(128, 128, 128),
      black(0, 0, 0);
  p.setPen(Qt::NoPen);
  p.setBrush(grey);
  // The four grey bands go down first so the one-pixel bevel lines drawn after them overwrite the
  // outermost two pixels.
  p.drawRect(r.x(), r.y(), r.width(), frame);
  p.drawRect(r.x(), r.bottom() - frame + 1, r.width(), frame);
  p.drawRect(r.x(), r.y(), frame, r.height());
  p.drawRect(r.right() - frame + 1, r.y(), frame, r.height());
  // Outer bevel: light top-left, black bottom-right; inner: white and dark grey.
  p.setBrush(Qt::NoBrush);
  p.setPen(light);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(black);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
  const QRect in = r.adjusted(1, 1, -1, -1);
  p.setPen(white);
  p.drawLine(in.topLeft(), in.topRight());
  p.drawLine(in.topLeft(), in.bottomLeft());
  p.setPen(dark);
  p.drawLine(in.bottomLeft(), in.bottomRight());
  p.drawLine(in.topRight(), in.bottomRight());
}

}  // namespace varnok
