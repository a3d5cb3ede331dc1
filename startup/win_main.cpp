// varnok-saver.scr: Windows starts it with "/s", "/c[:<window>]" or "/p <window>", in UTF-16.
#include <string>
#include <vector>

#include "platform/win32/text.h"
#include "startup/program.h"

int wmain(int argc, wchar_t** argv) {
  // The toolkit-neutral part takes UTF-8, and keeps the arguments for the life of the process.
  static std::vector<std::string> utf8;
  static std::vector<char*> args;
  for (int i = 0; i < argc; ++i) utf8.push_back(varnok::Narrow(argv[i]));
  for (std::string& a : utf8) args.push_back(a.data());
  args.push_back(nullptr);
  return varnok::RunProgram(argc, args.data(), varnok::NoSwitch::OpensSettings);
}
