// The forms layer on Windows' controls, driven through the window system's own messages.
#include "platform/win32/win32_forms.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/win_api.h"

namespace varnok {
namespace {

// A dialog laid out like the settings dialog's corner: a picture, a label, a check box, a scroll
// bar, a text box and a button.
class frmSample : public Form {
 public:
  frmSample() : Form("frmSample") {
    SetCaption("Sample");
    SetBorderStyle(BorderStyle::FixedDialog);
    SetClientSize(339, 382);
    picVolume.Move(20, 30, 100, 20);
    picVolume.SetBackColor(Rgb(10, 200, 30));
    picVolume.Cls();
    lblMinutes.Move(20, 60, 100, 16);
    lblMinutes.SetCaption("10");
    chkSound.Move(20, 90, 120, 17);
    chkSound.SetCaption("Enable Sound");
    chkSound.OnClick = [this] { ++clicks; };
    scrlMinutes.Move(20, 120, 150, 17);
    scrlMinutes.SetMax(60);
    scrlMinutes.SetLargeChange(10);
    scrlMinutes.OnChange = [this] { ++changes; };
    txtPassword.Move(20, 150, 120, 20);
    txtPassword.SetPasswordChar('*');
    txtPassword.SetMaxLength(8);
    cmdOK.Move(250, 340, 73, 25);
    cmdOK.SetCaption("OK");
    cmdOK.OnClick = [this] { ++oks; };
  }
  PictureBox picVolume{*this, "picVolume"};
  Label lblMinutes{*this, "lblMinutes"};
  CheckBox chkSound{*this, "chkSound"};
  HScrollBar scrlMinutes{*this, "scrlMinutes"};
  TextBox txtPassword{*this, "txtPassword"};
  CommandButton cmdOK{*this, "cmdOK"};
  int clicks = 0, changes = 0, oks = 0;
};

HWND Handle(const Control& c) {
  return reinterpret_cast<HWND>(c.Peer()->NativeHandle());
}

class Win32FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Sys();
    InstallWin32Services();
    if (Win32FormsScale() != 1.0) GTEST_SKIP() << "the screen is not at 96 DPI";
    form = std::make_unique<frmSample>();
    form->Show();
    Sys().pump->DoEvents();
  }
  void TearDown() override {
    form.reset();
    Sys() = saved_;
  }
  // Lets the window system deliver what was posted, as the program does between its steps.
  static void Settle() {
    for (int i = 0; i < 5; ++i) {
      Sys().pump->DoEvents();
      Sys().pump->Sleep(10);
    }
  }

  // A left click at (x, y) of the control, given as a user gives it.
  static void Click(const Control& c, int x, int y) {
    POINT p{x, y};
    ClientToScreen(Handle(c), &p);
    SetCursorPos(p.x, p.y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
    Settle();
  }

  Services saved_;
  std::unique_ptr<frmSample> form;
};

TEST_F(Win32FormsTest, TheClientAreaAndTheControlsAreAtTheGivenPixels) {
  RECT client;
  GetClientRect(Handle(*form), &client);
  EXPECT_EQ(client.right, 339);
  EXPECT_EQ(client.bottom, 382);
  for (const Control* c :
       std::initializer_list<const Control*>{&form->picVolume, &form->chkSound, &form->scrlMinutes,
                                             &form->txtPassword, &form->cmdOK}) {
    RECT r;
    GetWindowRect(Handle(*c), &r);
    MapWindowPoints(nullptr, Handle(*form), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ((Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}), c->Bounds()) << c->Name();
  }
  wchar_t caption[64] = {};
  GetWindowTextW(Handle(*form), caption, 64);
  EXPECT_STREQ(caption, L"Sample");
}

TEST_F(Win32FormsTest, PictureBoxShowsItsDrawing) {
  UpdateWindow(Handle(*form));
  UpdateWindow(Handle(form->picVolume));
  HDC dc = GetDC(Handle(form->picVolume));
  const COLORREF c = GetPixel(dc, 50, 10);
  ReleaseDC(Handle(form->picVolume), dc);
  EXPECT_EQ(Rgb(GetRValue(c), GetGValue(c), GetBValue(c)), Rgb(10, 200, 30));
}

// The parts the system's controls keep: a scroll bar's arrows and track under the pointer, and
// typing into a text box. Clicks and keys the forms layer decides are in the conformance table.
TEST_F(Win32FormsTest, AScrollBarsOwnPartsAndTypingReachTheControlsEvents) {
  Click(form->scrlMinutes, 100, 8);  // the track right of the thumb
  EXPECT_EQ(form->scrlMinutes.Value(), 10);
  Click(form->scrlMinutes, 150 - 8, 8);  // the right arrow
  EXPECT_EQ(form->scrlMinutes.Value(), 11);
  EXPECT_EQ(form->changes, 2);
  EXPECT_EQ(GetScrollPos(Handle(form->scrlMinutes), SB_CTL), 11);

  form->txtPassword.SetFocus();
  for (wchar_t ch : std::wstring(L"secret1234"))
    PostMessageW(Handle(form->txtPassword), WM_CHAR, ch, 0);
  Settle();
  EXPECT_EQ(form->txtPassword.Text(), "secret12") << "held to the length limit";
  EXPECT_EQ(SendMessageW(Handle(form->txtPassword), EM_GETPASSWORDCHAR, 0, 0), '*');
}

// A keyboard user sees which scroll bar has the focus: a dotted frame one pixel inside its edge,
// gone when the focus moves on.
TEST_F(Win32FormsTest, AFocusedScrollBarShowsAFocusFrame) {
  auto insideRow = [this] {
    HWND h = Handle(form->scrlMinutes);
    UpdateWindow(h);
    HDC dc = GetDC(h);
    std::vector<COLORREF> row;
    for (int x = 20; x < 120; ++x) row.push_back(GetPixel(dc, x, 1));
    ReleaseDC(h, dc);
    return row;
  };
  form->cmdOK.SetFocus();
  Settle();
  const std::vector<COLORREF> without = insideRow();
  form->scrlMinutes.SetFocus();
  Settle();
  ASSERT_EQ(GetFocus(), Handle(form->scrlMinutes));
  const std::vector<COLORREF> with = insideRow();
  int changed = 0;
  for (size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i] ? 1 : 0;
  EXPECT_GE(changed, 40) << "every other pixel of the frame's top edge differs";
  form->cmdOK.SetFocus();
  Settle();
  EXPECT_EQ(insideRow(), without) << "the frame goes with the focus";
}

// A box made multi-line after it exists (as the readme window does) is an edit control of several
// lines with what it had, focus included; the program's LF line ends are the control's CR LF,
// text added later and a piece that ends between CR and LF included.
TEST_F(Win32FormsTest, AMultiLineBoxBreaksLinesAtLineEndsAndKeepsWhatItHadWhenMadeMultiLine) {
  TextBox& box = form->txtPassword;
  box.SetPasswordChar(0);
  box.SetText("first\nsecond");
  box.SetFocus();
  Settle();
  box.SetMultiLine(true);
  box.SetLocked(true);
  box.AppendText("\nthird\r");
  box.AppendText("\nfourth");
  Settle();
  HWND h = Handle(box);
  EXPECT_TRUE(GetWindowLongPtrW(h, GWL_STYLE) & ES_MULTILINE);
  EXPECT_TRUE(GetWindowLongPtrW(h, GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(GetFocus(), h);
  EXPECT_EQ(SendMessageW(h, EM_GETLINECOUNT, 0, 0), 4);
  wchar_t text[64] = {};
  GetWindowTextW(h, text, 64);
  EXPECT_STREQ(text, L"first\r\nsecond\r\nthird\r\nfourth");
  RECT r;
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, Handle(*form), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ((Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}), box.Bounds());
  EXPECT_EQ(box.Text(), "first\nsecond\nthird\r\nfourth");
}

TEST_F(Win32FormsTest, ValuesSetInCodeShowAndRaiseTheirEventsOnce) {
  form->chkSound.SetValue(1);
  form->scrlMinutes.SetValue(5);
  form->txtPassword.SetText("abc");
  Settle();
  EXPECT_EQ(form->clicks, 1);
  EXPECT_EQ(form->changes, 1);
  EXPECT_EQ(form->txtPassword.Text(), "abc");
  EXPECT_EQ(SendMessageW(Handle(form->chkSound), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(GetScrollPos(Handle(form->scrlMinutes), SB_CTL), 5);
}

TEST_F(Win32FormsTest, TheCloseButtonUnloadsTheFormUnlessItsHandlerKeepsIt) {
  bool keep = true;
  form->OnQueryUnload = [&](bool& cancel) { cancel = keep; };
  PostMessageW(Handle(*form), WM_CLOSE, 0, 0);
  Settle();
  EXPECT_FALSE(form->Unloaded());
  keep = false;
  PostMessageW(Handle(*form), WM_CLOSE, 0, 0);
  Settle();
  EXPECT_TRUE(form->Unloaded());
  EXPECT_FALSE(IsWindowVisible(Handle(*form)));
}

// A window of another program, as the Display settings' window that "/c:<handle>" names: made
// and served by a thread of its own, so that it is none of the program's windows.
class ForeignWindow {
 public:
  ForeignWindow() {
    thread_ = std::thread([this] {
      HWND h =
          CreateWindowExW(0, L"STATIC", L"Display Properties", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                          40, 300, 200, nullptr, nullptr, nullptr, nullptr);
      thread_id_ = GetCurrentThreadId();
      window_.set_value(h);
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_APP) DestroyWindow(h);
        DispatchMessageW(&msg);
      }
    });
    handle = window_.get_future().get();
  }
  ~ForeignWindow() {
    PostThreadMessageW(thread_id_, WM_APP, 0, 0);
    PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND handle = nullptr;

 private:
  std::promise<HWND> window_;
  DWORD thread_id_ = 0;
  std::thread thread_;
};

TEST_F(Win32FormsTest, AModalFormBelongsToTheWindowNamedForItAndBlocksItUntilItCloses) {
  ForeignWindow host;
  ASSERT_NE(host.handle, nullptr);
  struct Case {
    HWND named;
    HWND owner;  // what the dialog's owner is to be
  };
  for (const Case& c :
       {Case{host.handle, host.handle}, Case{reinterpret_cast<HWND>(0x7ffe0), nullptr}}) {
    frmSample dialog;
    struct Seen {
      HWND owner = nullptr;
      BOOL hostEnabled = TRUE;
      BOOL formEnabled = TRUE;
    } seen;
    dialog.SetNativeOwner(reinterpret_cast<uintptr_t>(c.named));
    Timer check(100, [&] {
      seen = {GetWindow(Handle(dialog), GW_OWNER), IsWindowEnabled(host.handle),
              IsWindowEnabled(Handle(*form))};
      dialog.Unload();
    });
    check.SetEnabled(true);
    dialog.ShowModal();
    check.SetEnabled(false);
    Settle();
    EXPECT_EQ(seen.owner, c.owner) << "named " << c.named;
    EXPECT_EQ(seen.hostEnabled, c.owner == nullptr) << "the owner takes no input meanwhile";
    EXPECT_FALSE(seen.formEnabled) << "nor do the program's other forms";
    EXPECT_TRUE(IsWindowEnabled(host.handle)) << "enabled again when the dialog closes";
    EXPECT_TRUE(IsWindowEnabled(Handle(*form)));
  }
}

// Printed text, at the normal width and condensed as a caption that must fit on one line is.
TEST_F(Win32FormsTest, PrintedTextLandsInThePictureAtItsPlace) {
  int normalWidth = 0;
  for (int stretch : {100, 87}) {
    RgbImage picture(80, 30, Rgb(255, 255, 255));
    const Font font{"MS Sans Serif", 8.25, true, stretch};
    Forms().DrawText(picture, 10, 5, font, Rgb(0, 0, 128), "OK Go");
    const Size size = Forms().TextSize(font, "OK Go");
    int inked = 0, outside = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        const Colour c = picture.Pixel(x, y);
        EXPECT_EQ(c >> 24, 0u) << "the top byte stays clear";
        if (c == Rgb(255, 255, 255)) continue;
        const bool inside = x >= 10 && x < 10 + size.width && y >= 5 && y < 5 + size.height;
        (inside ? inked : outside)++;
      }
    }
    EXPECT_GT(inked, 10) << stretch;
    EXPECT_EQ(outside, 0) << "the letters stay in the box TextSize gives, stretch " << stretch;
    if (stretch == 100) normalWidth = size.width;
  }
  EXPECT_LT(Forms().TextSize({"MS Sans Serif", 8.25, true, 87}, "OK Go").width, normalWidth)
      << "a condensed font is narrower";
}

}  // namespace
}  // namespace varnok
