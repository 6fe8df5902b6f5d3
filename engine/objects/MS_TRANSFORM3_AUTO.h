#pragma once

#include "engine/core/MS_TRANSFORM3.h"

namespace pugi {
class xml_node;
}

namespace MRV_GF {

// A transform whose position may be given as fractions of the logical
// screen, so window files can say "centred" or "at the right edge" without
// knowing the screen size. The fractions are kept: they are copied with the
// transform and a later fSetAuto recomputes from them. Windows and controls
// hold these by value.
struct MS_TRANSFORM3_AUTO : MRV::MS_TRANSFORM3 {
  float autoX = 0.0f;
  float autoY = 0.0f;

  MS_TRANSFORM3_AUTO() = default;
  explicit MS_TRANSFORM3_AUTO(const pugi::xml_node& node);

  // The screen every instance computes on (1024 x 768 until set). Positions
  // computed before a change keep their values.
  static void fSetScreenSize(int width, int height);
  static int fGetScreenWidth();
  static int fGetScreenHeight();

  // Stores the fractions and moves the position there; z stays.
  void fSetAuto(float x, float y);
  // The node's text is the twelve-number transform; the attributes "auto_x"
  // and "auto_y", when present, then override position x and y.
  void fReadXml(const pugi::xml_node& node);
};

}  // namespace MRV_GF
