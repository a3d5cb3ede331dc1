/*
 * Finds the desktop's text/plain handler by reading the XDG association lists and desktop entries,
 * then starts it detached. TextPlainHandlers gathers candidate desktop ids in preference order
 * from the mimeapps.list and mimeinfo.cache files under the XDG config and data directories.
 * PlainTextViewerFor looks up each id with FindDesktopFile, reads its Desktop Entry group through
 * ReadGroup and turns its Exec value into a command with CommandFromExec, taking the first one
 * that passes its checks. OpenPlainText starts that command through the shared starter, which a
 * test can replace.
 */
#include "platform/qt/plain_text_viewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace varnok {

namespace {

// One function-local instance, shared by StartDetached and SetProgramStarterForTest; while it is
// empty, real processes are started.
ProgramStarter& Starter() {
  static ProgramStarter starter;
  return starter;
}

// Returns what the test starter returns when one is set; otherwise starts the program detached
// through QProcess, with its arguments and no shell.
bool StartDetached(const ViewerCommand& c) {
  if (Starter()) return Starter()(c);
  return QProcess::startDetached(c.program, c.arguments);
}

// $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS; $XDG_DATA_HOME, then $XDG_DATA_DIRS.
QStringList XdgDirs(const char* homeVar, const QString& homeDefault, const char* dirsVar,
                    const QString& dirsDefault) {
  // The home directory comes first. When its variable is unset or empty, the default under the
  // user's home is used. The list variable is split on ':' with empty parts dropped, so with
  // XDG_DATA_DIRS unset the result is home, /usr/local/share, /usr/share.
  QString home = qEnvironmentVariable(homeVar);
  if (home.isEmpty()) home = QDir::homePath() + homeDefault;
  QString dirs = qEnvironmentVariable(dirsVar);
  if (dirs.isEmpty()) dirs = dirsDefault;
  QStringList all{home};
  all += dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  return all;
}

QStringList ApplicationDirs() {
  QStringList out;
  for (const QString& d : XdgDirs("XDG_DATA_HOME", QStringLiteral("/.local/share"), "XDG_DATA_DIRS",
                                  QStringLiteral("/usr/local/share:/usr/share"))) {
    out << d + QStringLiteral("/applications");
  }
  return out;
}

// Reads "key=value" lines of one [group] of a desktop-style file. QSettings is not used: it
// treats ";" and "," lists and escapes in its own way.
QMap<QString, QString> ReadGroup(const QString& file, const QString& group) {
  QMap<QString, QString> values;
  QFile f(file);
  // A missing or unreadable file gives an empty map, which callers treat like a file without the
  // key.
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return values;
  bool inGroup = false;
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      // Every header line decides whether the lines after it belong to the wanted group, so a
      // later group of the same name is read as well.
      inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
      continue;
    }
    const int eq = line.indexOf(QLatin1Char('='));
    // Skips lines outside the group, lines without '=' or with nothing before it, and comment
    // lines.
    if (!inGroup || eq <= 0 || line.startsWith(QLatin1Char('#'))) continue;
    const QString key = line.left(eq).trimmed();
    // When a key repeats, its first value is kept.
    if (!values.contains(key)) values.insert(key, line.mid(eq + 1).trimmed());
  }
  return values;
}

// Desktop entry ids for text/plain, most preferred first: the user's and the system's default
// lists, their added associations, then the installed applications' own claims.
QStringList TextPlainHandlers() {
  const QString mime = QStringLiteral("text/plain");
  QStringList lists;
  // The config directories' mimeapps.list files come before those in the applications directories,
  // and each set lists home first.
  for (const QString& d : XdgDirs("XDG_CONFIG_HOME", QStringLiteral("/.config"), "XDG_CONFIG_DIRS",
                                  QStringLiteral("/etc/xdg"))) {
    lists << d + QStringLiteral("/mimeapps.list");
  }
  for (const QString& d : ApplicationDirs()) lists << d + QStringLiteral("/mimeapps.list");
  QStringList ids;
  // Splits a ';' list such as "a.desktop;b.desktop;" into ids. Only the first appearance of each
  // id is kept, so the earlier, more preferred source decides its place.
  auto add = [&ids](const QString& value) {
    for (const QString& id : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      if (!ids.contains(id.trimmed())) ids << id.trimmed();
    }
  };
  // Every list's default applications come before any list's added associations.
  for (const QString& group :
       {QStringLiteral("Default Applications"), QStringLiteral("Added Associations")}) {
    for (const QString& list : lists) add(ReadGroup(list, group).value(mime));
  }
  for (const QString& d : ApplicationDirs()) {
    add(ReadGroup(d + QStringLiteral("/mimeinfo.cache"), QStringLiteral("MIME Cache")).value(mime));
  }
  return ids;
}

QString FindDesktopFile(const QString& id) {
  for (const QString& d : ApplicationDirs()) {
    // Tries each applications directory in order and returns the first path that exists; returns
    // an empty string when none does.
    const QString direct = d + QLatin1Char('/') + id;
    if (QFileInfo::exists(direct)) return direct;
    // "vendor-app.desktop" may live at vendor/app.desktop.
    QString nested = id;
    // Every '-' is replaced, so "vendor-app.desktop" is looked for as "vendor/app.desktop".
    nested.replace(QLatin1Char('-'), QLatin1Char('/'));
    if (QFileInfo::exists(d + QLatin1Char('/') + nested)) return d + QLatin1Char('/') + nested;
  }
  return {};
}

}  // namespace

// The first pass splits on whitespace outside quotes. Inside quotes, a backslash takes the next
// character as it is, and a pair of quotes starts a word even when nothing stands between them.
std::optional<ViewerCommand> CommandFromExec(const QString& exec, const QString& file) {
  // Quoting as desktop entries define it: double quotes, with \" \` \$ \\ escaped inside.
  QStringList words;
  QString word;
  bool quoted = false, inWord = false;
  for (int i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (quoted) {
      if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
        // The index moves past the escaped character; a backslash at the very end of the string is
        // kept.
        word += exec[++i];
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = inWord = true;
    } else if (c.isSpace()) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words << word;

  ViewerCommand cmd;
  bool placed = false;
  for (const QString& w : words) {
    if (w == QLatin1String("%f") || w == QLatin1String("%F")) {
      cmd.arguments << file;
      placed = true;
    } else if (w == QLatin1String("%u") || w == QLatin1String("%U")) {
      cmd.arguments << QUrl::fromLocalFile(file).toString();
      placed = true;
    } else if (w.size() == 2 && w[0] == QLatin1Char('%')) {
      // %i, %c, %k and the deprecated codes stand for nothing here.
      continue;
    } else {
      QString plain = w;
      plain.replace(QStringLiteral("%%"), QStringLiteral("%"));
      (cmd.program.isEmpty() ? cmd.program : cmd.arguments.emplace_back()) = plain;
    }
  }
  if (cmd.program.isEmpty()) return std::nullopt;
  // Without a file or URL code the file goes last, so an Exec of just "gedit" still gets it.
  if (!placed) cmd.arguments << file;
  return cmd;
}

std::optional<ViewerCommand> PlainTextViewerFor(const QString& file) {
#ifdef _WIN32
  // Notepad reads any file as text, whatever its extension says.
  return ViewerCommand{QStringLiteral("notepad.exe"), {QDir::toNativeSeparators(file)}};
#endif
  // The first handler that passes every check wins. An entry is skipped when its file is missing,
  // it needs a terminal, it is hidden, it holds no program, or its program is neither on the
  // search path nor an executable file.
  for (const QString& id : TextPlainHandlers()) {
    const QString desktop = FindDesktopFile(id);
    if (desktop.isEmpty()) continue;
    const auto entry = ReadGroup(desktop, QStringLiteral("Desktop Entry"));
    if (entry.value(QStringLiteral("Terminal")) == QLatin1String("true")) continue;
    if (entry.value(QStringLiteral("Hidden")) == QLatin1String("true")) continue;
    auto cmd = CommandFromExec(entry.value(QStringLiteral("Exec")), file);
    if (!cmd) continue;
    const QString found = QStandardPaths::findExecutable(cmd->program);
    if (found.isEmpty() && !QFileInfo(cmd->program).isExecutable()) continue;
    // A program found on the search path is replaced by its full path.
    if (!found.isEmpty()) cmd->program = found;
    return cmd;
  }
  return std::nullopt;
}

void SetProgramStarterForTest(ProgramStarter starter) {
  // Replaces the shared starter; an empty function brings back real starts.
  Starter() = std::move(starter);
}

bool QtPlainTextViewer::OpenPlainText(const std::string& path) {
  const QString file = QString::fromStdString(path);
  const auto cmd = PlainTextViewerFor(file);
  // Returns false both when no viewer is found and when the start fails.
  return cmd && StartDetached(*cmd);
}

}  // namespace varnok
