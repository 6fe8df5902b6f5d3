#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include <SDL2/SDL_events.h>

namespace MRV {
class MC_GUI_OBJECT;
}  // namespace MRV

namespace MRV_GF {
class gPages;
}  // namespace MRV_GF

namespace soak {

// A point on the logical screen.
struct SoakPoint {
  int x = 0;
  int y = 0;
};

// Plays the game like a restless player: each update step it puts the next
// step of its current action on SDL's queue, where the engine's message pump
// finds it as real input. Actions are mostly clicks, aimed more often than not
// at the controls of the windows that take input, plus drags over the board,
// Escape, typed letters and pauses. One seeded generator makes every choice.
// Owned by the soak run.
class SoakDriver {
 public:
  explicit SoakDriver(uint32_t seed);

  // Called once per update step, before the engine reads SDL's queue.
  void fStep();
  int fGetActionCount() const { return mActions; }

 private:
  using MT_STEP = std::vector<SDL_Event>;

  void fPlanNext();
  void fPlanClick(SoakPoint at, uint8_t button);
  void fPlanDrag(SoakPoint from, SoakPoint to);
  void fPlanKey(int scancode, const char* text);
  void fPlanTyping();
  void fPlanPause();

  SoakPoint fRandomPoint();
  // The middle of a control of a window that takes input, or a random point.
  SoakPoint fControlPoint();
  // A cell of the level being played, or a random point without one.
  SoakPoint fCellPoint();
  // Where a stroke that starts at a cell ends.
  SoakPoint fLineEnd(SoakPoint from);
  void fCollectControls(const MRV::MC_GUI_OBJECT* control, std::vector<SoakPoint>& into) const;
  void fCollectTiles(MRV_GF::gPages& list, std::vector<SoakPoint>& into) const;
  int fUniform(int low, int high);

  std::mt19937 mRandom;
  std::deque<MT_STEP> mSteps;
  int mActions = 0;
};

}  // namespace soak
