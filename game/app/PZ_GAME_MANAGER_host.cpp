// What the gameplay scene and the tutorial ask of the controller, their host:
// sounds, the way back to the level list, the current player's share of the
// level and the bookkeeping of its end.
#include "game/app/PZ_GAME_MANAGER.h"

#include "framework/G_SOUND_GROUPS.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/play/PZ_LEVEL_RESULT.h"
#include "game/play/PZ_TUTORIAL_STEP.h"

namespace game {

float PZ_GAME_MANAGER::fGetSoundLength(const char* name) {
  MRV_GF::G_SOUND_GROUPS* groups = fGetSoundGroups();
  return groups != nullptr ? groups->fGetLength(SOUNDS, name) : 0.0f;
}

void PZ_GAME_MANAGER::fSetMusicShare(float share) {
  const PZ_PLAYER* current = mPlayerList->fGetCurrent();
  MRV_GF::G_SOUND_GROUPS* groups = fGetSoundGroups();
  if (current != nullptr && groups != nullptr) groups->fSetVolume(MUSIC, current->fGetMusicVolume() * share);
}

void PZ_GAME_MANAGER::fLeaveForLevelList() {
  const short packId = mCurrentPack != nullptr ? static_cast<short>(mCurrentPack->fGetId()) : 0;
  fUnloadLevel();
  fHideScene();
  fOpenLevelsScreen(packId, true);
}

bool PZ_GAME_MANAGER::fBeginLevel(int& packId, int& levelId) {
  return mBookkeeping.fFindRecords(packId, levelId);
}

const MRV_GF::G_SPRITE* PZ_GAME_MANAGER::fGetPackBackground() {
  return mCurrentPack != nullptr ? mCurrentPack->fGetBackground() : nullptr;
}

int PZ_GAME_MANAGER::fGetPlayerItem(const char* key) {
  const PZ_PLAYER* player = mPlayerList->fGetCurrent();
  return player != nullptr ? player->fGetItemCount(key) : 0;
}

int PZ_GAME_MANAGER::fGetHeartsLeft() {
  const PZ_PLAYER* player = mPlayerList->fGetCurrent();
  return player != nullptr ? player->fGetHeartTimer().fGetHearts() : 0;
}

// The trophies the win earns wait for its result (fShowWinResult).
void PZ_GAME_MANAGER::fOnLevelWon(const PZ_LEVEL_RESULT& result, float) {
  mWinPopupsHeld = true;
  mBookkeeping.fRecordWin(result);
  fSubmitLeaderboards();
  fSave();
}

void PZ_GAME_MANAGER::fOnLevelLost() {
  mBookkeeping.fRecordLoss();
  fSpendHeart();
}

void PZ_GAME_MANAGER::fOnHintUsed() { mBookkeeping.fCountHintUse(); }

int PZ_GAME_MANAGER::fGetCurrentPackId() {
  return mCurrentPack != nullptr ? mCurrentPack->fGetId() : PZ_TUTORIAL_STEP::FIRST_PACK;
}

int PZ_GAME_MANAGER::fGetFirstPackId() { return mPacks.empty() ? 0 : mPacks.front()->fGetId(); }

void PZ_GAME_MANAGER::fOnTutorialPassed() {
  PZ_PLAYER* player = mPlayerList->fGetCurrent();
  if (player == nullptr) return;
  player->fSetPassedTutorial(true);
  fSave();
}

}  // namespace game
