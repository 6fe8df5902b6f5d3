#pragma once

#include <cstdint>
#include <string>

namespace game {

class PZ_PLAYER;

// What the screens ask about the running game: the current player, whether
// the gameplay scene has a level loaded, and how currency is written.
PZ_PLAYER* fCurrentPlayer();
// True when the controller has a scene and the scene has a level loaded.
bool fSceneHasLevel();
// The scene's answer whether a bought hint refill would help now; false
// without a gameplay scene.
bool fCanRefillHints();
// Coins and prices as whole numbers, however large.
std::wstring fCurrencyText(std::int64_t amount);

}  // namespace game
