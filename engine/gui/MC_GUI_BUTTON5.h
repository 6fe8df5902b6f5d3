#pragma once

#include <memory>
#include <string>

#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MS_HIT_AREA.h"
#include "engine/gui/MT_GUI_PICTURE.h"

namespace MRV {

// Button states; each is also the cell of the picture strip that shows it.
enum MR_BUTTON5_STATE : int {
  BS_NORMAL = 0,
  BS_HOVER = 1,
  BS_PRESSED = 2,
  BS_SELECTED = 3,
  BS_DISABLED = 4,
};

// The push button of the game's screens: a strip of five equal cells (normal,
// hover, pressed, selected, disabled), centred on its position, reporting
// enter, leave, press and click. A click needs the left button pressed and
// released on the button; the pointer may leave and come back in between
// (the button looks pressed only while the pointer is over it). Owns its
// sprite and hit area, built at its first resource acquisition.
class MC_GUI_BUTTON5 : public MT_GUI_PICTURE<MC_GUI_OBJECT> {
 public:
  static constexpr int CELL_COUNT = 5;

  explicit MC_GUI_BUTTON5(int id);
  MC_GUI_BUTTON5(int id, const std::string& textureName);
  // Built at once from a texture the caller keeps; acquisitions and releases
  // leave that texture alone.
  MC_GUI_BUTTON5(int id, MC_TEXTURE* texture);
  ~MC_GUI_BUTTON5() override;

  MS_GUI_EVENT* fButtonUp() override;
  MS_GUI_EVENT* fButtonDown() override;
  MS_GUI_EVENT* fPointerMove() override;
  void fCancelPress() override;

  // Set the state directly (also the look); the enabled flag of the control
  // is the caller's business.
  void fEnable();
  void fDisable();
  void fSelect();

  int fGetState() const { return mState; }
  bool fIsArmed() const { return mArmed; }
  const MS_HIT_AREA* fGetHitArea() const { return mHitArea.get(); }

 private:
  void fBuild(const MS_ATLAS_FRAME& picture) override;
  void fShowState(int state);
  void fShowCell(int cell);
  // Normal again, the leave told; a held press stays armed.
  void fLeave();

  bool mArmed = false;
  int mState = BS_NORMAL;
  std::unique_ptr<MS_HIT_AREA> mHitArea;
};

}  // namespace MRV
