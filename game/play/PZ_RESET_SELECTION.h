#pragma once

#include <cstdint>

#include "engine/objects/G_ANIMATION.h"
#include "engine/objects/MC_BASE_LIST.h"
#include "game/play/PZ_BASE_CONTROL.h"

namespace game {

class PZ_GAMEPLAY;

// The button that cancels a stroke: armed while the player drags a stroke on
// the board, it lights up when the pointer reaches it, and a release there
// discards the stroke. A click on it without a stroke briefly shows a hint
// window that explains it. Owned by the controls panel.
class PZ_RESET_SELECTION : public PZ_BASE_CONTROL {
 public:
  static constexpr const char* FILE = "data/share/main/GameProcess reset_selection.xml";
  static constexpr const char* FEEDBACK_WINDOW = "GP_FeedBack_Reset";
  using CALLBACK = void (*)(PZ_GAMEPLAY* owner);

  PZ_RESET_SELECTION(PZ_GAMEPLAY* owner, CALLBACK resetCallback);
  ~PZ_RESET_SELECTION() override;

  bool fLoad();
  void fArm();
  void fDisarm();
  static void fOnFeedbackShown(void* user);

  void fDraw() override;
  int fUpdate() override;
  int fPointerMove() override;
  int fButtonUp(int button) override;
  int fButtonDown(int button) override;
  void fShow() override;
  void fHide() override;

  bool fIsArmed() const { return armed; }
  bool fIsHovered() const { return hovered; }
  bool fIsPointerInside() const;
  const MRV_GF::G_ANIMATION& fGetAnimation() const { return animation; }

 private:
  void fFadeTo(uint32_t argb);

  PZ_GAMEPLAY* owner;
  CALLBACK resetCallback;
  bool armed = false;
  bool hovered = false;
  MRV_GF::G_ANIMATION animation;
  float time = 0.0f;
  uint32_t beginColor = 0xFFFFFFFF;
  uint32_t midColor = 0xFFFFFFFF;
  uint32_t endColor = 0xFFFFFFFF;
  MRV::MC_BASE_LIST bots;
};

}  // namespace game
