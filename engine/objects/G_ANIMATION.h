#pragma once

#include <string>

#include "engine/core/MS_POINT2I.h"
#include "engine/objects/G_SPRITE.h"

namespace MRV_GF {

// A sprite that shows one cell of a sprite sheet at a time (cells read row by
// row) and steps through them at a frame rate, with looping, ping-pong,
// mirroring and a start delay. Screens and the puzzle scene own them as
// members, call fStart to play and fUpdate once per frame.
class G_ANIMATION : public G_SPRITE {
 public:
  // Wrap addressing in both directions.
  static constexpr uint32_t WRAP_BITS = 0x18000u;
  // The most frames, and the most cells along each side of a grid, taken.
  static constexpr int MAX_FRAMES = 4096;

  G_ANIMATION();
  explicit G_ANIMATION(const std::string& file);
  explicit G_ANIMATION(const pugi::xml_node& node);
  // A copy shows the whole sheet until it is started or shown a frame; its
  // start delay is 0.
  G_ANIMATION(const G_ANIMATION& other);
  // Keeps this animation's start delay.
  G_ANIMATION& operator=(const G_ANIMATION& other);
  ~G_ANIMATION() override = default;

  // Loads the texture, then sizes the sprite to one cell of it.
  void fLoad() override;
  // The sprite's children, then ANIMATION; -1 without an ANIMATION child.
  int fReadXml(const pugi::xml_node& node) override;

  // Columns and rows below 1 count as 1. Sizes the sprite to one cell of the
  // bound texture.
  void fSetGrid(const MRV::MS_POINT2I& grid);
  const MRV::MS_POINT2I& fGetGrid() const { return mGrid; }
  void fShowFrame(int index);
  void fStart(float delay);
  void fStop() { mPlaying = false; }
  void fResume() { mPlaying = true; }
  // 1 when a frame was shown by this call, else 0.
  int fUpdate();

  void fSetLoop(bool loop) { mLoop = loop; }
  void fSetPingPong(bool pingPong) { mPingPong = pingPong; }
  // True starts at the first frame, false at the last.
  void fSetReverese(bool reverese) { mReverese = reverese; }
  void fSetFlip(bool flip) { mFlip = flip; }
  // Held to 1..MAX_FRAMES, so frame arithmetic (squares of frame numbers
  // included) stays in range whatever a description says.
  void fSetFrameCount(int count) { mFrameCount = count < 1 ? 1 : count > MAX_FRAMES ? MAX_FRAMES : count; }
  void fSetFps(float fps) { mFps = fps; }

  bool fIsPlaying() const { return mPlaying; }
  int fGetCurrentFrame() const { return mCurrentFrame; }
  int fGetFrameCount() const { return mFrameCount; }
  int fGetStep() const { return mStep; }
  float fGetFps() const { return mFps; }
  float fGetStartDelay() const { return mStartDelay; }
  bool fGetLoop() const { return mLoop; }
  bool fGetPingPong() const { return mPingPong; }
  bool fGetReverese() const { return mReverese; }
  bool fGetFlip() const { return mFlip; }

 private:
  void fSetDefaults();
  void fCopyAnimation(const G_ANIMATION& other);
  // The end-of-sheet rules after the current frame moved by the step.
  // False when the update must return at once.
  bool fPastLastFrame();
  void fBeforeFirstFrame();

  bool mReverese = true;
  bool mPingPong = false;
  bool mLoop = true;
  bool mFlip = false;
  bool mPlaying = false;
  MRV::MS_POINT2I mGrid{1, 1};
  int mCurrentFrame = 0;
  int mFrameCount = 1;
  int mStep = 1;
  float mFps = 1.0f;
  float mAccumulator = 0.0f;
  float mStartDelay = 0.0f;
  float mCellWidth = 1.0f;
  float mCellHeight = 1.0f;
};

}  // namespace MRV_GF
