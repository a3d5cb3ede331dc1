#include "common/tests/dialog_testing.h"

#include <gtest/gtest.h>

namespace varnok {

void QtVirtualPump::ProcessHostEvents() {
  VirtualPump::ProcessHostEvents();
  QCoreApplication::processEvents();
}

FormsPlatform::FormsPlatform() {
  Sys().pump = &qtPump;
}

}  // namespace varnok

int main(int argc, char** argv) {
  // Also when the build lists the tests, which happens without the tests' environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
