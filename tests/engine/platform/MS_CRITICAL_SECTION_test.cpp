/*
 * Checks the MS_CRITICAL_SECTION lock functions on both the program-wide gGlobalLock and a lock
 * the fixture owns. The owning thread may lock it again without blocking, and other threads get it
 * only once every level has been unlocked.
 */
#include "engine/platform/MS_CRITICAL_SECTION.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace MRV;

// Whether another thread could take the lock right now (it gives it back at once).
bool fFreeForOthers(MS_CRITICAL_SECTION* section) {
  // The probe runs on a fresh thread because a try from the calling thread could not tell whether
  // others are shut out. A successful take is undone at once, so the lock is left as it was found.
  bool taken = false;
  std::thread other([&] {
    taken = section->mutex.try_lock();
    if (taken) {
      section->mutex.unlock();
    }
  });
  other.join();
  return taken;
}

class LockTest : public ::testing::TestWithParam<bool> {
 protected:
  MS_CRITICAL_SECTION own;
  // The parameter picks the lock: true for gGlobalLock, false for the fixture's own.
  MS_CRITICAL_SECTION* fSection() { return GetParam() ? &gGlobalLock : &own; }
};

TEST_P(LockTest, OwnerTakesItAgainAndOthersWaitUntilEveryLevelIsReleased) {
  MS_CRITICAL_SECTION* section = fSection();
  fInitLock(section);
  EXPECT_TRUE(fFreeForOthers(section));
  fLock(section);
  fLock(section);  // the owner does not block on itself
  EXPECT_FALSE(fFreeForOthers(section));
  // The lock was taken twice, so after this first unlock it is still held.
  EXPECT_EQ(fUnlock(section), 0);
  EXPECT_FALSE(fFreeForOthers(section));
  EXPECT_EQ(fUnlock(section), 0);
  EXPECT_TRUE(fFreeForOthers(section));
  fDestroyLock(section);
}

TEST_P(LockTest, ContendedLockWaitsForTheRelease) {
  MS_CRITICAL_SECTION* section = fSection();
  std::atomic<bool> released{false};
  std::atomic<bool> sawRelease{false};
  fLock(section);
  std::thread waiter([&] {
    fLock(section);
    sawRelease = released.load();
    fUnlock(section);
  });
  // The sleep gives the waiter time to block in fLock. Setting released before fUnlock means the
  // waiter must see it true once it gets the lock.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  released = true;
  fUnlock(section);
  waiter.join();
  EXPECT_TRUE(sawRelease.load());
  EXPECT_TRUE(fFreeForOthers(section));
}

INSTANTIATE_TEST_SUITE_P(GlobalAndOwn, LockTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "global" : "own"; });

}  // namespace
