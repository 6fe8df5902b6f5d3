#pragma once

// An integer 2D point or offset: pixel positions, grid cells, sizes. A plain
// value type passed by value everywhere; XML readers fill it from "x y".
namespace MRV {

struct MS_POINT2I {
  int x = 0;
  int y = 0;

  MS_POINT2I() = default;
  explicit MS_POINT2I(int value) : x(value), y(value) {}
  MS_POINT2I(int px, int py) : x(px), y(py) {}

  MS_POINT2I& fSet(int px, int py);
  MS_POINT2I& operator=(int value);
  void fClear();

  MS_POINT2I operator+(const MS_POINT2I& o) const { return {x + o.x, y + o.y}; }
  MS_POINT2I operator-(const MS_POINT2I& o) const { return {x - o.x, y - o.y}; }
  MS_POINT2I operator*(const MS_POINT2I& o) const { return {x * o.x, y * o.y}; }
  MS_POINT2I operator/(const MS_POINT2I& o) const { return {x / o.x, y / o.y}; }
  MS_POINT2I operator+(int s) const { return {x + s, y + s}; }
  MS_POINT2I operator-(int s) const { return {x - s, y - s}; }
  MS_POINT2I operator*(int s) const { return {x * s, y * s}; }
  MS_POINT2I operator/(int s) const { return {x / s, y / s}; }
  MS_POINT2I operator-() const { return {-x, -y}; }

  MS_POINT2I& operator+=(const MS_POINT2I& o) { return *this = *this + o; }
  MS_POINT2I& operator-=(const MS_POINT2I& o) { return *this = *this - o; }
  MS_POINT2I& operator*=(const MS_POINT2I& o) { return *this = *this * o; }
  MS_POINT2I& operator/=(const MS_POINT2I& o) { return *this = *this / o; }
  MS_POINT2I& operator+=(int s) { return *this = *this + s; }
  MS_POINT2I& operator-=(int s) { return *this = *this - s; }
  MS_POINT2I& operator*=(int s) { return *this = *this * s; }
  MS_POINT2I& operator/=(int s) { return *this = *this / s; }

  // Component 0 is x, 1 is y; any other index yields 0.
  int operator[](unsigned index) const;
  bool operator!() const { return x == 0 && y == 0; }
  bool operator==(const MS_POINT2I& o) const { return x == o.x && y == o.y; }
  bool operator!=(const MS_POINT2I& o) const { return !(*this == o); }

  // Points are ordered by the sums x + y (so (7, 0) > (2, 4)).
  bool operator<(const MS_POINT2I& o) const { return x + y < o.x + o.y; }
  bool operator>(const MS_POINT2I& o) const { return x + y > o.x + o.y; }
  bool operator<=(const MS_POINT2I& o) const { return x + y <= o.x + o.y; }
  bool operator>=(const MS_POINT2I& o) const { return x + y >= o.x + o.y; }

  // Euclidean distance to (px, py), from integer squares.
  float fGetDistance(int px, int py) const;

  // "x y" with at least three digits each, in a buffer shared by all points
  // and overwritten by the next call.
  const char* fToText() const;
  // Reads "x y"; with fewer than two blank-separated pieces the point stays.
  void fFromText(const char* text);
};

}  // namespace MRV
