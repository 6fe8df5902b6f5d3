#include "engine/core/MR_GEOMETRY.h"

#include <cmath>

#include "engine/core/MC_RANDOM.h"

namespace MRV {

void fRotatePoint(float cx, float cy, float* x, float* y, float angle) {
  if (angle == 0.0f) return;
  float dx = *x - cx;
  float dy = *y - cy;
  float c = std::cos(angle);
  float s = std::sin(angle);
  *x = cx + dx * c - dy * s;
  *y = cy + dx * s + dy * c;
}

void fRotatePoint(float cx, float cy, MS_POINT2I* point, float angle) {
  if (angle == 0.0f) return;
  float x = static_cast<float>(point->x);
  float y = static_cast<float>(point->y);
  fRotatePoint(cx, cy, &x, &y, angle);
  point->x = static_cast<int>(x);
  point->y = static_cast<int>(y);
}

MS_VECTOR2 fGetRotatedPoint(float cx, float cy, float x, float y, float angle) {
  if (angle == 0.0f) return {x, y};
  double dx = static_cast<double>(x) - cx;
  double dy = static_cast<double>(y) - cy;
  double c = std::cos(static_cast<double>(angle));
  double s = std::sin(static_cast<double>(angle));
  return {static_cast<float>(cx + dx * c - dy * s), static_cast<float>(cy + dx * s + dy * c)};
}

void fToLocalSpace(float* x, float* y, const MS_TRANSFORM3* t) {
  fRotatePoint(t->position.x, t->position.y, x, y, -t->rotation.z);
  *x = (t->position.x - *x + t->pivot.x) * t->scale.x;
  *y = (t->position.y - *y + t->pivot.y) * t->scale.y;
}

MS_POINT2I fToLocalPoint(MS_POINT2I point, const MS_TRANSFORM3* t) {
  fRotatePoint(t->position.x, t->position.y, &point, -t->rotation.z);
  return {static_cast<int>(static_cast<float>(point.x) - t->position.x + t->pivot.x),
          static_cast<int>(static_cast<float>(point.y) - t->position.y + t->pivot.y)};
}

namespace {

// True when the edge between the y values a and b is crossed by the
// horizontal line at py (half-open: the larger end counts, the smaller not).
template <typename T>
bool fEdgeSpans(T a, T b, T py) {
  return (a < py && py <= b) || (b < py && py <= a);
}

// The even-odd walk over the edges (previous vertex j, vertex i); edgeX gives
// the edge's x at py in the arithmetic of the caller's coordinate type.
template <typename P, typename T, typename EdgeX>
bool fEvenOdd(const std::vector<P>& polygon, T px, T py, EdgeX edgeX) {
  bool inside = false;
  std::size_t j = polygon.size() - 1;
  for (std::size_t i = 0; i < polygon.size(); j = i++) {
    const P& a = polygon[i];
    const P& b = polygon[j];
    if (fEdgeSpans(a.y, b.y, py) && edgeX(a, b, py) < px) inside = !inside;
  }
  return inside;
}

}  // namespace

bool fIsPointInPolygon(const std::vector<MS_POINT2I>& polygon, int x, int y, const MS_TRANSFORM3* t) {
  if (polygon.empty()) return false;
  MS_TRANSFORM3 world = t->fGetWorld(false, false, false);
  int px = x - static_cast<int>(world.position.x);
  int py = y - static_cast<int>(world.position.y);
  return fEvenOdd(polygon, px, py, [](const MS_POINT2I& i, const MS_POINT2I& j, int row) {
    return (row - i.y) * (j.x - i.x) / (j.y - i.y) + i.x;
  });
}

bool fIsPointInPolygon(const std::vector<MS_VECTOR2>& polygon, float x, float y, const MS_TRANSFORM3* t) {
  if (polygon.empty()) return false;
  MS_TRANSFORM3 world = t->fGetWorld(false, false, false);
  float px = x - world.position.x;
  float py = y - world.position.y;
  return fEvenOdd(polygon, px, py, [](const MS_VECTOR2& i, const MS_VECTOR2& j, float row) {
    return i.x + (j.x - i.x) * (row - i.y) / (j.y - i.y);
  });
}

float fGetDistance(float x0, float y0, float x1, float y1) {
  float dx = x0 - x1;
  float dy = y0 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

float fGetDistance(int x0, int y0, int x1, int y1) { return MS_POINT2I(x0, y0).fGetDistance(x1, y1); }

namespace {

// The weighted mean of the points, each weighted by the cube of a draw from
// the current generator. When every weight is 0 (or no generator exists) the
// plain mean stands in, rather than a 0/0 that would not be a point.
template <typename P>
MS_VECTOR2 fWeightedMean(const std::vector<P>& points) {
  if (points.empty()) return {};
  float sumX = 0.0f, sumY = 0.0f, sumW = 0.0f;
  for (const P& p : points) {
    float r = mcRANDOM != nullptr ? mcRANDOM->fGetFloat(0.0f, 1.0f) : 0.0f;
    float w = r * r * r;
    sumX += w * static_cast<float>(p.x);
    sumY += w * static_cast<float>(p.y);
    sumW += w;
  }
  if (sumW > 0.0f) return {sumX / sumW, sumY / sumW};
  MS_VECTOR2 mean;
  for (const P& p : points) mean += MS_VECTOR2(static_cast<float>(p.x), static_cast<float>(p.y));
  return mean / static_cast<float>(points.size());
}

}  // namespace

MS_POINT2I fRandomWeightedPoint(const std::vector<MS_POINT2I>& points) {
  MS_VECTOR2 mean = fWeightedMean(points);
  return {static_cast<int>(mean.x), static_cast<int>(mean.y)};
}

MS_VECTOR2 fRandomWeightedPoint(const std::vector<MS_VECTOR2>& points) { return fWeightedMean(points); }

MS_VECTOR3 fGetZeroVector() { return MS_VECTOR3(); }

}  // namespace MRV
