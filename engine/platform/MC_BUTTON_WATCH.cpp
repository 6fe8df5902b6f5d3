/*
 * A look steps the state through kLook while SDL holds the button, and any SDL report returns it
 * to AGREED.
 */
#include "engine/platform/MC_BUTTON_WATCH.h"

namespace MRV {

MC_BUTTON_WATCH::sStep MC_BUTTON_WATCH::fLook(bool heldBySdl, eDevice device) {
  const sStep step = heldBySdl ? kLook[mState][device] : sStep{AGREED, false, false};
  mState = step.next;
  return step;
}

bool MC_BUTTON_WATCH::fReport(bool pressed, bool goneBefore) {
  // Only a release reported from MISSED, with no going-away before it, counts as a whole click.
  const bool wholeClick = !pressed && mState == MISSED && !goneBefore;
  mState = AGREED;
  return wholeClick;
}

}  // namespace MRV
