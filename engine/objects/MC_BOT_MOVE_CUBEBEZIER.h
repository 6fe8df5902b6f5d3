#pragma once

#include "engine/objects/MC_BOT_CURVE_BASE.h"

namespace MRV {

// Moves a transform along a cubic Bezier curve from where it stands through
// two control points towards an end point; it ends where its steps took it,
// which may be slightly past the end. The puzzle scene flies its hint sprite
// with it.
class MC_BOT_MOVE_CUBEBEZIER : public MC_BOT_CURVE_BASE {
 public:
  MC_BOT_MOVE_CUBEBEZIER(MS_TRANSFORM3* target, const MS_VECTOR3& control1, const MS_VECTOR3& control2,
                         const MS_VECTOR3& end, float duration, float speed, float delay);

 protected:
  MS_VECTOR3 fPoint(float t) const override;

 private:
  MS_VECTOR3 mControl1;
  MS_VECTOR3 mControl2;
};

MC_BOT_MOVE_CUBEBEZIER* fNewBotMoveCubeBezier(MS_TRANSFORM3* target, const MS_VECTOR3& control1,
                                              const MS_VECTOR3& control2, const MS_VECTOR3& end,
                                              float duration, float speed, float delay);

}  // namespace MRV
