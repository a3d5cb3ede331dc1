// A plain black, frameless, top-most window over one screen: it keeps a screen that shows no
// frame dark for the whole run. Input on it goes to `onInput`.
#pragma once

#include <QWidget>
#include <functional>

namespace varnok {

class MonitorCover : public QWidget {
 public:
  explicit MonitorCover(QScreen* screen);
  // Shows it over its whole screen.
  void ShowOverScreen();
  std::function<void(QEvent*)> onInput;

 protected:
  QPaintEngine* paintEngine() const override;
  void paintEvent(QPaintEvent*) override {}
  bool event(QEvent* e) override;

 private:
  bool serverPaints_ = false;
};

}  // namespace varnok
