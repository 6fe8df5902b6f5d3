#pragma once

#include "engine/objects/MC_BOT_CURVE_BASE.h"

namespace MRV {

// Moves a transform along a quadratic Bezier curve from where it stands
// through one control point to an end point, landing exactly on the end.
// The puzzle scene's bonus effect uses it.
class MC_BOT_MOVE_QUADBEZIER : public MC_BOT_CURVE_BASE {
 public:
  MC_BOT_MOVE_QUADBEZIER(MS_TRANSFORM3* target, const MS_VECTOR3& control, const MS_VECTOR3& end,
                         float duration, float speed, float delay);

 protected:
  MS_VECTOR3 fPoint(float t) const override;

 private:
  MS_VECTOR3 mControl;
};

MC_BOT_MOVE_QUADBEZIER* fNewBotMoveQuadBezier(MS_TRANSFORM3* target, const MS_VECTOR3& control,
                                              const MS_VECTOR3& end, float duration, float speed,
                                              float delay);

}  // namespace MRV
