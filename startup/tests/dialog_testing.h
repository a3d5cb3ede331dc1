// Support for tests of the program's forms in virtual time: a QApplication (offscreen), a pump
// that also delivers Qt's own events, and lookup of the form that is open.
#pragma once

#include <QApplication>
#include <QWidget>

#include "platform/fake_platform.h"
#include "platform/virtual_pump.h"

namespace varnok {

// Virtual time as VirtualPump, plus Qt's pending events (activation, focus) on every DoEvents.
class QtVirtualPump : public VirtualPump {
 protected:
  void ProcessHostEvents() override;
};

// A fake platform whose pump is a QtVirtualPump.
class FormsPlatform : public FakePlatform {
 public:
  FormsPlatform();
  QtVirtualPump qtPump;
};

// The shown top-level form with this object name, or nullptr.
template <typename T>
T* OpenForm(const char* objectName) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->objectName() == QLatin1String(objectName)) return dynamic_cast<T*>(w);
  }
  return nullptr;
}

}  // namespace varnok
