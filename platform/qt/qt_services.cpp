#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "platform/clock_random.h"
#include "platform/pulse/pulse_output.h"
#include "platform/qt/plain_text_viewer.h"
#include "platform/qt/qt_forms.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_pump.h"
#include "platform/qt/x11_desktop_protection.h"
#include "platform/qt/x11_window_finder.h"
#include "platform/store/ini_settings_store.h"

namespace varnok {

namespace {

class RealProcess : public ProcessControl {
 public:
  [[noreturn]] void EndProcess(int exitCode) override {
    std::fflush(stdout);
    std::fflush(stderr);
    // Ends at once, like the system call the program was designed around: no destructors, no
    // further events. Everything that must persist has been written already.
    std::_Exit(exitCode);
  }
};

class QtCursor : public CursorDisplay {
 public:
  void SetVisible(bool visible) override {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (!visible && !hidden_) {
      QGuiApplication::setOverrideCursor(Qt::BlankCursor);
      hidden_ = true;
    } else if (visible && hidden_) {
      QGuiApplication::restoreOverrideCursor();
      hidden_ = false;
    }
  }

 private:
  bool hidden_ = false;
};

class QtScreen : public ScreenMetrics {
 public:
  int WidthPx() override { return Size().width(); }
  int HeightPx() override { return Size().height(); }

 private:
  static QSize Size() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {0, 0};
    // Device pixels, also on a scaled high-DPI desktop.
    return s->geometry().size() * s->devicePixelRatio();
  }
};

}  // namespace

void InstallRealServices() {
  static QtPump pump;
  static RealProcess process;
  static QtMessageBoxes boxes;
  static QtCursor cursor;
  static X11WindowFinder windows;
  static QtScreen screen;
  static X11DesktopProtection protection;
  static IniSettingsStore store;
  static ClockRandom random;
  static QtPlainTextViewer viewer;
  InstallServices({
      .pump = &pump,
      .process = &process,
      .boxes = &boxes,
      .cursor = &cursor,
      .windows = &windows,
      .screen = &screen,
      .protection = &protection,
      .store = &store,
      .random = &random,
      .viewer = &viewer,
      .platformId = 1,  // a system on which the exit password's desktop protection applies
  });
  InstallPulseAudioOutput();
  InstallQtForms();
}

}  // namespace varnok
