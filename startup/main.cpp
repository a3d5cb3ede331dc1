// varnok-saver: "/s" runs the saver, "/c" opens its settings, "/p <window>" shows the preview.
#include <cstdio>
#include <string>
#include <vector>

#include "assets/builtin_pictures.h"
#include "platform/desktop.h"
#include "platform/forms/form.h"
#include "startup/command_line.h"
#include "startup/hosted_run.h"
#include "startup/main_dispatch.h"
#include "startup/real_saver_parts.h"

int main(int argc, char** argv) {
  // Help, the version and a bad command line are answered before the toolkit starts: they
  // work with no display, for packaging tools and over a plain terminal.
  const varnok::StartOptions options =
      varnok::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.action) {
    case varnok::StartOptions::Action::Help:
      std::fputs(varnok::HelpText().c_str(), stdout);
      return 0;
    case varnok::StartOptions::Action::Version:
      std::fputs(varnok::VersionMessage().c_str(), stdout);
      return 0;
    case varnok::StartOptions::Action::Fail:
      std::fprintf(stderr, "varnok-saver: %s\n", options.failure.c_str());
      return 2;
    case varnok::StartOptions::Action::Run:
      break;
  }

  const std::string& commandLine = options.switchLine;
  const varnok::Mode mode = options.Hosted() ? varnok::Mode::Saver : varnok::ParseMode(commandLine);
  if (mode == varnok::Mode::None) {
    varnok::RealSaverParts parts;
    return varnok::Main(commandLine, parts);  // shows the cursor and ends, with no window
  }
  // A window of another program can only be entered through X11, also in a Wayland session.
  if (mode == varnok::Mode::Preview) varnok::UseX11Desktop();
  varnok::PrepareHostedRun(options);

  std::string why;
  if (!varnok::StartDesktop(argc, argv, why)) {
    std::fprintf(stderr, "varnok-saver: %s\n", why.c_str());
    return 2;
  }
  varnok::SetFormIcon(varnok::ProgramIcon());
  if (options.Hosted()) return varnok::RunHosted(options);
  if (mode == varnok::Mode::Saver && options.overrides.Any()) {
    varnok::UseRunOnlySettings(options.overrides);
  }
  varnok::RealSaverParts parts;
  return varnok::Main(commandLine, parts);
}
