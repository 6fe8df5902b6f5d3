/*
 * Holds a transform on a circle around an anchor in the x-y plane. While the delay runs, each
 * update re-measures the radius and angle, so the radius is the one at the moment the delay runs
 * out. After that, each update reads the current direction from the anchor and puts the moved
 * transform back at the measured radius along it. A lifetime of 0 is endless, and a negative one
 * ends at once.
 */
#include "engine/objects/MC_BOT_DISTANCE_JOINT.h"

#include <cmath>

namespace MRV {

MC_BOT_DISTANCE_JOINT::MC_BOT_DISTANCE_JOINT(MS_TRANSFORM3* moved, MS_TRANSFORM3* anchor, float lifetime,
                                             float delay)
    : MC_BOT_BASE("bot_distance_joint"),
      mMoved(moved),
      mAnchor(anchor),
      mLifetime(lifetime),
      mEndless(lifetime == 0.0f) {
  mDelay = delay;
  fMeasure();
}

MS_VECTOR2 MC_BOT_DISTANCE_JOINT::fGapNow() const {
  return {mMoved->position.x - mAnchor->position.x, mMoved->position.y - mAnchor->position.y};
}

void MC_BOT_DISTANCE_JOINT::fMeasure() {
  mGap = fGapNow();
  mPolar = {mGap.fGetLength(), mGap.fGetAngle()};
}

int MC_BOT_DISTANCE_JOINT::fUpdate() {
  if (mDelay > 0.0f) {
    mDelay -= fStep();
    fMeasure();
    return 0;
  }
  if (mLifetime <= 0.0f && !mEndless) return fEnd();
  // A moved transform sitting on the anchor points along +x.
  mAngle = fGapNow().fGetAngle();
  // E.g. with a measured radius of 5 and the moved transform now at (6, 8) from the anchor, the
  // offset is (3, 4).
  mOffset = {mPolar.x * std::cos(mAngle), mPolar.x * std::sin(mAngle)};
  mMoved->fSetPosition(mAnchor->position.x + mOffset.x, mAnchor->position.y + mOffset.y, 0.0f);
  mLifetime -= fStep();
  return 0;
}

MC_BOT_DISTANCE_JOINT* fNewBotDistanceJoint(MS_TRANSFORM3* moved, MS_TRANSFORM3* anchor, float lifetime,
                                            float delay) {
  return new MC_BOT_DISTANCE_JOINT(moved, anchor, lifetime, delay);
}

}  // namespace MRV
