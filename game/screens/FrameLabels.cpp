/*
 * Shared helpers for the list frames: a wide-label lookup that checks the control's kind,
 * whole-digit count text, and a once-a-second tick driven by the frame step.
 */
#include "game/screens/FrameLabels.h"

#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/platform/MC_TIMER.h"

namespace game {

MRV::MC_GUI_WLABEL* fFindWideLabel(const MRV::MC_GUI_ROOT* gui, int id) {
  if (gui == nullptr) return nullptr;
  MRV::MC_GUI_OBJECT* control = gui->fFindById(id);
  if (control == nullptr || control->fGetKind() != MRV::GK_WLABEL) return nullptr;
  return static_cast<MRV::MC_GUI_WLABEL*>(control);
}

std::wstring fCountText(unsigned long long count) { return std::to_wstring(count); }

bool fSecondPassed(float& elapsed) {
  elapsed += MRV::gFrameStep.load();
  if (elapsed < 1.0f) return false;
  // This resets to 0 rather than subtracting 1, so a 2.5 s frame fires once and the extra 1.5 s is
  // dropped.
  elapsed = 0.0f;
  return true;
}

}  // namespace game
