/*
 * Supplies the quadratic Bezier curve to the shared stepping with landsExactly set. The time is
 * counted down before each step, the step that would overrun is skipped, and the finish puts the
 * target on the end point.
 */
#include "engine/objects/MC_BOT_MOVE_QUADBEZIER.h"

#include "engine/core/MR_CURVES.h"

namespace MRV {

MC_BOT_MOVE_QUADBEZIER::MC_BOT_MOVE_QUADBEZIER(MS_TRANSFORM3* target, const MS_VECTOR3& control,
                                               const MS_VECTOR3& end, float duration, float speed,
                                               float delay)
    : MC_BOT_CURVE_BASE("bot_move_quadbezier", target, end, duration, speed, delay, true), mControl(control) {
  fCaptureUnlessDelayed();
}

MS_VECTOR3 MC_BOT_MOVE_QUADBEZIER::fPoint(float t) const {
  return fQuadBezierVector3(mStart, mControl, mEnd, t);
}

MC_BOT_MOVE_QUADBEZIER* fNewBotMoveQuadBezier(MS_TRANSFORM3* target, const MS_VECTOR3& control,
                                              const MS_VECTOR3& end, float duration, float speed,
                                              float delay) {
  return new MC_BOT_MOVE_QUADBEZIER(target, control, end, duration, speed, delay);
}

}  // namespace MRV
