#pragma once

#include <sys/resource.h>

#include <csignal>

// A full disk for this process: while filled, no file of the process may
// grow past a few bytes (a file size limit, which holds for the super-user
// too, as a read-only folder would not), so every save fails while writing.
// Owned by the test that fills it; emptied when it goes.
class FullDisk {
 public:
  FullDisk() = default;
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  ~FullDisk() { fEmpty(); }

  // False when the limit could not be set.
  bool fFill() {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &mLimit);
    const rlimit full{8, mLimit.rlim_max};
    mFull = setrlimit(RLIMIT_FSIZE, &full) == 0;
    return mFull;
  }
  void fEmpty() {
    if (mFull) setrlimit(RLIMIT_FSIZE, &mLimit);
    mFull = false;
  }

 private:
  rlimit mLimit{};
  bool mFull = false;
};
