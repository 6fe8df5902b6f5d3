/*
 * Wraps a single checkbox control built from the first child of its XML node and forwards input,
 * updates and drawing to it. Presses and releases are ignored while the switch is blocked.
 */
#include "game/play/PZ_TOOL_SWITCH.h"

#include <pugixml.hpp>

#include "engine/core/MR_RESULTS.h"
#include "framework/G_GUI_LAYOUT.h"

namespace game {

bool PZ_TOOL_SWITCH::fLoad(const pugi::xml_node& node) {
  if (!node) return false;
  // Resetting first means a failed build leaves no old control behind.
  control.reset();
  MRV::MC_GUI_OBJECT* built = MRV_GF::fCreateGuiControl(node.first_child());
  // Anything built that is not a checkbox is deleted. The load still returns true, and the switch
  // then has no control.
  if (auto* box = dynamic_cast<MRV::MC_GUI_CHECKBOX_INTERFACE*>(built)) {
    control.reset(box);
  } else {
    delete built;
  }
  return true;
}

// Without a control, the switch reports itself as checked.
bool PZ_TOOL_SWITCH::fIsChecked() const { return control ? control->fIsChecked() : true; }

void PZ_TOOL_SWITCH::fSetChecked(bool checked) {
  if (control) control->fSetChecked(checked, false);
}

void PZ_TOOL_SWITCH::fShow() {
  // The guard keeps the tree from being acquired twice.
  if (shown) return;
  if (control) control->fAcquireTree();
  shown = true;
}

void PZ_TOOL_SWITCH::fHide() {
  if (control) control->fReleaseTree();
  shown = false;
}

int PZ_TOOL_SWITCH::fButtonDown() {
  if (blocked || !control) return 0;
  return control->fDispatchPointerDown() != nullptr ? MRV::RC_HANDLED : 0;
}

int PZ_TOOL_SWITCH::fButtonUp() {
  if (blocked || !control) return 0;
  return control->fDispatchPointerUp() != nullptr ? MRV::RC_HANDLED : 0;
}

int PZ_TOOL_SWITCH::fPointerMove() {
  // Pointer moves are forwarded even while the switch is blocked.
  if (control) control->fDispatchPointerMove();
  return 0;
}

int PZ_TOOL_SWITCH::fUpdate() {
  if (control) control->fDispatchUpdate();
  return 0;
}

void PZ_TOOL_SWITCH::fDraw() {
  if (control) control->fDrawTree();
}

}  // namespace game
