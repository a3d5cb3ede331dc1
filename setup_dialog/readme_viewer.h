// Shows the readme from the data folder. The file is plain text whatever its name says, so it
// is handed to the desktop's default application for plain text, started directly (no shell)
// with the file as one argument and not waited for. When no such application starts, the text
// is shown in a read-only window of our own.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace varnok {

// A program and its arguments, ready to start.
struct ViewerCommand {
  QString program;
  QStringList arguments;
};

// The command that opens `file` in the desktop's default viewer for text/plain, from the
// freedesktop.org association lists and desktop entries; none when there is no usable one.
// Applications that need a terminal are passed over.
std::optional<ViewerCommand> PlainTextViewerFor(const QString& file);

// Splits a desktop entry's Exec value into program and arguments and puts `file` in place of
// its file or URL field code; none when it holds no program.
std::optional<ViewerCommand> CommandFromExec(const QString& exec, const QString& file);

// Starts a program detached; true when it started. Tests put a recorder here.
using ProgramStarter = std::function<bool(const ViewerCommand&)>;
void SetProgramStarterForTest(ProgramStarter starter);

// Opens the readme for reading; `owner` is the dialog it belongs to.
void OpenReadme(const std::string& path, QWidget* owner);

}  // namespace varnok
