/*
 * Runs one pack tile on a page. Its translated GUI layout starts with the highlight, both looks
 * and the hidden image hidden, and fSetOpen then shows one look. A press counts only when the same
 * button goes down and comes up inside the tile's box, with no cancel between.
 */
#include "game/screens/gPackItem.h"

#include <pugixml.hpp>

#include "engine/core/MR_RESULTS.h"
#include "engine/gui/MC_GUI_IMAGE.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/platform/MC_INPUT.h"
#include "game/app/GameServices.h"

namespace game {

gPackItem::gPackItem(const pugi::xml_node& element, int index) : G_PAGES_GUI_ITEM(element, index) {
  fLocalize(*fGetStringTable());
  for (const int id : {ID_HIGHLIGHT, ID_CLOSED_LOOK, ID_OPEN_LOOK, ID_HIDDEN}) fShowImage(id, false);
}

gPackItem::~gPackItem() = default;

void gPackItem::fUpdate() {
  if (mGui) mGui->fUpdate();
}

bool gPackItem::fPointerInBox() const {
  // The box is mSize centred on the GUI root's world position, with half sizes integer-divided: a
  // 101-wide tile at x 200 spans 150 to 251.
  if (!mGui || MRV::gMousePosition == nullptr) return false;
  const MRV::MS_TRANSFORM3 world = mGui->fGetRoot()->fGetTransform()->fGetWorld(false, false, false);
  const float left = world.position.x - static_cast<float>(mSize.x / 2);
  const float top = world.position.y - static_cast<float>(mSize.y / 2);
  const auto px = static_cast<float>(MRV::gMousePosition->x);
  const auto py = static_cast<float>(MRV::gMousePosition->y);
  return left <= px && px <= left + static_cast<float>(mSize.x) && top <= py &&
         py <= top + static_cast<float>(mSize.y);
}

int gPackItem::fButtonDown(int button) {
  // Only the first button down inside the box is kept, and others are ignored until it is released
  // or cancelled. A press alone never reports handled.
  if (mPressedButton == 0 && fPointerInBox()) mPressedButton = button;
  return 0;
}

int gPackItem::fButtonUp(int button) {
  if (button != mPressedButton) return 0;
  mPressedButton = 0;
  // Releasing outside the box still ends the press but reports nothing.
  return fPointerInBox() ? MRV::RC_HANDLED : 0;
}

void gPackItem::fCancelPress() {
  G_PAGES_GUI_ITEM::fCancelPress();
  mPressedButton = 0;
}

void gPackItem::fSetLabel(int id, const std::wstring& text) {
  if (auto* label = fFindControl<MRV::MC_GUI_WLABEL>(id)) label->fSetText(text);
}

void gPackItem::fSetStarsToPassText(const std::wstring& text) { fSetLabel(ID_STARS_TO_PASS, text); }

void gPackItem::fSetStarsText(const std::wstring& text) { fSetLabel(ID_STARS, text); }

void gPackItem::fShowImage(int id, bool show) {
  if (auto* image = fFindControl<MRV::MC_GUI_IMAGE>(id)) image->fSetVisible(show);
}

void gPackItem::fSetOpen(bool open) {
  mOpen = open;
  fShowImage(ID_OPEN_LOOK, open);
  fShowImage(ID_CLOSED_LOOK, !open);
}

}  // namespace game
