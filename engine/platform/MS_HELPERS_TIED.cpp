#include "engine/platform/MS_HELPERS_TIED.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace MRV {

namespace {

// The kept descriptors, a list that only grows: a forked child walks it
// without taking a lock, which it could not do safely there.
struct sKept {
  int fd;
  sKept* next;
};
std::atomic<sKept*> gKept{nullptr};

// How many MS_HELPERS_TIED the thread made that live now, and the process
// it made them in. The child of a fork goes on with the forking thread's
// copy alone: only the child of a fork made by the thread that shows the box
// (the window system's box forks its helper there) finds a count; a fork by
// any other thread of the program is left as it is.
thread_local int gTied = 0;
thread_local pid_t gTiedTo = 0;

// Runs in every child of a fork before the fork returns there: only calls
// that are safe between a fork and an exec. The signal comes when the thread
// that forked ends; the box's caller waits there for its helper, so that is
// the end of this process. The helper's own forks are ordinary.
void fTieForkedChild() {
  if (gTied == 0) return;
  gTied = 0;
  for (const sKept* kept = gKept.load(); kept != nullptr; kept = kept->next) ::close(kept->fd);
  // The parent may have ended before the signal was asked for.
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != gTiedTo) _exit(1);
}

void fWatchForks() {
  static std::once_flag watching;
  std::call_once(watching, [] { pthread_atfork(nullptr, nullptr, fTieForkedChild); });
}

}  // namespace

MS_HELPERS_TIED::MS_HELPERS_TIED() {
  fWatchForks();
  gTiedTo = ::getpid();
  ++gTied;
}

MS_HELPERS_TIED::~MS_HELPERS_TIED() { --gTied; }

void MS_HELPERS_TIED::fKeepFromHelpers(int fd) {
  if (fd < 0) return;
  sKept* kept = new sKept{fd, gKept.load()};
  while (!gKept.compare_exchange_weak(kept->next, kept)) {
  }
}

}  // namespace MRV
