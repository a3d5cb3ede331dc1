#include "startup/program.h"

#include <cstdio>
#include <string>
#include <vector>

#include "assets/builtin_pictures.h"
#include "platform/desktop/desktop.h"
#include "platform/forms/form.h"
#include "startup/command_line.h"
#include "startup/hosted_run.h"
#include "startup/main_dispatch.h"
#include "startup/real_saver_parts.h"
#include "startup/run_only_settings.h"

namespace varnok {

int RunProgram(int& argc, char** argv, NoSwitch noSwitch) {
  // Help, the version and a bad command line are answered before the toolkit starts: they
  // work with no display, for packaging tools and over a plain terminal.
  const StartOptions options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.action) {
    case StartOptions::Action::Help:
      WriteToTerminal(stdout, HelpText());
      return 0;
    case StartOptions::Action::Version:
      WriteToTerminal(stdout, VersionMessage());
      return 0;
    case StartOptions::Action::Fail:
      WriteToTerminal(stderr, "varnok-saver: " + options.failure + "\n");
      return 2;
    case StartOptions::Action::Run:
      break;
  }
  for (const std::string& warning : options.warnings) {
    WriteToTerminal(stderr, "varnok-saver: " + warning + "\n");
  }

  std::string commandLine = options.switchLine;
  Mode mode = options.Hosted() ? Mode::Saver : ParseMode(commandLine);
  if (mode == Mode::None && noSwitch == NoSwitch::OpensSettings) {
    commandLine = "/c";
    mode = Mode::Setup;
  }
  if (mode == Mode::None) {
    WriteToTerminal(stderr, NoSwitchMessage() + "\n");
    RealSaverParts parts;
    return Main(commandLine, parts);  // shows the cursor and ends, with no window
  }
  // A window of another program can only be entered through X11, also in a Wayland session.
  if (mode == Mode::Preview) UseX11Desktop();
  PrepareHostedRun(options);

  std::string why;
  if (!StartDesktop(argc, argv, why)) {
    WriteToTerminal(stderr, "varnok-saver: " + why + "\n");
    return 2;
  }
  SetFormIcon(ProgramIcon());
  if (options.Hosted()) return RunHosted(options);
  if (mode == Mode::Saver && options.overrides.Any()) {
    UseRunOnlySettings(options.overrides);
  }
  RealSaverParts parts;
  return Main(commandLine, parts);
}

}  // namespace varnok
