/*
 * Runs a sliding switch: the knob sprite is a child of the panel sprite and rests at the end for
 * the current value. A change either puts the knob there at once or hands the move to an animator
 * in mAnimators, which the per-frame update advances. mReady is 0 while a move runs. The move's
 * completion delegate sets it back to 1, and fStopKnob cuts a move short.
 */
#include "engine/gui/MC_GUI_CHECKBOX_IOS.h"

#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/objects/MC_BOT_MOVE.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

MC_GUI_CHECKBOX_IOS::MC_GUI_CHECKBOX_IOS(int id, const std::string& panelName, const std::string& knobName,
                                         bool)
    : MC_GUI_CHECKBOX_INTERFACE(id),
      mPanelName(panelName),
      mKnobName(knobName),
      mKnobStopped(&MC_GUI_CHECKBOX_IOS::fOnKnobStopped, nullptr, this) {
  mKind = GK_CHECKBOX_IOS;
}

MC_GUI_CHECKBOX_IOS::MC_GUI_CHECKBOX_IOS(int id)
    : MC_GUI_CHECKBOX_IOS(id, std::string(), std::string(), true) {}

MC_GUI_CHECKBOX_IOS::MC_GUI_CHECKBOX_IOS(int id, const std::string& panelName, const std::string& knobName)
    : MC_GUI_CHECKBOX_IOS(id, panelName, knobName, true) {}

MC_GUI_CHECKBOX_IOS::MC_GUI_CHECKBOX_IOS(int id, MC_TEXTURE* panel, MC_TEXTURE* knob)
    : MC_GUI_CHECKBOX_IOS(id, std::string(), std::string(), true) {
  fBuild(panel, knob);
}

// The list does not delete what it holds; a move still running goes here.
MC_GUI_CHECKBOX_IOS::~MC_GUI_CHECKBOX_IOS() { mAnimators.fDeleteAll(); }

void MC_GUI_CHECKBOX_IOS::fBuild(MC_TEXTURE* panel, MC_TEXTURE* knob) {
  if (mBuilt) return;
  mPanel.reset(fGuiNewSprite(panel, mTransform));
  mKnob.reset(fGuiNewSprite(knob, nullptr));
  // With the panel as the knob's parent, the knob's x is taken from the panel, and the knob
  // follows wherever the panel goes.
  mKnob->fGetTransform()->parent = mPanel->fGetTransform();
  mHitArea = std::make_unique<MS_HIT_AREA>(HA_RECTANGLE, mPanel->fGetTransform(), mPanel->fGetWidth(),
                                           mPanel->fGetHeight());
  // The knob's centre travels between -B and +B, so the knob stays inside.
  const int travel = static_cast<int>(mPanel->fGetWidth() * 0.5f - mKnob->fGetWidth() * 0.5f);
  // For example, a 100-wide panel and a 40-wide knob give a travel of 30: checked rests at -30,
  // unchecked at +30.
  mRightX = travel;
  mLeftX = -travel;
  mKnob->fSetPosition(static_cast<float>(mLeftX), 0.0f, 0.0f);
  mPanel->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  mKnob->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  mBuilt = true;
}

int MC_GUI_CHECKBOX_IOS::fOnKnobStopped(void* object, void* /*argument*/) {
  if (!object) return 0;
  static_cast<MC_GUI_CHECKBOX_IOS*>(object)->mReady = 1;
  return 1;
}

void MC_GUI_CHECKBOX_IOS::fStopKnob() {
  mAnimators.fDeleteAll();
  mReady = 1;
  mKnob->fSetPosition(fKnobEnd(mChecked), 0.0f, 0.0f);
}

void MC_GUI_CHECKBOX_IOS::fSetChecked(bool checked, bool immediate) {
  if (!mKnob || checked == mChecked) return;
  // A running move is ended first, so the knob leaves from rest at the old value's end.
  if (!mReady) fStopKnob();
  mChecked = checked;
  const float x = fKnobEnd(checked);
  if (immediate) {
    mReady = 1;
    mKnob->fSetPosition(x, 0.0f, 0.0f);
    return;
  }
  mReady = 0;
  // The animator moves the knob's transform to x over KNOB_TIME, and the delegate given next marks
  // the switch ready when the knob arrives.
  MC_BOT_MOVE* move = fNewBotMove(mKnob->fGetTransform(), KNOB_TIME, 0.0f, x, 0.0f, 0.0f, 0.0f);
  move->fMessage(MSG_SET_DELEGATE, 0, 0, 0, &mKnobStopped);
  mAnimators.fAdd(move);
}

MS_GUI_EVENT* MC_GUI_CHECKBOX_IOS::fUpdate() {
  mAnimators.fUpdate();
  return nullptr;
}

MS_GUI_EVENT* MC_GUI_CHECKBOX_IOS::fButtonDown() {
  mEvent.type = GE_NONE;
  if (!fPointerIn(mHitArea.get())) return nullptr;
  // A press while the knob still glides is taken (and reported) but changes
  // nothing, so quick double presses do not make the knob jump.
  if (mReady) fSetChecked(!fIsChecked(), false);
  // A press inside the panel is always reported as GE_UP, even when the knob is still moving and
  // the value stays.
  return fReport(GE_UP);
}

void MC_GUI_CHECKBOX_IOS::fDraw() {
  if (mPanel) mPanel->fDrawWorld();
  if (mKnob) mKnob->fDrawWorld();
}

float MC_GUI_CHECKBOX_IOS::fGetWidth() const { return mPanel ? mPanel->fGetWidth() : 0.0f; }

float MC_GUI_CHECKBOX_IOS::fGetHeight() const { return mPanel ? mPanel->fGetHeight() : 0.0f; }

void MC_GUI_CHECKBOX_IOS::fAcquireResources() {
  if (!mBuilt) {
    // Before the first build, the textures are looked up by name and used to build. Later
    // acquisitions only bind the existing sprites again.
    MC_TEXTURE* panel = fGuiTextureForName(mPanelName);
    fBuild(panel, fGuiTextureForName(mKnobName));
    return;
  }
  fGuiBindSprite(mPanel.get(), mPanelName);
  fGuiBindSprite(mKnob.get(), mKnobName);
}

void MC_GUI_CHECKBOX_IOS::fReleaseResources() {
  fGuiUnbindSprite(mPanel.get(), mPanelName);
  fGuiUnbindSprite(mKnob.get(), mKnobName);
}

}  // namespace MRV
