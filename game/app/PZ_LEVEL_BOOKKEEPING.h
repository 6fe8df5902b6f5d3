#pragma once

#include <string>

namespace MRV_GF {
struct gTrophyValue;
}  // namespace MRV_GF

namespace game {

class PZ_GAME_MANAGER;
class PZ_LEVEL_PROGRESS;
class PZ_PACK_PROGRESS;
class PZ_PLAYER;
struct PZ_LEVEL_RESULT;

// The bookkeeping of a played level in the current player's progress: the
// player's records of the level the controller started (a level without them
// does not load), what the level won or lost (statistics, the level's stars
// and best time, the next level and packs unlocked, the result handed to the
// result window, the trophies the win earns) and every hint used. The records
// are looked up afresh at each report, so none is kept past its level. The
// controller owns one and runs it when the scene reports; saving is the
// controller's.
class PZ_LEVEL_BOOKKEEPING {
 public:
  explicit PZ_LEVEL_BOOKKEEPING(PZ_GAME_MANAGER& game);

  // The list's current player, its record of the controller's current pack
  // and that record's level of the current level's id: false when one is
  // missing (the level is then not played), else their ids.
  bool fFindRecords(int& packId, int& levelId);
  // The win: statistics, stars and best time, what it unlocks, the result
  // window's figures, then the pack's trophy and the win's trophies.
  void fRecordWin(const PZ_LEVEL_RESULT& result);
  // The loss ends the player's runs and lengthens the run of lost levels.
  void fRecordLoss();
  void fCountHintUse();

  // Stars of a won level: 3 without a mistake, 2 with one, else 1.
  static int fStars(int mistakes);

 private:
  bool fFind();
  void fRecordWinStatistics(const PZ_LEVEL_RESULT& result);
  void fUnlockAfterWin();
  void fHandOverResult(const PZ_LEVEL_RESULT& result);
  void fTestWinTrophies();
  void fTestTrophy(const std::string& name, const MRV_GF::gTrophyValue& value);

  PZ_GAME_MANAGER& game;
  PZ_PLAYER* player = nullptr;
  PZ_PACK_PROGRESS* pack = nullptr;
  PZ_LEVEL_PROGRESS* level = nullptr;
};

}  // namespace game
