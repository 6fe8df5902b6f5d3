#pragma once

// A small level played through the engine's real message pump: pushed SDL
// pointer events go through the queue and the input state, and the handlers
// hand them to the gameplay scene as the controller does (press, release and
// pointer move). The look files are the game's own shapes with tiny
// stand-in pictures whose size the texture maker reads from their text. The
// scene's host is a stand-in for the game that records what the scene asks
// of it; the windows are the framework's own, read from the stage's files.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MC_RANDOM.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MS_DELEGATE.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_MESSAGE_QUEUE.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/platform/MR_VIDEO.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_STRING_TABLE.h"
#include "engine/resources/ResourceTestTree.h"
#include "framework/G_FONT_LIBRARY.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/play/PZ_LEVEL_RESULT.h"
#include "game/play/cSceneHost.h"
#include "game/play/AmbientLook.h"
#include "game/play/StageScene.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/support/SdlEventPush.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

namespace play_test {

// The board: 5 by 5 cells of 30 pixels in one block, centred on (512, 400),
// so cell (row, column) has its centre at (452 + 30 column, 340 + 30 row).
// Rows 0 and 1 are filled, the rest empty: ten filled cells. The file names
// its picture "stripes".
inline const char* const kSmallLevel =
    "<level name=\"stripes\"><settings elSize=\"30 30\" grid=\"5 5\" block=\"5 5\" shiftBlock=\"0 0\" "
    "position=\"512 400\" "
    "bonuses=\"0\"><block><FILE>data/share/image/game tile.png</FILE></block>"
    "<selection><FILE>data/share/image/game sel.png</FILE></selection>"
    "<selection_yes><FILE>data/share/image/game sel.png</FILE></selection_yes>"
    "<selection_no><FILE>data/share/image/game sel.png</FILE></selection_no></settings><gElements>"
    "<c type=\"100\"/><c type=\"100\"/><c type=\"100\"/><c type=\"100\"/><c type=\"100\"/>"
    "<c type=\"100\"/><c type=\"100\"/><c type=\"100\"/><c type=\"100\"/><c type=\"100\"/>"
    "<c type=\"101\"/><c type=\"101\"/><c type=\"101\"/><c type=\"101\"/><c type=\"101\"/>"
    "<c type=\"101\"/><c type=\"101\"/><c type=\"101\"/><c type=\"101\"/><c type=\"101\"/>"
    "<c type=\"101\"/><c type=\"101\"/><c type=\"101\"/><c type=\"101\"/><c type=\"101\"/>"
    "</gElements></level>";

inline const char* const kLevelName = "levels small.xml";

// 10 by 10 filled cells of 30 pixels in blocks of 5 with 4-pixel gaps,
// centred on (512, 512): the cells start at 360 on both axes, and the second
// block's begin 4 pixels after the first block's end, at 514.
inline std::string fGappedLevel() {
  std::string level =
      "<level><settings elSize=\"30 30\" grid=\"10 10\" block=\"5 5\" shiftBlock=\"-4 -4\" position=\"512 "
      "512\" "
      "bonuses=\"0\"><block><FILE>data/share/image/game tile.png</FILE></block>"
      "<selection><FILE>data/share/image/game sel.png</FILE></selection>"
      "<selection_yes><FILE>data/share/image/game sel.png</FILE></selection_yes>"
      "<selection_no><FILE>data/share/image/game sel.png</FILE></selection_no></settings><gElements>";
  for (int i = 0; i < 100; ++i) level += "<c type=\"100\"/>";
  return level + "</gElements></level>";
}

// Where the controls sit: the hint and store buttons' pictures centred on
// (100, 600), the reset button's 60 x 40 picture from (60, 480), the pause
// button from (20, 20) and the tool switch from (60, 300).
struct LookFiles {
  LookFiles() {
    const std::string look = "Resources/data/share/main/GameProcess/";
    const std::string image = "Resources/data/share/image/game/";
    tree.fWrite(look + "settings.xml", R"(<settings sunime_one="1" sunime_bonus="10" max_hints="4"/>)");
    tree.fWrite(
        look + "effects.xml",
        R"(<effects><hint_fly deflection1="0" deflection2="0" speed="600">)"
        R"(<sprite_fly><FILE>data/share/image/game fly.png</FILE><POS>100 600</POS>)"
        R"(<ANIMATION grid="1 1" frames="1" fps="10" loop="true"/></sprite_fly></hint_fly>)"
        R"(<end_level_effect speed="3000"/><bonus_effect speed="6000" endpos="900 40">)"
        R"(<sprite_sunime><FILE>data/share/image/game fly.png</FILE><ANIMATION grid="1 1" frames="3" fps="30"/>)"
        R"(</sprite_sunime><font fntName="digits"><motion time="0.1" start="900 80" endoffset="0 -20"/></font>)"
        R"(</bonus_effect></effects>)");
    std::string ambient = fAmbientXml();
    ambient.insert(ambient.rfind("</ambient>"),
                   R"(<check_mode><CHECKBOX ID="1" TEXTURE="data/share/image/game switch.png">)"
                   R"(<POSITION>60 300</POSITION></CHECKBOX></check_mode>)");
    tree.fWrite(look + "ambient.xml", ambient);
    for (const char* picture :
         {"frame.png", "band.png", "tick.png", "tick_block.png", "bar.png", "sign.png", "lock.png"})
      tree.fWrite(std::string("Resources/pics/") + picture, "TEX 8 8");
    tree.fWrite("Resources/fonts/page.png", "TEX 64 64");
    tree.fWrite("Resources/fonts/digits.xml", kDigitsFontXml);
    tree.fWrite("Resources/fonts/fonts.xml", kFontLibraryXml);
    tree.fWrite(look + "hint_button.xml",
                R"(<hint speed="0.05"><TRANSFORM>100 600 0 0 0 0 0 0 0 1 1 1</TRANSFORM>)"
                R"(<button_sprite><FILE>data/share/image/game hint.png</FILE></button_sprite></hint>)");
    tree.fWrite(look + "pause.xml", R"(<pause><TRANSFORM>20 20 0 0 0 0 0 0 0 1 1 1</TRANSFORM>)"
                                    R"(<BUTTON5 ID="1" TEXTURE="data/share/image/game pause.png"/></pause>)");
    tree.fWrite(look + "store_button.xml",
                R"(<store speed="0.05"><TRANSFORM>80 580 0 0 0 0 0 0 0 1 1 1</TRANSFORM>)"
                R"(<BUTTON5 ID="1" TEXTURE="data/share/image/game store.png"/></store>)");
    tree.fWrite(look + "store_button_empty.xml", "<store/>");
    tree.fWrite(
        look + "reset_selection.xml",
        R"(<reset time="0.05"><TRANSFORM>60 480 0 0 0 0 0 0 0 1 1 1</TRANSFORM>)"
        R"(<sprite><FILE>data/share/image/game reset.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT></sprite></reset>)");
    for (const auto& [name, size] : std::vector<std::pair<std::string, std::string>>{{"tile.png", "150 150"},
                                                                                     {"sel.png", "30 30"},
                                                                                     {"fly.png", "20 20"},
                                                                                     {"switch.png", "200 40"},
                                                                                     {"hint.png", "200 40"},
                                                                                     {"pause.png", "200 40"},
                                                                                     {"store.png", "200 40"},
                                                                                     {"reset.png", "60 40"}})
      tree.fWrite(image + name, "TEX " + size);
    tree.fWrite("Resources/levels/small.xml", kSmallLevel);
    // The same board with every filled cell a bonus cell.
    std::string bonus = kSmallLevel;
    bonus.replace(bonus.find("bonuses=\"0\""), 11, "bonuses=\"10\"");
    tree.fWrite("Resources/levels/bonus.xml", bonus);
    tree.fWrite("Resources/levels/gaps.xml", fGappedLevel());
    // The questions after a loss and the curtain, as the scenes file lists them.
    const std::string buttons = R"(<GUI><BUTTON5 ID="3" TEXTURE="data/share/image/game pause.png"/>)"
                                R"(<BUTTON5 ID="4" TEXTURE="data/share/image/game pause.png"/></GUI>)";
    std::string scenes = "<scenes>";
    for (const char* name : {"Confirm_SecondChance", "Confirm_Restart_Finish", "Confirm_Restart_NoHealth"}) {
      tree.fWrite(
          std::string("Resources/windows/") + name + ".xml",
          std::string(
              R"(<w _type="G_WINDOW_CONFIRM" _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL" _name=")") +
              name + "\">" + buttons + "</w>");
      scenes += std::string("<w file=\"windows ") + name + ".xml\"/>";
    }
    for (const char* name : {"Fade_Transition", "GP_Menu", "Shop", "GP_FeedBack_Reset", "GP_Finish"}) {
      tree.fWrite(
          std::string("Resources/windows/") + name + ".xml",
          std::string(
              R"(<w _type="G_WINDOW_SIMPLE" _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL" _name=")") +
              name + "\"/>");
      scenes += std::string("<w file=\"windows ") + name + ".xml\"/>";
    }
    tree.fWrite("Resources/windows/scenes.xml", scenes + "</scenes>");
    std::filesystem::current_path(tree.fRoot());
    files = std::make_unique<MRV::G_FILE_SYSTEM>();
    MRV::mcFILESYSTEM = files.get();
    repository =
        std::make_unique<MRV::MC_REPOSITORY>(MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker());
    repository->fSetTextureMaker(&maker);
    MRV::mcREPOSITORY = repository.get();
    registered = repository->fLoad("data/share/main/GameProcess") == 1 &&
                 repository->fLoad("data/share/image/game") == 1 && repository->fLoad("levels") == 1 &&
                 repository->fLoad("windows") == 1 && repository->fLoad("pics") == 1 &&
                 repository->fLoad("fonts") == 1;
  }
  ~LookFiles() {
    MRV::mcREPOSITORY = nullptr;
    repository.reset();
    MRV::mcFILESYSTEM = nullptr;
    files.reset();
  }

  resources_test::ResourceTestTree tree;
  guitest::SizedTextureMaker maker;
  std::unique_ptr<MRV::G_FILE_SYSTEM> files;
  std::unique_ptr<MRV::MC_REPOSITORY> repository;
  bool registered = false;
};

// The windows of the stage's files: the framework's question and plain
// windows, by the files' "_type".
inline MRV_GF::G_WINDOW* fStageWindow(const pugi::xml_document& document) {
  const pugi::xml_node root = document.document_element();
  const std::string type = root.attribute("_type").value();
  if (type == "G_WINDOW_CONFIRM") return new MRV_GF::G_WINDOW_CONFIRM(root);
  if (type == "G_WINDOW_SIMPLE") return new G_WINDOW_SIMPLE(root);
  return nullptr;
}

class GameplayStage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(look.registered);
    ASSERT_TRUE(MRV::fInitVideo());
    MRV::fGetMessageQueue().fClear();
    MRV::DLG_KEY_DOWN = MRV::fNewDelegate(&GameplayStage::fOnKeyDown, nullptr, this);
    MRV::DLG_KEY_UP = MRV::fNewDelegate(&GameplayStage::fOnKeyUp, nullptr, this);
    MRV::DLG_MOUSE_MOVE = MRV::fNewDelegate(&GameplayStage::fOnMouseMove, nullptr, this);
    MRV::gFrameStep = 1.0f / 60.0f;
    ASSERT_TRUE(fonts.fLoad("fonts fonts.xml"));
    windows = fStageWindows();
    scene = std::make_unique<game::PZ_GAMEPLAY>(fHost(), &fonts, &texts, false);
    host.windows = windows;
    host.scene = scene.get();
    ASSERT_NO_FATAL_FAILURE(fPrepareGame());
  }
  // The windows the scene opens: the stage's own manager, its files read.
  virtual MRV_GF::G_WINDOW_MANAGER* fStageWindows() {
    EXPECT_TRUE(ownWindows.fLoad("windows scenes.xml"));
    return &ownWindows;
  }
  // What a stage with the real game sets up once its scene is made.
  virtual void fPrepareGame() {}
  // The game the scene asks: the stand-in, unless a stage plays with the real one.
  virtual game::cSceneHost& fHost() { return host; }

  void fSettleWindows() {
    for (int i = 0; i < 10; ++i) windows->fUpdate();
  }
  void TearDown() override {
    windows->fHideAll();
    fSettleWindows();
    fEndGame();
    if (scene) {
      scene->fUnloadLevel();
      scene->fHide();
    }
    scene.reset();
    for (MRV::MS_DELEGATE** slot : {&MRV::DLG_KEY_DOWN, &MRV::DLG_KEY_UP, &MRV::DLG_MOUSE_MOVE}) {
      delete *slot;
      *slot = nullptr;
    }
    MRV::gFrameStep = 0.0f;
    MRV::mcRANDOM = nullptr;
  }

  // What a stage with the real game takes down before its scene goes.
  virtual void fEndGame() {}

  // Loads and shows the small level as the controller starts one, then lets
  // the controls settle.
  virtual void fStart(const char* level = kLevelName) {
    ASSERT_TRUE(scene->fLoadLevel(level));
    scene->fShow();
    scene->fSetBlocks(false, false, false, false, false);
    fFrames(10);
  }

  // The frames that hand on every pushed event, one at least: the key states
  // age, the events are pumped, the scene updates. A pump ends at a button
  // change, so each button change takes a frame of its own.
  void fPump() {
    do {
      input.fEndFrame();
      MRV::fPumpMessages(&input, nullptr);
      scene->fUpdate();
    } while (MRV::fGetMessageQueue().fHasMessages());
  }
  void fFrames(int count) {
    for (int i = 0; i < count; ++i) fPump();
  }
  static int fX(int column) { return 452 + 30 * column; }
  static int fY(int row) { return 340 + 30 * row; }

  void fMove(int x, int y) {
    sdltest::fPushMotion(x, y);
    fPump();
  }
  // Presses at the start, drags through the points, releases at the last.
  void fDrag(const std::vector<std::pair<int, int>>& points, Uint8 button = SDL_BUTTON_LEFT) {
    const auto [x0, y0] = points.front();
    fMove(x0, y0);
    sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, button, x0, y0);
    fPump();
    for (const auto& [x, y] : points) fMove(x, y);
    const auto [x1, y1] = points.back();
    sdltest::fPushButton(SDL_MOUSEBUTTONUP, button, x1, y1);
    fPump();
  }
  void fClickCell(int row, int column, Uint8 button = SDL_BUTTON_LEFT) {
    fDrag({{fX(column), fY(row)}}, button);
  }
  void fClick(int x, int y) { fDrag({{x, y}}); }

  // The small level started, three cells of its first row filled (which earns
  // a hint) and the hint button pressed: the hint is on its way, the board locked.
  void fStartAHintFlight() {
    ASSERT_NO_FATAL_FAILURE(fStart());
    for (int column = 0; column < 3; ++column) fClickCell(0, column);
    fFrames(10);  // the hint button slides in
    fClick(100, 600);
    fFrames(5);  // it slides away, then the hint flies
    ASSERT_TRUE(scene->fIsInputLocked());
    ASSERT_FALSE(scene->fGetEffects().fIsEmpty());
  }

  // "r,c" of every cell no longer hidden, row by row.
  std::vector<std::string> fOpened() const {
    std::vector<std::string> places;
    for (const game::PZ_ELEMENT* cell : scene->fGetField().fGetCells())
      if (cell->fGetShown() != game::PZ_ELEMENT::HIDDEN)
        places.push_back(std::to_string(cell->fGetRow()) + "," + std::to_string(cell->fGetColumn()));
    return places;
  }
  game::PZ_ELEMENT* fCell(int row, int column) const { return scene->fGetField().fGetCell(row, column); }

  LookFiles look;
  MRV::MC_RANDOM random{0};
  MRV::MC_INPUT input;
  MRV_GF::G_FONT_LIBRARY fonts;
  MRV::MC_STRING_TABLE texts;
  MRV_GF::G_WINDOW_MANAGER ownWindows{&fStageWindow};
  StageHost host;
  std::unique_ptr<game::PZ_GAMEPLAY> scene;
  MRV_GF::G_WINDOW_MANAGER* windows = nullptr;

 private:
  // The key slots receive the key code in both parameters; the stage is
  // found through the delegate slot instead.
  static int fOnKeyDown(void*, void* code) {
    auto* self = static_cast<GameplayStage*>(MRV::DLG_KEY_DOWN->object);
    self->scene->fButtonDown(static_cast<int>(reinterpret_cast<intptr_t>(code)));
    return 0;
  }
  static int fOnKeyUp(void*, void* code) {
    auto* self = static_cast<GameplayStage*>(MRV::DLG_KEY_UP->object);
    self->scene->fButtonUp(static_cast<int>(reinterpret_cast<intptr_t>(code)));
    return 0;
  }
  static int fOnMouseMove(void* self, void*) {
    static_cast<GameplayStage*>(self)->scene->fPointerMove();
    return 0;
  }
};

}  // namespace play_test
