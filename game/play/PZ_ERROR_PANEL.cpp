#include "game/play/PZ_ERROR_PANEL.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/platform/MC_TIMER.h"
#include "framework/G_XML_VALUES.h"
#include "game/play/fReadPictureAfresh.h"

namespace game {

namespace {

// The most slots a side of the panel may have.
constexpr int kMostSlots = 1000;

// A look value that could make a wait endless or go backwards counts as no
// wait: the sign then shows at once.
float fFiniteSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

}  // namespace

PZ_ERROR_PANEL::~PZ_ERROR_PANEL() { fReset(); }

// Places and gaps lie within what an int adds up, and the slots are few
// enough that the last slot's place does too.
bool PZ_ERROR_PANEL::fLoad(const pugi::xml_node& element, std::string_view file) {
  if (!element) return false;
  const pugi::xml_attribute place = element.attribute("pos");
  const pugi::xml_attribute slots = element.attribute("grid");
  const pugi::xml_attribute gap = element.attribute("interval");
  const pugi::xml_attribute wait = element.attribute("ping");
  const pugi::xml_node sign = element.child("sprite");
  const pugi::xml_node lock = element.child("sprite_lock");
  if (!place || !slots || !gap || !wait || !sign || !lock) return false;
  const int far = MRV::kLargestDataPixels;
  pos = MRV_GF::fXmlBoundedPoint(element, "pos", -far, far, MRV::MS_POINT2I(), file);
  grid = MRV_GF::fXmlBoundedPoint(element, "grid", 0, kMostSlots, MRV::MS_POINT2I(), file);
  interval = MRV_GF::fXmlBoundedPoint(element, "interval", -far, far, MRV::MS_POINT2I(), file);
  ping = MRV_GF::fXmlBoundedFloat(element, "ping", 0.0f, MRV::kLongestDataTime, 0.0f, file);
  hold = MRV_GF::fXmlBoundedFloat(element, "hold", 0.0f, MRV::kLongestDataTime, 0.0f, file);
  fReadPictureAfresh(signTemplate, sign);
  fReadPictureAfresh(lockTemplate, lock);
  fReadPictureAfresh(background, element.child("background"));
  return true;
}

void PZ_ERROR_PANEL::fLoadResources() {
  signTemplate.fLoad();
  background.fLoad();
  lockTemplate.fLoad();
  slotSize.fSet(static_cast<int>(signTemplate.fGetWidth()), static_cast<int>(signTemplate.fGetHeight()));
}

void PZ_ERROR_PANEL::fUnloadResources() {
  signTemplate.fUnload();
  background.fUnload();
  lockTemplate.fUnload();
}

// The newest sign goes to the front, so the back is always the oldest.
void PZ_ERROR_PANEL::fAddMistake() {
  if (count >= allowed) return;
  ++count;
  pending.insert(pending.begin(), new MRV_GF::G_ANIMATION(signTemplate));
}

void PZ_ERROR_PANEL::fReset() {
  for (MRV_GF::G_ANIMATION* sign : shown) delete sign;
  for (MRV_GF::G_ANIMATION* sign : pending) delete sign;
  shown.clear();
  pending.clear();
  count = 0;
  // The next level's first sign waits a whole ping.
  timer = 0.0f;
}

void PZ_ERROR_PANEL::fUpdate() {
  background.fUpdate();
  for (MRV_GF::G_ANIMATION* sign : shown) sign->fUpdate();
  if (pending.empty()) return;
  timer += MRV::gFrameStep.load();
  if (timer >= fFiniteSeconds(ping)) fRevealOldest();
}

void PZ_ERROR_PANEL::fRevealOldest() {
  MRV_GF::G_ANIMATION* sign = pending.back();
  pending.pop_back();
  sign->fStart(0.0f);
  shown.push_back(sign);
  timer = 0.0f;
}

float PZ_ERROR_PANEL::fGetRevealTime() const {
  const float fps = signTemplate.fGetFps();
  const float play = fps > 0.0f ? static_cast<float>(signTemplate.fGetFrameCount()) / fps : 0.0f;
  return static_cast<float>(pending.size()) * (fFiniteSeconds(play) + fFiniteSeconds(ping));
}

float PZ_ERROR_PANEL::fGetQuestionDelay() const { return fGetRevealTime() + fFiniteSeconds(hold); }

void PZ_ERROR_PANEL::fSlotPlace(int index, float& x, float& y) const {
  const int columns = std::max(grid.x, 1);
  x = static_cast<float>(pos.x + (index % columns) * (slotSize.x + interval.x));
  y = static_cast<float>(pos.y + (index / columns) * (slotSize.y + interval.y));
}

// Signs fill the slots in the order of the mistakes; the slots past the
// allowed ones show the lock.
void PZ_ERROR_PANEL::fDraw() {
  background.fDraw();
  float x = 0.0f;
  float y = 0.0f;
  for (size_t i = 0; i < shown.size(); ++i) {
    fSlotPlace(static_cast<int>(i), x, y);
    shown[i]->fDrawAt(x, y, 0.0f, 1.0f, 1.0f);
  }
  for (int slot = grid.x * grid.y; slot > allowed && slot > 0; --slot) {
    fSlotPlace(slot - 1, x, y);
    lockTemplate.fDrawAt(x, y, 0.0f, 1.0f, 1.0f);
  }
}

}  // namespace game
