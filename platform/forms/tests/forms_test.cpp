// The forms layer on the test backend: values that raise events, the tab order and the keys
// the keyboard gives meaning to, picture boxes, text boxes, showing and closing forms.
#include <gtest/gtest.h>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/services.h"
#include "platform/testing/test_backend.h"
#include "platform/testing/virtual_pump.h"

namespace varnok {
namespace {

// A form with one control of most kinds, whose handlers count or log what they raise so the tests
// can check how often each event fires.
class frmSample : public Form {
 public:
  frmSample() : Form("frmSample") {
    SetClientSize(200, 100);
    box.Move(10, 10, 40, 20);
    box.SetBorder(true);
    inner.Move(2, 2, 20, 10);
    // With Max 5 and LargeChange 3, the bar's value runs 0 to 5.
    bar.SetMax(5);
    bar.SetLargeChange(3);
    ok.SetDefault(true);
    cancel.SetCancel(true);
    check.OnClick = [this] { ++clicks; };
    bar.OnChange = [this] { ++changes; };
    ok.OnClick = [this] { log += "ok "; };
    cancel.OnClick = [this] { log += "cancel "; };
    field.OnChange = [this] { log += "field "; };
  }
  Label caption{*this, "lblCaption"};
  CheckBox check{*this, "chkOne"};
  PictureBox box{*this, "picBox"};
  Label inner{box, "lblInner"};
  HScrollBar bar{*this, "scrlBar"};
  TextBox field{*this, "txtField"};
  CommandButton ok{*this, "cmdOK"};
  CommandButton cancel{*this, "cmdCancel"};
  int clicks = 0;
  int changes = 0;
  std::string log;
};

// The fixture puts a virtual pump in place of the process's pump and restores it afterwards; the
// TestForms member acts as the backend for as long as the test runs.
class FormsLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Sys().pump;
    Sys().pump = &pump;
  }
  void TearDown() override { Sys().pump = saved_; }
  VirtualPump pump;
  TestForms forms;
  MessagePump* saved_ = nullptr;
};

TEST_F(FormsLayer, ValuesSetInCodeRaiseTheirEventsOnlyWhenTheyChange) {
  frmSample f;
  f.check.SetValue(1);
  f.check.SetValue(1);
  EXPECT_EQ(f.clicks, 1);
  // The value 9 is clamped to 5, which is one change; setting 5 again changes nothing, so the
  // count stays at 1.
  f.bar.SetValue(9);
  EXPECT_EQ(f.bar.Value(), 5) << "held to Max";
  f.bar.SetValue(5);
  EXPECT_EQ(f.changes, 1);
  // The value 5 is above the new Max of 2, so it drops to 2 and raises a second change.
  f.bar.SetMax(2);
  EXPECT_EQ(f.bar.Value(), 2) << "a lower Max pulls the value in";
  EXPECT_EQ(f.changes, 2);
}

TEST_F(FormsLayer, ControlsFollowTheirContainersFontUntilGivenTheirOwn) {
  frmSample f;
  Font bold;
  bold.bold = true;
  Font small;
  small.size = 6;
  // The caption gets its own font before the form's font is set, so only the other controls take
  // the bold one.
  f.caption.SetFont(small);
  f.SetFont(bold);
  EXPECT_EQ(f.ok.GetFont(), bold) << "made before the form's font was set";
  EXPECT_EQ(f.inner.GetFont(), bold) << "inside a picture box";
  EXPECT_EQ(f.caption.GetFont(), small);
}

TEST_F(FormsLayer, FindsControlsByNameInsideContainers) {
  frmSample f;
  EXPECT_EQ(f.Find("lblInner"), &f.inner);
  EXPECT_EQ(&f.inner.OwnerForm(), &f);
  EXPECT_EQ(f.Find("nothing"), nullptr);
}

TEST_F(FormsLayer, TabVisitsFocusableControlsInTabIndexOrderAndSkipsUnreachableOnes) {
  frmSample f;
  // A TabIndex of -1 puts the cancel button first in the order, so it takes the focus on Show.
  f.cancel.SetTabIndex(-1);
  f.Show();
  EXPECT_EQ(forms.Focused(), &f.cancel) << "the first in the order takes the focus";
  std::vector<std::string> visited;
  // Five Tabs starting from cmdCancel go round once; the labels and the picture box are never
  // visited.
  for (int i = 0; i < 5; ++i) {
    forms.PressKey(kVkTab);
    visited.push_back(forms.Focused()->Name());
  }
  EXPECT_EQ(visited,
            (std::vector<std::string>{"chkOne", "scrlBar", "txtField", "cmdOK", "cmdCancel"}));
  f.bar.SetEnabled(false);
  f.field.SetVisible(false);
  // Focus is on cmdCancel: the first Tab wraps to chkOne, and the second skips the disabled bar
  // and the hidden field to reach cmdOK.
  forms.PressKey(kVkTab);
  forms.PressKey(kVkTab);
  EXPECT_EQ(forms.Focused(), &f.ok);
  forms.PressKey(kVkTab, kShiftMask);
  EXPECT_EQ(forms.Focused(), &f.check) << "Shift+Tab goes back";
}

TEST_F(FormsLayer, DisabledOrHiddenControlsTakeNoInput) {
  frmSample f;
  f.Show();
  int downs = 0;
  f.inner.OnMouseDown = [&](int16_t, int16_t, float, float) { ++downs; };
  f.box.SetEnabled(false);
  // Ignored, because the picture box holding the label is disabled; only the second MouseDown,
  // after it is re-enabled, counts.
  forms.MouseDown(f.inner, kLeftButton, 1, 1);
  f.box.SetEnabled(true);
  f.check.SetVisible(false);
  // Ignored, because the check box is hidden, so clicks stays 0.
  forms.Click(f.check);
  forms.MouseDown(f.inner, kLeftButton, 1, 1);
  EXPECT_EQ(downs, 1) << "the container's state counts";
  EXPECT_EQ(f.clicks, 0);
}

TEST_F(FormsLayer, TextBoxKeepsItsLengthLimitAndLocking) {
  frmSample f;
  f.Show();
  f.field.SetMaxLength(3);
  f.field.SetPasswordChar('*');
  f.field.SetFocus();
  // MaxLength 3 keeps "abc" and drops the d; the password char does not change Text.
  forms.Type("abcd");
  EXPECT_EQ(f.field.Text(), "abc");
  forms.PressKey(kVkBack);
  EXPECT_EQ(f.field.Text(), "ab");
  f.field.SetLocked(true);
  forms.Type("x");
  EXPECT_EQ(f.field.Text(), "ab");
  f.field.SetText("");
  // Five changes: three typed characters, one Backspace and SetText; the character typed while
  // locked raises none.
  EXPECT_EQ(f.log, "field field field field field ");
}

TEST_F(FormsLayer, PictureBoxDrawsInsideItsBorderAndVeilsWhileDisabled) {
  frmSample f;
  const Colour face = Rgb(192, 192, 192);
  f.box.SetBackColor(face);
  // A 40-pixel box with a border leaves a drawing 38 wide, one pixel on each side.
  EXPECT_EQ(f.box.Drawing().Width(), 38);
  f.box.SetForeColor(Rgb(0, 0, 0));
  // The line leaves out its end, so drawing columns 0 to 2 are inked; column 3, shown at x 4,
  // stays face.
  f.box.Line(0, 0, 3, 0);
  const RgbImage shown = f.box.Rendered();
  EXPECT_EQ(shown.Width(), 40);
  EXPECT_EQ(shown.Pixel(0, 0), Rgb(64, 64, 64)) << "the border";
  EXPECT_EQ(shown.Pixel(1, 1), Rgb(0, 0, 0)) << "the drawing, one pixel in";
  EXPECT_EQ(shown.Pixel(4, 1), face);
  f.box.SetEnabled(false);
  EXPECT_EQ(f.box.Rendered().Pixel(1, 1), Rgb(113, 113, 113)) << "black under a veil of face";
  // The box grows to 50 wide; the old pixels stay and the new columns are filled with the back
  // colour.
  f.box.Resize(50, 20);
  EXPECT_EQ(f.box.Drawing().Pixel(0, 0), Rgb(0, 0, 0)) << "a grown box keeps its drawing";
  EXPECT_EQ(f.box.Drawing().Pixel(45, 0), face);
}

TEST_F(FormsLayer, ModalFormReturnsWhenUnloadedOnceWhateverClosesIt) {
  frmSample f;
  int unloads = 0;
  f.OnUnload = [&] { ++unloads; };
  bool keep = true;
  // QueryUnload cancels for as long as keep is true, so the request at time 10 is refused and the
  // one at time 20 goes through.
  f.OnQueryUnload = [&](bool& cancel) { cancel = keep; };
  pump.At(10, [&] { forms.RequestClose(f); });
  pump.At(20, [&] {
    EXPECT_EQ(forms.ActiveForm(), &f) << "a cancelled close request keeps the form";
    keep = false;
    forms.RequestClose(f);
  });
  // ShowModal runs the virtual pump until the form is unloaded, which is why Elapsed is 20
  // afterwards.
  f.ShowModal();
  EXPECT_TRUE(f.Unloaded());
  EXPECT_EQ(pump.Elapsed(), 20u);
  // Calling Unload and Show again on an unloaded form raises no second Unload and shows nothing.
  f.Unload();
  f.Show();
  EXPECT_EQ(unloads, 1);
  EXPECT_TRUE(forms.ShownForms().empty()) << "an unloaded form does not come back";
}

TEST_F(FormsLayer, CentringUsesTheOuterFrame) {
  frmSample f;
  f.SetBorderStyle(BorderStyle::FixedDialog);
  // The frame adds 4 on each side to the width (200 + 8); the caption bar and frame add 27 to the
  // height.
  EXPECT_EQ(f.OuterSize(), (Size{208, 127}));
  f.SetBorderStyle(BorderStyle::None);
  EXPECT_EQ(f.OuterSize(), (Size{200, 100}));
}

}  // namespace
}  // namespace varnok
