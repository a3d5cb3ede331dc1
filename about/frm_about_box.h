// The about box: version and notice over the stone-chamber picture. It serves as the intro splash
// of a run (portrait shown, input ends the run, 15-second timer) and as the settings dialog's
// about box (OK shown, input ignored).
#pragma once

#include <functional>

#include "common/mouse_rule.h"
#include "common/picture_dialog.h"
#include "platform/timer.h"

class QLabel;
class QPushButton;

namespace varnok {

class frmAboutBox : public PictureDialog {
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
  // The splash's own end of a run: what the program hands in as onEndScreensaver (it leaves the
  // stored volume alone, and puts this window back on top when the run goes on).
  void EndScreensaver();
  std::function<void()> onEndScreensaver;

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
  void reject() override;
  void OnUnload() override;

 private:
  MouseRule mouse_;  // positions in pixels
};

// The texts of the box beside the version line.
extern const char* const kLegalNotice;

}  // namespace varnok
