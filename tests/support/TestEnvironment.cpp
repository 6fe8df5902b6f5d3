// Every test program starts in the same environment, whether CTest or a
// developer runs it: no real screen, sound device or user folders. Set before
// main runs; a test that needs another driver sets it itself.
#include <cstdlib>
#include <string>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    const std::string home = std::string(NONOGRAM_BINARY_DIR) + "/test-home";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("NONOGRAM_HEADLESS", "1", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  }
};

const TestEnvironment environment;

}  // namespace
