#pragma once

#include <vector>

#include "game/play/PZ_EFFECT_BONUS.h"

namespace pugi {
class xml_node;
}

namespace MRV {
class MC_STRING_TABLE;
}

namespace MRV_GF {
class G_EFFECT_LIST;
class G_FONT_LIBRARY;
}  // namespace MRV_GF

namespace game {

class PZ_ELEMENT;

// The coins of the bonus cells in flight: each is a copy of the template read
// from "bonus_effect", played on its cell, flown to the currency counter and
// shown as a label of its amount that drifts away; the flights own every
// coin until its last step ends. Any number fly at once. The gameplay scene
// owns the flights, hands its effect list each coin's three steps and is told
// when a coin lands, to count its amount.
class PZ_BONUS_FLIGHTS {
 public:
  // A coin landed with that amount; paid ahead, the amount is already in the
  // level's earnings and only the counter is still to show it.
  using MT_LANDED = void (*)(void* owner, int amount, bool paidAhead);

  PZ_BONUS_FLIGHTS(void* owner, MT_LANDED landed);
  ~PZ_BONUS_FLIGHTS();
  PZ_BONUS_FLIGHTS(const PZ_BONUS_FLIGHTS&) = delete;
  PZ_BONUS_FLIGHTS& operator=(const PZ_BONUS_FLIGHTS&) = delete;

  // The template of every coin, and its label's look.
  void fLoad(const pugi::xml_node& element, std::string_view file, const MRV_GF::G_FONT_LIBRARY* fonts,
             const MRV::MC_STRING_TABLE* texts);
  // What one coin carries.
  void fSetAmount(int coinAmount) { amount = coinAmount; }
  // A coin plays on the cell, flies and shows its label, step by step.
  void fLaunch(const PZ_ELEMENT& cell, MRV_GF::G_EFFECT_LIST& effects);
  // The coins still in the air count now (a won level's earnings take them
  // in before it is recorded): their total, each coin counted once.
  int fPayAhead();
  // Every coin goes at once (a level left while they fly).
  void fDeleteAll();

  void fLoadResources();
  void fUnloadResources();
  void fUpdate();
  void fDraw();

  const std::vector<PZ_EFFECT_BONUS*>& fGetRunning() const { return running; }

  // The three steps' handlers: the trail starts as the coin takes off; the
  // label shows as it lands; the coin goes when its label has faded.
  static void fOnBonusLaunched(void* flights, PZ_EFFECT_BONUS* bonus);
  static void fOnBonusArrived(void* flights, PZ_EFFECT_BONUS* bonus);
  static void fOnBonusFinished(void* flights, PZ_EFFECT_BONUS* bonus);

 private:
  // A part of a coin to draw this frame, and where it lies.
  struct sPart {
    PZ_EFFECT_BONUS* bonus;
    PZ_EFFECT_BONUS::ePart kind;
    PZ_EFFECT_BONUS::sBox box;
  };
  bool fKindsCross() const;

  void* owner;
  MT_LANDED landed;
  int amount = 0;
  PZ_EFFECT_BONUS bonusTemplate;
  std::vector<PZ_EFFECT_BONUS*> running;
  // The parts of the frame being drawn and its trails, kept so that no
  // frame allocates.
  std::vector<sPart> parts;
  std::vector<MRV::MC_PARTICLE_SYSTEM*> trails;
};

}  // namespace game
