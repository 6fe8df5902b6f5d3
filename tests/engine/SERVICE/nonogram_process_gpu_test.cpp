// Runs the real program the way a player or a script does, and reads its exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/ServiceTestFiles.h"

namespace fs = std::filesystem;

namespace {

const fs::path kProgram = fs::path(NONOGRAM_BINARY_DIR) / "nonogram";

// Starts the program in `folder` with exactly the given environment; its
// standard error goes to the named file in the folder.
pid_t fStart(const fs::path& folder, const std::vector<std::string>& environment,
             const std::string& errorFile = "stderr.txt") {
  const pid_t child = fork();
  if (child == 0) {
    const int error = open((folder / errorFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (error < 0 || dup2(error, STDERR_FILENO) < 0 || chdir(folder.c_str()) != 0) {
      _exit(127);
    }
    std::vector<char*> env;
    for (const std::string& entry : environment) {
      env.push_back(const_cast<char*>(entry.c_str()));
    }
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(kProgram.c_str()), nullptr};
    execve(kProgram.c_str(), argv, env.data());
    _exit(127);
  }
  return child;
}

// True once the program catches the signal, i.e. it can be closed by it.
bool fCatches(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask >> (signal - 1)) & 1u;
    }
  }
  return false;
}

// Waits for the program's end (giving up after a minute) and returns its wait status.
int fWait(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 6000; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  ADD_FAILURE() << "the program did not end";
  return status;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kProgram)) << kProgram;
    folder = fMakeServiceTestFolder("nonogram-program");
    base = {"PATH=/usr/bin:/bin",
            "HOME=" + folder.string(),
            "XDG_DATA_HOME=" + (folder / "data").string(),
            "XDG_CONFIG_HOME=" + (folder / "config").string(),
            "ALSOFT_DRIVERS=null",
            "ALSOFT_CONF=/dev/null",
            "NONOGRAM_HEADLESS=1"};
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  std::vector<std::string> base;
};

// The game's own data in the start folder: it loads behind its loading
// screen, hands over to the title screen and, closed by a signal, saves the
// players and ends with the normal status.
TEST_F(ProgramTest, ClosedByASignalAfterLoadingItSavesAndEndsWithTheNormalStatus) {
  fs::copy(fs::path(NONOGRAM_BINARY_DIR) / "Resources", folder / "Resources", fs::copy_options::recursive);
  std::vector<std::string> environment = base;
  environment.push_back("SDL_VIDEODRIVER=offscreen");
  environment.push_back("ALSOFT_LOGLEVEL=2");  // OpenAL warns of devices left open at exit
  const pid_t pid = fStart(folder, environment);
  ASSERT_GT(pid, 0);
  int exited = 0;
  for (int i = 0; i < 6000 && !fCatches(pid, SIGTERM); ++i) {
    if (waitpid(pid, &exited, WNOHANG) == pid) {
      FAIL() << "ended before it could be closed: " << fReadServiceTestFile(folder / "stderr.txt");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Well past the splash, its fade and the curtain: the title is up and the game runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  ASSERT_EQ(waitpid(pid, &exited, WNOHANG), 0) << fReadServiceTestFile(folder / "stderr.txt");
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  const int status = fWait(pid);
  ASSERT_TRUE(WIFEXITED(status)) << "signalled: " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  const std::string error = fReadServiceTestFile(folder / "stderr.txt");
  EXPECT_EQ(WEXITSTATUS(status), 148) << error;  // 100500 mod 256
  EXPECT_EQ(error.find("not closed"), std::string::npos) << error;
  const fs::path user = folder / "data" / "QuietGrid" / "PixelCross";
  EXPECT_TRUE(fs::is_regular_file(user / "players.save"));
  for (const fs::directory_entry& entry : fs::directory_iterator(user)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();  // written whole, then renamed
  }
}

// Every file below the folder with its bytes and the time it was last
// changed, to the nanosecond.
std::map<std::string, std::string> fFilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    struct stat status {};
    stat(entry.path().c_str(), &status);
    files[entry.path().string()] = std::to_string(status.st_mtim.tv_sec) + "." +
                                   std::to_string(status.st_mtim.tv_nsec) + " " +
                                   (entry.is_regular_file() ? fReadServiceTestFile(entry.path()) : "");
  }
  return files;
}

// One copy of the game per player folder. A second copy started while the
// first runs says in its message box (on standard error without a screen)
// that the game is already running and ends at once with the failed status,
// leaving every file of the player folder as it was; the first copy plays on
// and saves at its end; after that the game starts again.
TEST_F(ProgramTest, ASecondCopyOnTheSamePlayersSaysTheGameIsRunningAndEndsWithoutWriting) {
  fs::copy(fs::path(NONOGRAM_BINARY_DIR) / "Resources", folder / "Resources", fs::copy_options::recursive);
  std::vector<std::string> environment = base;
  environment.push_back("SDL_VIDEODRIVER=offscreen");
  const fs::path user = folder / "data" / "QuietGrid" / "PixelCross";
  const auto fStartAndSettle = [&](const std::string& errorFile) {
    const pid_t pid = fStart(folder, environment, errorFile);
    int exited = 0;
    for (int i = 0; i < 6000 && !fCatches(pid, SIGTERM); ++i) {
      if (waitpid(pid, &exited, WNOHANG) == pid) {
        ADD_FAILURE() << "ended before it could be closed: " << fReadServiceTestFile(folder / errorFile);
        return pid_t{-1};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));  // the title is up
    return pid;
  };
  const auto fCloseNormally = [&](pid_t pid, const std::string& errorFile) {
    ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << fReadServiceTestFile(folder / errorFile);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    const int status = fWait(pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 148) << fReadServiceTestFile(folder / errorFile);
  };

  const pid_t first = fStartAndSettle("first.txt");
  ASSERT_GT(first, 0);
  const std::map<std::string, std::string> before = fFilesBelow(folder / "data");
  const pid_t second = fStart(folder, environment, "second.txt");
  ASSERT_GT(second, 0);
  const int status = fWait(second);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 108);  // -100500 mod 256
  EXPECT_NE(fReadServiceTestFile(folder / "second.txt").find("PixelCross: The game is already running."),
            std::string::npos)
      << fReadServiceTestFile(folder / "second.txt");
  EXPECT_EQ(fFilesBelow(folder / "data"), before);

  ASSERT_NO_FATAL_FAILURE(fCloseNormally(first, "first.txt"));
  EXPECT_TRUE(fs::is_regular_file(user / "players.save"));
  const pid_t third = fStartAndSettle("third.txt");
  ASSERT_GT(third, 0);
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(third, "third.txt"));
}

// Without the game's data the configuration is missing: the start fails.
TEST_F(ProgramTest, WithoutItsDataItEndsWithTheFailedStatus) {
  std::vector<std::string> environment = base;
  environment.push_back("SDL_VIDEODRIVER=offscreen");
  const pid_t pid = fStart(folder, environment);
  ASSERT_GT(pid, 0);
  const int status = fWait(pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 108);  // -100500 mod 256
  EXPECT_TRUE(fs::is_directory(folder / "Resources"));
  EXPECT_FALSE(fs::exists(folder / "data" / "QuietGrid"));
}

TEST_F(ProgramTest, WithoutADisplayItRefusesToStart) {
  const pid_t pid = fStart(folder, base);  // no DISPLAY, no WAYLAND_DISPLAY, no SDL_VIDEODRIVER
  ASSERT_GT(pid, 0);
  const int status = fWait(pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 108);  // -100500 mod 256
  EXPECT_NE(fReadServiceTestFile(folder / "stderr.txt").find("No display found"), std::string::npos);
}

}  // namespace
