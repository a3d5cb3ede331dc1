// The forms layer on Qt widgets: a form is a QDialog, each control the matching widget with the
// control's name as its object name. The widgets show the controls; the input that reaches them
// goes to the layer first (qt_form_input.h), which decides what it means.
// Owner-drawn pictures are shown one picture pixel per widget pixel, enlarged without smoothing
// on a scaled desktop. Every form shows the program icon; the window class is the application
// name (set it before the first form), which the desktop entries name as StartupWMClass.
#pragma once

#include <memory>

#include "platform/forms/backend.h"

class QWidget;

namespace varnok {

class QtFormInput;

class QtForms : public FormsBackend {
 public:
  // Needs a QApplication: from now on the forms' input goes to the layer.
  QtForms();
  ~QtForms() override;
  std::unique_ptr<ControlPeer> CreatePeer(Control& control) override;
  Size TextSize(const Font& font, const std::string& text) override;
  Colour GetSystemColour(SystemColour which) override;
  Rect ScreenArea() override;
  void SetWaitCursor(bool on) override;
  uint32_t DoubleClickTime() override;

 protected:
  void DrawTextOn(RgbImage& to, int x, int y, const Font& font, Colour colour,
                  const std::string& text) override;

 private:
  std::unique_ptr<QtFormInput> input_;
};

// The widget that shows `control` (nullptr when it has none): for code that hands a form's window
// to Qt-side parts of the platform floor.
QWidget* WidgetOf(const Control& control);

// Installs the Qt backend into Forms(). Needs a QApplication.
void InstallQtForms();

}  // namespace varnok
