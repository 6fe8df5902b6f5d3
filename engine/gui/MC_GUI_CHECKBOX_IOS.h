#pragma once

#include <memory>
#include <string>

#include "engine/core/MS_DELEGATE.h"
#include "engine/gui/MC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/MS_HIT_AREA.h"
#include "engine/objects/MC_BASE_LIST.h"

namespace MRV {

class MC_QUAD;
class MC_TEXTURE;

// A sliding switch: a panel picture with a knob that rests at the left end
// when checked (the value after construction) and at the right end when not.
// A press inside the panel flips the value and reports a click; the knob then
// glides to its new end in KNOB_TIME seconds, moved by an animator kept in the
// switch's own list and advanced by its per-frame pass. Owns its sprites, hit
// area and animators.
class MC_GUI_CHECKBOX_IOS : public MC_GUI_CHECKBOX_INTERFACE {
 public:
  static constexpr float KNOB_TIME = 0.3f;

  // Built at the first resource acquisition, with empty names.
  explicit MC_GUI_CHECKBOX_IOS(int id);
  MC_GUI_CHECKBOX_IOS(int id, const std::string& panelName, const std::string& knobName);
  // Built at once; acquisitions and releases leave the caller's textures alone.
  MC_GUI_CHECKBOX_IOS(int id, MC_TEXTURE* panel, MC_TEXTURE* knob);
  ~MC_GUI_CHECKBOX_IOS() override;

  MS_GUI_EVENT* fUpdate() override;
  MS_GUI_EVENT* fButtonDown() override;
  void fDraw() override;
  float fGetWidth() const override;
  float fGetHeight() const override;
  void fAcquireResources() override;
  void fReleaseResources() override;
  bool fIsChecked() const override { return mChecked; }
  // Ignored before the build. A change asked for while the knob is still
  // moving is not lost: the move is dropped, the knob put at its end, and the
  // change applied.
  void fSetChecked(bool checked, bool immediate) override;

  // The function of the completion delegate: object is the switch.
  static int fOnKnobStopped(void* object, void* argument);

  bool fIsReady() const { return mReady != 0; }
  bool fIsBuilt() const { return mBuilt; }
  int fGetLeftX() const { return mLeftX; }
  int fGetRightX() const { return mRightX; }
  MC_QUAD* fGetPanel() const { return mPanel.get(); }
  MC_QUAD* fGetKnob() const { return mKnob.get(); }
  const MS_HIT_AREA* fGetHitArea() const { return mHitArea.get(); }
  // Animators still running (0 or 1).
  int fGetMoveCount() { return mAnimators.fCount(); }

 private:
  MC_GUI_CHECKBOX_IOS(int id, const std::string& panelName, const std::string& knobName, bool);
  void fBuild(MC_TEXTURE* panel, MC_TEXTURE* knob);
  float fKnobEnd(bool checked) const { return static_cast<float>(checked ? mLeftX : mRightX); }
  // Puts the knob at rest at the end of the present value.
  void fStopKnob();

  std::unique_ptr<MS_HIT_AREA> mHitArea;
  int mReady = 1;
  bool mChecked = true;
  int mLeftX = 0;
  int mRightX = 0;
  std::unique_ptr<MC_QUAD> mPanel;
  std::unique_ptr<MC_QUAD> mKnob;
  std::string mPanelName;
  std::string mKnobName;
  MC_BASE_LIST mAnimators;
  MS_DELEGATE mKnobStopped;
  bool mBuilt = false;
};

}  // namespace MRV
