#include "game/play/PZ_ELEMENT.h"

#include <gtest/gtest.h>

#include "engine/core/MR_RESULTS.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_TIMER.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/RecordingProcessListener.h"

using game::PZ_ELEMENT;
using play_test::RecordingProcessListener;
using Strings = std::vector<std::string>;

namespace {

bool fParked(const MRV_GF::G_ANIMATION& picture) {
  return picture.fGetTransform()->position.x == PZ_ELEMENT::PARKED &&
         picture.fGetTransform()->position.y == PZ_ELEMENT::PARKED;
}

// Points the engine's pointer position at a place of the test's own.
class PointerAt {
 public:
  PointerAt() : previous(MRV::gMousePosition) { MRV::gMousePosition = &point; }
  ~PointerAt() { MRV::gMousePosition = previous; }
  void fMove(int x, int y) { point.fSet(x, y); }

 private:
  MRV::MS_POINT2I point;
  const MRV::MS_POINT2I* previous;
};

}  // namespace

TEST(PuzzleCell, RevealGivesTheTrueStateAndReportsTheGuess) {
  struct Case {
    int solution;
    bool fill;
    int result;
    int shown;
  } cases[] = {
      {PZ_ELEMENT::FILLED, true, 1, PZ_ELEMENT::FILLED}, {PZ_ELEMENT::FILLED, false, 2, PZ_ELEMENT::FILLED},
      {PZ_ELEMENT::EMPTY, false, 1, PZ_ELEMENT::EMPTY},  {PZ_ELEMENT::EMPTY, true, 2, PZ_ELEMENT::EMPTY},
      {PZ_ELEMENT::GIVEN, true, 0, PZ_ELEMENT::GIVEN},   {PZ_ELEMENT::GIVEN, false, 0, PZ_ELEMENT::GIVEN}};
  for (const Case& c : cases) {
    PZ_ELEMENT cell(c.solution, 2, 3);
    EXPECT_EQ(cell.fIsOpened(), c.solution == PZ_ELEMENT::GIVEN);
    EXPECT_EQ(cell.fIsFilled(), c.solution == PZ_ELEMENT::FILLED);
    EXPECT_EQ(c.fill ? cell.fOpenAsFilled(0) : cell.fOpenAsEmpty(0), c.result) << c.solution << " " << c.fill;
    EXPECT_EQ(cell.fGetShown(), c.shown);
    EXPECT_TRUE(cell.fIsOpened());
    // Only the picture of the true state starts.
    EXPECT_EQ(cell.fGetYesAnimation().fIsPlaying(), c.solution == PZ_ELEMENT::FILLED);
    EXPECT_EQ(cell.fGetNoAnimation().fIsPlaying(), c.solution == PZ_ELEMENT::EMPTY);
  }
}

TEST(PuzzleCell, RevealOfAnOpenedCellChangesNothing) {
  PZ_ELEMENT cell(PZ_ELEMENT::EMPTY, 0, 0);
  ASSERT_EQ(cell.fOpenAsEmpty(0.3f), 1);
  cell.fSetRevealSound("emptytileclick");
  EXPECT_EQ(cell.fOpenAsFilled(0.7f), 0);
  EXPECT_EQ(cell.fOpenAsEmpty(0), 0);
  EXPECT_FLOAT_EQ(cell.fGetRevealDelay(), 0.3f);
  EXPECT_EQ(cell.fGetRevealSound(), "emptytileclick");
  EXPECT_FALSE(cell.fGetNoAnimation().fIsPlaying());
}

TEST(PuzzleCell, DelayedRevealShowsAfterItsDelayWithOneSound) {
  PZ_ELEMENT cell(PZ_ELEMENT::FILLED, 1, 1);
  RecordingProcessListener listener;
  ASSERT_EQ(cell.fOpenAsFilled(0.2f), 1);
  cell.fSetRevealSound("fulltileclick");
  // Resolved at once for the rules, but nothing shows yet.
  EXPECT_TRUE(cell.fIsOpened());
  EXPECT_TRUE(fParked(cell.fGetYesAnimation()));
  EXPECT_TRUE(fParked(cell.fGetNoAnimation()));
  EXPECT_FALSE(cell.fGetYesAnimation().fIsPlaying());

  MRV::gFrameStep = 0.125f;
  cell.fUpdate(&listener);
  EXPECT_TRUE(fParked(cell.fGetYesAnimation()));
  EXPECT_TRUE(listener.events.empty());
  cell.fUpdate(&listener);
  EXPECT_FALSE(fParked(cell.fGetYesAnimation()));
  EXPECT_EQ(cell.fGetYesAnimation().fGetTransform()->position.x, 0.0f);
  EXPECT_TRUE(cell.fGetYesAnimation().fIsPlaying());
  EXPECT_EQ(listener.fTake(), Strings{"sound fulltileclick"});
  cell.fUpdate(&listener);
  cell.fUpdate(&listener);
  EXPECT_TRUE(listener.events.empty());
  MRV::gFrameStep = 0.0f;
}

TEST(PuzzleCell, HitTestIncludesTheEdgesAndRefusesBlockedCells) {
  PointerAt pointer;
  PZ_ELEMENT cell(PZ_ELEMENT::EMPTY, 0, 0);
  cell.fSetSize(24, 24);
  cell.fSetPosition(100.5f, 50);
  EXPECT_EQ(cell.fGetHitLeft(), 88);
  EXPECT_EQ(cell.fGetHitTop(), 38);
  EXPECT_EQ(cell.fGetCenter(), MRV::MS_VECTOR2(100.5f, 50));
  struct Case {
    int x, y, button, answer;
  } cases[] = {{88, 38, 1, MRV::RC_HANDLED},
               {112, 62, 2, MRV::RC_HANDLED},
               {100, 50, 1, MRV::RC_HANDLED},
               {113, 50, 1, 0},
               {87, 50, 1, 0},
               {100, 63, 1, 0},
               {100, 37, 1, 0},
               {100, 50, 4, 0},
               {100, 50, 0, 0}};
  for (const Case& c : cases) {
    pointer.fMove(c.x, c.y);
    EXPECT_EQ(cell.fHitTest(c.button), c.answer) << c.x << "," << c.y << " button " << c.button;
  }
  pointer.fMove(100, 50);
  cell.fSetBlocked(true);
  EXPECT_EQ(cell.fHitTest(1), 0);
  // The rectangle follows the size.
  cell.fSetBlocked(false);
  cell.fSetSize(10, 10);
  pointer.fMove(106, 50);
  EXPECT_EQ(cell.fHitTest(1), 0);
}

// Boards differ in cell size: whatever size the effect pictures were drawn for,
// the cell's copies are drawn at the cell's size, with their sources' hot spots.
TEST(PuzzleCell, PicturesAreDrawnAtTheCellsSizeWithTheEffectPicturesHotSpots) {
  game::PZ_BOARD_SETTINGS settings;
  settings.openYes.fSetSize(48, 48);
  settings.openYes.fSetHotSpot(MRV::HS_UL, 3, 3);
  settings.openNo.fSetSize(20, 22);
  settings.lockedSprite.fSetSize(26.9f, 25.2f);
  settings.lockedSprite.fSetHotSpot(MRV::HS_DR, 0, 0);
  PZ_ELEMENT cell(PZ_ELEMENT::FILLED, 0, 0);
  cell.fSetSize(36.5f, 30);
  cell.fSetPosition(200, 100);
  MRV_GF::G_ANIMATION sweep;
  sweep.fSetSize(12, 12);
  cell.fSetEffects(sweep);
  cell.fLoadResources(settings);
  EXPECT_FLOAT_EQ(cell.fGetYesAnimation().fGetWidth(), 36.5f);
  EXPECT_FLOAT_EQ(cell.fGetYesAnimation().fGetHeight(), 30);
  EXPECT_EQ(cell.fGetYesAnimation().fGetHotSpot(), MRV::HS_UL);
  // The hot spot is taken without the source's offset.
  EXPECT_FLOAT_EQ(cell.fGetYesAnimation().fGetTransform()->pivot.x, 0.0f);
  EXPECT_FLOAT_EQ(cell.fGetNoAnimation().fGetWidth(), 36.5f);
  EXPECT_FLOAT_EQ(cell.fGetNoAnimation().fGetHeight(), 30);
  // The locked veil is sized in whole pixels, its hot spot on the new size.
  EXPECT_FLOAT_EQ(cell.fGetLockedQuad().fGetWidth(), 36);
  EXPECT_FLOAT_EQ(cell.fGetLockedQuad().fGetHeight(), 30);
  EXPECT_FLOAT_EQ(cell.fGetLockedQuad().fGetTransform()->pivot.x, 36);
  EXPECT_FLOAT_EQ(cell.fGetEndEffect().fGetWidth(), 36.5f);
  EXPECT_FLOAT_EQ(cell.fGetEndEffect().fGetHeight(), 30);
  // Every picture follows the cell.
  EXPECT_EQ(cell.fGetYesAnimation().fGetTransform()->fGetWorld().position.x, 200.0f);
  EXPECT_EQ(cell.fGetNoAnimation().fGetTransform()->fGetWorld().position.y, 100.0f);
  EXPECT_EQ(cell.fGetLockedQuad().fGetTransform()->fGetWorld().position.x, 200.0f);
  EXPECT_EQ(cell.fGetEndEffect().fGetTransform()->fGetWorld().position.y, 100.0f);
}

// A mistake keeps the mistake sign on the cell: it plays over the top right
// corner at six tenths of the cell once the delayed reveal shows, and stays
// after the sign's last frame, so the cell never looks like a chosen cross.
TEST(PuzzleCell, AMistakeMarksTheCellWithTheSignOnceItShows) {
  PZ_ELEMENT cell(PZ_ELEMENT::EMPTY, 2, 3);
  cell.fSetSize(30, 30);
  cell.fSetPosition(200, 100);
  ASSERT_EQ(cell.fOpenAsFilled(0.2f), 2);
  MRV_GF::G_ANIMATION sign;
  sign.fSetGrid(MRV::MS_POINT2I(6, 1));
  sign.fSetFrameCount(6);
  sign.fSetFps(24);
  sign.fSetLoop(true);
  cell.fMarkMistake(sign);
  EXPECT_TRUE(cell.fIsMistake());
  EXPECT_FALSE(cell.fGetMistakeSign().fIsPlaying()) << "the reveal has not shown yet";

  MRV::gFrameStep = 0.25f;
  cell.fUpdate(nullptr);
  EXPECT_TRUE(cell.fGetMistakeSign().fIsPlaying()) << "the sign starts with the reveal";
  EXPECT_FLOAT_EQ(cell.fGetMistakeSign().fGetWidth(), 18.0f);
  EXPECT_FLOAT_EQ(cell.fGetMistakeSign().fGetHeight(), 18.0f);
  const MRV::MS_VECTOR3 at = cell.fGetMistakeSign().fGetTransform()->fGetWorld().position;
  EXPECT_FLOAT_EQ(at.x, 206.0f);
  EXPECT_FLOAT_EQ(at.y, 94.0f);
  for (int i = 0; i < 8; ++i) cell.fUpdate(nullptr);
  EXPECT_FALSE(cell.fGetMistakeSign().fIsPlaying()) << "played once (not looping), it rests";
  MRV::gFrameStep = 0.0f;

  PZ_ELEMENT chosen(PZ_ELEMENT::EMPTY, 2, 4);
  ASSERT_EQ(chosen.fOpenAsEmpty(0.0f), 1);
  EXPECT_FALSE(chosen.fIsMistake()) << "a chosen cross carries no sign";

  // A reveal without delay starts the sign as the mistake is reported.
  PZ_ELEMENT crossed(PZ_ELEMENT::FILLED, 0, 0);
  crossed.fSetSize(24, 24);
  ASSERT_EQ(crossed.fOpenAsEmpty(0.0f), 2);
  crossed.fMarkMistake(sign);
  EXPECT_TRUE(crossed.fGetMistakeSign().fIsPlaying());
}
