#include "engine/gui/MC_BASEPROGRESS.h"

#include <algorithm>

namespace MRV {

MC_BASEPROGRESS::MC_BASEPROGRESS(int id) : MC_GUI_OBJECT(id) {}

MC_BASEPROGRESS::MC_BASEPROGRESS(int id, float minimum, float maximum)
    : MC_GUI_OBJECT(id), mMinimum(minimum), mMaximum(maximum), mValue(minimum) {}

void MC_BASEPROGRESS::fSetRange(float minimum, float maximum) {
  mMinimum = minimum;
  mMaximum = maximum;
}

void MC_BASEPROGRESS::fSetValue(float value) {
  // Raised to the minimum first, then lowered to the maximum, so an inverted
  // range settles on its maximum instead of failing.
  mValue = std::min(std::max(value, mMinimum), mMaximum);
  const float span = mMaximum - mMinimum;
  // A range without length has no position in it: it counts as empty.
  mFraction = span != 0.0f ? (mValue - mMinimum) / span : 0.0f;
  mFull = mFraction >= 1.0f;
  fRefresh();
}

void MC_BASEPROGRESS::fSetPercent(float percent) {
  const float span = mMaximum - mMinimum;
  mFraction = span != 0.0f ? std::min(std::max(percent / 100.0f, 0.0f), 1.0f) : 0.0f;
  mValue = mMinimum + span * mFraction;
  mFull = mFraction >= 1.0f;
  fRefresh();
}

void MC_BASEPROGRESS::fApplyFilledRule(const MS_DELEGATE* filled, bool& armed) {
  if (!mFull) {
    armed = true;
    return;
  }
  if (!armed) return;
  armed = false;
  fFire(filled);
}

}  // namespace MRV
