// The program: reads the options, finds the game's files, picks a backend, opens the
// first scene and runs the loop.
#include <cstdio>

#include "app/options.h"
#include "app/session.h"

int main(int argc, char** argv) {
  Options opt;
  std::string error;
  if (!parseOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "spudworks: %s\n%s", error.c_str(), usageText());
    return 2;
  }
  if (opt.help) {
    std::fputs(usageText(), stdout);
    std::fputs(helpText(), stdout);
    return 0;
  }
  if (opt.version) {
    std::fputs(versionText(), stdout);
    return 0;
  }
  return runSession(opt, argc > 0 ? argv[0] : nullptr);
}
