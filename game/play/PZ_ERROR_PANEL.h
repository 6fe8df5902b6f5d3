#pragma once

#include <string_view>

#include <vector>

#include "engine/core/MS_POINT2I.h"
#include "engine/objects/G_ANIMATION.h"

namespace pugi {
class xml_node;
}

namespace game {

// The mistake panel: a grid of slots of which the first `allowed` take a
// sign per mistake and the rest show a lock. Signs of mistakes made close
// together wait in a queue and appear one at a time, `ping` seconds apart.
// Part of the board decorations; owns its signs.
struct PZ_ERROR_PANEL {
  PZ_ERROR_PANEL() = default;
  PZ_ERROR_PANEL(const PZ_ERROR_PANEL&) = delete;
  PZ_ERROR_PANEL& operator=(const PZ_ERROR_PANEL&) = delete;
  ~PZ_ERROR_PANEL();

  // "pos", "grid", "interval", "ping", "sprite" and "sprite_lock" are
  // required, "background" and "hold" are not.
  bool fLoad(const pugi::xml_node& element, std::string_view file);
  void fLoadResources();
  void fUnloadResources();

  // Queues a sign while a mistake slot is free.
  void fAddMistake();
  void fReset();
  void fUpdate();
  void fDraw();
  // Seconds until every queued sign has appeared and played.
  float fGetRevealTime() const;
  // The reveal time and then the hold: what follows the last mistake waits
  // until its sign has been in view for a moment.
  float fGetQuestionDelay() const;

  MRV::MS_POINT2I pos;
  int allowed = 0;
  int count = 0;
  float ping = 0.0f;
  // Seconds the last sign stays in view before what follows covers the board.
  float hold = 0.0f;
  float timer = 0.0f;
  MRV::MS_POINT2I grid;
  MRV::MS_POINT2I interval;
  MRV::MS_POINT2I slotSize;
  MRV_GF::G_ANIMATION signTemplate;
  MRV_GF::G_ANIMATION background;
  MRV_GF::G_ANIMATION lockTemplate;
  std::vector<MRV_GF::G_ANIMATION*> shown;
  std::vector<MRV_GF::G_ANIMATION*> pending;

 private:
  // Top-left placement of slot `index` (0 first), rows of grid.x slots.
  void fSlotPlace(int index, float& x, float& y) const;
  void fRevealOldest();
};

}  // namespace game
