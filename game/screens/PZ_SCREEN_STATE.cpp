/*
 * Thin queries for the screens on the player list and on the game manager's scene. The scene
 * queries check for a null scene, so screens may ask before any scene exists.
 */
#include "game/screens/PZ_SCREEN_STATE.h"

#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PZ_GAMEPLAY.h"

namespace game {

PZ_PLAYER* fCurrentPlayer() { return fGetPlayerList()->fGetCurrent(); }

bool fSceneHasLevel() {
  const MRV_GF::G_GAMEPLAY* scene = PZ_GAME_MANAGER::fGetGameManager()->fGetScene();
  return scene != nullptr && scene->mLoaded;
}

bool fCanRefillHints() {
  auto* scene = dynamic_cast<PZ_GAMEPLAY*>(PZ_GAME_MANAGER::fGetGameManager()->fGetScene());
  return scene != nullptr && scene->fCanRefillHints();
}

std::wstring fCurrencyText(std::int64_t amount) { return std::to_wstring(amount); }

}  // namespace game
