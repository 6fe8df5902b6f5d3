#pragma once

#include <string>

namespace game {

// The running level's figures: kept by the gameplay scene while a level is
// played and handed to the result window when the level is won. All zero,
// without a picture name, before a level loads and after every unload.
struct PZ_LEVEL_RESULT {
  int packId = 0;
  int levelId = 0;
  float time = 0.0f;
  int mistakes = 0;
  int hintsGranted = 0;
  int hintsAvailable = 0;
  int hintsUsed = 0;
  int earned = 0;
  // The picture's name from the level file ("heart"); the result names the
  // picture through its text key.
  std::string picture;
};

}  // namespace game
