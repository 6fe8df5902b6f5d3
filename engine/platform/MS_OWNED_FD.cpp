/*
 * Moves, releases and closes the one descriptor an owner holds.
 */
#include "engine/platform/MS_OWNED_FD.h"

#include <unistd.h>

#include <cerrno>

namespace MRV {

MS_OWNED_FD& MS_OWNED_FD::operator=(MS_OWNED_FD&& other) noexcept {
  if (this != &other) fReset(other.fRelease());
  return *this;
}

int MS_OWNED_FD::fRelease() {
  const int fd = mFd;
  mFd = -1;
  return fd;
}

void MS_OWNED_FD::fReset(int fd) {
  // Resetting to the descriptor already held keeps it open.
  if (mFd >= 0 && mFd != fd) ::close(mFd);
  mFd = fd;
}

int MS_OWNED_FD::fClose() {
  const int fd = fRelease();
  // A failed close returns errno; holding nothing returns 0.
  return fd >= 0 && ::close(fd) != 0 ? errno : 0;
}

}  // namespace MRV
