// The desktop through Qt: one QApplication for the life of the process.
#include <QApplication>
#include <QScreen>

#include "platform/desktop/desktop.h"
#include "platform/qt/display_check.h"
#include "platform/qt/qt_services.h"

namespace varnok {

void UseX11Desktop() {
  qputenv("QT_QPA_PLATFORM", "xcb");
}

void WriteToTerminal(std::FILE* stream, const std::string& text) {
  std::fputs(text.c_str(), stream);
}

bool StartDesktop(int& argc, char** argv, std::string& why) {
  if (!DisplayReachable(why)) {
    why += "; the saver needs a graphical desktop.";
    return false;
  }
  GuardToolkitStart();
  // Lives until the process ends.
  new QApplication(argc, argv);
  ToolkitStarted();
  DisplayCheckDone();
  QApplication::setApplicationName("varnok-saver");
  QApplication::setQuitOnLastWindowClosed(false);
  if (!QGuiApplication::primaryScreen()) {
    why = "the display has no screen.";
    return false;
  }
  InstallRealServices();
  return true;
}

}  // namespace varnok
