// The command line the match benches share:
//   [frames] [--level NAME] [--seed S] [--match-only]
// A bench that has no use for a flag ignores it.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

namespace bench {

struct MatchArgs {
  std::string level = "location1";
  unsigned seed = 1;
  int frames = 2000;  // measured frames; at least 100
  bool matchOnly = false;
};

inline MatchArgs ParseMatchArgs(int argc, char** argv) {
  MatchArgs args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--level" && i + 1 < argc)
      args.level = argv[++i];
    else if (arg == "--seed" && i + 1 < argc)
      args.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (arg == "--match-only")
      args.matchOnly = true;
    else
      args.frames = std::max(100, std::atoi(argv[i]));
  }
  return args;
}

}  // namespace bench
