// The conformance table on the Qt backend in a real X server: the pointer and the keys given as
// Qt's window system gives them (through the window, so that Qt finds the widget under the point
// and grabs it as it does for a user), the widgets read back for what they show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "platform/forms/conformance/conformance.h"
#include "platform/input_codes.h"
#include "platform/qt/qt_forms.h"

namespace varnok {
namespace {

// Only the navigation and editing keys the table uses need a case here. Any other code is passed
// through unchanged as a Qt key.
Qt::Key QtKey(int16_t code) {
  switch (code) {
    case kVkTab:
      return Qt::Key_Tab;
    case kVkReturn:
      return Qt::Key_Return;
    case kVkEscape:
      return Qt::Key_Escape;
    case kVkSpace:
      return Qt::Key_Space;
    case kVkPrior:
      return Qt::Key_PageUp;
    case kVkNext:
      return Qt::Key_PageDown;
    case kVkEnd:
      return Qt::Key_End;
    case kVkHome:
      return Qt::Key_Home;
    case kVkLeft:
      return Qt::Key_Left;
    case kVkUp:
      return Qt::Key_Up;
    case kVkRight:
      return Qt::Key_Right;
    case kVkDown:
      return Qt::Key_Down;
    default:
      return static_cast<Qt::Key>(code);  // letters and digits are the same codes
  }
}

// Any button code other than right or middle, unknown ones included, is sent as the left button.
Qt::MouseButton QtButton(int16_t button) {
  return button == kRightButton    ? Qt::RightButton
         : button == kMiddleButton ? Qt::MiddleButton
                                   : Qt::LeftButton;
}

// Sends each conformance step through QTest to the form's native window, so that Qt picks the
// widget under the point. It also reads widgets back into a NativeView for the table to compare.
class QtDriver : public InputDriver {
 public:
  // The driver installs QtForms for the forms a case builds while it lives, and puts back the
  // backend it replaced when it is destroyed.
  QtDriver() : saved_(UseFormsBackend(&forms_)) {}
  ~QtDriver() override { UseFormsBackend(saved_); }

  void Show(Form& form) override {
    form.Show();
    form.Activate();
    QWidget* w = WidgetOf(form);
    // Input is sent only after the window is exposed and active, so that it reaches the window and
    // the key focus is set.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  }
  void MoveTo(Form& form, float x, float y) override {
    QTest::mouseMove(Window(form), Point(x, y));
  }
  void Button(Form& form, float x, float y, int16_t button, bool down) override {
    if (down) {
      QTest::mousePress(Window(form), QtButton(button), mods_, Point(x, y));
    } else {
      QTest::mouseRelease(Window(form), QtButton(button), mods_, Point(x, y));
    }
  }
  void DoubleClick(Form& form, float x, float y) override {
    QTest::mouseDClick(Window(form), Qt::LeftButton, mods_, Point(x, y));
  }
  // Shift is never sent as a key of its own. It is kept in mods_ and added to every later press,
  // release and click until its release arrives.
  void Key(int16_t keyCode, bool down) override {
    if (keyCode == kVkShift) {
      mods_.setFlag(Qt::ShiftModifier, down);
      return;
    }
    if (down) {
      QTest::keyPress(KeyTarget(), QtKey(keyCode), mods_);
    } else {
      QTest::keyRelease(KeyTarget(), QtKey(keyCode), mods_);
    }
  }
  void Type(const std::string& text) override {
    QTest::keyClicks(KeyTarget(), QString::fromStdString(text));
  }
  void Settle() override { QCoreApplication::processEvents(); }

  NativeView Native(const Control& c) override {
    QWidget* w = WidgetOf(c);
    NativeView v;
    // The rectangle is measured from the top-level window, not the parent, so a control nested in
    // a container reports its place in form coordinates.
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    v.rect = {at.x(), at.y(), w->width(), w->height()};
    // isVisibleTo asks whether the widget would show once its window does, whether or not the
    // window is on screen yet.
    v.visible = w->isVisibleTo(w->window());
    v.enabled = w->isEnabled();
    v.fixedPitch = QFontInfo(w->font()).fixedPitch();
    // Text, value, locked and multi-line are filled only for the widget kinds checked here; any
    // other widget keeps NativeView's defaults for them.
    if (auto* label = qobject_cast<QLabel*>(w)) v.text = label->text().toStdString();
    if (auto* button = qobject_cast<QPushButton*>(w)) v.text = button->text().toStdString();
    if (auto* box = qobject_cast<QCheckBox*>(w)) v.value = box->isChecked() ? 1 : 0;
    if (auto* bar = qobject_cast<QScrollBar*>(w)) v.value = bar->value();
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
      v.text = line->text().toStdString();
      v.locked = line->isReadOnly();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
      v.text = plain->toPlainText().toStdString();
      v.locked = plain->isReadOnly();
      v.multiLine = true;
    }
    return v;
  }

 private:
  static QWindow* Window(Form& form) { return WidgetOf(form)->windowHandle(); }
  // The coordinates are truncated toward zero, so 10.9 becomes pixel 10.
  static QPoint Point(float x, float y) { return QPoint(static_cast<int>(x), static_cast<int>(y)); }
  // Keys go where the window system sends them: the widget with the keyboard.
  static QWidget* KeyTarget() {
    // With no focus widget, the active window takes the key, as it does for a form with nothing
    // that can take the focus.
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus : QApplication::activeWindow();
  }

  QtForms forms_;
  FormsBackend* saved_;
  Qt::KeyboardModifiers mods_;
};

class QtBackendConformance : public ::testing::TestWithParam<ConformanceCase> {};

TEST_P(QtBackendConformance, RaisesWhatTheTableSays) {
  // A fresh driver for each case installs the backend again and starts with no modifiers held.
  QtDriver driver;
  EXPECT_EQ(RunConformanceCase(driver, GetParam()), GetParam().expected);
}

// One test per table row, each named by ConformanceTestName so a failure shows which case it was.
INSTANTIATE_TEST_SUITE_P(Cases, QtBackendConformance, ::testing::ValuesIn(ConformanceCases()),
                         [](const auto& info) { return ConformanceTestName(info.param); });

}  // namespace
}  // namespace varnok
