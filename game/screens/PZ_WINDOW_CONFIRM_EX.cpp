#include "game/screens/PZ_WINDOW_CONFIRM_EX.h"

#include <pugixml.hpp>

#include "engine/gui/MC_FONT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/render/MC_QUAD.h"
#include "framework/G_FONT_LIBRARY.h"
#include "game/app/GameServices.h"

namespace game {

PZ_WINDOW_CONFIRM_EX::PZ_WINDOW_CONFIRM_EX(const pugi::xml_node& node) : G_WINDOW_CONFIRM(node) {
  if (const pugi::xml_node settings = node.child("SETTINGS"))
    mFontName = settings.attribute("font_extra_text").as_string();
}

PZ_WINDOW_CONFIRM_EX::~PZ_WINDOW_CONFIRM_EX() = default;

void PZ_WINDOW_CONFIRM_EX::fOnResourcesLoaded() { mFont = fGetFontLibrary()->fFind(mFontName); }

// Drawn as plain text: a name with a percent sign shows it unchanged. The
// library's fonts are shared and other screens leave their own colour on
// them, so the line takes the colour of the question's message above it.
void PZ_WINDOW_CONFIRM_EX::fDraw() {
  G_WINDOW::fDraw();
  if (mFont == nullptr || mExtraText.empty()) return;
  const MRV::MS_VECTOR2 at = fGetRootTransform().fGetPosition();
  if (const auto* message = dynamic_cast<const MRV::MC_GUI_WLABEL*>(fGetGuiRoot()->fFindById(ID_MESSAGE)))
    mFont->fSetColor(message->fGetColor());
  mFont->anchor = MRV::HS_MID;
  mFont->fDrawTextW(static_cast<int>(at.x), static_cast<int>(at.y), mExtraText.c_str());
}

}  // namespace game
