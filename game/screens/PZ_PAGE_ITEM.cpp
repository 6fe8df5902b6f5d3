/*
 * Implements the game's page-list tile. fMessage turns the list's message codes into calls on the
 * tile's virtual methods. The tile draws its three-cell background strip and its picture according
 * to its state, tracks a left-button press to report a click, and gives derived tiles a place to
 * write text. The picture is parented to the background, so MSG_SET_POSITION on the background
 * moves both. The background in turn hangs from whatever transform MSG_SET_PARENT passes.
 */
#include "game/screens/PZ_PAGE_ITEM.h"

#include <cstdint>
#include <string>
#include <utility>

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/platform/MC_INPUT.h"
#include "framework/G_FONT_LIBRARY.h"
#include "framework/G_PAGES_MESSAGES.h"
#include "framework/G_XML_VALUES.h"
#include "game/app/GameServices.h"

namespace game {

namespace {

// The background texture is a horizontal strip of kFrames cells, and the names below pick cells in
// it.
constexpr int kFrames = 3;
constexpr int kFrameOpen = 0;
constexpr int kFrameNext = 1;
constexpr int kFrameLock = 2;

// The frame is set before every draw because state 0 draws two different cells from the same
// sprite.
void fDrawFrame(MRV_GF::G_SPRITE& sprite, int frame) {
  sprite.fSetFrame(kFrames, 1, frame);
  sprite.fDraw();
}

}  // namespace

float PZ_PAGE_ITEM::fShift(const pugi::xml_node& element, const char* name) {
  // Limits are symmetric about 0 at the engine's largest data pixel value; an absent or refused
  // shift reads 0.
  const float far = static_cast<float>(MRV::kLargestDataPixels);
  return MRV_GF::fXmlBoundedFloat(element, name, -far, far, 0.0f, "page list item");
}

PZ_PAGE_ITEM::PZ_PAGE_ITEM(const pugi::xml_node& element, int index) {
  // The index is kept in the inherited mId, which fGetIndex casts back.
  mId = static_cast<std::uint32_t>(index);
  if (const pugi::xml_attribute background = element.attribute("background"))
    mBackground = std::make_unique<MRV_GF::G_SPRITE>(std::string(background.as_string()));
  if (const pugi::xml_attribute picture = element.attribute("picture")) {
    mPicture = std::make_unique<MRV_GF::G_SPRITE>(std::string(picture.as_string()));
    mPicture->fGetTransform()->fSetPosition(fShift(element, "pic_shift_x"), fShift(element, "pic_shift_y"),
                                            0.0f);
    // The picture is parented only when there is a background, so only then is its shift measured
    // from the background's position.
    if (mBackground) mPicture->fGetTransform()->parent = mBackground->fGetTransform();
  }
  mTextShiftX = static_cast<int>(fShift(element, "text_shift_x"));
  mTextShiftY = static_cast<int>(fShift(element, "text_shift_y"));
  if (const pugi::xml_attribute font = element.attribute("font"))
    mFont = fGetFontLibrary()->fFind(font.as_string());
  // Without a background fSetState changes nothing, but mState already starts at 0 either way.
  fSetState(0);
}

PZ_PAGE_ITEM::~PZ_PAGE_ITEM() = default;

int PZ_PAGE_ITEM::fMessage(int code, int a, int b, int, void* param) {
  switch (code) {
    case MRV::MSG_UPDATE:
      return fUpdate();
    case MRV::MSG_DRAW:
      fDraw();
      return -1;
    case MRV::MSG_SET_POSITION:
      if (mBackground)
        mBackground->fGetTransform()->fSetPosition(MRV_GF::fUnpackFloat(a), MRV_GF::fUnpackFloat(b), 0.0f);
      return 1;
    case MRV::MSG_GET_WIDTH:
      return mBackground ? static_cast<int>(mBackground->fGetWidth()) : 0;
    case MRV::MSG_GET_HEIGHT:
      return mBackground ? static_cast<int>(mBackground->fGetHeight()) : 0;
    case MRV::MSG_SET_HOT_SPOT:
      if (mBackground) mBackground->fSetHotSpot(MRV_GF::fUnpackInt(param), 0.0f, 0.0f);
      if (mPicture) mPicture->fSetHotSpot(MRV_GF::fUnpackInt(param), 0.0f, 0.0f);
      return -1;
    case MRV::MSG_SET_PARENT:
      if (mBackground) mBackground->fGetTransform()->parent = static_cast<MRV::MS_TRANSFORM3*>(param);
      return -1;
    case MRV::MSG_POINTER_DOWN:
      return fButtonDown(MRV_GF::fUnpackInt(param));
    case MRV::MSG_POINTER_UP:
      return fButtonUp(MRV_GF::fUnpackInt(param));
    case MRV::MSG_POINTER_MOVE:
      return fPointerMove();
    case MRV::MSG_LOAD_RESOURCES:
      fLoadResources();
      return 1;
    case MRV::MSG_UNLOAD_RESOURCES:
      fUnloadResources();
      return 1;
    case MRV::MSG_SET_STATE:
      fSetState(MRV_GF::fUnpackInt(param));
      return -1;
    case MRV::MSG_CANCEL_PRESS:
      fCancelPress();
      return -1;
    default:
      return -1;
  }
}

void PZ_PAGE_ITEM::fDraw() {
  if (!mBackground) return;
  switch (mState) {
    // Locked: the lock cell is drawn over the open cell, and the function returns before the
    // picture is drawn.
    case 0:
      fDrawFrame(*mBackground, kFrameOpen);
      fDrawFrame(*mBackground, kFrameLock);
      return;
    case 1:
      fDrawFrame(*mBackground, kFrameOpen);
      break;
    // Any state other than 0 or 1 draws the next cell; fSetState only lets 2 reach here.
    default:
      fDrawFrame(*mBackground, kFrameNext);
      break;
  }
  if (mPicture) mPicture->fDraw();
}

int PZ_PAGE_ITEM::fButtonDown(int button) {
  if (button == 1 && fHitTest()) mPressed = true;
  return -1;
}

int PZ_PAGE_ITEM::fButtonUp(int button) {
  if (button != 1) return -1;
  // std::exchange clears the press on every left release, inside or outside the tile. A press
  // released outside is therefore not remembered for a later release.
  const bool pressed = std::exchange(mPressed, false);
  return pressed && fHitTest() ? MRV::RC_HANDLED : -1;
}

void PZ_PAGE_ITEM::fLoadResources() {
  if (mBackground) {
    mBackground->fLoad();
    // The strip width is divided by 3 in whole pixels: a 300-wide texture gives 100, and a
    // 301-wide one also gives 100.
    mBackground->fSetWidth(static_cast<float>(mBackground->fTextureSize().x / kFrames));
  }
  if (mPicture) mPicture->fLoad();
  fSetState(mState);
}

void PZ_PAGE_ITEM::fUnloadResources() {
  if (mBackground) mBackground->fUnload();
  if (mPicture) mPicture->fUnload();
}

void PZ_PAGE_ITEM::fSetState(int state) {
  if (!mBackground) return;
  if (state >= 0 && state <= 2) mState = state;
}

bool PZ_PAGE_ITEM::fHitTest() {
  if (!mBackground || MRV::gMousePosition == nullptr) return false;
  const MRV::MS_TRANSFORM3 world = mBackground->fGetTransform()->fGetWorld(false, false, false);
  // Half sizes are cut to whole pixels. A 101-wide tile at x = 200 has a half-width of 50, so it
  // accepts x from 150 to 250 inclusive.
  const int hw = static_cast<int>(mBackground->fGetWidth() / 2.0f);
  const int hh = static_cast<int>(mBackground->fGetHeight() / 2.0f);
  const float px = static_cast<float>(MRV::gMousePosition->x);
  const float py = static_cast<float>(MRV::gMousePosition->y);
  return world.position.x - static_cast<float>(hw) <= px && px <= world.position.x + static_cast<float>(hw) &&
         world.position.y - static_cast<float>(hh) <= py && py <= world.position.y + static_cast<float>(hh);
}

void PZ_PAGE_ITEM::fTextPosition(int& x, int& y) const {
  // This reads mBackground without a check, so callers need a tile that has a background.
  const MRV::MS_TRANSFORM3 world = mBackground->fGetTransform()->fGetWorld(false, false, false);
  x = static_cast<int>(world.position.x + static_cast<float>(mTextShiftX));
  y = static_cast<int>(world.position.y + static_cast<float>(mTextShiftY));
}

}  // namespace game
