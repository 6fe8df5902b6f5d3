/*
 * Moves along a Bezier curve of any order. Capture puts the start point before the caller's
 * control points and the end after them, and every curve point is evaluated from that full list.
 */
#include "engine/objects/MC_BOT_MOVE_BEZIER.h"

#include "engine/core/MR_CURVES.h"

namespace MRV {

MC_BOT_MOVE_BEZIER::MC_BOT_MOVE_BEZIER(MS_TRANSFORM3* target, const std::vector<MS_VECTOR3>& controlPoints,
                                       const MS_VECTOR3& end, float duration, float speed, float delay)
    : MC_BOT_CURVE_BASE("bot_move_bezier", target, end, duration, speed, delay, false),
      mPoints(controlPoints) {
  fCaptureUnlessDelayed();
}

void MC_BOT_MOVE_BEZIER::fOnCapture() {
  // Each capture inserts another start and end, so capture must run only once.
  mPoints.insert(mPoints.begin(), mStart);
  mPoints.push_back(mEnd);
}

MS_VECTOR3 MC_BOT_MOVE_BEZIER::fPoint(float t) const { return fBezierVector3(mPoints, t); }

MC_BOT_MOVE_BEZIER* fNewBotMoveBezier(MS_TRANSFORM3* target, const std::vector<MS_VECTOR3>& controlPoints,
                                      const MS_VECTOR3& end, float duration, float speed, float delay) {
  return new MC_BOT_MOVE_BEZIER(target, controlPoints, end, duration, speed, delay);
}

}  // namespace MRV
