#include "game/play/PZ_BOARD_LAYER.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MC_RENDERER.h"
#include "game/play/core/PZ_NUMBERCROSS.h"
#include "tests/game/play/core/PictureCells.h"
#include "tests/support/RecordingRendererScope.h"

using game::PZ_BOARD_LAYER;
using game::PZ_CLUE_ITEM;
using game::PZ_NUMBERCROSS;

namespace {

// A board's clues and a layer on the recording renderer; each frame says
// whether the still parts were drawn in it. Drawing them starts the pending
// crossings, as the clue panels do.
class BoardLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scope.fCreateDevice());
    clues.fBuild(&cells.cells, cells.width, cells.height);
  }

  bool fFrame() {
    bool drawn = false;
    EXPECT_EQ(scope.renderer->fBeginFrame(), 1);
    layer.fDraw(clues, [&] {
      drawn = true;
      for (auto* lines : {&clues.fGetRows(), &clues.fGetColumns()})
        for (PZ_NUMBERCROSS::LINE& line : *lines)
          for (PZ_CLUE_ITEM* item : line)
            if (item->pending) {
              item->pending = false;
              item->shownCrossed = true;
            }
    });
    scope.renderer->fEndFrame();
    return drawn;
  }
  PZ_CLUE_ITEM* fFirstRowClue() { return clues.fGetRows().front().front(); }

  RecordingRendererScope scope;
  play_test::PictureCells cells{{"XX.", ".X.", "X.X"}};
  PZ_NUMBERCROSS clues;
  PZ_BOARD_LAYER layer;
};

TEST_F(BoardLayerTest, StillPartsAreDrawnOnceAndShownFromTheLayerUntilTheyChange) {
  EXPECT_TRUE(fFrame()) << "the first frame draws them";
  EXPECT_FALSE(fFrame());
  EXPECT_FALSE(fFrame());

  // A crossing starts as its number is drawn uncrossed; the next frame
  // draws the number crossed, and then it is kept.
  fFirstRowClue()->pending = true;
  EXPECT_TRUE(fFrame());
  EXPECT_TRUE(fFrame());
  EXPECT_FALSE(fFrame());

  // A restart shows the number uncrossed again.
  fFirstRowClue()->shownCrossed = false;
  EXPECT_TRUE(fFrame());
  EXPECT_FALSE(fFrame());
}

TEST_F(BoardLayerTest, ANewLevelAResetOrAReleaseDrawsThemAgain) {
  const std::vector<std::string> events = {"invalidate", "reset", "release"};
  EXPECT_TRUE(fFrame());
  for (const std::string& event : events) {
    EXPECT_FALSE(fFrame()) << event;
    if (event == "invalidate") layer.fInvalidate();
    if (event == "reset") scope.renderer->fResetDevice();
    if (event == "release") layer.fRelease();
    EXPECT_TRUE(fFrame()) << "after " << event;
    EXPECT_FALSE(fFrame()) << "after " << event;
  }
}

}  // namespace
