#pragma once

// The game as the gameplay scene sees it, played by the test: a stand-in for
// the controller that answers the scene's questions from its own fields and
// counts its reports. Shared by the scene's tests and its fuzz target.

#include <map>
#include <string>
#include <vector>

#include "framework/G_FONT_LIBRARY.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/play/PZ_LEVEL_RESULT.h"
#include "game/play/cSceneHost.h"

namespace MRV {
class MC_STRING_TABLE;
}

namespace play_test {

// The game as the scene sees it, standing in for the controller: the player
// allows three mistakes, holds no starting hint and three hearts, and has
// the records of the level played; the scene's wishes are carried out on the
// scene itself and its reports are counted.
class StageHost : public game::cSceneHost {
 public:
  MRV_GF::G_WINDOW_MANAGER* fGetWindows() override { return windows; }
  void fPlaySound(const char* name) override { sounds.push_back(name); }
  float fGetSoundLength(const char*) override { return soundLength; }
  void fSetMusicShare(float share) override { musicShare = share; }
  MRV_GF::G_GAMEPLAY* fGetScene() const override { return scene; }
  void fPauseScene() override { scene->fPause(); }
  void fResumeScene() override { scene->fResume(); }
  void fRestartLevel() override { scene->fRestartLevel(); }
  void fLeaveForLevelList() override {
    scene->fUnloadLevel();
    scene->fHide();
    ++leftForLevelList;
  }
  void fSetBlocks(bool cells, bool hint, bool tool, bool store, bool reset) override {
    scene->fSetBlocks(cells, hint, tool, store, reset);
  }
  bool fBeginLevel(int& packId, int& levelId) override {
    packId = 0;
    levelId = level;
    return hasRecords;
  }
  const MRV_GF::G_SPRITE* fGetPackBackground() override { return nullptr; }
  int fGetPlayerItem(const char* key) override { return items[key]; }
  int fGetHeartsLeft() override { return hearts; }
  void fOnLevelWon(const game::PZ_LEVEL_RESULT& result, float sweepSeconds) override {
    wins.push_back(result);
    sweep = sweepSeconds;
  }
  void fShowWinResult() override {
    if (windows != nullptr) windows->fShow("GP_Finish", false);
  }
  void fOnLevelLost() override { ++losses; }
  void fOnHintUsed() override { ++hintsUsed; }
  int fGetCurrentPackId() override { return 0; }
  int fGetFirstPackId() override { return 0; }
  void fOnTutorialPassed() override { ++tutorialPassed; }

  MRV_GF::G_WINDOW_MANAGER* windows = nullptr;
  game::PZ_GAMEPLAY* scene = nullptr;
  bool hasRecords = true;
  int level = 0;
  std::map<std::string, int> items{{"errors", 3}, {"start_hint", 0}};
  int hearts = 3;
  std::vector<std::string> sounds;
  float soundLength = 0.0f;
  float musicShare = 1.0f;
  // The results the scene reported won, as they were at the report.
  std::vector<game::PZ_LEVEL_RESULT> wins;
  float sweep = 0.0f;
  int losses = 0;
  int hintsUsed = 0;
  int leftForLevelList = 0;
  int tutorialPassed = 0;
};

// A scene with its stand-in host, ready to load a level of the pack in
// folder "levels".
struct StageScene {
  StageScene(MRV_GF::G_WINDOW_MANAGER* windows, MRV_GF::G_FONT_LIBRARY* fonts, MRV::MC_STRING_TABLE* texts)
      : scene(host, fonts, texts, false) {
    host.windows = windows;
    host.scene = &scene;
  }

  StageHost host;
  game::PZ_GAMEPLAY scene;
};

}  // namespace play_test
