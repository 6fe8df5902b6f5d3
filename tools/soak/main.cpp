// The soak driver's start: reads the options, then plays the game at random
// until the time is up. Run it from the build folder, where "Resources" is.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>

#include "tools/soak/SoakRun.h"

namespace {

constexpr const char* kUsage =
    "usage: nonogram_soak [--seconds N] [--seed N] [--report-every N]\n"
    "  Plays the game with random clicks, drags and keys for N seconds (default 1800),\n"
    "  printing the seed, the memory and the windows shown every report period.\n";

bool fReadNumber(const char* text, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value >= 0;
}

// 0 when the options were read, else the exit status.
int fReadOptions(int argc, char** argv, soak::SoakOptions& options) {
  options.seed = std::random_device()();
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--help" || name == "-h") {
      std::cout << kUsage;
      return -1;
    }
    long value = 0;
    if (i + 1 >= argc || !fReadNumber(argv[i + 1], value)) {
      std::cerr << kUsage;
      return 2;
    }
    ++i;
    if (name == "--seconds") {
      options.seconds = static_cast<int>(value);
    } else if (name == "--seed") {
      options.seed = static_cast<uint32_t>(value);
    } else if (name == "--report-every" && value > 0) {
      options.reportEvery = static_cast<int>(value);
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  soak::SoakOptions options;
  const int status = fReadOptions(argc, argv, options);
  if (status != 0) return status < 0 ? 0 : status;
  soak::SoakRun run(options);
  return run.fRun();
}
