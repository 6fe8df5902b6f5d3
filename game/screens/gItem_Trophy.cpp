/*
 * Builds and draws one trophy tile. The constructor reads the trophy name, the currency icon and
 * three text styles with shifts, and parents the three sprites to the tile's transform so that
 * they move with it. fLoadResources copies the texts, reward and picture files from the named
 * trophy, and fRefresh copies its unlocked flag. The draw passes then choose the picture, the icon
 * and the reward by that flag.
 */
#include "game/screens/gItem_Trophy.h"

#include <algorithm>

#include <pugixml.hpp>

#include "framework/G_XML_VALUES.h"
#include "framework/gTrophies.h"
#include "framework/gTrophy.h"
#include "game/app/GameServices.h"

namespace game {

gItem_Trophy::gItem_Trophy(const pugi::xml_node& element, int index) : G_PAGES_ITEM(element, index) {
  const pugi::xml_attribute name = element.attribute("name_tr");
  // Without "name_tr" the tile reads nothing more: no styles, no icon data, and its sprites keep
  // no parent.
  if (!name) return;
  mTrophyName = name.as_string();
  mCurrencyIcon.fReadXml(element.child("sunime"));
  fReadStyle(element.child("fontTitle"), mTitleStyle, mTitleShift);
  fReadStyle(element.child("fontDescr"), mDescriptionStyle, mDescriptionShift);
  fReadStyle(element.child("fontSunime"), mRewardStyle, mRewardShift);
  mLockedImage.fGetTransform()->parent = &mTransform;
  mUnlockedImage.fGetTransform()->parent = &mTransform;
  mCurrencyIcon.fGetTransform()->parent = &mTransform;
}

gItem_Trophy::~gItem_Trophy() = default;

void gItem_Trophy::fReadStyle(const pugi::xml_node& element, MRV_GF::G_TEXT_STYLE& style,
                              MRV::MS_VECTOR2& shift) {
  // Reset first, so a missing element leaves a zero shift.
  shift.fSet(0.0f, 0.0f);
  if (!element) return;
  style.fReadXml(element, fGetFontLibrary());
  shift = MRV_GF::fXmlPixelPair(element, "shift", shift, "page list item");
}

MRV_GF::gTrophy* gItem_Trophy::fFindTrophy() const { return fGetTrophies()->fFind(mTrophyName); }

void gItem_Trophy::fDraw() {
  for (int pass = 0; pass < PASS_COUNT; ++pass) fDrawPass(pass);
}

void gItem_Trophy::fDrawPass(int pass) {
  switch (pass) {
    case PASS_PICTURE:
      fDrawImage();
      break;
    case PASS_ICON:
      fDrawCurrencyIcon();
      break;
    case PASS_TEXTS:
      fDrawTexts();
      break;
    default:
      break;
  }
}

int gItem_Trophy::fGetWidth() const {
  // Width and height are taken separately: a 100x80 locked picture and a 90x120 unlocked one give
  // a 100x120 tile.
  return static_cast<int>(std::max(mLockedImage.fGetWidth(), mUnlockedImage.fGetWidth()));
}

int gItem_Trophy::fGetHeight() const {
  return static_cast<int>(std::max(mLockedImage.fGetHeight(), mUnlockedImage.fGetHeight()));
}

void gItem_Trophy::fLoadResources() {
  // When no trophy has this name, the texts and reward stay as they were, and the sprites load
  // whatever files they already hold.
  if (const MRV_GF::gTrophy* trophy = fFindTrophy()) {
    MRV::MC_STRING_TABLE* texts = fGetStringTable();
    mTitle = texts->fGetWideText(trophy->fGetName());
    mDescription = texts->fGetWideText(trophy->fGetDesc());
    mReward = trophy->bonus;
    mLockedImage.fSetFile(trophy->fGetImageClose());
    mUnlockedImage.fSetFile(trophy->fGetImageOpen());
  }
  mLockedImage.fLoad();
  mUnlockedImage.fLoad();
  mCurrencyIcon.fLoad();
}

void gItem_Trophy::fUnloadResources() {
  mLockedImage.fUnload();
  mUnlockedImage.fUnload();
  mCurrencyIcon.fUnload();
}

void gItem_Trophy::fRefresh() {
  if (const MRV_GF::gTrophy* trophy = fFindTrophy()) mUnlocked = trophy->fIsUnlocked();
}

void gItem_Trophy::fDrawImage() {
  if (mUnlocked)
    mUnlockedImage.fDraw();
  else
    mLockedImage.fDraw();
}

void gItem_Trophy::fDrawCurrencyIcon() {
  if (!mUnlocked) mCurrencyIcon.fDraw();
}

bool gItem_Trophy::fApplyStyle(const MRV_GF::G_TEXT_STYLE& style) {
  if (style.font == nullptr) return false;
  style.font->fSetColor(style.color.fToARGB());
  style.font->anchor = style.hotSpot;
  return true;
}

void gItem_Trophy::fDrawTexts() {
  // Each text sits at the tile's world position plus its shift, truncated to whole pixels: 10.6
  // plus a shift of 5 gives 15.
  const MRV::MS_TRANSFORM3 world = mTransform.fGetWorld(false, false, false);
  const auto at = [&world](const MRV::MS_VECTOR2& shift, int& x, int& y) {
    x = static_cast<int>(world.position.x + shift.x);
    y = static_cast<int>(world.position.y + shift.y);
  };
  int x = 0, y = 0;
  // The reward number is shown only while locked, matching the currency icon that
  // fDrawCurrencyIcon also draws only then.
  if (!mUnlocked && fApplyStyle(mRewardStyle)) {
    at(mRewardShift, x, y);
    mRewardStyle.font->fPrintW(x, y, L"%i", mReward);
  }
  if (fApplyStyle(mTitleStyle)) {
    at(mTitleShift, x, y);
    mTitleStyle.font->fDrawTextW(x, y, mTitle.c_str());
  }
  if (fApplyStyle(mDescriptionStyle)) {
    at(mDescriptionShift, x, y);
    mDescriptionStyle.font->fDrawTextW(x, y, mDescription.c_str());
  }
}

}  // namespace game
