/*
 * Fills and draws the pop-up for a won trophy. The constructor reads the title and description
 * styles and shifts from "settings", and finds the icon image and the reward label by id.
 * fSetTrophy then sets the translated texts, the icon's texture and the reward sentence. fOnDraw
 * draws the two texts offset from the root's world position, and the close button hides the window
 * by its own name.
 */
#include "game/screens/PZ_WINDOW_TROPHY_GET.h"

#include <pugixml.hpp>

#include "engine/gui/MC_FONT.h"
#include "engine/gui/MC_GUI_IMAGE.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/G_SAFE_FORMAT.h"
#include "framework/G_XML_VALUES.h"
#include "framework/gTrophy.h"
#include "game/app/GameServices.h"
#include "game/screens/FrameLabels.h"
#include "game/screens/ScreenHandOver.h"

namespace game {

namespace {
constexpr int kRewardCapacity = 200;
}  // namespace

PZ_WINDOW_TROPHY_GET::PZ_WINDOW_TROPHY_GET(const pugi::xml_node& node) : G_WINDOW(node) {
  fReadSettings(node.child("settings"));
  if (fGetGuiRoot() != nullptr) {
    MRV::MC_GUI_OBJECT* icon = fGetGuiRoot()->fFindById(ID_ICON);
    // Only an image control is taken as the icon; a control of another kind with this id leaves
    // mIcon null, and fSetTrophy then sets no texture.
    if (icon != nullptr && icon->fGetKind() == MRV::GK_IMAGE) mIcon = static_cast<MRV::MC_GUI_IMAGE*>(icon);
  }
  mReward = fFindWideLabel(fGetGuiRoot(), ID_REWARD);
}

PZ_WINDOW_TROPHY_GET::~PZ_WINDOW_TROPHY_GET() = default;

void PZ_WINDOW_TROPHY_GET::fReadSettings(const pugi::xml_node& settings) {
  fReadStyle(settings.child("fontTitle"), mTitleStyle, mTitleShift);
  fReadStyle(settings.child("fontDescription"), mDescriptionStyle, mDescriptionShift);
}

void PZ_WINDOW_TROPHY_GET::fReadStyle(const pugi::xml_node& element, MRV_GF::G_TEXT_STYLE& style,
                                      MRV::MS_VECTOR2& shift) {
  // A missing element leaves style and shift as they were, so that text keeps its previous shift
  // and font.
  if (!element) return;
  style.fReadXml(element, fGetFontLibrary());
  shift = MRV_GF::fXmlPixelPair(element, "shift", shift, "trophy window");
}

// The reward sentence is the reward label's translated text from the first trophy on;
// a translation whose placeholders do not fit one number is shown as it stands.
void PZ_WINDOW_TROPHY_GET::fSetTrophy(MRV_GF::gTrophy* trophy) {
  if (trophy == nullptr) return;
  mTitle = fGetStringTable()->fGetWideText(trophy->fGetName());
  mDescription = fGetStringTable()->fGetWideText(trophy->fGetDesc());
  if (mIcon != nullptr) mIcon->fSetTexture(trophy->fGetImageOpen());
  if (mReward == nullptr) return;
  // Kept once, before the first fSetText: after that the label holds a sentence with the number
  // already filled in, which could not serve as the format again.
  if (mRewardFormat.empty()) mRewardFormat = mReward->fGetText();
  mReward->fSetText(MRV_GF::fFormatIfMatching(mRewardFormat, "d", kRewardCapacity, trophy->bonus));
}

// Plain text: a percent sign in a translation shows unchanged.
void PZ_WINDOW_TROPHY_GET::fDrawText(const MRV_GF::G_TEXT_STYLE& style, float x, float y,
                                     const std::wstring& text) {
  if (style.font == nullptr) return;
  style.font->fSetColor(style.color.fToARGB());
  style.font->anchor = style.hotSpot;
  style.font->fDrawTextW(static_cast<int>(x), static_cast<int>(y), text.c_str());
}

void PZ_WINDOW_TROPHY_GET::fOnDraw() {
  // Both shifts are added to the root transform's world position, so the texts follow wherever the
  // window's root is placed.
  const MRV::MS_VECTOR2 at = fGetRootTransform().fGetWorld().fGetPosition();
  fDrawText(mTitleStyle, at.x + mTitleShift.x, at.y + mTitleShift.y, mTitle);
  fDrawText(mDescriptionStyle, at.x + mDescriptionShift.x, at.y + mDescriptionShift.y, mDescription);
}

void PZ_WINDOW_TROPHY_GET::fOnControl(int controlId) {
  if (controlId == ID_CLOSE) fHideWindow(fGetName());
}

}  // namespace game
