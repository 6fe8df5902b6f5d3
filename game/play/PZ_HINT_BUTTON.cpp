/*
 * Moves the hint button's picture between a shown place read from its file and a hidden place one
 * button height lower, using bots in its own list that fade the hint animation and move the
 * sprite. fLoad must run first to fix both places, and fShow loads the pictures and derives the
 * hidden place. fSetHintCount picks the frame and slides the button in or out. A press slides it
 * out with notice: the move bot's delegate then calls the owner's hint callback and unblocks the
 * control. fCancelSlide drops pending bots and snaps the sprite to its resting place.
 */
#include "game/play/PZ_HINT_BUTTON.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BASE.h"
#include "engine/objects/MC_BOT_COLOR.h"
#include "engine/objects/MC_BOT_MOVE.h"
#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_TEXTURE.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "framework/G_XML_VALUES.h"

namespace game {

namespace {
// Opaque white and fully transparent white, the two ends of the hint animation's fade.
constexpr uint32_t OPAQUE = 0xFFFFFFFF;
constexpr uint32_t FADED = 0x00FFFFFF;
}  // namespace

PZ_HINT_BUTTON::PZ_HINT_BUTTON(PZ_GAMEPLAY* owner, CALLBACK hintCallback)
    : owner(owner), hintCallback(hintCallback), onSlideOutDone(&PZ_HINT_BUTTON::fOnSlideOutDone, "", this) {}

PZ_HINT_BUTTON::~PZ_HINT_BUTTON() { bots.fDeleteAll(); }

bool PZ_HINT_BUTTON::fLoad() {
  const MRV::MC_BORROWED_XML document(FILE);
  const pugi::xml_node root = document.fRoot();
  if (!root) return false;
  fReadXml(root);
  // The speed is bounded to 0 .. kLongestDataTime.
  speed = MRV_GF::fXmlBoundedFloat(root, "speed", 0.0f, MRV::kLongestDataTime, speed, FILE);
  if (const pugi::xml_node hint = root.child("hint")) {
    hintAnimation.fReadXml(hint);
    hintAnimation.fGetTransform()->parent = &transform;
  }
  const pugi::xml_node picture = root.child("button_sprite");
  if (!picture) return false;
  buttonSprite.fReadXml(picture);
  MRV::MS_TRANSFORM3* place = buttonSprite.fGetTransform();
  place->parent = &transform;
  // Both places start at the sprite's place in the file; only fShow moves hiddenY down.
  shownX = hiddenX = place->position.x;
  shownY = hiddenY = place->position.y;
  return true;
}

void PZ_HINT_BUTTON::fShow() {
  if (shown) return;
  PZ_BASE_CONTROL::fShow();
  // hiddenY is rebuilt from shownY on every show, so repeated shows never add the height twice:
  // with shownY 700 and a 64-pixel sprite it ends at 764.
  hiddenY = shownY;
  hintAnimation.fLoad();
  buttonSprite.fLoad();
  // The sheet may be a frame of an atlas: its own size, not the texture's.
  buttonSprite.fSetWidth(static_cast<float>(buttonSprite.fTextureSize().x / FRAMES));
  buttonSprite.fSetHotSpot(MRV::HS_MID, 0.0f, 0.0f);
  buttonSprite.fSetFrame(FRAMES, 1, std::clamp(hintCount, 0, FRAMES - 1));
  hiddenY += buttonSprite.fGetHeight();
  if (hintCount != 0) {
    fSlideIn();
  } else {
    fSlideOut(false);
  }
}

void PZ_HINT_BUTTON::fHide() {
  PZ_BASE_CONTROL::fHide();
  buttonSprite.fUnload();
  hintAnimation.fUnload();
}

void PZ_HINT_BUTTON::fSetHintCount(int n) {
  hintCount = n;
  // The sheet has five frames; larger counts show the last one.
  buttonSprite.fSetFrame(FRAMES, 1, std::clamp(n, 0, FRAMES - 1));
  if (n != 0) {
    fSlideIn();
  } else {
    fSlideOut(false);
  }
}

void PZ_HINT_BUTTON::fSlideIn() {
  bots.fAdd(MRV::fNewBotColor(&hintAnimation, speed, OPAQUE, 0.0f));
  bots.fAdd(MRV::fNewBotMove(buttonSprite.fGetTransform(), speed, 0.0f, shownX, shownY, 0.0f, 0.0f));
}

void PZ_HINT_BUTTON::fSlideOut(bool notify) {
  // The control is blocked from the start of the slide; only fOnSlideOutDone lifts the block, and
  // only when a callback is set.
  fSetBlocked(true);
  bots.fAdd(MRV::fNewBotColor(&hintAnimation, speed, FADED, 0.0f));
  MRV::MC_BASE* move =
      MRV::fNewBotMove(buttonSprite.fGetTransform(), speed, 0.0f, hiddenX, hiddenY, 0.0f, 0.0f);
  // Only a press asks for notice, and the delegate rides on the move bot, not on the fade.
  if (notify) move->fMessage(MRV::MSG_SET_DELEGATE, 0, 0, 0, &onSlideOutDone);
  bots.fAdd(move);
}

int PZ_HINT_BUTTON::fOnSlideOutDone(void* button, void*) {
  auto* self = static_cast<PZ_HINT_BUTTON*>(button);
  if (self->hintCallback != nullptr) {
    self->hintCallback(self->owner);
    self->blocked = false;
  }
  return 0;
}

void PZ_HINT_BUTTON::fCancelSlide() {
  bots.fDeleteAll();
  // A cancelled slide leaves the sprite where its count says it rests: shown with hints, hidden
  // without.
  buttonSprite.fGetTransform()->position.x = hintCount != 0 ? shownX : hiddenX;
  buttonSprite.fGetTransform()->position.y = hintCount != 0 ? shownY : hiddenY;
}

int PZ_HINT_BUTTON::fButtonDown(int button) {
  // A press the base control handles stops here and is reported as 0.
  if (PZ_BASE_CONTROL::fButtonDown(button) == MRV::RC_HANDLED) return 0;
  if (hintCount == 0 || button != 1 || !buttonSprite.fIsMouseOver()) return 0;
  // With notice, the hint is asked for only once the button has moved away.
  fSlideOut(true);
  return MRV::RC_HANDLED;
}

int PZ_HINT_BUTTON::fUpdate() {
  bots.fUpdate();
  return 0;
}

void PZ_HINT_BUTTON::fDraw() {
  if (hintCount == 0) return;
  PZ_BASE_CONTROL::fDraw();
  hintAnimation.fDraw();
  buttonSprite.fDraw();
}

}  // namespace game
