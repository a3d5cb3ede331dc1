// The change-password dialog: which fields are open, the two messages, what is stored and when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/preferences.h"
#include "common/run_state.h"
#include "password/calc_passnum.h"
#include "password/frm_password.h"
#include "platform/errors.h"
#include "platform/fresh_process.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/test_backend.h"
#include "settings/settings_table.h"

namespace varnok {
namespace {

// The box text is compared exactly, so the carriage returns that break its lines are part of what
// this checks.
const char* const kWrongOld =
    "The Old Password is not correct.\r\rCheck your screen saver password, and try again.";
const char* const kMismatch =
    "The Password for New Password and Retype New\rPassword do not match.\r\rTry again.";

// Each setting write raises error 75, so a test can see how the dialog reacts when storing the new
// password fails; only SaveSetting is overridden.
class FailingStore : public MemoryStore {
 public:
  void SaveSetting(const std::string&, const std::string&, const std::string&,
                   const std::string&) override {
    RaiseError(75);
  }
};

class ChangePassword : public ::testing::Test {
 protected:
  // Each test starts from the state ResetToFreshProcess gives, so a password stored by one test
  // does not carry into the next.
  void SetUp() override { ResetToFreshProcess(); }
  void StoredPassword(const std::string& text) {
    // Sets both the live and the saved hash; the empty text hashes to 0 (see the CalcPassnum
    // examples), which the cases use for "no password".
    Prefs().PasswordHash = Prefs().SavedPasswordHash = CalcPassnum(text);
  }
  // Types into a field as the user does: a click into it, then the keys.
  void TypeInto(TextBox& field, const std::string& text) {
    // The click comes first because forms.Type sends keys to whichever control has the focus.
    forms.Click(field);
    forms.Type(text);
  }
  // Fills the fields as typed; null leaves a field alone.
  void Type(frmPassword& d, const char* old, const char* fresh, const char* retype) {
    // Old is typed before new: with a password set, the new and retype fields stay disabled until
    // the old field holds text, so typing them first would go nowhere.
    if (old) TypeInto(d.txtOld, old);
    if (fresh) TypeInto(d.txtNew, fresh);
    if (retype) TypeInto(d.txtRetype, retype);
  }
  // The fake platform records what the store was asked to write and which message boxes were
  // shown; the assertions read both.
  FakePlatform fp;
  TestForms forms;
};

// Each Rect is left, top, width, height; the two buttons share the row at top 104.
TEST_F(ChangePassword, Layout) {
  frmPassword d;
  EXPECT_EQ(d.Caption(), "Change Password");
  struct Place {
    Control* w;
    Rect rect;
  };
  const Place places[] = {{&d.lblOld, {8, 12, 109, 13}},    {&d.txtOld, {144, 8, 161, 21}},
                          {&d.lblNew, {8, 44, 113, 13}},    {&d.txtNew, {144, 40, 161, 21}},
                          {&d.lblRetype, {8, 76, 133, 13}}, {&d.txtRetype, {144, 72, 161, 21}},
                          {&d.cmdOK, {8, 104, 81, 25}},     {&d.cmdCancel, {224, 104, 81, 25}}};
  for (const Place& p : places) EXPECT_EQ(p.w->Bounds(), p.rect) << p.w->Name();
  EXPECT_EQ(d.lblRetype.Caption(), "Retype New Password:");
  for (TextBox* f : {&d.txtOld, &d.txtNew, &d.txtRetype}) {
    EXPECT_EQ(f->MaxLength(), 20);
    EXPECT_EQ(f->PasswordChar(), '*');
  }
  // Default and Cancel make Enter act as OK and Esc as Cancel, which CancelAndEscChangeNothing
  // depends on.
  EXPECT_TRUE(d.cmdOK.Default());
  EXPECT_TRUE(d.cmdCancel.Cancel());
}

TEST_F(ChangePassword, WhichFieldsAreOpen) {
  {
    SCOPED_TRACE("no password");
    frmPassword d;
    // With no stored password there is nothing to check, so the old field and its label are closed
    // and empty.
    EXPECT_FALSE(d.txtOld.Enabled());
    EXPECT_FALSE(d.lblOld.Enabled());
    EXPECT_TRUE(d.txtOld.Text().empty());
    for (Control* w :
         std::initializer_list<Control*>{&d.txtNew, &d.lblNew, &d.txtRetype, &d.lblRetype})
      EXPECT_TRUE(w->Enabled());
  }
  {
    SCOPED_TRACE("a password set");
    // With a password set, new and retype open only while the old field has text: one shifted key
    // opens them and backspace closes them again, so the state follows the field's contents rather
    // than unlocking once.
    StoredPassword("Brolt");
    frmPassword d;
    d.Show();
    EXPECT_TRUE(d.txtOld.Enabled());
    EXPECT_FALSE(d.txtNew.Enabled());
    EXPECT_FALSE(d.lblRetype.Enabled());
    // ASSERT, because the key presses below go to the focused control and would test nothing if
    // the focus were elsewhere.
    ASSERT_EQ(forms.Focused(), &d.txtOld);
    forms.PressKey('B', kShiftMask);
    EXPECT_TRUE(d.txtNew.Enabled());
    EXPECT_TRUE(d.lblRetype.Enabled());
    forms.PressKey(kVkBack);
    EXPECT_FALSE(d.txtNew.Enabled());
    EXPECT_FALSE(d.lblRetype.Enabled());
  }
}

TEST_F(ChangePassword, OkCases) {
  // One row drives one dialog from a stored password through the typed texts to OK, then checks
  // the box shown, the focus, the writes and the live hash.
  struct Case {
    const char* what;
    const char* stored;  // the current password, "" for none
    const char *old, *fresh, *retype;
    const char* message;  // expected box text, or null
    // A pointer to member, applied to the dialog of the row, for the field that should hold the
    // focus after the message.
    TextBox frmPassword::*focus;
    std::vector<std::string> writes;
    int32_t hashAfter;
  };
  // The first row's 208566 matches the weighting the CalcPassnum examples show, each code squared
  // times its 1-based position: 66²·1 + 114²·2 + 111²·3 + 108²·4 + 116²·5 + 32²·6 + 55²·7 =
  // 208566. The wrong-old row differs from the stored password only in case, which is enough to
  // fail.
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
       CalcPassnum("Brolt")},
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
       CalcPassnum("Brolt")},
      {"a change",
       "Brolt",
       "Brolt",
       "Varnok",
       "Varnok",
       nullptr,
       nullptr,
       {"Password=" + std::to_string(CalcPassnum("Varnok"))},
       CalcPassnum("Varnok")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // All rows share one fixture, so the settings state and the fake's logs are cleared each time;
    // otherwise writes and boxes from an earlier row would be counted again.
    ResetSettingsState();
    fp.store.writes.clear();
    fp.boxes.shown.clear();
    StoredPassword(k.stored);
    frmPassword d;
    d.Show();
    // Rows without a stored password pass null for old, since that field is closed.
    Type(d, k.old, k.fresh, k.retype);
    // OK is invoked directly here; the Enter key path is covered by the Default check in Layout.
    d.cmdOK_Click();
    EXPECT_EQ(fp.store.writes, k.writes);
    EXPECT_EQ(Prefs().PasswordHash, k.hashAfter);
    // Success means no message, and the form both unloaded and reported as accepted.
    if (!k.message) {
      EXPECT_TRUE(fp.boxes.shown.empty());
      EXPECT_TRUE(d.Unloaded());
      EXPECT_TRUE(d.Accepted());
      continue;
    }
    // On a failure there is exactly one error box titled like the dialog, the form stays open,
    // both new fields are emptied and the focus goes to the row's field.
    ASSERT_EQ(fp.boxes.shown.size(), 1u);
    EXPECT_EQ(fp.boxes.shown[0].text, k.message);
    EXPECT_EQ(fp.boxes.shown[0].title, "Change Password");
    EXPECT_EQ(fp.boxes.shown[0].flags & kMbIconError, kMbIconError);
    EXPECT_FALSE(d.Unloaded());
    EXPECT_TRUE(d.txtNew.Text().empty());
    EXPECT_TRUE(d.txtRetype.Text().empty());
    TextBox* focus = &(d.*(k.focus));
    EXPECT_EQ(forms.Focused(), focus);
    // The old field keeps what was typed, selected from 0 to its end, so the next keys replace it.
    if (k.old) {
      EXPECT_EQ(d.txtOld.Text(), k.old) << "the old field keeps its text";
      EXPECT_EQ(d.txtOld.SelStart(), 0);
      EXPECT_EQ(d.txtOld.SelLength(), static_cast<int>(d.txtOld.Text().size())) << "selected";
    }
  }
}

TEST_F(ChangePassword, FocusSelectsTheWholeField) {
  StoredPassword("Brolt");
  frmPassword d;
  d.Show();
  TypeInto(d.txtOld, "abc");
  TypeInto(d.txtNew, "defg");
  // Shift+Tab back to the old field, then Tab forward: arriving in the new field must select all
  // four characters of "defg".
  forms.PressKey(kVkTab, kShiftMask);
  ASSERT_EQ(forms.Focused(), &d.txtOld);
  forms.PressKey(kVkTab);
  ASSERT_EQ(forms.Focused(), &d.txtNew);
  EXPECT_EQ(d.txtNew.SelStart(), 0);
  EXPECT_EQ(d.txtNew.SelLength(), 4);
}

TEST_F(ChangePassword, CancelAndEscChangeNothing) {
  StoredPassword("Brolt");
  // The same flow runs once with the Cancel button and once with Esc, each on a fresh dialog.
  for (bool esc : {false, true}) {
    frmPassword d;
    d.Show();
    Type(d, "Brolt", "x", "x");
    if (esc) {
      forms.PressKey(kVkEscape);
    } else {
      forms.Click(d.cmdCancel);
    }
    EXPECT_TRUE(d.Unloaded());
    EXPECT_FALSE(d.Accepted());
    EXPECT_TRUE(d.txtOld.Text().empty()) << "typed texts are cleared";
  }
  // After both passes nothing was written and the live hash is still that of "Brolt".
  EXPECT_TRUE(fp.store.writes.empty());
  EXPECT_EQ(Prefs().PasswordHash, CalcPassnum("Brolt"));
}

TEST_F(ChangePassword, TypedTextGoesNowhere) {
  frmPassword d;
  d.Show();
  // Standard error is captured across a mismatch and a successful change: the message box text
  // reaches it (found by its title), but neither typed text does, and the store receives only the
  // hash.
  testing::internal::CaptureStderr();
  Type(d, nullptr, "Secret9", "Secret8");
  d.cmdOK_Click();  // the mismatch message
  TypeInto(d.txtNew, "Secret9");
  TypeInto(d.txtRetype, "Secret9");
  d.cmdOK_Click();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Change Password"), std::string::npos) << "the message box was echoed";
  EXPECT_EQ(err.find("Secret"), std::string::npos);
  for (const std::string& w : fp.store.writes) EXPECT_EQ(w.find("Secret"), std::string::npos);
  EXPECT_EQ(fp.store.writes,
            (std::vector<std::string>{"Password=" + std::to_string(CalcPassnum("Secret9"))}));
}

TEST_F(ChangePassword, AFailedWriteKeepsTheOldPassword) {
  StoredPassword("Brolt");
  FailingStore failing;
  // Sys().store is pointed at a local, so the failing store is used only for the rest of this
  // test.
  Sys().store = &failing;
  frmPassword d;
  d.Show();
  Type(d, "Brolt", "New", "New");
  d.cmdOK_Click();
  ASSERT_EQ(fp.boxes.shown.size(), 1u);
  EXPECT_NE(fp.boxes.shown[0].text.find("Error Number: 75"), std::string::npos);
  EXPECT_FALSE(d.Unloaded());
  // Neither hash moves when the write fails, so the old password stays in force.
  EXPECT_EQ(Prefs().PasswordHash, CalcPassnum("Brolt"));
  EXPECT_EQ(Prefs().SavedPasswordHash, CalcPassnum("Brolt"));
}

}  // namespace
}  // namespace varnok
