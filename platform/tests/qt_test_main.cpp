// The main of the Qt backend's tests: fonts, widgets and the clipboard need an application (no
// display: offscreen unless told otherwise). The application lives on main's stack, since Qt's
// test input devices must go before it does.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
