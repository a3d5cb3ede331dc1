// The two password forms: layout, the field's limits and echo, keys, time-outs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/preferences.h"
#include "common/run_state.h"
#include "common/tests/dialog_testing.h"
#include "password/calc_passnum.h"
#include "password/exit_password.h"
#include "password/frm_enter_pass.h"
#include "password/frm_wrong_pass.h"
#include "platform/fresh_process.h"

namespace varnok {
namespace {

class PasswordForms : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToFreshProcess();
    TheRun().KeepOnTop = true;
    Prefs().PasswordHash = CalcPassnum(QStringLiteral("Brolt"));
  }
  // Runs the prompt with `answer` applied 200 ms after it opens.
  int16_t Prompt(const std::function<void(frmEnterPass&)>& answer) {
    fp.qtPump.At(fp.qtPump.Elapsed() + 200, [answer] {
      auto* d = OpenForm<frmEnterPass>("frmEnterPass");
      ASSERT_NE(d, nullptr);
      answer(*d);
    });
    return AskForExitPassword();
  }
  FormsPlatform fp;
};

TEST_F(PasswordForms, EnterPassLayout) {
  frmEnterPass d;
  EXPECT_EQ(d.size(), QSize(277, 143));
  EXPECT_TRUE(d.windowTitle().isEmpty());
  EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
  // Client coordinates sit inside the 3-pixel dialog frame.
  EXPECT_EQ(d.txtPassword->geometry(), QRect(99, 71, 137, 19));
  EXPECT_EQ(d.cmdOK->geometry(), QRect(31, 107, 65, 25));
  EXPECT_EQ(d.cmdCancel->geometry(), QRect(163, 107, 73, 25));
  EXPECT_EQ(d.Label1->text(),
            QStringLiteral("Please enter the correct password to leave the The  Unofficial Varnok "
                           "Screensaver (password is case sensitive)."));
  EXPECT_EQ(d.Label2->text(), QStringLiteral("Password:"));
  EXPECT_TRUE(d.cmdOK->isDefault());
  EXPECT_EQ(d.txtPassword->maxLength(), 20);
  EXPECT_EQ(d.txtPassword->echoMode(), QLineEdit::Password);
  EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtPassword")), d.txtPassword);
  EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), d.cmdOK);
  EXPECT_EQ(d.tmrTimeOut.Interval(), 15000u);
  EXPECT_FALSE(d.tmrTimeOut.Enabled()) << "stopped until the prompt starts it";
}

TEST_F(PasswordForms, WrongPassLayout) {
  frmWrongPass n;
  EXPECT_EQ(n.size(), QSize(309, 150));
  EXPECT_TRUE(n.windowTitle().isEmpty());
  EXPECT_EQ(n.Label1->text(), QStringLiteral("Incorrect Password:"));
  EXPECT_EQ(n.Label1->pos(), QPoint(24, 16));
  EXPECT_EQ(n.Label2->text(), QStringLiteral("Check your screen saver password and try again."));
  EXPECT_EQ(n.Image1->geometry(), QRect(188, 28, 97, 88));
  EXPECT_EQ(n.Command1->geometry(), QRect(88, 104, 65, 33));
  EXPECT_TRUE(n.Command1->isDefault());
  EXPECT_EQ(n.tmrTimeOut.Interval(), 10000u);
  EXPECT_TRUE(n.tmrTimeOut.Enabled()) << "started at load";
}

TEST_F(PasswordForms, FocusGoesToThePasswordFieldWhenShown) {
  const int16_t result = Prompt([](frmEnterPass& d) {
    EXPECT_EQ(QApplication::focusWidget(), d.txtPassword);
    // Typing without naming a widget goes where the focus is.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QStringLiteral("Brolt"));
    QTest::keyClick(focus, Qt::Key_Return);
  });
  EXPECT_EQ(result, kPasswordCorrect);
}

TEST_F(PasswordForms, FieldNeverGrowsPastTwentyCharactersOrShowsTheText) {
  Prefs().PasswordHash = CalcPassnum(QString(20, QLatin1Char('k')));
  // Typing on past the limit: the first 20 count, which here are right.
  EXPECT_EQ(Prompt([](frmEnterPass& d) {
              QTest::keyClicks(d.txtPassword, QString(25, QLatin1Char('k')));
              EXPECT_EQ(d.txtPassword->text().size(), 20);
              EXPECT_EQ(d.txtPassword->displayText(), QString(20, QLatin1Char('*')));
              QTest::keyClick(d.txtPassword, Qt::Key_Return);
            }),
            kPasswordCorrect);
  // Pasting a long text keeps only what fits.
  EXPECT_EQ(Prompt([](frmEnterPass& d) {
              QApplication::clipboard()->setText(QString(500, QChar(0xFF)));
              QTest::keyClick(d.txtPassword, Qt::Key_V, Qt::ControlModifier);
              EXPECT_EQ(d.txtPassword->text().size(), 20);
              QTest::keyClick(d.txtPassword, Qt::Key_Return);
            }),
            kPasswordWrong);
  // Control characters and a pasted line break neither crash nor pass.
  EXPECT_EQ(Prompt([](frmEnterPass& d) {
              for (char16_t c : {u'\x01', u'\x02', u'\x1b', u'\x7f', u'\t'}) {
                QTest::sendKeyEvent(QTest::Click, d.txtPassword, Qt::Key_unknown, QString(QChar(c)),
                                    Qt::NoModifier);
              }
              QApplication::clipboard()->setText(QStringLiteral("kk\nkk\r\0kk"));
              QTest::keyClick(d.txtPassword, Qt::Key_V, Qt::ControlModifier);
              QTest::keyClick(d.txtPassword, Qt::Key_Return);
            }),
            kPasswordWrong);
}

TEST_F(PasswordForms, CopyingTheFieldGivesNothing) {
  Prompt([](frmEnterPass& d) {
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClicks(d.txtPassword, QStringLiteral("Brolt"));
    QTest::keyClick(d.txtPassword, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(d.txtPassword, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(d.txtPassword, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    d.cmdCancel_Click();
  });
}

TEST_F(PasswordForms, PromptTimesOutAfterFifteenSecondsAsCancel) {
  EXPECT_EQ(AskForExitPassword(), kPasswordCancelled);
  EXPECT_EQ(fp.qtPump.Elapsed(), 15000u);
  // Typing does not restart the time-out.
  const uint64_t start = fp.qtPump.Elapsed();
  fp.qtPump.At(start + 14000, [] {
    QTest::keyClicks(OpenForm<frmEnterPass>("frmEnterPass")->txtPassword, QStringLiteral("Bro"));
  });
  EXPECT_EQ(AskForExitPassword(), kPasswordCancelled);
  EXPECT_EQ(fp.qtPump.Elapsed() - start, 15000u);
}

TEST_F(PasswordForms, NoticeClosesAfterTenSecondsOrOnEnterButNotOnEsc) {
  ShowWrongPassNotice();
  EXPECT_EQ(fp.qtPump.Elapsed(), 10000u);
  EXPECT_FALSE(TheRun().IgnoreKeys);

  fp.qtPump.At(fp.qtPump.Elapsed() + 100, [] {
    auto* n = OpenForm<frmWrongPass>("frmWrongPass");
    ASSERT_NE(n, nullptr);
    QTest::keyClick(n, Qt::Key_Escape);
    EXPECT_TRUE(n->isVisible()) << "no cancel button";
    EXPECT_TRUE(TheRun().IgnoreKeys) << "a key went down on the notice";
    TheRun().IgnoreKeys = false;
    QTest::keyClick(n->Command1, Qt::Key_Return);
  });
  const uint64_t start = fp.qtPump.Elapsed();
  ShowWrongPassNotice();
  EXPECT_EQ(fp.qtPump.Elapsed() - start, 100u);
  EXPECT_TRUE(TheRun().IgnoreKeys) << "the key that closed it is remembered until released";
}

}  // namespace
}  // namespace varnok
