#pragma once

namespace game {

struct PZ_LEVEL_RESULT;

// The result window as the gameplay scene sees it: the window named
// "GP_Finish" implements it, and the scene hands it the level's figures
// before it opens. Keeps the puzzle free of the screens above it.
class cLevelResultView {
 public:
  virtual void fSetResult(const PZ_LEVEL_RESULT* result) = 0;

 protected:
  ~cLevelResultView() = default;
};

}  // namespace game
