// The desktop's own application for plain text, found from the freedesktop.org association lists
// and desktop entries and started directly (no shell) with the file as one argument, without
// waiting for it. Notepad on Windows.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/services.h"

namespace varnok {

// A program and its arguments, ready to start.
struct ViewerCommand {
  QString program;
  QStringList arguments;
};

// The command that opens `file` in the desktop's default viewer for text/plain; none when there
// is no usable one. Applications that need a terminal are passed over.
std::optional<ViewerCommand> PlainTextViewerFor(const QString& file);

// Splits a desktop entry's Exec value into program and arguments and puts `file` in place of
// its file or URL field code; none when it holds no program.
std::optional<ViewerCommand> CommandFromExec(const QString& exec, const QString& file);

// Starts a program detached; true when it started. Tests put a recorder here.
using ProgramStarter = std::function<bool(const ViewerCommand&)>;
void SetProgramStarterForTest(ProgramStarter starter);

class QtPlainTextViewer : public FileViewer {
 public:
  bool OpenPlainText(const std::string& file) override;
};

}  // namespace varnok
