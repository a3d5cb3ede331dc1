// The keyboard in forms on Windows' controls: real key presses (SendInput) through the message
// pump, the focus as the window system reports it (GetFocus), and the layer's events.
#include "platform/win32/win32_form_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/services.h"
#include "platform/win32/win32_forms.h"
#include "platform/win32/win32_services.h"

namespace varnok {
namespace {

// A dialog with every kind of control that takes the keyboard, a default and a cancel button.
class frmKeys : public Form {
 public:
  // Builds the dialog and makes each handler append to log or typed, so tests compare what
  // happened as one string, e.g. "ok cancel help ".
  frmKeys() : Form("frmKeys") {
    SetCaption("Keys");
    SetBorderStyle(BorderStyle::FixedDialog);
    SetClientSize(300, 200);
    chkSound.Move(10, 10, 120, 17);
    chkSound.SetCaption("Sound");
    scrlMinutes.Move(10, 40, 150, 17);
    scrlMinutes.SetMax(60);
    scrlMinutes.SetLargeChange(10);
    txtPassword.Move(10, 70, 120, 20);
    txtPassword.SetPasswordChar('*');
    // Eight characters at most: ten typed keys leave "secret12".
    txtPassword.SetMaxLength(8);
    cmdOK.Move(10, 160, 65, 21);
    cmdOK.SetCaption("OK");
    // The default button answers Enter and the cancel button Esc when the focus is on a control
    // that is not a button.
    cmdOK.SetDefault(true);
    cmdCancel.Move(90, 160, 65, 21);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    cmdHelp.Move(170, 160, 65, 21);
    cmdHelp.SetCaption("Help");
    // Not in the order the controls were made: the buttons first, the scroll bar last.
    Control* order[] = {&cmdOK, &cmdCancel, &cmdHelp, &chkSound, &txtPassword, &scrlMinutes};
    // Index 0 makes cmdOK the control focused when the form shows.
    for (int i = 0; i < 6; ++i) order[i]->SetTabIndex(i);
    cmdOK.OnClick = [this] { log += "ok "; };
    cmdCancel.OnClick = [this] { log += "cancel "; };
    cmdHelp.OnClick = [this] { log += "help "; };
    // Records each character the box is sent, including those its length limit then refuses, so
    // typed can be longer than the box's text.
    txtPassword.OnKeyPress = [this](int16_t& ascii) { typed += static_cast<char>(ascii); };
    txtPassword.OnGotFocus = [this] { log += "focus "; };
  }
  // Members are built before the constructor body runs, which is why the body can place and
  // caption them.
  CheckBox chkSound{*this, "chkSound"};
  HScrollBar scrlMinutes{*this, "scrlMinutes"};
  TextBox txtPassword{*this, "txtPassword"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdCancel{*this, "cmdCancel"};
  CommandButton cmdHelp{*this, "cmdHelp"};
  std::string log;
  std::string typed;
};

// Only for controls that have a native peer, as each one passed here does.
HWND Handle(const Control& c) {
  return reinterpret_cast<HWND>(c.Peer()->NativeHandle());
}

// Lets the window system deliver what was sent, as the program does between its steps.
void Settle() {
  // Rounds of dispatching and sleeping let the system turn sent input into messages and the
  // program handle what those messages produce in turn.
  for (int i = 0; i < 5; ++i) {
    Sys().pump->DoEvents();
    Sys().pump->Sleep(10);
  }
}

// Presses and releases keys on the keyboard, each with Shift held when asked.
void Press(std::initializer_list<WORD> keys, bool shift = false) {
  // All events go in one SendInput call so no other input falls between them; with shift, Shift is
  // held across every key.
  std::vector<INPUT> in;
  auto key = [&](WORD vk, bool up) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    in.push_back(i);
  };
  if (shift) key(VK_SHIFT, false);
  for (WORD vk : keys) {
    key(vk, false);
    key(vk, true);
  }
  if (shift) key(VK_SHIFT, true);
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
  Settle();
}

class Win32FormKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Sys();
    InstallWin32Services();
    // Shown here so each test starts with the form active and cmdOK focused.
    form = std::make_unique<frmKeys>();
    form->Show();
    Settle();
  }
  void TearDown() override {
    // Destroyed first, while the Win32 services the form was made with are still installed.
    form.reset();
    Sys() = saved_;
  }
  std::string Focused() {
    // Maps the focused window back to the forms control owning it; "(none)" when no control is
    // found.
    Control* c = Win32FormsControlOf(GetFocus());
    return c != nullptr ? c->Name() : "(none)";
  }

  Services saved_;
  std::unique_ptr<frmKeys> form;
};

TEST_F(Win32FormKeysTest, TabAndShiftTabFollowTheTabOrderAndSkipWhatIsUnreachable) {
  // Key presses go to the foreground window, so the rest of the test needs the form there.
  ASSERT_EQ(GetForegroundWindow(), Handle(*form)) << "the shown form is the active window";
  EXPECT_EQ(Focused(), "cmdOK") << "a form shows with the first control in tab order focused";
  std::vector<std::string> visited;
  // Six presses go once round the six controls and end back on cmdOK.
  for (int i = 0; i < 6; ++i) {
    Press({VK_TAB});
    visited.push_back(Focused());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"cmdCancel", "cmdHelp", "chkSound", "txtPassword",
                                               "scrlMinutes", "cmdOK"}));
  form->cmdCancel.SetEnabled(false);
  form->chkSound.SetVisible(false);
  // From cmdOK, the first Tab skips the disabled cmdCancel to cmdHelp, the second skips the hidden
  // chkSound to txtPassword.
  Press({VK_TAB, VK_TAB});
  EXPECT_EQ(Focused(), "txtPassword");
  Press({VK_TAB}, true);
  EXPECT_EQ(Focused(), "cmdHelp") << "Shift+Tab goes back";
  EXPECT_TRUE(form->cmdHelp.HasFocus());
  // Once from the round of six Tabs, once from the two Tabs here; leaving it by Shift+Tab adds
  // nothing.
  EXPECT_EQ(form->log, "focus focus ") << "the text box heard each time it took the focus";
}

TEST_F(Win32FormKeysTest, ArrowKeysMoveAFocusedScrollBarAndSpaceTicksACheckBox) {
  form->scrlMinutes.SetFocus();
  ASSERT_EQ(Focused(), "scrlMinutes");
  struct Step {
    WORD key;
    int value;
  };
  // From 0: Right, Right give 2; Left gives 1; Page Down adds LargeChange 10, giving 11; End goes
  // to Max 60; Page Up takes 10 off, giving 50; Home returns to 0.
  for (const Step& s : {Step{VK_RIGHT, 1}, Step{VK_RIGHT, 2}, Step{VK_LEFT, 1}, Step{VK_NEXT, 11},
                        Step{VK_END, 60}, Step{VK_PRIOR, 50}, Step{VK_HOME, 0}}) {
    Press({s.key});
    EXPECT_EQ(form->scrlMinutes.Value(), s.value) << "key " << s.key;
  }
  form->chkSound.SetFocus();
  // Space toggles the focused check box, so a second press returns Value to 0.
  Press({VK_SPACE});
  EXPECT_EQ(form->chkSound.Value(), 1);
  Press({VK_SPACE});
  EXPECT_EQ(form->chkSound.Value(), 0);
}

TEST_F(Win32FormKeysTest, EnterPressesTheFocusedOrTheDefaultButtonAndEscTheCancelButton) {
  form->chkSound.SetFocus();
  // chkSound is no button, so Enter goes to the default cmdOK.
  Press({VK_RETURN});
  EXPECT_EQ(form->log, "ok ") << "Enter away from the buttons: the default button";
  Press({VK_ESCAPE});
  EXPECT_EQ(form->log, "ok cancel ");
  form->cmdHelp.SetFocus();
  Press({VK_RETURN});
  EXPECT_EQ(form->log, "ok cancel help ") << "Enter on a button presses that button";
  form->cmdCancel.SetEnabled(false);
  Press({VK_ESCAPE});
  // With cmdOK hidden and cmdCancel disabled, neither key has a button to press.
  form->cmdOK.SetVisible(false);
  form->txtPassword.SetFocus();
  form->log.clear();
  Press({VK_RETURN});
  EXPECT_EQ(form->log, "") << "an unreachable default or cancel button is not pressed";
  EXPECT_EQ(form->txtPassword.Text(), "") << "Enter types nothing";
}

TEST_F(Win32FormKeysTest, TypingFillsTheTextBoxUpToItsLimitBehindThePasswordCharacter) {
  form->txtPassword.SetFocus();
  // Letter key codes are the capitals; unshifted they type lower case, hence "secret".
  Press({'S', 'E', 'C', 'R', 'E', 'T', '1', '2', '3', '4'});
  EXPECT_EQ(form->txtPassword.Text(), "secret12") << "held to the length limit";
  EXPECT_EQ(form->typed, "secret1234") << "every character typed is a KeyPress";
  // Backspace removes the last of the eight kept characters.
  Press({VK_BACK});
  EXPECT_EQ(form->txtPassword.Text(), "secret1");
  EXPECT_EQ(SendMessageW(Handle(form->txtPassword), EM_GETPASSWORDCHAR, 0, 0), '*');
  // After txtPassword comes scrlMinutes, last in tab order.
  Press({VK_TAB});
  EXPECT_EQ(Focused(), "scrlMinutes");
  EXPECT_EQ(form->txtPassword.Text(), "secret1") << "Tab types nothing";
  // Shift+Tab from scrlMinutes lands on txtPassword again.
  Press({VK_TAB}, true);
  Press({'N', 'E', 'W'});
  EXPECT_EQ(form->txtPassword.Text(), "new") << "a field tabbed into is typed over";
}

TEST_F(Win32FormKeysTest, KeyPreviewLetsTheFormSeeAndSwallowKeysBeforeTheControl) {
  std::string seen;
  form->OnKeyDown = [&](int16_t& code, int16_t shift) {
    seen += "down:" + std::to_string(code) + (shift & kShiftMask ? "+shift " : " ");
    // Setting the code to 0 swallows the key: the control's KeyDown is not raised and, for Esc,
    // the cancel button is not pressed.
    if (code == 'X' || code == VK_ESCAPE) code = 0;
  };
  form->OnKeyUp = [&](int16_t& code, int16_t) { seen += "up:" + std::to_string(code) + " "; };
  form->OnKeyPress = [&](int16_t& ascii) {
    // Changing ascii changes the character the control receives, so b arrives as B.
    if (ascii == 'b') ascii = 'B';
  };
  int16_t controlDowns = 0;
  form->txtPassword.OnKeyDown = [&](int16_t&, int16_t) { ++controlDowns; };
  form->txtPassword.SetFocus();
  // Unshifted A types a into the box while the form's handlers stay silent.
  Press({'A'});
  EXPECT_EQ(seen, "") << "without KeyPreview the form hears nothing of its controls' keys";
  EXPECT_EQ(controlDowns, 1);

  form->SetKeyPreview(true);
  // X (88) is swallowed and types nothing; B (66) reaches the control and its b becomes B; Esc
  // (27) is swallowed. KeyUp is still reported for all three.
  Press({'X', 'B', VK_ESCAPE});
  EXPECT_EQ(form->txtPassword.Text(), "aB") << "X swallowed, b changed by the form";
  EXPECT_EQ(form->log, "focus ") << "a swallowed Esc presses no cancel button";
  EXPECT_EQ(controlDowns, 2) << "only B reached the control's KeyDown";
  EXPECT_EQ(seen, "down:88 up:88 down:66 up:66 down:27 up:27 ");
  seen.clear();
  // Shift's own KeyDown (16) comes first and carries the shift flag; its KeyUp comes last, after
  // C's (67).
  Press({'C'}, true);
  EXPECT_EQ(seen, "down:16+shift down:67+shift up:67 up:16 ") << "the shift state comes along";
  EXPECT_EQ(form->txtPassword.Text(), "aBC");
}

// A form with no control that takes the focus has the keys itself.
TEST_F(Win32FormKeysTest, AFormWithNothingFocusableGetsItsOwnKeyEvents) {
  Form plain("frmPlain");
  plain.SetClientSize(100, 50);
  std::vector<int16_t> downs;
  plain.OnKeyDown = [&](int16_t& code, int16_t) { downs.push_back(code); };
  plain.Show();
  plain.Activate();
  Settle();
  // The form's own window must have the focus, or the keys would go elsewhere.
  ASSERT_EQ(GetFocus(), Handle(plain));
  Press({'Q', VK_ESCAPE});
  // Both keys arrive as their virtual-key codes, Q as 81 and Esc as 27, with nothing swallowing
  // Esc.
  EXPECT_EQ(downs, (std::vector<int16_t>{'Q', VK_ESCAPE}));
}

}  // namespace
}  // namespace varnok
