#pragma once

#include <sys/types.h>

#include <string>

// Another program on a test's screen that makes top-level windows in a
// loop, as fast as the server takes them, each destroyed again at once: a
// process of its own with its own connection to the server (XCB), from its
// making until fStop. What a busy desktop program does to everyone who
// watches the screen's windows.
class WindowFlood {
 public:
  // Under a sanitizer every watcher of the screen reads the windows' events
  // many times slower than the server makes them, and its backlog would grow
  // without end: there the flood paces itself to a rate such a watcher
  // keeps up with, and a test asks for fewer windows.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
  static constexpr bool kPaced = true;
#else
  static constexpr bool kPaced = false;
#endif

  // Starts it on the display (":N"); fProblem() says why when it did not start.
  explicit WindowFlood(const std::string& display);
  ~WindowFlood();
  WindowFlood(const WindowFlood&) = delete;
  WindowFlood& operator=(const WindowFlood&) = delete;

  const std::string& fProblem() const { return mProblem; }
  // The windows the server has made for it so far.
  long fMade() const;
  // Its windows' ids: each one's bits outside the mask are the base.
  unsigned long fIdBase() const;
  unsigned long fIdMask() const;
  // Stops it; every window it asked for has been made and destroyed by then.
  void fStop();

 private:
  struct sShared;
  [[noreturn]] static void fFlood(const std::string& display, sShared& shared);

  std::string mProblem;
  sShared* mShared = nullptr;
  pid_t mPid = -1;
};
