// A form: a top-level window of the program with its controls (see control.h for how a form is
// written). Forms are shown modeless (Show) or modal (ShowModal, which processes messages until
// the form is hidden or unloaded) and close once, through Unload, whatever closes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace varnok {

class CommandButton;

// What the layer keeps of the user's input on a form (platform/forms/input.cpp).
struct FormInputState {
  Control* focus = nullptr;      // the ActiveControl
  Control* capture = nullptr;    // took the press: has the pointer until every button is up
  bool noClick = false;          // that press was the second of a double click
  Control* spaceDown = nullptr;  // held down by Space
  Control* lastClick = nullptr;  // the last left press, for double clicks
  uint32_t lastClickTime = 0;
  float lastClickX = 0;
  float lastClickY = 0;
};

enum class BorderStyle {
  None,         // no caption bar and no frame
  FixedSingle,  // caption bar, thin frame, not resizable
  Sizable,      // caption bar, resizable frame
  FixedDialog,  // caption bar, dialog frame, not resizable
};

class Form : public Container {
 public:
  explicit Form(std::string name);
  ~Form() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string text);
  BorderStyle GetBorderStyle() const { return border_; }
  void SetBorderStyle(BorderStyle b);
  // The close button on the caption bar.
  bool ControlBox() const { return controlBox_; }
  void SetControlBox(bool on);
  // Stays above other windows, the saver window included.
  bool TopMost() const { return topMost_; }
  void SetTopMost(bool on);
  // The form this one belongs to: it stays above it and, shown modal, blocks only that one's
  // input; none for a form of its own.
  Form* Owner() const { return owner_; }
  void SetOwner(Form* owner);
  // A window of another program this form belongs to, by its native id (a window handle on
  // Windows), for a form without an owner form: the form stays above it and, shown modal, keeps
  // it from input until it closes. 0 for none; backends without the notion ignore it.
  uintptr_t NativeOwner() const { return nativeOwner_; }
  void SetNativeOwner(uintptr_t window);
  // Keys go to the form's own KeyDown, KeyUp and KeyPress first, then to the focused control.
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool on);

  // The client area; Left and Top are the outer frame's place on the screen.
  void SetClientSize(int width, int height);
  // The size with the window system's frame, as it is now (the client size when unknown).
  Size OuterSize() const;

  // The client area as it would show on screen, drawn without showing the form (a run in another
  // program's window lays the splash over its frames); empty where the backend cannot draw it.
  RgbImage Snapshot() const;

  // Drawn unscaled from the client area's top-left corner over the back colour.
  const RgbImage& Picture() const { return picture_; }
  void SetPicture(RgbImage picture);

  void Show();
  void ShowModal();
  void Hide();
  // Raises the form above the others and gives it the keyboard.
  void Activate();
  // Only the first call does anything: OnUnload, then the form is hidden for good.
  void Unload();
  bool Unloaded() const { return unloaded_; }
  bool Modal() const { return modal_; }

  // The control that has the keyboard while the form is active (nullptr: the form itself).
  Control* ActiveControl() const { return input_.focus; }
  // Makes `c` (a control of this form that can take the focus, or nullptr) the ActiveControl:
  // LostFocus on the one before, GotFocus on it, and the window system follows.
  void MoveFocus(Control* c);
  FormInputState& Input() { return input_; }
  // A control of the form goes: the input state forgets it.
  void Forget(const Control& c);

  // Every control of the form that takes the focus with Tab, in TabIndex order.
  std::vector<Control*> TabOrder() const;
  // Where Tab (Shift+Tab: `backwards`) moves the focus from `from`: the next Reachable control in
  // tab order, round the end; the first (last) one when `from` is not in the order; nullptr when
  // none is reachable.
  Control* NextInTabOrder(const Control* from, bool backwards) const;
  // The next TabIndex for a control created on the form.
  int NextTabIndex() { return nextTabIndex_++; }
  CommandButton* DefaultButton() const;
  CommandButton* CancelButton() const;
  // The button Enter presses while `focused` has the keyboard: that one when it is a button,
  // else the default button; nullptr when there is none or it is not Reachable.
  CommandButton* ButtonForEnter(Control* focused) const;
  // The button Esc presses: the cancel button; nullptr when there is none or it is not Reachable.
  CommandButton* ButtonForEsc() const;

  std::function<void()> OnActivate;
  // A close request from the window system (close button, WM_DELETE_WINDOW); the handler may
  // set cancel to keep the form. Unload follows otherwise.
  std::function<void(bool& cancel)> OnQueryUnload;
  std::function<void()> OnUnload;
  std::function<void()> OnResize;

  // Backend side.
  void RaiseActivate();
  void RaiseCloseRequest();
  // The user resized the window's client area.
  void UserResizes(int width, int height);

 private:
  // Before the form shows: the first control in tab order has the keyboard unless one has.
  void FocusFirst();

  std::string caption_;
  BorderStyle border_ = BorderStyle::Sizable;
  bool controlBox_ = true;
  bool topMost_ = false;
  Form* owner_ = nullptr;
  bool keyPreview_ = false;
  bool modal_ = false;
  bool unloaded_ = false;
  RgbImage picture_;
  int nextTabIndex_ = 0;
  uintptr_t nativeOwner_ = 0;
  FormInputState input_;
};

// The program icon every form shows, at several sizes (the backend picks the ones it needs).
// Set once at start-up, before the first form; the top byte of each pixel is its opacity (0
// clear, 255 opaque).
void SetFormIcon(std::vector<RgbImage> sizes);
const std::vector<RgbImage>& FormIcon();

}  // namespace varnok
