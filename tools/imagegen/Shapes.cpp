/*
 * Builds pictures out of signed distance functions: a Shape, called at a point, returns the
 * distance to its edge, negative inside and positive outside. A Paint, called at a point, returns
 * a colour. Primitives (boxes, circles, segments, polylines, polygons) are combined by min and max
 * into composites and icons such as the star, padlock, cup, cog and digits. Every lambda captures
 * its parts by value, so a composite holds its own copies of the shapes it joins. Calling it at a
 * point evaluates the whole tree, so a deep union like the grid costs one call per piece at every
 * point.
 */
#include "tools/imagegen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace imagekit {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float fLength(float x, float y) { return std::sqrt(x * x + y * y); }

// The point is projected onto the line through a and b, and t is clamped to 0..1 so points beyond
// an end measure to that end. A zero-length segment keeps t at 0 and measures to a. Example:
// a=(0,0), b=(10,0), point (15,3) gives t=1.5, clamped to 1, so the distance is that to (10,0),
// about 5.83.
float fSegmentDistance(Point a, Point b, float x, float y) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float lengthSq = dx * dx + dy * dy;
  const float t = lengthSq > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / lengthSq, 0.0f, 1.0f) : 0.0f;
  return fLength(x - (a.x + t * dx), y - (a.y + t * dy));
}

// Points are given relative to the centre, rotated by angle in radians, then moved to (cx, cy).
// With y growing downward, as the star and digit code use it, a positive angle turns clockwise on
// the picture.
std::vector<Point> fRotated(std::vector<Point> points, float cx, float cy, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  for (Point& p : points) p = {cx + p.x * c - p.y * s, cy + p.x * s + p.y * c};
  return points;
}

}  // namespace

// Far outside every point, so a union starting from it adds nothing; fGrid uses it as the empty
// start.
Shape fNothing() {
  return [](float, float) { return 1e9f; };
}

Shape fRect(float x, float y, float w, float h) { return fRoundRect(x, y, w, h, 0); }

// This is the box distance on half-extents shrunk by the radius, then widened by the radius, which
// rounds the corners. Example: w=h=10, radius 2, at the middle of the right edge: qx=2, qy=-3,
// giving 2+0-2=0, on the edge.
Shape fRoundRect(float x, float y, float w, float h, float radius) {
  const float cx = x + w / 2, cy = y + h / 2;
  const float hx = w / 2 - radius, hy = h / 2 - radius;
  return [=](float px, float py) {
    const float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
    return fLength(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Shape fCircle(float cx, float cy, float radius) {
  return [=](float x, float y) { return fLength(x - cx, y - cy) - radius; };
}

// The band is thickness wide, centred on the circle of the given radius.
Shape fRing(float cx, float cy, float radius, float thickness) {
  return fOutline(fCircle(cx, cy, radius), thickness);
}

Shape fSegment(Point a, Point b, float thickness) {
  return [=](float x, float y) { return fSegmentDistance(a, b, x, y) - thickness / 2; };
}

// With fewer than two points no segment is measured, and the shape stays far outside everywhere.
Shape fPolyline(const std::vector<Point>& points, float thickness) {
  return [=](float x, float y) {
    float best = 1e9f;
    for (size_t i = 1; i < points.size(); ++i)
      best = std::min(best, fSegmentDistance(points[i - 1], points[i], x, y));
    return best - thickness / 2;
  };
}

// Distance to the edges, negative inside by the even-odd rule.
Shape fPolygon(const std::vector<Point>& points) {
  // j trails i, so the last point joins the first and closes the polygon. An empty list runs no
  // edge and stays outside.
  return [=](float x, float y) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point a = points[j], b = points[i];
      best = std::min(best, fSegmentDistance(a, b, x, y));
      // This counts crossings of a ray from the point toward +x. The division runs only when the
      // edge straddles y, so a.y-b.y is never zero there.
      if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    }
    return inside ? -best : best;
  };
}

// min, max and negation keep the inside and outside correct, but the value is only a bound on the
// true distance near the joins.
Shape fUnion(const Shape& a, const Shape& b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape fSubtract(const Shape& a, const Shape& b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape fIntersect(const Shape& a, const Shape& b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// A positive grow widens the shape, and a negative one shrinks it, as the star and heart use it.
Shape fOffset(const Shape& a, float grow) {
  return [=](float x, float y) { return a(x, y) - grow; };
}

Shape fOutline(const Shape& a, float thickness) {
  return [=](float x, float y) { return std::abs(a(x, y)) - thickness / 2; };
}

// The shape is sampled at the point minus the move, which shifts it by (dx, dy).
Shape fMove(const Shape& a, float dx, float dy) {
  return [=](float x, float y) { return a(x - dx, y - dy); };
}

// There are 2*points corners, alternating outer radius and 0.45 of it, starting straight up and
// stepping pi/points. Example: with 5 points the corners lie 36 degrees apart. The star is lowered
// by 4% of size and shrunk by 2% of size.
Shape fStar(float cx, float cy, float size, int points) {
  std::vector<Point> corners;
  const float outer = size / 2, inner = outer * 0.45f;
  for (int i = 0; i < points * 2; ++i) {
    const float angle = -kPi / 2 + i * kPi / points;
    const float r = i % 2 == 0 ? outer : inner;
    corners.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle) + size * 0.04f});
  }
  return fOffset(fPolygon(corners), -size * 0.02f);
}

Shape fHeart(float cx, float cy, float size) {
  const float r = size * 0.26f;
  const Shape lobes =
      fUnion(fCircle(cx - r * 0.95f, cy - size * 0.12f, r), fCircle(cx + r * 0.95f, cy - size * 0.12f, r));
  const Shape tip = fPolygon({{cx - size * 0.49f, cy - size * 0.06f},
                              {cx + size * 0.49f, cy - size * 0.06f},
                              {cx, cy + size * 0.42f}});
  // An offset of -0.5 shrinks the downward triangle by half a unit under the two lobes.
  return fUnion(lobes, fOffset(tip, -0.5f));
}

Shape fArrow(float cx, float cy, float size, float angle) {
  const float s = size / 2;
  // Before rotation the arrow points toward +x: a shaft 0.56 s high from -s to 0, and a head 1.5 s
  // high whose tip is at s.
  return fPolygon(fRotated({{-s, -s * 0.28f},
                            {0, -s * 0.28f},
                            {0, -s * 0.75f},
                            {s, 0},
                            {0, s * 0.75f},
                            {0, s * 0.28f},
                            {-s, s * 0.28f}},
                           cx, cy, angle));
}

Shape fChevron(float cx, float cy, float size, float angle) {
  const float s = size / 2;
  return fPolyline(fRotated({{-s * 0.35f, -s * 0.8f}, {s * 0.45f, 0}, {-s * 0.35f, s * 0.8f}}, cx, cy, angle),
                   size * 0.2f);
}

// The two diagonals of a size by size square are centred on (cx, cy).
Shape fCross(float cx, float cy, float size, float thickness) {
  const float s = size / 2;
  return fUnion(fSegment({cx - s, cy - s}, {cx + s, cy + s}, thickness),
                fSegment({cx - s, cy + s}, {cx + s, cy - s}, thickness));
}

Shape fCheck(float cx, float cy, float size, float thickness) {
  const float s = size / 2;
  return fPolyline({{cx - s, cy}, {cx - s * 0.3f, cy + s * 0.7f}, {cx + s, cy - s * 0.7f}}, thickness);
}

Shape fPadlock(float cx, float cy, float size) {
  const float w = size * 0.72f, h = size * 0.5f;
  const Shape body = fRoundRect(cx - w / 2, cy - size * 0.05f, w, h, size * 0.08f);
  // The rectangle spans from cy-size down to cy-0.05 size, so only the ring's upper part stays as
  // the shackle, ending where the body begins.
  const Shape shackle = fIntersect(fRing(cx, cy - size * 0.12f, size * 0.24f, size * 0.1f),
                                   fRect(cx - size, cy - size, 2 * size, size * 0.95f));
  const Shape hole = fUnion(fCircle(cx, cy + size * 0.15f, size * 0.07f),
                            fRect(cx - size * 0.025f, cy + size * 0.15f, size * 0.05f, size * 0.14f));
  // The round hole and the slot below it are cut through both body and shackle.
  return fSubtract(fUnion(body, shackle), hole);
}

Shape fCup(float cx, float cy, float size) {
  const float s = size / 2;
  // The circle spans cy-1.17 s to cy+0.07 s; the rectangle starts at cy-0.85 s and cuts a flat rim
  // off its top.
  const Shape bowl =
      fIntersect(fCircle(cx, cy - s * 0.55f, s * 0.62f), fRect(cx - s, cy - s * 0.85f, size, s * 1.1f));
  const Shape handles = fUnion(fRing(cx - s * 0.62f, cy - s * 0.45f, s * 0.26f, s * 0.12f),
                               fRing(cx + s * 0.62f, cy - s * 0.45f, s * 0.26f, s * 0.12f));
  const Shape stem = fRect(cx - s * 0.1f, cy + s * 0.05f, s * 0.2f, s * 0.45f);
  const Shape base = fRoundRect(cx - s * 0.45f, cy + s * 0.5f, s * 0.9f, s * 0.3f, s * 0.08f);
  return fUnion(fUnion(bowl, handles), fUnion(stem, base));
}

Shape fPauseBars(float cx, float cy, float size) {
  const float w = size * 0.22f, h = size * 0.7f;
  // The bars cover -0.3 to -0.08 size and 0.08 to 0.3 size from cx, so they sit symmetrically with
  // a gap of 0.16 size.
  return fUnion(fRoundRect(cx - size * 0.3f, cy - h / 2, w, h, w * 0.25f),
                fRoundRect(cx + size * 0.08f, cy - h / 2, w, h, w * 0.25f));
}

Shape fBulb(float cx, float cy, float size) {
  const float s = size / 2;
  const Shape glass =
      fUnion(fCircle(cx, cy - s * 0.25f, s * 0.55f), fPolygon({{cx - s * 0.4f, cy},
                                                               {cx + s * 0.4f, cy},
                                                               {cx + s * 0.25f, cy + s * 0.45f},
                                                               {cx - s * 0.25f, cy + s * 0.45f}}));
  const Shape screw = fUnion(fRoundRect(cx - s * 0.27f, cy + s * 0.52f, s * 0.54f, s * 0.14f, s * 0.05f),
                             fRoundRect(cx - s * 0.2f, cy + s * 0.72f, s * 0.4f, s * 0.16f, s * 0.07f));
  return fUnion(glass, screw);
}

Shape fCog(float cx, float cy, float size) {
  const float s = size / 2;
  Shape teeth = fCircle(cx, cy, s * 0.68f);
  // The eight spokes, 45 degrees apart, reach 0.88 s. Their rounded ends add half the 0.3 s
  // thickness, so tooth tips lie 1.03 s from the centre.
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4;
    teeth = fUnion(
        teeth, fSegment({cx, cy}, {cx + s * 0.88f * std::cos(a), cy + s * 0.88f * std::sin(a)}, s * 0.3f));
  }
  return fSubtract(teeth, fCircle(cx, cy, s * 0.28f));
}

Shape fQuestion(float cx, float cy, float size) {
  const float s = size / 2;
  std::vector<Point> hook;
  // The angles run from pi to 2.25 pi over 13 points: from the left, over the top, to the lower
  // right of a circle 0.35 s above centre. The hook then drops to the stem.
  for (int i = 0; i <= 12; ++i) {
    const float a = kPi * (1.0f + 1.25f * i / 12.0f);
    hook.push_back({cx + s * 0.45f * std::cos(a), cy - s * 0.35f + s * 0.45f * std::sin(a)});
  }
  hook.push_back({cx, cy + s * 0.2f});
  hook.push_back({cx, cy + s * 0.35f});
  return fUnion(fPolyline(hook, s * 0.24f), fCircle(cx, cy + s * 0.75f, s * 0.15f));
}

Shape fHouse(float cx, float cy, float size) {
  const float s = size / 2;
  const Shape roof = fPolygon({{cx - s, cy - s * 0.05f}, {cx, cy - s * 0.9f}, {cx + s, cy - s * 0.05f}});
  const Shape walls = fRect(cx - s * 0.68f, cy - s * 0.2f, s * 1.36f, s * 1.05f);
  // The door is subtracted after roof and walls are joined, so it cuts through the walls.
  return fSubtract(fUnion(roof, walls), fRect(cx - s * 0.18f, cy + s * 0.3f, s * 0.36f, s * 0.56f));
}

Shape fGrid(float cx, float cy, float size) {
  const float cell = size / 3;
  Shape grid = fNothing();
  for (int i = 0; i < 9; ++i) {
    // i%3 picks the column and i/3 the row. Each tile fills 80% of its cell with a 10% margin.
    const float x = cx - size / 2 + (i % 3) * cell, y = cy - size / 2 + (i / 3) * cell;
    grid = fUnion(grid, fRoundRect(x + cell * 0.1f, y + cell * 0.1f, cell * 0.8f, cell * 0.8f, cell * 0.15f));
  }
  return grid;
}

Shape fBag(float cx, float cy, float size) {
  const float s = size / 2;
  const Shape body = fRoundRect(cx - s * 0.75f, cy - s * 0.35f, s * 1.5f, s * 1.2f, s * 0.18f);
  const Shape handle =
      fIntersect(fRing(cx, cy - s * 0.35f, s * 0.38f, s * 0.14f), fRect(cx - s, cy - s, size, s * 0.65f));
  return fUnion(body, handle);
}

// Each digit is a polyline in a 0..1 box (x right, y down).
Shape fDigit(int digit, float cx, float cy, float height, float thickness) {
  // Each entry is indexed by the digit it draws, 0 to 9.
  static const std::vector<std::vector<Point>> strokes = {
      {{0.5f, 0}, {0.95f, 0.2f}, {0.95f, 0.8f}, {0.5f, 1}, {0.05f, 0.8f}, {0.05f, 0.2f}, {0.5f, 0}},
      {{0.2f, 0.2f}, {0.6f, 0}, {0.6f, 1}},
      {{0.05f, 0.2f}, {0.5f, 0}, {0.95f, 0.2f}, {0.95f, 0.4f}, {0.05f, 1}, {0.95f, 1}},
      {{0.05f, 0.1f}, {0.5f, 0}, {0.95f, 0.2f}, {0.5f, 0.48f}, {0.95f, 0.75f}, {0.5f, 1}, {0.05f, 0.9f}},
      {{0.7f, 1}, {0.7f, 0}, {0.05f, 0.7f}, {0.95f, 0.7f}},
      {{0.95f, 0}, {0.1f, 0}, {0.05f, 0.45f}, {0.6f, 0.4f}, {0.95f, 0.65f}, {0.6f, 1}, {0.05f, 0.9f}},
      {{0.9f, 0.05f},
       {0.4f, 0.1f},
       {0.05f, 0.6f},
       {0.3f, 1},
       {0.8f, 0.95f},
       {0.9f, 0.6f},
       {0.4f, 0.45f},
       {0.08f, 0.6f}},
      {{0.05f, 0}, {0.95f, 0}, {0.35f, 1}},
      {{0.5f, 0.47f},
       {0.1f, 0.25f},
       {0.5f, 0},
       {0.9f, 0.25f},
       {0.5f, 0.47f},
       {0.05f, 0.73f},
       {0.5f, 1},
       {0.95f, 0.73f},
       {0.5f, 0.47f}},
      {{0.92f, 0.4f},
       {0.6f, 0.55f},
       {0.1f, 0.4f},
       {0.2f, 0.05f},
       {0.7f, 0},
       {0.95f, 0.4f},
       {0.6f, 0.9f},
       {0.1f, 0.95f}},
  };
  const float width = height * 0.6f;
  std::vector<Point> points;
  // The digit is clamped, so -1 draws 0 and 12 draws 9. The 0..1 box maps onto width by height
  // centred at (cx, cy). Example: height 20 gives width 12, and (0.5, 0) lands at (cx, cy-10).
  for (Point p : strokes[std::clamp(digit, 0, 9)])
    points.push_back({cx - width / 2 + p.x * width, cy - height / 2 + p.y * height});
  return fPolyline(points, thickness);
}

Paint fSolid(const Rgba& colour) {
  return [colour](float, float) { return colour; };
}

// t is the point's projection onto from-to divided by the squared length, clamped to 0..1.
// Example: from (0,0) to (10,0), point (5,7) gives t=0.5. The floor of 1e-6 keeps equal ends from
// dividing by zero.
Paint fLinear(Point from, const Rgba& a, Point to, const Rgba& b) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float lengthSq = std::max(dx * dx + dy * dy, 1e-6f);
  return [=](float x, float y) {
    return fMix(a, b, std::clamp(((x - from.x) * dx + (y - from.y) * dy) / lengthSq, 0.0f, 1.0f));
  };
}

// The weight is the distance from centre over radius, clamped, so every point at or beyond the
// radius gets outer.
Paint fRadial(Point centre, float radius, const Rgba& inner, const Rgba& outer) {
  return [=](float x, float y) {
    return fMix(inner, outer, std::clamp(fLength(x - centre.x, y - centre.y) / radius, 0.0f, 1.0f));
  };
}

}  // namespace imagekit
