#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/core/MS_COLOR.h"
#include "engine/gui/MC_FONT.h"

namespace MRV_GF {

class G_FONT_LIBRARY;

// Font, colour and anchor of a text, read from the fntName, fntColor and
// fntHotSpot attributes of a look-file element. Lives inside the object that
// read it; the font belongs to the library. A style whose font was not found
// keeps a null font, and its users must not draw with it.
class G_TEXT_STYLE {
 public:
  static constexpr int DEFAULT_HOT_SPOT = 4;  // HS_MID, the anchor without fntHotSpot

  G_TEXT_STYLE() = default;
  G_TEXT_STYLE(pugi::xml_node node, const G_FONT_LIBRARY* fonts);

  // False for an empty element, a null library or a missing fntName; otherwise
  // the result says whether the library has the font.
  bool fReadXml(pugi::xml_node node, const G_FONT_LIBRARY* fonts);

  MRV::MC_FONT* font = nullptr;
  std::string fntName;
  MRV::MS_COLOR color;
  int hotSpot = DEFAULT_HOT_SPOT;
};

}  // namespace MRV_GF
