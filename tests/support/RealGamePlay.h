#pragma once

#include <string>

#include "engine/core/MS_POINT2I.h"
#include "engine/core/MS_VECTOR2.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/RealGameTest.h"

namespace game {
class PZ_ELEMENT;
class PZ_GAMEPLAY;
class PZ_GAME_MANAGER;
class PZ_LEVEL_PROGRESS;
class PZ_PLAYER;
class gPages_Shop_Item;
}  // namespace game

// The real game with a player's hands on its board: the level on screen,
// strokes along rows, a board played to its end as a player who knows the
// picture, the stars of the result window counted on screen, and the shop's
// offers found and bought.
class RealGamePlayTest : public RealGameTest {
 protected:
  static game::PZ_GAME_MANAGER* fManager();
  static game::PZ_GAMEPLAY* fScene();
  // A new player made current on the title screen: passed the tutorial or
  // not, holding that many coins, the first levels of the first pack open.
  // Null when the player list refuses the name.
  static game::PZ_PLAYER* fNewPlayer(const std::wstring& name, bool passedTutorial, unsigned coins,
                                     int openLevels);
  static GlPixels fPixels();

  // The level is on screen, every curtain and the last result gone, taking strokes.
  static bool fIsPlaying();
  static void fSettleOnBoard();
  // The game started, a new player past the tutorial and the first board of
  // the fourth pack (20 x 20) on screen taking strokes.
  void fStartBigLevel();
  // The same with the first board of the second pack (10 x 10).
  void fStartTenByTenLevel();

  static const game::PZ_ELEMENT* fCell(int row, int column);
  static MRV::MS_VECTOR2 fCellPoint(int row, int column);
  // The button that opens a cell as filled (or crossed) with the switch as it is.
  static int fButtonFor(bool fill);
  // A stroke along one row from one column to another.
  static void fStrokeRow(int row, int from, int to, bool fill);
  static void fClickCell(int row, int column, bool fill);
  // The middle of the tool switch beside the board.
  static MRV::MS_POINT2I fToolSwitchPoint();
  // With a button held, another window takes the focus: the level pauses
  // under the pause menu and the button goes up there, the focus comes back
  // and Resume brings the board back, taking input.
  static void fReleaseWhileTheFocusIsAway(int button, int x, int y);
  // Waits for the delayed reveals of the last stroke.
  static void fLetCellsOpen();
  // The cells opened so far.
  static int fOpenedCells();
  // Plays the board to its end: every run of unopened cells of one kind along
  // a row is one stroke of the right tool.
  static void fSolveBoard();
  // Crosses that many filled cells not yet opened: each one a mistake.
  static void fMakeMistakes(int count);

  // How many of the result window's three star places show a gold star.
  static int fGoldStarsShown();
  // The stars pop in one after another: every earned one is gold in the end.
  static void fSeeStars(int stars);
  // Dark pixels (text) inside a rectangle.
  static int fInkIn(int left, int top, int right, int bottom);

  // The current player's record of the level being played.
  static const game::PZ_LEVEL_PROGRESS* fPlayedLevel();
  // The shop tile selling that item.
  static game::gPages_Shop_Item* fOffer(const std::string& key);
  // The middle of the tile's Buy button.
  static MRV::MS_POINT2I fBuyPoint(game::gPages_Shop_Item* offer);
  static void fClickBuy(game::gPages_Shop_Item* offer);

 private:
  // The game started, a new player past the tutorial and that level of that
  // pack on screen taking strokes, a board of that many cells.
  void fStartLevelOnItsOwn(int level, int pack, std::size_t cells);
};
