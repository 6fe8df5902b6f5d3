/*
 * Reads the shop button, or a file without one, along with its slide speed. The button slides
 * between its loaded position and a hidden position one button height further along y, depending
 * on whether the player holds hints. Input forwarding and drawing only act while the hint count is
 * zero. A press opens the "Shop" window and pauses the scene through the host.
 */
#include "game/play/PZ_STORE_BUTTON.h"

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BOT_MOVE.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_XML_VALUES.h"
#include "game/play/ControlButton.h"
#include "game/play/cSceneHost.h"

namespace game {

PZ_STORE_BUTTON::PZ_STORE_BUTTON() = default;

PZ_STORE_BUTTON::~PZ_STORE_BUTTON() { bots.fDeleteAll(); }

bool PZ_STORE_BUTTON::fLoad(bool storeButton) { return fLoadFile(storeButton ? FILE : EMPTY_FILE); }

bool PZ_STORE_BUTTON::fLoadFile(const char* name) {
  const MRV::MC_BORROWED_XML document(name);
  const pugi::xml_node root = document.fRoot();
  if (!root) return false;
  fReadXml(root);
  // The speed is bounded from 0 to kLongestDataTime, and the current speed is the fallback.
  speed = MRV_GF::fXmlBoundedFloat(root, "speed", 0.0f, MRV::kLongestDataTime, speed, name);
  button = fReadControlButton(root, transform);
  if (button) {
    const MRV::MS_TRANSFORM3* place = button->fGetTransform();
    // The shown and hidden positions start equal, and fShow offsets the hidden y. A file with no
    // button still loads successfully.
    shownX = hiddenX = place->position.x;
    shownY = hiddenY = place->position.y;
  }
  return true;
}

void PZ_STORE_BUTTON::fShow() {
  if (shown) return;
  PZ_BASE_CONTROL::fShow();
  // The hidden y is recomputed from the shown y on every show, so repeated shows do not stack the
  // button height.
  hiddenY = shownY;
  if (button) {
    button->fAcquireTree();
    hiddenY += button->fGetHeight();
  }
  // The first slide matches the current hint count.
  if (hintCount != 0) {
    fSlideOut();
  } else {
    fSlideIn();
  }
}

void PZ_STORE_BUTTON::fHide() {
  PZ_BASE_CONTROL::fHide();
  if (button) button->fReleaseTree();
}

void PZ_STORE_BUTTON::fSetHintCount(int n) {
  hintCount = n;
  // Any nonzero count, including a negative one, slides the button out.
  if (n != 0) {
    fSlideOut();
  } else {
    fSlideIn();
  }
}

void PZ_STORE_BUTTON::fSlideIn() {
  // Each slide adds a new move bot, and earlier bots are not removed here.
  if (button) bots.fAdd(MRV::fNewBotMove(button->fGetTransform(), speed, 0.0f, shownX, shownY, 0.0f, 0.0f));
}

void PZ_STORE_BUTTON::fSlideOut() {
  if (button) bots.fAdd(MRV::fNewBotMove(button->fGetTransform(), speed, 0.0f, hiddenX, hiddenY, 0.0f, 0.0f));
}

int PZ_STORE_BUTTON::fButtonDown(int pointerButton) {
  // The press is ignored when the base control handled it or while hints are held.
  if (PZ_BASE_CONTROL::fButtonDown(pointerButton) == MRV::RC_HANDLED || hintCount != 0) return 0;
  if (!button || button->fDispatchPointerDown() == nullptr) return 0;
  if (host != nullptr) {
    if (MRV_GF::G_WINDOW_MANAGER* windows = host->fGetWindows()) windows->fShow("Shop", false);
    host->fPauseScene();
  }
  // The press is reported as handled even when there is no host.
  return MRV::RC_HANDLED;
}

int PZ_STORE_BUTTON::fButtonUp(int) {
  // The release is forwarded to the button but is always reported as 0.
  if (hintCount == 0 && button) button->fDispatchPointerUp();
  return 0;
}

int PZ_STORE_BUTTON::fPointerMove() {
  if (hintCount == 0 && button) button->fDispatchPointerMove();
  return 0;
}

int PZ_STORE_BUTTON::fUpdate() {
  bots.fUpdate();
  return 0;
}

void PZ_STORE_BUTTON::fDraw() {
  // While hints are held, even the background is skipped.
  if (hintCount != 0) return;
  PZ_BASE_CONTROL::fDraw();
  if (button) button->fDrawTree();
}

}  // namespace game
