// Text boxes and printed text on the Qt backend: a password field shows only "*", holds no more
// than its limit however the text arrives, and gives nothing away; a long text grows by what is
// added; a picture box's print draws real letters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/qt/qt_form_widgets.h"
#include "platform/qt/qt_forms.h"
#include "platform/qt/qt_image.h"

namespace varnok {
namespace {

class PasswordForm : public Form {
 public:
  PasswordForm() : Form("frmTest") {
    SetClientSize(200, 80);
    txtPassword.Move(10, 10, 137, 19);
    txtPassword.SetMaxLength(20);
    txtPassword.SetPasswordChar('*');
    txtReadme.Move(10, 40, 180, 30);
    txtReadme.SetMultiLine(true);
    txtReadme.SetLocked(true);
  }
  TextBox txtPassword{*this, "txtPassword"};
  TextBox txtReadme{*this, "txtReadme"};
};

class QtTextBox : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = UseFormsBackend(&forms);
    form = std::make_unique<PasswordForm>();
    form->Show();
    field = qobject_cast<QLineEdit*>(WidgetOf(form->txtPassword));
    ASSERT_NE(field, nullptr);
  }
  void TearDown() override {
    form.reset();
    UseFormsBackend(saved);
  }
  QtForms forms;
  FormsBackend* saved = nullptr;
  std::unique_ptr<PasswordForm> form;
  QLineEdit* field = nullptr;
};

TEST_F(QtTextBox, APasswordFieldShowsStarsAndKeepsToItsLimit) {
  QTest::keyClicks(field, QString(25, QLatin1Char('k')));
  EXPECT_EQ(form->txtPassword.Text(), std::string(20, 'k'));
  EXPECT_EQ(field->displayText(), QString(20, QLatin1Char('*')));
  // Pasting a long text keeps only what fits.
  form->txtPassword.SetText("");
  QApplication::clipboard()->setText(QString(500, QChar(0xFF)));
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field->text().size(), 20);
  EXPECT_EQ(QString::fromStdString(form->txtPassword.Text()), QString(20, QChar(0xFF)));
  // Control characters and a pasted line break neither crash nor get in unseen.
  form->txtPassword.SetText("");
  for (char16_t c : {u'\x01', u'\x02', u'\x1b', u'\x7f', u'\t'}) {
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(QChar(c)), Qt::NoModifier);
  }
  QApplication::clipboard()->setText(QStringLiteral("kk\nkk\r\0kk"));
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_LE(field->text().size(), 20);
  EXPECT_EQ(QString::fromStdString(form->txtPassword.Text()), field->text());
}

TEST_F(QtTextBox, APasswordFieldGivesNothingAway) {
  QApplication::clipboard()->setText(QStringLiteral("before"));
  QTest::keyClicks(field, QStringLiteral("Brolt"));
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
  EXPECT_EQ(field->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_FALSE(field->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(QtTextBox, AddedTextIsAddedAtTheEnd) {
  auto* text = qobject_cast<QPlainTextEdit*>(WidgetOf(form->txtReadme));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isReadOnly());
  form->txtReadme.SetText("first line\n");
  form->txtReadme.AppendText("second \xc3\xa9\n");
  form->txtReadme.AppendText("third");
  EXPECT_EQ(text->toPlainText(), QStringLiteral("first line\nsecond \u00e9\nthird"));
  EXPECT_EQ(form->txtReadme.Text(), "first line\nsecond \xc3\xa9\nthird");
}

// The readme asks for "Courier New", which a Linux desktop seldom has: the font really used is
// one of the system's fixed-pitch ones, so that the readme's columns line up.
TEST_F(QtTextBox, AFixedPitchFontIsOneTheSystemHas) {
  Font font{"Courier New", 9, false};
  font.fixedPitch = true;
  form->txtReadme.SetFont(font);
  const QFontInfo used(WidgetOf(form->txtReadme)->font());
  EXPECT_TRUE(used.fixedPitch()) << used.family().toStdString();
  EXPECT_TRUE(QFontDatabase::families().contains(used.family())) << used.family().toStdString();
  const QFontMetrics m(WidgetOf(form->txtReadme)->font());
  EXPECT_EQ(m.horizontalAdvance(QStringLiteral("iiii")),
            m.horizontalAdvance(QStringLiteral("WWWW")))
      << used.family().toStdString();
}

TEST_F(QtTextBox, PrintDrawsTheTextAsQtWould) {
  RgbImage picture(120, 40, Rgb(0, 0, 255));
  forms.DrawText(picture, 0, 0, Font{}, Rgb(255, 255, 255), "ERROR7");
  QImage reference(120, 40, QImage::Format_RGB32);
  reference.fill(QColor(0, 0, 255));
  {
    QPainter p(&reference);
    p.setFont(ToQFont(Font{}));
    p.setPen(Qt::white);
    p.drawText(0, p.fontMetrics().ascent(), QStringLiteral("ERROR7"));
  }
  EXPECT_EQ(picture, FromQImage(reference));
  // White letters on blue: red shows where they are; the spare top byte stays clear.
  int lit = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      lit += Red(picture.Pixel(x, y)) > 128;
      ASSERT_EQ(picture.Pixel(x, y) >> 24, 0u);
    }
  }
  EXPECT_GT(lit, 20) << "no letters drawn";
}

}  // namespace
}  // namespace varnok
