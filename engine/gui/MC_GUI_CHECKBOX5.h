#pragma once

#include <memory>
#include <string>

#include "engine/gui/MC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/MS_HIT_AREA.h"
#include "engine/gui/MT_GUI_PICTURE.h"

namespace MRV {

class MC_TEXTURE;

// Check box states.
enum MR_CHECKBOX_STATE : int {
  CS_OFF = 0,
  CS_HOVERED = 1,
  CS_PRESSED = 2,
  CS_ON = 3,
};

// A check box drawn from a strip of five equal cells: 0, 1 and 2 are its
// background when not hovered, hovered and pressed, 3 is the on-look drawn
// over a background cell (4 is unused). It follows the pointer through hover
// and press, toggles when a press taken on it is released on it (the pointer
// may leave and come back in between; the box looks pressed only while the
// pointer is over it) and reports enter, leave, down and up. Owns its
// sprite and hit area, built at the first resource acquisition or from a
// given texture.
class MC_GUI_CHECKBOX5 : public MT_GUI_PICTURE<MC_GUI_CHECKBOX_INTERFACE> {
 public:
  static constexpr int CELL_COUNT = 5;

  // Built at once on the renderer's default texture.
  explicit MC_GUI_CHECKBOX5(int id);
  MC_GUI_CHECKBOX5(int id, const std::string& textureName);
  // Built at once; acquisitions and releases leave the caller's texture alone.
  MC_GUI_CHECKBOX5(int id, MC_TEXTURE* texture);
  ~MC_GUI_CHECKBOX5() override;

  MS_GUI_EVENT* fButtonUp() override;
  MS_GUI_EVENT* fButtonDown() override;
  MS_GUI_EVENT* fPointerMove() override;
  // A held press ends without a change. Off: plain off again, the leave
  // reported to the delegate; on: the hover and the press forgotten.
  void fCancelPress() override;
  void fDraw() override;
  void fSetSize(int width, int height) override;
  bool fIsChecked() const override { return mState == CS_ON; }
  // Silent: no delegate, no event; hover and press flags stay.
  void fSetChecked(bool checked, bool immediate) override;

  int fGetState() const { return mState; }
  bool fIsPressed() const { return mPressed; }
  bool fIsHoverWhileOn() const { return mHoverWhileOn; }
  const MS_HIT_AREA* fGetHitArea() const { return mHitArea.get(); }

 private:
  MC_GUI_CHECKBOX5(int id, const std::string& textureName, MC_TEXTURE* texture, bool buildNow);
  void fBuild(const MS_ATLAS_FRAME& picture) override;
  void fShowCell(int cell);
  // Unhovered, the leave told when it was hovered; a held press stays.
  void fLeave();

  bool mHoverWhileOn = false;
  bool mPressed = false;
  std::unique_ptr<MS_HIT_AREA> mHitArea;
  int mState = CS_OFF;
};

}  // namespace MRV
