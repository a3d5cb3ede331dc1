// The forms at the screen's DPI: 96 unless VARNOK_TEST_DPI says what the Wine prefix was given
// (tests/wine/forms_dpi.sh runs this at 144). The program's pixel positions are scaled by it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/services.h"
#include "platform/win32/win32_forms.h"
#include "platform/win32/win32_services.h"

namespace varnok {
namespace {

// The settings dialog's size, picture and a few of its controls at their places (the dialog
// itself sits on a floor above this one): 339 x 382, a 340 x 422 background drawn from the
// top-left corner, and the slider's track inside a bordered box.
class frmSetupSized : public Form {
 public:
  frmSetupSized() : Form("frmSetupSized") {
    SetCaption("Ostrel Unofficial Varnok II Screen Saver");
    SetBorderStyle(BorderStyle::FixedDialog);
    SetControlBox(false);
    SetClientSize(339, 382);
    SetPicture(RgbImage(340, 422, Rgb(90, 60, 30)));
    chkPassword.Move(36, 126, 13, 13);
    cmdPassword.Move(192, 124, 113, 21);
    picControlContainer.Move(140, 168, 169, 37);
    picControlContainer.SetBorder(true);
    picVolumeContainer.Move(56, 4, 105, 26);
    scrlSceneMinutes.Move(220, 224, 61, 17);
    cmdOK.Move(16, 336, 65, 21);
    cmdAbout.Move(256, 336, 65, 21);
  }
  CheckBox chkPassword{*this, "chkPassword"};
  CommandButton cmdPassword{*this, "cmdPassword"};
  PictureBox picControlContainer{*this, "picControlContainer"};
  PictureBox picVolumeContainer{picControlContainer, "picVolumeContainer"};
  HScrollBar scrlSceneMinutes{*this, "scrlSceneMinutes"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdAbout{*this, "cmdAbout"};
};

HWND Handle(const Control& c) {
  return reinterpret_cast<HWND>(c.Peer()->NativeHandle());
}

TEST(Win32FormsDpi, TheSettingsDialogsClientAreaAndControlsScaleWithTheScreensDpi) {
  const Services saved = Sys();
  InstallWin32Services();
  const char* given = std::getenv("VARNOK_TEST_DPI");
  const int dpi = given != nullptr ? std::atoi(given) : 96;
  HDC screen = GetDC(nullptr);
  ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSX), dpi) << "the DPI the prefix was given";
  ReleaseDC(nullptr, screen);
  EXPECT_DOUBLE_EQ(Win32FormsScale(), dpi / 96.0);
  const auto scaled = [dpi](int v) { return static_cast<int>(std::lround(v * dpi / 96.0)); };
  {
    frmSetupSized form;
    form.Show();
    Sys().pump->DoEvents();
    RECT client;
    GetClientRect(Handle(form), &client);
    EXPECT_EQ(client.right, scaled(339));
    EXPECT_EQ(client.bottom, scaled(382));
    for (const Control* c : std::initializer_list<const Control*>{
             &form.chkPassword, &form.cmdPassword, &form.picControlContainer,
             &form.picVolumeContainer, &form.scrlSceneMinutes, &form.cmdOK, &form.cmdAbout}) {
      HWND h = Handle(*c);
      RECT r;
      GetWindowRect(h, &r);
      MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
      const int border = c->Parent()->BorderWidth();
      EXPECT_EQ((Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}),
                (Rect{scaled(c->Left() + border), scaled(c->Top() + border), scaled(c->Width()),
                      scaled(c->Height())}))
          << c->Name();
    }
    // The picture is enlarged with the rest: it reaches the client area's far corner.
    UpdateWindow(Handle(form));
    HDC dc = GetDC(Handle(form));
    const COLORREF corner = GetPixel(dc, client.right - 1, client.bottom - 1);
    ReleaseDC(Handle(form), dc);
    EXPECT_EQ(Rgb(GetRValue(corner), GetGValue(corner), GetBValue(corner)), Rgb(90, 60, 30));
  }
  Sys() = saved;
}

}  // namespace
}  // namespace varnok
