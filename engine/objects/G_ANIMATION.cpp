/*
 * Plays a sprite-sheet animation on a sprite. fSetGrid sets the UV cell size and the sprite size,
 * and fShowFrame maps a frame number to a cell. fStart picks the first frame, and fUpdate advances
 * one frame per accumulated tick, handing ends of the sheet to fPastLastFrame and
 * fBeforeFirstFrame. fReadXml fills the settings from an ANIMATION element.
 */
#include "engine/objects/G_ANIMATION.h"

#include <algorithm>
#include <string>

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/platform/MC_TIMER.h"

namespace MRV_GF {

using namespace MRV;

G_ANIMATION::G_ANIMATION() { fSetDefaults(); }

G_ANIMATION::G_ANIMATION(const std::string& file) : G_SPRITE(file) { fSetDefaults(); }

G_ANIMATION::G_ANIMATION(const pugi::xml_node& node) : G_SPRITE(node) {
  fSetDefaults();
  G_ANIMATION::fReadXml(node);
}

G_ANIMATION::G_ANIMATION(const G_ANIMATION& other) : G_SPRITE(other) {
  fCopyAnimation(other);
  mStartDelay = 0.0f;
}

G_ANIMATION& G_ANIMATION::operator=(const G_ANIMATION& other) {
  if (this == &other) return *this;
  // The fields first, so that the load inside the sprite's assignment sizes
  // the sprite by the source's grid.
  fCopyAnimation(other);
  G_SPRITE::operator=(other);
  return *this;
}

void G_ANIMATION::fSetDefaults() {
  // OR-ed into the sprite's key, so the key's other bits stay as they are.
  key.value |= WRAP_BITS;
  fSetGrid(MS_POINT2I(1, 1));
  mFrameCount = 1;
  mCurrentFrame = 0;
  mStep = 1;
  mFps = 1.0f;
  mAccumulator = 0.0f;
  mReverese = true;
  mPingPong = false;
  mLoop = true;
  mFlip = false;
  mPlaying = false;
  fShowFrame(0);
  mStartDelay = 0.0f;
}

void G_ANIMATION::fCopyAnimation(const G_ANIMATION& other) {
  mReverese = other.mReverese;
  mPingPong = other.mPingPong;
  mLoop = other.mLoop;
  mFlip = other.mFlip;
  mPlaying = other.mPlaying;
  mGrid = other.mGrid;
  mCurrentFrame = other.mCurrentFrame;
  mFrameCount = other.mFrameCount;
  mStep = other.mStep;
  mFps = other.mFps;
  mAccumulator = other.mAccumulator;
  mCellWidth = other.mCellWidth;
  mCellHeight = other.mCellHeight;
}

// The sprite can only be sized to one cell once the texture is bound, so the grid is applied again
// after the base load.
void G_ANIMATION::fLoad() {
  G_SPRITE::fLoad();
  fSetGrid(mGrid);
}

void G_ANIMATION::fSetGrid(const MS_POINT2I& grid) {
  mGrid.x = std::clamp(grid.x, 1, MAX_FRAMES);
  mGrid.y = std::clamp(grid.y, 1, MAX_FRAMES);
  mCellWidth = 1.0f / static_cast<float>(mGrid.x);
  mCellHeight = 1.0f / static_cast<float>(mGrid.y);
  // Without a texture only the UV cell is set; fLoad sizes the sprite later.
  if (!texture) return;
  const MS_POINT2I size = fTextureSize();
  // Integer division of the texture size: a 256 x 128 sheet in a 4 x 2 grid gives 64 x 64 cells,
  // and a 100-pixel width in 3 columns gives 33, dropping the remainder.
  fSetSize(static_cast<float>(size.x / mGrid.x), static_cast<float>(size.y / mGrid.y));
}

void G_ANIMATION::fShowFrame(int index) {
  // Frame numbers at or past the count wrap: 5 with 4 frames shows frame 1.
  index %= mFrameCount;
  mCurrentFrame = index;
  mAccumulator = 0.0f;
  // Cells run row by row. Frame 5 in a 4 x 2 grid is column 1, row 1, so left is 0.25 and top is
  // 0.5.
  const float left = static_cast<float>(index % mGrid.x) / static_cast<float>(mGrid.x);
  const float top = static_cast<float>(index / mGrid.x) / static_cast<float>(mGrid.y);
  const float right = left + mCellWidth;
  const float bottom = top + mCellHeight;
  // Mirroring swaps the left and right U.
  if (mFlip)
    fSetUv(right, top, left, bottom);
  else
    fSetUv(left, top, right, bottom);
}

void G_ANIMATION::fStart(float delay) {
  mPlaying = true;
  mStartDelay = delay;
  mCurrentFrame = mReverese ? 0 : mFrameCount - 1;
  // The first update after the delay shows this frame again and then steps from it.
  fShowFrame(mCurrentFrame);
}

int G_ANIMATION::fUpdate() {
  const float dt = gFrameStep.load();
  // A zero frame step, or a stopped animation, changes nothing.
  if (!mPlaying || dt == 0.0f) return 0;
  if (mStartDelay > 0.0f) {
    // The update on which the delay runs out still adds its whole dt to the accumulator.
    mStartDelay -= dt;
    if (mStartDelay > 0.0f) return 0;
  }
  mAccumulator += mFps * dt;
  // Strictly above 1. At fps 10 and dt 0.05, each update adds 0.5, so the third update shows a
  // frame. fShowFrame resets the accumulator to 0.
  if (!(mAccumulator > 1.0f)) return 0;
  // The frame reached by the previous step is shown first, then the number moves on for the next
  // update.
  fShowFrame(mCurrentFrame);
  mCurrentFrame += mStep;
  const int last = mFrameCount - 1;
  // Comparing squares compares magnitudes. With 4 frames, frame 4 gives 16 > 9. When
  // fPastLastFrame returns false, the negative check below is skipped.
  if (mCurrentFrame * mCurrentFrame > last * last && !fPastLastFrame()) return 1;
  if (mCurrentFrame < 0) fBeforeFirstFrame();
  return 1;
}

bool G_ANIMATION::fPastLastFrame() {
  // Ping-pong turns back: frame 4 with 3 as the last frame becomes step -1 and frame 2, since
  // frame 3 was just shown.
  if (mPingPong) {
    if (mLoop || mReverese) {
      mStep = -mStep;
      mCurrentFrame += 2 * mStep;
    } else {
      mPlaying = false;
    }
    return true;
  }
  if (mReverese) {
    if (!mLoop) {
      mPlaying = false;
      return true;
    }
    // Wraps to the start; the caller returns at once.
    mCurrentFrame = 0;
    return false;
  }
  return true;
}

void G_ANIMATION::fBeforeFirstFrame() {
  // Looping ping-pong turns forward again at frame 1, because frame 0 was just shown.
  if (mLoop && mPingPong) {
    mStep = -mStep;
    mCurrentFrame = 1;
  } else if (mLoop) {
    if (!mReverese) mCurrentFrame = mFrameCount - 1;
  } else if (mPingPong) {
    if (!mReverese) {
      mStep = -mStep;
      mCurrentFrame += 2 * mStep;
    } else if (mStep == -1) {
      mPlaying = false;
    }
  } else if (!mReverese) {
    mPlaying = false;
  }
}

int G_ANIMATION::fReadXml(const pugi::xml_node& node) {
  G_SPRITE::fReadXml(node);
  pugi::xml_node animation = node.child("ANIMATION");
  // The sprite's own settings have already been read even when this returns -1.
  if (!animation) return -1;
  if (pugi::xml_attribute a = animation.attribute("loop")) mLoop = a.as_bool();
  if (pugi::xml_attribute a = animation.attribute("flip")) mFlip = a.as_bool();
  if (pugi::xml_attribute a = animation.attribute("ping_pong")) mPingPong = a.as_bool();
  if (pugi::xml_attribute a = animation.attribute("reverese")) mReverese = a.as_bool();
  if (pugi::xml_attribute a = animation.attribute("grid")) {
    // A grid without two positive numbers would divide by zero: it is ignored.
    MS_POINT2I grid(0, 0);
    grid.fFromText(a.value());
    if (grid.x >= 1 && grid.y >= 1) fSetGrid(grid);
  }
  // fSetFrameCount holds the count to 1..MAX_FRAMES.
  if (pugi::xml_attribute a = animation.attribute("frames")) fSetFrameCount(a.as_int());
  // Taken as a whole number within plus or minus kLargestDataCount by fBoundedInt. The other
  // arguments are the current fps and labels naming the sprite's FILE text and the attribute.
  if (pugi::xml_attribute a = animation.attribute("fps"))
    mFps = static_cast<float>(
        MRV::fBoundedInt(a.value(), -MRV::kLargestDataCount, MRV::kLargestDataCount, static_cast<int>(mFps),
                         std::string("sprite ") + node.child_value("FILE"), "ANIMATION fps"));
  // Shows the current frame again so that a new grid, flip or frame count reaches the UVs.
  fShowFrame(mCurrentFrame);
  return 1;
}

}  // namespace MRV_GF
