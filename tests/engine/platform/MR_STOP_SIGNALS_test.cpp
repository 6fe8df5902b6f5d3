#include "engine/platform/MR_STOP_SIGNALS.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <thread>

using namespace MRV;

namespace {

std::atomic<int> gCaught{0};

void fCount(int) { ++gCaught; }

// What the program does with each stop signal as the note is put behind
// them: catches SIGINT, ignores hang-ups (as under nohup), leaves SIGTERM to
// its default. Returns what the process found afterwards, 0 when all is well.
int fHearAndStopFromAnotherThread() {
  std::signal(SIGINT, fCount);
  std::signal(SIGHUP, SIG_IGN);
  std::signal(SIGTERM, SIG_DFL);
  fHearStopSignals();
  struct sigaction hangUp {};
  struct sigaction terminate {};
  sigaction(SIGHUP, nullptr, &hangUp);
  sigaction(SIGTERM, nullptr, &terminate);
  if (hangUp.sa_handler != SIG_IGN) return 1;     // an ignored signal stays ignored
  if (terminate.sa_handler != SIG_DFL) return 2;  // a default one ends the program itself
  if (fStopHeard() != 0) return 3;
  std::thread([] { std::raise(SIGINT); }).join();
  if (gCaught.load() != 1) return 4;  // the program's own handler ran
  if (fStopHeard() != SIGINT) return 5;
  pollfd heard{fStopHeardDescriptor(), POLLIN, 0};
  if (::poll(&heard, 1, 0) != 1) return 6;
  return 0;
}

// In a process of its own: the note stays for the rest of the run.
TEST(StopSignals, TheProgramsHandlerRunsAndTheStopIsNotedWhicheverThreadTakesIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(fHearAndStopFromAnotherThread()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
