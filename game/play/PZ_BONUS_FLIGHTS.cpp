#include "game/play/PZ_BONUS_FLIGHTS.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/objects/G_EFFECT_LIST.h"
#include "engine/objects/MC_BOT_SLEEP.h"
#include "framework/G_EFFECT_T.h"
#include "game/play/PZ_ELEMENT.h"

namespace game {

namespace {

using BONUS_EFFECT = MRV_GF::G_EFFECT_T<PZ_EFFECT_BONUS*>;

}  // namespace

PZ_BONUS_FLIGHTS::PZ_BONUS_FLIGHTS(void* flightsOwner, MT_LANDED onLanded)
    : owner(flightsOwner), landed(onLanded) {}

PZ_BONUS_FLIGHTS::~PZ_BONUS_FLIGHTS() { fDeleteAll(); }

void PZ_BONUS_FLIGHTS::fLoad(const pugi::xml_node& element, std::string_view file,
                             const MRV_GF::G_FONT_LIBRARY* fonts, const MRV::MC_STRING_TABLE* texts) {
  bonusTemplate.fLoad(element, file, fonts, texts);
}

// One play of the coin on the cell, its flight to the counter, then its
// label drifting away.
void PZ_BONUS_FLIGHTS::fLaunch(const PZ_ELEMENT& cell, MRV_GF::G_EFFECT_LIST& effects) {
  auto* bonus = new PZ_EFFECT_BONUS(bonusTemplate);
  running.push_back(bonus);
  bonus->fLoadResources();
  const MRV::MS_VECTOR2 centre = cell.fGetCenter();
  bonus->sprite.fGetTransform()->fSetPosition(centre.x, centre.y, 0.0f);
  bonus->sprite.fStart(0.0f);
  auto* flight = new BONUS_EFFECT();
  flight->fAddStepWithHandler(this, &PZ_BONUS_FLIGHTS::fOnBonusLaunched, bonus);
  flight->fAddBot(MRV::fNewBotSleep(nullptr, nullptr, bonus->fGetPlayTime(), 0));
  flight->fAddStepWithHandler(this, &PZ_BONUS_FLIGHTS::fOnBonusArrived, bonus);
  flight->fAddBot(bonus->fNewFlight());
  flight->fAddStepWithHandler(this, &PZ_BONUS_FLIGHTS::fOnBonusFinished, bonus);
  flight->fAddBot(bonus->fNewLabelDrift());
  flight->fAddBot(bonus->fNewLabelFade());
  effects.fAdd(flight);
}

void PZ_BONUS_FLIGHTS::fOnBonusLaunched(void*, PZ_EFFECT_BONUS* bonus) { bonus->fEmitTrail(); }

void PZ_BONUS_FLIGHTS::fOnBonusArrived(void* user, PZ_EFFECT_BONUS* bonus) {
  auto* flights = static_cast<PZ_BONUS_FLIGHTS*>(user);
  bonus->fSetLabel(flights->amount);
  if (flights->landed != nullptr) flights->landed(flights->owner, flights->amount, bonus->paidAhead);
}

void PZ_BONUS_FLIGHTS::fOnBonusFinished(void* user, PZ_EFFECT_BONUS* bonus) {
  std::erase(static_cast<PZ_BONUS_FLIGHTS*>(user)->running, bonus);
  delete bonus;
}

int PZ_BONUS_FLIGHTS::fPayAhead() {
  int total = 0;
  for (PZ_EFFECT_BONUS* bonus : running) {
    if (bonus->showLabel || bonus->paidAhead) continue;
    bonus->paidAhead = true;
    total += amount;
  }
  return total;
}

void PZ_BONUS_FLIGHTS::fDeleteAll() {
  for (PZ_EFFECT_BONUS* bonus : running) delete bonus;
  running.clear();
}

void PZ_BONUS_FLIGHTS::fLoadResources() {
  for (PZ_EFFECT_BONUS* bonus : running) bonus->fLoadResources();
}

void PZ_BONUS_FLIGHTS::fUnloadResources() {
  for (PZ_EFFECT_BONUS* bonus : running) bonus->fUnloadResources();
}

void PZ_BONUS_FLIGHTS::fUpdate() {
  for (PZ_EFFECT_BONUS* bonus : running) bonus->fUpdate();
}

// Kind by kind, so that each kind goes to the card in one draw: the labels,
// the trails, then the coins, each kind in the list's order. Unless a part
// would then come over one it lay under, or under one it lay over: then the
// list's order, coin by coin, keeps the picture.
void PZ_BONUS_FLIGHTS::fDraw() {
  constexpr PZ_EFFECT_BONUS::ePart kKinds[] = {PZ_EFFECT_BONUS::ePart::Label, PZ_EFFECT_BONUS::ePart::Trail,
                                               PZ_EFFECT_BONUS::ePart::Coin};
  parts.clear();
  for (PZ_EFFECT_BONUS* bonus : running)
    for (const PZ_EFFECT_BONUS::ePart kind : kKinds) {
      const PZ_EFFECT_BONUS::sBox box = bonus->fGetBox(kind);
      if (box.left <= box.right) parts.push_back({bonus, kind, box});
    }
  if (fKindsCross()) {
    for (PZ_EFFECT_BONUS* bonus : running) bonus->fDraw();
    return;
  }
  for (const PZ_EFFECT_BONUS::ePart kind : kKinds) {
    trails.clear();
    for (const sPart& part : parts) {
      if (part.kind != kind) continue;
      if (kind == PZ_EFFECT_BONUS::ePart::Trail) {
        trails.push_back(part.bonus->fReadyTrail());
      } else {
        part.bonus->fDrawPart(kind);
      }
    }
    MRV::MC_PARTICLE_SYSTEM::fDrawInOrder(trails);
  }
}

// A part of a later coin drawn before an earlier coin's part it meets.
bool PZ_BONUS_FLIGHTS::fKindsCross() const {
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j)
      if (parts[j].kind < parts[i].kind && parts[i].box.fMeets(parts[j].box)) return true;
  return false;
}

}  // namespace game
