/*
 * Integer 2D point members that need more than one line: setting, indexed reading, Euclidean
 * distance, and conversion to and from blank-separated text through the engine's formatting and
 * splitting helpers.
 */
#include "engine/core/MS_POINT2I.h"

#include <cmath>

#include "engine/core/MR_NUMBER_TEXT.h"
#include "engine/core/MR_STRINGS.h"

namespace MRV {

MS_POINT2I& MS_POINT2I::fSet(int px, int py) {
  x = px;
  y = py;
  return *this;
}

MS_POINT2I& MS_POINT2I::operator=(int value) { return fSet(value, value); }

void MS_POINT2I::fClear() { fSet(0, 0); }

int MS_POINT2I::operator[](unsigned index) const {
  if (index == 0) return x;
  if (index == 1) return y;
  return 0;
}

float MS_POINT2I::fGetDistance(int px, int py) const {
  int dx = x - px;
  int dy = y - py;
  // Squares are summed in int and only the sum is converted; from (3, 4) to the origin this is 9 +
  // 16 = 25, giving 5.0.
  return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

const char* MS_POINT2I::fToText() const {
  // Two ints with sign, and the blank and terminator.
  static char buffer[32];
  fFormatText(buffer, sizeof buffer, "%.*i %.*i", 3, x, 3, y);
  return buffer;
}

void MS_POINT2I::fFromText(const char* text) {
  std::vector<std::string> pieces = fSplitText(text);
  if (pieces.size() < 2) return;
  x = fTextToInt(pieces[0].c_str());
  y = fTextToInt(pieces[1].c_str());
}

}  // namespace MRV
