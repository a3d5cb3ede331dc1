// varnok-saver: "/s" runs the saver, "/c" opens its settings, "/p <window>" shows the preview.
#include "startup/program.h"

int main(int argc, char** argv) {
  return varnok::RunProgram(argc, argv, varnok::NoSwitch::Ends);
}
