// frmScrnSavr on the desktop: a borderless, black, top-most window over the screen the run
// starts on, with a plain black window over every other screen. It hands keys and the mouse to
// the saver window's handlers (Windows key codes, positions in twips) and follows screens being
// added, removed or resized without ever leaving one uncovered.
#pragma once

#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/qt/black_window.h"
#include "platform/qt/widget_present_target.h"
#include "scenes/saver_form.h"

namespace varnok {

class ScreenSaverWindow : public QWidget, public SaverForm {
 public:
  ScreenSaverWindow();
  ~ScreenSaverWindow() override;

  void Load() override;
  void Show() override;
  void MakeTopMost() override;
  void Unload() override;
  ddraw::WindowHandle hWnd() override;

 protected:
  QPaintEngine* paintEngine() const override;
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void CoverScreens();
  void ScreensChanged();
  void ForwardFromCover(QEvent* e);
  float Twips(qreal logical) const;

  std::unique_ptr<WidgetPresentTarget> target_;
  QPointer<QScreen> home_;
  std::vector<std::unique_ptr<BlackWindow>> covers_;
  std::vector<QMetaObject::Connection> appWatch_;     // screens added, removed, primary
  std::vector<QMetaObject::Connection> screenWatch_;  // each screen's geometry
  bool loaded_ = false;
  bool shown_ = false;
  bool unloading_ = false;
  bool recoverPending_ = false;
};

}  // namespace varnok
