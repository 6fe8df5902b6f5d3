#pragma once

#include <utility>
#include <vector>

#include "engine/core/MS_VECTOR2.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "framework/G_WINDOW.h"

// Tells when a window and every control in it have stopped moving, for code
// that aims the pointer at a control. A window reports itself open in the
// update in which its opening's time is up, while its move may still have
// its last step to go, and a control may move on its own: a click aimed
// where a control stands then lands where another one stands a frame later.
// Fed once a pass; a pass whose update was not due moves nothing, so only
// several still passes in a row count as rest. Made by whoever drives the
// game (the real-game tests, the benchmarks' driver); it only reads the window.
class WindowAtRest {
 public:
  static constexpr int kStillPasses = 8;

  explicit WindowAtRest(const MRV_GF::G_WINDOW& window) : mWindow(window), mLast(fPlaces(window)) {}

  // After each pass: true once the window's and its controls' places have
  // held for kStillPasses passes in a row.
  bool fAfterPass() {
    std::vector<MRV::MS_VECTOR2> now = fPlaces(mWindow);
    mStillPasses = now == mLast ? mStillPasses + 1 : 0;
    mLast = std::move(now);
    return mStillPasses >= kStillPasses;
  }

  // Where the window's root and each control of its tree stand on screen.
  static std::vector<MRV::MS_VECTOR2> fPlaces(const MRV_GF::G_WINDOW& window) {
    std::vector<MRV::MS_VECTOR2> places{window.fGetRootTransform().fGetWorld().fGetPosition()};
    if (window.fGetGuiRoot() != nullptr) fAddPlaces(*window.fGetGuiRoot()->fGetRoot(), places);
    return places;
  }

 private:
  static void fAddPlaces(const MRV::MC_GUI_OBJECT& control, std::vector<MRV::MS_VECTOR2>& places) {
    places.push_back(control.fGetTransform()->fGetWorld().fGetPosition());
    for (const MRV::MC_GUI_OBJECT* child : control.fGetChildren()) fAddPlaces(*child, places);
  }

  const MRV_GF::G_WINDOW& mWindow;
  std::vector<MRV::MS_VECTOR2> mLast;
  int mStillPasses = 0;
};
