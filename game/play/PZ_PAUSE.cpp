/*
 * Reads the pause button from its XML file and forwards pointer, update and draw calls to it. A
 * release that the button accepts pauses the scene through the host and opens the "GP_Menu"
 * window.
 */
#include "game/play/PZ_PAUSE.h"

#include <pugixml.hpp>

#include "engine/core/MR_RESULTS.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/play/ControlButton.h"
#include "game/play/cSceneHost.h"

namespace game {

PZ_PAUSE::PZ_PAUSE() = default;

PZ_PAUSE::~PZ_PAUSE() = default;

bool PZ_PAUSE::fLoad() {
  const MRV::MC_BORROWED_XML document(FILE);
  const pugi::xml_node root = document.fRoot();
  if (!root) return false;
  fReadXml(root);
  // If the file gives no button, the load fails.
  button = fReadControlButton(root, transform);
  return button != nullptr;
}

void PZ_PAUSE::fShow() {
  // The guard keeps a second show from acquiring the button tree twice.
  if (shown) return;
  PZ_BASE_CONTROL::fShow();
  if (button) button->fAcquireTree();
}

void PZ_PAUSE::fHide() {
  PZ_BASE_CONTROL::fHide();
  if (button) button->fReleaseTree();
}

int PZ_PAUSE::fButtonDown(int) {
  // The press counts as handled only when the button itself took it.
  return button && button->fDispatchPointerDown() != nullptr ? MRV::RC_HANDLED : 0;
}

int PZ_PAUSE::fButtonUp(int) {
  // Pausing needs a button, a release that the button accepted, and a host.
  if (!button || button->fDispatchPointerUp() == nullptr || host == nullptr) return 0;
  host->fPauseScene();
  if (MRV_GF::G_WINDOW_MANAGER* windows = host->fGetWindows()) windows->fShow("GP_Menu", false);
  // The release is reported as 0 even after the scene has been paused.
  return 0;
}

int PZ_PAUSE::fPointerMove() {
  if (button) button->fDispatchPointerMove();
  return 0;
}

int PZ_PAUSE::fUpdate() {
  if (button) button->fDispatchUpdate();
  return 0;
}

void PZ_PAUSE::fDraw() {
  if (button) button->fDrawTree();
}

}  // namespace game
