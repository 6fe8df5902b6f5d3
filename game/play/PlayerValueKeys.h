#pragma once

namespace game {

// The keys of the player's item counts that the scene, the player profile,
// the controller and the shop share: hints at every level start (and what a
// bought refill adds), mistakes allowed, the two shop refills, the hearts
// maximum and the second chance.
inline constexpr const char* KEY_START_HINT = "start_hint";
inline constexpr const char* KEY_REFILL_HINT = "refill_hint";
inline constexpr const char* KEY_HEALTH = "health";
inline constexpr const char* KEY_REFILL_HEALTH = "refill_health";
inline constexpr const char* KEY_ERRORS = "errors";
inline constexpr const char* KEY_SECOND_CHANCE = "second_chance";

}  // namespace game
