/*
 * Builds and draws one level tile. After the base tile, and only when the state is not zero and a
 * background exists, it draws the level number and a row of three stars cut from a two-frame star
 * picture.
 */
#include "game/screens/gLevel_Item.h"

#include <string>

#include <pugixml.hpp>

#include "engine/gui/MC_FONT.h"
#include "engine/render/MC_QUAD.h"

namespace game {

namespace {

constexpr int kStarFrames = 2;
constexpr int kStarMissing = 0;
constexpr int kStarEarned = 1;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

}  // namespace

gLevel_Item::gLevel_Item(const pugi::xml_node& element, int index) : PZ_PAGE_ITEM(element, index) {
  const pugi::xml_node star = element.child("star");
  if (const pugi::xml_attribute picture = star.attribute("picture"))
    mStar = std::make_unique<MRV_GF::G_SPRITE>(std::string(picture.as_string()));
  mStarShiftX = static_cast<int>(fShift(star, "shift_x"));
  mStarShiftY = static_cast<int>(fShift(star, "shift_y"));
}

gLevel_Item::~gLevel_Item() = default;

void gLevel_Item::fLoadResources() {
  PZ_PAGE_ITEM::fLoadResources();
  if (!mStar) return;
  mStar->fLoad();
  // Both frames lie side by side in the texture, so one star is half its width: a 64-pixel texture
  // gives 32-pixel stars.
  mStar->fSetWidth(static_cast<float>(mStar->fTextureSize().x / kStarFrames));
}

void gLevel_Item::fUnloadResources() {
  PZ_PAGE_ITEM::fUnloadResources();
  if (mStar) mStar->fUnload();
}

void gLevel_Item::fDraw() {
  PZ_PAGE_ITEM::fDraw();
  if (mState == 0 || !mBackground) return;
  fDrawNumber();
  fDrawStars();
}

void gLevel_Item::fDrawNumber() {
  if (mFont == nullptr) return;
  int x = 0, y = 0;
  fTextPosition(x, y);
  mFont->fSetColor(kOpaqueWhite);
  mFont->anchor = MRV::HS_MID;
  mFont->fPrintW(x, y, L"%i", fGetIndex() + 1);
}

void gLevel_Item::fDrawStars() {
  if (!mStar) return;
  const MRV::MS_TRANSFORM3 world = mBackground->fGetTransform()->fGetWorld(false, false, false);
  const float y = static_cast<float>(static_cast<int>(world.position.y + static_cast<float>(mStarShiftY)));
  float x = static_cast<float>(static_cast<int>(world.position.x + static_cast<float>(mStarShiftX)));
  for (int i = 0; i < kMaxStars; ++i) {
    mStar->fGetTransform()->fSetPosition(x, y, 0.0f);
    // The first mStars stars take the earned frame and the rest the missing one: 2 gives earned,
    // earned, missing, and values above 3 show three earned.
    mStar->fSetFrame(kStarFrames, 1, i < mStars ? kStarEarned : kStarMissing);
    mStar->fDraw();
    // Each next star starts one frame width to the right.
    x += mStar->fGetWidth();
  }
}

}  // namespace game
