#pragma once

#include <memory>

#include "engine/objects/MC_BASE.h"
#include "engine/objects/G_SPRITE.h"

namespace pugi {
class xml_node;
}

namespace MRV {
class MC_FONT;
}

namespace game {

// The game's own tile of a paged list: a background strip of three frames
// that shows the tile's state, an optional picture above it and the font and
// offsets a derived tile writes its text with. Driven only through the
// page-list messages; the owning list creates, lays out and deletes it. The
// level tile derives from it. A click on it is a press and a release of the
// left button both inside it.
//   state 0: frame 0 with the lock overlay frame 2, no picture (locked)
//   state 1: frame 0 and the picture (open)
//   state 2: frame 1 and the picture (the one to play next)
class PZ_PAGE_ITEM : public MRV::MC_BASE {
 public:
  PZ_PAGE_ITEM(const pugi::xml_node& element, int index);
  ~PZ_PAGE_ITEM() override;

  int fMessage(int code, int a, int b, int c, void* param) override;

  virtual void fDraw();
  virtual int fUpdate() { return -1; }
  // -109 for a left-button release inside the tile whose press began inside
  // it and was not cut, else -1. Any left release ends the press.
  virtual int fButtonUp(int button);
  // A left-button press inside the tile is held until its release; -1.
  virtual int fButtonDown(int button);
  virtual int fPointerMove() { return -1; }
  // The held press lost its release (another window or program took it).
  virtual void fCancelPress() { mPressed = false; }
  // The background becomes one frame wide.
  virtual void fLoadResources();
  virtual void fUnloadResources();
  // Only with a background, and only 0, 1 or 2.
  virtual void fSetState(int state);
  // A box centred on the tile's position, edges included.
  virtual bool fHitTest();

  int fGetState() const { return mState; }
  int fGetIndex() const { return static_cast<int>(mId); }
  MRV_GF::G_SPRITE* fGetBackground() const { return mBackground.get(); }
  MRV_GF::G_SPRITE* fGetPicture() const { return mPicture.get(); }
  MRV::MC_FONT* fGetFont() const { return mFont; }

 protected:
  // A shift in pixels of the item's description within the data's limits; 0
  // when absent or refused.
  static float fShift(const pugi::xml_node& element, const char* name);
  // Where a derived tile writes: the background's world position plus the
  // text shift, cut to whole pixels.
  void fTextPosition(int& x, int& y) const;

  int mState = 0;
  bool mPressed = false;
  std::unique_ptr<MRV_GF::G_SPRITE> mBackground;
  std::unique_ptr<MRV_GF::G_SPRITE> mPicture;
  int mTextShiftX = 0;
  int mTextShiftY = 0;
  MRV::MC_FONT* mFont = nullptr;
};

}  // namespace game
