/*
 * Shows a report as a QMessageBox with only an Ok button, an icon chosen from the flags, and the
 * program icon.
 */
#include "platform/qt/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qt/qt_form_widgets.h"

namespace varnok {

int QtMessageBoxes::Show(const std::string& text, int flags, const std::string& title) {
  // Without a QApplication, nothing is shown and the call still returns 1.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 1;
  QString body = QString::fromStdString(text);
  // Both CR and LF become line breaks, so "a\r\nb" shows with a blank line between a and b.
  body.replace('\r', '\n');
  QMessageBox box;
  box.setWindowTitle(QString::fromStdString(title));
  box.setWindowIcon(ProgramQIcon());
  box.setText(body);
  // Only bits 0x70 choose the icon. Values such as 0x20 or 0x50 get no icon.
  const int icon = flags & 0x70;
  box.setIcon(icon == 0x10   ? QMessageBox::Critical
              : icon == 0x30 ? QMessageBox::Warning
              : icon == 0x40 ? QMessageBox::Information
                             : QMessageBox::NoIcon);
  box.setStandardButtons(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box.setObjectName("MessageBox");
  QApplication::setOverrideCursor(Qt::ArrowCursor);  // a report must be readable and clickable
  box.show();
  box.raise();
  box.activateWindow();
  box.exec();
  // Pops only the cursor pushed above, so a cursor set before the call comes back.
  QApplication::restoreOverrideCursor();
  // Always 1, since Ok is the only button.
  return 1;
}

}  // namespace varnok
