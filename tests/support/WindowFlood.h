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
// falls behind it and the test's memory stays bounded, at any load.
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

  // Starts it on the screen, which leaves its windows out from then on;
  // fProblem() says why when it did not start. The screen outlives it.
  explicit WindowFlood(XvfbScreen& screen);
  ~WindowFlood();
  WindowFlood(const WindowFlood&) = delete;
  WindowFlood& operator=(const WindowFlood&) = delete;

  const std::string& fProblem() const { return mProblem; }
  // The windows the server has made for it so far.
  long fMade() const;
  // Stops it; every window it asked for has been made and destroyed by then.
  void fStop();

 private:
  struct sShared;
  [[noreturn]] static void fFlood(const std::string& display, sShared& shared);

  XvfbScreen& mScreen;
  std::string mProblem;
  sShared* mShared = nullptr;
  pid_t mPid = -1;
  bool mLeftOut = false;
};
