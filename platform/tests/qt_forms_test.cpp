// The forms layer on Qt widgets (offscreen): what the Qt backend adds to the layer. Widgets named
// after their controls, placed inside a container's border; clicks, keys and the focus as a
// desktop user gives them; owner-drawn pictures shown as drawn; the program icon on every form.
#include "platform/qt/qt_forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/qt/qt_form_widgets.h"

namespace varnok {
namespace {

// A fixed dialog with a bordered picture box that holds a second one, plus one control of each
// kind. Each handler appends a word to log, so tests can check which events fired and in what
// order.
class frmSample : public Form {
 public:
  frmSample() : Form("frmSample") {
    SetBorderStyle(BorderStyle::FixedDialog);
    SetClientSize(240, 120);
    SetCaption("Sample");
    // The one-pixel border offsets inner's widget by (1,1) from its Move position, so (4,5)
    // becomes (5,6).
    box.SetBorder(true);
    box.Move(10, 10, 60, 30);
    inner.Move(4, 5, 20, 10);
    caption.SetCaption("Click me");
    caption.Move(80, 10, 60, 16);
    check.Move(80, 30, 13, 13);
    bar.Move(80, 50, 61, 17);
    bar.SetMax(5);
    field.Move(80, 75, 60, 19);
    ok.Move(150, 10, 65, 21);
    ok.SetDefault(true);
    cancel.Move(150, 40, 65, 21);
    cancel.SetCancel(true);
    check.OnClick = [this] { log += "check "; };
    bar.OnChange = [this] { log += "bar "; };
    ok.OnClick = [this] { log += "ok "; };
    cancel.OnClick = [this] { log += "cancel "; };
  }
  PictureBox box{*this, "picBox"};
  PictureBox inner{box, "picInner"};
  Label caption{*this, "lblCaption"};
  CheckBox check{*this, "chkCheck"};
  HScrollBar bar{*this, "scrlBar"};
  TextBox field{*this, "txtField"};
  CommandButton ok{*this, "cmdOK"};
  CommandButton cancel{*this, "cmdCancel"};
  std::string log;
};

class QtFormsTest : public ::testing::Test {
 protected:
  // Each test installs QtForms for the forms it builds and restores the previous backend
  // afterwards.
  void SetUp() override { saved_ = UseFormsBackend(&forms_); }
  void TearDown() override { UseFormsBackend(saved_); }
  template <typename W>
  static W* Widget(const Control& c) {
    // dynamic_cast gives null when the control's widget is not a W.
    return dynamic_cast<W*>(WidgetOf(c));
  }
  QtForms forms_;
  FormsBackend* saved_ = nullptr;
};

TEST_F(QtFormsTest, WidgetsCarryTheControlNamesAndSitInsideTheBorder) {
  frmSample f;
  QWidget* form = WidgetOf(f);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->findChild<QCheckBox*>("chkCheck"), WidgetOf(f.check));
  EXPECT_EQ(form->findChild<QWidget*>("picInner")->parentWidget(), WidgetOf(f.box));
  EXPECT_EQ(WidgetOf(f.inner)->geometry(), QRect(5, 6, 20, 10)) << "one pixel of border";
  EXPECT_EQ(form->size(), QSize(240, 120));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Sample"));
}

TEST_F(QtFormsTest, PictureBoxShowsItsDrawing) {
  frmSample f;
  f.box.SetBackColor(Rgb(10, 20, 30));
  f.box.SetForeColor(Rgb(200, 0, 0));
  // The filled 3x3 box is in the fore colour, so pixel (2,2) lies inside it. Pixel (30,20) lies
  // outside it and shows the back colour, proving the grab shows the drawing.
  f.box.Box(0, 0, 3, 3, true);
  f.Show();
  const QImage shot = WidgetOf(f.box)->grab().toImage();
  EXPECT_EQ(shot.pixelColor(2, 2), QColor(200, 0, 0));
  EXPECT_EQ(shot.pixelColor(30, 20), QColor(10, 20, 30));
  f.Hide();
}

// Without a handler, the label passes a left press on to the form. Once it has OnClick, the right
// click is ignored, the left click counts once and the form sees no further press.
TEST_F(QtFormsTest, LabelClicksOnlyWithTheLeftButtonAndPassesMouseOnWithoutHandlers) {
  frmSample f;
  f.Show();
  int clicks = 0, formDowns = 0;
  f.OnMouseDown = [&](int16_t, int16_t, float, float) { ++formDowns; };
  QLabel* label = Widget<QLabel>(f.caption);
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(formDowns, 1) << "a label with no handler lets the press through to the form";
  f.caption.OnClick = [&] { ++clicks; };
  QTest::mouseClick(label, Qt::RightButton);
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(formDowns, 1);
  f.Hide();
}

// Unlike a label, a picture box keeps a press even with no handler. The click on inner reaches
// neither the outer box nor the form, while a click on the outer box's own area raises its
// handler.
TEST_F(QtFormsTest, APressOnAPictureBoxIsItsOwnEvenUnhandled) {
  frmSample f;
  f.Show();
  int outerDowns = 0, formDowns = 0;
  f.box.OnMouseDown = [&](int16_t, int16_t, float, float) { ++outerDowns; };
  f.OnMouseDown = [&](int16_t, int16_t, float, float) { ++formDowns; };
  QTest::mouseClick(WidgetOf(f.inner), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(outerDowns, 0) << "not the box under it";
  EXPECT_EQ(formDowns, 0);
  QTest::mouseClick(WidgetOf(f.box), Qt::LeftButton, {}, QPoint(40, 20));
  EXPECT_EQ(outerDowns, 1);
  f.Hide();
}

TEST_F(QtFormsTest, UserInputRaisesEachEventOnceAndValuesInCodeReachTheWidgets) {
  frmSample f;
  f.Show();
  QTest::mouseClick(Widget<QCheckBox>(f.check), Qt::LeftButton);
  EXPECT_EQ(f.check.Value(), 1);
  f.check.SetValue(0);
  EXPECT_FALSE(Widget<QCheckBox>(f.check)->isChecked());
  f.bar.SetValue(3);
  EXPECT_EQ(Widget<QScrollBar>(f.bar)->value(), 3);
  // The user's click and SetValue(0) in code each raise check's OnClick once, and SetValue(3)
  // raises the bar's OnChange, so log lists them in that order.
  EXPECT_EQ(f.log, "check check bar ");
  f.field.SetMaxLength(4);
  f.field.SetPasswordChar('*');
  f.field.SetFocus();
  QTest::keyClicks(Widget<QLineEdit>(f.field), QStringLiteral("secret"));
  // A MaxLength of 4 keeps the first four of the six typed letters, and the password char switches
  // the widget to Qt's password echo.
  EXPECT_EQ(f.field.Text(), "secr");
  EXPECT_EQ(Widget<QLineEdit>(f.field)->echoMode(), QLineEdit::Password);
  f.Hide();
}

// A form with nothing that takes the focus gets the keys itself (the intro splash).
class frmKeys : public Form {
 public:
  frmKeys() : Form("frmKeys") {
    SetBorderStyle(BorderStyle::None);
    SetClientSize(200, 100);
    caption.Move(10, 10, 150, 40);
    caption.SetCaption("Any key");
  }
  Label caption{*this, "caption"};
};

// frmKeys has only a label, which takes no focus, so one key click raises exactly one KeyDown and
// one KeyUp on the form itself.
TEST_F(QtFormsTest, AFormsOwnKeysAndMovesOverItsLabelsAreRaisedOnce) {
  frmKeys f;
  int downs = 0, ups = 0, moves = 0;
  f.OnKeyDown = [&](int16_t&, int16_t) { ++downs; };
  f.OnKeyUp = [&](int16_t&, int16_t) { ++ups; };
  f.OnMouseMove = [&](int16_t, int16_t, float, float) { ++moves; };
  f.Show();
  QTest::keyClick(WidgetOf(f), Qt::Key_A);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  // A move with no button held over a label with no handler reaches the form.
  QTest::mouseMove(Widget<QLabel>(f.caption), QPoint(20, 20));
  EXPECT_GE(moves, 1);
  f.Hide();
}

TEST_F(QtFormsTest, ScrollBarsTakeTheFocusWithTabAndMoveWithArrows) {
  frmSample f;
  f.Show();
  // Tab from the check box must move the focus to the scroll bar, the next control able to take
  // it.
  QApplication::setActiveWindow(WidgetOf(f));
  f.check.SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), WidgetOf(f.bar));
  QTest::keyClick(WidgetOf(f.bar), Qt::Key_Right);
  QTest::keyClick(WidgetOf(f.bar), Qt::Key_Right);
  QTest::keyClick(WidgetOf(f.bar), Qt::Key_Left);
  // Two Right presses and one Left move the value from 0 to 1, within the maximum of 5.
  EXPECT_EQ(f.bar.Value(), 1) << "right is more";
  f.Hide();
}

// Return and Esc are sent while the scroll bar has the focus, yet they reach the default button
// and the cancel button in that order.
TEST_F(QtFormsTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
  frmSample f;
  f.Show();
  f.bar.SetFocus();
  QTest::keyClick(WidgetOf(f.bar), Qt::Key_Return);
  QTest::keyClick(WidgetOf(f.bar), Qt::Key_Escape);
  EXPECT_EQ(f.log, "ok cancel ");
  EXPECT_TRUE(f.Visible()) << "Esc closes nothing by itself";
  f.Hide();
}

// The icon set with SetFormIcon appears on a form built afterwards. Closing the window through Qt
// raises OnUnload once, marks the form unloaded and hides its widget.
TEST_F(QtFormsTest, EveryFormShowsTheProgramIconAndClosesThroughUnload) {
  RgbImage icon(16, 16, 0xFF000000u | Rgb(200, 0, 0));
  SetFormIcon({icon});
  frmSample f;
  EXPECT_FALSE(WidgetOf(f)->windowIcon().isNull());
  int unloads = 0;
  f.OnUnload = [&] { ++unloads; };
  f.Show();
  WidgetOf(f)->close();
  EXPECT_TRUE(f.Unloaded());
  EXPECT_FALSE(WidgetOf(f)->isVisible());
  EXPECT_EQ(unloads, 1);
  // Clearing the icon keeps it away from forms built by later tests.
  SetFormIcon({});
}

}  // namespace
}  // namespace varnok
