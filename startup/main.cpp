// varnok-saver: "/s" runs the saver, "/c" opens its settings, "/p <window>" shows the preview.
#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <string>

#include "platform/qt/display_check.h"
#include "platform/qt/qt_services.h"
#include "startup/main_dispatch.h"
#include "startup/real_saver_parts.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  if (varnok::ParseMode(commandLine) == varnok::Mode::None) {
    varnok::RealSaverParts parts;
    return varnok::Main(commandLine, parts);  // shows the cursor and ends, with no window
  }

  std::string why;
  if (!varnok::DisplayReachable(why)) {
    std::fprintf(stderr, "varnok-saver: %s; the saver needs a graphical desktop.\n", why.c_str());
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("varnok-saver");
  QApplication::setQuitOnLastWindowClosed(false);
  if (!QGuiApplication::primaryScreen()) {
    std::fputs("varnok-saver: the display has no screen.\n", stderr);
    return 2;
  }
  varnok::InstallRealServices();
  varnok::RealSaverParts parts;
  return varnok::Main(commandLine, parts);
}
