/*
 * Loads the counter's text style, position and icon from one element, then each frame draws the
 * icon and prints the count in the style's colour at its hot spot; fDraw does nothing until a load
 * has succeeded.
 */
#include "game/play/PZ_CURRENCY_COUNTER.h"

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/gui/MS_FONT_ANCHOR.h"
#include "framework/G_XML_VALUES.h"
#include "game/play/fReadPictureAfresh.h"

namespace game {

bool PZ_CURRENCY_COUNTER::fLoad(const pugi::xml_node& element, std::string_view file,
                                const MRV_GF::G_FONT_LIBRARY* fonts) {
  // Cleared first and the style reset, so a failed reload draws nothing rather than an older look.
  loaded = false;
  style = MRV_GF::G_TEXT_STYLE();
  if (!style.fReadXml(element, fonts)) return false;
  const pugi::xml_attribute place = element.attribute("pos");
  if (!place) return false;
  const int far = MRV::kLargestDataPixels;
  pos = MRV_GF::fXmlBoundedPoint(element, "pos", -far, far, MRV::MS_POINT2I(), file);
  fReadPictureAfresh(icon, element.child("icon"));
  loaded = true;
  return true;
}

void PZ_CURRENCY_COUNTER::fLoadResources() { icon.fLoad(); }

void PZ_CURRENCY_COUNTER::fUnloadResources() { icon.fUnload(); }

// The font is shared, so its anchor is put back for its other users.
void PZ_CURRENCY_COUNTER::fDraw() {
  if (!loaded || !style.font) return;
  if (icon.fIsLoaded()) icon.fDraw();
  MRV::MC_FONT* font = style.font;
  font->fSetColor(style.color.fToARGB());
  const MRV::MS_FONT_ANCHOR anchor(*font, style.hotSpot);
  font->fPrintW(pos.x, pos.y, L"%i", value);
}

}  // namespace game
