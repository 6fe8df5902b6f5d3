#pragma once

#include <pugixml.hpp>

#include "engine/core/MR_NUMBER_TEXT.h"
#include "framework/gPlayer.h"

// How the game's own records write values into XML: booleans as "true" or
// "false", floating-point numbers with "%g" in the "C" locale.
namespace game {

// How a refused number of the player template (every new player's copy) is
// named: the XML records are read from it alone.
inline constexpr const char* kPlayerTemplateName = MRV_GF::gPlayer::kTemplateName;

inline const char* fBoolText(bool value) { return value ? "true" : "false"; }

inline void fSetNumberAttribute(pugi::xml_node node, const char* name, double value) {
  char text[32];
  MRV::fFormatText(text, sizeof text, "%g", value);
  node.append_attribute(name).set_value(text);
}

}  // namespace game
