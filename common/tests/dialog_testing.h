// Support for tests of the program's forms in virtual time: a QApplication (offscreen), a pump
// that also delivers Qt's own events, the forms layer's test backend, and lookup of the form that
// is open.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <functional>

#include "platform/fake_platform.h"
#include "platform/forms/test_backend.h"
#include "platform/virtual_pump.h"

namespace varnok {

// Virtual time as VirtualPump, plus Qt's pending events (activation, focus) on every DoEvents.
class QtVirtualPump : public VirtualPump {
 protected:
  void ProcessHostEvents() override;
};

// A fake platform whose pump is a QtVirtualPump, with the forms layer's test backend.
class FormsPlatform : public FakePlatform {
 public:
  FormsPlatform();
  QtVirtualPump qtPump;
  TestForms forms;

  // The shown form of the forms layer with this name, or nullptr.
  template <typename T>
  T* Shown(const char* name) {
    return dynamic_cast<T*>(forms.FindForm(name));
  }
};

// Delivers input to a handler; true when it ended the process (with exit code 0, the code of
// every end by input).
inline bool EndsTheProcess(const std::function<void()>& input) {
  try {
    input();
  } catch (const ProcessEnded& e) {
    EXPECT_EQ(e.exitCode, 0);
    return true;
  }
  return false;
}

// The shown top-level form with this object name, or nullptr.
template <typename T>
T* OpenForm(const char* objectName) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->objectName() == QLatin1String(objectName)) return dynamic_cast<T*>(w);
  }
  return nullptr;
}

}  // namespace varnok
