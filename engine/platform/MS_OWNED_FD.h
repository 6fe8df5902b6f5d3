#pragma once

namespace MRV {

// A file descriptor with one owner, closed when the owner lets it go, so no
// early return or exception leaves a file or folder open (and a folder's
// lock held). Moved, never copied. -1 when it holds none.
class MS_OWNED_FD {
 public:
  MS_OWNED_FD() = default;
  explicit MS_OWNED_FD(int fd) : mFd(fd) {}
  ~MS_OWNED_FD() { fReset(); }
  MS_OWNED_FD(MS_OWNED_FD&& other) noexcept : mFd(other.fRelease()) {}
  MS_OWNED_FD& operator=(MS_OWNED_FD&& other) noexcept;
  MS_OWNED_FD(const MS_OWNED_FD&) = delete;
  MS_OWNED_FD& operator=(const MS_OWNED_FD&) = delete;

  int fGet() const { return mFd; }
  explicit operator bool() const { return mFd >= 0; }
  // Hands the descriptor over to the caller, who closes it.
  int fRelease();
  // Closes the one held, if any, and holds `fd`.
  void fReset(int fd = -1);
  // Closes the one held now, as fReset does; 0, or the error of the close
  // (a write that the system had kept back may fail only there).
  int fClose();

 private:
  int mFd = -1;
};

}  // namespace MRV
