#pragma once

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "game/play/PZ_TUTORIAL_STEP.h"
#include "game/play/cLevelTutorial.h"

namespace MRV {
class MC_STRING_TABLE;
}

namespace game {

class PZ_GAMEPLAY;
class cSceneHost;

// The tutorial of the first levels: every step of every tutorial level of the
// edition's tutorial file, in file order. The application controller owns the
// one instance, starts it when a level starts for a player who has not passed
// it, and feeds it the frame and pointer passes; the in-game controls tell it
// when their buttons are used (the controller's tutorial interface is also a
// controls listener). A level's steps are found by pack and level id,
// since level ids repeat across packs. Finishing the file's last step (or
// skipping) tells the game, its host, that the current player has passed it.
class PZ_TUTORIAL : public cLevelTutorial {
 public:
  // The game the steps act on, and the texts of the steps' panels.
  PZ_TUTORIAL(cSceneHost* host, const MRV::MC_STRING_TABLE* texts);
  ~PZ_TUTORIAL() override;
  PZ_TUTORIAL(const PZ_TUTORIAL&) = delete;
  PZ_TUTORIAL& operator=(const PZ_TUTORIAL&) = delete;

  // Appends the steps of the element "tutorial"; a null element adds none.
  void fLoad(pugi::xml_node tutorial) override;
  // The level of that id in the controller's current pack.
  bool fStartLevel(int levelId) override;
  // Runs the first step of that level of that pack; false (and nothing
  // blocked) when the level has none.
  bool fStartLevel(int levelId, int packId);
  void fNextStep();
  void fFinish();

  void fShow() override;
  void fHide() override;
  void fUpdate() override;
  void fDraw() override;
  void fPointerMove() override;
  void fButtonDown(int button) override;
  void fButtonUp(int button) override;
  void fCancelPress() override;

  void fOnStorePressed() override;
  void fOnHintPressed() override;
  void fOnToolSwitched() override;
  void fOnResetSelection() override;

  bool fIsShown() const { return shown; }
  bool fIsRunning() const { return running; }
  int fGetCurrentIndex() const { return current; }
  int fGetLevelId() const { return levelId; }
  int fGetPackId() const { return packId; }
  // The running step; null while none runs.
  PZ_TUTORIAL_STEP* fGetCurrentStep() const;
  cSceneHost* fGetHost() const { return host; }
  // The level being played; null without a scene.
  PZ_GAMEPLAY* fGetScene() const;
  const MRV::MC_STRING_TABLE* fGetTexts() const { return texts; }
  const std::vector<std::unique_ptr<PZ_TUTORIAL_STEP>>& fGetSteps() const { return steps; }

 private:
  bool fBelongsTo(const PZ_TUTORIAL_STEP& step, int level, int pack) const;
  int fFirstPackId() const;
  void fAdvanceOn(int type);
  void fUnblockAll();
  void fSettleToolSwitch();

  cSceneHost* host;
  const MRV::MC_STRING_TABLE* texts;
  bool shown = false;
  bool running = false;
  int current = -1;
  // A button is held, and a step began while it was: that button's release
  // belongs to the step before, so it must not end the new one at once.
  bool pressing = false;
  bool startedDuringPress = false;
  // The tool the press that ended a tool step switches to (1 fill, 0 cross),
  // until that press ends; -1 otherwise.
  int switchedTo = -1;
  std::vector<std::unique_ptr<PZ_TUTORIAL_STEP>> steps;
  int levelId = -1;
  int packId = -1;
};

}  // namespace game
