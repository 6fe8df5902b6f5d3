// The pointer and the windows on top of a level, played through the real
// game with SDL's mouse and keyboard: a Buy clicked again where the pointer
// rests, the tutorial's message kept while its own question or the pause
// menu is up, a new level without the last board's highlight, a press that
// leaves a control and comes back before its release, and the trophies of a
// win popping up, in the order earned, once the finished
// picture has been held in view. Pictures of the level and the win are saved
// for review in the build folder ("screens/").
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/core/MR_GLOBALS.h"
#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_CHECKBOX5.h"
#include "engine/gui/MC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/resources/MC_STRING_TABLE.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/play/PZ_LINE_HIGHLIGHT.h"
#include "game/play/PZ_TUTORIAL.h"
#include "game/play/PZ_TUTORIAL_STEP.h"
#include "game/screens/PZ_PAGE_ITEM.h"
#include "game/screens/PZ_WINDOW_FINISH.h"
#include "game/screens/PZ_WINDOW_GAME_MENU.h"
#include "game/screens/PZ_WINDOW_LEVEL.h"
#include "game/screens/PZ_WINDOW_OPTIONS.h"
#include "game/screens/PZ_WINDOW_PACK.h"
#include "game/screens/PZ_WINDOW_PACK_MENU.h"
#include "game/screens/PZ_WINDOW_SHOP.h"
#include "game/screens/PZ_WINDOW_TITLE.h"
#include "game/screens/PZ_WINDOW_TROPHY_GET.h"
#include "game/screens/gPackItem.h"
#include "game/screens/gPages_Shop_Item.h"
#include "tests/support/RealGamePlay.h"
#include "tests/support/SdlEventPush.h"

using namespace MRV;
using game::PZ_TUTORIAL_STEP;

namespace {

// The pause button, the tutorial's skip button, and a place beside the board
// that no control covers.
constexpr int kPauseX = 56;
constexpr int kPauseY = 56;
constexpr int kSkipX = 940;
constexpr int kSkipY = 80;
constexpr int kAsideX = 512;
constexpr int kAsideY = 600;

// The game started through the title with the player Ann, on the pack list:
// the first two levels of the first pack open.
class PointerAndPopups : public RealGamePlayTest {
 protected:
  void fStartAnn(unsigned coins, bool passedTutorial) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    ann = fNewPlayer(L"Ann", passedTutorial, coins, 2);
    ASSERT_NE(ann, nullptr);
    fClickControl("Title", game::PZ_WINDOW_TITLE::ID_PLAY);
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));
  }
  // The first pack's first level, from the pack list, on the board.
  static void fPlayFirstLevel() {
    const auto* packs = dynamic_cast<game::PZ_WINDOW_PACK*>(fWindows()->fFind("Packs"));
    ASSERT_NE(packs, nullptr);
    fClickTile(*static_cast<game::gPackItem*>(packs->fGetPages()->fGetItem(0))->fGetTransform());
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels"));
    const auto* levels = dynamic_cast<game::PZ_WINDOW_LEVEL*>(fWindows()->fFind("Levels"));
    ASSERT_NE(levels, nullptr);
    const auto* tile = static_cast<game::PZ_PAGE_ITEM*>(levels->fGetPages()->fGetItem(0));
    fClickTile(*tile->fGetBackground()->fGetTransform());
    ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  }

  // The shop's Buy of an item clicked once, then twice more without the
  // pointer moving: each click buys the next one.
  void fBuyThriceWhereThePointerRests(const std::string& key) const {
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Shop"));
    game::gPages_Shop_Item* offer = fOffer(key);
    ASSERT_NE(offer, nullptr) << key;
    const int owned = ann->fGetItemCount(key);
    fClickBuy(offer);
    fRunFrames(5);
    ASSERT_EQ(ann->fGetItemCount(key), owned + 1) << "the first click bought nothing";
    const MS_POINT2I buy = fBuyPoint(offer);
    for (const int click : {2, 3}) {
      fPressButton(true, 1, buy.x, buy.y);
      fPressButton(false, 1, buy.x, buy.y);
      fRunFrames(5);
      EXPECT_EQ(ann->fGetItemCount(key), owned + click) << "click " << click << " where the pointer rests";
    }
  }

  static game::PZ_TUTORIAL* fTutorial() {
    return dynamic_cast<game::PZ_TUTORIAL*>(fManager()->fGetTutorial());
  }
  static const game::PZ_LINE_HIGHLIGHT& fHighlight() { return fScene()->fGetAmbient().fGetHighlight(); }

  game::PZ_PLAYER* ann = nullptr;
};

// "Mistakes allowed" from the top bar's shop, "Starting hints" from the shop
// of the pause menu: Buy enabled again by its own purchase, under a pointer
// that has not moved since, takes the next click.
TEST_F(PointerAndPopups, BuyClickedAgainWithoutAMoveBuysAgain) {
  ASSERT_NO_FATAL_FAILURE(fStartAnn(2000, true));
  fClickControl("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_SHOP);
  ASSERT_NO_FATAL_FAILURE(fBuyThriceWhereThePointerRests("errors"));
  fClickControl("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));

  ASSERT_NO_FATAL_FAILURE(fPlayFirstLevel());
  fClickAt(kPauseX, kPauseY);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Menu"));
  fClickControl("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_SHOP);
  ASSERT_NO_FATAL_FAILURE(fBuyThriceWhereThePointerRests("start_hint"));
}

// A press on the shop's Buy is held when the window goes out of the player's
// reach (the focus lost, or the window hidden or minimised with no word of
// the focus), and the button goes up over Buy once it is back. Buy lives in
// its tile's own controls, and its press ended with the window going away as
// every control's does: the late release buys nothing and spends no coin,
// and the next click buys.
class ShopGoneAway : public PointerAndPopups, public ::testing::WithParamInterface<int> {};

TEST_P(ShopGoneAway, ABuyPressCutByTheWindowGoingAwayBuysNothingAtTheLateRelease) {
  ASSERT_NO_FATAL_FAILURE(fStartAnn(2000, true));
  fClickControl("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_SHOP);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Shop"));
  game::gPages_Shop_Item* offer = fOffer("errors");
  ASSERT_NE(offer, nullptr);
  const auto* buy = offer->fFindControl<MC_GUI_BUTTON5>(game::gPages_Shop_Item::ID_BUY);
  ASSERT_NE(buy, nullptr);
  const int owned = ann->fGetItemCount("errors");
  const unsigned coins = ann->fGetStatistics().score;
  const MS_POINT2I at = fBuyPoint(offer);
  fMoveTo(at.x - 3, at.y - 2);
  fMoveTo(at.x, at.y);
  fPressButton(true, 1, at.x, at.y);
  ASSERT_TRUE(buy->fIsArmed());

  ASSERT_NO_FATAL_FAILURE(fGoAwayAndBack(GetParam()));
  EXPECT_FALSE(buy->fIsArmed()) << "Buy's press outlived the window going away";
  fPressButton(false, 1, at.x, at.y);
  fRunFrames(10);
  EXPECT_EQ(ann->fGetItemCount("errors"), owned) << "the late release bought";
  EXPECT_EQ(ann->fGetStatistics().score, coins) << "the late release spent coins";

  fClickBuy(offer);
  EXPECT_TRUE(fRunUntil([&] { return ann->fGetItemCount("errors") == owned + 1; }))
      << "a fresh click on Buy bought nothing";
}

INSTANTIATE_TEST_SUITE_P(WaysAway, ShopGoneAway,
                         ::testing::Values(SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN,
                                           SDL_WINDOWEVENT_MINIMIZED),
                         [](const ::testing::TestParamInfo<int>& way) { return fWayAwayName(way.param); });

// The pause menu counts as open in the update in which its opening's time is
// up, with its last step down still to come. A press the player aims then, at
// the top edge of Shop as it is drawn, arms Shop: the press goes to the button
// drawn under the pointer, not to the one that stands there once the menu has
// landed (Options, or the gap above Shop). Released where the pointer stands,
// now off Shop, it does nothing; released back over Shop, it opens the shop.
TEST_F(PointerAndPopups, APressAsThePauseMenuLandsGoesToTheButtonDrawnUnderThePointer) {
  ASSERT_NO_FATAL_FAILURE(fStartAnn(0, true));
  ASSERT_NO_FATAL_FAILURE(fPlayFirstLevel());
  fClickAt(kPauseX, kPauseY);
  const MRV_GF::G_WINDOW* menu = fWindows()->fFind("GP_Menu");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(fRunUntil([menu] { return menu->fIsShown() && !menu->fIsBusy(); })) << fShownNames();
  const float still = menu->fGetBaseTransform().position.y - menu->fGetRootTransform().fGetWorld().position.y;
  ASSERT_GT(still, 4.0f) << "the menu has landed already: nothing slides";

  const auto* shop =
      dynamic_cast<const MC_GUI_BUTTON5*>(menu->fGetGuiRoot()->fFindById(game::PZ_WINDOW_GAME_MENU::ID_SHOP));
  const auto* options = dynamic_cast<const MC_GUI_BUTTON5*>(
      menu->fGetGuiRoot()->fFindById(game::PZ_WINDOW_GAME_MENU::ID_OPTIONS));
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(options, nullptr);
  const MS_VECTOR2 drawn = shop->fGetTransform()->fGetWorld().fGetPosition();
  const int x = static_cast<int>(drawn.x);
  const int y = static_cast<int>(drawn.y - shop->fGetHeight() / 2.0f + 2.0f);
  // The press and the move before it, taken in one pass before the menu moves on.
  sdltest::fPushMotion(x, y);
  sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
  fDeliver();
  EXPECT_TRUE(shop->fIsArmed()) << "the press at (" << x << ", " << y << ") missed Shop as drawn";
  EXPECT_FALSE(options->fIsArmed()) << "the press went to Options";

  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Menu"));
  fPressButton(false, 1, x, y);
  fRunFrames(5);
  EXPECT_FALSE(fWindows()->fIsShown("Shop")) << "a release off Shop opened it";
  EXPECT_FALSE(fWindows()->fIsShown("Options")) << "the release went to Options";

  EXPECT_FALSE(shop->fIsArmed()) << "the release did not end the press";
  const MS_VECTOR2 landed = shop->fGetTransform()->fGetWorld().fGetPosition();
  fPressButton(true, 1, static_cast<int>(landed.x), static_cast<int>(landed.y));
  fPressButton(false, 1, static_cast<int>(landed.x), static_cast<int>(landed.y));
  fRunFrames(5);
  EXPECT_TRUE(fWindows()->fIsShown("Shop"))
      << "a click on Shop as it stands did not open it; shown: " << fShownNames();
}

// While the tutorial's own question or the pause menu is up, the clicks and
// keys are theirs alone: the opening step, which any release ends, is still
// up when they have gone. A click beside the board then ends it.
enum class MR_OVER_THE_STEP { SKIP_NO, SKIP_ESCAPE, PAUSE_RESUME };

class TutorialUnderAWindow : public PointerAndPopups,
                             public ::testing::WithParamInterface<MR_OVER_THE_STEP> {};

TEST_P(TutorialUnderAWindow, TheStepWaitsForTheWindowOnTop) {
  ASSERT_NO_FATAL_FAILURE(fStartAnn(0, false));
  ASSERT_NO_FATAL_FAILURE(fPlayFirstLevel());
  ASSERT_TRUE(fTutorial()->fIsRunning());
  const PZ_TUTORIAL_STEP* opening = fTutorial()->fGetCurrentStep();
  ASSERT_EQ(opening->fGetType(), PZ_TUTORIAL_STEP::ENDLESS);

  if (GetParam() == MR_OVER_THE_STEP::PAUSE_RESUME) {
    fClickAt(kPauseX, kPauseY);
    ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Menu"));
    EXPECT_EQ(fTutorial()->fGetCurrentStep(), opening) << "the pause button's click moved the step on";
    fClickControl("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESUME);
  } else {
    fClickAt(kSkipX, kSkipY);
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Confirm_Skip_Tutorial"));
    if (GetParam() == MR_OVER_THE_STEP::SKIP_ESCAPE) {
      fPressKey(SDL_SCANCODE_ESCAPE);
      fRunFrames(10);
      EXPECT_TRUE(fWindows()->fIsShown("Confirm_Skip_Tutorial")) << "Escape answers nothing";
      EXPECT_EQ(fTutorial()->fGetCurrentStep(), opening) << "Escape moved the step on behind the question";
    }
    fClickControl("Confirm_Skip_Tutorial", MRV_GF::G_WINDOW_CONFIRM::ID_NO);
  }
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  EXPECT_TRUE(fTutorial()->fIsRunning());
  EXPECT_EQ(fTutorial()->fGetCurrentStep(), opening) << "the step moved on behind the window";

  fClickAt(kAsideX, kAsideY);
  EXPECT_EQ(fTutorial()->fGetCurrentStep()->fGetType(), PZ_TUTORIAL_STEP::CELL);
}

INSTANTIATE_TEST_SUITE_P(Windows, TutorialUnderAWindow,
                         ::testing::Values(MR_OVER_THE_STEP::SKIP_NO, MR_OVER_THE_STEP::SKIP_ESCAPE,
                                           MR_OVER_THE_STEP::PAUSE_RESUME));

// The first level won with its last stroke on the board, whose cell the
// highlight marks; the result's Next brings the second level: it comes up
// without a highlight, and the first move over its board marks the cell
// under the pointer.
TEST_F(PointerAndPopups, ANewLevelStartsWithoutTheLastBoardsHighlight) {
  ASSERT_NO_FATAL_FAILURE(fStartAnn(0, true));
  ASSERT_NO_FATAL_FAILURE(fPlayFirstLevel());
  ASSERT_NO_FATAL_FAILURE(fSolveBoard());
  ASSERT_TRUE(fHighlight().visible) << "the last stroke's cell is marked";
  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Finish", 2000));
  fClickControl("GP_Finish", game::PZ_WINDOW_FINISH::ID_NEXT);
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  fShot("new_level_no_highlight");
  EXPECT_FALSE(fHighlight().visible) << "the last board's highlight is still up";

  const MS_VECTOR2 cell = fCellPoint(1, 2);
  fMoveTo(static_cast<int>(cell.x), static_cast<int>(cell.y));
  fRunFrames(2);
  EXPECT_TRUE(fHighlight().visible);
  EXPECT_FLOAT_EQ(fHighlight().horizontalBar.fGetTransform()->position.y, fCell(1, 2)->fGetY());
  EXPECT_FLOAT_EQ(fHighlight().verticalBar.fGetTransform()->position.x, fCell(1, 2)->fGetX());
  fShot("new_level_first_move");
}

// The tutorial's tool step ends on the switch's press. Held there when another
// window takes the focus, the press loses its release to the pause menu; back
// on the board, the step that asks for crosses finds the switch on crosses,
// and left clicks on its cells cross them without a mistake.
TEST_F(PointerAndPopups, TheTutorialsToolStepLeavesTheSwitchOnCrossesWhenThePauseTakesItsRelease) {
  ASSERT_NO_FATAL_FAILURE(fStartAnn(0, false));
  ASSERT_NO_FATAL_FAILURE(fPlayFirstLevel());
  ASSERT_EQ(fTutorial()->fGetCurrentStep()->fGetType(), PZ_TUTORIAL_STEP::ENDLESS);
  fClickAt(kAsideX, kAsideY);
  ASSERT_EQ(fTutorial()->fGetCurrentStep()->fGetType(), PZ_TUTORIAL_STEP::CELL);
  for (const auto& [row, column] : fTutorial()->fGetCurrentStep()->fGetCells()) fClickCell(row, column, true);
  fLetCellsOpen();
  ASSERT_EQ(fTutorial()->fGetCurrentStep()->fGetType(), PZ_TUTORIAL_STEP::TOOL);

  const game::PZ_CONTROLS_PANEL& controls = fScene()->fGetControls();
  ASSERT_TRUE(controls.fIsFillTool());
  const MS_POINT2I at = fToolSwitchPoint();
  fMoveTo(at.x, at.y);
  fPressButton(true, 1, at.x, at.y);
  const PZ_TUTORIAL_STEP* crosses = fTutorial()->fGetCurrentStep();
  ASSERT_EQ(crosses->fGetType(), PZ_TUTORIAL_STEP::CELL_EMPTY) << "the press ends the tool step";
  ASSERT_NO_FATAL_FAILURE(fReleaseWhileTheFocusIsAway(1, at.x, at.y));
  ASSERT_EQ(fTutorial()->fGetCurrentStep(), crosses);
  EXPECT_FALSE(controls.fIsFillTool()) << "the step asks for crosses with the switch on fill";
  fShot("tutorial_tool_step_resumed_after_focus_loss");

  for (const auto& [row, column] : crosses->fGetCells()) {
    const MS_VECTOR2 centre = fCellPoint(row, column);
    fClickAt(static_cast<int>(centre.x), static_cast<int>(centre.y), 1);
  }
  fLetCellsOpen();
  EXPECT_EQ(fScene()->fGetResult().mistakes, 0);
  for (const auto& [row, column] : crosses->fGetCells())
    EXPECT_TRUE(fCell(row, column)->fIsOpened()) << row << " " << column;
  EXPECT_EQ(fTutorial()->fGetCurrentStep()->fGetType(), PZ_TUTORIAL_STEP::HINT);
}

// The pointer rests on a cell, whose row and column the highlight marks, when
// another window takes the focus: the level pauses under the pause menu. The
// pointer goes to Resume and clicks it; with the menu gone the highlight
// marks where the pointer is now, as a move there would: nothing over the
// first level's board, which lies below Resume, and the cell under Resume on
// the 20 x 20 board.
class HighlightAfterResume : public PointerAndPopups, public ::testing::WithParamInterface<bool> {
 protected:
  struct Shown {
    bool visible;
    float x, y;
  };
  static Shown fShown() {
    return {fHighlight().visible, fHighlight().verticalBar.fGetTransform()->position.x,
            fHighlight().horizontalBar.fGetTransform()->position.y};
  }
  static bool fOverTheBoard(const MS_VECTOR2& point) {
    const game::PZ_BOARD_SETTINGS& board = fScene()->fGetBoard();
    return board.cellOrigin.x <= point.x &&
           point.x <= board.cellOrigin.x + static_cast<float>(board.extent.x) &&
           board.cellOrigin.y <= point.y &&
           point.y <= board.cellOrigin.y + static_cast<float>(board.extent.y);
  }
};

TEST_P(HighlightAfterResume, TheHighlightFollowsThePointerNotThePause) {
  const bool big = GetParam();
  if (big) {
    ASSERT_NO_FATAL_FAILURE(fStartBigLevel());
  } else {
    ASSERT_NO_FATAL_FAILURE(fStartAnn(0, true));
    ASSERT_NO_FATAL_FAILURE(fPlayFirstLevel());
  }
  const MS_VECTOR2 rested = fCellPoint(1, 1);
  fMoveTo(static_cast<int>(rested.x), static_cast<int>(rested.y));
  ASSERT_TRUE(fHighlight().visible);
  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  fDeliver();
  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Menu"));
  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  fDeliver();
  const MS_VECTOR2 resume = fControlCentre("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESUME);
  ASSERT_EQ(fOverTheBoard(resume), big) << "Resume lies over the big board only";

  fClickControl("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESUME);
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  fShot(big ? "resume_highlight_big_board" : "resume_highlight_small_board");
  const Shown shown = fShown();
  EXPECT_EQ(shown.visible, big) << "the highlight is where the pause left it";
  if (big) {
    EXPECT_NE(shown.y, fCell(1, 1)->fGetY()) << "the highlight marks the row the pause left it on";
  }
  // A move to where the pointer is changes nothing.
  fMoveTo(static_cast<int>(resume.x), static_cast<int>(resume.y));
  const Shown moved = fShown();
  EXPECT_EQ(moved.visible, shown.visible);
  if (moved.visible) {
    EXPECT_FLOAT_EQ(moved.x, shown.x);
    EXPECT_FLOAT_EQ(moved.y, shown.y);
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, HighlightAfterResume, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& board) {
                           return board.param ? "Big" : "Small";
                         });

// A press taken on a control may leave it and come back while the button is
// held: released back on the control it acts once, released away from it it
// does nothing. A button (the pause button beside the board), a check box
// (Options' pointer box) and the tool switch.
enum class HeldControl { PAUSE_BUTTON, OPTIONS_CHECK_BOX, TOOL_SWITCH };

class PressLeftAndBack : public PointerAndPopups, public ::testing::WithParamInterface<HeldControl> {
 protected:
  // The control's screen reached; where the control is, and a place near it
  // that no control covers.
  void fReach(MS_POINT2I& at, MS_POINT2I& away) {
    if (GetParam() == HeldControl::OPTIONS_CHECK_BOX) {
      ASSERT_NO_FATAL_FAILURE(fStart());
      ASSERT_NE(fNewPlayer(L"Ann", true, 0, 2), nullptr);
      fClickControl("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
      ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
      const MS_VECTOR2 box = fControlCentre("Options", game::PZ_WINDOW_OPTIONS::ID_CURSOR);
      at = {static_cast<int>(box.x), static_cast<int>(box.y)};
      away = {at.x, at.y + 32};  // between the two check boxes
      return;
    }
    ASSERT_NO_FATAL_FAILURE(fStartAnn(0, true));
    ASSERT_NO_FATAL_FAILURE(fPlayFirstLevel());
    at = GetParam() == HeldControl::PAUSE_BUTTON ? MS_POINT2I{kPauseX, kPauseY} : fToolSwitchPoint();
    away = {kAsideX, kAsideY};
  }
  // What the control does has happened.
  static bool fActed(bool cursorBefore) {
    switch (GetParam()) {
      case HeldControl::PAUSE_BUTTON:
        return fWindows()->fIsShown("GP_Menu");
      case HeldControl::OPTIONS_CHECK_BOX:
        return fCursorBox()->fIsChecked() != cursorBefore;
      case HeldControl::TOOL_SWITCH:
        return !fScene()->fGetControls().fIsFillTool();
    }
    return false;
  }
  // The control shows its press: the pressed cell, under the on-look when on.
  static bool fLooksPressed() {
    if (GetParam() == HeldControl::PAUSE_BUTTON) {
      const MC_GUI_BUTTON5* button = fScene()->fGetControls().fGetPauseButton().fGetButton();
      return button != nullptr && button->fGetState() == BS_PRESSED;
    }
    const auto* box = dynamic_cast<const MC_GUI_CHECKBOX5*>(
        GetParam() == HeldControl::TOOL_SWITCH ? fScene()->fGetControls().fGetToolSwitch().fGetControl()
                                               : fCursorBox());
    if (box == nullptr) return false;
    return box->fGetState() == CS_PRESSED ||
           (box->fGetState() == CS_ON && box->fIsPressed() && box->fIsHoverWhileOn());
  }
  static const MC_GUI_CHECKBOX_INTERFACE* fCursorBox() {
    const MRV_GF::G_WINDOW* options = fWindows()->fFind("Options");
    return options == nullptr ? nullptr
                              : dynamic_cast<const MC_GUI_CHECKBOX_INTERFACE*>(
                                    options->fGetGuiRoot()->fFindById(game::PZ_WINDOW_OPTIONS::ID_CURSOR));
  }
};

TEST_P(PressLeftAndBack, ActsOnceWhenReleasedBackOnTheControlAndNeverAwayFromIt) {
  MS_POINT2I at, away;
  ASSERT_NO_FATAL_FAILURE(fReach(at, away));
  const bool cursorBefore = GetParam() == HeldControl::OPTIONS_CHECK_BOX && fCursorBox()->fIsChecked();
  fMoveTo(at.x - 3, at.y - 2);
  fMoveTo(at.x, at.y);
  fPressButton(true, 1, at.x, at.y);
  fMoveTo(away.x, away.y);
  fPressButton(false, 1, away.x, away.y);
  fRunFrames(10);
  EXPECT_FALSE(fActed(cursorBefore)) << "released away from the control";

  fMoveTo(at.x, at.y);
  fPressButton(true, 1, at.x, at.y);
  EXPECT_TRUE(fLooksPressed());
  fMoveTo(away.x, away.y);
  EXPECT_FALSE(fLooksPressed()) << "away from the control while its press is held";
  fMoveTo(at.x, at.y);
  EXPECT_TRUE(fLooksPressed()) << "back on the control";
  EXPECT_FALSE(fActed(cursorBefore)) << "before the release";
  fPressButton(false, 1, at.x, at.y);
  EXPECT_TRUE(fRunUntil([cursorBefore] { return fActed(cursorBefore); }))
      << "released back on the control after leaving it";
}

INSTANTIATE_TEST_SUITE_P(Controls, PressLeftAndBack,
                         ::testing::Values(HeldControl::PAUSE_BUTTON, HeldControl::OPTIONS_CHECK_BOX,
                                           HeldControl::TOOL_SWITCH),
                         [](const ::testing::TestParamInfo<HeldControl>& control) {
                           switch (control.param) {
                             case HeldControl::PAUSE_BUTTON:
                               return "PauseButton";
                             case HeldControl::OPTIONS_CHECK_BOX:
                               return "OptionsCheckBox";
                             case HeldControl::TOOL_SWITCH:
                               break;
                           }
                           return "ToolSwitch";
                         });

// A win without a hint and without a mistake, the third of each in a row,
// earns three trophies: the two runs' and, with their rewards, the first
// coin trophy. None covers the sweep or the finished picture held after it;
// then they come one at a time in that order, and the result after them.
TEST_F(PointerAndPopups, AWinsTrophiesPopUpAfterThePictureHeldInTheOrderEarned) {
  ASSERT_NO_FATAL_FAILURE(fStartAnn(0, true));
  game::PZ_PLAYER::sStatistics& statistics = ann->fGetStatistics();
  statistics.without_hint = statistics.without_hint_max = 2;
  statistics.without_error = statistics.without_error_max = 2;
  ASSERT_NO_FATAL_FAILURE(fPlayFirstLevel());
  const uint32_t backdrop = fPixels().fRgb(300, 600);
  ASSERT_NO_FATAL_FAILURE(fSolveBoard());
  ASSERT_TRUE(fScene()->fIsFinished());

  // The sweep over the picture ends and the result is due.
  const float sweep =
      fSecondsUntil([] { return !fManager()->fHoldsWinPopups() || fWindows()->fIsShown("Trophy_Get"); });
  ASSERT_GE(sweep, 0.0f);
  ASSERT_FALSE(fWindows()->fIsShown("Trophy_Get")) << "a trophy came up over the sweep";
  const float hold = fWindows()->fFind("GP_Finish")->fGetDelay(true);
  ASSERT_GE(hold, 1.0f);
  fRunSeconds(hold - 0.3f);
  fShot("win_picture_held_before_trophies");
  EXPECT_FALSE(fWindows()->fIsShown("Trophy_Get")) << "a trophy came up over the held picture";
  EXPECT_TRUE(fNearRgb(fPixels().fRgb(300, 600), backdrop, 4)) << "something dims the picture";
  const float rest = fSecondsUntil([] { return fWindows()->fIsShown("Trophy_Get"); });
  ASSERT_GE(rest, 0.0f) << fShownNames();
  EXPECT_GE(hold - 0.3f + rest, hold - 0.05f) << "the first trophy cut the hold short";

  const auto* popup = dynamic_cast<const game::PZ_WINDOW_TROPHY_GET*>(fWindows()->fFind("Trophy_Get"));
  ASSERT_NE(popup, nullptr);
  std::vector<std::wstring> titles;
  while (fRunUntil([] { return fWindows()->fIsShown("Trophy_Get"); }, 90)) {
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Trophy_Get"));
    EXPECT_FALSE(fWindows()->fIsShown("GP_Finish")) << "the result came before the trophies";
    const std::wstring title = popup->fGetTitle();
    if (titles.empty()) fShot("win_first_trophy");
    titles.push_back(title);
    fClickControl("Trophy_Get", game::PZ_WINDOW_TROPHY_GET::ID_CLOSE);
    ASSERT_TRUE(fRunUntil(
        [popup, &title] { return !fWindows()->fIsShown("Trophy_Get") || popup->fGetTitle() != title; }));
  }
  std::vector<std::wstring> earned;
  for (const char* name : {"pc_tr_without_hint", "tr_without_error", "tr_bronze_coin"})
    earned.push_back(game::fGetStringTable()->fGetWideText(name));
  EXPECT_EQ(titles, earned);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Finish", 2000));
}

}  // namespace
