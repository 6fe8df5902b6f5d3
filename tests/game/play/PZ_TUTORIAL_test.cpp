// The tutorial played on the small level through the real message pump: the
// pointer events reach the tutorial and the scene in the order the controller
// hands them on, and the controls tell the tutorial of their buttons. Each
// walk follows a tutorial file through its steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/MR_GLOBALS.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "game/play/GameplayStage.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/play/PZ_TUTORIAL.h"
#include "game/play/PZ_TUTORIAL_STEP.h"

using game::PZ_TUTORIAL_STEP;
using play_test::GameplayStage;

namespace {

// The skip button sits at (900, 700) on every step that has a panel.
constexpr const char* kPanel =
    R"(<GUI><BUTTON5 ID="200" TEXTURE="data/tutorial skip.png"><POSITION>900 700</POSITION></BUTTON5></GUI>)";
constexpr const char* kHighlight =
    R"(<sprite_cells><FILE>data/tutorial cell.png</FILE><ANIMATION grid="1 1" frames="1" fps="8"/></sprite_cells>)";
constexpr const char* kArrow =
    R"(<sprite_arrow><FILE>data/tutorial arrow.png</FILE><POS>300 200</POS></sprite_arrow>)";

std::string fStep(const std::string& attributes, const std::string& inside = "") {
  return "<step " + attributes + ">" + kPanel + inside + "</step>";
}

// Level 1 of the first pack walks the kinds a player meets first; level 1
// of pack 1 shares its id; level 2 of the first pack walks the bonus, reset
// and shop kinds and holds the file's last step.
const std::string kTutorialFile =
    "<tutorial><level id=\"1\">" + fStep(R"(type="ENDLESS")") +
    fStep(R"(type="CELL")",
          std::string("<cells><c>0 0</c><c>0 1</c><c>0 2</c></cells>") + kHighlight + kArrow) +
    fStep(R"(type="TOOL" blocktool="false")") +
    fStep(R"(type="CELL_EMPTY" blocktool="false")", "<cells><c>2 0</c><c>2 1</c></cells>") +
    fStep(R"(type="HINT" blockhint="false")", "<cells><c>1 0</c></cells>") + fStep(R"(type="MAKERROR")") +
    fStep(R"(type="ENDLESS" blockelements="false" blockhint="false" blocktool="false" blockstore="false")"
          R"( blockreset="false")") +
    "</level><level id=\"1\" pack=\"1\">" + fStep(R"(type="CELL")", "<cells><c>4 4</c></cells>") +
    "</level><level id=\"2\">" + fStep(R"(type="CLICK_BONUS")", "<cells><c>4 4</c></cells>") +
    fStep(R"(type="USE_RESET_SELECTION" blockreset="false" blockelements="false")") +
    fStep(R"(type="CLICK_STORE" blockstore="false")") + fStep(R"(type="CELL")", "<cells><c>4 4</c></cells>") +
    "</level></tutorial>";

constexpr int kFirstPack = 0;
constexpr int kSecondPack = 1;
constexpr int kLeftButton = 1;

class TutorialStage : public GameplayStage {
 protected:
  void SetUp() override {
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"skip.png", "TEX 100 40"}, {"cell.png", "TEX 48 48"}, {"arrow.png", "TEX 40 40"}})
      look.tree.fWrite("Resources/data/tutorial/" + name, text);
    look.tree.fWrite("Resources/data/tutorial/scenes.xml",
                     R"(<scenes><w file="data/tutorial skip_question.xml"/></scenes>)");
    look.tree.fWrite(
        "Resources/data/tutorial/skip_question.xml",
        R"(<window _type="G_WINDOW_CONFIRM" _name="Confirm_Skip_Tutorial" _typeOpen="SH_MOMENTAL")"
        R"( _typeClose="SH_MOMENTAL"><GUI/></window>)");
    ASSERT_EQ(look.repository->fLoad("data/tutorial"), 1);
    GameplayStage::SetUp();
    // The pointer reaches the tutorial and the scene in the controller's order.
    MRV::DLG_KEY_DOWN->function = &TutorialStage::fRouteDown;
    MRV::DLG_KEY_UP->function = &TutorialStage::fRouteUp;
    MRV::DLG_MOUSE_MOVE->function = &TutorialStage::fRouteMove;
    owned = std::make_unique<game::PZ_TUTORIAL>(&host, &texts);
    tutorial = owned.get();
    pugi::xml_document file;
    ASSERT_TRUE(file.load_string(kTutorialFile.c_str()));
    tutorial->fLoad(file.child("tutorial"));
  }

  // The level starts as the controller starts one, then its tutorial.
  bool fStartTutorial(int levelId, int packId) {
    fStart();
    if (!tutorial->fStartLevel(levelId, packId)) return false;
    tutorial->fShow();
    scene->fAddControlListener(tutorial);
    return true;
  }
  int fStepType() const {
    const PZ_TUTORIAL_STEP* step = tutorial->fGetCurrentStep();
    return step != nullptr ? step->fGetType() : -1;
  }
  bool fAnyCellBlocked() const {
    for (const game::PZ_ELEMENT* cell : scene->fGetField().fGetCells())
      if (cell->fIsBlocked()) return true;
    return false;
  }
  // A click that lands on no cell and no control.
  void fClickAside() { fClick(700, 150); }
  void fClickSkip() { fClick(900, 700); }

  std::unique_ptr<game::PZ_TUTORIAL> owned;
  game::PZ_TUTORIAL* tutorial = nullptr;

 private:
  // The controller tells the tutorial of a press before the scene, of a
  // release or a move after it, and only while a level is loaded.
  static TutorialStage* fStage() {
    return static_cast<TutorialStage*>(static_cast<GameplayStage*>(MRV::DLG_MOUSE_MOVE->object));
  }
  static int fRouteDown(void*, void* code) {
    const int button = static_cast<int>(reinterpret_cast<intptr_t>(code));
    TutorialStage* stage = fStage();
    if (stage->scene->mLoaded) stage->tutorial->fButtonDown(button);
    stage->scene->fButtonDown(button);
    return 0;
  }
  static int fRouteUp(void*, void* code) {
    const int button = static_cast<int>(reinterpret_cast<intptr_t>(code));
    TutorialStage* stage = fStage();
    stage->scene->fButtonUp(button);
    if (stage->scene->mLoaded) stage->tutorial->fButtonUp(button);
    return 0;
  }
  static int fRouteMove(void*, void*) {
    TutorialStage* stage = fStage();
    stage->scene->fPointerMove();
    if (stage->scene->mLoaded) stage->tutorial->fPointerMove();
    return 0;
  }
};

}  // namespace

TEST(TutorialStepFile, ReadsTypesBlocksAndCellsWithTheirDefaults) {
  struct Case {
    const char* xml;
    int type;
    bool cells, hint, tool, store, reset;
    std::vector<std::pair<int, int>> listed;
  };
  const std::vector<Case> cases = {
      {R"(<step/>)", PZ_TUTORIAL_STEP::CELL, true, true, true, true, true, {}},
      {R"(<step type="cell"/>)", PZ_TUTORIAL_STEP::CELL, true, true, true, true, true, {}},
      {R"(<step type="SOMETHING"/>)", PZ_TUTORIAL_STEP::CELL, true, true, true, true, true, {}},
      {R"(<step type="USE_RESET_SELECTION" blockelements="no" blockhint="0" blocktool="false" blockstore="Yes"/>)",
       PZ_TUTORIAL_STEP::USE_RESET_SELECTION,
       false,
       false,
       false,
       true,
       true,
       {}},
      {R"(<step type="CELL_EMPTY" blockreset="f"><cells><c>2 3</c><x>0 4</x><c>junk</c></cells></step>)",
       PZ_TUTORIAL_STEP::CELL_EMPTY,
       true,
       true,
       true,
       true,
       false,
       {{2, 3}, {0, 4}}},
  };
  for (const Case& c : cases) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.xml));
    const PZ_TUTORIAL_STEP step(document.child("step"), 7);
    EXPECT_EQ(step.fGetType(), c.type) << c.xml;
    EXPECT_EQ((std::vector<bool>{step.fBlocksCells(), step.fBlocksHint(), step.fBlocksTool(),
                                 step.fBlocksStore(), step.fBlocksReset()}),
              (std::vector<bool>{c.cells, c.hint, c.tool, c.store, c.reset}))
        << c.xml;
    EXPECT_EQ(step.fGetCells(), c.listed) << c.xml;
    EXPECT_EQ(step.fGetGui(), nullptr);
    EXPECT_EQ(step.fGetArrow().fGetTransform()->fGetPosition().x, -100.0f)
        << "an undescribed arrow is parked";
  }
}

TEST(TutorialFile, KeepsFileOrderAndPacksAndIgnoresAMissingRoot) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(kTutorialFile.c_str()));
  game::PZ_TUTORIAL tutorial(nullptr, nullptr);
  tutorial.fLoad(document.child("nothing"));
  EXPECT_TRUE(tutorial.fGetSteps().empty());
  tutorial.fLoad(document.child("tutorial"));
  std::vector<std::pair<int, int>> owners;
  for (const auto& step : tutorial.fGetSteps()) owners.emplace_back(step->fGetLevelId(), step->fGetPackId());
  const int first = PZ_TUTORIAL_STEP::FIRST_PACK;
  EXPECT_EQ(owners, (std::vector<std::pair<int, int>>{{1, first},
                                                      {1, first},
                                                      {1, first},
                                                      {1, first},
                                                      {1, first},
                                                      {1, first},
                                                      {1, first},
                                                      {1, 1},
                                                      {2, first},
                                                      {2, first},
                                                      {2, first},
                                                      {2, first}}));
  EXPECT_EQ(tutorial.fGetSteps()[3]->fGetCells(), (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}}));
}

TEST_F(TutorialStage, ALevelWithoutStepsStartsNothingAndBlocksNothing) {
  fStart();
  EXPECT_FALSE(tutorial->fStartLevel(5, kFirstPack));
  EXPECT_FALSE(tutorial->fIsRunning());
  EXPECT_FALSE(fAnyCellBlocked());
  fClickCell(0, 0);
  EXPECT_EQ(fCell(0, 0)->fGetShown(), game::PZ_ELEMENT::FILLED);
}

TEST_F(TutorialStage, StepsAreFoundByPackAndLevelNotByLevelIdAlone) {
  ASSERT_TRUE(fStartTutorial(1, kSecondPack));
  EXPECT_EQ(tutorial->fGetCurrentIndex(), 7) << "pack 1's own level 1";
  EXPECT_FALSE(tutorial->fStartLevel(2, kSecondPack)) << "level 2 is the first pack's";
  EXPECT_FALSE(tutorial->fStartLevel(1, 3));
  EXPECT_FALSE(tutorial->fIsRunning());
  ASSERT_TRUE(tutorial->fStartLevel(1, kFirstPack));
  EXPECT_EQ(tutorial->fGetCurrentIndex(), 0);
}

TEST_F(TutorialStage, TheFirstLevelWalksEveryStepAndLeavesTheFlagUnset) {
  ASSERT_TRUE(fStartTutorial(1, kFirstPack));
  auto& controls = scene->fGetControls();

  // ENDLESS: everything blocked, any release ends it.
  EXPECT_EQ(fStepType(), PZ_TUTORIAL_STEP::ENDLESS);
  EXPECT_TRUE(fCell(0, 0)->fIsBlocked());
  EXPECT_TRUE(controls.fGetToolSwitch().fIsBlocked());
  fClickCell(0, 0);
  EXPECT_EQ(fCell(0, 0)->fGetShown(), game::PZ_ELEMENT::HIDDEN) << "a blocked cell stays shut";

  // CELL: exactly the listed cells are free and highlighted at their centres.
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::CELL);
  const PZ_TUTORIAL_STEP* cellStep = tutorial->fGetCurrentStep();
  ASSERT_EQ(cellStep->fGetHighlightPositions().size(), 3u);
  EXPECT_FLOAT_EQ(cellStep->fGetHighlightPositions()[2].x, static_cast<float>(fX(2)));
  EXPECT_FLOAT_EQ(cellStep->fGetHighlightPositions()[2].y, static_cast<float>(fY(0)));
  EXPECT_TRUE(cellStep->fGetCellHighlight().fIsPlaying());
  // The ring's 48-pixel frame is drawn at the board's 30-pixel cells.
  EXPECT_FLOAT_EQ(cellStep->fGetHighlightScale().x, 30.0f / 48.0f);
  EXPECT_FLOAT_EQ(cellStep->fGetHighlightScale().y, 30.0f / 48.0f);
  EXPECT_FALSE(fCell(0, 2)->fIsBlocked());
  EXPECT_TRUE(fCell(0, 3)->fIsBlocked());
  fClickCell(1, 1);
  EXPECT_EQ(fCell(1, 1)->fGetShown(), game::PZ_ELEMENT::HIDDEN);
  fDrag({{fX(0), fY(0)}, {fX(1), fY(0)}});
  EXPECT_EQ(fStepType(), PZ_TUTORIAL_STEP::CELL) << "one listed cell is still shut";
  fClickCell(0, 2);

  // TOOL: only the switch is free, and using it ends the step on the press.
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::TOOL);
  EXPECT_FALSE(controls.fGetToolSwitch().fIsBlocked());
  EXPECT_TRUE(controls.fGetHintButton().fIsBlocked());
  fClickAside();
  EXPECT_EQ(fStepType(), PZ_TUTORIAL_STEP::TOOL);
  fMove(65, 305);
  fClick(65, 305);
  EXPECT_FALSE(controls.fIsFillTool());

  // CELL_EMPTY: the crosses open the listed empty cells. The switch ends the
  // TOOL step on its press but flips on the release, so this step leaves it
  // free.
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::CELL_EMPTY);
  fClickCell(2, 0);
  fClickCell(2, 1);

  // HINT: the listed cell cannot be opened by hand; the hint button ends it
  // on its press, and that click's release leaves the MAKERROR step after it
  // on screen: the next click ends it.
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::HINT);
  ASSERT_GE(scene->fGetResult().hintsAvailable, 1) << "the first row earned hints";
  EXPECT_FALSE(fCell(1, 0)->fIsBlocked());
  fClickCell(1, 0, SDL_BUTTON_RIGHT);
  EXPECT_EQ(fCell(1, 0)->fGetShown(), game::PZ_ELEMENT::HIDDEN);
  EXPECT_FALSE(fCell(1, 0)->fIsBlocked()) << "the release frees it again";
  EXPECT_EQ(fStepType(), PZ_TUTORIAL_STEP::HINT);
  fFrames(10);
  fClick(100, 600);
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::MAKERROR);
  fClickAside();
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::ENDLESS);
  EXPECT_FALSE(fAnyCellBlocked());

  // The level's last step ends the level's tutorial, not the file's.
  fClickAside();
  EXPECT_FALSE(tutorial->fIsRunning());
  EXPECT_FALSE(fAnyCellBlocked());
  EXPECT_FALSE(controls.fGetToolSwitch().fIsBlocked());
  EXPECT_EQ(host.tutorialPassed, 0);
}

// A press held on the hint step's cell keeps the cell from the player's hand
// until its release. A window coming up over the board takes that release:
// the press ends when the board is covered, so the cell is free again, the
// one the hint can open.
TEST_F(TutorialStage, AHeldPressOnTheHintCellEndsWhenTheBoardIsCovered) {
  ASSERT_TRUE(fStartTutorial(1, kFirstPack));
  fClickAside();
  fDrag({{fX(0), fY(0)}, {fX(2), fY(0)}});
  fMove(65, 305);
  fClick(65, 305);
  fClickCell(2, 0);
  fClickCell(2, 1);
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::HINT);
  fMove(fX(0), fY(1));
  sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, fX(0), fY(1));
  fPump();
  ASSERT_TRUE(fCell(1, 0)->fIsBlocked()) << "the held press keeps the hint cell";
  ASSERT_EQ(scene->fGetField().fGetHintTarget(), nullptr);

  // Covered as the controller covers it; the release never comes.
  scene->fPause();
  tutorial->fCancelPress();
  EXPECT_FALSE(fCell(1, 0)->fIsBlocked());
  EXPECT_EQ(scene->fGetField().fGetHintTarget(), fCell(1, 0));
  EXPECT_EQ(fStepType(), PZ_TUTORIAL_STEP::HINT);
}

// The tool step ends on the switch's press. Dragged off the switch, that
// press changes nothing by itself, yet the step after it, which asks for
// crosses, finds the switch on crosses: a left click crosses its cell.
TEST_F(TutorialStage, TheToolStepsPressReleasedOffTheSwitchStillLeavesItOnTheNextStepsTool) {
  ASSERT_TRUE(fStartTutorial(1, kFirstPack));
  fClickAside();
  fDrag({{fX(0), fY(0)}, {fX(2), fY(0)}});
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::TOOL);
  ASSERT_TRUE(scene->fGetControls().fIsFillTool());
  fMove(65, 305);
  fDrag({{65, 305}, {300, 305}});
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::CELL_EMPTY);
  EXPECT_FALSE(scene->fGetControls().fIsFillTool());
  fClickCell(2, 0);
  EXPECT_EQ(fCell(2, 0)->fGetShown(), game::PZ_ELEMENT::EMPTY);
  EXPECT_EQ(scene->fGetResult().mistakes, 0);
}

TEST_F(TutorialStage, TheLastLevelWalksBonusResetAndShopStepsAndPassesTheTutorial) {
  ASSERT_TRUE(fStartTutorial(2, kFirstPack));
  auto& controls = scene->fGetControls();

  // CLICK_BONUS: the first filled cell still shut becomes the step's one cell.
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::CELL);
  EXPECT_EQ(tutorial->fGetCurrentStep()->fGetCells(), (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_TRUE(fCell(0, 0)->fIsBonus());
  EXPECT_FALSE(fCell(0, 0)->fIsBlocked());
  EXPECT_TRUE(fCell(4, 4)->fIsBlocked());
  fClickCell(0, 0);

  // USE_RESET_SELECTION: a stroke cancelled on the reset button.
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::USE_RESET_SELECTION);
  EXPECT_FALSE(controls.fGetResetButton().fIsBlocked());
  fClickCell(3, 3, SDL_BUTTON_RIGHT);
  EXPECT_EQ(fStepType(), PZ_TUTORIAL_STEP::USE_RESET_SELECTION);
  fDrag({{fX(1), fY(0)}, {fX(2), fY(0)}, {80, 500}});
  EXPECT_EQ(fCell(0, 1)->fGetShown(), game::PZ_ELEMENT::HIDDEN);

  // CLICK_STORE: the shop button shows with no hint in hand.
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::CLICK_STORE);
  ASSERT_EQ(scene->fGetResult().hintsAvailable, 0);
  fFrames(10);
  fClickAside();
  EXPECT_EQ(fStepType(), PZ_TUTORIAL_STEP::CLICK_STORE);
  // The stage's edition shows no store button, so the press reaches the
  // tutorial the way the button reports it to its listeners.
  tutorial->fOnStorePressed();
  host.fResumeScene();  // as the shop does when it closes

  // The file's last step does not end on that click's release; once done,
  // the game hears that the player has passed the tutorial.
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::CELL);
  EXPECT_EQ(host.tutorialPassed, 0);
  fClickCell(4, 4, SDL_BUTTON_RIGHT);
  EXPECT_FALSE(tutorial->fIsRunning());
  EXPECT_EQ(host.tutorialPassed, 1);
  EXPECT_FALSE(fAnyCellBlocked());
}

TEST_F(TutorialStage, ABonusStepOnABoardWithEveryFilledCellOpenKeepsTheFileCellsBlockedAndUnlit) {
  fStart();
  for (int row = 0; row < 2; ++row) fDrag({{fX(0), fY(row)}, {fX(4), fY(row)}});
  ASSERT_TRUE(tutorial->fStartLevel(2, kFirstPack));
  EXPECT_EQ(fStepType(), PZ_TUTORIAL_STEP::CELL);
  EXPECT_EQ(tutorial->fGetCurrentStep()->fGetCells(), (std::vector<std::pair<int, int>>{{4, 4}}));
  EXPECT_TRUE(tutorial->fGetCurrentStep()->fGetHighlightPositions().empty());
  EXPECT_TRUE(fCell(4, 4)->fIsBlocked());
}

TEST_F(TutorialStage, SkipAskedAndAnsweredNoResumesAndKeepsTheStepYesPassesTheTutorial) {
  ASSERT_TRUE(windows->fLoad("data/tutorial scenes.xml"));
  ASSERT_TRUE(fStartTutorial(1, kFirstPack));
  fClickCell(0, 0);  // past the opening step
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::CELL);

  fMove(900, 700);
  fClickSkip();
  auto* question = dynamic_cast<MRV_GF::G_WINDOW_CONFIRM*>(windows->fFindShown("Confirm_Skip_Tutorial"));
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(scene->mPaused);
  question->fAnswer(MRV_GF::G_WINDOW_CONFIRM::ID_NO);
  EXPECT_FALSE(scene->mPaused);
  EXPECT_EQ(fStepType(), PZ_TUTORIAL_STEP::CELL);
  EXPECT_TRUE(fCell(0, 3)->fIsBlocked());
  EXPECT_EQ(host.tutorialPassed, 0);

  windows->fUpdate();
  fClickSkip();
  question = dynamic_cast<MRV_GF::G_WINDOW_CONFIRM*>(windows->fFindShown("Confirm_Skip_Tutorial"));
  ASSERT_NE(question, nullptr);
  question->fAnswer(MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  EXPECT_FALSE(scene->mPaused);
  EXPECT_FALSE(tutorial->fIsRunning());
  EXPECT_EQ(host.tutorialPassed, 1);
  EXPECT_FALSE(fAnyCellBlocked());
}

// The opening step ends on any release, but not on the skip button's: the
// click belongs to the skip, and answering no finds the opening step still up.
TEST_F(TutorialStage, TheSkipButtonsClickDoesNotAlsoEndTheOpeningStep) {
  ASSERT_TRUE(windows->fLoad("data/tutorial scenes.xml"));
  ASSERT_TRUE(fStartTutorial(1, kFirstPack));
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::ENDLESS);
  const PZ_TUTORIAL_STEP* opening = tutorial->fGetCurrentStep();
  fMove(900, 700);
  fClickSkip();
  auto* question = dynamic_cast<MRV_GF::G_WINDOW_CONFIRM*>(windows->fFindShown("Confirm_Skip_Tutorial"));
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(tutorial->fGetCurrentStep(), opening) << "the skip's click went through to the step";
  question->fAnswer(MRV_GF::G_WINDOW_CONFIRM::ID_NO);
  EXPECT_EQ(tutorial->fGetCurrentStep(), opening);
  windows->fUpdate();
  fClickAside();
  EXPECT_EQ(fStepType(), PZ_TUTORIAL_STEP::CELL) << "any other release still ends it";
}

TEST_F(TutorialStage, WithoutTheSkipQuestionTheSkipButtonDoesNothing) {
  ASSERT_EQ(windows->fFind("Confirm_Skip_Tutorial"), nullptr);
  ASSERT_TRUE(fStartTutorial(1, kFirstPack));
  fClickCell(0, 0);
  ASSERT_EQ(fStepType(), PZ_TUTORIAL_STEP::CELL);
  fMove(900, 700);
  fClickSkip();
  EXPECT_FALSE(scene->mPaused);
  EXPECT_EQ(fStepType(), PZ_TUTORIAL_STEP::CELL);
  EXPECT_EQ(host.tutorialPassed, 0);
}
