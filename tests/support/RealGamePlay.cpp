/*
 * Helpers that play the real game for tests. They reach the game manager and the current gameplay
 * scene, find cells and controls by their world positions, and send mouse input through the base
 * fixture's click, drag and button helpers. fIsPlaying is the gate before input. fSolveBoard
 * repeats the same cycle of waiting for the board, stroking a run and letting its cells open. Star
 * and ink checks run a pass and then read the frame's pixels back.
 */
#include "tests/support/RealGamePlay.h"

#include <algorithm>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/render/MC_RENDERER.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/app/PZ_PACK_PROGRESS.h"
#include "game/app/PZ_PACK_DESCRIPTION.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/screens/PZ_WINDOW_GAME_MENU.h"
#include "game/screens/PZ_WINDOW_SHOP.h"
#include "game/screens/gPages_Shop_Item.h"
#include "tests/support/SdlEventPush.h"

using namespace MRV;

game::PZ_GAME_MANAGER* RealGamePlayTest::fManager() { return game::PZ_GAME_MANAGER::fGetGameManager(); }

game::PZ_GAMEPLAY* RealGamePlayTest::fScene() {
  // The cast gives null whenever the current scene is not a gameplay scene, so fIsPlaying checks
  // for null before using it.
  return dynamic_cast<game::PZ_GAMEPLAY*>(fManager()->fGetScene());
}

game::PZ_PLAYER* RealGamePlayTest::fNewPlayer(const std::wstring& name, bool passedTutorial, unsigned coins,
                                              int openLevels) {
  game::PZ_PLAYER* player = fManager()->fCreatePlayer(name);
  if (player == nullptr) return nullptr;
  fManager()->fSelectPlayer(player);
  player->fSetPassedTutorial(passedTutorial);
  // The coins live in the statistics' score field.
  player->fGetStatistics().score = coins;
  // This unlocks levels 0 to openLevels-1 of pack 0. A count of zero or less unlocks nothing.
  for (int level = 0; level < openLevels; ++level) player->fFindPack(0)->fGetLevel(level)->fSetLock(false);
  // This refresh lets the shown windows pick up the changed player.
  fWindows()->fRefreshAll();
  return player;
}

GlPixels RealGamePlayTest::fPixels() {
  // A pass runs before the read, so the pixels follow the latest update when a frame was due.
  fPass();
  return GlPixels::fRead(mcRENDERER->fGetDevice());
}

bool RealGamePlayTest::fIsPlaying() {
  game::PZ_GAMEPLAY* scene = fScene();
  // A board that is paused, locked, animating or under the finish window takes no strokes.
  return scene != nullptr && scene->mLoaded && !scene->mPaused && !scene->fIsInputLocked() &&
         fNothingMoves() && !fWindows()->fIsShown("GP_Finish");
}

void RealGamePlayTest::fSettleOnBoard() {
  ASSERT_TRUE(fRunUntil(fIsPlaying, 400)) << "the level never took input; shown: " << fShownNames();
}

void RealGamePlayTest::fStartLevelOnItsOwn(int level, int pack, std::size_t cells) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  ASSERT_NE(fNewPlayer(L"Ann", true, 0, 0), nullptr);
  fManager()->fCloseTitleScreen();
  ASSERT_TRUE(fManager()->fStartLevel(level, static_cast<short>(pack)));
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
  ASSERT_EQ(fScene()->fGetField().fGetCells().size(), cells);
}

void RealGamePlayTest::fStartBigLevel() { fStartLevelOnItsOwn(37, 3, 400); }

void RealGamePlayTest::fStartTenByTenLevel() { fStartLevelOnItsOwn(13, 1, 100); }

const game::PZ_ELEMENT* RealGamePlayTest::fCell(int row, int column) {
  return fScene()->fGetField().fGetCell(row, column);
}

MS_VECTOR2 RealGamePlayTest::fCellPoint(int row, int column) { return fCell(row, column)->fGetCenter(); }

// The result is 1 (left) when the switch already holds the wanted tool, otherwise 2. For example,
// a fill wanted while the cross tool is selected gives 2, and fPressButton treats any value other
// than 1 as the right button.
int RealGamePlayTest::fButtonFor(bool fill) { return fScene()->fGetControls().fIsFillTool() == fill ? 1 : 2; }

void RealGamePlayTest::fStrokeRow(int row, int from, int to, bool fill) {
  const MS_VECTOR2 a = fCellPoint(row, from);
  const MS_VECTOR2 b = fCellPoint(row, to);
  fDrag(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y),
        fButtonFor(fill));
}

void RealGamePlayTest::fClickCell(int row, int column, bool fill) {
  const MS_VECTOR2 at = fCellPoint(row, column);
  fClickAt(static_cast<int>(at.x), static_cast<int>(at.y), fButtonFor(fill));
}

MS_POINT2I RealGamePlayTest::fToolSwitchPoint() {
  const MC_GUI_OBJECT* box = fScene()->fGetControls().fGetToolSwitch().fGetControl();
  EXPECT_NE(box, nullptr) << "the level has no tool switch";
  if (box == nullptr) return {};
  const MS_VECTOR2 at = box->fGetTransform()->fGetWorld().fGetPosition();
  return {static_cast<int>(at.x), static_cast<int>(at.y)};
}

void RealGamePlayTest::fReleaseWhileTheFocusIsAway(int button, int x, int y) {
  // Losing the focus pauses the level under GP_Menu. The release is then delivered while paused,
  // the focus returns, and Resume must bring back a board that takes input.
  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_NO_FATAL_FAILURE(fDeliver());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("GP_Menu"));
  ASSERT_TRUE(fScene()->mPaused);
  fPressButton(false, button, x, y);
  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_NO_FATAL_FAILURE(fDeliver());
  fClickControl("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESUME);
  ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
}

void RealGamePlayTest::fLetCellsOpen() { fRunFrames(30); }

int RealGamePlayTest::fOpenedCells() {
  const auto& cells = fScene()->fGetField().fGetCells();
  return static_cast<int>(std::count_if(cells.begin(), cells.end(),
                                        [](const game::PZ_ELEMENT* cell) { return cell->fIsOpened(); }));
}

void RealGamePlayTest::fSolveBoard() {
  game::PZ_PROCESS& field = fScene()->fGetField();
  const auto& cells = field.fGetCells();
  int rows = 0;
  int columns = 0;
  // The board's size is the largest row and column index plus one. For example, cells reaching row
  // 9 and column 9 give a 10 x 10 board. Each (row, column) inside that size must have a cell for
  // fCell.
  for (const game::PZ_ELEMENT* cell : cells) {
    rows = std::max(rows, cell->fGetRow() + 1);
    columns = std::max(columns, cell->fGetColumn() + 1);
  }
  for (int row = 0; row < rows; ++row) {
    int column = 0;
    while (column < columns) {
      // Progress is checked before every stroke, so no stroke lands on a finished board.
      if (field.fGetProgress() >= 1.0f) return;  // every filled cell found: the level is won
      const game::PZ_ELEMENT* cell = fCell(row, column);
      if (cell->fIsOpened()) {
        ++column;
        continue;
      }
      const bool fill = cell->fIsFilled();
      int end = column;
      // The run grows while the next cell is unopened and of the same kind. For example, an
      // unopened row F F X gives a fill stroke over columns 0 to 1, then a cross over column 2.
      while (end + 1 < columns && !fCell(row, end + 1)->fIsOpened() &&
             fCell(row, end + 1)->fIsFilled() == fill)
        ++end;
      ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());  // a hint in flight locks the board
      fStrokeRow(row, column, end, fill);
      fLetCellsOpen();
      column = end + 1;
    }
  }
}

void RealGamePlayTest::fMakeMistakes(int count) {
  int made = 0;
  for (const game::PZ_ELEMENT* cell : fScene()->fGetField().fGetCells()) {
    if (made == count) break;
    // Only filled cells still unopened are chosen, and crossing one of them counts as a mistake.
    if (!cell->fIsFilled() || cell->fIsOpened()) continue;
    fClickCell(cell->fGetRow(), cell->fGetColumn(), false);
    fLetCellsOpen();
    ++made;
  }
  ASSERT_EQ(made, count) << "the board has too few filled cells left";
}

int RealGamePlayTest::fGoldStarsShown() {
  const GlPixels pixels = fPixels();
  int shown = 0;
  // There are three places, each a 64-pixel-wide block over rows 200 to 329. The first starts at x
  // 416, and place 2 covers x 544 to 607. A pixel counts as gold when red is above 200, green
  // above 150 and blue below 90. A place shows a star when it has more than 100 such pixels.
  for (int place = 0; place < 3; ++place) {
    int gold = 0;
    for (int y = 200; y < 330; ++y)
      for (int x = 416 + 64 * place; x < 480 + 64 * place; ++x) {
        const uint32_t rgb = pixels.fRgb(x, y);
        if ((rgb >> 16) > 200 && ((rgb >> 8) & 0xff) > 150 && (rgb & 0xff) < 90) ++gold;
      }
    if (gold > 100) ++shown;
  }
  return shown;
}

void RealGamePlayTest::fSeeStars(int stars) {
  int shown = 0;
  // There are up to 20 checks, each after 30 frames, and they stop as soon as the count matches.
  for (int wait = 0; wait < 20 && shown != stars; ++wait) {
    fRunFrames(30);
    shown = fGoldStarsShown();
  }
  EXPECT_EQ(shown, stars);
}

int RealGamePlayTest::fInkIn(int left, int top, int right, int bottom) {
  const GlPixels pixels = fPixels();
  int ink = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if ((pixels.fRgb(x, y) & 0xff) < 0x60) ++ink;
  return ink;
}

const game::PZ_LEVEL_PROGRESS* RealGamePlayTest::fPlayedLevel() {
  const game::PZ_PLAYER* player = fManager()->fGetCurrentPlayer();
  const game::PZ_PACK_DESCRIPTION* pack = fManager()->fGetCurrentPack();
  const game::PZ_LEVEL_PROGRESS* level = fManager()->fGetCurrentLevel();
  // Any missing piece (no player, pack or level) yields null instead of a lookup.
  if (player == nullptr || pack == nullptr || level == nullptr) return nullptr;
  return player->fFindLevel(pack->fGetId(), level->fGetId());
}

game::gPages_Shop_Item* RealGamePlayTest::fOffer(const std::string& key) {
  auto* shop = dynamic_cast<game::PZ_WINDOW_SHOP*>(fWindows()->fFind("Shop"));
  if (shop == nullptr) return nullptr;
  for (int i = 0; i < shop->fGetPages()->fGetItemCount(); ++i) {
    // Each page item is taken to be a shop tile, and the first tile whose key matches wins.
    auto* item = static_cast<game::gPages_Shop_Item*>(shop->fGetPages()->fGetItem(i));
    if (item->fGetKey() == key) return item;
  }
  return nullptr;
}

MS_POINT2I RealGamePlayTest::fBuyPoint(game::gPages_Shop_Item* offer) {
  const MS_TRANSFORM3 buy =
      offer->fGetGui()->fFindById(game::gPages_Shop_Item::ID_BUY)->fGetTransform()->fGetWorld();
  return {static_cast<int>(buy.position.x), static_cast<int>(buy.position.y)};
}

void RealGamePlayTest::fClickBuy(game::gPages_Shop_Item* offer) {
  const MS_POINT2I buy = fBuyPoint(offer);
  // The click uses fClickAt's default button, the left one.
  fClickAt(buy.x, buy.y);
}
