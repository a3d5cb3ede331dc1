// The conformance table on the test backend: the layer's rules with input given as the test
// backend's calls.
#include "platform/forms/conformance/conformance.h"

#include <gtest/gtest.h>

#include "platform/forms/input.h"
#include "platform/testing/test_backend.h"

namespace varnok {
namespace {

class TestDriver : public InputDriver {
 public:
  void Show(Form& form) override { form.Show(); }
  void MoveTo(Form& form, float x, float y) override {
    forms_.MouseMove(form, held_, x, y, shift_);
  }
  void Button(Form& form, float x, float y, int16_t button, bool down) override {
    if (down) {
      held_ = static_cast<int16_t>(held_ | button);
      forms_.MouseDown(form, held_, x, y, shift_);
    } else {
      held_ = static_cast<int16_t>(held_ & ~button);
      forms_.MouseUp(form, button, x, y, shift_);
    }
  }
  void DoubleClick(Form& form, float x, float y) override { forms_.DoubleClickAt(form, x, y); }
  void Key(int16_t keyCode, bool down) override {
    if (keyCode == kVkShift) shift_ = down ? kShiftMask : 0;
    if (down) {
      forms_.KeyDown(keyCode, shift_);
    } else {
      forms_.KeyUp(keyCode, shift_);
    }
  }
  void Type(const std::string& text) override { forms_.Type(text); }
  void Settle() override {}
  // The test backend shows nothing of its own: what it shows is the control.
  NativeView Native(const Control& c) override { return ControlView(c); }

 private:
  TestForms forms_;
  int16_t held_ = 0;
  int16_t shift_ = 0;
};

class TestBackendConformance : public ::testing::TestWithParam<ConformanceCase> {};

TEST_P(TestBackendConformance, RaisesWhatTheTableSays) {
  TestDriver driver;
  EXPECT_EQ(RunConformanceCase(driver, GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TestBackendConformance, ::testing::ValuesIn(ConformanceCases()),
                         [](const auto& info) { return ConformanceTestName(info.param); });

}  // namespace
}  // namespace varnok
