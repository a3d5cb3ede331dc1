#include "startup/hosted_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "about/splash.h"
#include "common/build_config.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/ddraw/constants.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/hosted_saver_window.h"
#include "platform/desktop/stop_request.h"
#include "platform/errors.h"
#include "platform/services.h"
#include "platform/sound_turn.h"
#include "platform/system_calls.h"
#include "scenes/display.h"
#include "scenes/hosted_saver_form.h"
#include "scenes/scene_api.h"
#include "startup/hosted_sound.h"
#include "startup/main_dispatch.h"
#include "startup/real_saver_parts.h"
#include "startup/run_only_settings.h"
#include "startup/saver_input.h"

namespace varnok {

namespace {

// The daemon owns the screen, the cursor, the input and the password: a hosted run leaves them
// alone, and a report goes to standard error only, since a box would be a window of our own.
class StderrOnlyBoxes : public MessageBoxes {
 public:
  int Show(const std::string&, int, const std::string&) override { return 1; }
};
class UntouchedCursor : public CursorDisplay {
 public:
  void SetVisible(bool) override {}
};
class NoProtection : public DesktopProtection {
 public:
  void SetScreenSaverRunning(bool) override {}
};
// An open settings dialog does not stop a hosted run: the daemon decides when it runs.
class NoWindows : public WindowFinder {
 public:
  bool Exists(const std::string&) override { return false; }
};
// The drawing area is the daemon's window.
class HostScreen : public ScreenMetrics {
 public:
  explicit HostScreen(const HostedSaverForm& form) : form_(form) {}
  int WidthPx() override { return FrameForWindow(form_.HostSize(), false).width; }
  int HeightPx() override { return FrameForWindow(form_.HostSize(), false).height; }

 private:
  const HostedSaverForm& form_;
};

// The drawing area for a window of `size`, by the rule of the start-up: a 640 x 480 frame
// centred when stretching is off and the window is wider; held to the largest frame there is.
void SetDrawingArea(Size size) {
  RunState& run = TheRun();
  const FrameArea frame = FrameForWindow(size, Prefs().Settings.Force800x600 == 1);
  run.ScreenWidth = frame.width;
  run.ScreenHeight = frame.height;
  run.OffsetX = frame.offsetX;
  run.OffsetY = frame.offsetY;
  run.ScaleX = static_cast<float>(run.ScreenWidth) / 512.0f;
  run.ScaleY = static_cast<float>(run.ScreenHeight) / 384.0f;
}

// The steps of the saver run that differ in a daemon's window: the splash is laid over the
// frames instead of being a window, nothing is raised, and the frames follow the window's size.
class HostedSaverParts : public RealSaverParts {
 public:
  explicit HostedSaverParts(HostedSaverForm& form) : form_(form) {}

  void InitSurfaces() override {
    madeFor_ = form_.HostSize();
    SetDrawingArea(madeFor_);
    RealSaverParts::InitSurfaces();
  }
  void ShowSplash() override { form_.SetOverlay(SplashPicture()); }
  void MakeSplashTopMost() override {}
  void UnloadSplash() override {
    RealSaverParts::UnloadSplash();
    form_.ClearOverlay();
  }
  void MakeSaverTopMost() override {}

  bool FramePass() override {
    const Size now = form_.HostSize();
    if (now != madeFor_ && now.width > 0 && now.height > 0) {
      // New frames for the new size; the scene change that a lost surface brings lays the
      // next scene out for them.
      madeFor_ = now;
      SetDrawingArea(now);
      const RunState& run = TheRun();
      ddraw::SurfaceDescription desc;
      desc.Flags = ddraw::DDSD_CAPS | ddraw::DDSD_HEIGHT | ddraw::DDSD_WIDTH;
      desc.Caps = ddraw::DDSCAPS_OFFSCREENPLAIN;
      desc.Width = run.ScreenWidth;
      desc.Height = run.ScreenHeight;
      Display().BackSurface = Display().DisplayDevice->CreateSurface(desc);
      RaiseError(kDdErrSurfaceLost, "the window changed size");
    }
    return RealSaverParts::FramePass();
  }

 private:
  HostedSaverForm& form_;
  Size madeFor_;
};

// --window and nothing that names another program's window.
bool OwnWindowOnly(const StartOptions& options) {
  return options.window && !options.root && !options.windowId;
}

// The login's runtime folder (for the audio server and the sound lock).
std::string RuntimeDir() {
  return PrivateRuntimeDir(std::getenv("XDG_RUNTIME_DIR"), static_cast<unsigned long>(getuid()));
}

// The window the run draws into, or nullptr after a line on standard error.
std::unique_ptr<HostedSaverWindow> OpenHostWindow(const StartOptions& options) {
  // No X server to make a window on (a Wayland session): an ordinary window of our own.
  if (OwnWindowOnly(options) && !WindowsAreX11()) return HostedSaverWindow::OpenOwn(kAppTitle);
  // As the daemons' own savers choose: the window given, then (--window without --root) one of
  // our own, then the daemon's variable, then a virtual root, then the root.
  std::string how = "--window-id";
  uint32_t window = 0;
  if (options.windowId) {
    window = *options.windowId;
  } else if (OwnWindowOnly(options)) {
    window = OpenOwnWindow(kAppTitle, how);
  } else if (auto id = WindowIdFromEnvironment(std::getenv("XSCREENSAVER_WINDOW"))) {
    window = *id;
    how = "XSCREENSAVER_WINDOW";
  } else {
    window = FindRootTarget(how);
  }
  HostedSaverWindow::Fault fault;
  auto host = HostedSaverWindow::Open(window, fault);
  if (fault == HostedSaverWindow::Fault::kNoWindow) {
    std::fprintf(stderr, "varnok-saver: there is no window 0x%x (%s) to draw into.\n", window,
                 how.c_str());
  } else if (!host) {
    std::fprintf(stderr,
                 "varnok-saver: window 0x%x (%s) cannot show our pixels: it is not a 24-bit "
                 "true-colour X window.\n",
                 window, how.c_str());
  }
  return host;
}

}  // namespace

void PrepareHostedRun(const StartOptions& options) {
  if (!options.Hosted()) return;
  // Only --window alone can do without X11: its window is one of our own.
  if (!OwnWindowOnly(options)) UseX11Desktop();
  const char* given = std::getenv("XDG_RUNTIME_DIR");
  if (!given || !*given) {
    const std::string dir = RuntimeDir();
    if (!dir.empty()) setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  }
}

int RunHosted(const StartOptions& options) {
  auto host = OpenHostWindow(options);
  if (!host) return 1;

  // Only one of the daemon's savers plays sound (one runs per monitor), and none in a preview.
  RunOverrides overrides = options.overrides;
  overrides.sound = HostedRunSound(
      overrides.sound, host->ClientSize().width, host->ClientSize().height,
      [] { return TakeSoundTurn(std::getenv("XSCREENSAVER_SAVER_INDEX"), RuntimeDir()); });

  // The program's parts, with the steps that differ here; they wire in the desktop's saver
  // window, which this run replaces with the daemon's.
  auto* form = new HostedSaverForm(std::move(host), {[] {
                                                       if (SaverWindowHandlers().Load)
                                                         SaverWindowHandlers().Load();
                                                     },
                                                     &SaverWindow_QueryUnload,
                                                     [] {
                                                       UnloadSaverWindow();
                                                       EndProcess(0);
                                                     }});
  static HostedSaverParts parts(*form);
  SetSaverFormFactory([form] { return std::unique_ptr<SaverForm>(form); });

  static StderrOnlyBoxes boxes;
  static UntouchedCursor cursor;
  static NoProtection protection;
  static NoWindows windows;
  static HostScreen screen(*form);
  Services hosted = Sys();
  hosted.boxes = &boxes;
  hosted.cursor = &cursor;
  hosted.protection = &protection;
  hosted.windows = &windows;
  hosted.screen = &screen;
  hosted.platformId = 2;  // no desktop protection to apply
  InstallServices(hosted);
  UseRunOnlySettings(overrides);

  // The daemon stops its saver with SIGTERM; ended at once, also inside a long step.
  OnTerminateSignal(
      [] {
        UnloadSaverWindow();
        EndProcess(0);
      },
      150);

  return Main("/s", parts);
}

}  // namespace varnok
