// The desktop's plain-text application, found from the association lists and started without a
// shell.
#include "platform/qt/plain_text_viewer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <vector>

namespace varnok {
namespace {

// Exec field codes are replaced: %U and %u become the file's URL, %f and %F its path, %i %c %k are
// dropped and %% is a literal percent. A line with no field code gets the path appended. Quoted
// words keep their spaces, and the path is always one argument, so it is never split or re-read.
TEST(ReadmeViewer, ExecLinesBecomeAProgramAndArguments) {
  const QString file = QStringLiteral("/data/My Folder/readme.wri");
  const QString url = QUrl::fromLocalFile(file).toString();
  struct Case {
    const char* exec;
    QString program;
    QStringList arguments;
  };
  const Case cases[] = {
      {"gedit %U", "gedit", {url}},
      {"mousepad", "mousepad", {file}},
      {"\"/opt/My Editor/ed\" --new-window %f", "/opt/My Editor/ed", {"--new-window", file}},
      {"kate -b %u %i %c %k", "kate", {"-b", url}},
      {"sh -c \"rm -rf \\$HOME\" %f", "sh", {"-c", "rm -rf $HOME", file}},
      {"view 100%% %F", "view", {"100%", file}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.exec);
    auto cmd = CommandFromExec(QString::fromUtf8(k.exec), file);
    ASSERT_TRUE(cmd.has_value());
    EXPECT_EQ(cmd->program, k.program);
    EXPECT_EQ(cmd->arguments, k.arguments) << "the file is one argument, whatever it holds";
  }
  // An empty Exec line, or one whose only word is a field code, leaves no program to start.
  EXPECT_FALSE(CommandFromExec(QString(), file).has_value());
  EXPECT_FALSE(CommandFromExec(QStringLiteral("%f"), file).has_value());
}

// Every XDG variable points into a temporary folder, so lookups see only the entries each test
// writes. The old values are kept in saved and restored in TearDown, and those that were null
// before are unset.
class ReadmeDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* var : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
      saved.emplace_back(var, qgetenv(var));
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    qputenv("XDG_DATA_DIRS", (dir.path() + "/sys").toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", (dir.path() + "/etc").toUtf8());
    for (const char* d : {"/data/applications", "/sys/applications", "/config", "/etc"})
      QDir().mkpath(dir.path() + d);
    readme = dir.path() + "/readme.wri";
    Write(readme, "Varnok readme\nline two\n");
    // The starter hook records each command instead of running it and returns startSucceeds, so
    // tests can check what would have run and can make the start fail.
    SetProgramStarterForTest([this](const ViewerCommand& c) {
      started.push_back(c);
      return startSucceeds;
    });
  }
  void TearDown() override {
    SetProgramStarterForTest({});
    for (const auto& [var, value] : saved) {
      if (value.isNull())
        qunsetenv(var);
      else
        qputenv(var, value);
    }
  }
  static void Write(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // A desktop entry whose program is an executable file in the test folder.
  QString Application(const char* id, const QByteArray& extra = {}) {
    const QString program = dir.path() + "/bin-" + id;
    Write(program, "#!/bin/sh\n");
    // Owner read and execute bits make the script a runnable program. The entry's Exec line names
    // it by full path, followed by %f.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Write(dir.path() + "/data/applications/" + id,
          "[Desktop Entry]\nType=Application\nName=x\nExec=" + program.toUtf8() + " %f\n" + extra);
    return program;
  }

  QTemporaryDir dir;
  QString readme;
  std::vector<std::pair<const char*, QByteArray>> saved;
  std::vector<ViewerCommand> started;
  bool startSucceeds = true;
};

// The user's mimeapps.list default wins over the system cache. Its first entry, vim, is marked
// Terminal=true and so is passed over, and editor.desktop starts instead. The separate entry for
// the .wri type plays no part in the choice.
TEST_F(ReadmeDesktop, TheDefaultPlainTextApplicationOpensIt) {
  const QString terminalApp = Application("vim.desktop", "Terminal=true\n");
  const QString editor = Application("editor.desktop");
  const QString other = Application("other.desktop");
  Write(dir.path() + "/config/mimeapps.list",
        "[Default Applications]\ntext/plain=vim.desktop;editor.desktop\n"
        "application/x-mswrite=other.desktop\n");
  Write(dir.path() + "/sys/applications/mimeinfo.cache",
        "[MIME Cache]\ntext/plain=other.desktop;\n");
  QtPlainTextViewer viewer;
  EXPECT_TRUE(viewer.OpenPlainText(readme.toStdString()));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, editor) << "a terminal program is passed over";
  EXPECT_EQ(started[0].arguments, QStringList{readme});
}

TEST_F(ReadmeDesktop, WithoutAnApplicationThatStartsItSaysSo) {
  struct Case {
    const char* what;
    bool withApplication;
    bool startSucceeds;
  };
  // In the first case no entry is registered for text; in the second the cache lists a missing
  // entry first and then editor.desktop. The order matters, since the entry written in the second
  // case stays for any later one. Only editor.desktop gets a start attempt, its start reports
  // failure, and OpenPlainText returns false.
  const Case cases[] = {{"no application for text", false, true},
                        {"the application does not start", true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (k.withApplication) {
      Application("editor.desktop");
      Write(dir.path() + "/sys/applications/mimeinfo.cache",
            "[MIME Cache]\ntext/plain=missing.desktop;editor.desktop;\n");
    }
    startSucceeds = k.startSucceeds;
    started.clear();
    QtPlainTextViewer viewer;
    EXPECT_FALSE(viewer.OpenPlainText(readme.toStdString()));
    EXPECT_EQ(started.size(), k.withApplication ? 1u : 0u);
  }
}

}  // namespace
}  // namespace varnok
