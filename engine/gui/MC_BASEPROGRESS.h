#pragma once

#include "engine/gui/MC_GUI_OBJECT.h"

namespace MRV {

struct MS_DELEGATE;

// A value kept within a range together with its fraction of the range, the
// common part of the progress bar and the animation bar. Every setter asks the
// subclass to redraw (fRefresh); the subclass ends its redraw with the filled
// rule, so its filled delegate fires once per arrival at the end of the range.
class MC_BASEPROGRESS : public MC_GUI_OBJECT {
 public:
  explicit MC_BASEPROGRESS(int id);
  MC_BASEPROGRESS(int id, float minimum, float maximum);

  // Stores both ends; value and fraction stay until the next setter.
  void fSetRange(float minimum, float maximum);
  void fSetValue(float value);
  void fSetPercent(float percent);
  void fAddValue(float delta) { fSetValue(mValue + delta); }
  void fAddPercent(float delta) { fSetPercent(mFraction * 100.0f + delta); }

  float fGetMin() const { return mMinimum; }
  float fGetMax() const { return mMaximum; }
  float fGetValue() const { return mValue; }
  float fGetPercent() const { return mFraction * 100.0f; }
  float fGetFraction() const { return mFraction; }
  bool fIsFull() const { return mFull; }

  // Redraws from the fraction.
  virtual void fRefresh() = 0;

 protected:
  // Fires the delegate (with this control as argument) when the progress is
  // full and the rule is armed, disarming it; re-arms while not full.
  void fApplyFilledRule(const MS_DELEGATE* filled, bool& armed);

  bool mFull = false;
  float mMinimum = 0.0f;
  float mMaximum = 100.0f;
  float mValue = 0.0f;
  float mFraction = 0.0f;
};

}  // namespace MRV
