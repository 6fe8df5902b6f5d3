#pragma once

#include <string>

#include "engine/core/MS_POINT2I.h"
#include "engine/platform/MC_TIMER.h"

namespace MRV {

struct MS_THREAD;

// The application's settings: display mode, names, sizes and frame rates.
struct MS_APP_SETTINGS {
  bool fullscreen = false;
  bool desktopResolution = false;  // full screen at the desktop's size, letterboxed
  // A start in a window that would not fit, frame and all, in the room the
  // desktop gives windows starts full screen instead (fullscreen then says so).
  bool fullscreenWhereNoRoom = false;
  bool running = false;  // the frame loop runs while set; the game's close handler clears it
  std::string gameName = "Morvane Game";
  std::string companyName = "Morvane";
  MS_POINT2I desktopSize;
  MS_POINT2I windowSize{1024, 768};  // the logical screen
  // The size the window really has, as the window system says it (its
  // inside, in pixels), followed at every change; 0 where it says nothing
  // (before the window is made, or under a driver that is not asked).
  MS_POINT2I clientSize;
  int drawRate = 0;          // draws counted in the last second
  int targetDrawRate = 60;   // 0: unlimited
  int updateRate = 0;        // updates counted in the last second
  int targetUpdateRate = 0;  // 0: unlimited
};

// The application service (mcGAME): creates every engine service in a fixed
// order, runs the frame loop (an update step held to its rate by sleeping, a
// draw step held to its rate by skipping) and reaches the game only through the
// delegate table. One per process, made on first use by fGetGame.
class MC_GAME : public MS_APP_SETTINGS {
 public:
  // The frame timer counts whole milliseconds.
  static constexpr float STEP_RESOLUTION = 0.001f;

  static MC_GAME* fGetGame();

  // Creates the engine services and returns the game's init handler's result.
  int fInit(const std::string& title);
  // Runs the frame loop until the running flag is cleared.
  void fRun();
  // One pass: 1 when it ran, RC_HANDLED when the running flag was or became clear.
  int fFrame();
  int fUpdateStep();
  void fDrawStep();
  bool fUpdateLimiter();
  // A limiter's accumulator when its second is over: the rest past the second
  // while it is under one frame at the rate, else 0.
  static float fCarryIntoNextSecond(float accumulator, int rate);
  bool fDrawLimiter();

  void fSetDisplayMode(int width, int height, bool fullscreen, bool desktopResolution);
  void fSetDrawRate(int perSecond);
  void fSetUpdateRate(int perSecond);
  void fSetGameName(const std::string& name) { gameName = name; }
  void fSetCompanyName(const std::string& name) { companyName = name; }
  void fSetResourceRoot(const std::string& folder);

  // The per-user settings file ".../company/game/config.xml"; false when it
  // cannot be written or read, or a name is not a plain folder name.
  std::string fGetSettingsPath() const;
  bool fSaveSettings();
  bool fLoadSettings();

  // Destroys what fInit created; 1.
  int fRelease();
  // The service as constructed: default settings, the file system published,
  // both limiters and their timer started afresh from now, no frame presented
  // yet. The service lives as long as the process, so a host that starts it
  // more than once (the test programs do, case after case) releases it and
  // begins here.
  void fReset();

  int fGetDrawCounter() const { return mDrawCounter; }
  int fGetUpdateCounter() const { return mUpdateCounter; }
  float fGetDrawAccumulator() const { return mDrawAccumulator; }
  float fGetUpdateAccumulator() const { return mUpdateAccumulator; }
  MS_THREAD* fGetSoundThread() const { return mSoundThread; }

 private:
  MC_GAME();
  ~MC_GAME() = default;
  MC_GAME(const MC_GAME&) = delete;
  MC_GAME& operator=(const MC_GAME&) = delete;

  bool fCreateWindow();
  void fStopSoundThread();
  // The pass fFrame makes: RC_OK when it ran, RC_HANDLED when the running
  // flag was or became clear.
  int fPass();
  // Clears the running flag once the window system is lost; whether it was.
  bool fEndAfterALoss();
  // The renderer (and the game, through clientSize) follows the size the
  // window has, when it changed.
  void fFollowTheWindow();
  // Hands the renderer the window's size and the display mode; either
  // switch resets its device once.
  void fApplyToRenderer(int width, int height, bool fullscreenMode, bool desktopResolutionMode);

  float mDrawAccumulator = 0.0f;
  float mUndrawnStep = 0.0f;  // game time since the last draw
  float mUpdateAccumulator = 0.0f;
  MC_TIMER mOwnTimer;
  int mDrawCounter = 0;
  int mUpdateCounter = 0;
  // Set once the first frame is presented (see fUpdateStep).
  bool mFirstDrawn = false;
  bool fFirstFrameDue() const;
  static void fMakeDue(float& accumulator, int counter, int rate);
  MS_THREAD* mSoundThread = nullptr;
};

// Set by the game's entry function from fGetGame.
extern MC_GAME* mcGAME;

// The sound thread's body: updates every sound, then rests 10 ms, until asked to stop.
int fSoundThread(void* argument);

}  // namespace MRV
