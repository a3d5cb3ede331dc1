// Support for tests of the program's forms in virtual time: a fake platform with the forms
// layer's test backend, the form that is shown, and whether input ended the process.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/testing/fake_platform.h"
#include "platform/testing/test_backend.h"

namespace varnok {

// A fake platform with the forms layer's test backend.
class FormsPlatform : public FakePlatform {
 public:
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

}  // namespace varnok
