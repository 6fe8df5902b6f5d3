#include "engine/platform/MR_SYSTEM.h"

#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/MR_VIDEO.h"
#include "support/ProcessLimit.h"
#include "support/ServiceTestFiles.h"
#include "support/SignalsAsFromATerminal.h"
#include "support/WaitUntil.h"

using namespace MRV;
namespace fs = std::filesystem;

namespace {

// Waits for the opener to have written its log (it runs as its own process).
bool fWaitForFile(const fs::path& path) {
  return fWaitUntil(
      [&] { return fs::exists(path) && fReadServiceTestFile(path).find("end\n") != std::string::npos; });
}

// The processes this one started that have not yet been waited for.
int fChildren() {
  int children = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    std::istringstream after(line.substr(line.rfind(')') + 1));
    std::string state;
    long parent = 0;
    after >> state >> parent;
    if (parent == getpid()) ++children;
  }
  return children;
}

// A stand-in desktop opener that logs how many arguments it got and what they were.
class ShellOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fMakeServiceTestFolder("nonogram-system");
    log = folder / "opener.log";
    const fs::path opener = folder / "xdg-open";
    std::ofstream(opener)
        << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; echo end; } > \"$OPENER_LOG\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    setenv("OPENER_LOG", log.c_str(), 1);
    setenv("PATH", (folder.string() + ":/usr/bin:/bin").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  fs::path log;
};

TEST_F(ShellOpenTest, TargetReachesTheOpenerAsOneArgument) {
  const fs::path target = folder / "a b;$(touch pwned) 'q'.html";
  std::ofstream(target) << "page";
  ASSERT_TRUE(fShellOpen(target.string()));
  ASSERT_TRUE(fWaitForFile(log));
  EXPECT_EQ(fReadServiceTestFile(log), "1\n" + target.string() + "\nend\n");
  EXPECT_FALSE(fs::exists(folder / "pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(ShellOpenTest, AddressesAreOpenedWithoutLookingForAFile) {
  ASSERT_TRUE(fOpenUrl("https://example.org/a page?x=1&y=2"));
  ASSERT_TRUE(fWaitForFile(log));
  EXPECT_EQ(fReadServiceTestFile(log), "1\nhttps://example.org/a page?x=1&y=2\nend\n");
}

TEST_F(ShellOpenTest, RefusedTargetsStartNothing) {
  const char* refused[] = {"",         "-h", "--help", "no-such-file.html", "relative/missing/page.html",
                           "1http:odd"};
  for (const char* target : refused) {
    EXPECT_FALSE(fShellOpen(target)) << target;
  }
  // An opener that was started is this process's child until it has ended,
  // and by then its log is written.
  ASSERT_TRUE(fWaitUntil([] { return fChildren() == 0; }));
  EXPECT_FALSE(fs::exists(log));
}

TEST_F(ShellOpenTest, MissingOpenerIsAFailure) {
  setenv("PATH", (folder / "empty").c_str(), 1);
  EXPECT_FALSE(fShellOpen(folder.string()));
}

// At the limit of processes the opener starts with the thread that collects
// its end, or it is refused: with room for neither, for one only (the opener
// could start, its waiter not), or for both. The game goes on in every case.
TEST_F(ShellOpenTest, AtTheLimitOfProcessesTheOpenerStartsWithItsWaiterOrNotAtAll) {
  if (!fCanTakeAnotherUser()) GTEST_SKIP() << "only the super-user can run a process at the limit here";
  // The opener runs as the limited user and writes its log here.
  fOpenToEveryone(folder);
  fs::permissions(folder, fs::perms::others_all, fs::perm_options::add);
  fs::permissions(folder / "xdg-open", fs::perms::others_exec, fs::perm_options::add);
  const fs::path target = folder / "page.html";
  std::ofstream(target) << "page";
  const struct {
    int room;
    bool opens;
  } rows[] = {{0, false}, {1, false}, {2, true}};
  for (const auto& row : rows) {
    fs::remove(log);
    const int status = fAtProcessLimit(row.room, [&] {
      const bool opened = fShellOpen(target.string());
      return opened == row.opens && (!opened || fWaitForFile(log)) &&
             fWaitUntil([] { return fChildren() == 0; });
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "room " << row.room << ": wait status " << status;
  }
}

TEST(MessageBox, HeadlessBoxesGoToStandardError) {
  setenv("NONOGRAM_HEADLESS", "1", 1);
  unsetenv("SDL_VIDEODRIVER");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(fShowMessageBox(nullptr, "Warning", "No sound device has been detected."), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Warning: No sound device has been detected.\n");
}

TEST(MessageBox, ADriverWithoutScreenIsHeadlessToo) {
  unsetenv("NONOGRAM_HEADLESS");
  for (const char* driver : {"offscreen", "dummy"}) {
    setenv("SDL_VIDEODRIVER", driver, 1);
    EXPECT_TRUE(fIsHeadless()) << driver;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ASSERT_TRUE(fInitVideo());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(fShowMessageBox(nullptr, "SERVICE\\MC_GAME_SERVICE_ONE", "text"), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "SERVICE\\MC_GAME_SERVICE_ONE: text\n");
}

TEST(Display, NoDriverAskedForAndOnlyAnInvisibleOneMeansNoDisplay) {
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_FALSE(fHasDisplay());
}

TEST(Display, AnInvisibleDriverAskedForOnPurposeIsAccepted) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  EXPECT_TRUE(fHasDisplay());
  EXPECT_EQ(fGetVideoDriverName(), "offscreen");
}

// Once the video is up, a write on a connection whose other end is gone
// fails instead of ending the game (its X connection killed: the loss is
// noted and the game saves), while a program the game runs still starts
// with SIGPIPE at its default, as a shell pipeline expects.
TEST(BrokenConnection, AWriteFailsAndTheGameLivesOnWhileAProgramItRunsDiesOfIt) {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  fTakeSignalsAsFromATerminal();
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ASSERT_TRUE(fInitVideo());
  int ends[2] = {-1, -1};
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  close(ends[1]);
  const char byte = 1;
  EXPECT_EQ(write(ends[0], &byte, 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(ends[0]);
  char shell[] = "sh";
  char script[] = "-c";
  char kill[] = "kill -PIPE $$; exit 0";
  char* argv[] = {shell, script, kill, nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawnp(&child, "sh", nullptr, nullptr, argv, environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE)
      << "the program started with SIGPIPE ignored";
}

TEST(KeyText, NoTextLeavesTheBufferUntouched) {
  wchar_t buffer[6] = {L'x', L'y', 0, 0, 0, 0};
  EXPECT_EQ(fKeyToChar(65, nullptr, buffer, 6), -1);
  EXPECT_EQ(std::wstring(buffer), L"xy");
  EXPECT_EQ(fKeyToChar(65, nullptr, buffer, 1), -1);
}

TEST(Memory, MeminfoGivesTheFreeShareOfTheTotal) {
  const struct {
    const char* text;
    bool parsed;
    int freeMb;
  } cases[] = {
      {"MemTotal:        8000000 kB\nMemFree:  100 kB\nMemAvailable:    2000000 kB\n", true, 1953},
      {"MemAvailable: 1024 kB\nMemTotal: 4096 kB\n", true, 1},
      {"MemTotal: 4096 kB\n", true, 0},  // nothing available
      {"MemFree: 100 kB\n", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    MS_MEMINFO info;
    EXPECT_EQ(fParseMeminfo(c.text, info), c.parsed) << c.text;
    if (c.parsed) {
      EXPECT_EQ(fFreeMemoryMBFrom(info), c.freeMb) << c.text;
    }
  }
}

TEST(Memory, ThisProcessAndTheMachineReportMemory) {
  EXPECT_GT(fGetFreeMemoryMB(), 0);
  MC_WINDOW window;
  const int processMb = fGetProcessMemoryMB(&window);
  EXPECT_GE(processMb, 1);
  EXPECT_EQ(window.fGetProcessMemory().workingSetBytes >> 20, static_cast<uint64_t>(processMb));
  EXPECT_EQ(fGetProcessMemoryMB(nullptr), processMb);
}

}  // namespace

// Once a large block has come and gone, a later picture-sized block is still
// mapped on its own (so freeing it gives the memory back), not carved from
// the heap as the C library's own rising limit would have it.
TEST(SystemMemory, PictureSizedBlocksStayMappedAfterLargerOnesWereFreed) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's allocator stands in for the C library's";
#endif
  fReturnLargeBlocks();
  void* large = std::malloc(4 << 20);
  ASSERT_NE(large, nullptr);
  static_cast<volatile char*>(large)[0] = 1;
  std::free(large);
  const int mappedBefore = mallinfo2().hblks;
  void* picture = std::malloc(768 * 1024);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1);
  std::free(picture);
  EXPECT_EQ(mallinfo2().hblks, mappedBefore);
}

namespace {

long fAnonymousKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kb = -1;
  while (status >> key) {
    if (key == "RssAnon:") status >> kb;
    status.ignore(1 << 10, '\n');
  }
  return kb;
}

// 16 MiB of small blocks, each written to; the last is kept, so that freeing
// the others leaves free pages inside the heap, not at its top.
struct sHeapHole {
  void* kept = nullptr;
  void fMake() {
    std::vector<void*> blocks;
    for (int i = 0; i < 4096; ++i) {
      blocks.push_back(std::malloc(4000));
      std::memset(blocks.back(), 1, 4000);
    }
    kept = blocks.back();
    blocks.pop_back();
    for (void* block : blocks) std::free(block);
  }
};

}  // namespace

// Pages a load freed between the blocks it keeps go back to the system, in
// the main thread's heap and in the heap of a thread that has ended; the
// blocks kept stay.
TEST(SystemMemory, FreePagesInsideTheHeapsGoBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's allocator stands in for the C library's";
#endif
  fReturnLargeBlocks();
  for (const bool onAThread : {false, true}) {
    SCOPED_TRACE(onAThread ? "a finished thread's heap" : "the main thread's heap");
    sHeapHole hole;
    if (onAThread) {
      std::thread([&hole] { hole.fMake(); }).join();
    } else {
      hole.fMake();
    }
    const long before = fAnonymousKb();
    ASSERT_GT(before, 0);
    fReturnFreePages();
    const long after = fAnonymousKb();
    EXPECT_GT(before - after, 12 * 1024) << "from " << before << " kB to " << after << " kB";
    static_cast<volatile char*>(hole.kept)[0] = 2;
    std::free(hole.kept);
  }
}
