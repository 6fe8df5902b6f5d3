#pragma once

#include <string>

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/objects/G_ANIMATION.h"
#include "engine/render/MC_QUAD.h"
#include "game/play/core/PZ_CELL.h"

namespace game {

class cProcessDelegate;
struct PZ_BOARD_SETTINGS;

// One cell of the board as the player sees it: the puzzle's cell (its
// solution, state and rules) with where it lies and the pictures that show it
// (the "yes" and "no" reveal animations, the locked picture of given and
// blocked cells, the winning sweep's animation, a mistake's sign), all
// parented to the cell's centre. A reveal may be delayed so the cells of one
// stroke show one after another. Made by the puzzle field for its puzzle,
// which owns it.
class PZ_ELEMENT : public PZ_CELL {
 public:
  // Where the reveal pictures wait, relative to the cell, until a delayed
  // reveal becomes visible.
  static constexpr float PARKED = -1000.0f;

  PZ_ELEMENT(int solution, int row, int column);

  void fSetSize(float x, float y);
  void fSetPosition(float x, float y);
  MRV::MS_VECTOR2 fGetCenter() const { return transform.fGetPosition(); }
  MRV::MS_VECTOR2 fGetSize() const { return size; }
  float fGetX() const { return transform.position.x; }
  float fGetY() const { return transform.position.y; }
  int fGetHitLeft() const { return hitLeft; }
  int fGetHitTop() const { return hitTop; }

  // RC_HANDLED when button 1 or 2 is pressed over the unblocked cell (edges
  // included), else 0.
  int fHitTest(int button) const;

  // The reveal with the fill or the cross tool (the puzzle's rule), shown
  // after the delay: 1 a correct guess, 2 a mistake (the cell still shows
  // its true state), 0 nothing changed.
  int fOpenAsFilled(float delay);
  int fOpenAsEmpty(float delay);
  // A reveal the rules have made: its pictures show after the delay.
  void fShowAfter(float delay);
  void fShowState(int state);
  // Once per frame: counts a pending reveal down (playing its sound through
  // the listener when it shows), else advances the pictures.
  void fUpdate(cProcessDelegate* listener);
  void fSetRevealSound(const std::string& name) { revealSound = name; }
  const std::string& fGetRevealSound() const { return revealSound; }
  float fGetRevealDelay() const { return revealDelay; }

  // A mistake made on this cell: a copy of the mistake sign plays over the
  // cell's top right corner once the cell shows its state, and stays there,
  // so a mistaken cell never passes for a chosen cross or fill.
  void fMarkMistake(const MRV_GF::G_ANIMATION& sign);

  void fSetEffects(const MRV_GF::G_ANIMATION& endAnimation);
  void fLoadResources(const PZ_BOARD_SETTINGS& settings);
  void fUnloadResources();

  // The winning sweep's animation.
  void fStartEndEffect();
  bool fIsEndEffectPlaying() const { return endEffect.fIsPlaying(); }
  void fSetSweepStarted(bool started) { sweepStarted = started; }
  bool fIsSweepStarted() const { return sweepStarted; }

  void fDrawYes();
  void fDrawNo();
  void fDrawLocked();
  void fDrawEndEffect();
  void fDrawMistake();

  const MRV_GF::G_ANIMATION& fGetYesAnimation() const { return yesAnimation; }
  const MRV_GF::G_ANIMATION& fGetNoAnimation() const { return noAnimation; }
  const MRV_GF::G_ANIMATION& fGetEndEffect() const { return endEffect; }
  const MRV_GF::G_ANIMATION& fGetMistakeSign() const { return mistakeSign; }
  const MRV::MC_QUAD& fGetLockedQuad() const { return lockedQuad; }

 private:
  int fOpen(float delay, bool fill);
  void fUpdateHitRect();
  void fPlacePictures(float x, float y);
  void fAttachPictures();
  void fPlaceMistakeSign();

  MRV::MS_TRANSFORM3 transform;
  int hitLeft = 0;
  int hitTop = 0;
  MRV::MS_VECTOR2 size;
  MRV_GF::G_ANIMATION yesAnimation;
  MRV_GF::G_ANIMATION noAnimation;
  MRV::MC_QUAD lockedQuad;
  MRV_GF::G_ANIMATION endEffect;
  bool sweepStarted = false;
  // The mistake's sign has been given to the cell.
  bool marked = false;
  MRV_GF::G_ANIMATION mistakeSign;
  float revealDelay = 0.0f;
  std::string revealSound;
};

}  // namespace game
