// The conformance table on the test backend: the layer's rules with input given as the test
// backend's calls.
#include "platform/forms/conformance/conformance.h"

#include <gtest/gtest.h>

#include "platform/forms/input.h"
#include "platform/forms/test_backend.h"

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
  NativeView Native(const Control& c) override {
    const FormPoint o = InnerOrigin(c);
    const int b =
        c.Kind() == ControlKind::PictureBox ? static_cast<const Container&>(c).BorderWidth() : 0;
    NativeView v;
    v.rect = {static_cast<int>(o.x) - b, static_cast<int>(o.y) - b, c.Width(), c.Height()};
    v.visible = c.Visible();
    v.enabled = c.Enabled();
    v.fixedPitch = c.GetFont().fixedPitch;
    if (c.Kind() == ControlKind::Label) v.text = static_cast<const Label&>(c).Caption();
    if (c.Kind() == ControlKind::CommandButton) {
      v.text = static_cast<const CommandButton&>(c).Caption();
    }
    if (c.Kind() == ControlKind::CheckBox) v.value = static_cast<const CheckBox&>(c).Value();
    if (c.Kind() == ControlKind::HScrollBar) v.value = static_cast<const HScrollBar&>(c).Value();
    if (c.Kind() == ControlKind::TextBox) {
      const auto& box = static_cast<const TextBox&>(c);
      v.text = box.Text();
      v.multiLine = box.MultiLine();
      v.locked = box.Locked();
    }
    return v;
  }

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
