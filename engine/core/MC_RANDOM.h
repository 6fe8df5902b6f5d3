#pragma once

#include <cstdint>

#include "engine/core/MS_POINT2I.h"

namespace MRV {

// The engine's pseudo-random generator: a 32-bit linear congruential
// generator. The application service makes one with the seed 0 at start-up,
// so every run draws the same sequence. Meant for one thread at a time.
class MC_RANDOM {
 public:
  // Becomes the current generator (mcRANDOM), replacing any other.
  explicit MC_RANDOM(unsigned seed = 0);

  void fSetSeed(unsigned seed);
  unsigned fGetState() const { return state; }

  // Advances; 0 .. 2147483647.
  int fNext();
  // low .. high - 1; low without advancing when low == high.
  int fGetInt(int low, int high);
  // Advances; low .. high, both ends included.
  float fGetFloat(float low, float high);
  // Advances; -10000 .. 10000.
  float fNextSigned();
  // Advances; true or false with equal chance.
  bool fGetBool();
  // (fGetInt(left, right), fGetInt(top, bottom)), x drawn first.
  MS_POINT2I fGetPointInRect(int left, int top, int right, int bottom);

 private:
  std::uint32_t state = 0;

  void fAdvance();
  // Upper 16 bits of the state as a fraction 0 .. 1.
  float fUnit() const;
};

// The current generator: the one every caller draws from. Set by each
// constructor and never cleared.
extern MC_RANDOM* mcRANDOM;

}  // namespace MRV
