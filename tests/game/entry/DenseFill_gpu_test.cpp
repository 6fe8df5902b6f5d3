// The real game played densely on its 20x20 board (strokes along the rows of
// the picture, the pointer crossing cells between them, until three quarters
// of the picture are filled) sends the card at most 20 draws and copies in
// every frame: numbered stroke marks, struck clue numbers, bonus coins with
// their labels and the board's layer drawn anew all come in the same frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "tests/support/DensePlay.h"
#include "tests/support/RealGamePlay.h"
#include "tests/support/SdlEventPush.h"

namespace {

using MRV::mcGAME;

class DenseFill : public RealGamePlayTest {
 protected:
  static constexpr size_t kSide = 20;
  static constexpr int kMostDraws = 20;
  // Frames after the last stroke, for the last coins and strikes to end.
  static constexpr int kTail = 180;

  // The input of one frame, then passes until the game has taken it and
  // drawn a frame: the most draws and copies a frame drawn meanwhile sent
  // the card (a frame left undrawn as still sends none).
  static long fFrameWith(const denseplay::sInput* input) {
    if (input != nullptr) {
      const MRV::MS_VECTOR2 at = input->cell->fGetCenter();
      const MRV::MS_POINT2I point = fWindowPoint(static_cast<int>(at.x), static_cast<int>(at.y));
      sdltest::fPushMotion(point.x, point.y);
      if (input->button != denseplay::eButton::None)
        sdltest::fPushButton(
            input->button == denseplay::eButton::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP,
            SDL_BUTTON_LEFT, point.x, point.y);
    }
    const int drawnBefore = mcGAME->fGetDrawCounter();
    fForgetBusiestFrame();
    for (int pass = 0; pass < 100 && (denseplay::fInputPending() || mcGAME->fGetDrawCounter() == drawnBefore);
         ++pass)
      fPass();
    EXPECT_FALSE(denseplay::fInputPending()) << "the game took no input";
    return fBusiestFrame().draws;
  }

  void fPlayDensely() {
    ASSERT_NO_FATAL_FAILURE(fStartBigLevel());
    ASSERT_TRUE(fScene()->fGetControls().fIsFillTool()) << "the left button fills";
    const std::vector<denseplay::sInput> plan = denseplay::fPlan(fScene()->fGetField().fGetCells(), kSide);
    ASSERT_FALSE(plan.empty());
    long busiest = 0;
    size_t busiestFrame = 0, longestStroke = 0, mostCoins = 0;
    for (size_t frame = 0; frame < plan.size() + kTail; ++frame) {
      const long draws = fFrameWith(frame < plan.size() ? &plan[frame] : nullptr);
      if (draws > busiest) {
        busiest = draws;
        busiestFrame = frame;
      }
      longestStroke = std::max(longestStroke, fScene()->fGetSelection().size());
      if (mostCoins < 2 && fScene()->fGetBonuses().size() >= 2) fShot("dense_fill_coins_flying");
      mostCoins = std::max(mostCoins, fScene()->fGetBonuses().size());
    }
    const game::PZ_PROCESS& field = fScene()->fGetField();
    EXPECT_GE(field.fGetRevealedCount() * 4, field.fGetFilledCount() * 3) << "the play filled the picture";
    EXPECT_EQ(fScene()->fGetResult().mistakes, 0) << "every stroke filled cells of the picture";
    EXPECT_GE(longestStroke, 10u) << "strokes numbered with two digits";
    EXPECT_GE(mostCoins, 2u) << "coins flying together";
    EXPECT_LE(busiest, kMostDraws) << "frame " << busiestFrame << " of " << plan.size() + kTail;
  }
};

// A stroke dragged across a whole row shows a mark and a number on each of
// its cells: twenty of each are drawn in the draws that two take.
TEST_F(DenseFill, AStrokeOfTwentyNumberedCellsTakesTheDrawsOfAStrokeOfTwo) {
  fInFreshProgram([&] {
    ASSERT_EQ(fRunInChild([this] {
                ASSERT_NO_FATAL_FAILURE(fStartBigLevel());
                const std::vector<game::PZ_ELEMENT*>& cells = fScene()->fGetField().fGetCells();
                const auto at = [&cells](size_t column, denseplay::eButton button) {
                  return denseplay::sInput{cells[5 * kSide + column], button};
                };
                std::vector<denseplay::sInput> drag = {at(0, denseplay::eButton::None),
                                                       at(0, denseplay::eButton::Press)};
                for (size_t column = 1; column < kSide; ++column)
                  drag.push_back(at(column, denseplay::eButton::None));
                long ofTwo = 0, ofTwenty = 0;
                for (const denseplay::sInput& input : drag) {
                  const long draws = fFrameWith(&input);
                  const size_t marked = fScene()->fGetSelection().size();
                  if (marked == 2) ofTwo = draws;
                  if (marked == kSide) {
                    ofTwenty = draws;
                    fShot("dense_fill_stroke_of_twenty");
                  }
                }
                ASSERT_GT(ofTwo, 0) << "the frame of a two-cell stroke was drawn";
                EXPECT_EQ(ofTwenty, ofTwo);
              }),
              0);
  });
}

TEST_F(DenseFill, TheBusiestFrameOfADenseFillSendsAtMostTwentyDraws) {
  fInFreshProgram([&] { ASSERT_EQ(fRunInChild([this] { fPlayDensely(); }), 0); });
}

}  // namespace
