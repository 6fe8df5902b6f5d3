#pragma once

#include <vector>

#include "engine/core/MS_POINT2I.h"
#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/core/MS_VECTOR3.h"

// Plane geometry for the engine: turning points about a centre, screen points
// into a transform's frame (hit areas), point-in-polygon, distances and a
// weighted random point. Angles in radians; positive turns +x towards +y.
namespace MRV {

// In place about (cx, cy), single precision; nothing happens for angle 0.
void fRotatePoint(float cx, float cy, float* x, float* y, float angle);
// The same on int coordinates, each result truncated toward zero.
void fRotatePoint(float cx, float cy, MS_POINT2I* point, float angle);
// The same in double precision, by value.
MS_VECTOR2 fGetRotatedPoint(float cx, float cy, float x, float y, float angle);

// Turns back by the transform's rotation about its position, then gives
// (position - point + pivot) * scale: the form the hit-area test compares
// with its scaled size.
void fToLocalSpace(float* x, float* y, const MS_TRANSFORM3* t);
// Turns back about t's position, then point - position + pivot; no scale.
MS_POINT2I fToLocalPoint(MS_POINT2I point, const MS_TRANSFORM3* t);

// Even-odd test of a polygon given as offsets from t's world position
// (rotation, scale and pivot are not applied); a point on an edge of larger y
// counts as inside, on an edge of smaller y as outside.
bool fIsPointInPolygon(const std::vector<MS_POINT2I>& polygon, int x, int y, const MS_TRANSFORM3* t);
bool fIsPointInPolygon(const std::vector<MS_VECTOR2>& polygon, float x, float y, const MS_TRANSFORM3* t);

float fGetDistance(float x0, float y0, float x1, float y1);
float fGetDistance(int x0, int y0, int x1, int y1);

// A point inside the hull of the list: each point weighted by the cube of a
// draw from the current random generator, one draw per point in order (the
// int form truncates toward zero). An empty list gives (0, 0); when every
// weight is 0 the plain mean is given.
MS_POINT2I fRandomWeightedPoint(const std::vector<MS_POINT2I>& points);
MS_VECTOR2 fRandomWeightedPoint(const std::vector<MS_VECTOR2>& points);

MS_VECTOR3 fGetZeroVector();

}  // namespace MRV
