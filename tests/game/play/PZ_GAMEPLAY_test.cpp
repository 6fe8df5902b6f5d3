#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/play/GameplayStage.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"

using play_test::GameplayStage;
using Places = std::vector<std::string>;

namespace {

// A stroke from the start cell towards the release cell runs along the axis
// with the larger distance; a tie goes along the row.
struct StrokeCase {
  const char* name;
  std::pair<int, int> start;
  std::pair<int, int> end;
  Places opened;
};

class GameplayStroke : public GameplayStage, public ::testing::WithParamInterface<StrokeCase> {};

}  // namespace

TEST_P(GameplayStroke, RunsAlongTheLongerAxisOfTheDrag) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  const StrokeCase& c = GetParam();
  fDrag({{fX(c.start.second), fY(c.start.first)},
         {fX((c.start.second + c.end.second) / 2), fY((c.start.first + c.end.first) / 2)},
         {fX(c.end.second), fY(c.end.first)}});
  EXPECT_EQ(fOpened(), c.opened);
  EXPECT_FALSE(scene->fIsDragging());
  EXPECT_TRUE(scene->fGetSelection().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameplayStroke,
    ::testing::Values(
        StrokeCase{"ThreeRightOneDownGoesAlongTheRow", {0, 0}, {1, 3}, {"0,0", "0,1", "0,2", "0,3"}},
        StrokeCase{"OneRightThreeDownGoesAlongTheColumn", {0, 0}, {3, 1}, {"0,0", "1,0", "2,0", "3,0"}},
        StrokeCase{"ATieGoesAlongTheRow", {1, 1}, {3, 3}, {"1,1", "1,2", "1,3"}},
        StrokeCase{"LeftwardsAlongTheRow", {1, 4}, {1, 2}, {"1,2", "1,3", "1,4"}}),
    [](const ::testing::TestParamInfo<StrokeCase>& info) { return std::string(info.param.name); });

// The pointer picks the cell drawn under it: the cells after a block gap sit
// 4 pixels further on, and a pointer in the gap keeps to the block before it.
TEST_F(GameplayStage, ThePointerPicksTheCellAsDrawnAcrossTheBlockGaps) {
  ASSERT_NO_FATAL_FAILURE(fStart("levels gaps.xml"));
  ASSERT_FLOAT_EQ(fCell(0, 5)->fGetCenter().x, 529.0f);
  const struct {
    int at;
    int cell;
  } cases[] = {{361, 0}, {509, 4}, {511, 4}, {513, 4}, {514, 5}, {543, 5}, {545, 6}, {633, 8}, {663, 9}};
  for (const auto& c : cases) {
    fMove(c.at, 375);
    EXPECT_EQ(scene->fGetHoverColumn(), c.cell) << "x " << c.at;
    EXPECT_EQ(scene->fGetHoverRow(), 0) << "x " << c.at;
    fMove(375, c.at);
    EXPECT_EQ(scene->fGetHoverRow(), c.cell) << "y " << c.at;
    EXPECT_EQ(scene->fGetHoverColumn(), 0) << "y " << c.at;
  }
  fClick(543, 543);
  EXPECT_EQ(fOpened(), Places{"5,5"}) << "a press on the far edge of a cell after the gap opens that cell";
}

TEST_F(GameplayStage, LeavingTheBoardWhileDraggingKeepsTheLastCellAndTheReleaseAppliesUpToIt) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fDrag({{fX(0), fY(1)}, {fX(2), fY(1)}, {fX(4) + 200, fY(1)}});
  EXPECT_EQ(fOpened(), (Places{"1,0", "1,1", "1,2"}));
}

// A stroke is applied only by the release of the button that began it: a
// click of the other button beside the board, or a key, leaves it held with
// its marks, and its own button's release applies it.
TEST_F(GameplayStage, OnlyTheReleaseOfTheButtonThatBeganAStrokeAppliesIt) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  const int beside = fX(4) + 200;
  fMove(fX(0), fY(1));
  sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, fX(0), fY(1));
  fPump();
  fMove(fX(2), fY(1));
  fMove(beside, fY(1));
  sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, beside, fY(1));
  sdltest::fPushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, beside, fY(1));
  sdltest::fPushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  sdltest::fPushKey(SDL_KEYUP, SDL_SCANCODE_SPACE);
  fPump();
  EXPECT_TRUE(fOpened().empty());
  EXPECT_TRUE(scene->fIsDragging());
  EXPECT_EQ(scene->fGetSelection().size(), 3u);
  sdltest::fPushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, beside, fY(1));
  fPump();
  EXPECT_EQ(fOpened(), (Places{"1,0", "1,1", "1,2"}));
  EXPECT_FALSE(scene->fIsDragging());
}

namespace {

// One stroke held by a button while the other button is pressed on the
// board, in each order of the two releases. A left stroke along a filled row
// (the fill tool) or a right one along an empty row (the cross tool) is
// correct, so any mistake comes from the other button's press.
struct HeldStrokeCase {
  const char* name;
  Uint8 strokeButton;
  bool otherReleasedFirst;
  int row;
  int tool;
};

class GameplayHeldStroke : public GameplayStage, public ::testing::WithParamInterface<HeldStrokeCase> {};

}  // namespace

TEST_P(GameplayHeldStroke, APressOfTheOtherButtonLeavesTheHeldStrokeAsItIs) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  const HeldStrokeCase& c = GetParam();
  const Uint8 other = c.strokeButton == SDL_BUTTON_LEFT ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
  const int y = fY(c.row);
  fMove(fX(0), y);
  sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, c.strokeButton, fX(0), y);
  fPump();
  EXPECT_EQ(scene->fMarksFill(), c.tool == 1) << "the marks show the stroke's tool from its press on";
  fMove(fX(2), y);
  fMove(fX(3), y);
  sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, other, fX(3), y);
  fPump();
  EXPECT_TRUE(scene->fIsDragging());
  EXPECT_EQ(scene->fGetTool(), c.tool);
  EXPECT_EQ(scene->fMarksFill(), c.tool == 1);
  EXPECT_EQ(scene->fGetSelection().size(), 4u) << "the held stroke keeps its start";
  fMove(fX(4), y);
  EXPECT_EQ(scene->fGetSelection().size(), 5u);

  const Places row{std::to_string(c.row) + ",0", std::to_string(c.row) + ",1", std::to_string(c.row) + ",2",
                   std::to_string(c.row) + ",3", std::to_string(c.row) + ",4"};
  const Uint8 releases[2] = {c.otherReleasedFirst ? other : c.strokeButton,
                             c.otherReleasedFirst ? c.strokeButton : other};
  for (const Uint8 button : releases) {
    sdltest::fPushButton(SDL_MOUSEBUTTONUP, button, fX(4), y);
    fPump();
    const bool applied = button == c.strokeButton || !c.otherReleasedFirst;
    EXPECT_EQ(fOpened(), applied ? row : Places{})
        << "after the " << (button == SDL_BUTTON_LEFT ? "left" : "right") << " release";
    EXPECT_EQ(scene->fIsDragging(), !applied);
  }
  EXPECT_EQ(scene->fGetResult().mistakes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, GameplayHeldStroke,
    ::testing::Values(HeldStrokeCase{"LeftHeldRightClickedInside", SDL_BUTTON_LEFT, true, 1, 1},
                      HeldStrokeCase{"LeftReleasedWhileRightIsDown", SDL_BUTTON_LEFT, false, 1, 1},
                      HeldStrokeCase{"RightHeldLeftClickedInside", SDL_BUTTON_RIGHT, true, 2, 0},
                      HeldStrokeCase{"RightReleasedWhileLeftIsDown", SDL_BUTTON_RIGHT, false, 2, 0}),
    [](const ::testing::TestParamInfo<HeldStrokeCase>& info) { return std::string(info.param.name); });

TEST_F(GameplayStage, SelectionNumbersTheCellsOfTheStrokeWhileItIsDragged) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fMove(fX(1), fY(0));
  sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, fX(1), fY(0));
  fPump();
  fMove(fX(3), fY(0));
  EXPECT_TRUE(scene->fIsDragging());
  ASSERT_EQ(scene->fGetSelection().size(), 3u);
  EXPECT_EQ(scene->fGetSelection().back(), fCell(0, 3));
  EXPECT_TRUE(scene->fGetControls().fGetResetButton().fIsArmed());
}

TEST_F(GameplayStage, TheRightButtonUsesTheToolTheSwitchDoesNotShow) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fClickCell(3, 0, SDL_BUTTON_RIGHT);
  EXPECT_EQ(fCell(3, 0)->fGetShown(), game::PZ_ELEMENT::EMPTY);
  EXPECT_EQ(scene->fGetResult().mistakes, 0);
  fClickCell(3, 1);
  EXPECT_EQ(fCell(3, 1)->fGetShown(), game::PZ_ELEMENT::EMPTY);
  EXPECT_EQ(scene->fGetResult().mistakes, 1) << "filling an empty cell is a mistake";
  EXPECT_EQ(scene->fGetResult().earned, 0) << "and earns nothing";
}

TEST_F(GameplayStage, ACrossOnAFilledCellIsAMistakeThatStillPays) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fClickCell(0, 2, SDL_BUTTON_RIGHT);
  EXPECT_EQ(fCell(0, 2)->fGetShown(), game::PZ_ELEMENT::FILLED);
  EXPECT_EQ(scene->fGetResult().mistakes, 1);
  EXPECT_EQ(scene->fGetResult().earned, 1);
  fClickCell(0, 3);
  EXPECT_EQ(scene->fGetResult().earned, 2) << "a correct fill pays too";
}

TEST_F(GameplayStage, TheToolSwitchFlipsTheLeftButtonsTool) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  ASSERT_TRUE(scene->fGetControls().fIsFillTool());
  fMove(65, 305);
  fClick(65, 305);
  EXPECT_FALSE(scene->fGetControls().fIsFillTool());
  fClickCell(4, 4);
  EXPECT_EQ(fCell(4, 4)->fGetShown(), game::PZ_ELEMENT::EMPTY);
  EXPECT_EQ(scene->fGetResult().mistakes, 0);
  scene->fGetControls().fSetBlocks(false, true, false, false);
  fClick(65, 305);
  EXPECT_FALSE(scene->fGetControls().fIsFillTool()) << "a blocked switch keeps its tool";
}

TEST_F(GameplayStage, HintsAreEarnedPastEachFifthOfTheFilledCells) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  std::vector<int> available;
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 5; ++column) {
      if (row == 1 && column == 4) break;  // the last cell would win
      fClickCell(row, column);
      available.push_back(scene->fGetResult().hintsAvailable);
    }
  EXPECT_EQ(available, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4}));
  EXPECT_EQ(scene->fGetResult().hintsGranted, 4);
}

TEST_F(GameplayStage, AnEarnedHintFliesToAHiddenFilledCellAndOpensIt) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  for (int column = 0; column < 3; ++column) fClickCell(0, column);
  ASSERT_EQ(scene->fGetResult().hintsAvailable, 1);
  fFrames(10);  // the hint button slides in
  fClick(100, 600);
  fFrames(5);  // it slides away, then the hint flies
  EXPECT_TRUE(scene->fIsInputLocked()) << "the board waits for the hint";
  EXPECT_EQ(scene->fGetResult().hintsAvailable, 0);
  EXPECT_EQ(scene->fGetResult().hintsUsed, 1);
  const size_t before = fOpened().size();
  fClickCell(4, 4);
  EXPECT_EQ(fOpened().size(), before) << "presses during the flight are ignored";
  fFrames(60);
  EXPECT_FALSE(scene->fIsInputLocked());
  EXPECT_EQ(fOpened().size(), before + 1);
  EXPECT_EQ(scene->fGetResult().earned, 4) << "the hinted cell pays like any other";
}

// With every hidden filled cell held (as a tutorial step holds them) the
// hint has nowhere to go: nothing flies, the hint is kept, and its button
// comes back and works once a cell is free again.
TEST_F(GameplayStage, AHintWithNothingToOpenKeepsTheHintAndBringsItsButtonBack) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  for (int column = 0; column < 3; ++column) fClickCell(0, column);
  ASSERT_EQ(scene->fGetResult().hintsAvailable, 1);
  fFrames(10);
  std::vector<game::PZ_ELEMENT*> held;
  for (game::PZ_ELEMENT* cell : scene->fGetField().fGetCells())
    if (cell->fIsFilled() && !cell->fIsOpened()) held.push_back(cell);
  for (game::PZ_ELEMENT* cell : held) cell->fSetBlocked(true);
  fClick(100, 600);
  fFrames(10);
  EXPECT_TRUE(scene->fGetEffects().fIsEmpty());
  EXPECT_FALSE(scene->fIsInputLocked());
  EXPECT_EQ(scene->fGetResult().hintsAvailable, 1);
  EXPECT_EQ(scene->fGetResult().hintsUsed, 0);
  for (game::PZ_ELEMENT* cell : held) cell->fSetBlocked(false);
  fClick(100, 600);
  fFrames(5);
  EXPECT_FALSE(scene->fGetEffects().fIsEmpty()) << "the button came back and flies the hint";
  fFrames(60);
  EXPECT_EQ(fOpened().size(), 4u);
}

TEST_F(GameplayStage, UnloadingDuringAHintFlightEndsItWithoutTouchingTheNextLevel) {
  ASSERT_NO_FATAL_FAILURE(fStartAHintFlight());
  scene->fRestartLevel();
  EXPECT_TRUE(scene->fGetEffects().fIsEmpty());
  EXPECT_FALSE(scene->fIsInputLocked());
  fFrames(60);
  EXPECT_TRUE(fOpened().empty()) << "the old flight opened a cell of the new level";
  EXPECT_EQ(scene->fGetResult().hintsUsed, 0);
}

// Leaving the level frees its cells while the hint is still on its way; the
// frames that follow with no level, and the next load, must not meet the flight.
TEST_F(GameplayStage, UnloadingDuringAHintFlightLeavesNothingForTheFramesAfter) {
  ASSERT_NO_FATAL_FAILURE(fStartAHintFlight());
  EXPECT_TRUE(scene->fUnloadLevel());
  EXPECT_TRUE(scene->fGetEffects().fIsEmpty());
  EXPECT_FALSE(scene->fIsInputLocked());
  fFrames(60);
  ASSERT_NO_FATAL_FAILURE(fStart());
  fFrames(60);
  EXPECT_TRUE(fOpened().empty()) << "the old flight opened a cell of the next level";
  EXPECT_EQ(scene->fGetResult().hintsUsed, 0);
}

// A level that ends while a hint is in the air keeps the board it ended
// with: the hint opens nothing, is not counted and unlocks nothing.
TEST_F(GameplayStage, AHintLandingOnAnEndedLevelOpensNothingAndLeavesTheBoardLocked) {
  ASSERT_NO_FATAL_FAILURE(fStartAHintFlight());
  const std::vector<std::string> opened = fOpened();
  const int hintUse = host.hintsUsed;
  scene->fFinish(false);
  fFrames(60);
  ASSERT_TRUE(scene->fGetEffects().fIsEmpty()) << "the hint has landed";
  EXPECT_TRUE(scene->fIsInputLocked());
  EXPECT_EQ(fOpened(), opened);
  EXPECT_EQ(host.hintsUsed, hintUse);
  fClickCell(1, 4);
  EXPECT_EQ(fOpened(), opened) << "the ended level took a stroke";
}

TEST_F(GameplayStage, ReleasingAStrokeOnTheArmedResetButtonCancelsIt) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fDrag({{fX(0), fY(0)}, {fX(2), fY(0)}, {80, 500}});
  EXPECT_TRUE(fOpened().empty());
  EXPECT_FALSE(scene->fIsDragging());
  EXPECT_FALSE(scene->fGetControls().fGetResetButton().fIsArmed());
  fDrag({{fX(0), fY(0)}, {fX(2), fY(0)}, {80, 500}, {fX(2), fY(0)}});
  EXPECT_EQ(fOpened(), (Places{"0,0", "0,1", "0,2"})) << "onto the button and off again applies";
}

TEST_F(GameplayStage, AStrokeThatLosesAndThenCompletesTheBoardStaysLost) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fDrag({{fX(0), fY(0)}, {fX(4), fY(0)}});
  fDrag({{fX(0), fY(1)}, {fX(3), fY(1)}});
  scene->fSetAllowedMistakes(1);
  fDrag({{fX(4), fY(2)}, {fX(4), fY(1)}});
  EXPECT_TRUE(scene->fIsFinished());
  EXPECT_EQ(fCell(1, 4)->fGetShown(), game::PZ_ELEMENT::FILLED) << "the stroke goes on after the loss";
  EXPECT_FALSE(scene->fGetField().fIsSweeping()) << "a lost board is not won";
  EXPECT_TRUE(windows->fIsShown("Confirm_SecondChance"));
}

TEST_F(GameplayStage, CompletingTheBoardWinsAndLocksTheBoard) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  EXPECT_EQ(scene->fGetResult().picture, "stripes") << "the result carries the picture's name";
  fDrag({{fX(0), fY(0)}, {fX(4), fY(0)}});
  fDrag({{fX(0), fY(1)}, {fX(4), fY(1)}});
  EXPECT_TRUE(scene->fIsFinished());
  EXPECT_TRUE(scene->fIsInputLocked());
  EXPECT_TRUE(scene->fGetField().fIsSweeping());
  fClickCell(3, 3);
  EXPECT_EQ(fCell(3, 3)->fGetShown(), game::PZ_ELEMENT::HIDDEN);
}

// The game hears of the win once, with the level's figures, while the
// winning sweep starts and the music gives way to the win's sound.
TEST_F(GameplayStage, AWinIsReportedOnceWithTheLevelsFigures) {
  host.level = 1;
  host.soundLength = 0.5f;
  ASSERT_NO_FATAL_FAILURE(fStart());
  fClickCell(3, 0);  // one mistake
  fFrames(30);
  fDrag({{fX(0), fY(0)}, {fX(4), fY(0)}});
  fDrag({{fX(0), fY(1)}, {fX(4), fY(1)}});
  ASSERT_TRUE(scene->fIsFinished());
  ASSERT_EQ(host.wins.size(), 1u);
  const game::PZ_LEVEL_RESULT& won = host.wins.front();
  EXPECT_EQ(won.levelId, 1);
  EXPECT_EQ(won.mistakes, 1);
  EXPECT_EQ(won.earned, 10);
  EXPECT_EQ(won.hintsUsed, 0);
  EXPECT_GT(won.time, 0.5f);
  EXPECT_GT(host.sweep, 0.0f);
  EXPECT_EQ(host.musicShare, 0.5f);
  EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "levelwin"), 1);
  EXPECT_EQ(host.losses, 0);
  fFrames(20);
  EXPECT_EQ(host.musicShare, 0.5f) << "the win's sound still plays";
  fFrames(20);
  EXPECT_EQ(host.musicShare, 1.0f) << "the win's sound has played";
  EXPECT_EQ(host.wins.size(), 1u);
}

TEST_F(GameplayStage, PausedTheSceneStandsStillButResumesOnlyWhileLoaded) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  const float time = scene->fGetResult().time;
  scene->fPause();
  fFrames(5);
  EXPECT_EQ(scene->fGetResult().time, time);
  fClickCell(0, 0);
  EXPECT_TRUE(fOpened().empty());
  scene->fResume();
  fFrames(6);
  EXPECT_NEAR(scene->fGetResult().time, time + 0.1f, 1e-4f);
  EXPECT_TRUE(scene->fUnloadLevel());
  EXPECT_EQ(scene->fGetResult().picture, "") << "no picture name outlives its level";
  EXPECT_FALSE(scene->fUnloadLevel());
  scene->fPause();
  scene->fResume();
  EXPECT_TRUE(scene->mPaused);
}

TEST_F(GameplayStage, ALevelTheGameHasNoRecordsOfDoesNotLoad) {
  host.hasRecords = false;
  EXPECT_FALSE(scene->fLoadLevel(play_test::kLevelName));
  EXPECT_FALSE(scene->mLoaded);
}

namespace {

// The loss questions: the second-chance offer comes first while the level
// has its record; its answers restart or leave through the curtain.
struct LossAnswer {
  const char* name;
  int answer;
  bool restarted;
  bool leaves;
};

// Three crosses on empty cells in one stroke: the third mistake loses.
class LosingStage : public GameplayStage {
 protected:
  void fLose() {
    fDrag({{fX(0), fY(3)}, {fX(2), fY(3)}});
    ASSERT_TRUE(scene->fIsFinished());
  }
  // Frames of the board and of the windows together, as the game runs them.
  void fRun(int frames) {
    for (int i = 0; i < frames; ++i) {
      fPump();
      windows->fUpdate();
    }
  }
};

class GameplayLoss : public LosingStage, public ::testing::WithParamInterface<LossAnswer> {};

}  // namespace

TEST_F(LosingStage, TheThirdMistakeAsksTheSecondChanceQuestionAndLocksTheBoard) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  ASSERT_EQ(scene->fGetAllowedMistakes(), 3);
  fClickCell(3, 0);
  fClickCell(3, 1);
  EXPECT_FALSE(windows->fIsShown("Confirm_SecondChance"));
  fClickCell(3, 2);
  for (int column = 0; column < 3; ++column)
    EXPECT_TRUE(scene->fGetField().fGetCell(3, column)->fIsMistake())
        << "the sign stays on the cell " << column;
  EXPECT_FALSE(scene->fGetField().fGetCell(3, 3)->fIsMistake());
  EXPECT_TRUE(windows->fIsShown("Confirm_SecondChance"));
  EXPECT_TRUE(scene->fIsInputLocked());
  EXPECT_EQ(host.losses, 1) << "the game hears of the loss once";
  EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "levelloose"), 1);
  fSettleWindows();
  EXPECT_FALSE(scene->mPaused) << "the question waits for the mistake panel's last sign";
  for (int frame = 0; frame < 400 && !scene->mPaused; ++frame) {
    fPump();
    windows->fUpdate();
  }
  EXPECT_TRUE(scene->mPaused) << "the question pauses the board once it is up";
  EXPECT_EQ(scene->fGetAmbient().fGetMistakes().fGetRevealTime(), 0.0f) << "every sign is shown";
}

TEST_P(GameplayLoss, EachSecondChanceAnswerLeadsOn) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  ASSERT_NO_FATAL_FAILURE(fLose());
  scene->fOnSecondChanceAnswer(GetParam().answer);
  EXPECT_EQ(!scene->fIsFinished() && scene->mLoaded, GetParam().restarted);
  EXPECT_EQ(windows->fIsShown("Fade_Transition"), GetParam().leaves);
  fSettleWindows();
  EXPECT_EQ(scene->mLoaded, GetParam().restarted) << "leaving unloads the level under the curtain";
}

INSTANTIATE_TEST_SUITE_P(Answers, GameplayLoss,
                         ::testing::Values(LossAnswer{"PlayAgain", 1, true, false},
                                           LossAnswer{"BackToTheLevels", 0, false, true},
                                           LossAnswer{"TheFourthButtonAlsoLeaves", -1, false, true}),
                         [](const ::testing::TestParamInfo<LossAnswer>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(LosingStage, WithoutHeartsAnyAnswerLeavesForTheLevelList) {
  host.hearts = 0;
  ASSERT_NO_FATAL_FAILURE(fStart());
  ASSERT_NO_FATAL_FAILURE(fLose());
  scene->fOnSecondChanceAnswer(1);
  EXPECT_TRUE(windows->fIsShown("Confirm_Restart_NoHealth"));
  scene->fOnRestartNoHealthAnswer(true);
  EXPECT_TRUE(windows->fIsShown("Fade_Transition"));
}

TEST_F(GameplayStage, AStrokeHeldWhileTheLevelRestartsEndsWithTheOldCells) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fMove(fX(0), fY(0));
  sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, fX(0), fY(0));
  fPump();
  fMove(fX(3), fY(0));
  ASSERT_EQ(scene->fGetSelection().size(), 4u);
  scene->fRestartLevel();
  EXPECT_TRUE(scene->fGetSelection().empty());
  EXPECT_FALSE(scene->fIsDragging());
  sdltest::fPushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, fX(3), fY(0));
  fPump();
  EXPECT_TRUE(fOpened().empty()) << "the old stroke reached the new level";
}

TEST_F(GameplayStage, ABonusCellPaysAtOnceAndItsCoinPaysOnArrival) {
  ASSERT_NO_FATAL_FAILURE(fStart("levels bonus.xml"));
  ASSERT_TRUE(fCell(0, 0)->fIsBonus());
  fClickCell(0, 0);
  EXPECT_EQ(scene->fGetResult().earned, 1);
  EXPECT_EQ(scene->fGetBonuses().size(), 1u);
  fFrames(30);
  EXPECT_EQ(scene->fGetResult().earned, 11);
  fFrames(30);
  EXPECT_TRUE(scene->fGetBonuses().empty()) << "the coin goes when its label has faded";
}

// The coins that land after the win still count in the win the game hears of.
TEST_F(GameplayStage, AFlyingCoinDelaysTheResultWindowUntilItsLastStep) {
  ASSERT_NO_FATAL_FAILURE(fStart("levels bonus.xml"));
  fDrag({{fX(0), fY(0)}, {fX(4), fY(0)}});
  fDrag({{fX(0), fY(1)}, {fX(4), fY(1)}});
  ASSERT_TRUE(scene->fIsFinished());
  bool shownEarly = false;
  for (int frame = 0; frame < 300 && !scene->fGetBonuses().empty(); ++frame) {
    fPump();
    shownEarly = shownEarly || windows->fIsShown("GP_Finish");
  }
  EXPECT_FALSE(shownEarly);
  EXPECT_TRUE(scene->fGetBonuses().empty());
  for (int frame = 0; frame < 300 && !windows->fIsShown("GP_Finish"); ++frame) fPump();
  EXPECT_TRUE(windows->fIsShown("GP_Finish"));
  EXPECT_GT(scene->fGetResult().earned, 10);
  ASSERT_EQ(host.wins.size(), 1u);
  EXPECT_EQ(host.wins.front().earned, scene->fGetResult().earned);
}

// The coins still flying at the win count toward the win the game hears of
// (its trophies come with this win, not the next) and are counted once. The
// flights still land on the board's counter.
TEST_F(GameplayStage, CoinsStillFlyingAtTheWinCountTowardItOnce) {
  ASSERT_NO_FATAL_FAILURE(fStart("levels bonus.xml"));
  fDrag({{fX(0), fY(0)}, {fX(4), fY(0)}});
  fDrag({{fX(0), fY(1)}, {fX(4), fY(1)}});
  ASSERT_TRUE(scene->fIsFinished());
  ASSERT_FALSE(scene->fGetBonuses().empty()) << "coins are still flying";
  // Ten cells at 1 and ten coins at 10.
  ASSERT_EQ(host.wins.size(), 1u);
  EXPECT_EQ(host.wins.front().earned, 110);
  EXPECT_EQ(scene->fGetResult().earned, 110);
  for (int frame = 0; frame < 300 && !windows->fIsShown("GP_Finish"); ++frame) fPump();
  ASSERT_TRUE(windows->fIsShown("GP_Finish"));
  EXPECT_EQ(scene->fGetResult().earned, 110) << "a coin was paid twice";
  EXPECT_EQ(scene->fGetAmbient().fGetCurrency().value, 110) << "the counter shows every coin landed";
}

TEST_F(GameplayStage, UnloadingEndsTheCoinsStillFlying) {
  ASSERT_NO_FATAL_FAILURE(fStart("levels bonus.xml"));
  fDrag({{fX(0), fY(0)}, {fX(4), fY(0)}});
  ASSERT_FALSE(scene->fGetBonuses().empty());
  scene->fUnloadLevel();
  EXPECT_TRUE(scene->fGetBonuses().empty());
  EXPECT_TRUE(scene->fGetEffects().fIsEmpty());
}

namespace {

// The level is left while the loss question still waits for the mistake
// panel's last sign: the focus goes, the pause menu opens over the board, and
// the player restarts from it or leaves for the level list and picks a level.
struct LeaveBeforeTheQuestion {
  const char* name;
  bool restart;
};

void PrintTo(const LeaveBeforeTheQuestion& c, std::ostream* os) { *os << c.name; }

class GameplayLeftBeforeTheQuestion : public LosingStage,
                                      public ::testing::WithParamInterface<LeaveBeforeTheQuestion> {};

}  // namespace

TEST_P(GameplayLeftBeforeTheQuestion, TheQuestionNeverComesUpOverTheNextLevel) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  ASSERT_NO_FATAL_FAILURE(fLose());
  ASSERT_GT(scene->fGetAmbient().fGetMistakes().fGetRevealTime(), 0.0f) << "the last sign is still coming";
  host.fPauseScene();
  windows->fShow("GP_Menu", false);
  if (GetParam().restart) {
    host.fRestartLevel();
  } else {
    scene->fUnloadLevel();
    scene->fHide();
    ASSERT_NO_FATAL_FAILURE(fStart("levels bonus.xml"));
  }
  windows->fHide("GP_Menu", false);
  host.fResumeScene();
  fRun(400);
  EXPECT_FALSE(windows->fIsShown("Confirm_SecondChance"));
  EXPECT_FALSE(scene->mPaused) << "the old question paused the next level";
  EXPECT_FALSE(scene->fIsFinished());
  fClickCell(0, 0);
  EXPECT_EQ(fOpened(), Places{"0,0"}) << "the next level plays";
}

INSTANTIATE_TEST_SUITE_P(Ways, GameplayLeftBeforeTheQuestion,
                         ::testing::Values(LeaveBeforeTheQuestion{"RestartFromThePauseMenu", true},
                                           LeaveBeforeTheQuestion{"LeaveForTheLevelList", false}),
                         [](const ::testing::TestParamInfo<LeaveBeforeTheQuestion>& info) {
                           return std::string(info.param.name);
                         });

namespace {

// Something of the level still on its way when the level is unloaded and
// another one loaded: the hint button sliding away before its hint flies,
// the hint flying, the coins of a stroke flying to the counter, a won
// board's sweep with its coins still delaying the result window.
enum class Underway { HINT_PRESSED, HINT_FLYING, COINS_FLYING, WON_COINS_FLYING };

struct UnloadCase {
  const char* name;
  Underway underway;
  const char* first;
  const char* next;
};

void PrintTo(const UnloadCase& c, std::ostream* os) { *os << c.name; }

class GameplayUnloadUnderway : public GameplayStage, public ::testing::WithParamInterface<UnloadCase> {
 protected:
  void fEarnAHint() {
    for (int column = 0; column < 3; ++column) fClickCell(0, column);
    ASSERT_EQ(scene->fGetResult().hintsAvailable, 1);
    fFrames(10);  // the hint button slides in
  }
  void fSetUnderway(Underway underway) {
    if (underway == Underway::COINS_FLYING || underway == Underway::WON_COINS_FLYING) {
      fDrag({{fX(0), fY(0)}, {fX(4), fY(0)}});
      ASSERT_EQ(scene->fGetBonuses().size(), 5u);
      if (underway == Underway::COINS_FLYING) return;
      fDrag({{fX(0), fY(1)}, {fX(4), fY(1)}});
      ASSERT_TRUE(scene->fIsFinished());
      ASSERT_TRUE(scene->fGetField().fIsSweeping());
      fFrames(10);  // the sweep ends while coins still fly: the result window waits
      ASSERT_FALSE(scene->fGetBonuses().empty());
      ASSERT_FALSE(windows->fIsShown("GP_Finish"));
      return;
    }
    ASSERT_NO_FATAL_FAILURE(fEarnAHint());
    fMove(100, 600);
    sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 600);
    fPump();
    ASSERT_TRUE(scene->fGetEffects().fIsEmpty()) << "the button has only begun to slide away";
    if (underway == Underway::HINT_PRESSED) return;
    sdltest::fPushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 600);
    fFrames(5);
    ASSERT_TRUE(scene->fIsInputLocked());
    ASSERT_FALSE(scene->fGetEffects().fIsEmpty());
  }
};

}  // namespace

TEST_P(GameplayUnloadUnderway, NothingOfTheOldLevelTouchesTheNextOne) {
  const UnloadCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(fStart(c.first));
  ASSERT_NO_FATAL_FAILURE(fSetUnderway(c.underway));
  ASSERT_TRUE(scene->fUnloadLevel());
  scene->fHide();
  ASSERT_NO_FATAL_FAILURE(fStart(c.next));
  EXPECT_TRUE(scene->fGetEffects().fIsEmpty());
  EXPECT_TRUE(scene->fGetBonuses().empty());
  EXPECT_FALSE(scene->fIsInputLocked());
  fFrames(120);
  EXPECT_TRUE(fOpened().empty()) << "a flight of the old level opened a cell of the next";
  EXPECT_EQ(scene->fGetResult().earned, 0);
  EXPECT_EQ(scene->fGetAmbient().fGetCurrency().value, 0);
  EXPECT_EQ(scene->fGetResult().hintsUsed, 0);
  EXPECT_TRUE(scene->fGetEffects().fIsEmpty());
  EXPECT_FALSE(windows->fIsShown("GP_Finish")) << "the old level's result opened over the next";
  EXPECT_FALSE(scene->fIsFinished());
  fClickCell(0, 0);
  EXPECT_EQ(fOpened(), Places{"0,0"}) << "the next level takes presses";
}

INSTANTIATE_TEST_SUITE_P(
    Flights, GameplayUnloadUnderway,
    ::testing::Values(
        UnloadCase{"HintButtonSliding", Underway::HINT_PRESSED, "levels small.xml", "levels bonus.xml"},
        UnloadCase{"HintFlying", Underway::HINT_FLYING, "levels small.xml", "levels bonus.xml"},
        UnloadCase{"CoinsFlying", Underway::COINS_FLYING, "levels bonus.xml", "levels small.xml"},
        UnloadCase{"WonWithCoinsFlying", Underway::WON_COINS_FLYING, "levels bonus.xml", "levels small.xml"}),
    [](const ::testing::TestParamInfo<UnloadCase>& info) { return std::string(info.param.name); });
