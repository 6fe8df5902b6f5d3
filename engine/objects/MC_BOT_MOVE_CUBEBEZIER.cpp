/*
 * Supplies the cubic Bezier curve to the shared stepping: the start captured from the target, two
 * fixed controls and the end. The finish does not move the target onto the end, so it stays where
 * the added steps left it.
 */
#include "engine/objects/MC_BOT_MOVE_CUBEBEZIER.h"

#include "engine/core/MR_CURVES.h"

namespace MRV {

MC_BOT_MOVE_CUBEBEZIER::MC_BOT_MOVE_CUBEBEZIER(MS_TRANSFORM3* target, const MS_VECTOR3& control1,
                                               const MS_VECTOR3& control2, const MS_VECTOR3& end,
                                               float duration, float speed, float delay)
    : MC_BOT_CURVE_BASE("bot_move_cubebezier", target, end, duration, speed, delay, false),
      mControl1(control1),
      mControl2(control2) {
  fCaptureUnlessDelayed();
}

MS_VECTOR3 MC_BOT_MOVE_CUBEBEZIER::fPoint(float t) const {
  // E.g. with duration 1 and step 0.3, four steps take t to 1.2, past the end.
  return fCubeBezierVector3(mStart, mControl1, mControl2, mEnd, t);
}

MC_BOT_MOVE_CUBEBEZIER* fNewBotMoveCubeBezier(MS_TRANSFORM3* target, const MS_VECTOR3& control1,
                                              const MS_VECTOR3& control2, const MS_VECTOR3& end,
                                              float duration, float speed, float delay) {
  return new MC_BOT_MOVE_CUBEBEZIER(target, control1, control2, end, duration, speed, delay);
}

}  // namespace MRV
