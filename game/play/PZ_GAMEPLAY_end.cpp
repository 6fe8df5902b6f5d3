// The gameplay scene's end of a level: mistakes, the loss and its
// questions, the win and its result window.
#include "game/play/PZ_GAMEPLAY.h"

#include <string>
#include <utility>

#include "engine/objects/MC_BOT_SLEEP.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/cSceneHost.h"

namespace game {

namespace {

// How often a won level looks again whether its flights have ended.
constexpr float FINISH_RETRY = 0.12f;

}  // namespace

// ---- mistakes, losing and winning ----

// The mistake panel's sign also plays on the cell, which keeps it.
void PZ_GAMEPLAY::fOnMistake(PZ_ELEMENT* cell) {
  if (cell->fIsFilled()) fEarn(currencyPerCell);
  result.mistakes += 1;
  ambient.fAddMistake();
  cell->fMarkMistake(ambient.fGetMistakes().signTemplate);
  if (result.mistakes >= allowedMistakes) fFinish(false);
}

void PZ_GAMEPLAY::fCheckSolved() {
  if (field.fGetProgress() >= 1.0f) fFinish(true);
}

void PZ_GAMEPLAY::fPlaySound(const char* name) { host.fPlaySound(name); }

void PZ_GAMEPLAY::fFinish(bool won) {
  if (finished) return;
  finished = true;
  if (won) {
    fOnLevelWon();
  } else {
    fOnLevelLost();
  }
}

// The music gives way to the win's sound until it has played; the coins
// still flying count toward the win before the game records it.
void PZ_GAMEPLAY::fOnLevelWon() {
  fLockInput();
  const float sweep = field.fStartWinSweep(endLevelSpeed, onWinSweepDone);
  host.fSetMusicShare(0.5f);
  host.fPlaySound("levelwin");
  objects.fAdd(MRV::fNewBotSleep(nullptr, onRestoreMusic, host.fGetSoundLength("levelwin"), 0));
  result.earned += bonusFlights.fPayAhead();
  host.fOnLevelWon(result, sweep);
}

int PZ_GAMEPLAY::fOnWinSweepDone(void* user, void*) {
  auto* scene = static_cast<PZ_GAMEPLAY*>(user);
  if (scene->effects.fIsEmpty()) {
    scene->host.fShowWinResult();
  } else {
    scene->objects.fAdd(MRV::fNewBotSleep(nullptr, scene->onWinSweepDone, FINISH_RETRY, 0));
  }
  return 0;
}

void PZ_GAMEPLAY::fOnLevelLost() {
  host.fPlaySound("levelloose");
  host.fOnLevelLost();
  if (fOfferSecondChance()) return;
  if (host.fGetHeartsLeft() < 1) {
    fShowLossDialog("Confirm_Restart_NoHealth", false);
  } else {
    fShowLossDialog("Confirm_Restart_Finish", false);
  }
}

// The three questions after a loss open once the mistake panel has shown its
// last sign and held it in view, and pause the board when they are up.
bool PZ_GAMEPLAY::fShowLossDialog(const char* name, bool intAnswer) {
  MRV_GF::G_WINDOW_MANAGER* windows = host.fGetWindows();
  auto* dialog = dynamic_cast<MRV_GF::G_WINDOW_CONFIRM*>(windows != nullptr ? windows->fFind(name) : nullptr);
  if (dialog == nullptr) return false;
  if (intAnswer) {
    dialog->fSetIntCallback(this, [](void* scene, int answer) {
      static_cast<PZ_GAMEPLAY*>(scene)->fOnSecondChanceAnswer(answer);
    });
  } else if (std::string(name) == "Confirm_Restart_NoHealth") {
    dialog->fSetBoolCallback(
        this, [](void* scene, bool yes) { static_cast<PZ_GAMEPLAY*>(scene)->fOnRestartNoHealthAnswer(yes); });
  } else {
    dialog->fSetBoolCallback(
        this, [](void* scene, bool yes) { static_cast<PZ_GAMEPLAY*>(scene)->fOnRestartFinishAnswer(yes); });
  }
  dialog->fSetEventCallback(MRV_GF::WE_SHOWN, this,
                            [](void* scene) { static_cast<PZ_GAMEPLAY*>(scene)->fPause(); });
  dialog->fSetDelay(true, ambient.fGetMistakes().fGetQuestionDelay());
  fLockInput();
  lossQuestion = dialog;
  windows->fShow(name, false);
  return true;
}

// A question still waiting to come up, or up and unanswered, belongs to the
// level being unloaded: it closes at once and no answer of it reaches the
// next level, nor does its coming up pause it.
void PZ_GAMEPLAY::fCancelLossQuestion() {
  MRV_GF::G_WINDOW_CONFIRM* question = std::exchange(lossQuestion, nullptr);
  if (question == nullptr) return;
  question->fSetBoolCallback(nullptr, nullptr);
  question->fSetIntCallback(nullptr, nullptr);
  question->fSetEventCallback(MRV_GF::WE_SHOWN, nullptr, nullptr);
  question->fHide(true);
}

bool PZ_GAMEPLAY::fOfferSecondChance() { return fShowLossDialog("Confirm_SecondChance", true); }

// Button 4 of the second-chance question leaves like button 5: no answer
// may leave the player on a paused, finished board.
void PZ_GAMEPLAY::fOnSecondChanceAnswer(int answer) {
  lossQuestion = nullptr;
  if (answer == 1) {
    if (host.fGetHeartsLeft() < 1) {
      fShowLossDialog("Confirm_Restart_NoHealth", false);
    } else {
      fLeaveLostLevel(true);
    }
  } else if (answer == 0 || answer == -1) {
    fLeaveLostLevel(false);
  }
}

// An answered question closes itself: the level it leaves no longer holds it.
void PZ_GAMEPLAY::fOnRestartFinishAnswer(bool yes) {
  lossQuestion = nullptr;
  fLeaveLostLevel(yes);
}

void PZ_GAMEPLAY::fOnRestartNoHealthAnswer(bool) {
  lossQuestion = nullptr;
  fLeaveLostLevel(false);
}

void PZ_GAMEPLAY::fLeaveLostLevel(bool restart) {
  if (restart) {
    host.fRestartLevel();
    return;
  }
  MRV_GF::G_WINDOW_MANAGER* windows = host.fGetWindows();
  MRV_GF::G_WINDOW* fade = windows != nullptr ? windows->fShow("Fade_Transition", false) : nullptr;
  if (fade != nullptr) fade->fSetEventCallback(MRV_GF::WE_SHOWN, this, &PZ_GAMEPLAY::fOnFadeToLevels);
}

void PZ_GAMEPLAY::fOnFadeToLevels(void* user) {
  cSceneHost& host = static_cast<PZ_GAMEPLAY*>(user)->host;
  host.fLeaveForLevelList();
  MRV_GF::G_WINDOW_MANAGER* windows = host.fGetWindows();
  if (windows == nullptr) return;
  if (MRV_GF::G_WINDOW* fade = windows->fHide("Fade_Transition", false))
    fade->fSetEventCallback(MRV_GF::WE_SHOWN, nullptr, nullptr);
}

}  // namespace game
