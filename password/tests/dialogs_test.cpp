// The two password forms: layout, the field's limits and echo, keys, time-outs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/preferences.h"
#include "common/run_state.h"
#include "password/calc_passnum.h"
#include "password/exit_password.h"
#include "password/frm_enter_pass.h"
#include "password/frm_wrong_pass.h"
#include "platform/fresh_process.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/test_backend.h"

namespace varnok {
namespace {

// Every test starts with "Brolt" as the stored password and KeepOnTop set.
class PasswordForms : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToFreshProcess();
    TheRun().KeepOnTop = true;
    Prefs().PasswordHash = CalcPassnum("Brolt");
  }
  // Runs the prompt with `answer` applied 200 ms after it opens.
  int16_t Prompt(const std::function<void(frmEnterPass&)>& answer) {
    // The answer is queued on the fake pump before AskForExitPassword runs, because that call runs
    // the pump until the prompt closes; 200 ms in, the prompt form exists and is found by name.
    fp.pump.At(fp.pump.Elapsed() + 200, [this, answer] {
      auto* d = dynamic_cast<frmEnterPass*>(forms.FindForm("frmEnterPass"));
      // An ASSERT inside the lambda returns only from the lambda, which keeps answer from being
      // called with a null form.
      ASSERT_NE(d, nullptr);
      answer(*d);
    });
    return AskForExitPassword();
  }
  FakePlatform fp;
  TestForms forms;
};

TEST_F(PasswordForms, EnterPassLayout) {
  frmEnterPass d;
  EXPECT_EQ(d.Width(), 277);
  EXPECT_EQ(d.Height(), 143);
  EXPECT_TRUE(d.Caption().empty());
  EXPECT_EQ(d.GetBorderStyle(), BorderStyle::None);
  EXPECT_TRUE(d.TopMost());
  // Client coordinates sit inside the 3-pixel dialog frame.
  EXPECT_EQ(d.txtPassword.Bounds(), (Rect{99, 71, 137, 19}));
  EXPECT_EQ(d.cmdOK.Bounds(), (Rect{31, 107, 65, 25}));
  EXPECT_EQ(d.cmdCancel.Bounds(), (Rect{163, 107, 73, 25}));
  EXPECT_EQ(d.Label1.Caption(),
            "Please enter the correct password to leave the The  Unofficial Varnok "
            "Screensaver (password is case sensitive).");
  EXPECT_EQ(d.Label2.Caption(), "Password:");
  EXPECT_TRUE(d.cmdOK.Default());
  EXPECT_TRUE(d.cmdCancel.Cancel());
  EXPECT_EQ(d.txtPassword.MaxLength(), 20);
  EXPECT_EQ(d.txtPassword.PasswordChar(), '*');
  EXPECT_EQ(d.Find("txtPassword"), &d.txtPassword);
  EXPECT_EQ(d.Find("cmdOK"), &d.cmdOK);
  // 15000 ms, stopped at creation; PromptTimesOutAfterFifteenSecondsAsCancel shows the prompt
  // running for exactly that long.
  EXPECT_EQ(d.tmrTimeOut.Interval(), 15000u);
  EXPECT_FALSE(d.tmrTimeOut.Enabled()) << "stopped until the prompt starts it";
}

TEST_F(PasswordForms, WrongPassLayout) {
  frmWrongPass n;
  EXPECT_EQ(n.Width(), 309);
  EXPECT_EQ(n.Height(), 150);
  EXPECT_TRUE(n.Caption().empty());
  EXPECT_EQ(n.Label1.Caption(), "Incorrect Password:");
  EXPECT_EQ(n.Label1.Left(), 24);
  EXPECT_EQ(n.Label1.Top(), 16);
  EXPECT_EQ(n.Label2.Caption(), "Check your screen saver password and try again.");
  EXPECT_EQ(n.Image1.Bounds(), (Rect{188, 28, 97, 88}));
  EXPECT_EQ(n.Command1.Bounds(), (Rect{88, 104, 65, 33}));
  EXPECT_TRUE(n.Command1.Default());
  EXPECT_EQ(n.tmrTimeOut.Interval(), 10000u);
  // The notice's 10000 ms timer runs from load, unlike the prompt's.
  EXPECT_TRUE(n.tmrTimeOut.Enabled()) << "started at load";
}

TEST_F(PasswordForms, FocusGoesToThePasswordFieldWhenShown) {
  const int16_t result = Prompt([this](frmEnterPass& d) {
    EXPECT_EQ(forms.Focused(), &d.txtPassword);
    // Typing without naming a control goes where the focus is.
    forms.Type("Brolt");
    forms.PressKey(kVkReturn);
  });
  EXPECT_EQ(result, kPasswordCorrect);
}

TEST_F(PasswordForms, FieldNeverGrowsPastTwentyCharacters) {
  // The stored hash is that of twenty 'k's; typing 25 leaves 20 in the field, so Enter gives the
  // correct result.
  Prefs().PasswordHash = CalcPassnum(std::string(20, 'k'));
  // Typing on past the limit: the first 20 count, which here are right.
  EXPECT_EQ(Prompt([this](frmEnterPass& d) {
              forms.Type(std::string(25, 'k'));
              EXPECT_EQ(d.txtPassword.Text().size(), 20u);
              forms.PressKey(kVkReturn);
            }),
            kPasswordCorrect);
  // Control characters neither crash nor pass.
  EXPECT_EQ(Prompt([this](frmEnterPass&) {
              // These keys never produce the stored text, so the answer is wrong rather than a
              // crash or a pass.
              forms.Type("\x01\x02\x1b\x7f\tkk");
              forms.PressKey(kVkReturn);
            }),
            kPasswordWrong);
}

TEST_F(PasswordForms, EscIsCancelAndTheTypedTextGoesWithTheDialog) {
  frmEnterPass* seen = nullptr;
  EXPECT_EQ(Prompt([&](frmEnterPass& d) {
              seen = &d;
              forms.Type("Brolt");
              forms.PressKey(kVkEscape);
              EXPECT_TRUE(d.txtPassword.Text().empty());
            }),
            kPasswordCancelled);
  // Checks that the answer actually ran, so the cancelled result came from Esc and not from the
  // time-out.
  EXPECT_NE(seen, nullptr);
}

TEST_F(PasswordForms, PromptTimesOutAfterFifteenSecondsAsCancel) {
  // With no answer queued, the prompt runs exactly 15000 ms of fake time and then returns
  // cancelled.
  EXPECT_EQ(AskForExitPassword(), kPasswordCancelled);
  EXPECT_EQ(fp.pump.Elapsed(), 15000u);
  // Typing does not restart the time-out.
  const uint64_t start = fp.pump.Elapsed();
  // Typing at 14000 ms still ends the prompt at 15000 ms, counted from when it opened.
  fp.pump.At(start + 14000, [this] { forms.Type("Bro"); });
  EXPECT_EQ(AskForExitPassword(), kPasswordCancelled);
  EXPECT_EQ(fp.pump.Elapsed() - start, 15000u);
}

TEST_F(PasswordForms, NoticeClosesAfterTenSecondsOrOnEnterButNotOnEsc) {
  // Left alone, the notice closes after exactly 10000 ms and leaves IgnoreKeys false.
  ShowWrongPassNotice();
  EXPECT_EQ(fp.pump.Elapsed(), 10000u);
  EXPECT_FALSE(TheRun().IgnoreKeys);

  // At 100 ms, Esc leaves the notice open but sets IgnoreKeys; the flag is cleared, then Enter on
  // the focused Command1 closes it, so the call returns 100 ms after it started.
  fp.pump.At(fp.pump.Elapsed() + 100, [this] {
    Form* n = forms.FindForm("frmWrongPass");
    ASSERT_NE(n, nullptr);
    forms.PressKey(kVkEscape);
    EXPECT_TRUE(n->Visible()) << "no cancel button";
    EXPECT_TRUE(TheRun().IgnoreKeys) << "a key went down on the notice";
    TheRun().IgnoreKeys = false;
    ASSERT_EQ(forms.Focused(), n->Find("Command1"));
    forms.PressKey(kVkReturn);
  });
  const uint64_t start = fp.pump.Elapsed();
  ShowWrongPassNotice();
  EXPECT_EQ(fp.pump.Elapsed() - start, 100u);
  EXPECT_TRUE(TheRun().IgnoreKeys) << "the key that closed it is remembered until released";
}

}  // namespace
}  // namespace varnok
