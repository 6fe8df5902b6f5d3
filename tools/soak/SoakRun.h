#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "tools/soak/SoakDriver.h"

namespace soak {

// What a run is asked to do.
struct SoakOptions {
  int seconds = 30 * 60;
  uint32_t seed = 0;
  int reportEvery = 30;  // seconds between memory reports
};

// One soak run of the real game: starts it through the game's own entry with
// the driver hooked into the frame loop, keeps it going when the player asks
// to leave (the exit is counted, then the loop starts again), ends it through
// the game's exit handler when the time is up, and prints the seed, the memory
// and the windows shown as it goes. Lines start with "soak:" for the script
// that reads them. Made and owned by main; one per process.
class SoakRun {
 public:
  explicit SoakRun(const SoakOptions& options);
  SoakRun(const SoakRun&) = delete;
  SoakRun& operator=(const SoakRun&) = delete;
  ~SoakRun();

  // The process's exit status: 0 after a full run, 1 when the game did not start.
  int fRun();

 private:
  static int fOnStart(void* target, void* argument);
  static int fOnUpdate(void* target, void* argument);
  static int fOnExitAsked(void* target, void* argument);
  static int fOnDraw(void* target, void* argument);

  void fStep();
  void fNoteShownWindows();
  void fReport(const char* label);
  void fSummary();
  double fElapsed() const;

  SoakOptions mOptions;
  SoakDriver mDriver;
  std::chrono::steady_clock::time_point mStarted;
  double mNextReport = 0.0;
  bool mOver = false;
  bool mDrawn = true;  // a frame was drawn since the driver's last step
  long mFrames = 0;
  int mExitsIgnored = 0;
  long mStartRssKb = -1;
  std::map<std::string, long> mWindowsSeen;  // name -> frames shown
};

}  // namespace soak
