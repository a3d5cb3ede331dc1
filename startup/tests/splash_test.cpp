// The about box as the intro splash of a run and as the settings dialog's about box.
#include "about/splash.h"

#include <gtest/gtest.h>

#include <functional>

#include "about/frm_about_box.h"
#include "common/form_pictures.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "common/tests/dialog_testing.h"
#include "password/calc_passnum.h"
#include "password/exit_password.h"
#include "password/frm_enter_pass.h"
#include "platform/input_codes.h"
#include "platform/system_calls.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/test_backend.h"
#include "startup/end_screensaver.h"
#include "startup/saver_input.h"
#include "startup/tests/recording_parts.h"

namespace varnok {
namespace {

// Opens the splash the way a run does: a recorded run, then load, show, top-most and timer, in
// start-up order, with the first mouse event still to be swallowed.
class Splash : public ::testing::Test {
 protected:
  void SetUp() override {
    StartRecordedRun();
    TheRun().IgnoreFirstMouse = true;  // as the start-up leaves it
    LoadSplash(&EndScreensaverFromSplash);
    ShowSplash();
    MakeSplashTopMost();
    EnableSplashTimer();
    box = dynamic_cast<frmAboutBox*>(forms.FindForm("frmAboutBox"));
    ASSERT_NE(box, nullptr);
  }
  void TearDown() override { UnloadSplash(); }
  // True when the input ended the process, as these tests use it.
  static bool Ends(const std::function<void()>& input) { return EndsTheProcess(input); }
  // fp and forms come before box, so the fake platform and form registry exist before SetUp looks
  // up the form.
  FakePlatform fp;
  TestForms forms;
  frmAboutBox* box = nullptr;
};

TEST_F(Splash, LooksLikeTheSplash) {
  EXPECT_TRUE(box->Image1.Visible()) << "portrait shown";
  EXPECT_FALSE(box->cmdOK.Visible()) << "no OK button";
  EXPECT_TRUE(box->Caption().empty());
  EXPECT_EQ(box->GetBorderStyle(), BorderStyle::None) << "no title bar";
  EXPECT_TRUE(box->TopMost());
  EXPECT_EQ(box->lblVersion.Caption(), "Version: 2.01.0000");
  EXPECT_FALSE(box->lblCopyright.Caption().empty());
  // The portrait inside a single-line border, in the lower right corner inside the frame.
  EXPECT_EQ(box->Image1.Bounds(), (Rect{396, 220, 85, 92}));
  const RgbImage& framed = box->Image1.Picture();
  const RgbImage portrait = FormPictureImage(FormPicture::SplashPortrait);
  EXPECT_EQ(framed.Pixel(0, 0), Rgb(0, 0, 0));
  EXPECT_EQ(framed.Pixel(84, 91), Rgb(0, 0, 0));
  EXPECT_EQ(framed.Pixel(2, 2), portrait.Pixel(0, 0));
  EXPECT_EQ(framed.Pixel(82, 89), portrait.Pixel(80, 87));
  EXPECT_EQ(framed.Pixel(1, 1), box->Picture().Pixel(397, 221)) << "the background in the gap";
}

// The notice lines agree with LICENSE: MIT, so changed copies may be passed on.
TEST_F(Splash, NoticeNamesTheMitLicence) {
  std::string notice;
  for (const Label* l :
       {&box->lblCopyright, &box->Label1, &box->Label3, &box->Label4, &box->Label5}) {
    // All notice captions are joined so one search covers every line.
    notice += l->Caption() + '\n';
  }
  EXPECT_NE(notice.find("MIT licence"), std::string::npos) << notice;
  for (const char* mustNot : {"reeware", "unchanged"}) {
    EXPECT_EQ(notice.find(mustNot), std::string::npos) << notice;
  }
}

TEST_F(Splash, ClosesAfterFifteenSecondsWithoutInput) {
  Sys().pump->RunModal([] { return TheRun().IntroDone; });
  EXPECT_EQ(fp.pump.Elapsed(), 15000u);
  EXPECT_FALSE(box->Visible());
  EXPECT_FALSE(box->Timer1.Enabled());
  // Unloading an already closed splash, twice, must be harmless.
  UnloadSplash();  // the start-up closes it again: nothing happens
  UnloadSplash();
}

TEST_F(Splash, InputEndsTheRunWithoutStoringTheVolume) {
  struct Case {
    const char* what;
    std::function<void(frmAboutBox&)> input;
  } cases[] = {
      {"a key", [](frmAboutBox& b) { b.Form_KeyDown('A', 0); }},
      {"the keypad minus", [](frmAboutBox& b) { b.Form_KeyDown(kVkSubtract, 0); }},
      {"a click after the swallowed first event",
       [](frmAboutBox& b) {
         b.Form_MouseDown(1, 0, 10, 10);
         // The first press is swallowed by IgnoreFirstMouse; only the second ends the run.
         b.Form_MouseDown(1, 0, 10, 10);
       }},
      {"a 3-pixel move",
       [](frmAboutBox& b) {
         b.Form_MouseMove(0, 0, 200, 100);  // swallowed
         b.Form_MouseMove(0, 0, 200, 100);
         b.Form_MouseMove(0, 0, 202, 98);  // 2 pixels: stays
         // Each move is measured from the previous one: from (202, 98) to (202, 101) is 3 pixels,
         // enough to end, while the earlier 2-pixel move is not.
         b.Form_MouseMove(0, 0, 202, 101);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // TearDown first unloads the splash of the previous case so SetUp opens a fresh one.
    TearDown();
    SetUp();
    // Cleared so only writes made by the input are counted.
    fp.store.writes.clear();
    EXPECT_TRUE(Ends([&] { c.input(*box); }));
    EXPECT_TRUE(fp.store.writes.empty()) << "ending from the splash leaves Volume as it was";
    EXPECT_EQ(Doubles().Count("UnloadSaverWindow"), 1) << "the saver window goes too";
  }
}

TEST_F(Splash, CancelledPromptKeepsTheSplashOnTop) {
  // With a password set, input opens the prompt instead of ending the run.
  Prefs().Settings.PWProtected = 1;
  Prefs().PasswordHash = CalcPassnum("x");
  // Runs inside the prompt's modal loop, 1 s in, and cancels it.
  fp.pump.At(1000, [this] {
    ASSERT_NE(forms.FindForm("frmEnterPass"), nullptr);
    forms.PressKey(kVkEscape);
  });
  // Whatever lowered it meanwhile, the splash is put on top again.
  box->SetTopMost(false);
  EXPECT_FALSE(Ends([&] { box->Form_KeyDown('A', 0); }));
  EXPECT_TRUE(box->Visible());
  EXPECT_TRUE(box->TopMost());
  EXPECT_EQ(forms.ActiveForm(), box);
  EXPECT_EQ(Doubles().Count("MakeSaverTopMost"), 0) << "the splash, not the saver window";
  // The cursor stays hidden after the cancelled prompt.
  EXPECT_LT(CursorCount(), 0);
  // The splash timer kept running meanwhile.
  Sys().pump->RunModal([] { return TheRun().IntroDone; });
  EXPECT_EQ(fp.pump.Elapsed(), 15000u);
}

TEST_F(Splash, SplashTimerRunningOutDuringThePromptEndsTheIntro) {
  Prefs().Settings.PWProtected = 1;
  Prefs().PasswordHash = CalcPassnum("x");
  // 10 s used up, so the splash timer's last 5 s run out while the prompt waits.
  fp.pump.Advance(10000);
  EXPECT_FALSE(Ends([&] { box->Form_KeyDown('A', 0); }));  // 15 s prompt, unanswered
  EXPECT_TRUE(TheRun().IntroDone);
  EXPECT_FALSE(box->Visible());
}

TEST_F(Splash, HeldKeyFromTheNoticeIsIgnoredUntilReleased) {
  TheRun().IgnoreKeys = true;
  // While IgnoreKeys is set, a key down does nothing; the key up clears the flag and the next
  // press ends the run.
  EXPECT_FALSE(Ends([&] { box->Form_KeyDown(13, 0); }));
  box->Form_KeyUp(13, 0);
  EXPECT_FALSE(TheRun().IgnoreKeys);
  EXPECT_TRUE(Ends([&] { box->Form_KeyDown(13, 0); }));
}

TEST_F(Splash, JitterAlongTheEdgeIsTrackedAndAJumpEnds) {
  box->Form_MouseMove(0, 0, 0, 0);  // swallowed
  box->Form_MouseMove(0, 0, 0, 50);
  // Each 2-pixel step is tracked, so the pointer creeps from 50 to 98 without ending; the 5-pixel
  // jump to 103 ends it.
  for (int y = 52; y < 100; y += 2) ASSERT_FALSE(Ends([&] { box->Form_MouseMove(0, 0, 0, y); }));
  EXPECT_TRUE(Ends([&] { box->Form_MouseMove(0, 0, 0, 103); }));
}

TEST(AboutBox, FromTheSettingsDialog) {
  FakePlatform fp;
  TestForms forms;
  ResetRunState();
  // ConfigMode makes the about box open as the settings dialog's form.
  TheRun().ConfigMode = true;
  bool checked = false;
  // The checks run inside ShowAboutBoxModal's modal loop, 100 ms in.
  fp.pump.At(100, [&] {
    auto* b = dynamic_cast<frmAboutBox*>(forms.FindForm("frmAboutBox"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Caption(), "About...");
    EXPECT_NE(b->GetBorderStyle(), BorderStyle::None) << "a title bar";
    EXPECT_TRUE(b->cmdOK.Visible());
    EXPECT_FALSE(b->Image1.Visible());
    // Keys, clicks and movement do nothing here.
    b->Form_KeyDown('A', 0);
    b->Form_MouseDown(1, 0, 5, 5);
    b->Form_MouseMove(0, 0, 5, 5);
    b->Form_MouseMove(0, 0, 300, 200);
    forms.PressKey('A', kShiftMask);
    forms.PressKey(kVkEscape);
    // Neither Shift+A nor Escape closed the box.
    EXPECT_TRUE(b->Visible());
    checked = true;
    ASSERT_EQ(forms.Focused(), &b->cmdOK);
    // Return on the focused OK button closes the box, letting ShowAboutBoxModal return.
    forms.PressKey(kVkReturn);
  });
  ShowAboutBoxModal();
  EXPECT_TRUE(checked);
  EXPECT_EQ(fp.pump.Elapsed(), 100u) << "open until OK, no timer";
  // After OK the form is unloaded, not just hidden.
  EXPECT_EQ(forms.FindForm("frmAboutBox"), nullptr);
}

}  // namespace
}  // namespace varnok
