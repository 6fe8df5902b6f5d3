/*
 * Shared base of the in-game controls. While blocked, button events report handled. The
 * background's textures are loaded on the first show and freed on hide. Reading the file rebuilds
 * the background as a child of the control's transform.
 */
#include "game/play/PZ_BASE_CONTROL.h"

#include <pugixml.hpp>

#include "engine/core/MR_RESULTS.h"

namespace game {

PZ_BASE_CONTROL::~PZ_BASE_CONTROL() = default;

void PZ_BASE_CONTROL::fDraw() {
  if (background) background->fDraw();
}

int PZ_BASE_CONTROL::fButtonUp(int) { return blocked ? MRV::RC_HANDLED : 0; }

int PZ_BASE_CONTROL::fButtonDown(int) { return blocked ? MRV::RC_HANDLED : 0; }

void PZ_BASE_CONTROL::fApplyScreenPosition() { transform.fSetAuto(transform.autoX, transform.autoY); }

void PZ_BASE_CONTROL::fShow() {
  // Repeated shows load the background only once.
  if (shown) return;
  if (background) background->fLoad();
  shown = true;
}

void PZ_BASE_CONTROL::fHide() {
  if (background) background->fUnload();
  shown = false;
}

void PZ_BASE_CONTROL::fReadXml(const pugi::xml_node& node) {
  background.reset();
  if (const pugi::xml_node picture = node.child("background")) {
    background = std::make_unique<MRV_GF::G_SPRITE>(picture);
    // The background then moves with the control's place.
    background->fGetTransform()->parent = &transform;
  }
  transform.fReadXml(node.child("TRANSFORM"));
}

}  // namespace game
