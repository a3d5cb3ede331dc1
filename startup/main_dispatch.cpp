#include "startup/main_dispatch.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/build_config.h"
#include "common/busy_retry.h"
#include "common/end_of_run.h"
#include "common/error_reports.h"
#include "common/helpers.h"
#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/errors.h"
#include "platform/numeric.h"
#include "platform/services.h"
#include "platform/system_calls.h"
#include "settings/read_ini_file.h"
#include "startup/saver_input.h"

namespace varnok {

Mode ParseMode(const std::string& commandLine) {
  std::string lower = commandLine;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.find("/c") != std::string::npos) return Mode::Setup;
  if (lower.find("/s") != std::string::npos) return Mode::Saver;
  if (lower.find("/p") != std::string::npos) return Mode::Preview;
  return Mode::None;
}

int32_t ParsePreviewParent(const std::string& commandLine) {
  if (commandLine.size() <= 2) return 0;
  // Windows also passes the window as "/p:<hwnd>".
  const size_t from = commandLine[2] == ':' ? 3 : 2;
  // X11 tools print window ids in hex: "0x" and up to eight hex digits are the id's 32 bits.
  const size_t first = commandLine.find_first_not_of(' ', from);
  if (first != std::string::npos && commandLine.size() > first + 1 && commandLine[first] == '0' &&
      (commandLine[first + 1] == 'x' || commandLine[first + 1] == 'X')) {
    const std::string digits = commandLine.substr(first + 2);
    const size_t n = digits.find_first_not_of("0123456789abcdefABCDEF");
    const size_t len = n == std::string::npos ? digits.size() : n;
    if (len >= 1 && len <= 8) {
      return static_cast<int32_t>(std::stoul(digits.substr(0, len), nullptr, 16));
    }
    if (len > 8) return 0;
  }
  const double v = RoundHalfEven(LeadingNumber(commandLine.substr(from)));
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return 0;
  return static_cast<int32_t>(v);
}

uint32_t ParseSetupOwner(const std::string& commandLine) {
  for (size_t at = commandLine.find('/'); at != std::string::npos;
       at = commandLine.find('/', at + 1)) {
    if (at + 2 >= commandLine.size() || (commandLine[at + 1] | 0x20) != 'c' ||
        commandLine[at + 2] != ':') {
      continue;
    }
    const std::string digits = commandLine.substr(at + 3);
    const size_t len = std::min(digits.find_first_not_of("0123456789"), digits.size());
    if (len == 0 || len > 10) return 0;
    const unsigned long long v = std::stoull(digits.substr(0, len));
    return v <= 0xFFFFFFFFull ? static_cast<uint32_t>(v) : 0;
  }
  return 0;
}

namespace {

// Main's handler for one start-up step or frame-loop statement: a busy surface is retried;
// anything else goes to the caller.
template <typename F>
void RetryWhileBusy(SaverParts& parts, F&& step) {
  varnok::RetryWhileBusy(step, [&parts] { parts.DisableSceneTimer(); });
}

[[noreturn]] void ReportAndEnd(const VbError& e) {
  ShowMouse();
  RunState& run = TheRun();
  const bool displayFailure =
      e.number() == kErrInvalidCall && run.LastProcCalled == "ShowMouse" && run.StartupRef == 4;
  ShowErrorBox(displayFailure
                   ? DirectDrawDeviceMessage()
                   : GeneralReport(e.number(), ErrorDescription(e.number()), " in Main sub", true,
                                   run.LastProcCalled, run.StartupRef));
  EndRun(1);
}

void SaverRunFromStep4(SaverParts& parts) {
  RunState& run = TheRun();
  run.ConfigMode = false;
  run.SceneReady = false;
  run.KeepOnTop = true;
  Sys().random->SeedFromClock();
  run.StartupRef = 3;
  ReadINIFile();
  run.StartupRef = 3;
  PlatformQuery();
  if (DesktopProtectionApplies()) SetScreenSaverRunning(true);
  run.StartupRef = 3;
  run.AboutFromDialog = false;
  parts.LoadSplash();
  run.IntroDone = false;
  HideMouse();
  run.IgnoreKeys = false;
  run.IgnoreFirstMouse = true;
  run.FrameDelay = 50;
  run.StartupRef = 3;

  ScreenMetrics& screen = *Sys().screen;
  const double twipsX = screen.TwipsPerPixelX();
  const double twipsY = screen.TwipsPerPixelY();
  run.ScreenWidth = ToInt16((screen.WidthPx() * twipsX) / twipsX);
  run.ScreenHeight = ToInt16((screen.HeightPx() * twipsY) / twipsY);
  if (Prefs().Settings.Force800x600 == 1 && run.ScreenWidth > 640) {
    run.OffsetX = ToInt16((run.ScreenWidth - 640) / 2.0);
    run.OffsetY = ToInt16((run.ScreenHeight - 480) / 2.0);
    run.ScreenWidth = 640;
    run.ScreenHeight = 480;
  } else {
    run.OffsetX = 0;
    run.OffsetY = 0;
  }
  run.StartupRef = 4;
  parts.InitSurfaces();
  RetryWhileBusy(parts, [&] { parts.ShowSplash(); });
  RetryWhileBusy(parts, [&] { parts.UpdatePrimary(); });
  if (run.KeepOnTop) parts.MakeSplashTopMost();
  parts.EnableSplashTimer();
  run.StartupRef = 5;
  parts.SetupSounds();
  run.StartupRef = 6;
  // The intro wait: messages are processed (the splash timer, input on the splash) until the
  // splash has run out. The wait blocks between events instead of spinning a core.
  Sys().pump->RunModal([&] { return run.IntroDone; });
  RetryWhileBusy(parts, [&] { parts.UpdatePrimary(); });
  parts.UnloadSplash();
  if (run.KeepOnTop) parts.MakeSaverTopMost();
  for (;;) {
    RetryWhileBusy(parts, [&] { parts.PickAScene(); });
    bool lost = false;
    while (!lost) {
      try {
        bool goOn = true;
        RetryWhileBusy(parts, [&] { goOn = parts.FramePass(); });
        if (!goOn) {
          parts.UnloadSaverWindow();
          EndProcess(0);
        }
      } catch (const VbError& e) {
        if (e.number() != kDdErrSurfaceLost) throw;
        // The surfaces come back empty; a fresh scene change repaints the backdrop.
        parts.RestoreAll();
        lost = true;
      }
    }
  }
}

int SaverRun(SaverParts& parts) {
  RunState& run = TheRun();
  // The windows of the run are taken down by the parts that make them, wherever the run ends.
  OnRunWindowClose(RunWindow::Splash, [&parts] { parts.UnloadSplash(); });
  OnRunWindowClose(RunWindow::SaverWindow, [&parts] { parts.UnloadSaverWindow(); });
  UseSaverParts(parts);
  run.StartupRef = 2;
  if (!NoWindowWithCaption(kSetupCaption)) return 0;
  try {
    SaverRunFromStep4(parts);
  } catch (const VbError& e) {
    if (e.number() == kDdErrSurfaceLost) {
      parts.RestoreAll();
      parts.UnloadSaverWindow();
      EndProcess(0);
    }
    ReportAndEnd(e);
  }
  return 0;
}

}  // namespace

int Main(const std::string& commandLine, SaverParts& parts) {
  RunState& run = TheRun();
  run.LastProcCalled = "Main";
  switch (ParseMode(commandLine)) {
    case Mode::None:
      ShowMouse();
      return 0;
    case Mode::Setup:
      run.StartupRef = 1;
      run.ConfigMode = true;
      try {
        ReadINIFile();
        parts.RunSetupDialog(ParseSetupOwner(commandLine));
      } catch (const VbError& e) {
        // A settings store that cannot be read or written (on a first run, say): the general
        // report, as in a saver run, rather than an unhandled error. No saver window or desktop
        // protection exists in this mode.
        ShowMouse();
        ShowErrorBox(GeneralReport(e.number(), ErrorDescription(e.number()), " in Main sub", true,
                                   run.LastProcCalled, run.StartupRef));
        EndProcess(1);
      }
      return 0;
    case Mode::Saver:
      return SaverRun(parts);
    case Mode::Preview:
      run.PreviewParent = ParsePreviewParent(commandLine);
      run.PreviewDone = false;
      parts.LoadPreview();
      Sys().pump->RunModal([&] { return run.PreviewDone; });
      return 0;
  }
  return 0;
}

}  // namespace varnok
