// The end of a run from the saver window, each outcome of the password prompt, in virtual time.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "common/preferences.h"
#include "common/run_state.h"
#include "common/tests/dialog_testing.h"
#include "password/calc_passnum.h"
#include "password/exit_password.h"
#include "password/frm_enter_pass.h"
#include "password/frm_wrong_pass.h"
#include "platform/system_calls.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/test_backend.h"
#include "platform/timer.h"
#include "startup/saver_input.h"
#include "startup/tests/recording_parts.h"

namespace varnok {
namespace {

// The "wrong password" row types this with a lower-case first letter and expects kPasswordWrong,
// so the comparison is case-sensitive.
constexpr const char* kPassword = "Ostrel 7";

class EndOfRun : public ::testing::Test {
 protected:
  // Also called again at the top of each table row, so every row starts from a fresh recorded run
  // with sound on and the cursor hidden.
  void SetUp() override {
    StartRecordedRun();
    TheRun().PlatformId = 1;
    Prefs().Settings.SoundEnabled = 1;
    ShowCursor(false);  // hidden for the run, as the start-up leaves it
  }
  void Protect(const std::string& password) {
    Prefs().Settings.PWProtected = 1;
    // Only the CalcPassnum hash goes into the preferences, never the text; the empty-password test
    // stores the hash of "".
    Prefs().PasswordHash = CalcPassnum(password);
  }
  // Wraps EndsTheProcess so test bodies can pass lambdas that call the saver window's handlers and
  // get back whether the run ended.
  static bool Ends(const std::function<void()>& input) { return EndsTheProcess(input); }
  // Answers the password dialog `atMs` after it opens.
  void Answer(uint64_t atMs, const std::function<void(frmEnterPass&)>& answer) {
    // Scheduled on the virtual pump relative to now, so it fires while the prompt's modal wait
    // runs the pump; the ASSERT inside leaves only the lambda, not the test.
    fp.pump.At(fp.pump.Elapsed() + atMs, [this, answer] {
      auto* dialog = dynamic_cast<frmEnterPass*>(forms.FindForm("frmEnterPass"));
      ASSERT_NE(dialog, nullptr) << "the password dialog is not open";
      answer(*dialog);
    });
  }
  // Typed into the field, which has the focus, then Enter.
  void Type(const std::string& text) {
    forms.Type(text);
    forms.PressKey(kVkReturn);
  }
  template <typename T>
  T* Shown(const char* name) {
    return dynamic_cast<T*>(forms.FindForm(name));
  }

  FakePlatform fp;
  TestForms forms;
};

// One row of the outcome table: the situation, the setup made before the key press, and what the
// run must show afterwards.
struct Row {
  const char* situation;
  bool errorBoxOpen;
  bool protectedRun;
  std::function<void(frmEnterPass&)> answer;  // empty: nobody answers
  bool ends;
  int16_t result;
  // Whether the wrong-password notice must appear; the row loop dismisses it with its button 1000
  // ms after the press.
  bool noticeShown;
};

TEST_F(EndOfRun, OutcomeTable) {
  const Row rows[] = {
      {"an error report is open", true, true, nullptr, false, kPasswordNone, false},
      {"protection off", false, false, nullptr, true, kPasswordNone, false},
      {"correct password, Enter", false, true, [this](frmEnterPass&) { Type(kPassword); }, true,
       kPasswordCorrect, false},
      {"correct password, OK clicked", false, true,
       [this](frmEnterPass& d) {
         forms.Type(kPassword);
         forms.Click(d.cmdOK);
       },
       true, kPasswordCorrect, false},
      {"Cancel", false, true, [this](frmEnterPass& d) { forms.Click(d.cmdCancel); }, false,
       kPasswordCancelled, false},
      {"Esc", false, true,
       [this](frmEnterPass&) {
         forms.Type(kPassword);
         forms.PressKey(kVkEscape);
       },
       false, kPasswordCancelled, false},
      {"closed otherwise", false, true, [this](frmEnterPass& d) { forms.RequestClose(d); }, false,
       kPasswordCancelled, false},
      {"15 s without an answer", false, true, nullptr, false, kPasswordCancelled, false},
      {"wrong password", false, true, [this](frmEnterPass&) { Type("ostrel 7"); }, false,
       kPasswordWrong, true},
  };
  // The fixture is built once for the whole table, so each row reruns SetUp and clears the fake
  // store and protection logs itself.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.situation);
    SetUp();
    fp.store.writes.clear();
    fp.protection.calls.clear();
    if (row.protectedRun) Protect(kPassword);
    // The error report is represented by a window with this caption in the fake window list; such
    // a row expects no prompt and no recorded calls.
    if (row.errorBoxOpen) fp.windows.captions.insert("The Unofficial Varnok Screensaver");
    // Times are offsets from the pump's current time: the cursor probe at 100 ms runs while the
    // prompt is open, the answer comes at 500 ms, and the notice is clicked at 1000 ms, after a
    // wrong answer has opened it.
    if (row.answer) Answer(500, row.answer);
    bool noticeSeen = false;
    if (row.noticeShown) {
      fp.pump.At(fp.pump.Elapsed() + 1000, [&] {
        auto* notice = Shown<frmWrongPass>("frmWrongPass");
        noticeSeen = notice != nullptr;
        if (notice) forms.Click(notice->Command1);
      });
    }
    // Whether the cursor shows while the prompt is open (nothing when there is no prompt).
    std::optional<bool> cursorAtPrompt;
    fp.pump.At(fp.pump.Elapsed() + 100, [&] {
      // Following the ShowCursor display counter, a count of zero or more means the cursor is
      // visible.
      if (forms.FindForm("frmEnterPass")) cursorAtPrompt = CursorCount() >= 0;
    });
    const uint64_t start = fp.pump.Elapsed();
    // The same 'A' key press triggers every row; rows differ only in their setup.
    const bool ended = Ends([] { SaverWindow_KeyDown('A', 0); });
    // Cleared here so the error-report caption does not leak into the next row.
    fp.windows.captions.clear();

    EXPECT_EQ(ended, row.ends);
    // cursorAtPrompt stays empty when no prompt opened, so unprotected rows and the error-box row
    // expect nullopt.
    EXPECT_EQ(cursorAtPrompt,
              row.protectedRun && !row.errorBoxOpen ? std::optional<bool>(true) : std::nullopt);
    EXPECT_EQ(PasswordResult, row.result);
    EXPECT_EQ(noticeSeen, row.noticeShown);
    EXPECT_EQ(forms.FindForm("frmEnterPass"), nullptr);
    EXPECT_EQ(forms.FindForm("frmWrongPass"), nullptr);
    if (ended) {
      EXPECT_GE(CursorCount(), 0) << "cursor shown";
      EXPECT_EQ(Doubles().Count("UnloadSaverWindow"), 1);
      EXPECT_EQ(fp.store.writes, std::vector<std::string>{"Volume=3000"});
      // A protected run expects exactly one protection call, with false; an unprotected run
      // expects none.
      EXPECT_EQ(fp.protection.calls, std::vector<bool>(row.protectedRun ? 1 : 0, false))
          << "the desktop is given back only when it was taken";
    } else {
      EXPECT_LT(CursorCount(), 0) << "cursor hidden again";
      EXPECT_TRUE(fp.store.writes.empty());
      EXPECT_TRUE(fp.protection.calls.empty());
      EXPECT_EQ(Doubles().Count("UnloadSaverWindow"), 0);
    }
    if (row.errorBoxOpen) {
      EXPECT_TRUE(Doubles().calls.empty());
    }
    // Both a cancelled and a wrong answer bring the saver window back on top exactly once.
    if (row.result == kPasswordCancelled || row.result == kPasswordWrong) {
      EXPECT_EQ(Doubles().Count("MakeSaverTopMost"), 1);
    }
    if (row.result == kPasswordWrong) {
      EXPECT_EQ(Doubles().Count("UpdatePrimary"), 2) << "the scene is repainted around the notice";
      EXPECT_TRUE(TheRun().IgnoreFirstMouse);
    }
    // Only the unanswered protected row reaches this, and its elapsed virtual time must be exactly
    // 15000 ms.
    if (!row.answer && row.protectedRun && !row.errorBoxOpen) {
      EXPECT_EQ(fp.pump.Elapsed() - start, 15000u) << "the prompt times out after 15 s";
    }
  }
}

// With the hash of "" stored, Enter on the empty field counts as correct, and a mouse click is
// enough to open the prompt.
TEST_F(EndOfRun, NoPasswordSetMeansAnEmptyFieldIsRight) {
  Protect("");
  Answer(100, [this](frmEnterPass&) { forms.PressKey(kVkReturn); });
  EXPECT_TRUE(Ends([] { SaverWindow_MouseDown(1, 0, 100, 100); }));
  EXPECT_EQ(PasswordResult, kPasswordCorrect);
  EXPECT_TRUE(fp.protection.calls.empty()) << "no password: the desktop was never taken";
}

// Enter closes the wrong-password notice and stays held; the saver window then sets IgnoreKeys, so
// repeats of key 13 neither end the run nor open a prompt until the key-up clears the flag.
TEST_F(EndOfRun, KeyHeldFromTheNoticeDoesNotAskAgainUntilReleased) {
  Protect(kPassword);
  Answer(100, [this](frmEnterPass&) { Type("nope"); });
  // Given as a pump time rather than an offset, after the wrong answer at 100 ms, so the notice is
  // open with its button focused.
  fp.pump.At(300, [this] {
    auto* notice = Shown<frmWrongPass>("frmWrongPass");
    ASSERT_NE(notice, nullptr);
    ASSERT_EQ(forms.Focused(), &notice->Command1);
    forms.PressKey(kVkReturn);  // closes it; the key is still held
  });
  EXPECT_FALSE(Ends([] { SaverWindow_KeyDown('A', 0); }));
  EXPECT_TRUE(TheRun().IgnoreKeys);
  // The held Enter repeats at the saver window: nothing happens, no dialog opens.
  const uint64_t before = fp.pump.Elapsed();
  EXPECT_FALSE(Ends([] { SaverWindow_KeyDown(13, 0); }));
  EXPECT_FALSE(Ends([] { SaverWindow_KeyDown(13, 0); }));
  // Unchanged virtual time shows no modal prompt ran the pump during the repeats.
  EXPECT_EQ(fp.pump.Elapsed(), before) << "no dialog was shown";
  SaverWindow_KeyUp(13, 0);
  EXPECT_FALSE(TheRun().IgnoreKeys);
  // The next press asks again.
  Answer(100, [this](frmEnterPass&) { Type(kPassword); });
  EXPECT_TRUE(Ends([] { SaverWindow_KeyDown(13, 0); }));
}

// The wrong answer at 100 ms plus the notice's 10 s gives 10100; afterwards one move is swallowed,
// the next only records the position, and a 3-pixel move (45 twips) opens the prompt again.
TEST_F(EndOfRun, NoticeTimesOutAfterTenSecondsAndTheNextMouseEventIsSwallowed) {
  Protect(kPassword);
  Answer(100, [this](frmEnterPass&) { Type("wrong"); });
  EXPECT_FALSE(Ends([] { SaverWindow_KeyDown('A', 0); }));
  EXPECT_EQ(fp.pump.Elapsed(), 100u + 10000u) << "notice closes itself after 10 s";
  SaverWindow_KeyUp('A', 0);
  EXPECT_FALSE(Ends([] { SaverWindow_MouseMove(0, 0, 9000, 9000); })) << "swallowed";
  EXPECT_FALSE(Ends([] { SaverWindow_MouseMove(0, 0, 9000, 9000); })) << "position now known";
  Answer(100, [this](frmEnterPass&) { Type(kPassword); });
  EXPECT_TRUE(Ends([] { SaverWindow_MouseMove(0, 0, 9045, 9000); }));
}

// The prompt's modal wait keeps timers running: a 1000 ms timer ticks 15 times during the 15 s
// timeout.
TEST_F(EndOfRun, TimersKeepFiringWhileThePromptIsOpen) {
  Protect(kPassword);
  int ticks = 0;
  Timer sceneTimer(1000, [&] { ++ticks; });
  sceneTimer.SetEnabled(true);
  EXPECT_FALSE(Ends([] { SaverWindow_KeyDown('A', 0); }));  // times out after 15 s
  EXPECT_EQ(ticks, 15);
}

// The typed password must appear neither on stderr nor in any stored value, and the field must
// mask it with '*'.
TEST_F(EndOfRun, TypedPasswordIsWrittenNowhere) {
  Protect(kPassword);
  ::testing::internal::CaptureStderr();
  Answer(100, [this](frmEnterPass& d) {
    forms.Type(kPassword);
    EXPECT_EQ(d.txtPassword.PasswordChar(), '*');
    forms.PressKey(kVkReturn);
  });
  EXPECT_TRUE(Ends([] { SaverWindow_KeyDown('A', 0); }));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find(kPassword), std::string::npos) << err;
  for (const auto& [key, value] : fp.store.values) {
    EXPECT_EQ(value.find(kPassword), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace varnok
