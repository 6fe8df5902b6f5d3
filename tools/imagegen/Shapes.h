#pragma once
#include "tools/imagegen/Canvas.h"

#include <vector>

namespace imagekit {

struct Point {
  float x, y;
};

// Primitive shapes as signed distances (negative inside).
Shape fNothing();
Shape fRect(float x, float y, float w, float h);
Shape fRoundRect(float x, float y, float w, float h, float radius);
Shape fCircle(float cx, float cy, float radius);
Shape fRing(float cx, float cy, float radius, float thickness);
Shape fSegment(Point a, Point b, float thickness);  // a line with round caps
Shape fPolyline(const std::vector<Point>& points, float thickness);
Shape fPolygon(const std::vector<Point>& points);

// Combinations.
Shape fUnion(const Shape& a, const Shape& b);
Shape fSubtract(const Shape& a, const Shape& b);
Shape fIntersect(const Shape& a, const Shape& b);
Shape fOffset(const Shape& a, float grow);        // grows (or shrinks, negative) the shape
Shape fOutline(const Shape& a, float thickness);  // a band centred on the edge
Shape fMove(const Shape& a, float dx, float dy);

// Icons, centred on (cx, cy) and about `size` pixels across.
Shape fStar(float cx, float cy, float size, int points = 5);
Shape fHeart(float cx, float cy, float size);
Shape fArrow(float cx, float cy, float size, float angle);  // angle 0 points right
Shape fChevron(float cx, float cy, float size, float angle);
Shape fCross(float cx, float cy, float size, float thickness);
Shape fCheck(float cx, float cy, float size, float thickness);
Shape fPadlock(float cx, float cy, float size);
Shape fCup(float cx, float cy, float size);
Shape fPauseBars(float cx, float cy, float size);
Shape fBulb(float cx, float cy, float size);
Shape fCog(float cx, float cy, float size);
Shape fQuestion(float cx, float cy, float size);
Shape fHouse(float cx, float cy, float size);
Shape fGrid(float cx, float cy, float size);
Shape fBag(float cx, float cy, float size);
// A digit 0-9 drawn as strokes in a box of `height` pixels.
Shape fDigit(int digit, float cx, float cy, float height, float thickness);

// Fills.
Paint fSolid(const Rgba& colour);
Paint fLinear(Point from, const Rgba& a, Point to, const Rgba& b);
Paint fRadial(Point centre, float radius, const Rgba& inner, const Rgba& outer);

}  // namespace imagekit
