/*
 * Keeps one screen size, shared by every auto transform, in file-local state and turns fractional
 * positions into pixels against it, whether set in code or read from a node.
 */
#include "engine/objects/MS_TRANSFORM3_AUTO.h"

#include <pugixml.hpp>

#include "engine/core/MR_NUMBER_TEXT.h"

namespace MRV_GF {

namespace {

int gScreenWidth = 1024;
int gScreenHeight = 768;

}  // namespace

MS_TRANSFORM3_AUTO::MS_TRANSFORM3_AUTO(const pugi::xml_node& node) { fReadXml(node); }

void MS_TRANSFORM3_AUTO::fSetScreenSize(int width, int height) {
  gScreenWidth = width;
  gScreenHeight = height;
}

int MS_TRANSFORM3_AUTO::fGetScreenWidth() { return gScreenWidth; }

int MS_TRANSFORM3_AUTO::fGetScreenHeight() { return gScreenHeight; }

void MS_TRANSFORM3_AUTO::fSetAuto(float x, float y) {
  autoX = x;
  autoY = y;
  // For example, x 0.5 on a 1024-wide screen puts position.x at 512.
  position.x = x * static_cast<float>(gScreenWidth);
  position.y = y * static_cast<float>(gScreenHeight);
}

void MS_TRANSFORM3_AUTO::fReadXml(const pugi::xml_node& node) {
  // The text is read first so that the auto attributes below overwrite its x and y; when an
  // attribute is absent, that fraction keeps its old value.
  fFromText(node.child_value());
  // Numbers in data files are read in the "C" locale, whatever the user's is.
  if (pugi::xml_attribute x = node.attribute("auto_x")) {
    autoX = MRV::fTextToFloat(x.value());
    position.x = autoX * static_cast<float>(gScreenWidth);
  }
  if (pugi::xml_attribute y = node.attribute("auto_y")) {
    autoY = MRV::fTextToFloat(y.value());
    position.y = autoY * static_cast<float>(gScreenHeight);
  }
}

}  // namespace MRV_GF
