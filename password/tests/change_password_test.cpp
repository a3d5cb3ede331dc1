// The change-password dialog: which fields are open, the two messages, what is stored and when.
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
#include "password/frm_password.h"
#include "platform/errors.h"
#include "platform/fresh_process.h"
#include "settings/settings_table.h"

namespace varnok {
namespace {

const char* const kWrongOld =
    "The Old Password is not correct.\r\rCheck your screen saver password, and try again.";
const char* const kMismatch =
    "The Password for New Password and Retype New\rPassword do not match.\r\rTry again.";

class FailingStore : public MemoryStore {
 public:
  void SaveSetting(const std::string&, const std::string&, const std::string&,
                   const std::string&) override {
    RaiseError(75);
  }
};

class ChangePassword : public ::testing::Test {
 protected:
  void SetUp() override { ResetToFreshProcess(); }
  void StoredPassword(const QString& text) {
    Prefs().PasswordHash = Prefs().SavedPasswordHash = CalcPassnum(text);
  }
  // Fills the fields as typed; null leaves a field alone.
  static void Type(frmPassword& d, const char* old, const char* fresh, const char* retype) {
    if (old) QTest::keyClicks(d.txtOld, QString::fromUtf8(old));
    if (fresh) QTest::keyClicks(d.txtNew, QString::fromUtf8(fresh));
    if (retype) QTest::keyClicks(d.txtRetype, QString::fromUtf8(retype));
  }
  FormsPlatform fp;
};

TEST_F(ChangePassword, Layout) {
  frmPassword d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Change Password"));
  struct Place {
    QWidget* w;
    QRect rect;
  };
  const Place places[] = {{d.lblOld, {8, 12, 109, 13}},    {d.txtOld, {144, 8, 161, 21}},
                          {d.lblNew, {8, 44, 113, 13}},    {d.txtNew, {144, 40, 161, 21}},
                          {d.lblRetype, {8, 76, 133, 13}}, {d.txtRetype, {144, 72, 161, 21}},
                          {d.cmdOK, {8, 104, 81, 25}},     {d.cmdCancel, {224, 104, 81, 25}}};
  for (const Place& p : places)
    EXPECT_EQ(p.w->geometry(), p.rect) << p.w->objectName().toStdString();
  EXPECT_EQ(d.lblRetype->text(), QStringLiteral("Retype New Password:"));
  for (QLineEdit* f : {d.txtOld, d.txtNew, d.txtRetype}) {
    EXPECT_EQ(f->maxLength(), 20);
    EXPECT_EQ(f->echoMode(), QLineEdit::Password);
  }
  EXPECT_TRUE(d.cmdOK->isDefault());
}

TEST_F(ChangePassword, WhichFieldsAreOpen) {
  {
    SCOPED_TRACE("no password");
    frmPassword d;
    EXPECT_FALSE(d.txtOld->isEnabled());
    EXPECT_FALSE(d.lblOld->isEnabled());
    EXPECT_TRUE(d.txtOld->text().isEmpty());
    for (QWidget* w : std::initializer_list<QWidget*>{d.txtNew, d.lblNew, d.txtRetype, d.lblRetype})
      EXPECT_TRUE(w->isEnabled());
  }
  {
    SCOPED_TRACE("a password set");
    StoredPassword(QStringLiteral("Brolt"));
    frmPassword d;
    EXPECT_TRUE(d.txtOld->isEnabled());
    EXPECT_FALSE(d.txtNew->isEnabled());
    EXPECT_FALSE(d.lblRetype->isEnabled());
    QTest::keyClick(d.txtOld, Qt::Key_B);
    EXPECT_TRUE(d.txtNew->isEnabled());
    EXPECT_TRUE(d.lblRetype->isEnabled());
    QTest::keyClick(d.txtOld, Qt::Key_Backspace);
    EXPECT_FALSE(d.txtNew->isEnabled());
    EXPECT_FALSE(d.lblRetype->isEnabled());
  }
}

TEST_F(ChangePassword, OkCases) {
  struct Case {
    const char* what;
    const char* stored;  // the current password, "" for none
    const char *old, *fresh, *retype;
    const char* message;  // expected box text, or null
    QLineEdit* frmPassword::*focus;
    std::vector<std::string> writes;
    int32_t hashAfter;
  };
  const Case cases[] = {
      {"first password",
       "",
       nullptr,
       "Brolt 7",
       "Brolt 7",
       nullptr,
       nullptr,
       {"Password=208566"},
       208566},
      {"wrong old password",
       "Brolt",
       "brolt",
       "New",
       "New",
       kWrongOld,
       &frmPassword::txtOld,
       {},
       CalcPassnum(QStringLiteral("Brolt"))},
      {"new texts differ in case",
       "",
       nullptr,
       "Brolt",
       "brolt",
       kMismatch,
       &frmPassword::txtNew,
       {},
       0},
      {"both new empty removes the password",
       "Brolt",
       "Brolt",
       "",
       "",
       nullptr,
       nullptr,
       {"Password=0"},
       0},
      {"the same password again writes nothing",
       "Brolt",
       "Brolt",
       "Brolt",
       "Brolt",
       nullptr,
       nullptr,
       {},
       CalcPassnum(QStringLiteral("Brolt"))},
      {"a change",
       "Brolt",
       "Brolt",
       "Varnok",
       "Varnok",
       nullptr,
       nullptr,
       {"Password=" + std::to_string(CalcPassnum(QStringLiteral("Varnok")))},
       CalcPassnum(QStringLiteral("Varnok"))},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetSettingsState();
    fp.store.writes.clear();
    fp.boxes.shown.clear();
    StoredPassword(QString::fromUtf8(k.stored));
    frmPassword d;
    d.show();
    Type(d, k.old, k.fresh, k.retype);
    d.cmdOK_Click();
    EXPECT_EQ(fp.store.writes, k.writes);
    EXPECT_EQ(Prefs().PasswordHash, k.hashAfter);
    if (!k.message) {
      EXPECT_TRUE(fp.boxes.shown.empty());
      EXPECT_TRUE(d.Unloaded());
      EXPECT_TRUE(d.Accepted());
      continue;
    }
    ASSERT_EQ(fp.boxes.shown.size(), 1u);
    EXPECT_EQ(fp.boxes.shown[0].text, k.message);
    EXPECT_EQ(fp.boxes.shown[0].title, "Change Password");
    EXPECT_EQ(fp.boxes.shown[0].flags & kMbIconError, kMbIconError);
    EXPECT_FALSE(d.Unloaded());
    EXPECT_TRUE(d.txtNew->text().isEmpty());
    EXPECT_TRUE(d.txtRetype->text().isEmpty());
    QLineEdit* focus = d.*(k.focus);
    EXPECT_EQ(d.focusWidget(), focus);
    if (k.old) {
      EXPECT_EQ(d.txtOld->text(), QString::fromUtf8(k.old)) << "the old field keeps its text";
      EXPECT_EQ(d.txtOld->selectedText(), d.txtOld->text()) << "selected";
    }
  }
}

TEST_F(ChangePassword, FocusSelectsTheWholeField) {
  StoredPassword(QStringLiteral("Brolt"));
  frmPassword d;
  d.show();
  QTest::keyClicks(d.txtOld, QStringLiteral("abc"));
  QTest::keyClicks(d.txtNew, QStringLiteral("defg"));
  d.txtOld->setFocus();
  QApplication::processEvents();
  d.txtNew->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(d.txtNew->selectionStart(), 0);
  EXPECT_EQ(d.txtNew->selectionLength(), 4);
}

TEST_F(ChangePassword, CancelAndEscChangeNothing) {
  StoredPassword(QStringLiteral("Brolt"));
  for (bool esc : {false, true}) {
    frmPassword d;
    d.show();
    Type(d, "Brolt", "x", "x");
    if (esc) {
      QTest::keyClick(&d, Qt::Key_Escape);
    } else {
      d.cmdCancel->click();
    }
    EXPECT_TRUE(d.Unloaded());
    EXPECT_FALSE(d.Accepted());
    EXPECT_TRUE(d.txtOld->text().isEmpty()) << "typed texts are cleared";
  }
  EXPECT_TRUE(fp.store.writes.empty());
  EXPECT_EQ(Prefs().PasswordHash, CalcPassnum(QStringLiteral("Brolt")));
}

TEST_F(ChangePassword, TypedTextGoesNowhere) {
  frmPassword d;
  d.show();
  QApplication::clipboard()->setText(QStringLiteral("before"));
  testing::internal::CaptureStderr();
  for (QLineEdit* f : {d.txtNew, d.txtRetype}) {
    QTest::keyClicks(f, QStringLiteral("Secret1"));
    QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(f, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f->contextMenuPolicy(), Qt::NoContextMenu);
    f->clear();
  }
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
  Type(d, nullptr, "Secret9", "Secret8");
  d.cmdOK_Click();  // the mismatch message
  QTest::keyClicks(d.txtNew, QStringLiteral("Secret9"));
  QTest::keyClicks(d.txtRetype, QStringLiteral("Secret9"));
  d.cmdOK_Click();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Change Password"), std::string::npos) << "the message box was echoed";
  EXPECT_EQ(err.find("Secret"), std::string::npos);
  for (const std::string& w : fp.store.writes) EXPECT_EQ(w.find("Secret"), std::string::npos);
  EXPECT_EQ(fp.store.writes,
            (std::vector<std::string>{"Password=" +
                                      std::to_string(CalcPassnum(QStringLiteral("Secret9")))}));
}

TEST_F(ChangePassword, AFailedWriteKeepsTheOldPassword) {
  StoredPassword(QStringLiteral("Brolt"));
  FailingStore failing;
  Sys().store = &failing;
  frmPassword d;
  d.show();
  Type(d, "Brolt", "New", "New");
  d.cmdOK_Click();
  ASSERT_EQ(fp.boxes.shown.size(), 1u);
  EXPECT_NE(fp.boxes.shown[0].text.find("Error Number: 75"), std::string::npos);
  EXPECT_FALSE(d.Unloaded());
  EXPECT_EQ(Prefs().PasswordHash, CalcPassnum(QStringLiteral("Brolt")));
  EXPECT_EQ(Prefs().SavedPasswordHash, CalcPassnum(QStringLiteral("Brolt")));
}

}  // namespace
}  // namespace varnok
