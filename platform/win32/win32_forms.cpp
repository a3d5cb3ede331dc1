#include "platform/win32/win32_forms.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/input.h"
#include "platform/win32/dib.h"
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
  // Asked for by pitch as well as by name: where the family is missing, the font mapper takes a
  // fixed-pitch face the system has rather than its proportional default.
  if (f.fixedPitch) lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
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

void RegisterClasses() {
  RegisterWindowClass(kFormClass, WindowProc);
  RegisterWindowClass(kPictureClass, WindowProc);
}

// Inside a call of the layer into a peer. What the window system says meanwhile (the keyboard
// moving as a focused window hides, say) follows from the program's own change, not the user's,
// and is not reported: the layer decides where the focus goes.
int layerCalls = 0;
struct LayerCall {
  LayerCall() { ++layerCalls; }
  ~LayerCall() { --layerCalls; }
  LayerCall(const LayerCall&) = delete;
  LayerCall& operator=(const LayerCall&) = delete;
};

// The window system gave the keyboard to `c`'s window.
void FocusArrived(Control& c) {
  if (layerCalls == 0) ReportFocus(c);
}

class Peer : public ControlPeer {
 public:
  explicit Peer(Control& control) : control_(control) {}
  ~Peer() override;

  // The peer of one of the program's windows; nullptr for any other window.
  static Peer* Of(HWND h) { return h ? static_cast<Peer*>(GetPropW(h, kPeerProperty)) : nullptr; }

  void Changed(Property what) override {
    if (!hwnd_) return;
    const LayerCall call;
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
  // layer gives it to its ActiveControl when the form is next activated (WM_ACTIVATE).
  void SetFocus() override;
  uintptr_t NativeHandle() const override { return reinterpret_cast<uintptr_t>(hwnd_); }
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
  // After the system control's own painting (ControlProc).
  virtual void PaintedNatively() {}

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
    for (Property p : kPropertiesOfANewPeer) Changed(p);
  }
  virtual void Place() {
    const Container* parent = control_.Parent();
    const int border = parent ? parent->BorderWidth() : 0;
    MoveWindow(hwnd_, Scaled(control_.Left() + border), Scaled(control_.Top() + border),
               Scaled(control_.Width()), Scaled(control_.Height()), TRUE);
  }
  virtual void Update(Property) {}
  // What the window hears from now on (focus moving on as it goes, say) no longer reaches this
  // peer.
  void Forget(HWND h) {
    RemovePropW(h, kPeerProperty);
    if (native_) SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(native_));
  }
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
  // The form became the active window: the keyboard goes to the control the layer chooses, or
  // to the form itself when it has none.
  void Activated() {
    form_.RaiseActivate();
    if (GetActiveWindow() != hwnd_) return;  // the handler activated another window
    Control* to = FocusOnActivation(form_);
    HWND h =
        to != nullptr && to->Peer() ? reinterpret_cast<HWND>(to->Peer()->NativeHandle()) : hwnd_;
    ::SetFocus(h != nullptr ? h : hwnd_);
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
  std::vector<HWND> blocked_;  // what this form disabled while it shows modal
};

Peer::~Peer() {
  if (hwnd_) {
    Forget(hwnd_);
    DestroyWindow(hwnd_);
  }
  if (font_) DeleteObject(font_);
  if (brush_) DeleteObject(brush_);
}

void Peer::SetFocus() {
  const LayerCall call;
  HWND top = GetAncestor(hwnd_, GA_ROOT);
  if (GetActiveWindow() == top && IsWindowVisible(top) && GetFocus() != hwnd_) ::SetFocus(hwnd_);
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

 private:
  Label& label_;
};

// A button or check box: the layer decides its clicks and ticks (the system control never
// sees the pointer or Space), the control only shows it.
void ShowPressed(HWND h, const Control& c) {
  SendMessageW(h, BM_SETSTATE, c.Pressed() ? TRUE : FALSE, 0);
}

class CheckBoxPeer : public Peer {
 public:
  explicit CheckBoxPeer(CheckBox& c) : Peer(c), box_(c) {
    Create(L"BUTTON", BS_CHECKBOX | WS_TABSTOP);
  }

 private:
  void Update(Property what) override {
    if (what == Property::Caption) SetWindowTextW(hwnd_, Widen(box_.Caption()).c_str());
    if (what == Property::Value) {
      SendMessageW(hwnd_, BM_SETCHECK, box_.Value() ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    if (what == Property::Pressed) ShowPressed(hwnd_, box_);
  }
  CheckBox& box_;
};

class ButtonPeer : public Peer {
 public:
  explicit ButtonPeer(CommandButton& b) : Peer(b), button_(b) {
    Create(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP);
  }

 private:
  void Update(Property what) override {
    if (what == Property::Caption) SetWindowTextW(hwnd_, Widen(button_.Caption()).c_str());
    if (what == Property::Buttons) {
      SendMessageW(hwnd_, BM_SETSTYLE, button_.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
    if (what == Property::Pressed) ShowPressed(hwnd_, button_);
  }
  CommandButton& button_;
};

// The scroll bar's own parts (arrows, track, thumb) are worked by the system control, which
// reports them here; the keys are the layer's.
class ScrollBarPeer : public Peer {
 public:
  explicit ScrollBarPeer(HScrollBar& s) : Peer(s), bar_(s) {
    Create(L"SCROLLBAR", SBS_HORZ | WS_TABSTOP);
  }
  void Scroll(int code) override {
    switch (code) {
      case SB_LINELEFT:
        bar_.UserScrolls(ScrollAction::SmallLess);
        break;
      case SB_LINERIGHT:
        bar_.UserScrolls(ScrollAction::SmallMore);
        break;
      case SB_PAGELEFT:
        bar_.UserScrolls(ScrollAction::LargeLess);
        break;
      case SB_PAGERIGHT:
        bar_.UserScrolls(ScrollAction::LargeMore);
        break;
      case SB_LEFT:
        bar_.UserScrolls(ScrollAction::ToMin);
        break;
      case SB_RIGHT:
        bar_.UserScrolls(ScrollAction::ToMax);
        break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        GetScrollInfo(hwnd_, SB_CTL, &si);
        bar_.UserScrolls(ScrollAction::Track, si.nTrackPos);
        break;
      }
      default:
        break;
    }
  }
  // The system control shows no focus of its own that a keyboard user could see: a dotted
  // frame inside its edge while the layer has the focus on it.
  void PaintedNatively() override {
    if (!bar_.HasFocus()) return;
    HDC dc = GetDC(hwnd_);
    RECT r;
    GetClientRect(hwnd_, &r);
    InflateRect(&r, -1, -1);
    DrawFocusRect(dc, &r);
    ReleaseDC(hwnd_, dc);
  }

 private:
  void Update(Property what) override {
    if (what == Property::Focus) Redraw();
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

// An edit control: one line, or several with a vertical scroll bar, lines wrapped at the width.
// Its lines end in CR LF where the program's end in LF. Whether it takes several lines is fixed
// when the window is made, so a change makes it again.
class TextBoxPeer : public Peer {
 public:
  explicit TextBoxPeer(TextBox& t) : Peer(t), box_(t) { Make(); }
  void Command(WPARAM w) override {
    if (HIWORD(w) != EN_CHANGE || updating()) return;
    box_.UserSetsText(WindowText(hwnd_));
  }

 private:
  void Make() {
    multiLine_ = box_.MultiLine();
    Create(L"EDIT",
           WS_TABSTOP | (multiLine_ ? ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL : ES_AUTOHSCROLL),
           WS_EX_CLIENTEDGE);
  }
  // A new window with every property, in the old one's place in the z-order and with its focus.
  void Remake() {
    HWND old = hwnd_;
    const bool focused = GetFocus() == old;
    Forget(old);
    Make();
    SetWindowPos(hwnd_, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (focused) ::SetFocus(hwnd_);
    DestroyWindow(old);
  }
  void Update(Property what) override {
    if (what == Property::Caption && WindowText(hwnd_) != box_.Text()) {
      SetWindowTextW(hwnd_, Widen(WithCrLf(box_.Text())).c_str());
    }
    if (what == Property::Appended) {
      const std::string& text = box_.Text();
      const size_t from = text.size() - std::min(box_.Appended(), text.size());
      const std::string more = WithCrLf(text.substr(from), from > 0 ? text[from - 1] : '\0');
      const LRESULT end = GetWindowTextLengthW(hwnd_);
      SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(end), end);
      // The length limit is the user's, not the program's: lifted while the text goes in.
      SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
      SendMessageW(hwnd_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Widen(more).c_str()));
      SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(box_.MaxLength()), 0);
      Select();
    }
    if (what == Property::Value) Select();
    if (what == Property::Look) {
      if (box_.MultiLine() != multiLine_) {
        Remake();
        return;
      }
      SendMessageW(hwnd_, EM_SETPASSWORDCHAR, static_cast<WPARAM>(box_.PasswordChar()), 0);
      SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(box_.MaxLength()), 0);
      SendMessageW(hwnd_, EM_SETREADONLY, box_.Locked(), 0);
      Redraw();
    }
  }
  // The selection, in the window's characters (a CR before each LF).
  void Select() {
    const std::wstring text = Widen(box_.Text());
    auto at = [&text](int pos) {
      const size_t end = std::min(static_cast<size_t>(pos), text.size());
      return static_cast<int>(
          end + std::count(text.begin(), text.begin() + static_cast<long>(end), L'\n'));
    };
    const int start = at(box_.SelStart());
    SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(start),
                 static_cast<LPARAM>(at(box_.SelStart() + box_.SelLength())));
  }
  TextBox& box_;
  bool multiLine_ = false;  // as the window was made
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
      FocusArrived(peer->control());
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
  }
  return DefWindowProcW(h, msg, w, l);
}

// The system's controls, subclassed: they tell the layer when they take the keyboard, and may
// draw over what they painted.
LRESULT CALLBACK ControlProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  Peer* peer = Peer::Of(h);
  if (!peer) return DefWindowProcW(h, msg, w, l);
  // Painted whole, so that what is drawn over it is drawn once on fresh pixels.
  if (msg == WM_PAINT) InvalidateRect(h, nullptr, FALSE);
  const LRESULT result = CallWindowProcW(peer->native(), h, msg, w, l);
  if (msg == WM_SETFOCUS) FocusArrived(peer->control());
  if (msg == WM_PAINT) peer->PaintedNatively();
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

void Win32Forms::DrawTextOn(RgbImage& to, int x, int y, const Font& font, Colour colour,
                            const std::string& text) {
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

uint32_t Win32Forms::DoubleClickTime() {
  return GetDoubleClickTime();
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
