/*
 * Welds a transform to an anchor by setting its position to the anchor's position plus a stored
 * offset on every update. During the delay the offset is re-measured each update, keeping the
 * arrangement found when the delay runs out. A lifetime of 0 is endless, and a negative one ends
 * at once.
 */
#include "engine/objects/MC_BOT_RIGID_JOINT.h"

namespace MRV {

MC_BOT_RIGID_JOINT::MC_BOT_RIGID_JOINT(MS_TRANSFORM3* moved, MS_TRANSFORM3* anchor, float lifetime,
                                       float delay)
    : MC_BOT_BASE("bot_rigid_joint"),
      mMoved(moved),
      mAnchor(anchor),
      mLifetime(lifetime),
      mEndless(lifetime == 0.0f),
      mOffset(moved->position - anchor->position) {
  mDelay = delay;
}

int MC_BOT_RIGID_JOINT::fUpdate() {
  if (mDelay > 0.0f) {
    mDelay -= fStep();
    mOffset = mMoved->position - mAnchor->position;
    return 0;
  }
  if (mLifetime <= 0.0f && !mEndless) return fEnd();
  mMoved->position = mAnchor->position + mOffset;
  mLifetime -= fStep();
  return 0;
}

void MC_BOT_RIGID_JOINT::fFinish() {
  mLifetime = 0.0f;
  fComplete();
}

MC_BOT_RIGID_JOINT* fNewBotRigidJoint(MS_TRANSFORM3* moved, MS_TRANSFORM3* anchor, float lifetime,
                                      float delay) {
  return new MC_BOT_RIGID_JOINT(moved, anchor, lifetime, delay);
}

}  // namespace MRV
