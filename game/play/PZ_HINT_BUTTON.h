#pragma once

#include "engine/core/MS_DELEGATE.h"
#include "engine/objects/G_ANIMATION.h"
#include "engine/objects/G_SPRITE.h"
#include "engine/objects/MC_BASE_LIST.h"
#include "game/play/PZ_BASE_CONTROL.h"

namespace game {

class PZ_GAMEPLAY;

// The hint button: its picture shows how many hints the player holds (one
// frame of a five-frame sheet per count). A press slides it down and fades
// it, and once it has gone the scene is asked for a hint; with no hint left
// it stays away. Owned by the controls panel.
class PZ_HINT_BUTTON : public PZ_BASE_CONTROL {
 public:
  static constexpr const char* FILE = "data/share/main/GameProcess hint_button.xml";
  static constexpr int FRAMES = 5;
  using CALLBACK = void (*)(PZ_GAMEPLAY* owner);

  PZ_HINT_BUTTON(PZ_GAMEPLAY* owner, CALLBACK hintCallback);
  ~PZ_HINT_BUTTON() override;

  // True only when the file gives the button's picture.
  bool fLoad();
  void fSetHintCount(int n);
  void fSlideIn();
  void fSlideOut(bool notify);
  static int fOnSlideOutDone(void* button, void* argument);
  // Drops the pending slide, so a hint asked for in a level that is left
  // never reaches the next one.
  void fCancelSlide();

  void fDraw() override;
  int fUpdate() override;
  int fButtonDown(int button) override;
  void fShow() override;
  void fHide() override;

  int fGetHintCount() const { return hintCount; }
  const MRV_GF::G_SPRITE& fGetButtonSprite() const { return buttonSprite; }
  const MRV_GF::G_ANIMATION& fGetHintAnimation() const { return hintAnimation; }
  float fGetSpeed() const { return speed; }

 private:
  PZ_GAMEPLAY* owner;
  CALLBACK hintCallback;
  MRV::MS_DELEGATE onSlideOutDone;
  int hintCount = 0;
  float speed = 1.0f;
  float shownX = 0.0f, shownY = 0.0f;
  float hiddenX = 0.0f, hiddenY = 0.0f;
  MRV_GF::G_SPRITE buttonSprite;
  MRV_GF::G_ANIMATION hintAnimation;
  MRV::MC_BASE_LIST bots;
};

}  // namespace game
