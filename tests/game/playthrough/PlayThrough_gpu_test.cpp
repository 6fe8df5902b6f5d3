// The whole game played as a player plays it, with the mouse and the keyboard
// through SDL's event queue: a new player typed on the title screen, the
// tutorial level followed step by step, a level won, a level lost, the shop,
// the trophies and the options, back to the title and out; then the game
// started again finds the player as it was left. Every step is saved as a
// picture in the build folder ("playthrough/"), and no frame of either
// session sends the card more than 20 draws and copies.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/platform/MC_GL_DEVICE.h"
#include "engine/render/MC_RENDERER.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/app/PZ_PACK_DESCRIPTION.h"
#include "game/app/PZ_PACK_PROGRESS.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"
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
#include "game/screens/gPackItem.h"
#include "game/screens/gPages_Shop_Item.h"
#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/SdlEventPush.h"
#include "tests/support/RealGamePlay.h"

using namespace MRV;

namespace {

constexpr const char* kShots = "playthrough";

class PlayThrough : public RealGamePlayTest {
 protected:
  static game::PZ_TUTORIAL* fTutorial() {
    return dynamic_cast<game::PZ_TUTORIAL*>(fManager()->fGetTutorial());
  }
  static void fStep(const std::string& name) { fShot(name, kShots); }

  // Plays the level on the board to its result and checks the stars shown.
  void fWinTheLevel(const std::string& shot) {
    ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
    ASSERT_NO_FATAL_FAILURE(fSolveBoard());
    ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Finish", 2000));
    const game::PZ_LEVEL_PROGRESS* level = fPlayedLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_GE(level->fGetStars(), 1);
    ASSERT_NO_FATAL_FAILURE(fSeeStars(level->fGetStars()));
    fStep(shot);
  }

  // What the first session leaves, as the second must find it.
  struct Kept {
    float music = -1.0f;
    int secondLevelId = -1;
    int secondStars = -1;
    unsigned coins = 0;
  };
  std::filesystem::path fKeptFile() const { return folder / "kept.bin"; }
  void fWriteKept(const Kept& kept) const {
    std::ofstream(fKeptFile(), std::ios::binary).write(reinterpret_cast<const char*>(&kept), sizeof kept);
  }
  Kept fReadKept() const {
    Kept kept;
    std::ifstream(fKeptFile(), std::ios::binary).read(reinterpret_cast<char*>(&kept), sizeof kept);
    return kept;
  }

  void fFirstSession();
  void fSecondSession();

  static void fExpectNoBusyFrame(const char* session) {
    EXPECT_LE(fBusiestFrame().draws, 20)
        << "the busiest frame of the " << session << " session, over " << fBusiestFrame().shown;
  }

  // The step's arrow stands right of the board, level with the row its
  // message names: it points there and hides no clue number (those stand
  // left of the rows and above the columns).
  void fExpectArrowAtRow(int row) const {
    const MRV_GF::G_ANIMATION& arrow = fTutorial()->fGetCurrentStep()->fGetArrow();
    const MS_VECTOR2 at = arrow.fGetTransform()->fGetWorld().fGetPosition();
    const MS_VECTOR2 last = fCellPoint(row, 4);
    const float cell = last.x - fCellPoint(row, 3).x;
    EXPECT_NEAR(at.y, last.y, 2.0f) << "the arrow points at row " << row;
    EXPECT_GE(at.x - arrow.fGetWidth() / 2.0f, last.x + cell / 2.0f) << "the arrow lies over the board";
  }

  int fStepType() const {
    const game::PZ_TUTORIAL_STEP* step = fTutorial()->fGetCurrentStep();
    return step != nullptr ? step->fGetType() : -1;
  }
};

// The engine's services live as long as their process, so the first session
// runs in a process of its own and the second start in this one, on the same
// per-user folder.
TEST_F(PlayThrough, FromANewPlayerThroughTheTutorialAWinALossTheShopAndBackThenFoundAgain) {
  fInFreshProgram([&] {
    std::filesystem::remove_all(std::filesystem::path(NONOGRAM_BINARY_DIR) / kShots);
    ASSERT_EQ(fRunInChild([this] { fFirstSession(); }), 0) << "the first session failed";
    ASSERT_TRUE(std::filesystem::is_regular_file(fUserFolder() / "players.save"));
    fSecondSession();
  });
}

void PlayThrough::fFirstSession() {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fStep("01_title");
  const int greetingAlone = fInkIn(340, 55, 690, 92);

  // A new player: Play asks for a name, typed key by key.
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_PLAY);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players_EditBox"));
  const int emptyBox = fInkIn(310, 322, 715, 366);
  fType("Bob");
  EXPECT_GT(fInkIn(310, 322, 715, 366), emptyBox + 50) << "the typed name shows in the box";
  fStep("02_name");
  fClickControl("Players_EditBox", MRV_GF::G_WINDOW_EDITBOX::ID_OK);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));
  game::PZ_PLAYER* bob = fManager()->fGetCurrentPlayer();
  ASSERT_NE(bob, nullptr);
  EXPECT_EQ(bob->fGetName(), L"Bob");
  fStep("03_packs");

  // The first pack and its first level, the tutorial.
  auto* packs = dynamic_cast<game::PZ_WINDOW_PACK*>(fWindows()->fFind("Packs"));
  ASSERT_NE(packs, nullptr);
  fClickTile(*static_cast<game::gPackItem*>(packs->fGetPages()->fGetItem(0))->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels"));
  fStep("04_levels");
  auto* levels = dynamic_cast<game::PZ_WINDOW_LEVEL*>(fWindows()->fFind("Levels"));
  ASSERT_NE(levels, nullptr);
  auto* first = static_cast<game::PZ_PAGE_ITEM*>(levels->fGetPages()->fGetItem(0));
  fClickTile(*first->fGetBackground()->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  ASSERT_TRUE(fTutorial()->fIsRunning());
  fStep("05_tutorial_start");

  // Step one only talks: any click goes on.
  EXPECT_EQ(fStepType(), game::PZ_TUTORIAL_STEP::ENDLESS);
  fClickAt(512, 600);
  // Step two: fill the marked row.
  ASSERT_EQ(fStepType(), game::PZ_TUTORIAL_STEP::CELL);
  fExpectArrowAtRow(2);
  fStep("06_tutorial_row");
  {
    // The cells the step holds carry the hatch of a held cell, plain to see
    // over the paper: its lines stand well apart from the paper between them.
    const GlPixels held = fPixels();
    const MS_VECTOR2 at = fCellPoint(1, 1);
    int lightest = 0;
    int darkest = 255;
    for (int y = static_cast<int>(at.y) - 8; y < static_cast<int>(at.y) + 8; ++y)
      for (int x = static_cast<int>(at.x) - 8; x < static_cast<int>(at.x) + 8; ++x) {
        const int green = static_cast<int>((held.fRgb(x, y) >> 8) & 0xff);
        lightest = std::max(lightest, green);
        darkest = std::min(darkest, green);
      }
    EXPECT_TRUE(fCell(1, 1)->fIsBlocked());
    EXPECT_GT(lightest - darkest, 45) << "the hatch of a held cell is too faint";
  }
  fStrokeRow(2, 0, 4, true);
  fLetCellsOpen();
  fMoveTo(900, 600);  // off the board, so no hover tints the row
  fRunFrames(90);     // the cells' reveal pictures play out
  fStep("06b_row_filled");
  const GlPixels board = fPixels();
  const auto blue = [&board](int row, int column) {
    const MS_VECTOR2 at = fCellPoint(row, column);
    return static_cast<int>(board.fRgb(static_cast<int>(at.x), static_cast<int>(at.y)) & 0xff);
  };
  for (int column = 0; column < 5; ++column) {
    EXPECT_TRUE(fCell(2, column)->fIsOpened()) << column;
    EXPECT_LT(blue(2, column), blue(3, column) - 40)
        << "a filled cell shows darker than an unopened one, column " << column;
  }
  // Step three: switch to the cross.
  ASSERT_EQ(fStepType(), game::PZ_TUTORIAL_STEP::TOOL);
  const bool filling = fScene()->fGetControls().fIsFillTool();
  fClickAt(90, 420);
  EXPECT_NE(fScene()->fGetControls().fIsFillTool(), filling);
  // Step four: cross the marked empty cells, one by one with the left button.
  ASSERT_EQ(fStepType(), game::PZ_TUTORIAL_STEP::CELL_EMPTY);
  fExpectArrowAtRow(0);
  fStep("07_tutorial_cross");
  for (const int column : {0, 1, 3, 4}) {
    fClickCell(0, column, false);
    fLetCellsOpen();
  }
  // Step five: the hint.
  ASSERT_EQ(fStepType(), game::PZ_TUTORIAL_STEP::HINT);
  fStep("08_tutorial_hint");
  fClickAt(90, 660);
  fRunFrames(120);
  ASSERT_EQ(fStepType(), game::PZ_TUTORIAL_STEP::ENDLESS);
  fStep("09_tutorial_free");
  // The last step lets the player finish the picture.
  ASSERT_NO_FATAL_FAILURE(fSolveBoard());
  fStep("10_solved");
  ASSERT_TRUE(fScene()->fIsFinished());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Finish", 2000));
  ASSERT_NO_FATAL_FAILURE(fSeeStars(fPlayedLevel()->fGetStars()));
  fStep("11_tutorial_won");
  EXPECT_FALSE(fTutorial()->fIsRunning());
  EXPECT_TRUE(bob->fGetPassedTutorial());
  const game::PZ_LEVEL_PROGRESS* tutorialLevel = fPlayedLevel();
  ASSERT_NE(tutorialLevel, nullptr);

  // The next level, won by filling its picture and crossing the rest.
  const unsigned coinsBefore = bob->fGetStatistics().score;
  fClickControl("GP_Finish", game::PZ_WINDOW_FINISH::ID_NEXT);
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  const game::PZ_LEVEL_PROGRESS* second = fPlayedLevel();
  ASSERT_NE(second, tutorialLevel);
  EXPECT_FALSE(fTutorial()->fIsRunning());
  fStep("12_second_level");
  ASSERT_NO_FATAL_FAILURE(fWinTheLevel("12_second_won"));
  EXPECT_GT(bob->fGetStatistics().score, coinsBefore);
  const int secondStars = second->fGetStars();

  // The third level, lost: every allowed mistake is a filled cell crossed.
  fClickControl("GP_Finish", game::PZ_WINDOW_FINISH::ID_NEXT);
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  fStep("13_third_level");
  // A hint used, then bought back in the shop behind the pause button.
  const int hintsAtStart = fScene()->fGetResult().hintsAvailable;
  ASSERT_GT(hintsAtStart, 0);
  const int hintsUsed = fScene()->fGetResult().hintsUsed;
  fClickAt(90, 660);
  // The button slides away, then the hint flies to its cell.
  EXPECT_TRUE(fRunUntil([hintsUsed] { return fScene()->fGetResult().hintsUsed == hintsUsed + 1; }));
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  ASSERT_EQ(fScene()->fGetResult().hintsAvailable, 0) << "a refill is sold only with no hint in hand";
  fClickAt(56, 56);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Menu"));
  EXPECT_TRUE(fScene()->mPaused);
  fStep("14_pause_menu");
  fClickControl("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_SHOP);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Shop"));
  game::gPages_Shop_Item* refill = fOffer("refill_hint");
  ASSERT_NE(refill, nullptr);
  const unsigned coins = bob->fGetStatistics().score;
  ASSERT_GE(coins, static_cast<unsigned>(refill->fGetPrice()));
  fStep("15_shop_in_level");
  fClickBuy(refill);
  fRunFrames(10);
  fStep("16_shop_bought");
  EXPECT_EQ(bob->fGetStatistics().score, coins - static_cast<unsigned>(refill->fGetPrice()));
  EXPECT_EQ(fScene()->fGetResult().hintsAvailable, hintsAtStart) << "the refill gives the level's hints back";
  fClickControl("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Menu"));
  fClickControl("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESUME);
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());

  const int hearts = bob->fGetHeartTimer().fGetHearts();
  const int allowed = fScene()->fGetAllowedMistakes();
  ASSERT_GT(allowed, 0);
  ASSERT_NO_FATAL_FAILURE(fMakeMistakes(allowed));
  fStep("17_lost");
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Confirm_Restart_Finish", 600));
  fStep("18_lost_question");
  EXPECT_EQ(bob->fGetHeartTimer().fGetHearts(), hearts - 1);
  // No: back to the level list.
  fClickControl("Confirm_Restart_Finish", MRV_GF::G_WINDOW_CONFIRM::ID_NO);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels", 600));
  EXPECT_FALSE(fScene()->mLoaded);
  fStep("19_levels_after");

  // The shop between levels sells only what the coins pay for; the hint
  // refill is for a level being played.
  fClickControl("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_SHOP);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Shop"));
  fStep("20_shop");
  for (const char* key : {"start_hint", "errors", "health", "refill_hint"}) {
    game::gPages_Shop_Item* offer = fOffer(key);
    ASSERT_NE(offer, nullptr) << key;
    const bool affordable = offer->fGetPrice() <= static_cast<int>(bob->fGetStatistics().score);
    const auto* buy =
        static_cast<const MC_GUI_BUTTON5*>(offer->fGetGui()->fFindById(game::gPages_Shop_Item::ID_BUY));
    EXPECT_EQ(buy->fGetState() != BS_DISABLED, affordable && !offer->fIsGameplayOnly()) << key;
  }
  fClickControl("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels"));

  // The trophies: the first win without a mistake earned one.
  fClickControl("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_TROPHIES);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Trophy"));
  fStep("21_trophies");

  // The options: the music slider pulled to its left end and kept.
  fClickControl("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_OPTIONS);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
  fStep("22_options");
  const MS_VECTOR2 slider = fControlCentre("Options", game::PZ_WINDOW_OPTIONS::ID_MUSIC);
  const float musicBefore = bob->fGetMusicVolume();
  fDrag(static_cast<int>(slider.x), static_cast<int>(slider.y), static_cast<int>(slider.x) - 300,
        static_cast<int>(slider.y));
  fStep("23_options_changed");
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_KEEP);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Trophy"));
  EXPECT_LT(bob->fGetMusicVolume(), musicBefore);
  const float musicKept = bob->fGetMusicVolume();

  // Back to the title, which greets Bob, and out through the exit question.
  fClickControl("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_BACK);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Title", 600));
  fRunFrames(90);  // the greeting pops in
  fStep("24_title_again");
  EXPECT_GT(fInkIn(340, 55, 690, 92), greetingAlone + 50) << "the greeting names Bob";
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_EXIT);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Confirm_Exit"));
  fStep("25_exit_question");
  fClickControl("Confirm_Exit", MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  EXPECT_TRUE(fRunUntil([] { return !mcGAME->running; }, 120));
  Kept kept;
  kept.music = musicKept;
  kept.secondLevelId = second->fGetId();
  kept.secondStars = secondStars;
  kept.coins = bob->fGetStatistics().score;
  fWriteKept(kept);
  fClose();
  fExpectNoBusyFrame("first");
}

// Started again: Bob is still the player, greeted on the title, with his
// coins, stars, volume and tutorial passed; Play goes straight to the packs.
void PlayThrough::fSecondSession() {
  const Kept kept = fReadKept();
  ASSERT_GE(kept.secondStars, 1);
  ASSERT_NO_FATAL_FAILURE(fStart());
  fStep("27_started_again");
  game::PZ_PLAYER* bob = fManager()->fGetCurrentPlayer();
  ASSERT_NE(bob, nullptr);
  EXPECT_EQ(bob->fGetName(), L"Bob");
  EXPECT_EQ(bob->fGetStatistics().score, kept.coins);
  EXPECT_FLOAT_EQ(bob->fGetMusicVolume(), kept.music);
  EXPECT_TRUE(bob->fGetPassedTutorial());
  const game::PZ_PACK_PROGRESS& pack = *bob->fGetPacks().front();
  ASSERT_NE(pack.fFindLevel(kept.secondLevelId), nullptr);
  EXPECT_EQ(pack.fFindLevel(kept.secondLevelId)->fGetStars(), kept.secondStars);
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_PLAY);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));
  EXPECT_FALSE(fWindows()->fIsShown("Players_EditBox"));
  fStep("28_packs_again");
  fExpectNoBusyFrame("second");
}

}  // namespace
