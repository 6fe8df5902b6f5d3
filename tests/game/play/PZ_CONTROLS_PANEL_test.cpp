/*
 * Exercises the gameplay controls panel inside a GameplayStage scene by pushing pointer events and
 * counting frames. The checks cover how listeners are registered and told of presses, the pause
 * button acting on release despite blocks, the hint button's response to buttons and repeat
 * presses and its swap for the store button when hints run out, the reset button's brief feedback
 * window, and a store button loaded on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MR_RESULTS.h"
#include "game/play/GameplayStage.h"
#include "game/play/PZ_CONTROLS_PANEL.h"
#include "game/play/PZ_STORE_BUTTON.h"
#include "game/play/cControlDelegate.h"

using play_test::GameplayStage;

namespace {

// Hears what the controls report, in order.
class ControlLog : public cControlDelegate {
 public:
  // Each callback appends one fixed word, so the order of seen is the order of the reports.
  void fOnStorePressed() override { seen.push_back("store"); }
  void fOnHintPressed() override { seen.push_back("hint"); }
  void fOnToolSwitched() override { seen.push_back("tool"); }
  void fOnPausePressed() override { seen.push_back("pause"); }
  void fOnResetSelection() override { seen.push_back("reset"); }

  std::vector<std::string> seen;
};

class Controls : public GameplayStage {
 protected:
  // Clicks cells row by row across five columns, then lets ten frames pass. In these tests five
  // cells earn two hints and three cells earn one.
  void fEarnHints(int cells) {
    for (int i = 0; i < cells; ++i) fClickCell(i / 5, i % 5);
    fFrames(10);
  }
  game::PZ_CONTROLS_PANEL& fPanel() { return scene->fGetControls(); }
  // The hint button's position on screen; the store button answers near this spot as well.
  static constexpr int kHintX = 100;
  static constexpr int kHintY = 600;
};

}  // namespace

// Adding the same listener twice, and adding a null one, still leaves a single entry, so each
// control is reported once.
TEST_F(Controls, ListenersHearEachUsedControlOnceAndTheToolSwitchTakesThePressFirst) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  ControlLog log;
  scene->fAddControlListener(&log);
  scene->fAddControlListener(&log);
  scene->fAddControlListener(nullptr);
  EXPECT_EQ(fPanel().fGetListeners().size(), 1u);
  fMove(65, 305);
  fClick(65, 305);
  fMove(30, 30);
  fClick(30, 30);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"tool", "pause"}));
}

// All four blocks are set, yet the press alone opens nothing; the menu and the pause come only
// with the release.
TEST_F(Controls, ThePauseButtonPausesAndOpensTheMenuOnReleaseEvenWhenEverythingIsBlocked) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fPanel().fSetBlocks(true, true, true, true);
  fMove(30, 30);
  sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 30);
  fPump();
  EXPECT_FALSE(windows->fIsShown("GP_Menu")) << "the menu waits for the release";
  sdltest::fPushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 30);
  fPump();
  EXPECT_TRUE(windows->fIsShown("GP_Menu"));
  EXPECT_TRUE(scene->mPaused);
}

// The second press arrives in the same pump as the release, while the button is blocked, so only
// one hint is spent. After 90 frames the block lifts.
TEST_F(Controls, TheHintButtonIgnoresTheRightButtonAndPressesDuringItsSlide) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fEarnHints(5);
  ASSERT_EQ(scene->fGetResult().hintsAvailable, 2);
  EXPECT_EQ(fPanel().fGetHintButton().fGetHintCount(), 2);
  EXPECT_EQ(fPanel().fGetStoreButton().fGetHintCount(), 2);
  fMove(kHintX, kHintY);
  fDrag({{kHintX, kHintY}}, SDL_BUTTON_RIGHT);
  fFrames(10);
  EXPECT_EQ(scene->fGetResult().hintsUsed, 0);
  sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kHintX, kHintY);
  fPump();
  sdltest::fPushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kHintX, kHintY);
  sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kHintX, kHintY);
  fPump();
  EXPECT_TRUE(fPanel().fGetHintButton().fIsBlocked());
  fFrames(90);
  EXPECT_EQ(scene->fGetResult().hintsUsed, 1) << "one hint for two presses";
  EXPECT_FALSE(fPanel().fGetHintButton().fIsBlocked());
}

// With no hints left, a further click where the hint button was spends nothing.
TEST_F(Controls, UsingTheLastHintSendsTheHintButtonAwayAndBringsTheStoreButton) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fEarnHints(3);
  ASSERT_EQ(scene->fGetResult().hintsAvailable, 1);
  fClick(kHintX, kHintY);
  fFrames(90);
  EXPECT_EQ(scene->fGetResult().hintsAvailable, 0);
  EXPECT_EQ(fPanel().fGetHintButton().fGetHintCount(), 0);
  EXPECT_EQ(fPanel().fGetStoreButton().fGetHintCount(), 0);
  fClick(kHintX, kHintY);
  fFrames(90);
  EXPECT_EQ(scene->fGetResult().hintsUsed, 1) << "the button stays away without hints";
}

// No stroke is on the board, so the reset shows its feedback window briefly and leaves no window
// open.
TEST_F(Controls, AClickOnTheResetButtonWithoutAStrokeFlashesItsExplanation) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fMove(80, 500);
  fClick(80, 500);
  EXPECT_TRUE(windows->fIsShown("GP_FeedBack_Reset"));
  fSettleWindows();
  EXPECT_FALSE(windows->fIsShown("GP_FeedBack_Reset")) << "it only flashes up";
  EXPECT_TRUE(fOpened().empty());
}

// The store button is driven directly rather than through the panel. mLoaded is set only around
// the press, and the press itself returns RC_HANDLED, opens the shop and pauses the scene.
TEST_F(Controls, TheStoreButtonOpensTheShopOnThePressWhileNoHintIsHeld) {
  game::PZ_STORE_BUTTON store;
  store.fSetHost(&host);
  ASSERT_TRUE(store.fLoadFile(game::PZ_STORE_BUTTON::FILE));
  ASSERT_NE(store.fGetButton(), nullptr);
  store.fShow();
  store.fSetHintCount(0);
  for (int i = 0; i < 10; ++i) store.fUpdate();
  scene->mLoaded = true;
  fMove(90, 590);
  store.fPointerMove();
  sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 90, 590);
  input.fEndFrame();
  MRV::fPumpMessages(&input, nullptr);
  EXPECT_EQ(store.fButtonDown(1), MRV::RC_HANDLED);
  EXPECT_TRUE(windows->fIsShown("Shop"));
  EXPECT_TRUE(scene->mPaused);
  scene->mLoaded = false;
  store.fHide();
}

// With no button in the file, fButtonDown returns 0 and no shop opens.
TEST_F(Controls, AStoreFileWithoutAButtonNeverOpensTheShop) {
  game::PZ_STORE_BUTTON store;
  store.fSetHost(&host);
  ASSERT_TRUE(store.fLoadFile(game::PZ_STORE_BUTTON::EMPTY_FILE));
  EXPECT_EQ(store.fGetButton(), nullptr);
  store.fShow();
  store.fSetHintCount(0);
  EXPECT_EQ(store.fButtonDown(1), 0);
  EXPECT_FALSE(windows->fIsShown("Shop"));
}
