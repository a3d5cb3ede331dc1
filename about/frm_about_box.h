// The about box: version and notice over the stone-chamber picture. It serves as the intro splash
// of a run (portrait shown, input ends the run, 15-second timer) and as the settings dialog's
// about box (OK shown, input ignored).
#pragma once

#include <QDialog>

#include "platform/timer.h"

class QLabel;
class QPushButton;

namespace varnok {

class frmAboutBox : public QDialog {
 public:
  // Form_Load. Reads AboutFromDialog: false builds the splash, true the about box.
  frmAboutBox();

  void Form_KeyDown(int16_t keyCode, int16_t shift);
  void Form_KeyUp(int16_t keyCode, int16_t shift);
  void Form_MouseDown(int16_t button, int16_t shift, float x, float y);
  // x and y in pixels of the window's client area.
  void Form_MouseMove(int16_t button, int16_t shift, float x, float y);
  void Timer1_Timer();
  void cmdOK_Click();
  // The splash's own end of a run: leaves the stored volume alone, and puts this window back on
  // top when the run goes on.
  void EndScreensaver();

  void Unload();
  bool Unloaded() const { return unloaded_; }

  QLabel* lblVersion;
  QLabel* lblCopyright;
  QLabel* Label1;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QPushButton* cmdOK;
  QLabel* Image1;
  Timer Timer1{15000};

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void ForgetMousePosition() { mousePositionKnown_ = false; }

  int frame_ = 0;  // the drawn border of the splash, which has no title bar
  // Last mouse position in pixels; known or not, since 0 is a real position (the left edge).
  int32_t LastMouseX = 0;
  int32_t LastMouseY = 0;
  bool mousePositionKnown_ = false;
  bool unloaded_ = false;
};

// The texts of the box beside the version line.
extern const char* const kLegalNotice;

}  // namespace varnok
