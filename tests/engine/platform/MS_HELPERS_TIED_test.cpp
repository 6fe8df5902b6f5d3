// Forks made while the program shows a box itself: only the helper that the
// box's own thread forks is tied to the program; the program's other forks
// are ordinary.
#include "engine/platform/MS_HELPERS_TIED.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "support/WaitUntil.h"

using MRV::MS_HELPERS_TIED;

namespace {

// What went wrong in a game's run, as the bits of its exit code tell it.
enum eWrong {
  DESCRIPTOR_LOST = 1,   // the child lost the kept descriptor
  DESCRIPTOR_HELD = 2,   // the helper holds the kept descriptor
  GRANDCHILD_ENDED = 4,  // a child forked by the child ended at once
  CHILD_ENDED = 8,       // the child was gone when asked
  NO_PIPE = 16
};

std::string fSay(int code) {
  if (code < 0) return "the game did not end normally";
  std::string said;
  const std::pair<int, const char*> parts[] = {
      {DESCRIPTOR_LOST, "the child lost the kept descriptor; "},
      {DESCRIPTOR_HELD, "the helper holds the kept descriptor; "},
      {GRANDCHILD_ENDED, "a child forked by the child ended at once; "},
      {CHILD_ENDED, "the child was gone when asked; "},
      {NO_PIPE, "no pipe; "}};
  for (const auto& [bit, part] : parts)
    if (code & bit) said += part;
  return said;
}

// Runs the body in a process of its own, a game that keeps a descriptor
// from helpers (as the player folder's locks are), and returns its exit
// code, -1 when it did not end normally.
int fInAGame(const std::function<int(int kept)>& body) {
  const pid_t game = fork();
  if (game == 0) {
    int kept[2];
    if (::pipe(kept) != 0) _exit(NO_PIPE);
    MS_HELPERS_TIED::fKeepFromHelpers(kept[0]);
    _exit(body(kept[0]));
  }
  int status = 0;
  if (game < 0 || waitpid(game, &status, 0) != game || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// What a forked child finds, told on `answer` at once: whether the kept
// descriptor is open ('k') or closed ('c'), and whether a child of its own
// lives to its own end ('l') or ends at once ('e'). Asked on `go` later, it
// says it is still there.
[[noreturn]] void fTellWhatItFinds(int kept, int go, int answer) {
  char said[2] = {::fcntl(kept, F_GETFD) != -1 ? 'k' : 'c', 'e'};
  const pid_t grandchild = fork();
  if (grandchild == 0) _exit(0);
  int status = 0;
  if (grandchild > 0 && waitpid(grandchild, &status, 0) == grandchild && WIFEXITED(status) &&
      WEXITSTATUS(status) == 0) {
    said[1] = 'l';
  }
  (void)!::write(answer, said, sizeof said);
  char asked = 0;
  if (::read(go, &asked, 1) == 1) (void)!::write(answer, "a", 1);
  _exit(0);
}

// The same from a program run afresh in the child (a shell), which tells of
// the descriptor alone: its own forks are its own business.
[[noreturn]] void fRunProgramTelling(const char* script, int go, int answer) {
  ::dup2(go, STDIN_FILENO);
  ::dup2(answer, STDOUT_FILENO);
  ::execl("/bin/sh", "sh", "-c", script, static_cast<char*>(nullptr));
  _exit(127);
}

std::string fScriptTelling(int kept) {
  return "if [ -e /proc/$$/fd/" + std::to_string(kept) +
         " ]; then printf k; else printf c; fi; read asked; printf a";
}

// What went wrong in what the child found, the descriptor expected open or closed.
int fJudgeFindings(int answer, bool keptExpected) {
  char said[2] = {};
  const ssize_t got = ::read(answer, said, sizeof said);
  if (got <= 0) return CHILD_ENDED;
  int wrong = 0;
  if (keptExpected && said[0] != 'k') wrong |= DESCRIPTOR_LOST;
  if (!keptExpected && said[0] != 'c') wrong |= DESCRIPTOR_HELD;
  if (got == 2 && said[1] != 'l') wrong |= GRANDCHILD_ENDED;
  return wrong;
}

// Whether the child is still there: asked, it says so. It ends then.
bool fStillThere(pid_t child, int go, int answer) {
  (void)!::write(go, "?\n", 2);
  char said = 0;
  const bool there = ::read(answer, &said, 1) == 1 && said == 'a';
  waitpid(child, nullptr, 0);
  return there;
}

// While the game's box is up on its main thread, another thread forks a
// child, reads what the child finds, and ends. The child is asked whether
// it is still there once that thread's end is complete (its children told
// of it), which the system shows by listing the thread no more.
int fForkFromAnotherThread(int kept, bool runsAProgram) {
  int go[2];
  int answer[2];
  if (::pipe(go) != 0 || ::pipe(answer) != 0) return NO_PIPE;
  const std::string script = fScriptTelling(kept);
  const MS_HELPERS_TIED boxUp;
  pid_t child = -1;
  pid_t forker = 0;
  int wrong = CHILD_ENDED;
  std::thread([&] {
    forker = static_cast<pid_t>(::syscall(SYS_gettid));
    child = fork();
    if (child == 0 && runsAProgram) fRunProgramTelling(script.c_str(), go[0], answer[1]);
    if (child == 0) fTellWhatItFinds(kept, go[0], answer[1]);
    ::close(answer[1]);
    if (child > 0) wrong = fJudgeFindings(answer[0], true);
  }).join();
  if (child < 0) return wrong;
  const std::string forkerEntry = "/proc/self/task/" + std::to_string(forker);
  fWaitUntil([&] { return !std::filesystem::exists(forkerEntry); });
  if (!fStillThere(child, go[1], answer[0])) wrong |= CHILD_ENDED;
  return wrong;
}

// The box's own thread forks its helper; the game goes on meanwhile.
int fForkFromTheBoxThread(int kept) {
  int go[2];
  int answer[2];
  if (::pipe(go) != 0 || ::pipe(answer) != 0) return NO_PIPE;
  const MS_HELPERS_TIED boxUp;
  const pid_t helper = fork();
  if (helper == 0) fTellWhatItFinds(kept, go[0], answer[1]);
  ::close(answer[1]);
  if (helper < 0) return CHILD_ENDED;
  int wrong = fJudgeFindings(answer[0], false);
  if (!fStillThere(helper, go[1], answer[0])) wrong |= CHILD_ENDED;
  return wrong;
}

}  // namespace

// A child another thread forks while the game shows its box itself, going
// on or running a program: it keeps every descriptor, lives on after that
// thread has ended (the game goes on), and its own children are ordinary.
TEST(HelpersTied, AForkFromAnotherThreadWhileTheBoxIsUpKeepsItsDescriptorsAndOutlivesThatThread) {
  for (const bool runsAProgram : {false, true}) {
    const int wrong =
        fInAGame([runsAProgram](int kept) { return fForkFromAnotherThread(kept, runsAProgram); });
    EXPECT_EQ(wrong, 0) << (runsAProgram ? "running a program: " : "going on: ") << fSay(wrong);
  }
}

// The helper the box's own thread forks holds none of the kept descriptors;
// a child it forks in turn is an ordinary one, which lives.
TEST(HelpersTied, TheBoxThreadsHelperHoldsNoKeptDescriptorAndItsOwnChildrenAreOrdinary) {
  const int wrong = fInAGame([](int kept) { return fForkFromTheBoxThread(kept); });
  EXPECT_EQ(wrong, 0) << fSay(wrong);
}
