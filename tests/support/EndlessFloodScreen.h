#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A stand-in for an X server, on a display of its own, whose screen another
// program floods with windows faster than any client reads of them, and
// never lets up: a client that watches the screen's top-level windows
// (SubstructureNotify on the root) is told, from the first answer it gets
// after it began to watch, of windows made and destroyed again, over and
// over, and every answer it asks for from then on waits behind them, as on a
// real server that has fallen behind for good. Other connections are
// answered at once. (Once the test's process has grown by a gigabyte, the
// flooded connections are dropped: a client that keeps the flood's events in
// memory must not take the machine's.) The flood's first window can be a box that has a title.
// Answers the few requests a watcher of windows makes (InternAtom,
// GetProperty, GetInputFocus, QueryExtension: none there); takes every other
// request without an answer. A thread of the test's own serves it until the
// object goes.
class EndlessFloodScreen {
 public:
  // With an empty title there is no box.
  explicit EndlessFloodScreen(const std::string& boxTitle);
  ~EndlessFloodScreen();
  EndlessFloodScreen(const EndlessFloodScreen&) = delete;
  EndlessFloodScreen& operator=(const EndlessFloodScreen&) = delete;

  const std::string& fProblem() const { return mProblem; }
  std::string fDisplayName() const { return ":" + std::to_string(mDisplayNumber); }
  // The box's window, whose making a watcher is told of first.
  static constexpr std::uint32_t kBox = 0x00600001;
  // The class given to the box (WM_CLASS as a client wrote it); empty without.
  std::string fBoxClass();
  // Client connections open now.
  int fConnections() const { return mConnections.load(); }
  // Ends the flood: the answers held behind it go out.
  void fStopFlooding();

 private:
  struct sClient;
  void fWake();
  void fServe();
  bool fServeClient(sClient& client, short ready);
  bool fSetUp(sClient& client);
  void fAnswer(sClient& client, std::uint8_t opcode, const std::string& request);
  void fBeginFlood(sClient& client);
  void fEndFlood(sClient& client);
  bool fSend(sClient& client);
  std::uint32_t fAtom(const std::string& name);

  std::string mProblem;
  std::string mBoxTitle;
  int mDisplayNumber = -1;
  long mResidentAtStart = 0;
  int mListener = -1;
  int mWake[2] = {-1, -1};
  std::atomic<bool> mFlooding{true};
  std::atomic<bool> mStopping{false};
  std::atomic<int> mConnections{0};
  std::map<std::string, std::uint32_t> mAtoms;  // the server thread's own
  std::mutex mGuard;
  std::string mBoxClass;
  std::thread mServer;
};
