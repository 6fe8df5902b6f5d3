#pragma once

#include <memory>
#include <string>

#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MS_HIT_AREA.h"
#include "engine/gui/MT_GUI_PICTURE.h"

namespace MRV {

class MC_TEXTURE;

// A touch-style push button drawn from a strip of two cells (normal,
// pressed). It has no hover state and does all its work in the per-frame
// pass, reading the left button's edges itself: a press starts when the
// button goes down over it, and ends as a click when the button is released
// anywhere or the pointer leaves while it is held. Owns its sprite and hit
// area, built at the first resource acquisition or from a given texture.
class MC_GUI_BUTTON2 : public MT_GUI_PICTURE<MC_GUI_OBJECT> {
 public:
  static constexpr int CELL_COUNT = 2;
  static constexpr int STATE_NORMAL = 0;
  static constexpr int STATE_PRESSED = 2;

  MC_GUI_BUTTON2(int id, const std::string& textureName);
  // Built at once; acquisitions and releases leave the caller's texture alone.
  MC_GUI_BUTTON2(int id, MC_TEXTURE* texture);
  ~MC_GUI_BUTTON2() override;

  MS_GUI_EVENT* fUpdate() override;

  int fGetState() const { return mState; }
  const MS_HIT_AREA* fGetHitArea() const { return mHitArea.get(); }

 private:
  void fBuild(const MS_ATLAS_FRAME& picture) override;
  void fPress();
  void fRelease();

  std::unique_ptr<MS_HIT_AREA> mHitArea;
  int mState = STATE_NORMAL;
};

}  // namespace MRV
