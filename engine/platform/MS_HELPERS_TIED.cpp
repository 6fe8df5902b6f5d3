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

// How many MS_HELPERS_TIED live now, and the process they were made in.
std::atomic<int> gTied{0};
std::atomic<pid_t> gTiedTo{0};

// Runs in every child of a fork before the fork returns there: only calls
// that are safe between a fork and an exec. The signal comes when the thread
// that forked ends; the box's caller waits there for its helper, so that is
// the end of this process.
void fTieForkedChild() {
  if (gTied.load() == 0) return;
  for (const sKept* kept = gKept.load(); kept != nullptr; kept = kept->next) ::close(kept->fd);
  // The parent may have ended before the signal was asked for.
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != gTiedTo.load()) _exit(1);
}

void fWatchForks() {
  static std::once_flag watching;
  std::call_once(watching, [] { pthread_atfork(nullptr, nullptr, fTieForkedChild); });
}

}  // namespace

MS_HELPERS_TIED::MS_HELPERS_TIED() {
  fWatchForks();
  gTiedTo.store(::getpid());
  gTied.fetch_add(1);
}

MS_HELPERS_TIED::~MS_HELPERS_TIED() { gTied.fetch_sub(1); }

void MS_HELPERS_TIED::fKeepFromHelpers(int fd) {
  if (fd < 0) return;
  sKept* kept = new sKept{fd, gKept.load()};
  while (!gKept.compare_exchange_weak(kept->next, kept)) {
  }
}

}  // namespace MRV
