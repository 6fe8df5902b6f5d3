// What covers or opens a level sends the card at most 20 draws and copies in
// every frame, as the dense fill does: the shop opened and closed over a
// paused level, a trophy's pop-up over a level whose fill effects still run,
// and the packs screen moving off for a level that then opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/screens/PZ_WINDOW_PACK.h"
#include "game/screens/PZ_WINDOW_GAME_MENU.h"
#include "game/screens/PZ_WINDOW_SHOP.h"
#include "game/screens/PZ_WINDOW_TITLE.h"
#include "game/screens/PZ_WINDOW_TROPHY_GET.h"
#include "tests/support/DensePlay.h"
#include "tests/support/RealGamePlay.h"

namespace {

class BusyFrames : public RealGamePlayTest {
 protected:
  static constexpr long kMostDraws = 20;

  // The busiest frame of what `act` runs, with what was on screen then.
  static BusiestFrame fBusiestOf(const std::function<void()>& act) {
    fForgetBusiestFrame();
    act();
    return fBusiestFrame();
  }

  // The input of one frame of dense play, delivered.
  static void fPlay(const denseplay::sInput& input) {
    const MRV::MS_VECTOR2 at = input.cell->fGetCenter();
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (input.button == denseplay::eButton::None)
      fMoveTo(x, y);
    else
      fPressButton(input.button == denseplay::eButton::Press, 1, x, y);
  }

  // The level-select frame has left: the 20x20 level starts, and the closed
  // windows give back their pictures, as after a level tile's click.
  static void fOnFrameGone(void*) {
    if (fManager()->fStartLevel(kBigPackLevel, kBigPack)) fWindows()->fUnloadAll(false);
  }

  static constexpr int kBigPack = 3;
  static constexpr int kBigPackLevel = 37;
};

TEST_F(BusyFrames, TheShopOpenedAndClosedOverALevel) {
  fInFreshProgram([&] {
    ASSERT_EQ(fRunInChild([this] {
                ASSERT_NO_FATAL_FAILURE(fStartBigLevel());
                fClickAt(56, 56);
                ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Menu"));
                const BusiestFrame opening = fBusiestOf([] {
                  fClickControl("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_SHOP);
                  ASSERT_NO_FATAL_FAILURE(fSettleOn("Shop"));
                });
                fShot("busy_shop_over_level");
                const BusiestFrame closing = fBusiestOf([] {
                  fClickControl("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE);
                  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Menu"));
                });
                EXPECT_LE(opening.draws, kMostDraws) << opening.shown;
                EXPECT_LE(closing.draws, kMostDraws) << closing.shown;
              }),
              0);
  });
}

// The fifth hint of a player's life earns a trophy: its pop-up comes while
// the hint flies and the bonus coins of the strokes before it still fly.
TEST_F(BusyFrames, ATrophyPopUpOverALevelBeingFilled) {
  fInFreshProgram([&] {
    ASSERT_EQ(fRunInChild([this] {
                ASSERT_NO_FATAL_FAILURE(fStartBigLevel());
                fManager()->fGetCurrentPlayer()->fGetStatistics().hint_use = 4;
                ASSERT_GT(fScene()->fGetResult().hintsAvailable, 0);
                const std::vector<denseplay::sInput> plan =
                    denseplay::fPlan(fScene()->fGetField().fGetCells(), 20);
                ASSERT_FALSE(plan.empty());
                for (size_t frame = 0; frame < plan.size() / 3; ++frame) fPlay(plan[frame]);
                const BusiestFrame popup = fBusiestOf([] {
                  fClickAt(90, 660);
                  ASSERT_TRUE(fRunUntil([] { return fWindows()->fIsShown("Trophy_Get"); }, 600));
                  ASSERT_NO_FATAL_FAILURE(fSettleOn("Trophy_Get", 600));
                  fShot("busy_trophy_over_fill");
                  fClickControl("Trophy_Get", game::PZ_WINDOW_TROPHY_GET::ID_CLOSE);
                  ASSERT_TRUE(fRunUntil([] { return !fWindows()->fIsShown("Trophy_Get"); }, 600));
                });
                EXPECT_LE(popup.draws, kMostDraws) << popup.shown;
              }),
              0);
  });
}

// The packs screen on the move: coming in over the title, sliding to its
// next page and back (two pages of tiles at once), then moving off for the
// 20x20 level as a level tile starts one: the level-select frame closes,
// and the level opens and draws its board for the first time.
TEST_F(BusyFrames, ThePacksScreenMovingAndALevelOpening) {
  fInFreshProgram([&] {
    ASSERT_EQ(fRunInChild([this] {
                ASSERT_NO_FATAL_FAILURE(fStart());
                ASSERT_NE(fNewPlayer(L"Ann", true, 100000, 0), nullptr);
                const BusiestFrame opening = fBusiestOf([] {
                  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_PLAY);
                  ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs", 600));
                });
                const BusiestFrame sliding = fBusiestOf([] {
                  fClickControl("Packs", game::PZ_WINDOW_PACK::ID_NEXT);
                  fRunFrames(4);
                  fShot("busy_packs_sliding");
                  ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));
                  fClickControl("Packs", game::PZ_WINDOW_PACK::ID_PREV);
                  ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));
                });
                const BusiestFrame moving = fBusiestOf([] {
                  fWindows()->fHide("Pack_Title", true);
                  fWindows()->fHide("Packs", true);
                  fManager()->fCloseLevelSelectFrameThen(nullptr, &BusyFrames::fOnFrameGone);
                  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
                });
                ASSERT_EQ(fScene()->fGetField().fGetCells().size(), 400u);
                EXPECT_LE(opening.draws, kMostDraws) << opening.shown;
                EXPECT_LE(sliding.draws, kMostDraws) << sliding.shown;
                EXPECT_LE(moving.draws, kMostDraws) << moving.shown;
              }),
              0);
  });
}

}  // namespace
