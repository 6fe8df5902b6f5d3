/*
 * Tests that a puzzle field hands its row and column clue panels their look, geometry, anchor and
 * clue lists on load, then passes each later update, draw and resource call on to both. LookFiles
 * writes the look files into a test tree and installs a file system and repository as engine
 * globals. It is built before the board and destroyed after it. Load fails and leaves no cells
 * when the numbers file is absent or a panel refuses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_RESOURCE.h"
#include "engine/resources/ResourceTestTree.h"
#include "game/play/FieldBoard.h"
#include "game/play/PZ_PROCESS.h"
#include "game/play/RecordingCluePanel.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

using play_test::FieldBoard;
using play_test::RecordingCluePanel;
using Strings = std::vector<std::string>;

namespace {

// The rows panel is given the numbersLeft entry and the columns panel numbersUp, as the load log
// in the first test shows.
const char* const kNumbers = "<numbers><numbersLeft font=\"clue\"/><numbersUp font=\"clue\"/></numbers>";

// A resource folder holding the game-screen look files, registered as the
// game registers it.
class LookFiles {
 public:
  explicit LookFiles(bool withNumbers) {
    if (withNumbers) tree.fWrite("Resources/data/share/main/GameProcess/numbers.xml", kNumbers);
    tree.fWrite("Resources/data/share/main/GameProcess/settings.xml", "<settings/>");
    files = new MRV::G_FILE_SYSTEM();
    MRV::mcFILESYSTEM = files;
    repository = new MRV::MC_REPOSITORY(MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker());
    MRV::mcREPOSITORY = repository;
    // Registration counts as done only when fLoad returns exactly 1.
    registered = repository->fLoad("data/share/main/GameProcess") == 1;
  }
  ~LookFiles() {
    // The repository is deleted before the file system, and each global is reset to null so no
    // later test sees a freed object.
    delete repository;
    MRV::mcREPOSITORY = nullptr;
    delete files;
    MRV::mcFILESYSTEM = nullptr;
  }

  resources_test::ResourceTestTree tree;
  MRV::G_FILE_SYSTEM* files = nullptr;
  MRV::MC_REPOSITORY* repository = nullptr;
  bool registered = false;
};

// Ten columns by eight rows of 30-pixel cells in blocks of 5 by 4 with
// 2-pixel gaps, centred on (512, 400): the board's corner is (359, 277).
const std::vector<std::string> kBoard = {"XXXXXXXXXX", "X........X", "X........X", "X........X",
                                         "X........X", "X........X", "X........X", "XXXXXXXXXX"};
// The corner follows from centring the 306 by 246 extent on (512, 400): 512 − 153 = 359 and 400 −
// 123 = 277.
const play_test::Attributes kLook = {{"elSize", "30 30"}, {"shiftBlock", "-2 -2"}, {"block", "5 4"}};

}  // namespace

TEST(PuzzleFieldPanels, LoadGivesEachPanelItsLookGeometryAnchorAndClues) {
  LookFiles look(true);
  ASSERT_TRUE(look.registered);
  FieldBoard board(kBoard, kLook);
  Strings log;
  auto rows = std::make_unique<RecordingCluePanel>("rows", &log);
  auto columns = std::make_unique<RecordingCluePanel>("columns", &log);
  RecordingCluePanel* rowPanel = rows.get();
  RecordingCluePanel* columnPanel = columns.get();
  board.field.fSetCluePanels(std::move(rows), std::move(columns));
  ASSERT_TRUE(board.field.fLoad(board.level.fCells(), &board.settings));
  // Each load line gives the shift, the cell size, then the line count and block length for that
  // panel: 8 rows in blocks of 4, 10 columns in blocks of 5.
  EXPECT_EQ(log,
            (Strings{"rows load numbersLeft -2 30 8 4", "columns load numbersUp -2 30 10 5",
                     "rows anchor 359 277", "columns anchor 359 277", "rows items 8", "columns items 10"}));
  EXPECT_EQ(rowPanel->items, &board.field.fGetClues().fGetRows());
  EXPECT_EQ(columnPanel->items, &board.field.fGetClues().fGetColumns());
  // The look file is given back once read.
  MRV::MC_RESOURCE* numbers = look.repository->fFind(game::PZ_PROCESS::NUMBERS_FILE);
  ASSERT_NE(numbers, nullptr);
  // A zero count shows the field released the numbers resource after reading it.
  EXPECT_EQ(numbers->references, 0);

  log.clear();
  board.field.fUpdate();
  board.field.fDraw();
  board.field.fLoadResources(&board.settings);
  board.field.fUnloadResources();
  // Every call reaches rows before columns, and one fDraw gives each panel its numbers pass, then
  // its animations pass.
  EXPECT_EQ(log, (Strings{"rows update", "columns update", "rows numbers", "columns numbers",
                          "rows animations", "columns animations", "rows resources", "columns resources",
                          "rows release", "columns release"}));
}

TEST(PuzzleFieldPanels, LoadFailsWithoutTheNumbersFileOrWhenAPanelRefuses) {
  // Without the numbers file, load fails on the missing file. With it, load reaches the columns
  // panel, which is built to refuse.
  for (bool withNumbers : {false, true}) {
    LookFiles look(withNumbers);
    ASSERT_TRUE(look.registered);
    FieldBoard board(kBoard, kLook);
    Strings log;
    board.field.fSetCluePanels(std::make_unique<RecordingCluePanel>("rows", &log),
                               std::make_unique<RecordingCluePanel>("columns", &log, false));
    EXPECT_FALSE(board.field.fLoad(board.level.fCells(), &board.settings)) << withNumbers;
    EXPECT_TRUE(board.field.fGetCells().empty());
  }
}
