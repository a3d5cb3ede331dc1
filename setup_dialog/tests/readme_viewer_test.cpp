// Help: the readme goes to the desktop's plain-text application, started without a shell, or
// into a window of our own.
#include "setup_dialog/readme_viewer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <thread>

#include "common/tests/dialog_testing.h"
#include "platform/timer.h"

namespace varnok {
namespace {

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
  EXPECT_FALSE(CommandFromExec(QString(), file).has_value());
  EXPECT_FALSE(CommandFromExec(QStringLiteral("%f"), file).has_value());
}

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
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Write(dir.path() + "/data/applications/" + id,
          "[Desktop Entry]\nType=Application\nName=x\nExec=" + program.toUtf8() + " %f\n" + extra);
    return program;
  }

  FormsPlatform fp;
  QTemporaryDir dir;
  QString readme;
  std::vector<std::pair<const char*, QByteArray>> saved;
  std::vector<ViewerCommand> started;
  bool startSucceeds = true;
};

TEST_F(ReadmeDesktop, TheDefaultPlainTextApplicationOpensIt) {
  const QString terminalApp = Application("vim.desktop", "Terminal=true\n");
  const QString editor = Application("editor.desktop");
  const QString other = Application("other.desktop");
  Write(dir.path() + "/config/mimeapps.list",
        "[Default Applications]\ntext/plain=vim.desktop;editor.desktop\n"
        "application/x-mswrite=other.desktop\n");
  Write(dir.path() + "/sys/applications/mimeinfo.cache",
        "[MIME Cache]\ntext/plain=other.desktop;\n");
  QWidget owner;
  OpenReadme(readme.toStdString(), &owner);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, editor) << "a terminal program is passed over";
  EXPECT_EQ(started[0].arguments, QStringList{readme});
  EXPECT_EQ(owner.findChild<QWidget*>(QStringLiteral("ReadmeViewer")), nullptr);
}

TEST_F(ReadmeDesktop, WithoutAViewerTheTextShowsInAWindowOfOurOwn) {
  struct Case {
    const char* what;
    bool withApplication;
    bool startSucceeds;
  };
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
    QWidget owner;
    OpenReadme(readme.toStdString(), &owner);
    auto* window = owner.findChild<QWidget*>(QStringLiteral("ReadmeViewer"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    auto* text = window->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Varnok readme\nline two\n"));
  }
}

TEST_F(ReadmeDesktop, AMissingReadmeSaysSo) {
  QWidget owner;
  OpenReadme((dir.path() + "/gone/readme.wri").toStdString(), &owner);
  EXPECT_TRUE(started.empty());
  auto* text = owner.findChild<QPlainTextEdit*>();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("The readme could not be read")));
}

// The text the viewer window of `owner` holds, or a null string when there is none.
QString ShownText(QWidget& owner) {
  auto* text = owner.findChild<QPlainTextEdit*>(QStringLiteral("ReadmeText"));
  return text ? text->toPlainText() : QString();
}

TEST_F(ReadmeDesktop, AFifoIsNeitherOpenedNorHandedOn) {
  Application("editor.desktop");
  Write(dir.path() + "/sys/applications/mimeinfo.cache",
        "[MIME Cache]\ntext/plain=editor.desktop;\n");
  const QString fifo = dir.path() + "/fifo/readme.wri";
  QDir().mkpath(dir.path() + "/fifo");
  ASSERT_EQ(mkfifo(fifo.toUtf8().constData(), 0600), 0);
  // A viewer that waited for a writer would wait for ever: after 5 s one comes and goes, so
  // that the test ends and fails.
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 50 && !done; ++i) usleep(100 * 1000);
    if (!done) close(open(fifo.toUtf8().constData(), O_WRONLY | O_NONBLOCK));
  });
  QWidget owner;
  OpenReadme(fifo.toStdString(), &owner);
  done = true;
  writer.join();
  EXPECT_TRUE(started.empty()) << "handed to an application that would wait for a writer";
  EXPECT_TRUE(ShownText(owner).contains(QStringLiteral("It is not a regular file.")))
      << ShownText(owner).toStdString();
}

TEST_F(ReadmeDesktop, ALongFileComesInPiecesAndClosingStopsIt) {
  // One line of 1 MiB: the window opens with its first screen, the rest follows while it is open.
  Write(readme, QByteArray(1 << 20, 'w'));
  {
    QWidget owner;
    OpenReadme(readme.toStdString(), &owner);
    const int first = ShownText(owner).size();
    EXPECT_GT(first, 2000);
    EXPECT_LT(first, 100 * 1024) << "the whole file went into the text at once";
    Sys().pump->RunModal([&] { return ShownText(owner).count(QLatin1Char('w')) == (1 << 20); });
    EXPECT_EQ(ShownText(owner).count(QLatin1Char('w')), 1 << 20);
    for (Timer* t : Timer::All()) EXPECT_FALSE(t->Enabled()) << "still loading after the end";
  }
  // Closed while it loads: nothing is read any more.
  Write(readme, QByteArray(4 << 20, 'w'));
  QWidget owner;
  OpenReadme(readme.toStdString(), &owner);
  auto* window = owner.findChild<QWidget*>(QStringLiteral("ReadmeViewer"));
  ASSERT_NE(window, nullptr);
  Sys().pump->DoEvents();
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(owner.findChild<QWidget*>(QStringLiteral("ReadmeViewer")), nullptr);
  for (Timer* t : Timer::All()) EXPECT_FALSE(t->Enabled()) << "still loading after close";
}

TEST_F(ReadmeDesktop, ASecondHelpRaisesTheOpenViewer) {
  QWidget owner;
  for (int press = 0; press < 3; ++press)
    OpenReadme((dir.path() + "/none.wri").toStdString(), &owner);
  EXPECT_EQ(owner.findChildren<QWidget*>(QStringLiteral("ReadmeViewer")).size(), 1);
  // Once it is closed, Help opens it again.
  owner.findChild<QWidget*>(QStringLiteral("ReadmeViewer"))->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  OpenReadme((dir.path() + "/none.wri").toStdString(), &owner);
  auto* again = owner.findChild<QWidget*>(QStringLiteral("ReadmeViewer"));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isVisible());
}

}  // namespace
}  // namespace varnok
