#include "engine/platform/MS_THREAD.h"

#include <gtest/gtest.h>

#include <atomic>
#include <semaphore>
#include <set>
#include <vector>

#include "support/ProcessLimit.h"

namespace {

using namespace MRV;

// A thread body that holds until the test opens its gate, then returns a result.
struct Gate {
  std::binary_semaphore open{0};
  int result = 0;
};

int fWaitAtGate(void* argument) {
  auto* gate = static_cast<Gate*>(argument);
  gate->open.acquire();
  return gate->result;
}

int fReturnArgument(void* argument) { return *static_cast<int*>(argument); }

class ThreadExitCode : public ::testing::TestWithParam<int> {};

TEST_P(ThreadExitCode, StillActiveWhileRunningThenTheFunctionsResult) {
  Gate gate;
  gate.result = GetParam();
  MS_THREAD* thread = fStartThread(fWaitAtGate, &gate);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(fGetThreadExitCode(thread), THREAD_STILL_ACTIVE);
  EXPECT_EQ(fGetThreadExitCode(thread), 259);
  EXPECT_TRUE(fIsThreadRegistered(thread));
  EXPECT_EQ(fGetThreadCount(), 1);

  gate.open.release();
  EXPECT_EQ(fWaitThread(thread), GetParam());
  EXPECT_EQ(fGetThreadExitCode(thread), GetParam());
  EXPECT_FALSE(fIsThreadRegistered(thread));
  EXPECT_EQ(fGetThreadCount(), 0);
  // Waiting again after the end gives the same code at once.
  EXPECT_EQ(fWaitThread(thread), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Results, ThreadExitCode, ::testing::Values(7, 0, -1, 100500));

TEST(Thread, TwoThreadsEndingInReverseOrderBothLeaveTheRegistry) {
  Gate first, second;
  first.result = 1;
  second.result = 2;
  MS_THREAD* a = fStartThread(fWaitAtGate, &first);
  MS_THREAD* b = fStartThread(fWaitAtGate, &second);
  EXPECT_EQ(fGetThreadCount(), 2);

  second.open.release();
  EXPECT_EQ(fWaitThread(b), 2);
  EXPECT_TRUE(fIsThreadRegistered(a));
  EXPECT_FALSE(fIsThreadRegistered(b));
  EXPECT_EQ(fGetThreadExitCode(a), THREAD_STILL_ACTIVE);

  first.open.release();
  EXPECT_EQ(fWaitThread(a), 1);
  EXPECT_EQ(fGetThreadCount(), 0);
}

// Threads that end at once may leave before their starter has even returned;
// each must still find and remove its own entry.
TEST(Thread, ThreadsEndingImmediatelyLeaveNoEntryBehind) {
  constexpr int kCount = 64;
  std::vector<int> values(kCount);
  std::vector<MS_THREAD*> threads;
  for (int i = 0; i < kCount; ++i) {
    values[i] = i * 3;
    threads.push_back(fStartThread(fReturnArgument, &values[i]));
  }
  std::set<std::uint32_t> ids;
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(fWaitThread(threads[i]), i * 3);
    ids.insert(threads[i]->id);
  }
  EXPECT_EQ(fGetThreadCount(), 0);
  EXPECT_EQ(ids.size(), static_cast<size_t>(kCount));
  EXPECT_EQ(ids.count(0u), 0u);
  for (MS_THREAD* thread : threads) fFreeThread(thread);  // the owners let go of the records
}

TEST(Thread, RemovingAnUnknownRecordChangesNothing) {
  Gate gate;
  MS_THREAD* running = fStartThread(fWaitAtGate, &gate);
  MS_THREAD stranger;
  fRemoveThread(&stranger);
  fRemoveThread(nullptr);
  EXPECT_TRUE(fIsThreadRegistered(running));
  EXPECT_EQ(fGetThreadCount(), 1);
  gate.open.release();
  fWaitThread(running);
  fRemoveThread(running);  // already gone: nothing happens
  EXPECT_EQ(fGetThreadCount(), 0);
}

TEST(Thread, NullRecordReportsFailure) {
  EXPECT_EQ(fGetThreadExitCode(nullptr), -1);
  EXPECT_EQ(fWaitThread(nullptr), -1);
}

// A thread asking to wait for its own end is refused instead of hanging.
std::atomic<MS_THREAD*> gSelf{nullptr};
int fWaitForSelf(void*) {
  MS_THREAD* self = nullptr;
  while ((self = gSelf.load()) == nullptr) {
    std::this_thread::yield();
  }
  return 100 + fWaitThread(self);
}

TEST(Thread, WaitingForItselfIsRefused) {
  MS_THREAD* thread = fStartThread(fWaitForSelf, nullptr);
  gSelf.store(thread);
  EXPECT_EQ(fWaitThread(thread), 99);
}

// At the limit of processes no thread starts: the record says so, leaves the
// registry, and its work can be run on the calling thread, which publishes
// its result as the thread would; the process goes on.
TEST(Thread, AThreadThatCannotStartLeavesItsWorkToTheCaller) {
  if (!fCanTakeAnotherUser()) GTEST_SKIP() << "only the super-user can run a process at the limit here";
  const int status = fAtProcessLimit(0, [] {
    int value = 42;
    MS_THREAD* thread = fStartThread(fReturnArgument, &value);
    const bool refused =
        !fThreadStarted(thread) && fGetThreadExitCode(thread) == -1 && fGetThreadCount() == 0;
    const bool ranHere = fRunOnThisThread(thread) == 42 && fWaitThread(thread) == 42;
    fFreeThread(thread);
    return refused && ranHere;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

TEST(Thread, AStartedThreadIsNotRunAgainOnTheCaller) {
  int value = 7;
  MS_THREAD* thread = fStartThread(fReturnArgument, &value);
  ASSERT_TRUE(fThreadStarted(thread));
  EXPECT_EQ(fWaitThread(thread), 7);
  value = 8;
  EXPECT_EQ(fRunOnThisThread(thread), 7);
  fFreeThread(thread);
  EXPECT_FALSE(fThreadStarted(nullptr));
  EXPECT_EQ(fRunOnThisThread(nullptr), -1);
}

}  // namespace
