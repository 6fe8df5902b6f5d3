#include "game/play/PZ_TUTORIAL.h"

#include <climits>
#include <utility>

#include "engine/core/MR_RESULTS.h"
#include "framework/G_XML_SIBLINGS.h"
#include "framework/G_XML_VALUES.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/play/cSceneHost.h"

namespace game {

PZ_TUTORIAL::PZ_TUTORIAL(cSceneHost* sceneHost, const MRV::MC_STRING_TABLE* stepTexts)
    : host(sceneHost), texts(stepTexts) {}
PZ_TUTORIAL::~PZ_TUTORIAL() = default;

// A level element may name its pack with "pack"; without it the level is one
// of the first pack's.
void PZ_TUTORIAL::fLoad(pugi::xml_node tutorial) {
  if (!tutorial) return;
  for (pugi::xml_node level = MRV_GF::fFirstElement(tutorial, "level"); level;
       level = MRV_GF::fNextElement(level)) {
    const int id = MRV_GF::fXmlBoundedInt(level, "id", INT_MIN, INT_MAX, 0, "tutorial");
    const int pack =
        MRV_GF::fXmlBoundedInt(level, "pack", INT_MIN, INT_MAX, PZ_TUTORIAL_STEP::FIRST_PACK, "tutorial");
    for (pugi::xml_node step = MRV_GF::fFirstElement(level, "step"); step; step = MRV_GF::fNextElement(step))
      steps.push_back(std::make_unique<PZ_TUTORIAL_STEP>(step, id, pack, this));
  }
}

// Without a current pack no level can be placed, so none is guided.
bool PZ_TUTORIAL::fStartLevel(int level) {
  return fStartLevel(level, host != nullptr ? host->fGetCurrentPackId() : PZ_TUTORIAL_STEP::FIRST_PACK);
}

bool PZ_TUTORIAL::fStartLevel(int level, int pack) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!fBelongsTo(*steps[i], level, pack)) continue;
    current = static_cast<int>(i);
    levelId = level;
    packId = pack;
    steps[i]->fRun();
    running = true;
    return true;
  }
  running = false;
  return false;
}

bool PZ_TUTORIAL::fBelongsTo(const PZ_TUTORIAL_STEP& step, int level, int pack) const {
  if (pack < 0 || step.fGetLevelId() != level) return false;
  const int stepPack = step.fGetPackId() == PZ_TUTORIAL_STEP::FIRST_PACK ? fFirstPackId() : step.fGetPackId();
  return stepPack == pack;
}

// The first pack of the game's catalogue.
int PZ_TUTORIAL::fFirstPackId() const { return host != nullptr ? host->fGetFirstPackId() : 0; }

void PZ_TUTORIAL::fUnblockAll() {
  if (host != nullptr) host->fSetBlocks(false, false, false, false, false);
}

void PZ_TUTORIAL::fNextStep() {
  startedDuringPress = pressing;
  ++current;
  if (current >= static_cast<int>(steps.size())) {
    fFinish();
    return;
  }
  if (fBelongsTo(*steps[current], levelId, packId)) {
    steps[current]->fRun();
    return;
  }
  running = false;
  fUnblockAll();
}

void PZ_TUTORIAL::fFinish() {
  running = false;
  fUnblockAll();
  if (host != nullptr) host->fOnTutorialPassed();
}

void PZ_TUTORIAL::fShow() {
  if (shown) return;
  for (const std::unique_ptr<PZ_TUTORIAL_STEP>& step : steps) step->fShow();
  shown = true;
}

void PZ_TUTORIAL::fHide() {
  if (!shown) return;
  for (const std::unique_ptr<PZ_TUTORIAL_STEP>& step : steps) step->fHide();
  shown = false;
}

PZ_TUTORIAL_STEP* PZ_TUTORIAL::fGetCurrentStep() const {
  if (!running || current < 0 || current >= static_cast<int>(steps.size())) return nullptr;
  return steps[current].get();
}

void PZ_TUTORIAL::fUpdate() {
  if (PZ_TUTORIAL_STEP* step = fGetCurrentStep()) step->fUpdate();
}

void PZ_TUTORIAL::fDraw() {
  if (PZ_TUTORIAL_STEP* step = fGetCurrentStep()) step->fDraw();
}

void PZ_TUTORIAL::fPointerMove() {
  if (PZ_TUTORIAL_STEP* step = fGetCurrentStep()) step->fPointerMove();
}

void PZ_TUTORIAL::fButtonDown(int button) {
  pressing = true;
  startedDuringPress = false;
  if (PZ_TUTORIAL_STEP* step = fGetCurrentStep()) step->fButtonDown(button);
}

// The hint button and the tool switch end their steps on the press; the
// release of that same click must not also end the step that follows (a
// message step would vanish before it was ever seen).
void PZ_TUTORIAL::fButtonUp(int) {
  const bool sameClick = startedDuringPress;
  pressing = false;
  startedDuringPress = false;
  fSettleToolSwitch();
  if (sameClick) return;
  PZ_TUTORIAL_STEP* step = fGetCurrentStep();
  if (step != nullptr && step->fCheckCondition() == MRV::RC_FINISHED) fNextStep();
}

void PZ_TUTORIAL::fCancelPress() {
  pressing = false;
  startedDuringPress = false;
  fSettleToolSwitch();
  if (PZ_TUTORIAL_STEP* step = fGetCurrentStep()) step->fCancelPress();
}

void PZ_TUTORIAL::fAdvanceOn(int type) {
  const PZ_TUTORIAL_STEP* step = fGetCurrentStep();
  if (step != nullptr && step->fGetType() == type) fNextStep();
}

void PZ_TUTORIAL::fOnStorePressed() { fAdvanceOn(PZ_TUTORIAL_STEP::CLICK_STORE); }
void PZ_TUTORIAL::fOnHintPressed() { fAdvanceOn(PZ_TUTORIAL_STEP::HINT); }
void PZ_TUTORIAL::fOnResetSelection() { fAdvanceOn(PZ_TUTORIAL_STEP::USE_RESET_SELECTION); }

// The switch's press ends the tool step, and the steps after it ask for the
// tool that press switches to. The switch itself changes only when the press
// is released on it: a release away from it, or one a window over the board
// takes, would leave the player on the old tool with the step already gone.
void PZ_TUTORIAL::fOnToolSwitched() {
  const PZ_TUTORIAL_STEP* step = fGetCurrentStep();
  if (step == nullptr || step->fGetType() != PZ_TUTORIAL_STEP::TOOL) return;
  if (PZ_GAMEPLAY* scene = fGetScene()) switchedTo = scene->fGetControls().fIsFillTool() ? 0 : 1;
  fNextStep();
}

// A release of that click, or the cover that takes it, ends the press: the
// switch shows the tool it switched to, and a press still held on it (the
// other button went up first) is over too.
void PZ_TUTORIAL::fSettleToolSwitch() {
  const int wanted = std::exchange(switchedTo, -1);
  PZ_GAMEPLAY* scene = fGetScene();
  if (wanted == -1 || scene == nullptr) return;
  PZ_TOOL_SWITCH& toolSwitch = scene->fGetControls().fGetToolSwitch();
  if (toolSwitch.fIsChecked() == (wanted == 1)) return;
  if (MRV::MC_GUI_CHECKBOX_INTERFACE* box = toolSwitch.fGetControl()) box->fCancelPress();
  toolSwitch.fSetChecked(wanted == 1);
}

PZ_GAMEPLAY* PZ_TUTORIAL::fGetScene() const {
  return host != nullptr ? dynamic_cast<PZ_GAMEPLAY*>(host->fGetScene()) : nullptr;
}

}  // namespace game
