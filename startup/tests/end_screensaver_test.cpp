// The end of a run from the saver window, each outcome of the password prompt, in virtual time.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

#include "common/preferences.h"
#include "common/run_state.h"
#include "common/tests/dialog_testing.h"
#include "password/calc_passnum.h"
#include "password/exit_password.h"
#include "password/frm_enter_pass.h"
#include "password/frm_wrong_pass.h"
#include "platform/system_calls.h"
#include "platform/timer.h"
#include "startup/saver_input.h"
#include "startup/tests/recording_parts.h"

namespace varnok {
namespace {

constexpr const char* kPassword = "Ostrel 7";

class EndOfRun : public ::testing::Test {
 protected:
  void SetUp() override {
    StartRecordedRun();
    TheRun().PlatformId = 1;
    Prefs().Settings.SoundEnabled = 1;
    ShowCursor(false);  // hidden for the run, as the start-up leaves it
  }
  void Protect(const QString& password) {
    Prefs().Settings.PWProtected = 1;
    Prefs().PasswordHash = CalcPassnum(password);
  }
  static bool Ends(const std::function<void()>& input) { return EndsTheProcess(input); }
  // Answers the password dialog `atMs` after it opens.
  void Answer(uint64_t atMs, const std::function<void(frmEnterPass&)>& answer) {
    fp.qtPump.At(fp.qtPump.Elapsed() + atMs, [answer] {
      auto* dialog = OpenForm<frmEnterPass>("frmEnterPass");
      ASSERT_NE(dialog, nullptr) << "the password dialog is not open";
      answer(*dialog);
    });
  }
  static void Type(frmEnterPass& d, const QString& text) {
    QTest::keyClicks(d.txtPassword, text);
    QTest::keyClick(d.txtPassword, Qt::Key_Return);
  }

  FormsPlatform fp;
};

struct Row {
  const char* situation;
  bool errorBoxOpen;
  bool protectedRun;
  std::function<void(frmEnterPass&)> answer;  // empty: nobody answers
  bool ends;
  int16_t result;
  bool noticeShown;
};

TEST_F(EndOfRun, OutcomeTable) {
  const Row rows[] = {
      {"an error report is open", true, true, nullptr, false, kPasswordNone, false},
      {"protection off", false, false, nullptr, true, kPasswordNone, false},
      {"correct password, Enter", false, true, [](frmEnterPass& d) { Type(d, kPassword); }, true,
       kPasswordCorrect, false},
      {"correct password, OK clicked", false, true,
       [](frmEnterPass& d) {
         QTest::keyClicks(d.txtPassword, kPassword);
         QTest::mouseClick(d.cmdOK, Qt::LeftButton);
       },
       true, kPasswordCorrect, false},
      {"Cancel", false, true,
       [](frmEnterPass& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); }, false,
       kPasswordCancelled, false},
      {"Esc", false, true,
       [](frmEnterPass& d) {
         QTest::keyClicks(d.txtPassword, kPassword);
         QTest::keyClick(d.txtPassword, Qt::Key_Escape);
       },
       false, kPasswordCancelled, false},
      {"closed otherwise", false, true, [](frmEnterPass& d) { d.close(); }, false,
       kPasswordCancelled, false},
      {"15 s without an answer", false, true, nullptr, false, kPasswordCancelled, false},
      {"wrong password", false, true, [](frmEnterPass& d) { Type(d, "ostrel 7"); }, false,
       kPasswordWrong, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.situation);
    SetUp();
    fp.store.writes.clear();
    fp.protection.calls.clear();
    if (row.protectedRun) Protect(kPassword);
    if (row.errorBoxOpen) fp.windows.captions.insert("The Unofficial Varnok Screensaver");
    if (row.answer) Answer(500, row.answer);
    bool noticeSeen = false;
    if (row.noticeShown) {
      fp.qtPump.At(fp.qtPump.Elapsed() + 1000, [&] {
        auto* notice = OpenForm<frmWrongPass>("frmWrongPass");
        noticeSeen = notice != nullptr;
        if (notice) QTest::mouseClick(notice->Command1, Qt::LeftButton);
      });
    }
    // Whether the cursor shows while the prompt is open (nothing when there is no prompt).
    std::optional<bool> cursorAtPrompt;
    fp.qtPump.At(fp.qtPump.Elapsed() + 100, [&] {
      if (OpenForm<QWidget>("frmEnterPass")) cursorAtPrompt = CursorCount() >= 0;
    });
    const uint64_t start = fp.qtPump.Elapsed();
    const bool ended = Ends([] { SaverWindow_KeyDown('A', 0); });
    fp.windows.captions.clear();

    EXPECT_EQ(ended, row.ends);
    EXPECT_EQ(cursorAtPrompt,
              row.protectedRun && !row.errorBoxOpen ? std::optional<bool>(true) : std::nullopt);
    EXPECT_EQ(PasswordResult, row.result);
    EXPECT_EQ(noticeSeen, row.noticeShown);
    EXPECT_EQ(OpenForm<QWidget>("frmEnterPass"), nullptr);
    EXPECT_EQ(OpenForm<QWidget>("frmWrongPass"), nullptr);
    if (ended) {
      EXPECT_GE(CursorCount(), 0) << "cursor shown";
      EXPECT_EQ(Doubles().Count("UnloadSaverWindow"), 1);
      EXPECT_EQ(fp.store.writes, std::vector<std::string>{"Volume=3000"});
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
    if (row.result == kPasswordCancelled || row.result == kPasswordWrong) {
      EXPECT_EQ(Doubles().Count("MakeSaverTopMost"), 1);
    }
    if (row.result == kPasswordWrong) {
      EXPECT_EQ(Doubles().Count("UpdatePrimary"), 2) << "the scene is repainted around the notice";
      EXPECT_TRUE(TheRun().IgnoreFirstMouse);
    }
    if (!row.answer && row.protectedRun && !row.errorBoxOpen) {
      EXPECT_EQ(fp.qtPump.Elapsed() - start, 15000u) << "the prompt times out after 15 s";
    }
  }
}

TEST_F(EndOfRun, NoPasswordSetMeansAnEmptyFieldIsRight) {
  Protect(QString());
  Answer(100, [](frmEnterPass& d) { QTest::keyClick(d.txtPassword, Qt::Key_Return); });
  EXPECT_TRUE(Ends([] { SaverWindow_MouseDown(1, 0, 100, 100); }));
  EXPECT_EQ(PasswordResult, kPasswordCorrect);
  EXPECT_TRUE(fp.protection.calls.empty()) << "no password: the desktop was never taken";
}

TEST_F(EndOfRun, KeyHeldFromTheNoticeDoesNotAskAgainUntilReleased) {
  Protect(kPassword);
  Answer(100, [](frmEnterPass& d) { Type(d, "nope"); });
  fp.qtPump.At(300, [] {
    auto* notice = OpenForm<frmWrongPass>("frmWrongPass");
    ASSERT_NE(notice, nullptr);
    QTest::keyClick(notice->Command1, Qt::Key_Return);  // closes it; the key is still held
  });
  EXPECT_FALSE(Ends([] { SaverWindow_KeyDown('A', 0); }));
  EXPECT_TRUE(TheRun().IgnoreKeys);
  // The held Enter repeats at the saver window: nothing happens, no dialog opens.
  const uint64_t before = fp.qtPump.Elapsed();
  EXPECT_FALSE(Ends([] { SaverWindow_KeyDown(13, 0); }));
  EXPECT_FALSE(Ends([] { SaverWindow_KeyDown(13, 0); }));
  EXPECT_EQ(fp.qtPump.Elapsed(), before) << "no dialog was shown";
  SaverWindow_KeyUp(13, 0);
  EXPECT_FALSE(TheRun().IgnoreKeys);
  // The next press asks again.
  Answer(100, [](frmEnterPass& d) { Type(d, kPassword); });
  EXPECT_TRUE(Ends([] { SaverWindow_KeyDown(13, 0); }));
}

TEST_F(EndOfRun, NoticeTimesOutAfterTenSecondsAndTheNextMouseEventIsSwallowed) {
  Protect(kPassword);
  Answer(100, [](frmEnterPass& d) { Type(d, "wrong"); });
  EXPECT_FALSE(Ends([] { SaverWindow_KeyDown('A', 0); }));
  EXPECT_EQ(fp.qtPump.Elapsed(), 100u + 10000u) << "notice closes itself after 10 s";
  SaverWindow_KeyUp('A', 0);
  EXPECT_FALSE(Ends([] { SaverWindow_MouseMove(0, 0, 9000, 9000); })) << "swallowed";
  EXPECT_FALSE(Ends([] { SaverWindow_MouseMove(0, 0, 9000, 9000); })) << "position now known";
  Answer(100, [](frmEnterPass& d) { Type(d, kPassword); });
  EXPECT_TRUE(Ends([] { SaverWindow_MouseMove(0, 0, 9045, 9000); }));
}

TEST_F(EndOfRun, TimersKeepFiringWhileThePromptIsOpen) {
  Protect(kPassword);
  int ticks = 0;
  Timer sceneTimer(1000, [&] { ++ticks; });
  sceneTimer.SetEnabled(true);
  EXPECT_FALSE(Ends([] { SaverWindow_KeyDown('A', 0); }));  // times out after 15 s
  EXPECT_EQ(ticks, 15);
}

TEST_F(EndOfRun, TypedPasswordIsWrittenNowhere) {
  Protect(kPassword);
  ::testing::internal::CaptureStderr();
  Answer(100, [](frmEnterPass& d) {
    QTest::keyClicks(d.txtPassword, kPassword);
    EXPECT_EQ(d.txtPassword->displayText(), QString(8, QLatin1Char('*')));
    QTest::keyClick(d.txtPassword, Qt::Key_Return);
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
