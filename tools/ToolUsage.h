#pragma once
// The options every data tool answers alike: --help (or -h) prints the tool's usage on
// standard output and ends with status 0; an option the tool does not know prints the
// usage on standard error and ends with status 2, before anything is read or written.
#include <cstdio>
#include <string>
#include <vector>

namespace tool_usage {

struct KnownOptions {
  std::vector<std::string> withValue;  // options followed by a value
  std::vector<std::string> flags;      // options on their own
};

inline bool fIsIn(const std::vector<std::string>& names, const std::string& arg) {
  for (const std::string& name : names) {
    if (name == arg) return true;
  }
  return false;
}

// The status to end with when the arguments ask for help or hold an unknown option
// (after printing what the user needs), else -1: the tool goes on.
inline int fAnswerOptions(int argc, char** argv, const char* tool, const char* usage,
                          const KnownOptions& known) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf("usage: %s\n", usage);
      return 0;
    }
  }
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (fIsIn(known.withValue, arg)) {
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-' && !fIsIn(known.flags, arg)) {
      std::fprintf(stderr, "%s: unknown option %s\nusage: %s\n", tool, arg.c_str(), usage);
      return 2;
    }
  }
  return -1;
}

}  // namespace tool_usage
