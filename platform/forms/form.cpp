#include "platform/forms/form.h"

#include <algorithm>

#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/services.h"

namespace varnok {

namespace {
std::vector<RgbImage>& IconSizes() {
  static std::vector<RgbImage> sizes;
  return sizes;
}

void Collect(const Container& c, std::vector<Control*>& out) {
  for (Control* child : c.Children()) {
    out.push_back(child);
    if (child->Kind() == ControlKind::PictureBox) Collect(static_cast<Container&>(*child), out);
  }
}
}  // namespace

void SetFormIcon(std::vector<RgbImage> sizes) {
  IconSizes() = std::move(sizes);
}

const std::vector<RgbImage>& FormIcon() {
  return IconSizes();
}

Form::Form(std::string name) : Container(ControlKind::Form, nullptr, std::move(name)) {
  SetVisible(false);
  Attach();
}

Form::~Form() = default;

void Form::SetCaption(std::string text) {
  caption_ = std::move(text);
  Changed(Property::Caption);
}

void Form::SetBorderStyle(BorderStyle b) {
  border_ = b;
  Changed(Property::Window);
}

void Form::SetControlBox(bool on) {
  controlBox_ = on;
  Changed(Property::Window);
}

void Form::SetTopMost(bool on) {
  topMost_ = on;
  Changed(Property::Window);
}

void Form::SetOwner(Form* owner) {
  owner_ = owner;
  Changed(Property::Window);
}

void Form::SetKeyPreview(bool on) {
  keyPreview_ = on;
}

void Form::SetClientSize(int width, int height) {
  Resize(width, height);
}

Size Form::OuterSize() const {
  if (Peer() != nullptr) {
    const Size s = Peer()->OuterSize();
    if (s.width > 0 && s.height > 0) return s;
  }
  return {Width(), Height()};
}

RgbImage Form::Snapshot() const {
  return Peer() != nullptr ? Peer()->Snapshot() : RgbImage{};
}

void Form::SetPicture(RgbImage picture) {
  picture_ = std::move(picture);
  Changed(Property::Picture);
}

void Form::Show() {
  if (unloaded_) return;
  SetVisible(true);
}

void Form::ShowModal() {
  if (unloaded_) return;
  modal_ = true;
  Changed(Property::Window);
  SetVisible(true);
  Activate();
  Sys().pump->RunModal([this] { return unloaded_ || !Visible(); });
  modal_ = false;
}

void Form::Hide() {
  SetVisible(false);
}

void Form::Activate() {
  if (Peer() != nullptr && Visible()) Peer()->Activate();
}

void Form::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (OnUnload) OnUnload();
  SetVisible(false);
}

std::vector<Control*> Form::TabOrder() const {
  std::vector<Control*> all;
  Collect(*this, all);
  std::vector<Control*> order;
  for (Control* c : all) {
    if (c->CanTakeFocus() && c->TabStop()) order.push_back(c);
  }
  std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
    return a->TabIndex() < b->TabIndex();
  });
  return order;
}

CommandButton* Form::DefaultButton() const {
  std::vector<Control*> all;
  Collect(*this, all);
  for (Control* c : all) {
    if (c->Kind() == ControlKind::CommandButton && static_cast<CommandButton*>(c)->Default())
      return static_cast<CommandButton*>(c);
  }
  return nullptr;
}

CommandButton* Form::CancelButton() const {
  std::vector<Control*> all;
  Collect(*this, all);
  for (Control* c : all) {
    if (c->Kind() == ControlKind::CommandButton && static_cast<CommandButton*>(c)->Cancel())
      return static_cast<CommandButton*>(c);
  }
  return nullptr;
}

void Form::RaiseActivate() {
  if (OnActivate) OnActivate();
}

void Form::RaiseCloseRequest() {
  bool cancel = false;
  if (OnQueryUnload) OnQueryUnload(cancel);
  if (!cancel) Unload();
}

void Form::UserResizes(int width, int height) {
  Resize(width, height);
  if (OnResize) OnResize();
}

}  // namespace varnok
