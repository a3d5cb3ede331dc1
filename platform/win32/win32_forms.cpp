#include "platform/win32/win32_forms.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/win32/dib.h"
#include "platform/win32/input_state.h"
#include "platform/win32/text.h"
#include "platform/win32/win_api.h"
#include "platform/win32/window_class.h"

namespace varnok {

namespace {

constexpr wchar_t kFormClass[] = L"VarnokForm";
constexpr wchar_t kPictureClass[] = L"VarnokPicture";
// Marks the program's windows, the system's controls among them, with their peer.
constexpr wchar_t kPeerProperty[] = L"VarnokPeer";

int Scaled(int v) {
  return static_cast<int>(std::lround(v * Win32FormsScale()));
}
float Unscaled(int v) {
  return static_cast<float>(v / Win32FormsScale());
}
COLORREF Ref(Colour c) {
  return RGB(Red(c), Green(c), Blue(c));
}

// Shows `picture` with its top-left at (x, y) of the device context, each picture pixel as a
// block of device pixels on a scaled screen (no smoothing).
void ShowPicture(HDC dc, const RgbImage& picture, int x, int y) {
  if (picture.IsNull()) return;
  const BITMAPINFO info = TopDownRgb32(picture.Width(), picture.Height());
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, Scaled(x), Scaled(y), Scaled(picture.Width()), Scaled(picture.Height()), 0, 0,
                picture.Width(), picture.Height(), picture.Bits(), &info, DIB_RGB_COLORS, SRCCOPY);
}

// The font at `dpi` (the screen's unless given), condensed to its stretch.
HFONT MakeFont(const Font& f, int dpi = 0, BYTE quality = DEFAULT_QUALITY) {
  if (dpi == 0) dpi = static_cast<int>(std::lround(96 * Win32FormsScale()));
  LOGFONTW lf{};
  lf.lfHeight = -static_cast<LONG>(std::lround(f.size * dpi / 72.0));
  lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = quality;
  const std::wstring name = Widen(f.name).substr(0, LF_FACESIZE - 1);
  std::copy(name.begin(), name.end(), lf.lfFaceName);
  HFONT font = CreateFontIndirectW(&lf);
  if (f.stretch == 100 || font == nullptr) return font;
  // GDI narrows a font by its average character width: the normal one times the stretch.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  lf.lfWidth = std::max<LONG>(1, std::lround(tm.tmAveCharWidth * f.stretch / 100.0));
  return CreateFontIndirectW(&lf);
}

// Labels have no window: their container draws them, over its picture where they are
// transparent.
void DrawLabel(HDC dc, Label& l, int border) {
  RECT r{Scaled(l.Left() + border), Scaled(l.Top() + border), Scaled(l.Left() + border + l.Width()),
         Scaled(l.Top() + border + l.Height())};
  if (l.Opaque()) {
    HBRUSH b = CreateSolidBrush(Ref(l.BackColor()));
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  HFONT font = MakeFont(l.GetFont());
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Ref(l.Reachable() ? l.ForeColor() : l.DisabledForeColor()));
  UINT format = DT_NOPREFIX | (l.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
  if (l.GetAlignment() == Alignment::Right) format |= DT_RIGHT;
  if (l.GetAlignment() == Alignment::Center) format |= DT_CENTER;
  DrawTextW(dc, Widen(l.Caption()).c_str(), -1, &r, format);
  SelectObject(dc, old);
  DeleteObject(font);
}

void DrawLabels(HDC dc, const Container& c) {
  for (Control* child : c.Children()) {
    if (child->Kind() == ControlKind::Label && child->Visible()) {
      DrawLabel(dc, static_cast<Label&>(*child), c.BorderWidth());
    }
  }
}

LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ControlProc(HWND, UINT, WPARAM, LPARAM);
class FormPeer;
FormPeer* FormPeerOf(Control& c);

void RegisterClasses() {
  RegisterWindowClass(kFormClass, WindowProc);
  RegisterWindowClass(kPictureClass, WindowProc);
}

class Peer : public ControlPeer {
 public:
  explicit Peer(Control& control) : control_(control) {}
  ~Peer() override;

  // The peer of one of the program's windows; nullptr for any other window.
  static Peer* Of(HWND h) { return h ? static_cast<Peer*>(GetPropW(h, kPeerProperty)) : nullptr; }

  void Changed(Property what) override {
    if (!hwnd_) return;
    updating_ = true;
    switch (what) {
      case Property::Geometry:
        Place();
        break;
      case Property::Visible:
        ShowOrHide();
        break;
      case Property::Enabled:
        EnableWindow(hwnd_, control_.Enabled());
        Redraw();
        break;
      case Property::Font:
        if (font_) DeleteObject(font_);
        font_ = MakeFont(control_.GetFont());
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        break;
      case Property::Colours:
        if (brush_) DeleteObject(brush_);
        brush_ = CreateSolidBrush(Ref(control_.BackColor()));
        Redraw();
        break;
      default:
        Update(what);
        break;
    }
    updating_ = false;
  }
  // The focus goes to the control at once while its form is the active window; otherwise the
  // form keeps it for when it is next activated (a form sets its focus before it shows).
  void SetFocus() override;
  bool HasFocus() const override;
  uintptr_t NativeHandle() const override { return reinterpret_cast<uintptr_t>(hwnd_); }
  // The window took the keyboard.
  void FocusArrived();
  WNDPROC native() const { return native_; }

  // The form's colours for this control (WM_CTLCOLOR...).
  HBRUSH Colours(HDC dc) {
    SetTextColor(dc, Ref(control_.ForeColor()));
    SetBkColor(dc, Ref(control_.BackColor()));
    return brush_;
  }

  // What the system control reported to its form (WM_COMMAND, WM_HSCROLL).
  virtual void Command(WPARAM) {}
  virtual void Scroll(int) {}
  virtual void Paint(HDC) {}
  virtual void Mouse(UINT msg, WPARAM w, LPARAM l) {
    const float x = Unscaled(static_cast<int16_t>(LOWORD(l)));
    const float y = Unscaled(static_cast<int16_t>(HIWORD(l)));
    const int16_t held = MouseButtonsHeld(w);
    switch (msg) {
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        SetCapture(hwnd_);
        control_.RaiseMouseDown(msg == WM_LBUTTONDOWN   ? kLeftButton
                                : msg == WM_RBUTTONDOWN ? kRightButton
                                                        : kMiddleButton,
                                ShiftKeysDown(), x, y);
        break;
      case WM_MOUSEMOVE:
        control_.RaiseMouseMove(held, ShiftKeysDown(), x, y);
        break;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MBUTTONUP:
        if (!held) ReleaseCapture();
        control_.RaiseMouseUp(msg == WM_LBUTTONUP   ? kLeftButton
                              : msg == WM_RBUTTONUP ? kRightButton
                                                    : kMiddleButton,
                              ShiftKeysDown(), x, y);
        if (msg == WM_LBUTTONUP) control_.RaiseClick();
        break;
    }
  }

  Control& control() { return control_; }
  bool updating() const { return updating_; }

 protected:
  // Makes the window and gives it every property the control has now.
  void Create(const wchar_t* cls, DWORD style, DWORD exStyle = 0) {
    RegisterClasses();
    HWND parent = nullptr;
    if (control_.Parent() && control_.Parent()->Peer()) {
      parent = reinterpret_cast<HWND>(control_.Parent()->Peer()->NativeHandle());
    }
    if (parent) style |= WS_CHILD;
    hwnd_ = CreateWindowExW(exStyle, cls, L"", style, 0, 0, 0, 0, parent, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    SetPropW(hwnd_, kPeerProperty, this);
    // The system's controls are heard through ControlProc first, for their focus.
    if (cls != kFormClass && cls != kPictureClass) {
      native_ = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
    }
    for (Property p : {Property::Font, Property::Colours, Property::Caption, Property::Value,
                       Property::Look, Property::Picture, Property::Window, Property::Buttons,
                       Property::Geometry, Property::Enabled, Property::Visible}) {
      Changed(p);
    }
  }
  virtual void Place() {
    const Container* parent = control_.Parent();
    const int border = parent ? parent->BorderWidth() : 0;
    MoveWindow(hwnd_, Scaled(control_.Left() + border), Scaled(control_.Top() + border),
               Scaled(control_.Width()), Scaled(control_.Height()), TRUE);
  }
  virtual void Update(Property) {}
  virtual void ShowOrHide() { ShowWindow(hwnd_, control_.Visible() ? SW_SHOWNA : SW_HIDE); }
  void Redraw() { InvalidateRect(hwnd_, nullptr, TRUE); }

  Control& control_;
  HWND hwnd_ = nullptr;
  WNDPROC native_ = nullptr;  // a system control's own window procedure
  HFONT font_ = nullptr;
  HBRUSH brush_ = nullptr;
  bool updating_ = false;  // a change made by the program: the control's reports are not the user's
};

class FormPeer : public Peer {
 public:
  explicit FormPeer(Form& f) : Peer(f), form_(f) { Create(kFormClass, Style(), ExStyle()); }
  ~FormPeer() override { Unblock(); }

  void Activate() override {
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);
  }
  Size OuterSize() const override {
    RECT r;
    GetWindowRect(hwnd_, &r);
    return {static_cast<int>(Unscaled(r.right - r.left)),
            static_cast<int>(Unscaled(r.bottom - r.top))};
  }

  void Paint(HDC dc) override {
    RECT r;
    GetClientRect(hwnd_, &r);
    FillRect(dc, &r, brush_);
    ShowPicture(dc, form_.Picture(), 0, 0);
    DrawLabels(dc, form_);
  }
  void Close() { form_.RaiseCloseRequest(); }
  // The form became the active window: the keyboard goes back to the control that had it, or to
  // the first one in tab order, or to the form itself when it has none.
  void Activated() {
    form_.RaiseActivate();
    if (GetActiveWindow() != hwnd_) return;  // the handler activated another window
    Control* to =
        focus_ != nullptr && focus_->Reachable() ? focus_ : form_.NextInTabOrder(nullptr, false);
    HWND h =
        to != nullptr && to->Peer() ? reinterpret_cast<HWND>(to->Peer()->NativeHandle()) : hwnd_;
    ::SetFocus(h);
  }
  // The control that has the keyboard while the form is active, or is to have it when it is
  // next activated.
  Control* focus() const { return focus_; }
  void SetFocusOn(Control* c) { focus_ = c; }
  void Forget(const Control& c) {
    if (focus_ == &c) focus_ = nullptr;
  }

 private:
  DWORD Style() const {
    switch (form_.GetBorderStyle()) {
      case BorderStyle::None:
        return WS_POPUP | WS_CLIPCHILDREN;
      case BorderStyle::Sizable:
        return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
      default:
        return WS_CAPTION | (form_.ControlBox() ? WS_SYSMENU : 0) | WS_CLIPCHILDREN;
    }
  }
  DWORD ExStyle() const {
    return (form_.TopMost() ? WS_EX_TOPMOST : 0) |
           (form_.GetBorderStyle() == BorderStyle::FixedDialog ? WS_EX_DLGMODALFRAME : 0);
  }
  void Place() override {
    RECT r{0, 0, Scaled(form_.Width()), Scaled(form_.Height())};
    AdjustWindowRectEx(&r, Style(), FALSE, ExStyle());
    SetWindowPos(hwnd_, nullptr, Scaled(form_.Left()), Scaled(form_.Top()), r.right - r.left,
                 r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void Update(Property what) override {
    switch (what) {
      case Property::Caption:
        SetWindowTextW(hwnd_, Widen(form_.Caption()).c_str());
        break;
      case Property::Window:
        SetWindowLongPtrW(hwnd_, GWL_STYLE,
                          (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) | Style());
        SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, ExStyle());
        SetWindowLongPtrW(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(OwnerWindow()));
        SetWindowPos(hwnd_, form_.TopMost() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        Place();
        break;
      case Property::Picture:
        Redraw();
        break;
      default:
        break;
    }
  }
  // The owner form's window, else the other program's window the form belongs to while it is
  // one (a handle from the command line may name no window, or one that has gone).
  HWND OwnerWindow() const {
    if (form_.Owner() != nullptr && form_.Owner()->Peer() != nullptr) {
      return reinterpret_cast<HWND>(form_.Owner()->Peer()->NativeHandle());
    }
    HWND native = reinterpret_cast<HWND>(form_.NativeOwner());
    return native != nullptr && IsWindow(native) ? native : nullptr;
  }

  // A modal form keeps every other window of the program, and the window it belongs to, from
  // input while it shows. The owner is enabled again before the form hides, so that the
  // window system activates it next and not some other program's window.
  void ShowOrHide() override {
    if (form_.Visible()) {
      if (form_.Modal()) Block();
      ShowWindow(hwnd_, SW_SHOW);
    } else {
      Unblock();
      ShowWindow(hwnd_, SW_HIDE);
    }
  }
  void Block() {
    Unblock();
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM self) {
          auto* peer = reinterpret_cast<FormPeer*>(self);
          if (h != peer->hwnd_ && GetWindow(h, GW_OWNER) != peer->hwnd_) peer->Disable(h);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
    if (HWND owner = OwnerWindow()) Disable(owner);
  }
  void Disable(HWND h) {
    if (!IsWindowVisible(h) || !IsWindowEnabled(h)) return;
    if (std::find(blocked_.begin(), blocked_.end(), h) != blocked_.end()) return;
    EnableWindow(h, FALSE);
    blocked_.push_back(h);
  }
  void Unblock() {
    for (HWND h : blocked_) {
      if (IsWindow(h)) EnableWindow(h, TRUE);
    }
    blocked_.clear();
  }

  Form& form_;
  Control* focus_ = nullptr;
  std::vector<HWND> blocked_;  // what this form disabled while it shows modal
};

FormPeer* FormPeerOf(Control& c) {
  Control& form = c.OwnerForm();
  return static_cast<FormPeer*>(form.Peer());
}

Peer::~Peer() {
  if (control_.Kind() != ControlKind::Form) {
    if (FormPeer* form = FormPeerOf(control_)) form->Forget(control_);
  }
  if (hwnd_) {
    // What the window hears while it goes (focus moving on, say) no longer reaches this peer.
    RemovePropW(hwnd_, kPeerProperty);
    if (native_) SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(native_));
    DestroyWindow(hwnd_);
  }
  if (font_) DeleteObject(font_);
  if (brush_) DeleteObject(brush_);
}

void Peer::SetFocus() {
  if (control_.Kind() != ControlKind::Form) {
    if (!control_.CanTakeFocus()) return;
    if (FormPeer* form = FormPeerOf(control_)) form->SetFocusOn(&control_);
  }
  HWND top = GetAncestor(hwnd_, GA_ROOT);
  if (GetActiveWindow() == top && IsWindowVisible(top)) ::SetFocus(hwnd_);
}

bool Peer::HasFocus() const {
  if (GetFocus() == hwnd_) return true;
  if (control_.Kind() == ControlKind::Form) return false;
  FormPeer* form = FormPeerOf(control_);
  return form != nullptr && GetActiveWindow() != GetAncestor(hwnd_, GA_ROOT) &&
         form->focus() == &control_;
}

void Peer::FocusArrived() {
  if (control_.Kind() != ControlKind::Form) {
    if (FormPeer* form = FormPeerOf(control_)) form->SetFocusOn(&control_);
  }
  control_.RaiseGotFocus();
}

// A label has no window of its own: its container draws it (DrawLabels).
class LabelPeer : public ControlPeer {
 public:
  explicit LabelPeer(Label& l) : label_(l) {}
  void Changed(Property) override {
    Control* c = label_.Parent();
    if (c && c->Peer()) {
      InvalidateRect(reinterpret_cast<HWND>(c->Peer()->NativeHandle()), nullptr, TRUE);
    }
  }
  void SetFocus() override {}
  bool HasFocus() const override { return false; }

 private:
  Label& label_;
};

class CheckBoxPeer : public Peer {
 public:
  explicit CheckBoxPeer(CheckBox& c) : Peer(c), box_(c) {
    Create(L"BUTTON", BS_CHECKBOX | WS_TABSTOP);
  }
  void Command(WPARAM w) override {
    if (HIWORD(w) == BN_CLICKED) box_.UserSetsValue(box_.Value() ? 0 : 1);
  }

 private:
  void Update(Property what) override {
    if (what == Property::Caption) SetWindowTextW(hwnd_, Widen(box_.Caption()).c_str());
    if (what == Property::Value) {
      SendMessageW(hwnd_, BM_SETCHECK, box_.Value() ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  CheckBox& box_;
};

class ButtonPeer : public Peer {
 public:
  explicit ButtonPeer(CommandButton& b) : Peer(b), button_(b) {
    Create(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP);
  }
  void Command(WPARAM w) override {
    if (HIWORD(w) == BN_CLICKED) button_.RaiseClick();
  }

 private:
  void Update(Property what) override {
    if (what == Property::Caption) SetWindowTextW(hwnd_, Widen(button_.Caption()).c_str());
    if (what == Property::Buttons) {
      SendMessageW(hwnd_, BM_SETSTYLE, button_.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
  }
  CommandButton& button_;
};

class ScrollBarPeer : public Peer {
 public:
  explicit ScrollBarPeer(HScrollBar& s) : Peer(s), bar_(s) {
    Create(L"SCROLLBAR", SBS_HORZ | WS_TABSTOP);
  }
  void Scroll(int code) override {
    int v = bar_.Value();
    switch (code) {
      case SB_LINELEFT:
        v -= bar_.SmallChange();
        break;
      case SB_LINERIGHT:
        v += bar_.SmallChange();
        break;
      case SB_PAGELEFT:
        v -= bar_.LargeChange();
        break;
      case SB_PAGERIGHT:
        v += bar_.LargeChange();
        break;
      case SB_LEFT:
        v = bar_.Min();
        break;
      case SB_RIGHT:
        v = bar_.Max();
        break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        GetScrollInfo(hwnd_, SB_CTL, &si);
        v = si.nTrackPos;
        break;
      }
      default:
        return;
    }
    bar_.UserSetsValue(
        std::clamp(v, std::min(bar_.Min(), bar_.Max()), std::max(bar_.Min(), bar_.Max())));
  }

 private:
  void Update(Property what) override {
    if (what != Property::Value) return;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE | SIF_DISABLENOSCROLL;
    si.nMin = bar_.Min();
    si.nMax = bar_.Max();
    si.nPos = bar_.Value();
    SetScrollInfo(hwnd_, SB_CTL, &si, TRUE);
  }
  HScrollBar& bar_;
};

class TextBoxPeer : public Peer {
 public:
  explicit TextBoxPeer(TextBox& t) : Peer(t), box_(t) {
    Create(L"EDIT",
           ES_AUTOHSCROLL | WS_TABSTOP |
               (t.MultiLine() ? ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL : 0),
           WS_EX_CLIENTEDGE);
  }
  void Command(WPARAM w) override {
    if (HIWORD(w) != EN_CHANGE || updating()) return;
    const int n = GetWindowTextLengthW(hwnd_);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(hwnd_, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    box_.UserSetsText(Narrow(text));
  }

 private:
  void Update(Property what) override {
    if (what == Property::Caption && Narrow(Current()) != box_.Text()) {
      SetWindowTextW(hwnd_, Widen(box_.Text()).c_str());
    }
    if (what == Property::Value) {
      SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(box_.SelStart()),
                   static_cast<LPARAM>(box_.SelStart() + box_.SelLength()));
    }
    if (what == Property::Look) {
      SendMessageW(hwnd_, EM_SETPASSWORDCHAR, static_cast<WPARAM>(box_.PasswordChar()), 0);
      SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(box_.MaxLength()), 0);
      SendMessageW(hwnd_, EM_SETREADONLY, box_.Locked(), 0);
      Redraw();
    }
  }
  std::wstring Current() const {
    const int n = GetWindowTextLengthW(hwnd_);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(hwnd_, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    return text;
  }
  TextBox& box_;
};

// Picture boxes and images: windows of our own that show the control's picture.
class PicturePeer : public Peer {
 public:
  explicit PicturePeer(Control& c) : Peer(c) { Create(kPictureClass, WS_CLIPSIBLINGS); }
  void Paint(HDC dc) override {
    if (control_.Kind() == ControlKind::PictureBox) {
      ShowPicture(dc, static_cast<PictureBox&>(control_).Rendered(), 0, 0);
      DrawLabels(dc, static_cast<PictureBox&>(control_));
    } else {
      RECT r;
      GetClientRect(hwnd_, &r);
      FillRect(dc, &r, brush_);
      ShowPicture(dc, static_cast<Image&>(control_).Picture(), 0, 0);
    }
  }

 private:
  void Update(Property what) override {
    if (what == Property::Picture) Redraw();
    if (what == Property::ZOrder) {
      SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
};

// The window procedure of forms, picture boxes and images. The system's controls report to the
// window they sit in; inside a picture box that is passed on to the form.
LRESULT CALLBACK WindowProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  Peer* peer = Peer::Of(h);
  if (!peer) return DefWindowProcW(h, msg, w, l);
  const bool form = peer->control().Kind() == ControlKind::Form;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      peer->Paint(dc);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_CLOSE:
      if (!form) break;
      static_cast<FormPeer*>(peer)->Close();
      return 0;
    case WM_ACTIVATE:
      if (!form) break;
      if (LOWORD(w) != WA_INACTIVE && !HIWORD(w)) {
        static_cast<FormPeer*>(peer)->Activated();
        return 0;
      }
      break;
    case WM_SETFOCUS:
      peer->FocusArrived();
      return 0;
    case WM_COMMAND:
    case WM_HSCROLL:
      if (Peer* child = l ? Peer::Of(reinterpret_cast<HWND>(l)) : nullptr) {
        if (msg == WM_COMMAND) {
          child->Command(w);
        } else {
          child->Scroll(LOWORD(w));
        }
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSCROLLBAR:
      if (Peer* child = Peer::Of(reinterpret_cast<HWND>(l))) {
        return reinterpret_cast<LRESULT>(child->Colours(reinterpret_cast<HDC>(w)));
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      peer->Mouse(msg, w, l);
      return 0;
  }
  return DefWindowProcW(h, msg, w, l);
}

// The system's controls, subclassed: they tell the layer when they take the keyboard.
LRESULT CALLBACK ControlProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  Peer* peer = Peer::Of(h);
  if (!peer) return DefWindowProcW(h, msg, w, l);
  const LRESULT result = CallWindowProcW(peer->native(), h, msg, w, l);
  if (msg == WM_SETFOCUS) peer->FocusArrived();
  return result;
}

}  // namespace

Control* Win32FormsControlOf(HWND window) {
  Peer* peer = Peer::Of(window);
  return peer != nullptr ? &peer->control() : nullptr;
}

std::unique_ptr<ControlPeer> Win32Forms::CreatePeer(Control& c) {
  switch (c.Kind()) {
    case ControlKind::Form:
      return std::make_unique<FormPeer>(static_cast<Form&>(c));
    case ControlKind::Label:
      return std::make_unique<LabelPeer>(static_cast<Label&>(c));
    case ControlKind::CheckBox:
      return std::make_unique<CheckBoxPeer>(static_cast<CheckBox&>(c));
    case ControlKind::CommandButton:
      return std::make_unique<ButtonPeer>(static_cast<CommandButton&>(c));
    case ControlKind::HScrollBar:
      return std::make_unique<ScrollBarPeer>(static_cast<HScrollBar&>(c));
    case ControlKind::TextBox:
      return std::make_unique<TextBoxPeer>(static_cast<TextBox&>(c));
    case ControlKind::PictureBox:
    case ControlKind::Image:
      return std::make_unique<PicturePeer>(c);
  }
  return nullptr;
}

Size Win32Forms::TextSize(const Font& font, const std::string& text) {
  HDC dc = GetDC(nullptr);
  HFONT f = MakeFont(font);
  HGDIOBJ old = SelectObject(dc, f);
  const std::wstring w = Widen(text);
  SIZE s{};
  GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &s);
  SelectObject(dc, old);
  DeleteObject(f);
  ReleaseDC(nullptr, dc);
  return {static_cast<int>(std::ceil(Unscaled(s.cx))), static_cast<int>(std::ceil(Unscaled(s.cy)))};
}

void Win32Forms::DrawText(RgbImage& to, int x, int y, const Font& font, Colour colour,
                          const std::string& text) {
  if (to.IsNull()) return;
  // The letters go onto a copy of the picture in a bitmap GDI can draw on, one program pixel per
  // bitmap pixel (the font at 96 DPI), and the copy goes back.
  const BITMAPINFO info = TopDownRgb32(to.Width(), to.Height());
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) {
    DeleteDC(dc);
    return;
  }
  const size_t bytes = static_cast<size_t>(to.Width()) * to.Height() * sizeof(uint32_t);
  std::memcpy(bits, to.Bits(), bytes);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HFONT f = MakeFont(font, 96, NONANTIALIASED_QUALITY);
  HGDIOBJ oldFont = SelectObject(dc, f);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Ref(colour));
  const std::wstring w = Widen(text);
  TextOutW(dc, x, y, w.c_str(), static_cast<int>(w.size()));
  GdiFlush();
  std::memcpy(to.Bits(), bits, bytes);
  // GDI leaves the top byte as it pleases; the program's pictures keep it clear.
  for (int i = 0; i < to.Width() * to.Height(); ++i) to.Bits()[i] &= 0xFFFFFF;
  SelectObject(dc, oldFont);
  DeleteObject(f);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

Colour Win32Forms::GetSystemColour(SystemColour which) {
  int index = COLOR_BTNFACE;
  switch (which) {
    case SystemColour::ButtonFace:
      index = COLOR_BTNFACE;
      break;
    case SystemColour::Highlight3D:
      index = COLOR_3DHILIGHT;
      break;
    case SystemColour::ButtonShadow:
      index = COLOR_BTNSHADOW;
      break;
    case SystemColour::DarkShadow3D:
      index = COLOR_3DDKSHADOW;
      break;
  }
  const COLORREF c = GetSysColor(index);
  return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

Rect Win32Forms::ScreenArea() {
  return {0, 0, static_cast<int>(Unscaled(GetSystemMetrics(SM_CXSCREEN))),
          static_cast<int>(Unscaled(GetSystemMetrics(SM_CYSCREEN)))};
}

void Win32Forms::SetWaitCursor(bool on) {
  SetCursor(LoadCursorW(nullptr, on ? IDC_WAIT : IDC_ARROW));
}

double Win32FormsScale() {
  static const double scale = [] {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi / 96.0 : 1.0;
  }();
  return scale;
}

void InstallWin32Forms() {
  static Win32Forms forms;
  UseFormsBackend(&forms);
}

}  // namespace varnok
