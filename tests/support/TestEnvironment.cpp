// Every test program starts in the same environment, whether CTest or a
// developer runs it: no real screen, sound device or user folders. Set before
// main runs; a test that needs another driver sets it itself.
//
// CTest runs each test case in a process of its own; a program run whole (or
// shuffled) runs them one after another in one process. So that a case finds
// the same process there, each starts in the environment variables and the
// working folder the program started with, whatever the case before it set
// or where it went.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

extern char** environ;

namespace {

using Variables = std::map<std::string, std::string>;

Variables fVariables() {
  Variables variables;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return variables;
}

// Puts back what the program started with, touching only what changed.
class StartingState : public testing::EmptyTestEventListener {
 public:
  StartingState() : mVariables(fVariables()), mFolder(std::filesystem::current_path()) {}

  void OnTestStart(const testing::TestInfo&) override {
    for (const auto& [name, value] : fVariables())
      if (mVariables.find(name) == mVariables.end()) unsetenv(name.c_str());
    for (const auto& [name, value] : mVariables) {
      const char* now = std::getenv(name.c_str());
      if (now == nullptr || value != now) setenv(name.c_str(), value.c_str(), 1);
    }
    std::error_code ignored;
    std::filesystem::current_path(mFolder, ignored);
  }

 private:
  const Variables mVariables;
  const std::filesystem::path mFolder;
};

struct TestEnvironment {
  TestEnvironment() {
    const std::string home = std::string(NONOGRAM_BINARY_DIR) + "/test-home";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("NONOGRAM_HEADLESS", "1", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    testing::UnitTest::GetInstance()->listeners().Append(new StartingState);
  }
};

const TestEnvironment environment;

}  // namespace
