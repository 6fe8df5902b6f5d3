/*
 * Keeps the page count and the current index, and draws the one dot sprite repeatedly, switching
 * its frame between the current look and the other look. fDraw spaces the dots by the width that
 * fLoadResources sets from the loaded texture.
 */
#include "framework/G_PAGES_DOTS.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_TEXTURE.h"

namespace MRV_GF {

namespace {
constexpr int CURRENT_FRAME = 0;
constexpr int OTHER_FRAME = 1;
}  // namespace

G_PAGES_DOTS::G_PAGES_DOTS(const std::string& file) : mDot(file) {}

G_PAGES_DOTS::G_PAGES_DOTS(const pugi::xml_node& element) {
  mDot.fSetFile(element.attribute("file").as_string());
  if (const pugi::xml_node transform = element.child("TRANSFORM"))
    mTransform.fFromText(transform.child_value());
}

void G_PAGES_DOTS::fNext() {
  // With a count of 0 the test 1 < 0 fails, so the current index stays 0.
  if (mCurrent + 1 < static_cast<int>(mCount)) ++mCurrent;
}

void G_PAGES_DOTS::fPrev() {
  if (mCurrent > 0) --mCurrent;
}

void G_PAGES_DOTS::fSetCurrent(int current) {
  // std::max keeps the upper bound at 0 when there are no dots, so clamp never gets a high below
  // its low; e.g. count 3 and current 7 give 2.
  mCurrent = std::clamp(current, 0, std::max(static_cast<int>(mCount) - 1, 0));
}

void G_PAGES_DOTS::fLoadResources() {
  mDot.fLoad();
  if (!mDot.fIsLoaded()) return;
  // The halving is in integers: a texture 33 pixels wide gives dots 16 pixels wide.
  mDot.fSetWidth(static_cast<float>(mDot.fTextureSize().x / 2));
  mDot.fSetHotSpot(MRV::HS_ML, 0.0f, 0.0f);
}

void G_PAGES_DOTS::fUnloadResources() { mDot.fUnload(); }

void G_PAGES_DOTS::fDraw() {
  if (mCount < 2) return;
  const MRV::MS_TRANSFORM3 world = mTransform.fGetWorld(false, false, false);
  const float w = mDot.fGetWidth();
  // The row starts half the dots (rounded down) to the left of the position.
  const float left = world.position.x - w * static_cast<float>(mCount / 2);
  // Each dot sits at left + w * i; e.g. 3 dots of width 10 at x 100 are placed at 90, 100 and 110.
  for (unsigned i = 0; i < mCount; ++i) {
    mDot.fSetFrame(2, 1, static_cast<int>(i) == mCurrent ? CURRENT_FRAME : OTHER_FRAME);
    mDot.fDrawAt(left + w * static_cast<float>(i), world.position.y, 0.0f, 1.0f, 1.0f);
  }
}

}  // namespace MRV_GF
