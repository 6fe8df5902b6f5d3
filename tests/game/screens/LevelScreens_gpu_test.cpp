// The screens around a level, played through the real game with the pointer:
// the pause menu and each of its entries, the hearts' refill countdown, the
// result window's figures and its restart, a trophy popping up after a win,
// the trophy list's locked and earned tiles paged through, a closed pack
// opened by the stars of a win, the shop selling an extra mistake, and a pack
// bought (and refused) in the edition that sells packs. Each screen is saved
// as a picture for review in the build folder ("screens/").
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_CHECKBOX5.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/resources/MC_STRING_TABLE.h"
#include "engine/objects/G_TEXT_HELPERS.h"
#include "framework/G_PLAYER_LIST.h"
#include "framework/G_SOUND_GROUP.h"
#include "framework/G_SOUND_GROUPS.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/gTrophies.h"
#include "framework/gTrophy.h"
#include "game/app/GameConfig.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_EDITION.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_HEART_TIMER.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/app/PZ_PACK_DESCRIPTION.h"
#include "game/app/PZ_PACK_PROGRESS.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_ERROR_PANEL.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/screens/PZ_PAGE_ITEM.h"
#include "game/screens/PZ_WINDOW_FINISH.h"
#include "game/screens/PZ_WINDOW_GAME_MENU.h"
#include "game/screens/PZ_WINDOW_HEALTH.h"
#include "game/screens/PZ_WINDOW_HELP.h"
#include "game/screens/PZ_WINDOW_LEVEL.h"
#include "game/screens/PZ_WINDOW_OPTIONS.h"
#include "game/screens/PZ_WINDOW_PACK.h"
#include "game/screens/PZ_WINDOW_PACK_MENU.h"
#include "game/screens/PZ_WINDOW_SHOP.h"
#include "game/screens/PZ_WINDOW_TITLE.h"
#include "game/screens/PZ_WINDOW_TROPHY.h"
#include "game/screens/PZ_WINDOW_TROPHY_GET.h"
#include "game/screens/gItem_Trophy.h"
#include "game/screens/gPackItem.h"
#include "game/screens/gPages_Shop_Item.h"
#include "game/play/PZ_LEVEL_RESULT.h"
#include "tests/support/RealGamePlay.h"
#include "tests/support/SdlEventPush.h"

namespace fs = std::filesystem;
using namespace MRV;

namespace {

constexpr int kPauseX = 56;
constexpr int kPauseY = 56;
constexpr int kHintX = 90;
constexpr int kHintY = 660;
// The pack tiles' name label, as their layouts number it (the game only translates it).
constexpr int kPackName = 6;

// The game started through the title with the player Ann, who has passed the
// tutorial, holds that many coins and may play the first levels of the first pack.
class LevelScreens : public RealGamePlayTest {
 protected:
  void fStartWith(unsigned coins, int openLevels) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    player = fNewPlayer(L"Ann", true, coins, openLevels);
    ASSERT_NE(player, nullptr);
  }

  game::PZ_PACK_PROGRESS& fFirstPack() const { return *player->fFindPack(0); }
  int fHearts() const { return player->fGetHeartTimer().fGetHearts(); }
  unsigned fCoins() const { return player->fGetStatistics().score; }

  static game::PZ_WINDOW_PACK* fPacks() {
    return dynamic_cast<game::PZ_WINDOW_PACK*>(fWindows()->fFind("Packs"));
  }
  static game::gPackItem* fPackTile(int pack) {
    return static_cast<game::gPackItem*>(fPacks()->fGetPages()->fGetItem(pack));
  }
  static game::PZ_WINDOW_LEVEL* fLevels() {
    return dynamic_cast<game::PZ_WINDOW_LEVEL*>(fWindows()->fFind("Levels"));
  }
  static game::PZ_PAGE_ITEM* fLevelTile(int level) {
    return static_cast<game::PZ_PAGE_ITEM*>(fLevels()->fGetPages()->fGetItem(level));
  }

  // The packs of the catalogue: ids 0, 1, ... up to the first missing one.
  static int fPackCount() {
    int count = 0;
    while (fManager()->fFindPack(static_cast<short>(count)) != nullptr) ++count;
    return count;
  }
  static MRV::MC_GUI_OBJECT* fTileControl(int pack, int id) {
    MRV::MC_GUI_OBJECT* control = fPackTile(pack)->fGetGui()->fFindById(id);
    EXPECT_NE(control, nullptr) << "pack " << pack << " control " << id;
    return control;
  }
  static std::wstring fTileLabel(int pack, int id) {
    const MRV::MC_GUI_OBJECT* control = fTileControl(pack, id);
    return control != nullptr ? static_cast<const MC_GUI_WLABEL*>(control)->fGetText() : std::wstring();
  }
  // Some pixel of the picture the tile shows under that id is drawn in its own
  // colour (gold for the star, the coin), not the tile's.
  static bool fGoldDrawnAt(int pack, int id) {
    const MRV::MC_GUI_OBJECT* icon = fTileControl(pack, id);
    if (icon == nullptr || !icon->fIsVisible()) return false;
    const MS_TRANSFORM3 world = icon->fGetTransform()->fGetWorld(false, false, false);
    const int x = static_cast<int>(world.position.x);
    const int y = static_cast<int>(world.position.y);
    for (const uint32_t rgb : fArea(x - 12, y - 12, x + 12, y + 12)) {
      const int r = static_cast<int>(rgb >> 16 & 0xff), g = static_cast<int>(rgb >> 8 & 0xff),
                b = static_cast<int>(rgb & 0xff);
      if (r > 200 && g > 130 && b < 90) return true;
    }
    return false;
  }

  // The edition that sells packs, chosen in the start folder's configuration
  // before the game starts.
  void fUseBuyingEdition() const {
    const fs::path config = folder / "Resources" / "game.xml";
    std::ifstream in(config);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string free = "<edition value=\"pc\"/>";
    ASSERT_NE(text.find(free), std::string::npos);
    text.replace(text.find(free), free.size(), "<edition value=\"pc_buy\"/>");
    std::ofstream(config) << text;
  }

  // Play on the title leads a known player to the packs.
  static void fToPacks() {
    fClickControl("Title", game::PZ_WINDOW_TITLE::ID_PLAY);
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));
  }
  static void fOpenPack(int pack) {
    fClickTile(*fPackTile(pack)->fGetTransform());
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels"));
  }
  // From the level list, one of its first page's levels, behind the curtain.
  static void fPlayLevel(int level) {
    fClickTile(*fLevelTile(level)->fGetBackground()->fGetTransform());
    ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  }

  // Ann without coins plays that level of the first pack, the levels up to it open.
  void fPlayOpenedLevel(int level) {
    ASSERT_NO_FATAL_FAILURE(fStartWith(0, level + 1));
    ASSERT_NO_FATAL_FAILURE(fToPacks());
    ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
    ASSERT_NO_FATAL_FAILURE(fPlayLevel(level));
  }

  static void fPause() {
    fClickAt(kPauseX, kPauseY);
    ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Menu"));
    EXPECT_TRUE(fScene()->mPaused);
  }
  // A control of a window answered, then the window the game must come back to.
  static void fClickThenSettle(const char* window, int id, const char* next, int budget = 300) {
    fClickControl(window, id);
    ASSERT_NO_FATAL_FAILURE(fSettleOn(next, budget));
  }

  static std::wstring fLabel(const char* window, int id) {
    const MRV_GF::G_WINDOW* shown = fWindows()->fFind(window);
    const MC_GUI_OBJECT* control = shown != nullptr ? shown->fGetGuiRoot()->fFindById(id) : nullptr;
    EXPECT_TRUE(control != nullptr && control->fGetKind() == GK_WLABEL) << window << " " << id;
    if (control == nullptr || control->fGetKind() != GK_WLABEL) return {};
    return static_cast<const MC_GUI_WLABEL*>(control)->fGetText();
  }
  static bool fIsEnabled(const char* window, int id) {
    const auto* button =
        dynamic_cast<const MC_GUI_BUTTON5*>(fWindows()->fFind(window)->fGetGuiRoot()->fFindById(id));
    return button != nullptr && button->fGetState() != BS_DISABLED;
  }

  // The picture of the next frame the game draws; the picture on screen when
  // no frame comes, as the game draws none while its picture stays the same.
  static GlPixels fNextDrawn() {
    MC_DEVICE* device = mcRENDERER->fGetDevice();
    const long before = device->fGetCounts().draws;
    for (int pass = 0; pass < 120 && device->fGetCounts().draws == before; ++pass) fPass();
    return GlPixels::fRead(device);
  }

  // One filled cell of the board opened with a click, as a first stroke.
  static void fFillOneCell() {
    for (const game::PZ_ELEMENT* cell : fScene()->fGetField().fGetCells()) {
      if (!cell->fIsFilled() || cell->fIsOpened()) continue;
      fClickCell(cell->fGetRow(), cell->fGetColumn(), true);
      fLetCellsOpen();
      return;
    }
  }

  // The trophy a pop-up shows, found by its translated title.
  static const MRV_GF::gTrophy* fTrophyTitled(const std::wstring& title) {
    for (const auto& trophy : game::fGetTrophies()->fGetAll())
      if (game::fGetStringTable()->fGetWideText(trophy->fGetName()) == title) return trophy.get();
    return nullptr;
  }
  // The trophies a win earned pop up one at a time, the level waiting under
  // them; its result comes once the last is closed. Each is read, checked and
  // closed in turn: their names, and the rewards they paid.
  static void fCloseTrophyPopups(const std::string& shots, std::vector<std::string>& names, int& rewards) {
    // They come after the sweep over a large board and the finished picture's hold.
    ASSERT_TRUE(fRunUntil(
        [] { return fWindows()->fIsShown("GP_Finish") || fWindows()->fIsShown("Trophy_Get"); }, 2000))
        << fShownNames();
    const auto* popup = dynamic_cast<const game::PZ_WINDOW_TROPHY_GET*>(fWindows()->fFind("Trophy_Get"));
    ASSERT_NE(popup, nullptr);
    while (fRunUntil([] { return fWindows()->fIsShown("Trophy_Get"); }, 90)) {
      ASSERT_NO_FATAL_FAILURE(fSettleOn("Trophy_Get"));
      const MRV_GF::gTrophy* trophy = fTrophyTitled(popup->fGetTitle());
      ASSERT_NE(trophy, nullptr) << pugi::as_utf8(popup->fGetTitle());
      EXPECT_TRUE(trophy->fIsUnlocked());
      EXPECT_EQ(popup->fGetDescription(), game::fGetStringTable()->fGetWideText(trophy->fGetDesc()));
      const std::wstring reward = fLabel("Trophy_Get", game::PZ_WINDOW_TROPHY_GET::ID_REWARD);
      EXPECT_NE(reward.find(L" " + std::to_wstring(trophy->bonus) + L" "), std::wstring::npos)
          << "reward text: " << pugi::as_utf8(reward);
      EXPECT_EQ(reward.find(L'%'), std::wstring::npos);
      fShot(shots + "_trophy_" + trophy->fGetName());
      names.push_back(trophy->fGetName());
      rewards += trophy->bonus;
      EXPECT_TRUE(fScene()->mPaused) << "the level waits under the pop-up";
      EXPECT_FALSE(fWindows()->fIsShown("GP_Finish"));
      fClickControl("Trophy_Get", game::PZ_WINDOW_TROPHY_GET::ID_CLOSE);
      // The next one may take the window over as soon as it has closed.
      const std::wstring title = popup->fGetTitle();
      ASSERT_TRUE(fRunUntil([popup, &title] {
        return !fWindows()->fIsShown("Trophy_Get") || popup->fGetTitle() != title;
      })) << "the pop-up did not close";
    }
    ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Finish", 2000));
  }

  // The colours of a rectangle of the screen as drawn now.
  static std::vector<uint32_t> fArea(int left, int top, int right, int bottom) {
    const GlPixels pixels = fPixels();
    std::vector<uint32_t> area;
    for (int y = std::max(top, 0); y < std::min(bottom, pixels.height); ++y)
      for (int x = std::max(left, 0); x < std::min(right, pixels.width); ++x)
        area.push_back(pixels.fRgb(x, y));
    return area;
  }
  // "mm:ss" as seconds; -1 for anything else.
  static int fSecondsOf(const std::wstring& text) {
    int minutes = -1;
    int seconds = -1;
    wchar_t rest = 0;
    if (std::swscanf(text.c_str(), L"%d:%d%lc", &minutes, &seconds, &rest) != 2) return -1;
    return minutes * 60 + seconds;
  }
  // Frames until the refill has run that many seconds more of the game's clock.
  void fRunRefillSeconds(double seconds) const {
    const game::PZ_HEART_TIMER& timer = player->fGetHeartTimer();
    const double until = timer.fGetCountdown() - seconds;
    ASSERT_TRUE(fRunUntil([&timer, until] { return timer.fGetCountdown() <= until; }, 1000));
  }

  // A stroke held with the right button along the first row, to its end; with
  // it held the left button clicks the hint button, and goes up before the
  // hint flies or while it flies; the right button goes up while it flies.
  // The hint's flight ends the held stroke unapplied, marks and all: once the
  // hint has landed only its cell is open, and a click on the background
  // right of the board applies nothing.
  static void fHoldAStrokeThroughAHint(bool leftUpInFlight, const std::string& shot) {
    game::PZ_GAMEPLAY* scene = fScene();
    ASSERT_GE(scene->fGetResult().hintsAvailable, 1);
    ASSERT_TRUE(scene->fGetControls().fIsFillTool()) << "the right button crosses";
    const game::PZ_BOARD_SETTINGS& board = scene->fGetBoard();
    const int last = board.grid.x - 1;
    const int y = static_cast<int>(fCellPoint(0, 0).y);
    const auto x = [](int column) { return static_cast<int>(fCellPoint(0, column).x); };
    fMoveTo(x(0), y);
    fPressButton(true, 2, x(0), y);
    fMoveTo(x(last / 2), y);
    fMoveTo(x(last), y);
    ASSERT_TRUE(scene->fIsDragging());
    ASSERT_EQ(scene->fGetSelection().size(), static_cast<std::size_t>(board.grid.x));

    // Off the board to the hint button: the stroke stays held to the row's end.
    fMoveTo(kHintX, kHintY);
    fPressButton(true, 1, kHintX, kHintY);
    ASSERT_FALSE(scene->fIsInputLocked()) << "the hint flew before its button slid away";
    if (!leftUpInFlight) fPressButton(false, 1, kHintX, kHintY);
    ASSERT_TRUE(fRunUntil([scene] { return scene->fIsInputLocked(); })) << "no hint flew";
    EXPECT_FALSE(scene->fIsDragging()) << "the stroke is still held while the hint flies";
    EXPECT_TRUE(scene->fGetSelection().empty()) << "the stroke's marks stay while the hint flies";
    EXPECT_FALSE(scene->fGetAmbient().fGetHighlight().visible) << "the pointer is off the board";
    if (leftUpInFlight) fPressButton(false, 1, kHintX, kHintY);
    fPressButton(false, 2, kHintX, kHintY);
    ASSERT_TRUE(scene->fIsInputLocked()) << "the hint landed before both buttons went up";
    fShot(shot + "_in_flight");
    ASSERT_TRUE(fRunUntil([scene] { return !scene->fIsInputLocked(); }, 600)) << "the hint never landed";
    fLetCellsOpen();
    EXPECT_EQ(fOpenedCells(), 1) << "the hint's cell alone";
    EXPECT_EQ(scene->fGetResult().hintsUsed, 1);
    EXPECT_EQ(scene->fGetResult().mistakes, 0);

    const int right = static_cast<int>(board.cellOrigin.x) + board.extent.x;
    ASSERT_LT(right + 40, 1024) << "no background right of the board";
    fClickAt((right + 1024) / 2, y);
    fLetCellsOpen();
    EXPECT_EQ(fOpenedCells(), 1) << "the click beside the board applied the old stroke";
    EXPECT_EQ(scene->fGetResult().mistakes, 0);
    EXPECT_FALSE(scene->fIsFinished());
    EXPECT_FALSE(scene->fIsDragging());
    fShot(shot + "_click_beside");
  }

  game::PZ_PLAYER* player = nullptr;
};

// Resume, restart (asked, and a heart taken), the options and the shop above
// the paused level, leaving (asked, and a heart taken); then the hearts panel
// of the level list counts the missing hearts' refill down.
TEST_F(LevelScreens, PauseMenuEntriesThenTheHeartsRefillCountsDown) {
  ASSERT_NO_FATAL_FAILURE(fStartWith(100, 2));
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
  ASSERT_NO_FATAL_FAILURE(fPlayLevel(1));
  ASSERT_NO_FATAL_FAILURE(fFillOneCell());
  ASSERT_EQ(fOpenedCells(), 1);
  const int hearts = fHearts();
  ASSERT_GE(hearts, 2);

  // Resume: the menu goes and the board takes strokes again.
  ASSERT_NO_FATAL_FAILURE(fPause());
  fShot("level_pause_menu");
  fClickControl("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESUME);
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  EXPECT_FALSE(fWindows()->fIsShown("GP_Menu"));

  // Restart answered no keeps the level paused under the menu as it was.
  ASSERT_NO_FATAL_FAILURE(fPause());
  ASSERT_NO_FATAL_FAILURE(
      fClickThenSettle("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESTART, "Confirm_Restart_Level"));
  fShot("level_pause_restart_question");
  ASSERT_NO_FATAL_FAILURE(
      fClickThenSettle("Confirm_Restart_Level", MRV_GF::G_WINDOW_CONFIRM::ID_NO, "GP_Menu"));
  EXPECT_TRUE(fScene()->mPaused);
  EXPECT_EQ(fHearts(), hearts);
  EXPECT_EQ(fOpenedCells(), 1);
  // Yes: a heart taken, the board cleared, the menu gone, the level playing.
  ASSERT_NO_FATAL_FAILURE(
      fClickThenSettle("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESTART, "Confirm_Restart_Level"));
  fClickControl("Confirm_Restart_Level", MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  EXPECT_FALSE(fWindows()->fIsShown("GP_Menu"));
  EXPECT_EQ(fHearts(), hearts - 1);
  EXPECT_EQ(fOpenedCells(), 0);
  fShot("level_restarted");

  // The options and the shop open above the menu; closing them leaves the
  // level paused under it.
  ASSERT_NO_FATAL_FAILURE(fPause());
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_OPTIONS, "Options"));
  fShot("level_pause_options");
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Options", game::PZ_WINDOW_OPTIONS::ID_KEEP, "GP_Menu"));
  EXPECT_TRUE(fScene()->mPaused);
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_SHOP, "Shop"));
  fShot("level_pause_shop");
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE, "GP_Menu"));
  EXPECT_TRUE(fScene()->mPaused);

  // Leave, answered no, then yes: a second heart taken, the level list of the pack.
  ASSERT_NO_FATAL_FAILURE(
      fClickThenSettle("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_LEAVE, "Confirm_Close_Lvl"));
  fShot("level_pause_leave_question");
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Confirm_Close_Lvl", MRV_GF::G_WINDOW_CONFIRM::ID_NO, "GP_Menu"));
  EXPECT_TRUE(fScene()->mPaused);
  EXPECT_EQ(fHearts(), hearts - 1);
  ASSERT_NO_FATAL_FAILURE(
      fClickThenSettle("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_LEAVE, "Confirm_Close_Lvl"));
  ASSERT_NO_FATAL_FAILURE(
      fClickThenSettle("Confirm_Close_Lvl", MRV_GF::G_WINDOW_CONFIRM::ID_YES, "Levels", 600));
  EXPECT_FALSE(fScene()->mLoaded);
  EXPECT_FALSE(fWindows()->fIsShown("GP_Menu"));
  EXPECT_EQ(fHearts(), hearts - 2);

  // The hearts panel: the hearts left and the time to the next heart, which
  // runs down with the game's clock, on screen too.
  ASSERT_TRUE(fWindows()->fIsShown("Heart"));
  const game::PZ_HEART_TIMER& timer = player->fGetHeartTimer();
  ASSERT_TRUE(timer.fIsRefilling());
  ASSERT_NO_FATAL_FAILURE(fRunRefillSeconds(1.2));
  EXPECT_EQ(fLabel("Heart", game::PZ_WINDOW_HEALTH::ID_HEARTS), std::to_wstring(hearts - 2));
  const int shown = fSecondsOf(fLabel("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN));
  EXPECT_GT(shown, 0) << "not a countdown";
  EXPECT_NEAR(shown, timer.fGetCountdown(), 1.5);
  EXPECT_LE(shown, timer.fGetRefillPeriod());
  const MS_VECTOR2 label = fControlCentre("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN);
  const auto fCountdownArea = [&label] {
    // The time is set against its right end.
    return fArea(static_cast<int>(label.x) - 80, static_cast<int>(label.y) - 14,
                 static_cast<int>(label.x) + 4, static_cast<int>(label.y) + 14);
  };
  const std::vector<uint32_t> before = fCountdownArea();
  fShot("levels_heart_countdown");
  ASSERT_NO_FATAL_FAILURE(fRunRefillSeconds(3.0));
  const int later = fSecondsOf(fLabel("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN));
  EXPECT_GE(shown - later, 2);
  EXPECT_LE(shown - later, 4);
  EXPECT_NE(fCountdownArea(), before) << "the countdown on screen stands still";
}

// A stroke is held along a row when another window takes the focus: the
// level pauses under the pause menu and the button goes up while the game
// has no focus. Back and resumed, the pointer runs on along the row and off
// the board, and a click on the background there opens nothing and costs no
// mistake: the held stroke ended unapplied with the pause, its marks with
// it, and the next stroke on the board starts from its own press.
TEST_F(LevelScreens, AStrokeHeldWhenTheFocusGoesEndsUnappliedAndAClickBesideTheBoardOpensNothing) {
  ASSERT_NO_FATAL_FAILURE(fPlayOpenedLevel(0));
  game::PZ_PROCESS& field = fScene()->fGetField();
  const game::PZ_BOARD_SETTINGS& board = fScene()->fGetBoard();
  // A row holding an empty cell and a filled one, so filling it whole is a mistake.
  int row = -1;
  int filled = -1;
  for (int r = 0; r < board.grid.y && row < 0; ++r) {
    int empties = 0;
    int firstFilled = -1;
    for (int c = 0; c < board.grid.x; ++c) {
      const bool fill = field.fGetCell(r, c)->fIsFilled();
      empties += fill ? 0 : 1;
      if (fill && firstFilled < 0) firstFilled = c;
    }
    if (empties > 0 && firstFilled >= 0) {
      row = r;
      filled = firstFilled;
    }
  }
  ASSERT_GE(row, 0);
  ASSERT_GE(board.grid.x, 4);
  const auto x = [row](int column) { return static_cast<int>(fCellPoint(row, column).x); };
  const int y = static_cast<int>(fCellPoint(row, 0).y);
  const int button = fButtonFor(true);

  fMoveTo(x(0), y);
  fPressButton(true, button, x(0), y);
  fMoveTo(x(1), y);
  fMoveTo(x(2), y);
  ASSERT_TRUE(fScene()->fIsDragging());
  ASSERT_EQ(fScene()->fGetSelection().size(), 3u);

  // Another window takes the focus, and the button goes up while it has it.
  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  fDeliver();
  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Menu"));
  EXPECT_TRUE(fScene()->mPaused);
  EXPECT_FALSE(fScene()->fIsDragging()) << "the held stroke outlived the pause";
  EXPECT_TRUE(fScene()->fGetSelection().empty()) << "the stroke's marks stay under the menu";
  fPressButton(false, button, x(2), y);
  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  fDeliver();
  fShot("level_focus_lost_mid_stroke");

  // Resumed: on along the row, off the board to its right, and a click there.
  fClickControl("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESUME);
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  fMoveTo(x(3), y);
  const int beside = static_cast<int>(board.cellOrigin.x) + board.extent.x + 80;
  ASSERT_LT(beside, 1000);
  fClickAt(beside, y);
  fLetCellsOpen();
  EXPECT_EQ(fOpenedCells(), 0) << "the click beside the board applied the old stroke";
  EXPECT_EQ(fScene()->fGetResult().mistakes, 0);
  EXPECT_FALSE(fScene()->fIsFinished());
  EXPECT_FALSE(fWindows()->fIsShown("Confirm_Restart_Finish"));
  fShot("level_click_beside_after_resume");

  // The next press on the board starts a stroke of its own.
  fClickCell(row, filled, true);
  fLetCellsOpen();
  EXPECT_EQ(fOpenedCells(), 1);
  EXPECT_TRUE(field.fGetCell(row, filled)->fIsOpened());
  EXPECT_EQ(fScene()->fGetResult().mistakes, 0);
}

// A stroke is held when the window is minimised, and the button goes up
// while it is away, where the game never hears of it. Back, the pause menu
// is up, and the very first click on Resume resumes: the press after the
// window came back is a fresh press, not the held one going on.
TEST_F(LevelScreens, AfterAReleaseTheGameNeverHeardResumeTakesOneClick) {
  ASSERT_NO_FATAL_FAILURE(fPlayOpenedLevel(0));
  const MS_VECTOR2 a = fCellPoint(0, 0);
  const MS_VECTOR2 b = fCellPoint(0, 1);
  const int button = fButtonFor(true);
  fMoveTo(static_cast<int>(a.x), static_cast<int>(a.y));
  fPressButton(true, button, static_cast<int>(a.x), static_cast<int>(a.y));
  fMoveTo(static_cast<int>(b.x), static_cast<int>(b.y));
  ASSERT_TRUE(fScene()->fIsDragging());

  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  fDeliver();
  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Menu"));
  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  fDeliver();

  fClickControl("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESUME);
  EXPECT_TRUE(fRunUntil([] { return !fWindows()->fIsShown("GP_Menu") && !fScene()->mPaused; }))
      << "one click on Resume left " << fShownNames() << " up";
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  EXPECT_FALSE(fScene()->fIsDragging());
  EXPECT_EQ(fOpenedCells(), 0) << "the lost stroke was applied";
}

// A stroke is held along a row of a 10 x 10 board when the window is hidden
// or minimised with no word of the focus, and the button goes up while the
// window is away, where the game never hears of it. Out of sight is away as a
// focus loss is: the level pauses under the pause menu, the stroke ends
// unapplied, its marks with it, and the game falls silent. Shown again, the
// first click, on Resume, resumes with the sound back; the pointer running
// back along the row with no button down marks nothing, and a click on a cell
// of another row opens that cell alone.
class LevelOutOfSight : public LevelScreens, public ::testing::WithParamInterface<int> {
 protected:
  static MS_POINT2I fCellAt(int row, int column) {
    const MS_VECTOR2 centre = fCellPoint(row, column);
    return {static_cast<int>(centre.x), static_cast<int>(centre.y)};
  }
  static float fMusic() { return game::fGetSoundGroups()->fFindGroup("music")->fGetVolume(); }
};

TEST_P(LevelOutOfSight, AStrokeHeldWhenTheWindowGoesOutOfSightEndsUnapplied) {
  ASSERT_NO_FATAL_FAILURE(fStartTenByTenLevel());
  constexpr int kRow = 2;
  const int opened = fOpenedCells();
  const int button = fButtonFor(true);
  ASSERT_GT(fMusic(), 0.0f);
  fMoveTo(fCellAt(kRow, 0).x, fCellAt(kRow, 0).y);
  fPressButton(true, button, fCellAt(kRow, 0).x, fCellAt(kRow, 0).y);
  for (int column = 1; column < 10; ++column) fMoveTo(fCellAt(kRow, column).x, fCellAt(kRow, column).y);
  ASSERT_EQ(fScene()->fGetSelection().size(), 10u);

  sdltest::fPushWindowEvent(static_cast<SDL_WindowEventID>(GetParam()));
  fDeliver();
  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Menu"));
  EXPECT_TRUE(fScene()->mPaused);
  EXPECT_FALSE(fScene()->fIsDragging()) << "the held stroke outlived the window going out of sight";
  EXPECT_TRUE(fScene()->fGetSelection().empty()) << "the stroke's marks stay under the menu";
  EXPECT_EQ(fMusic(), 0.0f) << "the game plays on out of sight";
  sdltest::fPushWindowEvent(GetParam() == SDL_WINDOWEVENT_HIDDEN ? SDL_WINDOWEVENT_SHOWN
                                                                 : SDL_WINDOWEVENT_RESTORED);
  fDeliver();
  fShot(std::string("level_stroke_held_when_") + fWayAwayName(GetParam()));

  fClickControl("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESUME);
  EXPECT_TRUE(fRunUntil([] { return !fWindows()->fIsShown("GP_Menu") && !fScene()->mPaused; }))
      << "one click on Resume left " << fShownNames() << " up";
  EXPECT_GT(fMusic(), 0.0f) << "the sound stayed off once the player was back";
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  for (int column = 9; column >= 0; --column) fMoveTo(fCellAt(kRow, column).x, fCellAt(kRow, column).y);
  EXPECT_TRUE(fScene()->fGetSelection().empty())
      << "the old stroke's marks follow a pointer with no button down";
  fShot(std::string("level_resumed_after_") + fWayAwayName(GetParam()));

  const game::PZ_ELEMENT* target = nullptr;
  for (const game::PZ_ELEMENT* cell : fScene()->fGetField().fGetCells()) {
    if (target == nullptr && cell->fGetRow() != kRow && cell->fIsFilled() && !cell->fIsOpened())
      target = cell;
  }
  ASSERT_NE(target, nullptr);
  fClickCell(target->fGetRow(), target->fGetColumn(), true);
  fLetCellsOpen();
  EXPECT_TRUE(target->fIsOpened());
  EXPECT_EQ(fOpenedCells(), opened + 1) << "the click applied more than its own cell";
  EXPECT_EQ(fScene()->fGetResult().mistakes, 0);
}

INSTANTIATE_TEST_SUITE_P(WaysOutOfSight, LevelOutOfSight,
                         ::testing::Values(SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED),
                         [](const ::testing::TestParamInfo<int>& way) { return fWayAwayName(way.param); });

// Pack and level tiles act on a release over them only when the press began
// on them and was not cut: a press on the background below a tile, slid onto
// the tile and released there, opens nothing; nor does a press on the tile
// cut by a focus loss and released there once the focus is back. A plain
// click opens the pack, or starts the level.
enum class TileList { PACKS, LEVELS };

class TilePress : public LevelScreens, public ::testing::WithParamInterface<TileList> {
 protected:
  // The list on screen; the middle of its first tile, and the background
  // just below that tile.
  void fReachList(MS_POINT2I& tile, MS_POINT2I& below) {
    ASSERT_NO_FATAL_FAILURE(fStartWith(0, 2));
    ASSERT_NO_FATAL_FAILURE(fToPacks());
    MS_TRANSFORM3 world;
    float height = 0.0f;
    if (GetParam() == TileList::PACKS) {
      world = fPackTile(0)->fGetTransform()->fGetWorld();
      height = static_cast<float>(fPackTile(0)->fGetHeight());
    } else {
      ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
      world = fLevelTile(0)->fGetBackground()->fGetTransform()->fGetWorld();
      height = fLevelTile(0)->fGetBackground()->fGetHeight();
    }
    tile = {static_cast<int>(world.position.x), static_cast<int>(world.position.y)};
    below = {tile.x, tile.y + static_cast<int>(height / 2.0f) + 20};
  }
  static bool fOpened() {
    if (GetParam() == TileList::PACKS) return fWindows()->fIsShown("Levels");
    return fWindows()->fIsShown("Fade_Transition") || fScene()->mLoaded;
  }
};

TEST_P(TilePress, ATileActsOnlyOnAReleaseWhosePressBeganOnItAndWasNotCut) {
  MS_POINT2I tile, below;
  ASSERT_NO_FATAL_FAILURE(fReachList(tile, below));
  fMoveTo(below.x, below.y);
  fPressButton(true, 1, below.x, below.y);
  fMoveTo(tile.x, (tile.y + below.y) / 2);
  fMoveTo(tile.x, tile.y);
  fPressButton(false, 1, tile.x, tile.y);
  fRunFrames(20);
  EXPECT_FALSE(fOpened()) << "a press begun below the tile opened it";

  fMoveTo(tile.x + 2, tile.y);
  fPressButton(true, 1, tile.x + 2, tile.y);
  ASSERT_NO_FATAL_FAILURE(fGoAwayAndBack(SDL_WINDOWEVENT_FOCUS_LOST));
  fPressButton(false, 1, tile.x + 2, tile.y);
  fRunFrames(20);
  EXPECT_FALSE(fOpened()) << "a press cut by a focus loss opened the tile at the late release";

  fClickAt(tile.x, tile.y);
  EXPECT_TRUE(fRunUntil(fOpened)) << "a click on the tile opened nothing";
}

INSTANTIATE_TEST_SUITE_P(Lists, TilePress, ::testing::Values(TileList::PACKS, TileList::LEVELS),
                         [](const ::testing::TestParamInfo<TileList>& list) {
                           return list.param == TileList::PACKS ? "Packs" : "Levels";
                         });

// A quick stroke begun on a slow frame: the press at one cell and the move
// two cells on arrive in the same frame. The stroke starts where the button
// went down, not where the pointer was at the end of the frame.
TEST_F(LevelScreens, AStrokeWhosePressAndFirstMoveShareAFrameStartsOnThePressedCell) {
  ASSERT_NO_FATAL_FAILURE(fPlayOpenedLevel(0));
  const game::PZ_BOARD_SETTINGS& board = fScene()->fGetBoard();
  game::PZ_PROCESS& field = fScene()->fGetField();
  // Three cells of one kind along a row: the right tool opens them without a mistake.
  int row = -1;
  int first = -1;
  for (int r = 0; r < board.grid.y && row < 0; ++r) {
    for (int c = 0; c + 2 < board.grid.x && row < 0; ++c) {
      const bool kind = field.fGetCell(r, c)->fIsFilled();
      if (field.fGetCell(r, c + 1)->fIsFilled() == kind && field.fGetCell(r, c + 2)->fIsFilled() == kind) {
        row = r;
        first = c;
      }
    }
  }
  ASSERT_GE(row, 0) << "no row holds three cells of one kind";
  const bool fill = field.fGetCell(row, first)->fIsFilled();
  const MS_POINT2I a =
      fWindowPoint(static_cast<int>(fCellPoint(row, first).x), static_cast<int>(fCellPoint(row, first).y));
  const MS_POINT2I b = fWindowPoint(static_cast<int>(fCellPoint(row, first + 2).x),
                                    static_cast<int>(fCellPoint(row, first + 2).y));
  const Uint8 button = fButtonFor(fill) == 1 ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
  // The pointer waits beside the board, then the hand moves quickly.
  fMoveTo(static_cast<int>(board.cellOrigin.x) + board.extent.x + 80, static_cast<int>(fCellPoint(row, 0).y));
  sdltest::fPushMotion(a.x, a.y);
  sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, button, a.x, a.y);
  sdltest::fPushMotion(b.x, b.y);
  fDeliver();
  ASSERT_TRUE(fScene()->fIsDragging());
  EXPECT_EQ(fScene()->fGetSelection().size(), 3u) << "the stroke lost its first cells";
  sdltest::fPushButton(SDL_MOUSEBUTTONUP, button, b.x, b.y);
  fDeliver();
  fLetCellsOpen();
  for (int c = first; c <= first + 2; ++c) EXPECT_TRUE(field.fGetCell(row, c)->fIsOpened()) << c;
  EXPECT_EQ(fOpenedCells(), 3);
  EXPECT_EQ(fScene()->fGetResult().mistakes, 0);
}

// The left button goes up while the hint button slides away, before the hint
// flies: it is not the button that began the stroke, which stays held until
// the flight ends it.
TEST_F(LevelScreens, AStrokeHeldWhileAHintFliesEndsUnappliedOnTheSmallBoard) {
  ASSERT_NO_FATAL_FAILURE(fPlayOpenedLevel(1));
  ASSERT_NO_FATAL_FAILURE(fHoldAStrokeThroughAHint(false, "level_hint_over_a_held_stroke"));
}

// Both buttons go up while the hint flies over the 20 x 20 board: applied
// later, the row's stroke would have lost the level.
TEST_F(LevelScreens, AStrokeHeldWhileAHintFliesEndsUnappliedOnTheBigBoard) {
  ASSERT_NO_FATAL_FAILURE(fStartBigLevel());
  ASSERT_NO_FATAL_FAILURE(fHoldAStrokeThroughAHint(true, "level_big_hint_over_a_held_stroke"));
}

// The tool switch clicked once turns to crosses; pressed again, it is held
// when another window takes the focus: the level pauses under the pause menu
// and the button goes up there. Resumed, the switch still crosses and holds
// no press: a left click on an empty cell crosses it, the end of that click
// leaves the switch alone, and the next left click crosses too. No mistake.
TEST_F(LevelScreens, TheToolSwitchsPressEndsWithThePauseAndNoLaterClickFlipsIt) {
  ASSERT_NO_FATAL_FAILURE(fPlayOpenedLevel(0));
  game::PZ_CONTROLS_PANEL& controls = fScene()->fGetControls();
  const auto* box = dynamic_cast<const MC_GUI_CHECKBOX5*>(controls.fGetToolSwitch().fGetControl());
  ASSERT_NE(box, nullptr);
  const MS_POINT2I at = fToolSwitchPoint();
  ASSERT_TRUE(controls.fIsFillTool());
  fClickAt(at.x, at.y);
  ASSERT_FALSE(controls.fIsFillTool()) << "a click turns the switch to crosses";
  // Away from it and back, as a hand goes, then pressed and held.
  fMoveTo(at.x + 120, at.y);
  fMoveTo(at.x, at.y);
  fPressButton(true, 1, at.x, at.y);
  ASSERT_TRUE(box->fIsPressed());
  ASSERT_NO_FATAL_FAILURE(fReleaseWhileTheFocusIsAway(1, at.x, at.y));
  EXPECT_FALSE(controls.fIsFillTool());
  EXPECT_FALSE(box->fIsPressed()) << "the press outlived the pause";
  fShot("level_tool_switch_resumed_after_focus_loss");

  int crossed = 0;
  for (const game::PZ_ELEMENT* cell : fScene()->fGetField().fGetCells()) {
    if (cell->fIsFilled() || crossed == 2) continue;
    const MS_VECTOR2 centre = cell->fGetCenter();
    fClickAt(static_cast<int>(centre.x), static_cast<int>(centre.y), 1);
    fLetCellsOpen();
    ++crossed;
    EXPECT_TRUE(cell->fIsOpened()) << "left click " << crossed;
    EXPECT_FALSE(controls.fIsFillTool()) << "the end of left click " << crossed << " flipped the switch";
  }
  ASSERT_EQ(crossed, 2);
  EXPECT_EQ(fScene()->fGetResult().mistakes, 0);
  EXPECT_FALSE(fWindows()->fIsShown("GP_Menu"));
}

// A win with a hint and a mistake: the result window's figures and two
// stars; restarted from there. The next win without a mistake is the third
// in a row: its trophy pops up before the result with the level paused, and
// once closed (with any other trophy the win earned, one at a time) the game
// goes on to the level list and the trophy list, where exactly the trophies
// that popped up show earned.
TEST_F(LevelScreens, ResultFiguresRestartThenATrophyPopsUpAndIsListedEarned) {
  ASSERT_NO_FATAL_FAILURE(fPlayOpenedLevel(1));
  const int hearts = fHearts();
  const int hints = fScene()->fGetResult().hintsAvailable;

  fClickAt(kHintX, kHintY);
  ASSERT_TRUE(fRunUntil([] { return fScene()->fGetResult().hintsUsed == 1; }));
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  ASSERT_NO_FATAL_FAILURE(fMakeMistakes(1));
  ASSERT_NO_FATAL_FAILURE(fSolveBoard());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Finish", 2000));
  ASSERT_NO_FATAL_FAILURE(fSeeStars(2));
  fShot("result_two_stars");
  const game::PZ_LEVEL_RESULT& result = fScene()->fGetResult();
  EXPECT_EQ(result.mistakes, 1);
  EXPECT_GT(result.earned, 0);
  EXPECT_EQ(fLabel("GP_Finish", game::PZ_WINDOW_FINISH::ID_TIME), MRV_GF::fTimeToText(result.time));
  EXPECT_GT(result.time, 0.0f);
  EXPECT_EQ(fLabel("GP_Finish", game::PZ_WINDOW_FINISH::ID_HINTS), L"1") << "hints used";
  EXPECT_EQ(fLabel("GP_Finish", game::PZ_WINDOW_FINISH::ID_MISTAKES), L"1") << "mistakes";
  EXPECT_EQ(fLabel("GP_Finish", game::PZ_WINDOW_FINISH::ID_EARNED), std::to_wstring(result.earned))
      << "coins earned";
  EXPECT_EQ(fLabel("GP_Finish", game::PZ_WINDOW_FINISH::ID_SCORE), std::to_wstring(fCoins()))
      << "coins in hand";
  EXPECT_EQ(fCoins(), static_cast<unsigned>(result.earned));
  EXPECT_EQ(fLabel("GP_Finish", game::PZ_WINDOW_FINISH::ID_BEST_TIME),
            MRV_GF::fTimeToText(fPlayedLevel()->fGetBestTime()))
      << "best time";
  EXPECT_EQ(fLabel("GP_Finish", game::PZ_WINDOW_FINISH::ID_LEVEL), L"Heart")
      << "the second picture of the pack, by its name";
  EXPECT_EQ(fPlayedLevel()->fGetStars(), 2);

  // Restart, asked: the same level from its start, the result gone, no heart taken.
  ASSERT_NO_FATAL_FAILURE(
      fClickThenSettle("GP_Finish", game::PZ_WINDOW_FINISH::ID_RESTART, "Confirm_Restart_Level"));
  fShot("result_restart_question");
  fClickControl("Confirm_Restart_Level", MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  EXPECT_FALSE(fWindows()->fIsShown("GP_Finish"));
  EXPECT_EQ(fOpenedCells(), 0);
  EXPECT_EQ(fScene()->fGetResult().mistakes, 0);
  EXPECT_EQ(fScene()->fGetResult().hintsUsed, 0);
  EXPECT_EQ(fScene()->fGetResult().hintsAvailable, hints) << "the hints of a fresh start, no more, no fewer";
  EXPECT_EQ(fHearts(), hearts);

  // Two wins without a mistake already in a row: this one makes three.
  player->fGetStatistics().without_error = 2;
  player->fGetStatistics().without_error_max = 2;
  const unsigned coinsBefore = fCoins();
  ASSERT_NO_FATAL_FAILURE(fSolveBoard());
  ASSERT_TRUE(fRunUntil([] { return fWindows()->fIsShown("Trophy_Get"); }, 600)) << fShownNames();
  EXPECT_TRUE(fScene()->mPaused) << "the level waits under the pop-up";
  std::vector<std::string> won;
  int rewards = 0;
  ASSERT_NO_FATAL_FAILURE(fCloseTrophyPopups("result", won, rewards));
  EXPECT_NE(std::find(won.begin(), won.end(), "tr_without_error"), won.end());
  const int earned = fScene()->fGetResult().earned;
  EXPECT_EQ(fCoins(), coinsBefore + static_cast<unsigned>(earned + rewards)) << "the rewards are paid";

  // Closed: the result of the win with three stars, and on to the level list.
  // Its coins in hand are this level's; the trophies showed their own.
  ASSERT_NO_FATAL_FAILURE(fSeeStars(3));
  EXPECT_EQ(fLabel("GP_Finish", game::PZ_WINDOW_FINISH::ID_SCORE),
            std::to_wstring(coinsBefore + static_cast<unsigned>(earned)));
  fShot("result_three_stars");
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("GP_Finish", game::PZ_WINDOW_FINISH::ID_LEVELS, "Levels", 600));
  EXPECT_FALSE(fScene()->mLoaded);
  EXPECT_EQ(fLevelTile(1)->fGetState(), 1);
  EXPECT_EQ(fLevelTile(2)->fGetState(), 2) << "the next level opened by the win";
  EXPECT_EQ(fFirstPack().fGetLevel(1)->fGetStars(), 3);

  // The trophy list: the earned tile and every locked one as the game has them.
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_TROPHIES, "Trophy"));
  auto* list = dynamic_cast<game::PZ_WINDOW_TROPHY*>(fWindows()->fFind("Trophy"));
  ASSERT_NE(list, nullptr);
  fShot("trophies_one_earned");
  int earnedTiles = 0;
  int lockedTiles = 0;
  for (int i = 0; i < list->fGetPages()->fGetItemCount(); ++i) {
    const auto* tile = static_cast<const game::gItem_Trophy*>(list->fGetPages()->fGetItem(i));
    const MRV_GF::gTrophy* listed = game::fGetTrophies()->fFind(tile->fGetTrophyName());
    ASSERT_NE(listed, nullptr) << tile->fGetTrophyName();
    EXPECT_EQ(tile->fIsUnlocked(), listed->fIsUnlocked()) << tile->fGetTrophyName();
    const bool popped = std::find(won.begin(), won.end(), tile->fGetTrophyName()) != won.end();
    EXPECT_EQ(tile->fIsUnlocked(), popped) << tile->fGetTrophyName();
    (tile->fIsUnlocked() ? earnedTiles : lockedTiles) += 1;
  }
  EXPECT_EQ(earnedTiles, static_cast<int>(won.size()));
  EXPECT_GT(lockedTiles, 0);

  // Paged on to the last page and back: an arrow is enabled only where there
  // is a page its way, and a click during the slide turns no further.
  auto* pages = list->fGetPages();
  const int last = pages->fGetPageCount() - 1;
  ASSERT_GE(last, 2);
  const auto fRestsOn = [pages](int page) {
    return fRunUntil([pages, page] { return pages->fGetShownPage() == page && !pages->fIsTurning(); });
  };
  EXPECT_FALSE(fIsEnabled("Trophy", game::PZ_WINDOW_TROPHY::ID_PREV));
  EXPECT_TRUE(fIsEnabled("Trophy", game::PZ_WINDOW_TROPHY::ID_NEXT));
  fClickControl("Trophy", game::PZ_WINDOW_TROPHY::ID_NEXT);
  ASSERT_TRUE(pages->fIsTurning()) << "the slide ended before the second click";
  fClickControl("Trophy", game::PZ_WINDOW_TROPHY::ID_NEXT);
  ASSERT_TRUE(fRestsOn(1));
  EXPECT_EQ(list->fGetDots()->fGetCurrent(), 1);
  EXPECT_TRUE(fIsEnabled("Trophy", game::PZ_WINDOW_TROPHY::ID_PREV));
  for (int page = 2; page <= last; ++page) {
    fClickControl("Trophy", game::PZ_WINDOW_TROPHY::ID_NEXT);
    ASSERT_TRUE(fRestsOn(page));
  }
  EXPECT_EQ(list->fGetDots()->fGetCurrent(), last);
  EXPECT_FALSE(fIsEnabled("Trophy", game::PZ_WINDOW_TROPHY::ID_NEXT));
  EXPECT_TRUE(fIsEnabled("Trophy", game::PZ_WINDOW_TROPHY::ID_PREV));
  fShot("trophies_last_page");
  fClickControl("Trophy", game::PZ_WINDOW_TROPHY::ID_NEXT);
  fRunFrames(30);
  EXPECT_EQ(pages->fGetShownPage(), last) << "no page after the last";
  fClickControl("Trophy", game::PZ_WINDOW_TROPHY::ID_PREV);
  ASSERT_TRUE(fRestsOn(last - 1));
  EXPECT_EQ(list->fGetDots()->fGetCurrent(), last - 1);
  EXPECT_TRUE(fIsEnabled("Trophy", game::PZ_WINDOW_TROPHY::ID_NEXT));
}

// Every pack of the catalogue on the pack list, page by page, each tile under
// its own name: an open pack shows its stars over its most beside a star, a
// closed one the stars it needs beside a star. A pack of the second half,
// opened, lists its levels under its name, and the first pack under its own.
TEST_F(LevelScreens, ThePackListPagesThroughEveryPackAndALevelListNamesItsPack) {
  ASSERT_NO_FATAL_FAILURE(fStartWith(0, 1));
  const int packs = fPackCount();
  ASSERT_GE(packs, 8);
  const int late = packs - 1;
  player->fFindPack(late)->fGetLevel(0)->fSetLock(false);
  fWindows()->fRefreshAll();
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  auto* pages = fPacks()->fGetPages();
  ASSERT_EQ(pages->fGetItemCount(), packs) << "a tile for every pack";
  for (int pack = 0; pack < packs; ++pack) {
    const game::PZ_PACK_DESCRIPTION* description = fManager()->fFindPack(static_cast<short>(pack));
    EXPECT_EQ(fTileLabel(pack, kPackName), description->fGetName()) << pack;
    EXPECT_FALSE(description->fGetName().empty()) << pack;
    const bool open = pack == 0 || pack == late;
    EXPECT_EQ(fPackTile(pack)->fIsOpen(), open) << pack;
    EXPECT_EQ(fTileControl(pack, game::gPackItem::ID_STARS_ICON)->fIsVisible(), open)
        << pack << ": the star beside the stars";
    EXPECT_EQ(fTileControl(pack, game::gPackItem::ID_STARS_NEEDED_ICON)->fIsVisible(), !open)
        << pack << ": the star beside the stars needed";
    EXPECT_FALSE(fTileControl(pack, game::gPackItem::ID_PRICE_ICON)->fIsVisible())
        << pack << ": no price where packs open by stars";
    if (open) {
      EXPECT_EQ(fTileLabel(pack, game::gPackItem::ID_STARS),
                L"0/" + std::to_wstring(3 * player->fFindPack(pack)->fGetLevelCount()));
    } else {
      EXPECT_EQ(fTileLabel(pack, game::gPackItem::ID_STARS_TO_PASS), std::to_wstring(description->stars2pass))
          << pack;
    }
  }
  const auto fRestsOn = [pages](int page) {
    return fRunUntil([pages, page] { return pages->fGetShownPage() == page && !pages->fIsTurning(); });
  };
  for (int page = 0; page < pages->fGetPageCount(); ++page) {
    if (page > 0) {
      fClickControl("Packs", game::PZ_WINDOW_PACK::ID_NEXT);
      ASSERT_TRUE(fRestsOn(page));
    }
    if (page == 0) {
      EXPECT_TRUE(fGoldDrawnAt(0, game::gPackItem::ID_STARS_ICON))
          << "the star beside the first pack's stars is drawn";
    }
    fShot("packs_all_page" + std::to_string(page + 1));
  }
  EXPECT_GT(pages->fGetPageCount(), 1);
  EXPECT_FALSE(fIsEnabled("Packs", game::PZ_WINDOW_PACK::ID_NEXT)) << "no page after the last";

  // The late pack's levels, under its name.
  fClickTile(*fPackTile(late)->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels"));
  EXPECT_EQ(fLabel("Level_Title", game::PZ_WINDOW_LEVEL::ID_TITLE_NAME),
            fManager()->fFindPack(static_cast<short>(late))->fGetName());
  EXPECT_EQ(fLevelTile(0)->fGetState(), 2);
  fShot("levels_pack" + std::to_string(late + 1));
  // Back, and the first pack's levels under the first pack's name.
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_BACK, "Packs"));
  while (pages->fGetShownPage() > 0) {
    const int page = pages->fGetShownPage();
    fClickControl("Packs", game::PZ_WINDOW_PACK::ID_PREV);
    ASSERT_TRUE(fRestsOn(page - 1));
  }
  ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
  EXPECT_EQ(fLabel("Level_Title", game::PZ_WINDOW_LEVEL::ID_TITLE_NAME),
            fManager()->fFindPack(0)->fGetName());
  fShot("levels_pack1");
}

// The free edition: the second pack stays closed (and says so) until the
// stars reach its mark. An extra mistake bought in the shop between levels
// costs its coins and lets the next level take one mistake more; winning it
// brings the stars to the mark and the pack opens. The packs page on.
TEST_F(LevelScreens, AnExtraMistakeBoughtThenAWinsStarsOpenTheNextPack) {
  ASSERT_NO_FATAL_FAILURE(fStartWith(120, 4));
  for (int level = 0; level < 3; ++level) fFirstPack().fGetLevel(level)->fSetStars(3);
  const int stars = player->fGetTotalStars();
  const game::PZ_PACK_DESCRIPTION* second = fManager()->fFindPack(1);
  ASSERT_NE(second, nullptr);
  ASSERT_LT(stars, second->stars2pass);
  ASSERT_GE(stars + 1, second->stars2pass) << "one more won level must reach the second pack's mark";
  const int allowed = player->fGetItemCount("errors");

  ASSERT_NO_FATAL_FAILURE(fToPacks());
  EXPECT_TRUE(fPackTile(0)->fIsOpen());
  EXPECT_FALSE(fPackTile(1)->fIsOpen());
  fShot("packs_second_closed");
  fClickTile(*fPackTile(1)->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Confirm_PackLock"));
  fShot("packs_closed_pack_said");
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Confirm_PackLock", MRV_GF::G_WINDOW_CONFIRM::ID_YES, "Packs"));
  EXPECT_FALSE(fWindows()->fIsShown("Levels"));

  // The later packs are one page on, closed too; and back.
  auto* pages = fPacks()->fGetPages();
  ASSERT_GT(pages->fGetPageCount(), 1);
  EXPECT_FALSE(fIsEnabled("Packs", game::PZ_WINDOW_PACK::ID_PREV));
  fClickControl("Packs", game::PZ_WINDOW_PACK::ID_NEXT);
  ASSERT_TRUE(fRunUntil([pages] { return pages->fGetShownPage() == 1 && !pages->fIsTurning(); }));
  EXPECT_EQ(fPacks()->fGetDots()->fGetCurrent(), 1);
  EXPECT_EQ(fIsEnabled("Packs", game::PZ_WINDOW_PACK::ID_NEXT), pages->fGetPageCount() > 2);
  fShot("packs_page2");
  fClickControl("Packs", game::PZ_WINDOW_PACK::ID_PREV);
  ASSERT_TRUE(fRunUntil([pages] { return pages->fGetShownPage() == 0 && !pages->fIsTurning(); }));

  // The shop between levels: one extra mistake for its price.
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_SHOP, "Shop"));
  game::gPages_Shop_Item* errors = fOffer("errors");
  ASSERT_NE(errors, nullptr);
  const auto price = static_cast<unsigned>(errors->fGetPrice());
  ASSERT_LE(price, fCoins());
  const unsigned coins = fCoins();
  fClickBuy(errors);
  ASSERT_TRUE(fRunUntil([this, allowed] { return player->fGetItemCount("errors") == allowed + 1; }, 60));
  EXPECT_EQ(fCoins(), coins - price);
  EXPECT_GT(errors->fGetPrice(), static_cast<int>(price)) << "the next extra mistake is the dearer offer";
  EXPECT_EQ(fLabel("Shop", game::PZ_WINDOW_SHOP::ID_COINS), std::to_wstring(fCoins()))
      << "the coins shown in the shop";
  fShot("shop_extra_mistake_bought");
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE, "Packs"));

  // The fourth level takes one mistake more than before without being lost.
  ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
  ASSERT_NO_FATAL_FAILURE(fPlayLevel(3));
  EXPECT_EQ(fScene()->fGetAllowedMistakes(), allowed + 1);
  ASSERT_NO_FATAL_FAILURE(fMakeMistakes(allowed));
  EXPECT_FALSE(fScene()->fIsFinished()) << "lost at the old limit";
  EXPECT_FALSE(fWindows()->fIsShown("Confirm_Restart_Finish"));
  fShot("level_mistakes_bought");
  ASSERT_NO_FATAL_FAILURE(fSolveBoard());
  std::vector<std::string> won;
  int rewards = 0;
  ASSERT_NO_FATAL_FAILURE(fCloseTrophyPopups("stars_win", won, rewards));
  EXPECT_EQ(fPlayedLevel()->fGetStars(), 1);
  EXPECT_GE(player->fGetTotalStars(), second->stars2pass);

  // Back through the level list to the packs: the second pack is open now.
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("GP_Finish", game::PZ_WINDOW_FINISH::ID_LEVELS, "Levels", 600));
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_BACK, "Packs"));
  EXPECT_FALSE(fWindows()->fIsShown("Levels"));
  EXPECT_TRUE(fPackTile(1)->fIsOpen());
  fShot("packs_second_opened_by_stars");
  fClickTile(*fPackTile(1)->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels"));
  EXPECT_EQ(fLevelTile(0)->fGetState(), 2) << "the second pack's first level is next to play";
  EXPECT_EQ(fLevelTile(1)->fGetState(), 0);
  fShot("levels_second_pack");
}

// The edition that sells packs: too few coins are refused with a notice and
// nothing changes; with enough the pack is paid for, opens and is kept.
TEST_F(LevelScreens, TheBuyingEditionSellsAClosedPackAndRefusesTooFewCoins) {
  ASSERT_NO_FATAL_FAILURE(fUseBuyingEdition());
  ASSERT_NO_FATAL_FAILURE(fStartWith(100, 1));
  ASSERT_FALSE(game::fGetEdition().free);
  const game::PZ_PACK_DESCRIPTION* second = fManager()->fFindPack(1);
  ASSERT_NE(second, nullptr);
  ASSERT_GT(second->price, 100);
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  ASSERT_FALSE(fPackTile(1)->fIsOpen());
  // A closed pack shows its price beside the coin, not the stars it would need.
  EXPECT_EQ(fTileLabel(1, game::gPackItem::ID_STARS_TO_PASS), std::to_wstring(second->price));
  EXPECT_TRUE(fGoldDrawnAt(1, game::gPackItem::ID_PRICE_ICON)) << "the coin beside the price is drawn";
  EXPECT_FALSE(fTileControl(1, game::gPackItem::ID_STARS_NEEDED_ICON)->fIsVisible());
  fShot("packs_buy_price");

  // Too few coins: asked, then refused.
  fClickTile(*fPackTile(1)->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Confirm_Buy_Pack"));
  EXPECT_NE(
      fLabel("Confirm_Buy_Pack", MRV_GF::G_WINDOW_CONFIRM::ID_MESSAGE).find(std::to_wstring(second->price)),
      std::wstring::npos)
      << "the question names the price";
  fShot("packs_buy_question");
  ASSERT_NO_FATAL_FAILURE(
      fClickThenSettle("Confirm_Buy_Pack", MRV_GF::G_WINDOW_CONFIRM::ID_YES, "Confirm_NoMoney"));
  fShot("packs_no_money");
  EXPECT_EQ(fCoins(), 100u);
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Confirm_NoMoney", MRV_GF::G_WINDOW_CONFIRM::ID_YES, "Packs"));
  EXPECT_FALSE(fPackTile(1)->fIsOpen());
  EXPECT_FALSE(player->fIsPackOpen(1));

  // Enough coins, but answered no: nothing bought.
  player->fGetStatistics().score = static_cast<unsigned>(second->price) + 7;
  fClickTile(*fPackTile(1)->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Confirm_Buy_Pack"));
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Confirm_Buy_Pack", MRV_GF::G_WINDOW_CONFIRM::ID_NO, "Packs"));
  EXPECT_EQ(fCoins(), static_cast<unsigned>(second->price) + 7);
  EXPECT_FALSE(fPackTile(1)->fIsOpen());

  // Yes: paid, open at once and saved.
  const fs::path saved = fUserFolder() / "players.save";
  fs::remove(saved);
  fClickTile(*fPackTile(1)->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Confirm_Buy_Pack"));
  fClickControl("Confirm_Buy_Pack", MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));
  EXPECT_EQ(fCoins(), 7u);
  EXPECT_TRUE(fPackTile(1)->fIsOpen());
  EXPECT_TRUE(player->fIsPackOpen(1));
  EXPECT_TRUE(fs::is_regular_file(saved)) << "the purchase is saved";
  EXPECT_FALSE(fWindows()->fIsShown("Confirm_NoMoney"));
  fShot("packs_bought");
  fClickTile(*fPackTile(1)->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels"));
  EXPECT_EQ(fLevelTile(0)->fGetState(), 2);
}

// The heart clock at a time the test sets, the system's clock again after it.
class FakeHeartClock {
 public:
  static constexpr std::int64_t kStart = 1'000'000'000;
  FakeHeartClock() {
    now = kStart;
    game::PZ_HEART_TIMER::fSetClock([] { return now; });
  }
  ~FakeHeartClock() { game::PZ_HEART_TIMER::fSetClock(nullptr); }
  FakeHeartClock(const FakeHeartClock&) = delete;
  FakeHeartClock& operator=(const FakeHeartClock&) = delete;

  static inline std::int64_t now = kStart;
};

// The hearts and the shop, and the pack and level lists as each player finds
// them, with the heart clock in the test's hands.
class HeartsAndLists : public LevelScreens {
 protected:
  // The shop from the menu bar, turned to the page of that offer.
  static void fShopOn(const std::string& key) {
    ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_SHOP, "Shop"));
    ASSERT_NO_FATAL_FAILURE(fTurnShopTo(key));
  }
  static void fTurnShopTo(const std::string& key) {
    game::gPages_Shop_Item* offer = fOffer(key);
    ASSERT_NE(offer, nullptr) << key;
    auto* pages = dynamic_cast<game::PZ_WINDOW_SHOP*>(fWindows()->fFind("Shop"))->fGetPages();
    const int page = offer->fGetIndex() / pages->fGetItemsPerPage();
    while (pages->fGetShownPage() != page) {
      const int before = pages->fGetShownPage();
      fClickControl("Shop", before < page ? game::PZ_WINDOW_SHOP::ID_NEXT : game::PZ_WINDOW_SHOP::ID_PREV);
      ASSERT_TRUE(fRunUntil([pages, before] { return pages->fGetShownPage() != before; }, 30)) << key;
    }
  }
  // Ann with those coins has lost a heart that is due back in that many
  // seconds, and the shop is open on that offer.
  void fShopWithAHeartDueIn(unsigned coins, int seconds, const std::string& key) {
    ASSERT_NO_FATAL_FAILURE(fStartWith(coins, 1));
    fManager()->fSpendHeart();
    FakeHeartClock::now += player->fGetHeartTimer().fGetRefillPeriod() - seconds;
    ASSERT_NO_FATAL_FAILURE(fToPacks());
    ASSERT_NO_FATAL_FAILURE(fShopOn(key));
  }
  static bool fCanBuy(const std::string& key) {
    const auto* buy = dynamic_cast<const MC_GUI_BUTTON5*>(
        fOffer(key)->fGetGui()->fFindById(game::gPages_Shop_Item::ID_BUY));
    return buy != nullptr && buy->fGetState() != BS_DISABLED;
  }
  // The reason the tile shows on screen for Buy being off (its label's text).
  static std::wstring fReasonShown(const std::string& key) {
    const auto* label = dynamic_cast<const MC_GUI_WLABEL*>(
        fOffer(key)->fGetGui()->fFindById(game::gPages_Shop_Item::ID_REASON));
    EXPECT_NE(label, nullptr) << key << " has no reason label";
    return label != nullptr ? label->fGetText() : std::wstring();
  }
  static std::wstring fText(const char* key) { return game::fGetStringTable()->fGetWideText(key); }
  // The seconds the hearts panel shows to the next heart (-1 for any other text).
  static int fPanelSeconds() { return fSecondsOf(fLabel("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN)); }
  // "h:mm:ss" too.
  static int fPanelSecondsLong() {
    int hours = -1, minutes = -1, seconds = -1;
    const std::wstring text = fLabel("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN);
    if (std::swscanf(text.c_str(), L"%d:%d:%d", &hours, &minutes, &seconds) == 3)
      return (hours * 60 + minutes) * 60 + seconds;
    return fPanelSeconds();
  }
  // The hearts panel has caught up with the player's hearts.
  static void fPanelShows(int hearts) {
    ASSERT_TRUE(fRunUntil(
        [hearts] { return fLabel("Heart", game::PZ_WINDOW_HEALTH::ID_HEARTS) == std::to_wstring(hearts); },
        120))
        << "the hearts panel counts " << hearts;
  }
  // From the pack list through the curtain to the title, where the players change.
  static void fBackToTitle() {
    ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_BACK, "Title", 600));
  }
  void fNewPlayer(const wchar_t* name) {
    player = fManager()->fCreatePlayer(name);
    ASSERT_NE(player, nullptr);
    fManager()->fSelectPlayer(player);
    player->fSetPassedTutorial(true);
  }
  static int fPackPage() { return fPacks()->fGetPages()->fGetShownPage(); }
  static int fLevelPage() { return fLevels()->fGetPages()->fGetShownPage(); }
  static int fPageOfPack(int pack) { return pack / fPacks()->fGetPages()->fGetItemsPerPage(); }
  // The pack list turned page by page with its arrows, as the player turns it.
  static void fTurnPacksTo(int page) {
    while (fPackPage() != page) {
      const int before = fPackPage();
      fClickControl("Packs", before < page ? game::PZ_WINDOW_PACK::ID_NEXT : game::PZ_WINDOW_PACK::ID_PREV);
      ASSERT_TRUE(fRunUntil([before] {
        return fPackPage() != before && !fPacks()->fGetPages()->fIsTurning();
      })) << "the pack list did not turn from page "
          << before;
    }
  }
  // A level won from the list, its trophies closed, back on its level list
  // and from there on the pack list.
  static void fWinAndBackToPacks(int level, const std::string& shots) {
    ASSERT_NO_FATAL_FAILURE(fPlayLevel(level));
    ASSERT_NO_FATAL_FAILURE(fSolveBoard());
    std::vector<std::string> won;
    int rewards = 0;
    ASSERT_NO_FATAL_FAILURE(fCloseTrophyPopups(shots, won, rewards));
    ASSERT_NO_FATAL_FAILURE(fClickThenSettle("GP_Finish", game::PZ_WINDOW_FINISH::ID_LEVELS, "Levels", 600));
    ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_BACK, "Packs"));
  }

  FakeHeartClock clock;
};

// Out of hearts with the next one 13:20 away, each refill bought is one heart
// more at once and the next heart still comes in 13:20: a bought heart stands
// in for the refill queued last, and the countdown on screen goes on.
TEST_F(HeartsAndLists, ABoughtHeartRefillLeavesTheRunningCountdownAlone) {
  ASSERT_NO_FATAL_FAILURE(fStartWith(500, 1));
  while (fHearts() > 0) fManager()->fSpendHeart();
  const int period = player->fGetHeartTimer().fGetRefillPeriod();
  ASSERT_EQ(period, 1800);
  FakeHeartClock::now += period - 800;
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  ASSERT_NO_FATAL_FAILURE(fShopOn("refill_health"));
  const game::PZ_HEART_TIMER& timer = player->fGetHeartTimer();
  EXPECT_NEAR(timer.fGetCountdown(), 800.0, 2.0) << "the shop brought the clock up to date";
  for (int bought = 1; bought <= 4; ++bought) {
    const unsigned coins = fCoins();
    fClickBuy(fOffer("refill_health"));
    ASSERT_TRUE(fRunUntil([this, bought] { return fHearts() == bought; }, 60)) << bought;
    EXPECT_EQ(fCoins(), coins - static_cast<unsigned>(fOffer("refill_health")->fGetPrice()));
    EXPECT_NEAR(timer.fGetCountdown(), 800.0, 3.0) << "the next heart moved away after " << bought;
    EXPECT_EQ(timer.fGetQueue().size(), static_cast<std::size_t>(5 - bought));
    fMoveTo(900, 700);  // a new click on Buy comes with a move
  }
  fShot("shop_refills_bought_at_4_of_5");
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE, "Packs"));
  ASSERT_NO_FATAL_FAILURE(fPanelShows(4));
  EXPECT_NEAR(fPanelSecondsLong(), 800, 4) << "the fifth heart is a countdown of 13:20 away";
  fShot("hearts_4_of_5_after_refills");
}

// A refill is on sale while a heart is missing. With the shop open, the last
// heart comes back: the refill goes off sale and says why. And a refill
// clicked after the clock has given the heart back (the game saw no frame in
// between) takes no coins.
TEST_F(HeartsAndLists, AHeartRefillIsNeverPaidForOnceTheClockGaveTheHeartBack) {
  ASSERT_NO_FATAL_FAILURE(fShopWithAHeartDueIn(100, 3, "refill_health"));
  const int period = player->fGetHeartTimer().fGetRefillPeriod();
  ASSERT_EQ(fHearts(), 4);
  EXPECT_TRUE(fCanBuy("refill_health"));
  EXPECT_EQ(fReasonShown("refill_health"), L"");
  ASSERT_GE(fSecondsUntil([this] { return fHearts() == 5; }), 0.0f) << "the countdown gave the heart back";
  EXPECT_TRUE(fRunUntil([] { return !fCanBuy("refill_health"); }, 60)) << "on sale with the hearts full";
  EXPECT_EQ(fReasonShown("refill_health"), fText("shop_reason_hearts_full"));
  fShot("shop_refill_off_sale_when_full");
  fClickBuy(fOffer("refill_health"));
  fRunFrames(10);
  EXPECT_EQ(fCoins(), 100u);
  EXPECT_EQ(fHearts(), 5);

  // A heart lost, the shop opened, and the refill's end passes by the wall
  // clock before the next frame: the click finds the heart back and keeps
  // the coins.
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE, "Packs"));
  fManager()->fSpendHeart();
  ASSERT_NO_FATAL_FAILURE(fShopOn("refill_health"));
  ASSERT_TRUE(fCanBuy("refill_health"));
  FakeHeartClock::now += period + 1;
  fClickBuy(fOffer("refill_health"));
  fRunFrames(10);
  EXPECT_EQ(fHearts(), 5);
  EXPECT_EQ(fCoins(), 100u) << "the refill took coins and gave no heart";
  EXPECT_FALSE(fCanBuy("refill_health"));
  EXPECT_EQ(fReasonShown("refill_health"), fText("shop_reason_hearts_full"));
}

// A heart slot bought with a heart missing: the new slot gets its refill
// after the others, so at 5 of 6 a heart is on its way (the refill is on
// sale, the hearts panel counts down) and later the hearts are 6 of 6. A
// slot bought with full hearts comes filled. "Full" means the maximum.
TEST_F(HeartsAndLists, ABoughtHeartSlotIsFilledAndFullMeansTheMaximum) {
  ASSERT_NO_FATAL_FAILURE(fShopWithAHeartDueIn(300, 3, "health"));
  const int period = player->fGetHeartTimer().fGetRefillPeriod();
  fClickBuy(fOffer("health"));
  ASSERT_TRUE(fRunUntil([this] { return player->fGetItemCount("health") == 6; }, 60));
  ASSERT_GE(fSecondsUntil([this] { return fHearts() == 5; }), 0.0f) << "the running refill came back";
  const game::PZ_HEART_TIMER& timer = player->fGetHeartTimer();
  EXPECT_TRUE(timer.fIsRefilling()) << "at 5 of 6 no heart is on its way";
  EXPECT_NEAR(timer.fGetCountdown(), period, 5.0);
  ASSERT_NO_FATAL_FAILURE(fTurnShopTo("refill_health"));
  EXPECT_TRUE(fCanBuy("refill_health")) << "a heart is missing";
  EXPECT_EQ(fReasonShown("refill_health"), L"") << "the hearts are said to be full at 5 of 6";
  fShot("shop_refill_at_5_of_6");
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE, "Packs"));
  ASSERT_NO_FATAL_FAILURE(fPanelShows(5));
  EXPECT_NE(fLabel("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN), fText("heart_full"));
  EXPECT_NEAR(fPanelSeconds(), period, 6) << "the sixth heart counts down";
  fShot("hearts_5_of_6");

  // Half an hour on, the sixth heart is back.
  FakeHeartClock::now += period + 10;
  ASSERT_NO_FATAL_FAILURE(fShopOn("refill_health"));
  EXPECT_EQ(fHearts(), 6);
  EXPECT_FALSE(fCanBuy("refill_health"));
  EXPECT_EQ(fReasonShown("refill_health"), fText("shop_reason_hearts_full"));
  // The seventh slot, bought with full hearts, comes filled.
  ASSERT_NO_FATAL_FAILURE(fTurnShopTo("health"));
  fClickBuy(fOffer("health"));
  ASSERT_TRUE(fRunUntil([this] { return player->fGetItemCount("health") == 7; }, 60));
  EXPECT_EQ(fHearts(), 7);
  EXPECT_FALSE(timer.fIsRefilling());
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE, "Packs"));
  ASSERT_NO_FATAL_FAILURE(fPanelShows(7));
  EXPECT_EQ(fLabel("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN), fText("heart_full"));
  fShot("hearts_7_of_7");
}

// Profiles an older game left behind: a heart slot bought at full hearts made
// the maximum 6 while the hearts stayed 5, with no refill queued. Two hours
// later they load, and each missing heart starts coming back from the load:
// Ann's hearts panel counts down from 30:00 with the game's clock, never a
// time that stands still. The player leaves the game window and comes back
// half an hour later: Ann is at 6 of 6 and the panel says full. Bob, chosen
// only then, got his heart back in the same half hour.
TEST_F(HeartsAndLists, OlderProfilesBelowTheirMaximumRefillFromTheLoad) {
  fInFreshProgram([&] {
    const std::string user = fUserFolder().string() + "/";
    ASSERT_EQ(fRunInChild([this] {
                ASSERT_NO_FATAL_FAILURE(fStartWith(0, 1));
                ASSERT_NO_FATAL_FAILURE(fNewPlayer(L"Bob"));
                fManager()->fSelectPlayer(game::fGetPlayerList()->fFind(L"Ann"));
              }),
              0);
    {
      // Held as the game holds it (its start then finds it held already).
      ASSERT_EQ(MRV_GF::G_PLAYERS_FILE::fHoldFolder(user), MRV_GF::G_PLAYERS_FILE::HOLD_HELD);
      MRV_GF::G_PLAYER_LIST<game::PZ_PLAYER> older;
      ASSERT_TRUE(older.fLoad(user));
      for (const wchar_t* name : {L"Ann", L"Bob"}) {
        game::PZ_PLAYER* profile = older.fFind(name);
        ASSERT_NE(profile, nullptr);
        profile->fSetItemCount("health", 6);
        const game::PZ_HEART_TIMER& hearts = profile->fGetHeartTimer();
        ASSERT_EQ(hearts.fGetHearts(), 5);
        ASSERT_TRUE(hearts.fGetQueue().empty());
        ASSERT_FALSE(hearts.fIsRefilling());
      }
      ASSERT_TRUE(older.fSave(user));
    }

    FakeHeartClock::now += 2 * 3600;
    const std::int64_t loaded = FakeHeartClock::now;
    ASSERT_NO_FATAL_FAILURE(fStart());
    player = fManager()->fGetCurrentPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->fGetName(), L"Ann");
    const game::PZ_HEART_TIMER& timer = player->fGetHeartTimer();
    const int period = timer.fGetRefillPeriod();
    ASSERT_EQ(period, 1800);
    EXPECT_EQ(timer.fGetHearts(), 5);
    EXPECT_EQ(timer.fGetQueue(), std::deque<std::int32_t>{static_cast<std::int32_t>(loaded)});
    EXPECT_TRUE(timer.fIsRefilling());

    ASSERT_NO_FATAL_FAILURE(fToPacks());
    ASSERT_NO_FATAL_FAILURE(fPanelShows(5));
    const int shown = fPanelSeconds();
    EXPECT_NEAR(shown, period, 2) << "the missing heart is not on its way";
    fShot("hearts_older_profile_5_of_6");
    ASSERT_NO_FATAL_FAILURE(fRunRefillSeconds(3.0));
    ASSERT_TRUE(fRunUntil([shown] { return fPanelSeconds() <= shown - 3; }, 120))
        << "the countdown stands still";
    EXPECT_GE(fPanelSeconds(), shown - 5);

    // Away from the window for half an hour.
    sdltest::fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_NO_FATAL_FAILURE(fDeliver());
    FakeHeartClock::now += period + 10;
    sdltest::fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_NO_FATAL_FAILURE(fDeliver());
    EXPECT_EQ(timer.fGetHearts(), 6) << "the game came back to the front and left the heart out";
    ASSERT_TRUE(fRunUntil([] { return fLabel("Heart", game::PZ_WINDOW_HEALTH::ID_HEARTS) == L"6"; }, 600));
    EXPECT_FALSE(timer.fIsRefilling());
    EXPECT_TRUE(timer.fGetQueue().empty());
    EXPECT_TRUE(fRunUntil(
        [] { return fLabel("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN) == fText("heart_full"); }, 600));
    fShot("hearts_older_profile_6_of_6");

    game::PZ_PLAYER* bob = game::fGetPlayerList()->fFind(L"Bob");
    ASSERT_NE(bob, nullptr);
    fManager()->fSelectPlayer(bob);
    EXPECT_EQ(bob->fGetHeartTimer().fGetHearts(), 6)
        << "Bob's heart was counted from his choice, not the load";
    EXPECT_FALSE(bob->fGetHeartTimer().fIsRefilling());
  });
}

// Ann has stars in the second pack; Bob, new, has it closed: his tile shows
// the stars it needs and none of Ann's.
TEST_F(HeartsAndLists, AClosedPackShowsNoStarsOfAnotherPlayer) {
  ASSERT_NO_FATAL_FAILURE(fStartWith(0, 1));
  game::PZ_LEVEL_PROGRESS* level = player->fFindPack(1)->fGetLevel(0);
  level->fSetLock(false);
  level->fSetStars(3);
  fWindows()->fRefreshAll();
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  const std::wstring annStars = fTileLabel(1, game::gPackItem::ID_STARS);
  ASSERT_EQ(annStars.rfind(L"3/", 0), 0u) << pugi::as_utf8(annStars);
  ASSERT_NO_FATAL_FAILURE(fBackToTitle());
  ASSERT_NO_FATAL_FAILURE(fNewPlayer(L"Bob"));
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  ASSERT_FALSE(fPackTile(1)->fIsOpen());
  EXPECT_EQ(fTileLabel(1, game::gPackItem::ID_STARS), L"") << "Ann's stars under Bob's closed pack";
  EXPECT_EQ(fTileLabel(1, game::gPackItem::ID_STARS_TO_PASS),
            std::to_wstring(fManager()->fFindPack(1)->stars2pass));
  fShot("packs_new_player_closed_pack");
}

// The pack list opens where the player's next play is, and a level list on
// the page of the pack's next level, whatever page the lists were left on by
// another pack or another player.
TEST_F(HeartsAndLists, ListsOpenWhereThePlayersNextPlayIsAndOnThePacksNextLevel) {
  ASSERT_NO_FATAL_FAILURE(fStartWith(0, 10));
  constexpr int kNewest = 4;
  for (int pack = 1; pack <= kNewest; ++pack) player->fFindPack(pack)->fGetLevel(0)->fSetLock(false);
  for (int level = 0; level < 9; ++level) fFirstPack().fGetLevel(level)->fSetStars(3);
  fWindows()->fRefreshAll();
  ASSERT_GT(kNewest / 2, 0) << "the newest open pack lies past the first page";

  // Nothing opened yet: the first pack, not finished, rather than the newest.
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  ASSERT_GT(fPageOfPack(kNewest), 0);
  EXPECT_EQ(fPackPage(), 0) << "the unfinished first pack is out of sight";
  EXPECT_EQ(fPacks()->fGetDots()->fGetCurrent(), 0);
  EXPECT_FALSE(fIsEnabled("Packs", game::PZ_WINDOW_PACK::ID_PREV));
  fShot("packs_open_on_next_play");

  // The first pack: its tenth level is next, on the second page.
  ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
  auto* levelPages = fLevels()->fGetPages();
  EXPECT_EQ(fLevelPage(), 9 / levelPages->fGetItemsPerPage()) << "not on the next level to play";
  EXPECT_EQ(fLevelTile(9)->fGetState(), 2);
  EXPECT_EQ(fLevels()->fGetDots()->fGetCurrent(), fLevelPage());
  fShot("levels_open_on_next_level");
  ASSERT_GT(fLevelPage(), 0);

  // Back, the first pack's page; the newest pack's list starts on its first
  // level, not on the page the first pack's list was left on.
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_BACK, "Packs"));
  EXPECT_EQ(fPackPage(), 0);
  ASSERT_NO_FATAL_FAILURE(fTurnPacksTo(fPageOfPack(kNewest)));
  ASSERT_NO_FATAL_FAILURE(fOpenPack(kNewest));
  EXPECT_EQ(fLevelPage(), 0);
  EXPECT_FALSE(fIsEnabled("Levels", game::PZ_WINDOW_LEVEL::ID_PREV));
  EXPECT_EQ(fLevelTile(0)->fGetState(), 2);

  // Back, the newest pack's page: its levels were opened last.
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_BACK, "Packs"));
  EXPECT_EQ(fPackPage(), fPageOfPack(kNewest)) << "not on the pack opened last";
  EXPECT_EQ(fPacks()->fGetDots()->fGetCurrent(), fPackPage());

  // Bob, new, finds the pack list on its first page.
  ASSERT_NO_FATAL_FAILURE(fBackToTitle());
  ASSERT_NO_FATAL_FAILURE(fNewPlayer(L"Bob"));
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  EXPECT_EQ(fPackPage(), 0) << "Bob's first look is at Ann's page";
  EXPECT_EQ(fPacks()->fGetDots()->fGetCurrent(), 0);
  EXPECT_TRUE(fPackTile(0)->fIsOpen());
  fShot("packs_new_player_first_page");
}

// Ann has won every level of the first pack but the last, the next packs
// still closed. Winning the last opens the second and the third pack at
// once; back on the pack list she finds the second, not yet played, in view
// on the first page, rather than the newest open pack on the next page.
TEST_F(HeartsAndLists, AFinishedPackLeavesThePackListOnTheFirstUnfinishedOpenPack) {
  ASSERT_NO_FATAL_FAILURE(fStartWith(0, 12));
  const int last = fFirstPack().fGetLevelCount() - 1;
  for (int level = 0; level < last; ++level) fFirstPack().fGetLevel(level)->fSetStars(3);
  fWindows()->fRefreshAll();
  ASSERT_FALSE(player->fIsPackOpen(1));
  ASSERT_FALSE(player->fIsPackOpen(2));
  ASSERT_GE(player->fGetTotalStars() + 1, fManager()->fFindPack(2)->stars2pass)
      << "the last level's win must open the third pack too";
  ASSERT_LT(player->fGetTotalStars() + 3, fManager()->fFindPack(3)->stars2pass);

  ASSERT_NO_FATAL_FAILURE(fToPacks());
  ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
  ASSERT_NO_FATAL_FAILURE(fWinAndBackToPacks(last, "first_pack_finished"));
  ASSERT_FLOAT_EQ(player->fFindPack(0)->fGetCompletedRatio(), 1.0f) << "every level won";
  ASSERT_TRUE(player->fIsPackOpen(1));
  ASSERT_TRUE(player->fIsPackOpen(2));
  ASSERT_FALSE(player->fIsPackOpen(3));
  ASSERT_GT(fPageOfPack(2), fPageOfPack(1));
  EXPECT_EQ(fPackPage(), fPageOfPack(1)) << "the unplayed second pack is out of sight";
  EXPECT_TRUE(fPackTile(1)->fIsOpen());
  fShot("packs_after_first_pack_finished");

  // The third pack's levels opened and left: its page, until it is finished.
  ASSERT_NO_FATAL_FAILURE(fTurnPacksTo(fPageOfPack(2)));
  ASSERT_NO_FATAL_FAILURE(fOpenPack(2));
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_BACK, "Packs"));
  EXPECT_EQ(fPackPage(), fPageOfPack(2));
}

// The edition that sells packs: Ann buys the fourth pack, out of order, and
// wins its first level. Back from its level list, and again after a visit to
// the title, the pack list opens on the fourth pack's page, not on the first
// page where the first pack is the newest open one before a closed pack.
TEST_F(HeartsAndLists, APackBoughtOutOfOrderAndPlayedKeepsThePackListOnItsPage) {
  ASSERT_NO_FATAL_FAILURE(fUseBuyingEdition());
  constexpr int kBought = 3;
  ASSERT_NO_FATAL_FAILURE(fStartWith(0, 1));
  ASSERT_FALSE(game::fGetEdition().free);
  const game::PZ_PACK_DESCRIPTION* bought = fManager()->fFindPack(kBought);
  ASSERT_NE(bought, nullptr);
  player->fGetStatistics().score = static_cast<unsigned>(bought->price);
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  EXPECT_EQ(fPackPage(), 0);
  ASSERT_GT(fPageOfPack(kBought), 0);
  ASSERT_NO_FATAL_FAILURE(fTurnPacksTo(fPageOfPack(kBought)));
  fClickTile(*fPackTile(kBought)->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Confirm_Buy_Pack"));
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Confirm_Buy_Pack", MRV_GF::G_WINDOW_CONFIRM::ID_YES, "Packs"));
  ASSERT_TRUE(player->fIsPackOpen(kBought));
  ASSERT_FALSE(player->fIsPackOpen(1));

  ASSERT_NO_FATAL_FAILURE(fOpenPack(kBought));
  ASSERT_NO_FATAL_FAILURE(fWinAndBackToPacks(0, "bought_pack_played"));
  ASSERT_GT(player->fFindPack(kBought)->fGetLevel(0)->fGetStars(), 0);
  ASSERT_LT(player->fFindPack(kBought)->fGetCompletedRatio(), 1.0f);
  EXPECT_EQ(fPackPage(), fPageOfPack(kBought)) << "back on the first page, away from the pack being played";
  fShot("packs_bought_pack_played");

  ASSERT_NO_FATAL_FAILURE(fBackToTitle());
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  EXPECT_EQ(fPackPage(), fPageOfPack(kBought));
}

// A level file the game refuses (here missing from the data): the curtain
// lifts on the level list and its menu, both taking clicks, and another level
// of the list still plays.
TEST_F(LevelScreens, ALevelThatCannotStartLeavesTheLevelListAndItsMenuWorking) {
  ASSERT_TRUE(fs::remove(folder / "Resources" / "data" / "levels" / "pack1" / "02.xml"));
  ASSERT_NO_FATAL_FAILURE(fStartWith(0, 2));
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
  fClickTile(*fLevelTile(1)->fGetBackground()->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels", 600));
  fRunFrames(60);
  EXPECT_FALSE(fScene()->mLoaded);
  for (const char* name : {"Back", "Level_Title", "Levels", "Packs_Menu"})
    EXPECT_TRUE(fWindows()->fIsShown(name)) << name << " among " << fShownNames();
  fShot("levels_after_a_refused_level");
  // The menu answers: on to the packs and back.
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_BACK, "Packs"));
  EXPECT_FALSE(fWindows()->fIsShown("Levels"));
  ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
  // The list answers: the first level plays.
  ASSERT_NO_FATAL_FAILURE(fPlayLevel(0));
}

// Levels whose numbers are out of range, or whose board would leave the play
// area, are refused when chosen, each naming its file and the reason on
// stderr as a level that cannot be read does; the level list stays and takes
// the next choice, and a good level still plays. (The numbers used to reach
// the board's geometry and the clue fonts as they were, and overflowed.)
TEST_F(LevelScreens, LevelsOutOfRangeOrOffThePlayAreaAreRefusedNamingTheirReasonAndTheListGoesOn) {
  const fs::path pack = folder / "Resources" / "data" / "levels" / "pack1";
  const struct {
    const char* file;
    std::vector<std::pair<const char*, const char*>> settings;
    const char* reason;
  } hostile[] = {
      {"02.xml", {{"block", "2147483647 5"}}, "block 2147483647 5 is larger than the largest board"},
      {"03.xml", {{"elSize", "100000 100000"}}, "elSize 100000 100000 is no cell size on the screen"},
      {"04.xml", {{"grid", "100 100"}}, "a board of 100x100 cells is larger than the screen"},
      {"05.xml", {{"shiftBlock", "-2147483648 0"}}, "shiftBlock -2147483648 0 is a gap or overlap"},
      {"06.xml", {{"position", "1e30 400"}}, "position 1e+30 400 is far off the screen"},
      {"07.xml",
       {{"position", "40 400"}},
       "the board (x -120..200, y 240..560) reaches out of the play area (x 8..1016, y 8..760)"},
      {"08.xml", {}, "no such file in the game's data"},
  };
  for (const auto& level : hostile) {
    if (level.settings.empty()) {
      ASSERT_TRUE(fs::remove(pack / level.file));
      continue;
    }
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((pack / level.file).c_str())) << level.file;
    pugi::xml_node settings = document.document_element().child("settings");
    for (const auto& [name, value] : level.settings) settings.attribute(name).set_value(value);
    ASSERT_TRUE(document.save_file((pack / level.file).c_str())) << level.file;
  }
  // Eight open levels: the list opens on the page of the next level to play,
  // the first page, where every hostile level's tile stands.
  ASSERT_NO_FATAL_FAILURE(fStartWith(0, 8));
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
  ASSERT_EQ(fLevels()->fGetPages()->fGetShownPage(), 0);
  for (int tile = 1; tile <= 7; ++tile) {
    const auto& level = hostile[tile - 1];
    testing::internal::CaptureStderr();
    fClickTile(*fLevelTile(tile)->fGetBackground()->fGetTransform());
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels", 600)) << level.file;
    fRunFrames(30);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fScene()->mLoaded) << level.file;
    const std::string line =
        std::string("level data/levels/pack1 ") + level.file + " not started: " + level.reason;
    EXPECT_NE(said.find(line), std::string::npos) << "wanted: " << line << "\nsaid: " << said;
    for (const char* name : {"Back", "Level_Title", "Levels", "Packs_Menu"})
      EXPECT_TRUE(fWindows()->fIsShown(name)) << level.file << ": " << name << " among " << fShownNames();
  }
  // The list answers: the first level plays.
  ASSERT_NO_FATAL_FAILURE(fPlayLevel(0));
}

// The hint button slides away before its hint flies: a stroke that loses the
// level in that moment ends it for good. No hint flies to the lost board, it
// is not counted, and the board takes no stroke until the question comes up
// (three mistakes in one stroke: the question waits for their three signs).
TEST_F(LevelScreens, AHintAskedJustBeforeALosingStrokeNeverReopensTheLostBoard) {
  ASSERT_NO_FATAL_FAILURE(fStartWith(0, 2));
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
  ASSERT_NO_FATAL_FAILURE(fPlayLevel(1));
  ASSERT_GE(fScene()->fGetResult().hintsAvailable, 1);
  ASSERT_EQ(fScene()->fGetAllowedMistakes(), 3);
  const unsigned hintUse = player->fGetStatistics().hint_use;
  // A row with three filled cells: crossed in one stroke, they lose the level.
  int row = -1;
  for (const game::PZ_ELEMENT* cell : fScene()->fGetField().fGetCells()) {
    int filled = 0;
    for (const game::PZ_ELEMENT* other : fScene()->fGetField().fGetCells())
      filled += other->fGetRow() == cell->fGetRow() && other->fIsFilled() ? 1 : 0;
    if (filled >= 3) row = cell->fGetRow();
  }
  ASSERT_GE(row, 0);
  int columns = 0;
  for (const game::PZ_ELEMENT* cell : fScene()->fGetField().fGetCells())
    columns = std::max(columns, cell->fGetColumn() + 1);

  fClickAt(kHintX, kHintY);
  fStrokeRow(row, 0, columns - 1, false);
  ASSERT_TRUE(fScene()->fIsFinished()) << "the crossed filled cells lose the level";
  ASSERT_EQ(fScene()->fGetResult().hintsUsed, 0) << "the hint flew before the losing stroke";
  const int opened = fOpenedCells();
  bool unlocked = false;
  ASSERT_TRUE(fRunUntil(
      [&unlocked] {
        unlocked = unlocked || !fScene()->fIsInputLocked();
        return fScene()->mPaused;  // the question is up
      },
      600))
      << fShownNames();
  EXPECT_FALSE(unlocked) << "the lost board took strokes again";
  EXPECT_EQ(fScene()->fGetResult().hintsUsed, 0);
  EXPECT_EQ(player->fGetStatistics().hint_use, hintUse);
  EXPECT_EQ(fOpenedCells(), opened) << "a hint landed on the lost board";
  fShot("level_lost_with_a_hint_asked");
}

// A click is a click with or without a move before it. Back from a level list
// left on its second page, the player's pointer hurries to where the pack
// list's next arrow comes to rest while the list still slides in: the arrow
// arrives under a pointer that no longer moves, and a press and release
// there turn the page.
TEST_F(LevelScreens, ThePackArrowsTakeAClickThatNoMoveCameBefore) {
  ASSERT_NO_FATAL_FAILURE(fStartWith(0, 2));
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  const MS_VECTOR2 next = fControlCentre("Packs", game::PZ_WINDOW_PACK::ID_NEXT);
  ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
  auto* levelPages = fLevels()->fGetPages();
  fClickControl("Levels", game::PZ_WINDOW_LEVEL::ID_NEXT);
  ASSERT_TRUE(
      fRunUntil([levelPages] { return levelPages->fGetShownPage() == 1 && !levelPages->fIsTurning(); }));

  fClickControl("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_BACK);
  ASSERT_TRUE(fWindows()->fFind("Packs")->fIsBusy()) << "the pack list is already in place";
  fMoveTo(static_cast<int>(next.x), static_cast<int>(next.y));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));
  auto* pages = fPacks()->fGetPages();
  ASSERT_EQ(pages->fGetShownPage(), 0);
  ASSERT_TRUE(fIsEnabled("Packs", game::PZ_WINDOW_PACK::ID_NEXT));
  fPressButton(true, 1, static_cast<int>(next.x), static_cast<int>(next.y));
  fPressButton(false, 1, static_cast<int>(next.x), static_cast<int>(next.y));
  ASSERT_TRUE(fRunUntil([pages] { return pages->fGetShownPage() == 1 && !pages->fIsTurning(); }))
      << "the next arrow ignored the click";
}

// The pack list's arrows lie above its tiles for the whole of a page's
// slide, as they do at rest: the tiles going out pass under the previous
// arrow and those coming in pass under the next one. An enabled arrow's own
// pixels (those that hiding it at rest changes, its soft outline left out)
// are at every frame of the slide what they are at rest, while the tiles
// cross the rest of its box.
TEST_F(LevelScreens, ThePackArrowsStayAboveTheTilesWhileAPageSlides) {
  ASSERT_NO_FATAL_FAILURE(fStartWith(0, 1));
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  auto* pages = fPacks()->fGetPages();
  ASSERT_GE(pages->fGetPageCount(), 2);
  ASSERT_EQ(pages->fGetShownPage(), 0);
  const auto differ = [](uint32_t a, uint32_t b, int by) { return !fNearRgb(a, b, by); };
  for (const int clicked : {game::PZ_WINDOW_PACK::ID_NEXT, game::PZ_WINDOW_PACK::ID_PREV}) {
    fClickControl("Packs", clicked);
    ASSERT_TRUE(pages->fIsTurning()) << clicked;
    std::vector<GlPixels> slide;
    while (pages->fIsTurning() && slide.size() < 600) slide.push_back(fNextDrawn());
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));
    const GlPixels rest = fNextDrawn();
    MC_GUI_ROOT* gui = fPacks()->fGetGuiRoot();
    for (const int arrow : {game::PZ_WINDOW_PACK::ID_PREV, game::PZ_WINDOW_PACK::ID_NEXT})
      gui->fFindById(arrow)->fSetVisible(false);
    const GlPixels bare = fNextDrawn();
    for (const int arrow : {game::PZ_WINDOW_PACK::ID_PREV, game::PZ_WINDOW_PACK::ID_NEXT})
      gui->fFindById(arrow)->fSetVisible(true);

    for (const int arrow : {game::PZ_WINDOW_PACK::ID_PREV, game::PZ_WINDOW_PACK::ID_NEXT}) {
      // A disabled arrow is see-through: what lies under it shows whatever is on top.
      if (!fIsEnabled("Packs", arrow)) continue;
      const MC_GUI_OBJECT* control = gui->fFindById(arrow);
      const MS_VECTOR2 centre = fControlCentre("Packs", arrow);
      const int left = static_cast<int>(centre.x - control->fGetWidth() / 2);
      const int top = static_cast<int>(centre.y - control->fGetHeight() / 2);
      const int right = left + static_cast<int>(control->fGetWidth());
      const int bottom = top + static_cast<int>(control->fGetHeight());
      ASSERT_TRUE(left >= 2 && top >= 2 && right < rest.width - 2 && bottom < rest.height - 2);
      // The arrow's own pixels: it changes them and every pixel within two
      // of them, which leaves out its soft outline and shadow.
      const auto drawnBy = [&](int x, int y) { return differ(rest.fRgb(x, y), bare.fRgb(x, y), 48); };
      const auto own = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx)
            if (!drawnBy(x + dx, y + dy)) return false;
        return true;
      };
      int ownPixels = 0;
      int framesCrossed = 0;
      for (size_t frame = 0; frame < slide.size(); ++frame) {
        int covered = 0;
        bool crossed = false;
        for (int y = top; y < bottom; ++y)
          for (int x = left; x < right; ++x) {
            const bool changed = differ(slide[frame].fRgb(x, y), rest.fRgb(x, y), 24);
            if (own(x, y)) {
              ownPixels += frame == 0 ? 1 : 0;
              covered += changed ? 1 : 0;
            } else if (!drawnBy(x, y) && changed) {
              crossed = true;
            }
          }
        EXPECT_EQ(covered, 0) << "arrow " << arrow << " covered at frame " << frame << " of the slide by "
                              << clicked;
        framesCrossed += crossed ? 1 : 0;
      }
      EXPECT_GT(ownPixels, 200) << "arrow " << arrow;
      EXPECT_GT(framesCrossed, 0) << "no tile crossed arrow " << arrow << " in the slide by " << clicked;
    }
  }
}

// Hearts come back while the game is closed: started again half an hour
// after two hearts were spent, the player has the first one back and the
// second counting its last minute and a half, from the start and without
// the window losing and regaining the focus.
TEST_F(LevelScreens, TimeAwayRefillsTheHeartsWhenTheGameStartsAgain) {
  fInFreshProgram([&] {
    static std::int64_t wallClock = 1'000'000'000;
    game::PZ_HEART_TIMER::fSetClock([] { return wallClock; });
    ASSERT_EQ(fRunInChild([this] {
                ASSERT_NO_FATAL_FAILURE(fStartWith(0, 1));
                fManager()->fSpendHeart();
                fManager()->fSpendHeart();
                ASSERT_EQ(fHearts(), 3);
                ASSERT_EQ(player->fGetHeartTimer().fGetRefillPeriod(), 1800);
              }),
              0);
    wallClock += 1800 + 1710;
    ASSERT_NO_FATAL_FAILURE(fStart());
    player = fManager()->fGetCurrentPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(fHearts(), 4);
    EXPECT_NEAR(player->fGetHeartTimer().fGetCountdown(), 90.0, 2.0);
    ASSERT_NO_FATAL_FAILURE(fToPacks());
    EXPECT_EQ(fLabel("Heart", game::PZ_WINDOW_HEALTH::ID_HEARTS), L"4");
    const int shown = fSecondsOf(fLabel("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN));
    EXPECT_GE(shown, 88);
    EXPECT_LE(shown, 90);
    fShot("packs_hearts_after_time_away");
    game::PZ_HEART_TIMER::fSetClock(nullptr);
  });
}

// Out of hearts, a level tile asks whether to visit the shop. Yes opens the
// shop on its heart refill, for sale while a heart is on its way back: one
// heart back at once for its price, and a level plays again. The shop opened
// from its menu button starts on its first page, the arrows turning to the
// refill and back.
TEST_F(LevelScreens, OutOfHeartsTheShopOpensOnTheHeartRefillWhichGivesAHeart) {
  ASSERT_NO_FATAL_FAILURE(fStartWith(100, 2));
  while (fHearts() > 0) fManager()->fSpendHeart();
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
  fClickTile(*fLevelTile(0)->fGetBackground()->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Confirm_NoHealth"));
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Confirm_NoHealth", MRV_GF::G_WINDOW_CONFIRM::ID_YES, "Shop"));
  auto* shop = dynamic_cast<game::PZ_WINDOW_SHOP*>(fWindows()->fFind("Shop"));
  ASSERT_NE(shop, nullptr);
  game::gPages_Shop_Item* refill = fOffer("refill_health");
  ASSERT_NE(refill, nullptr) << "the shop sells no heart refill";
  auto* pages = shop->fGetPages();
  const int refillPage = refill->fGetIndex() / pages->fGetItemsPerPage();
  EXPECT_EQ(pages->fGetShownPage(), refillPage) << "the refill is not on the page shown";
  const auto* buy =
      dynamic_cast<const MC_GUI_BUTTON5*>(refill->fGetGui()->fFindById(game::gPages_Shop_Item::ID_BUY));
  ASSERT_NE(buy, nullptr);
  EXPECT_NE(buy->fGetState(), BS_DISABLED);
  fShot("shop_heart_refill");
  const auto price = static_cast<unsigned>(refill->fGetPrice());
  ASSERT_GT(price, 0u);
  fClickBuy(refill);
  ASSERT_TRUE(fRunUntil([this] { return fHearts() == 1; }, 60)) << "the refill gave no heart";
  EXPECT_EQ(fCoins(), 100u - price);
  EXPECT_TRUE(player->fGetHeartTimer().fIsRefilling()) << "the other hearts are still on their way";
  EXPECT_EQ(fLabel("Shop", game::PZ_WINDOW_SHOP::ID_COINS), std::to_wstring(fCoins()));
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE, "Levels"));
  EXPECT_TRUE(fRunUntil([] { return fLabel("Heart", game::PZ_WINDOW_HEALTH::ID_HEARTS) == L"1"; }))
      << "the hearts panel counts it within a second";

  // From the menu bar: the first page, and the arrows.
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_SHOP, "Shop"));
  EXPECT_EQ(pages->fGetShownPage(), 0);
  ASSERT_TRUE(fIsEnabled("Shop", game::PZ_WINDOW_SHOP::ID_NEXT));
  EXPECT_FALSE(fIsEnabled("Shop", game::PZ_WINDOW_SHOP::ID_PREV));
  fClickControl("Shop", game::PZ_WINDOW_SHOP::ID_NEXT);
  ASSERT_TRUE(fRunUntil([pages, refillPage] { return pages->fGetShownPage() == refillPage; }));
  fClickControl("Shop", game::PZ_WINDOW_SHOP::ID_PREV);
  ASSERT_TRUE(fRunUntil([pages] { return pages->fGetShownPage() == 0; }));
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE, "Levels"));
  ASSERT_NO_FATAL_FAILURE(fPlayLevel(0));
}

}  // namespace

namespace {

// Pixels of a rectangle whose colour is near `rgb`.
int fPixelsNear(const GlPixels& screen, uint32_t rgb, int left, int top, int right, int bottom) {
  int near = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) near += fNearRgb(screen.fRgb(x, y), rgb, 60) ? 1 : 0;
  return near;
}

int fLuminance(uint32_t rgb) {
  return (299 * static_cast<int>(rgb >> 16) + 587 * static_cast<int>((rgb >> 8) & 0xff) +
          114 * static_cast<int>(rgb & 0xff)) /
         1000;
}

// The orange of crosses and of the mistake sign, and the coin's gold.
constexpr uint32_t kCrossColour = 0xD55E00;
constexpr uint32_t kCoinGold = 0xF5B800;
// A place of the backdrop that no board, control or text covers.
constexpr int kBackdropX = 300;
constexpr int kBackdropY = 600;

}  // namespace

// The second picture (the heart) won: the sweep passes over the finished
// picture, which then stays in view, neither dimmed nor covered, for a
// moment before the result moves in and names it.
TEST_F(LevelScreens, TheWinHoldsTheFinishedPictureThenTheResultNamesIt) {
  ASSERT_NO_FATAL_FAILURE(fPlayOpenedLevel(1));
  const uint32_t backdrop = fPixels().fRgb(kBackdropX, kBackdropY);
  ASSERT_NO_FATAL_FAILURE(fSolveBoard());
  ASSERT_TRUE(fScene()->fIsFinished());
  ASSERT_TRUE(fRunUntil([] { return fWindows()->fIsShown("GP_Finish"); }, 2000)) << "the sweep never ended";

  fRunSeconds(0.6f);
  const GlPixels held = fPixels();
  fShot("win_held_picture");
  EXPECT_TRUE(fNearRgb(held.fRgb(kBackdropX, kBackdropY), backdrop, 4)) << "nothing dims the picture yet";
  for (const game::PZ_ELEMENT* cell : fScene()->fGetField().fGetCells()) {
    if (!cell->fIsFilled()) continue;
    const MS_VECTOR2 at = cell->fGetCenter();
    EXPECT_LT(fLuminance(held.fRgb(static_cast<int>(at.x), static_cast<int>(at.y))), 90)
        << "a filled cell of the picture, row " << cell->fGetRow() << " column " << cell->fGetColumn();
  }
  // The result has waited 0.6 s of its 1.2 s; it then takes its 0.35 s to move in.
  const float rest = fSecondsUntil([] { return fIsIdleOn("GP_Finish"); });
  EXPECT_GE(rest, 0.6f + 0.35f - 0.05f) << "the result covered the picture too soon";
  ASSERT_GE(rest, 0.0f);
  ASSERT_NO_FATAL_FAILURE(fSeeStars(3));
  fShot("result_named_picture");
  EXPECT_EQ(fLabel("GP_Finish", game::PZ_WINDOW_FINISH::ID_LEVEL),
            game::fGetStringTable()->fGetWideText("pic_heart"));
  EXPECT_EQ(fLabel("GP_Finish", game::PZ_WINDOW_FINISH::ID_LEVEL), L"Heart");
  EXPECT_GT(fInkIn(452, 210, 572, 240), 40) << "the picture's name is printed under the title";
}

// On the heart (its bottom row ..#..): the second cell crossed as it should
// be, the fourth filled by mistake (it shows its cross), and a filled cell
// of the second row crossed by mistake (it shows its fill). Both mistakes
// keep the mistake sign in their top right corner; the chosen cross has
// none. The level's coins show beside the coin picture.
TEST_F(LevelScreens, AMistakenCellKeepsItsSignBesideAChosenCrossAndTheCoinsHaveTheirPicture) {
  ASSERT_NO_FATAL_FAILURE(fPlayOpenedLevel(1));
  fClickCell(4, 1, false);
  fLetCellsOpen();
  fClickCell(4, 3, true);
  fLetCellsOpen();
  fClickCell(1, 1, false);
  fLetCellsOpen();
  fMoveTo(900, 600);  // off the board: no hover mark over the cells
  fRunFrames(90);
  ASSERT_EQ(fScene()->fGetResult().mistakes, 2);
  EXPECT_FALSE(fCell(4, 1)->fIsMistake());
  EXPECT_TRUE(fCell(4, 3)->fIsMistake());
  EXPECT_TRUE(fCell(1, 1)->fIsMistake());
  const GlPixels board = fPixels();
  fShot("board_mistake_beside_cross");
  // The sign fills most of a cell's top right corner; a chosen cross only
  // reaches into it with the tip of one arm. The corner is measured in the
  // level's own cell size.
  const float cell = fCellPoint(4, 2).x - fCellPoint(4, 1).x;
  const auto signPixels = [&board, cell](int row, int column) {
    const MS_VECTOR2 at = fCellPoint(row, column);
    const int near = static_cast<int>(cell * 0.2f);
    const int far = static_cast<int>(cell * 0.5f);
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    return fPixelsNear(board, kCrossColour, x + near, y - far, x + far, y - near);
  };
  const int chosen = signPixels(4, 1);
  EXPECT_GT(signPixels(4, 3), chosen + 30) << "a mistaken empty cell looks like a chosen cross";
  EXPECT_GT(signPixels(1, 1), chosen + 30) << "a mistaken filled cell carries no sign";
  EXPECT_GT(fPixelsNear(board, kCoinGold, 974, 24, 1006, 56), 100) << "the coin picture beside the coins";
}

// The last allowed mistake: its sign comes up on the panel and on the cell,
// and stays in view a second before the question comes, undimmed.
TEST_F(LevelScreens, TheLossQuestionWaitsUntilTheLastMistakeSignHasBeenSeen) {
  ASSERT_NO_FATAL_FAILURE(fPlayOpenedLevel(1));
  const uint32_t backdrop = fPixels().fRgb(kBackdropX, kBackdropY);
  const int allowed = fScene()->fGetAllowedMistakes();
  ASSERT_GT(allowed, 1);
  ASSERT_NO_FATAL_FAILURE(fMakeMistakes(allowed - 1));
  const game::PZ_ELEMENT* last = nullptr;
  for (const game::PZ_ELEMENT* cell : fScene()->fGetField().fGetCells())
    if (last == nullptr && cell->fIsFilled() && !cell->fIsOpened()) last = cell;
  ASSERT_NE(last, nullptr);
  fClickCell(last->fGetRow(), last->fGetColumn(), false);
  ASSERT_TRUE(fScene()->fIsFinished());
  const game::PZ_ERROR_PANEL& panel = fScene()->fGetAmbient().fGetMistakes();
  const float signUp =
      fSecondsUntil([&panel, allowed] { return static_cast<int>(panel.shown.size()) == allowed; });
  ASSERT_GE(signUp, 0.0f);
  fMoveTo(900, 600);
  fRunSeconds(0.5f);
  fShot("lost_last_sign_held");
  EXPECT_TRUE(last->fIsMistake());
  EXPECT_TRUE(fNearRgb(fPixels().fRgb(kBackdropX, kBackdropY), backdrop, 4)) << "the question came too soon";
  const float rest = fSecondsUntil([] { return fIsIdleOn("Confirm_Restart_Finish"); });
  ASSERT_GE(rest, 0.0f);
  // From the mistake: the sign's wait and its play (6 frames at 24 a second),
  // then the hold, and only then does the question move in.
  EXPECT_GE(signUp + 0.5f + rest, panel.ping + 0.25f + panel.hold)
      << "the question came before the hold ran out";
  EXPECT_GE(panel.hold, 1.0f);
}

// The ? of the top bar opens the help pages over the packs, each with its
// example board; closed, the packs are there as they were.
TEST_F(LevelScreens, TheTopBarsQuestionMarkOpensTheHelpPages) {
  ASSERT_NO_FATAL_FAILURE(fStartWith(0, 1));
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_HELP, "Help"));
  for (int page = 1; page <= 4; ++page) {
    fShot("help_from_bar_" + std::to_string(page));
    if (page < 4) {
      fClickControl("Help", game::PZ_WINDOW_HELP::ID_NEXT);
      fRunFrames(5);
    }
  }
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Help", game::PZ_WINDOW_HELP::ID_CLOSE, "Packs"));
  EXPECT_FALSE(fWindows()->fIsShown("Help"));
  EXPECT_FALSE(fWindows()->fIsShown("Training")) << "the ? opens the help, not the training page";
}

// Between levels with 70 coins: each offer says why it cannot be bought, or
// how many the player has; buying an extra mistake shows on its tile.
TEST_F(LevelScreens, ShopTilesSayWhyBuyIsOffAndAPurchaseShowsOnItsTile) {
  ASSERT_NO_FATAL_FAILURE(fStartWith(70, 1));
  ASSERT_NO_FATAL_FAILURE(fToPacks());
  ASSERT_NO_FATAL_FAILURE(fClickThenSettle("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_SHOP, "Shop"));
  const auto text = [](const char* key) { return game::fGetStringTable()->fGetWideText(key); };
  const auto owned = [](int count) { return L"Now: " + std::to_wstring(count); };
  EXPECT_EQ(fOffer("start_hint")->fGetReason(), L"");
  EXPECT_EQ(fOffer("start_hint")->fGetOwned(), owned(1));
  EXPECT_EQ(fOffer("errors")->fGetOwned(), owned(3));
  EXPECT_EQ(fOffer("health")->fGetReason(), text("shop_reason_price"));
  EXPECT_EQ(fOffer("refill_hint")->fGetReason(), text("shop_reason_in_level"));
  fShot("shop_reasons");
  fClickBuy(fOffer("errors"));
  fRunFrames(10);
  EXPECT_EQ(fCoins(), 20u);
  EXPECT_EQ(fOffer("errors")->fGetOwned(), owned(4)) << "the purchase shows on its tile";
  EXPECT_EQ(fOffer("errors")->fGetReason(), text("shop_reason_price")) << "the next one costs more";
  EXPECT_EQ(fOffer("start_hint")->fGetReason(), text("shop_reason_price"));
  fShot("shop_bought_change");
}
