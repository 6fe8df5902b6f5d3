/*
 * Makes rotate-to rotators by turning the angles asked for into a turn relative to the target's
 * current rotation, which the rotate-on base then carries out.
 */
#include "engine/objects/MC_BOT_ROTATE_TO.h"

namespace MRV {

// The target's rotation is read here, so it must not be null. Example: at rotation (10, 0, 0) and
// asked for (90, 0, 0), the turn is (80, 0, 0).
MC_BOT_ROTATE_TO::MC_BOT_ROTATE_TO(MS_TRANSFORM3* target, float duration, float speed, float x, float y,
                                   float z, float delay)
    : MC_BOT_ROTATE_ON(target, duration, speed, MS_VECTOR3(x, y, z) - target->rotation, delay) {}

MC_BOT_ROTATE_TO* fNewBotRotateTo(MS_TRANSFORM3* target, float duration, float speed, float x, float y,
                                  float z, float delay) {
  return new MC_BOT_ROTATE_TO(target, duration, speed, x, y, z, delay);
}

}  // namespace MRV
