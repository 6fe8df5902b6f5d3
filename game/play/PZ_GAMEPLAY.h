#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MS_DELEGATE.h"
#include "engine/objects/G_ANIMATION.h"
#include "engine/objects/G_EFFECT_LIST.h"
#include "engine/objects/G_SPRITE.h"
#include "engine/objects/MC_BASE_LIST.h"
#include "framework/G_GAMEPLAY.h"
#include "game/play/PZ_BOARD_AMBIENT.h"
#include "game/play/PZ_BOARD_LAYER.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/PZ_BONUS_FLIGHTS.h"
#include "game/play/PZ_CONTROLS_PANEL.h"
#include "game/play/PZ_HINT_FLIGHT.h"
#include "game/play/PZ_LEVEL_RESULT.h"
#include "game/play/PZ_PROCESS.h"
#include "game/play/cProcessDelegate.h"

class cControlDelegate;

namespace MRV {
class MC_FONT;
class MC_STRING_TABLE;
}  // namespace MRV

namespace MRV_GF {
class G_FONT_LIBRARY;
class G_WINDOW_CONFIRM;
}  // namespace MRV_GF

namespace game {

class PZ_ELEMENT;
class cSceneHost;

// The one gameplay scene: plays a level on the logical screen underneath the
// windows, from its loading to its result. It reads its look once when the
// loading task builds it, then the controller loads, shows, pauses, restarts
// and unloads levels through the gameplay interface and forwards every frame
// and pointer event. It owns the field (which owns the cells), the board's
// decorations, the in-game controls and the hint and bonus flights; the
// field reports correct cells, mistakes and stroke ends back to it, and the
// scene alone decides a win or a loss. What it asks of the game (windows,
// sounds, the player's share of the level, the bookkeeping of its end) goes
// through its host.
class PZ_GAMEPLAY : public MRV_GF::G_GAMEPLAY, public cProcessDelegate {
 public:
  static constexpr const char* SETTINGS_FILE = "data/share/main/GameProcess settings.xml";
  static constexpr const char* EFFECTS_FILE = "data/share/main/GameProcess effects.xml";

  // The fonts and texts its look reads; the store flag is the edition's (off:
  // the store button has no button).
  PZ_GAMEPLAY(cSceneHost& host, const MRV_GF::G_FONT_LIBRARY* fonts, const MRV::MC_STRING_TABLE* texts,
              bool storeButton);
  ~PZ_GAMEPLAY() override;

  // The level lifecycle.
  bool fLoadLevel(const std::string& name) override;
  bool fUnloadLevel() override;
  int fUpdate() override;
  int fDraw() override;
  int fButtonUp(int button) override;
  int fButtonDown(int button) override;
  int fPointerMove() override;
  void fOnEvent(const std::string& event, const std::string& id) override;
  void fReserved() override {}
  // A held stroke ends unapplied, its marks with it, and the controls' presses
  // end without acting.
  void fLetGoOfPresses() override;
  void fPause() override;
  void fResume() override;
  void fRestartLevel() override;
  void fShow() override;
  void fHide() override;

  // The shop enables its hint refill only while this holds.
  bool fCanRefillHints() const;
  void fAddControlListener(cControlDelegate* listener);
  // The tutorial's blocks: every cell, the hint button, the tool switch, the
  // store button and the reset button (the pause button is never blocked).
  void fSetBlocks(bool cells, bool hint, bool tool, bool store, bool reset);
  void fSetAllowedMistakes(int n);
  // Delegate handler: gives the music the current player's volume back.
  static int fRestoreMusicVolume(void* scene, void* argument);

  // Strokes, hints and bonuses.
  void fResetSelection();
  void fOnCellOpened(PZ_ELEMENT* cell) override;
  void fUseHint();
  static void fOnHintArrived(void* scene, PZ_ELEMENT* cell);
  // A coin of a bonus cell has landed at the counter.
  static void fOnBonusLanded(void* scene, int amount, bool paidAhead);
  void fDrawSelection();
  void fLoadEffectResources();
  void fUnloadEffectResources();
  void fUpdateEffects();
  void fDrawEffects();

  // Mistakes, losing and winning.
  void fOnMistake(PZ_ELEMENT* cell) override;
  void fCheckSolved() override;
  void fPlaySound(const char* name) override;
  void fFinish(bool won);
  void fOnLevelWon();
  void fOnLevelLost();
  static int fOnWinSweepDone(void* scene, void* argument);
  bool fOfferSecondChance();
  void fOnSecondChanceAnswer(int answer);
  void fOnRestartFinishAnswer(bool yes);
  void fOnRestartNoHealthAnswer(bool yes);
  void fLeaveLostLevel(bool restart);
  static void fOnFadeToLevels(void* scene);

  // Read by the result window, the shop and the tests.
  const PZ_LEVEL_RESULT& fGetResult() const { return result; }
  const std::string& fGetLevelName() const { return levelName; }
  int fGetAllowedMistakes() const { return allowedMistakes; }
  unsigned fGetMaxHints() const { return maxHints; }
  int fGetCurrencyPerCell() const { return currencyPerCell; }
  int fGetBonusAmount() const { return bonusAmount; }
  int fGetTool() const { return tool; }
  bool fIsInputLocked() const { return inputLocked; }
  bool fIsFinished() const { return finished; }
  bool fIsDragging() const { return dragging; }
  // The tool the hovered cell's mark shows: the held stroke's, else the
  // left button's.
  bool fMarksFill() const;
  int fGetHoverRow() const { return hoverRow; }
  int fGetHoverColumn() const { return hoverColumn; }
  const std::vector<PZ_ELEMENT*>& fGetSelection() const { return selection; }
  PZ_PROCESS& fGetField() { return field; }
  PZ_CONTROLS_PANEL& fGetControls() { return controls; }
  PZ_BOARD_AMBIENT& fGetAmbient() { return ambient; }
  const std::vector<PZ_EFFECT_BONUS*>& fGetBonuses() const { return bonusFlights.fGetRunning(); }
  PZ_BOARD_SETTINGS& fGetBoard() { return board; }
  MRV_GF::G_EFFECT_LIST& fGetEffects() { return effects; }
  const PZ_HINT_FLIGHT& fGetHintFlight() const { return hintFlight; }
  float fGetEndLevelSpeed() const { return endLevelSpeed; }

 private:
  bool fLoadSettings();
  bool fLoadEffects(const MRV_GF::G_FONT_LIBRARY* fonts, const MRV::MC_STRING_TABLE* texts);
  bool fLoadBoard(const std::string& name);
  // Why the document's board cannot be played; empty when it loaded.
  std::string fBoardRefusal(const pugi::xml_node& root);
  static bool fRefuseLevel(const std::string& name, const std::string& why);
  void fUpdateHoverCell(int x, int y);
  static int fCellAlong(float offset, float cellSize, int shift, int block);
  void fOnHoverChanged();
  void fUpdateSelection();
  void fEndHeldStroke();
  bool fIsStrokeHeld() const { return dragging || startRow != -1; }
  void fLockInput();
  void fCancelFlights();
  std::vector<MRV_GF::G_SPRITE*> fBoardPictures();
  void fEarn(int amount);
  void fLaunchBonus(PZ_ELEMENT* cell);
  void fDrawSelectionMark(const PZ_ELEMENT* cell, bool fill, int number);
  void fGrantEarnedHint();
  void fStartLevelFigures(int packId, int levelId);
  // The background, block tiles, rulers and clue numbers, which the board
  // layer keeps.
  void fDrawStillParts();
  void fTellHintCount();
  bool fShowLossDialog(const char* name, bool intAnswer);
  void fCancelLossQuestion();

  int allowedMistakes = 6;
  unsigned maxHints = 4;
  int currencyPerCell = 0;
  int bonusAmount = 0;
  int tool = 1;
  bool inputLocked = false;
  cSceneHost& host;
  std::string levelName;
  MRV::MS_DELEGATE* onWinSweepDone = nullptr;
  MRV::MS_DELEGATE* onRestoreMusic = nullptr;
  PZ_LEVEL_RESULT result;
  PZ_BOARD_SETTINGS board;
  MRV::MC_BASE_LIST objects;
  MRV_GF::G_EFFECT_LIST effects;
  PZ_PROCESS field;
  PZ_BOARD_AMBIENT ambient;
  PZ_CONTROLS_PANEL controls;
  std::vector<PZ_ELEMENT*> selection;
  MRV::MC_FONT* highlightFont = nullptr;
  MRV_GF::G_SPRITE background;
  PZ_BOARD_LAYER boardLayer;
  bool pointerOverBoard = false;
  bool dragging = false;
  bool finished = false;
  int startRow = -1;
  int startColumn = -1;
  // The button whose press began the stroke held now.
  int strokeButton = 0;
  int hoverRow = -1;
  int hoverColumn = -1;
  PZ_HINT_FLIGHT hintFlight;
  MRV_GF::G_ANIMATION endLevelAnimation;
  float endLevelSpeed = 1.5f;
  PZ_BONUS_FLIGHTS bonusFlights;
  // The question asked after the loss until it is answered: it waits for the
  // mistake panel's last sign, and a level unloaded meanwhile takes it along.
  MRV_GF::G_WINDOW_CONFIRM* lossQuestion = nullptr;
};

}  // namespace game
