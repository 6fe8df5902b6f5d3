#pragma once

#include "engine/objects/MC_BOT_ROTATE_ON.h"

namespace MRV {

// Turns a transform to given angles: a rotator whose turn is the difference
// between those angles and the rotation the transform has when the rotator
// is made.
class MC_BOT_ROTATE_TO : public MC_BOT_ROTATE_ON {
 public:
  MC_BOT_ROTATE_TO(MS_TRANSFORM3* target, float duration, float speed, float x, float y, float z,
                   float delay);
};

MC_BOT_ROTATE_TO* fNewBotRotateTo(MS_TRANSFORM3* target, float duration, float speed, float x, float y,
                                  float z, float delay);

}  // namespace MRV
