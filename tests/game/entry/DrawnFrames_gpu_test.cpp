// The real game drawing a level that changes every frame (the pointer crossing
// cells, cells filling with their effects) gives the top of the C library's
// heap back to the system no more than a few times: the memory a frame takes
// and frees (the driver's scene above all) stays in the heap for the next
// frame instead of going back and being taken again every frame. Every brk
// call of the process goes through a seccomp filter to a watcher thread,
// which notes it and lets it through.
#include <gtest/gtest.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "game/app/PZ_GAME_MANAGER.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "tests/support/RealGamePlay.h"
#include "tests/support/SystemCallFilter.h"

namespace {

// Watches the brk calls of this thread and every thread it starts from now
// on, and counts those that give memory back while counting is on. The watcher thread is started before the
// filter is set, so its own calls go by unfiltered; it lives until the process ends.
class BrkCalls {
 public:
  // False (and errno set) when the system offers no seccomp notifications.
  bool fStart() {
    std::thread watcher([this] {
      while (mListener.load() == -1) std::this_thread::yield();
      fWatch(mListener.load());
    });
    watcher.detach();
    const int fd = static_cast<int>(
        fFilterSystemCall(SYS_brk, SECCOMP_RET_USER_NOTIF, SECCOMP_FILTER_FLAG_NEW_LISTENER));
    const int error = errno;
    // The watcher cannot be joined: a failed start leaves it an fd that answers nothing.
    mListener = fd < 0 ? -2 : fd;
    errno = error;
    return fd >= 0;
  }
  void fCount(bool on) { mCounting = on; }
  // The calls that lowered the break: memory given back to the system.
  int fGivenBack() const { return mGivenBack.load(); }

 private:
  void fWatch(int fd) {
    if (fd < 0) return;
    for (;;) {
      seccomp_notif request;
      std::memset(&request, 0, sizeof request);
      if (ioctl(fd, SECCOMP_IOCTL_NOTIF_RECV, &request) != 0) {
        // A call whose thread was killed meanwhile is gone: wait for the next one.
        if (errno == EINTR || errno == ENOENT) continue;
        return;
      }
      // brk(0) asks where the break is; any other call sets it.
      const uint64_t wanted = request.data.args[0];
      if (wanted != 0) {
        if (mCounting.load() && wanted < mBreak) ++mGivenBack;
        mBreak = wanted;
      }
      seccomp_notif_resp response;
      std::memset(&response, 0, sizeof response);
      response.id = request.id;
      response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
      ioctl(fd, SECCOMP_IOCTL_NOTIF_SEND, &response);
    }
  }

  std::atomic<int> mListener{-1};
  std::atomic<bool> mCounting{false};
  uint64_t mBreak = reinterpret_cast<uintptr_t>(sbrk(0));  // the watcher's own
  std::atomic<int> mGivenBack{0};
};

class DrawnFrames : public RealGamePlayTest {
 protected:
  static constexpr int kFrames = 240;
  static constexpr int kMostGivenBack = 2;

  // Which free memory the driver's scene (blocks of 64 KiB) takes depends on
  // what the start left free: on a desktop's X server the heap has little
  // free space and the scene comes from its top; the offscreen driver's start
  // leaves tens of MB free inside the heap. That free space is taken (and
  // held) first, so the frames' blocks come from the top as on a desktop.
  static void fTakeTheHeapsFreeSpace() {
    static std::vector<void*> held;
    const void* top = sbrk(0);
    while (sbrk(0) == top) held.push_back(std::malloc(64 * 1024));
  }

  void fCountBrkCallsOfPlayedFrames() {
    // Outlives the session: its watcher answers until the process ends.
    static BrkCalls brk;
    ASSERT_TRUE(brk.fStart()) << "no seccomp notifications: " << std::strerror(errno);
    ASSERT_NO_FATAL_FAILURE(fStartBigLevel());
    ASSERT_NO_FATAL_FAILURE(fPlay(40));
    fTakeTheHeapsFreeSpace();
    // The first frames of play after it reach the heap's working size.
    ASSERT_NO_FATAL_FAILURE(fPlay(16));
    brk.fCount(true);
    ASSERT_NO_FATAL_FAILURE(fPlay(kFrames));
    brk.fCount(false);
    EXPECT_LE(brk.fGivenBack(), kMostGivenBack) << "the top of the heap was given back " << brk.fGivenBack()
                                                << " times in " << kFrames << " played frames";
  }

  // The pointer crosses a new cell every frame and every eighth frame a cell
  // of the picture is filled, so fill effects overlap all along.
  static void fPlay(int frames) {
    const auto& cells = fScene()->fGetField().fGetCells();
    std::vector<const game::PZ_ELEMENT*> picture;
    for (const game::PZ_ELEMENT* cell : cells)
      if (cell->fIsFilled() && !cell->fIsOpened()) picture.push_back(cell);
    ASSERT_GE(picture.size() * 8, static_cast<size_t>(frames));
    size_t next = 0;
    for (int frame = 0; frame < frames; ++frame) {
      if (frame % 8 == 0) {
        const game::PZ_ELEMENT* cell = picture[next++];
        const MRV::MS_VECTOR2 at = cell->fGetCenter();
        fMoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
        fPressButton(true, fButtonFor(true), static_cast<int>(at.x), static_cast<int>(at.y));
        fPressButton(false, fButtonFor(true), static_cast<int>(at.x), static_cast<int>(at.y));
      } else {
        const MRV::MS_VECTOR2 at = cells[(static_cast<size_t>(frame) * 7) % cells.size()]->fGetCenter();
        fMoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
      }
    }
  }
};

TEST_F(DrawnFrames, ChangingFramesLeaveTheTopOfTheHeapWhereItIs) {
  fInFreshProgram([&] {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator stands in for the C library's";
#endif
    if (kAuditArch == 0) GTEST_SKIP() << "no seccomp architecture known for this machine";
    ASSERT_EQ(fRunInChild([this] { fCountBrkCallsOfPlayedFrames(); }), 0);
  });
}

}  // namespace
