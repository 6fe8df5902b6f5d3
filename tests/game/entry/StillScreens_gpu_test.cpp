// The real game on a screen that stands still costs the graphics card
// nothing: once the title, the first pack's level list or a 20 x 20 level
// stands still, every frame the game draws is left undrawn: no GL draw or
// copy is made and nothing is presented.
#include <gtest/gtest.h>

#include "engine/render/MC_RENDERER.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/screens/PZ_WINDOW_PACK.h"
#include "game/screens/PZ_WINDOW_TITLE.h"
#include "tests/support/RealGamePlay.h"

namespace {

using MRV::mcRENDERER;

class StillScreens : public RealGamePlayTest {
 protected:
  static constexpr int kStillFrames = 120;

  // A player past the tutorial is on the title.
  void fStartWithPlayer() {
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_NE(fNewPlayer(L"Ann", true, 0, 0), nullptr);
  }

  // Frames until the recorder leaves one undrawn; then the frames the game
  // draws in kStillFrames passes (at least one in four) are all left
  // undrawn: the device draws, copies and presents nothing.
  static void fExpectStill(const char* screen) {
    const long skippedBefore = mcRENDERER->fGetSkippedFrameCount();
    ASSERT_TRUE(fRunUntil([skippedBefore] { return mcRENDERER->fGetSkippedFrameCount() > skippedBefore; }))
        << screen << ": no frame was left undrawn; shown: " << fShownNames();
    const long skipped = mcRENDERER->fGetSkippedFrameCount();
    const MRV::MS_DEVICE_COUNTS before = mcRENDERER->fGetDevice()->fGetCounts();
    fRunFrames(kStillFrames);
    const MRV::MS_DEVICE_COUNTS after = mcRENDERER->fGetDevice()->fGetCounts();
    EXPECT_GE(mcRENDERER->fGetSkippedFrameCount() - skipped, kStillFrames / 4)
        << screen << ": frames left undrawn";
    EXPECT_EQ(after.presents - before.presents, 0) << screen << ": frames presented";
    EXPECT_EQ(after.draws - before.draws, 0) << screen << ": GL draws and copies";
  }
};

TEST_F(StillScreens, TheTitle) {
  ASSERT_NO_FATAL_FAILURE(fStartWithPlayer());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Title"));
  fExpectStill("title");
}

TEST_F(StillScreens, TheFirstPacksLevelList) {
  ASSERT_NO_FATAL_FAILURE(fStartWithPlayer());
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_PLAY);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));
  auto* packs = dynamic_cast<game::PZ_WINDOW_PACK*>(fWindows()->fFind("Packs"));
  ASSERT_NE(packs, nullptr);
  const auto* first = dynamic_cast<MRV_GF::G_PAGES_ITEM*>(packs->fGetPages()->fGetItem(0));
  ASSERT_NE(first, nullptr);
  fClickTile(*first->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels"));
  fExpectStill("level list");
}

// The first board of the fourth pack.
TEST_F(StillScreens, ATwentyByTwentyLevel) {
  ASSERT_NO_FATAL_FAILURE(fStartWithPlayer());
  fManager()->fCloseTitleScreen();
  ASSERT_TRUE(fManager()->fStartLevel(37, 3));
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  ASSERT_EQ(fScene()->fGetField().fGetCells().size(), 400u);
  fExpectStill("20 x 20 level");
}

}  // namespace
