#pragma once

namespace MRV_GF {
class G_GAMEPLAY;
class G_SPRITE;
class G_WINDOW_MANAGER;
}  // namespace MRV_GF

namespace game {

struct PZ_LEVEL_RESULT;

// What the gameplay scene, its controls and the tutorial ask of the game
// around them: the windows they open, the sounds they play, the scene's
// pause and restart, the current player's share of a level (its records,
// items and hearts) and the reports of a won or lost level and a used hint,
// whose bookkeeping the game keeps. The application controller implements
// it and hands itself to the scene and the tutorial it owns.
class cSceneHost {
 public:
  // The windows the scene and its controls open by name.
  virtual MRV_GF::G_WINDOW_MANAGER* fGetWindows() = 0;

  // A sound of the group "sounds", and how long it plays in seconds.
  virtual void fPlaySound(const char* name) = 0;
  virtual float fGetSoundLength(const char* name) = 0;
  // The music at that share of the current player's music volume.
  virtual void fSetMusicShare(float share) = 0;

  // The scene the game holds, and what the game does with it.
  virtual MRV_GF::G_GAMEPLAY* fGetScene() const = 0;
  virtual void fPauseScene() = 0;
  virtual void fResumeScene() = 0;
  // The level again, with its tutorial.
  virtual void fRestartLevel() = 0;
  // The level unloaded and the scene hidden, the level list of its pack shown.
  virtual void fLeaveForLevelList() = 0;
  // The tutorial's blocks: all cells, the hint button, the tool switch, the
  // store button and the reset button.
  virtual void fSetBlocks(bool cells, bool hint, bool tool, bool store, bool reset) = 0;

  // The current player's records of the level about to load, found for the
  // bookkeeping of its end: false when there is no player or no record of
  // the level (the level is then not played); else the records' ids.
  virtual bool fBeginLevel(int& packId, int& levelId) = 0;
  // The running pack's background picture; null when it has none.
  virtual const MRV_GF::G_SPRITE* fGetPackBackground() = 0;
  // The current player's count of a shop item ("errors", "start_hint").
  virtual int fGetPlayerItem(const char* key) = 0;
  virtual int fGetHeartsLeft() = 0;

  // A won level, whose winning sweep runs that many seconds: its result is
  // recorded with the player, what it opens is unlocked, its trophies are
  // awarded and the players are saved.
  virtual void fOnLevelWon(const PZ_LEVEL_RESULT& result, float sweepSeconds) = 0;
  // The won level's sweep and its flights have ended: its result window
  // comes up (after the pop-ups of the trophies it earned).
  virtual void fShowWinResult() = 0;
  // A lost level: counted with the player, and a heart spent.
  virtual void fOnLevelLost() = 0;
  // A hint that opened its cell.
  virtual void fOnHintUsed() = 0;

  // The tutorial's levels are found by pack: the running pack, and the
  // catalogue's first pack (the pack of steps that name none).
  virtual int fGetCurrentPackId() = 0;
  virtual int fGetFirstPackId() = 0;
  // The tutorial's last step is done (or skipped): the current player has
  // passed it, and the players are saved.
  virtual void fOnTutorialPassed() = 0;

 protected:
  ~cSceneHost() = default;
};

}  // namespace game
