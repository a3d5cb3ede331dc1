// Help's readme on the test backend: the desktop's viewer when there is one, else a window of the
// dialog's own that shows its first screen at once, loads the rest while it is open and stops
// when closed; a FIFO blocks nothing; one window at a time.
#include "setup_dialog/readme_viewer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/testing/fake_platform.h"
#include "platform/testing/test_backend.h"
#include "platform/timer.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;

class ReadmeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/varnok-readme.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    readme = dir + "/readme.wri";
    Write(readme, "Varnok readme\nline two\n");
    owner.SetCaption("Ostrel Unofficial Varnok II Screen Saver");
    owner.Show();
  }
  void TearDown() override {
    DropReadmeWindow();
    fs::remove_all(dir);
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The readme window's text box, or nullptr when no readme window is open.
  TextBox* Text() {
    Form* w = OpenReadmeWindow();
    return w ? static_cast<TextBox*>(w->Find("txtReadme")) : nullptr;
  }
  static bool AnyTimerRunning() {
    const auto& all = Timer::All();
    return std::any_of(all.begin(), all.end(), [](Timer* t) { return t->Enabled(); });
  }

  FakePlatform fp;
  TestForms forms;
  Form owner{"frmSetup"};
  std::string dir;
  std::string readme;
};

TEST_F(ReadmeWindow, TheDesktopViewerGetsTheReadmeWhenThereIsOne) {
  fp.viewer.starts = true;
  OpenReadme(readme, &owner);
  EXPECT_EQ(fp.viewer.opened, std::vector<std::string>{readme});
  EXPECT_EQ(OpenReadmeWindow(), nullptr);
}

TEST_F(ReadmeWindow, WithoutADesktopViewerTheTextShowsInAWindowOfOurOwn) {
  OpenReadme(readme, &owner);
  EXPECT_EQ(fp.viewer.opened, std::vector<std::string>{readme});
  Form* window = forms.FindForm("frmReadme");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(forms.ActiveForm(), window);
  EXPECT_EQ(window->Caption(), "readme.wri");
  EXPECT_EQ(window->Owner(), &owner);
  ASSERT_NE(Text(), nullptr);
  EXPECT_TRUE(Text()->Locked());
  EXPECT_TRUE(Text()->MultiLine());
  EXPECT_EQ(Text()->Text(), "Varnok readme\nline two\n");
  // The text fills the window, also after the user resizes it.
  EXPECT_EQ(Text()->Bounds(), (Rect{0, 0, 620, 460}));
  window->UserResizes(400, 300);
  EXPECT_EQ(Text()->Bounds(), (Rect{0, 0, 400, 300}));
}

TEST_F(ReadmeWindow, WhatCannotBeReadIsSaidAndNotHandedOn) {
  const std::string fifo = dir + "/fifo/readme.wri";
  fs::create_directory(dir + "/fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(dir + "/folder/readme.wri");
  struct Case {
    const char* what;
    std::string path;
    const char* why;
  };
  const Case cases[] = {{"missing", dir + "/gone/readme.wri", "No such file or directory"},
                        {"a FIFO", fifo, "It is not a regular file."},
                        {"a folder", dir + "/folder/readme.wri", "It is not a regular file."}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    fp.viewer.starts = true;
    fp.viewer.opened.clear();
    // A window that waited for the FIFO's writer would wait for ever: after 5 s one comes and
    // goes, so that the test ends and fails.
    std::atomic<bool> done{false};
    std::thread writer([&] {
      for (int i = 0; i < 50 && !done; ++i) usleep(100 * 1000);
      if (!done) close(open(k.path.c_str(), O_WRONLY | O_NONBLOCK));
    });
    OpenReadme(k.path, &owner);
    done = true;
    writer.join();
    EXPECT_TRUE(fp.viewer.opened.empty()) << "handed to an application that might wait on it";
    ASSERT_NE(Text(), nullptr);
    EXPECT_EQ(Text()->Text(), "The readme could not be read:\n" + k.path + "\n\n" + k.why);
    OpenReadmeWindow()->Unload();
  }
}

TEST_F(ReadmeWindow, ALongLineComesInPiecesWhileTheWindowIsOpen) {
  // One line of 1 MiB: the first screen at once, the rest a piece per timer tick.
  Write(readme, std::string(1 << 20, 'w'));
  OpenReadme(readme, &owner);
  ASSERT_NE(Text(), nullptr);
  const size_t first = Text()->Text().size();
  EXPECT_GT(first, 2000u);
  EXPECT_LT(first, 100u * 1024) << "the whole file went into the text box at once";
  const std::string& text = Text()->Text();
  Sys().pump->RunModal([&] { return !AnyTimerRunning(); });
  EXPECT_EQ(std::count(text.begin(), text.end(), 'w'), 1 << 20);
  EXPECT_EQ(text.find("\n\n"), std::string::npos);
  EXPECT_LT(fp.pump.Elapsed(), 1000u) << "loading 1 MiB took many ticks";
}

TEST_F(ReadmeWindow, ClosingTheWindowStopsTheLoading) {
  Write(readme, std::string(4 << 20, 'w'));
  OpenReadme(readme, &owner);
  Form* window = OpenReadmeWindow();
  ASSERT_NE(window, nullptr);
  fp.pump.DoEvents();
  fp.pump.Sleep(5);
  fp.pump.DoEvents();
  EXPECT_TRUE(AnyTimerRunning());
  const size_t shown = Text()->Text().size();
  forms.RequestClose(*window);
  EXPECT_EQ(OpenReadmeWindow(), nullptr);
  EXPECT_FALSE(AnyTimerRunning()) << "still loading after the window closed";
  EXPECT_LT(shown, 4u << 20);
}

TEST_F(ReadmeWindow, ASecondHelpBringsTheOpenWindowForward) {
  OpenReadme(readme, &owner);
  Form* window = OpenReadmeWindow();
  ASSERT_NE(window, nullptr);
  for (int press = 0; press < 3; ++press) {
    owner.Activate();
    ASSERT_EQ(forms.ActiveForm(), &owner);
    OpenReadme(readme, &owner);
    EXPECT_EQ(OpenReadmeWindow(), window) << "another window was made";
    EXPECT_EQ(forms.ActiveForm(), window);
  }
  const std::vector<Form*> shown = forms.ShownForms();
  EXPECT_EQ(
      std::count_if(shown.begin(), shown.end(), [](Form* f) { return f->Name() == "frmReadme"; }),
      1);
  EXPECT_EQ(fp.viewer.opened.size(), 1u) << "Help went to the desktop's viewer again";
  // Once it is closed, Help opens it again.
  window->Unload();
  OpenReadme(readme, &owner);
  ASSERT_NE(OpenReadmeWindow(), nullptr);
  EXPECT_TRUE(OpenReadmeWindow()->Visible());
}

}  // namespace
}  // namespace varnok
