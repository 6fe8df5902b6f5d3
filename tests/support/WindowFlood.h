#pragma once

#include <sys/types.h>

#include <string>

class XvfbScreen;

// Another program on a test's screen that makes top-level windows in a
// loop, each destroyed again at once: a process of its own with its own
// connection to the server (XCB), from its making until fStop. What a busy
// desktop program does to everyone who watches the screen's windows. The
// test's screen (XvfbScreen) leaves its windows out, and the flood never gets
// more than kAhead windows ahead of what the screen has read of them: it
// goes as fast as the server takes its windows while the test reads the
// screen, and waits while the test does not, so the screen's reader never
// falls behind it and the test's memory stays bounded, at any load. Should
// it ever get further ahead (each look at the screen checks), it is stopped
// there and the test fails.
class WindowFlood {
 public:
  static constexpr long kAhead = 4096;
  // Under a sanitizer every other watcher of the screen (a program under
  // test) reads the windows' events many times slower than the server makes
  // them: there the flood also pauses after each round of windows, and a
  // test asks for fewer windows.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
  static constexpr bool kPaced = true;
#else
  static constexpr bool kPaced = false;
#endif

  // Starts it on the screen, which leaves its windows out from then on, and
  // returns once it has gone as far ahead of the screen as it may and waits;
  // fProblem() says why when it did not start, or did not wait. The screen
  // outlives it.
  explicit WindowFlood(XvfbScreen& screen);
  ~WindowFlood();
  WindowFlood(const WindowFlood&) = delete;
  WindowFlood& operator=(const WindowFlood&) = delete;

  const std::string& fProblem() const { return mProblem; }
  // The windows the server has made for it so far.
  long fMade() const;
  // Reads the screen until the flood has made that many more windows; false
  // after the deadline, or once the flood ran ahead of the screen.
  bool fAwaitMore(long windows, double seconds);
  // Stops it; every window it asked for has been made and destroyed by then.
  void fStop();

 private:
  struct sShared;
  [[noreturn]] static void fFlood(const std::string& display, sShared& shared);
  // The screen has read that many of its windows' makings.
  void fNoteTaken(long taken);
  bool fKeepsPace();

  XvfbScreen& mScreen;
  std::string mProblem;
  sShared* mShared = nullptr;
  pid_t mPid = -1;
  bool mLeftOut = false;
  long mTaken = 0;
  bool mRanAhead = false;
};
