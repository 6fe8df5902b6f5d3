/*
 * Fills a text style from one look-file element. Nothing changes without fntName. Colour and
 * anchor change only when their attributes exist. The font is looked up by name last and may stay
 * null.
 */
#include "framework/G_TEXT_STYLE.h"

#include "framework/G_FONT_LIBRARY.h"
#include "engine/objects/G_TEXT_HELPERS.h"

namespace MRV_GF {

G_TEXT_STYLE::G_TEXT_STYLE(pugi::xml_node node, const G_FONT_LIBRARY* fonts) { fReadXml(node, fonts); }

bool G_TEXT_STYLE::fReadXml(pugi::xml_node node, const G_FONT_LIBRARY* fonts) {
  const pugi::xml_attribute name = node.attribute("fntName");
  if (!node || !fonts || !name) return false;
  fntName = name.as_string();
  if (const pugi::xml_attribute colour = node.attribute("fntColor"))
    color = MRV::MS_COLOR(MRV::fHexToColor(colour.as_string()));
  if (const pugi::xml_attribute anchor = node.attribute("fntHotSpot"))
    hotSpot = fHotSpotFromName(anchor.as_string());
  font = fonts->fFind(fntName);
  return font != nullptr;
}

}  // namespace MRV_GF
