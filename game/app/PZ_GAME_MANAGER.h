#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/G_CURSOR.h"
#include "framework/G_AD_PLACEMENTS.h"
#include "framework/G_PLAYER_LIST.h"
#include "game/app/PZ_LEVEL_BOOKKEEPING.h"
#include "game/app/PZ_PACK_DESCRIPTION.h"
#include "game/app/PZ_PLAYER.h"
#include "game/app/cAdDelegate.h"
#include "game/play/cLevelTutorial.h"
#include "game/play/cSceneHost.h"

namespace MRV {
class MC_STRING_TABLE;
}  // namespace MRV

namespace MRV_GF {
class G_FONT_LIBRARY;
class G_GAMEPLAY;
class G_WINDOW;
class G_WINDOW_MANAGER;
class gShopItem;
class gShopItems;
class gTrophy;
struct gTrophyValue;
}  // namespace MRV_GF

namespace game {

// The game's application controller, one per run: it loads the game's data on
// the loader's worker, owns the player template (also the level catalogue),
// the pack catalogue, the tutorial and the queue of trophy pop-ups, holds the
// gameplay scene, and dispatches every frame and every pointer event to the
// scene, the tutorial and the windows. It is also the game's own mouse cursor,
// and the host of the scene and the tutorial: what they ask of the game, and
// the bookkeeping of every level they end. The callbacks and the screens
// reach it through fGetGameManager; it lives until exit, ended with the
// game's services (fEndGameServices).
class PZ_GAME_MANAGER final : public MRV_GF::G_CURSOR, public cSceneHost {
 public:
  // The sound groups of the game's sounds and of its music.
  static constexpr const char* SOUNDS = "sounds";
  static constexpr const char* MUSIC = "music";

  static PZ_GAME_MANAGER* fGetGameManager();

  // The game's window manager; tests hand in one of their own.
  PZ_GAME_MANAGER();
  explicit PZ_GAME_MANAGER(MRV_GF::G_WINDOW_MANAGER* windows);
  ~PZ_GAME_MANAGER();
  PZ_GAME_MANAGER(const PZ_GAME_MANAGER&) = delete;
  PZ_GAME_MANAGER& operator=(const PZ_GAME_MANAGER&) = delete;

  // --- data, loading and frame dispatch ---
  PZ_PLAYER* fGetPlayerTemplate() { return &mTemplate; }
  void fSetScene(MRV_GF::G_GAMEPLAY* scene) { mScene = scene; }
  MRV_GF::G_GAMEPLAY* fGetScene() const override { return mScene; }
  PZ_PACK_DESCRIPTION* fGetCurrentPack() const { return mCurrentPack; }
  PZ_LEVEL_PROGRESS* fGetCurrentLevel() const { return mCurrentLevel; }
  // The selected player; null when none is, or when the player list no longer
  // has it as its current player (a profile deleted while selected).
  PZ_PLAYER* fGetCurrentPlayer() const;
  const std::vector<std::unique_ptr<PZ_PACK_DESCRIPTION>>& fGetPackDescriptions() const { return mPacks; }
  const std::wstring& fGetHeartNotificationText() const { return mHeartNotification; }

  // The level tutorial; the controller owns it. Null: the tutorial calls are skipped.
  void fSetTutorial(std::unique_ptr<cLevelTutorial> tutorial);
  cLevelTutorial* fGetTutorial() const { return mTutorial.get(); }

  // Runs once, on the loader's worker; false at the first required file missing.
  bool fLoad();
  bool fLoadPackDescriptions();

  int fUpdate();
  int fDraw();
  int fOnMouseMove();
  int fOnMouseDown(int code);
  int fOnMouseUp(int code);
  // No mouse button is held any more: every press still held anywhere lost
  // its release and ends here without acting.
  void fLetGoOfPresses();

  void fPauseScene() override;
  void fResumeScene() override;
  void fSendSceneEvent(const std::string& event, const std::string& id);
  bool fShowScene();
  bool fHideScene();
  void fUnloadLevel();

  void fPlaySound(const char* name) override;
  void fPlaySoundDelayed(const char* name, float delay);
  void fPlayMusicSound(const char* name);
  void fStartMusic();

  void fUpdateTrophyPopups();
  // Seconds before the next trophy pop-up may show.
  void fSetPopupDelay(float seconds) { mPopupDelay = seconds; }
  float fGetPopupDelay() const { return mPopupDelay; }
  const std::vector<MRV_GF::gTrophy*>& fGetPopupQueue() const { return mPopupQueue; }
  // A win's trophies wait until its result is due.
  bool fHoldsWinPopups() const { return mWinPopupsHeld; }

  // --- screen navigation and level start ---
  void fOpenTitleScreen();
  void fCloseTitleScreen();
  void fOpenOptions();
  void fOpenTrophyScreen();
  void fCloseTrophyScreen(bool immediate);
  void fOpenLevelSelectFrame();
  void fCloseLevelSelectFrame();
  using MT_CONTINUATION = void (*)(void* user);
  // Hides the frame and runs the callback once every frame window that was
  // shown has finished hiding (after a later update of the windows).
  void fCloseLevelSelectFrameThen(void* user, MT_CONTINUATION callback);
  void fOpenPacksScreen();
  void fOpenLevelsScreen(short packId, bool immediate);
  bool fPreloadStartWindows();
  void fUnloadStartWindows();

  bool fStartLevel(int levelId, short packId);
  void fRestartLevel() override;
  void fStartLevelTutorial();
  void fSetBlocks(bool cells, bool hint, bool tool, bool store, bool reset) override;

  PZ_PACK_DESCRIPTION* fFindPack(short id) const;
  void fSetCurrentPack(short id);
  std::wstring fGetPackStarsToPassText(short packId) const;
  std::wstring fGetPackStarsText(short packId) const;

  // --- players, trophies and saving ---
  PZ_PLAYER* fCreatePlayer(const std::wstring& name);
  void fSelectPlayer(PZ_PLAYER* player);
  // Writes the players and the user's settings. A players file that cannot
  // be written is told to the player in the notice "Confirm_SaveFailed",
  // with what stopped it (the folder removed, read-only, a full disk, or the
  // system's word for anything else), once until a save succeeds again; not
  // at the exit, when no window is left to tell it in. A save that fails off
  // the main thread is told at its next frame. A removed folder is never
  // saved to again in the run, so it is told once.
  void fSave();
  void fSpendHeart();
  const MRV_GF::gShopItem* fFindStoreItem(const std::string& key) const;
  void fRefreshTrophies(PZ_PLAYER* player);
  bool fAllOtherTrophiesUnlocked() const;
  void fAwardTrophy(MRV_GF::gTrophy* trophy);
  void fSubmitLeaderboards();
  void fShutdown();

  // --- what the scene and the tutorial ask of the game ---
  MRV_GF::G_WINDOW_MANAGER* fGetWindows() override { return mWindowManager; }
  float fGetSoundLength(const char* name) override;
  void fSetMusicShare(float share) override;
  void fLeaveForLevelList() override;
  bool fBeginLevel(int& packId, int& levelId) override;
  const MRV_GF::G_SPRITE* fGetPackBackground() override;
  int fGetPlayerItem(const char* key) override;
  int fGetHeartsLeft() override;
  void fOnLevelWon(const PZ_LEVEL_RESULT& result, float sweepSeconds) override;
  void fShowWinResult() override;
  void fOnLevelLost() override;
  void fOnHintUsed() override;
  // The running pack's id; -1 without one.
  int fGetCurrentPackId() override;
  // The catalogue's first pack; 0, its first id, before the catalogue is read.
  int fGetFirstPackId() override;
  void fOnTutorialPassed() override;

 private:
  using MT_PLAYER_LIST = MRV_GF::G_PLAYER_LIST<PZ_PLAYER>;

  MRV_GF::G_WINDOW* fShow(const char* name, bool immediate);
  MRV_GF::G_WINDOW* fHide(const char* name, bool immediate);
  // Cursor and display go to SDL, which only the main thread may call: a
  // selection made on the loader's worker leaves them to the next frame.
  void fApplyCursorAndDisplay();
  // Reads the players from the per-user folder, and keeps what is to be
  // told once the game runs: players lost from a damaged players file, a
  // recovery that could not be written back, a folder that cannot be written.
  void fLoadPlayers(const std::string& folder);
  // What the load found, and a save that failed, is told in a notice on the
  // main thread, one at a time: the players lost first.
  void fTellPendingNotices();
  void fTellSaveFailed();
  // A save kept aside the damaged players file the start left in place
  // (`before` is where the list had it): its new name is told.
  void fTellLostPlayersFileMoved(const std::string& before);
  void fReportTrophyValues(PZ_PLAYER* player);
  bool fCheckTrophy(const std::string& name, const MRV_GF::gTrophyValue& value);
  void fRunContinuationOnceFrameGone();
  // While a modal window is up, presses, releases and keys are its alone.
  bool fSceneHearsButtons() const;
  bool fTutorialHearsButtons() const;
  void fShowResultAfterPopups();
  void fForgetWinResult();

  PZ_PLAYER mTemplate;
  PZ_PLAYER* mCurrentPlayer = nullptr;
  float mPopupDelay = 0.0f;
  std::vector<MRV_GF::gTrophy*> mPopupQueue;
  // The trophies of a win wait until its result is due; then the result
  // waits until they have all been shown.
  bool mWinPopupsHeld = false;
  bool mResultAfterPopups = false;
  PZ_PACK_DESCRIPTION* mCurrentPack = nullptr;
  PZ_LEVEL_PROGRESS* mCurrentLevel = nullptr;
  std::vector<std::unique_ptr<PZ_PACK_DESCRIPTION>> mPacks;
  std::unique_ptr<cLevelTutorial> mTutorial;
  std::wstring mHeartNotification;
  MRV_GF::G_GAMEPLAY* mScene = nullptr;
  MRV_GF::G_WINDOW_MANAGER* mWindowManager = nullptr;
  MT_PLAYER_LIST* mPlayerList = nullptr;
  MRV_GF::G_FONT_LIBRARY* mFontLibrary = nullptr;
  MRV::MC_STRING_TABLE* mStringTable = nullptr;
  MRV_GF::gShopItems* mShopItems = nullptr;
  MRV_GF::G_AD_PLACEMENTS mAdPlacements;
  cAdDelegate mAdDelegate;
  PZ_LEVEL_BOOKKEEPING mBookkeeping{*this};

  // What the loader's worker could not apply; the main thread applies it.
  std::atomic<bool> mDisplayPending{false};
  // The continuation of fCloseLevelSelectFrameThen and the frame windows
  // still closing before it may run.
  void* mContinuationUser = nullptr;
  MT_CONTINUATION mContinuation = nullptr;
  std::vector<MRV_GF::G_WINDOW*> mContinuationWaits;
  // The save failure notice is up or was answered, and no save has
  // succeeded since.
  bool mToldSaveFailure = false;
  // A failed save not yet told and what stopped it (see fSaveFailureText),
  // and the damaged players file whose lost players are not yet told (empty
  // when none) with their number as the file tells it (0 when it does not).
  std::atomic<bool> mSaveFailurePending{false};
  std::atomic<int> mSaveError{0};
  // The failed save wrote the players: only the settings file was not written.
  std::atomic<bool> mOnlySettingsUnsaved{false};
  std::string mLostPlayersFile;
  std::uint32_t mLostPlayerCount = 0;
  bool mShuttingDown = false;
};

}  // namespace game
