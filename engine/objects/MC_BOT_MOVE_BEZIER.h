#pragma once

#include <vector>

#include "engine/objects/MC_BOT_CURVE_BASE.h"

namespace MRV {

// Moves a transform along a Bezier curve of any number of control points,
// from where it stands to an end point; with no control points it moves on
// the straight line. It ends where its steps took it.
class MC_BOT_MOVE_BEZIER : public MC_BOT_CURVE_BASE {
 public:
  MC_BOT_MOVE_BEZIER(MS_TRANSFORM3* target, const std::vector<MS_VECTOR3>& controlPoints,
                     const MS_VECTOR3& end, float duration, float speed, float delay);

  // The whole curve once started: start, control points, end.
  const std::vector<MS_VECTOR3>& fGetPoints() const { return mPoints; }

 protected:
  MS_VECTOR3 fPoint(float t) const override;
  void fOnCapture() override;

 private:
  std::vector<MS_VECTOR3> mPoints;
};

MC_BOT_MOVE_BEZIER* fNewBotMoveBezier(MS_TRANSFORM3* target, const std::vector<MS_VECTOR3>& controlPoints,
                                      const MS_VECTOR3& end, float duration, float speed, float delay);

}  // namespace MRV
