// Every level the level tool stages into the build's Resources tree loads
// into a field, and filling its solution stroke by stroke wins it without a
// mistake, with every clue number crossed out on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/play/FieldBoard.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_PROCESS.h"
#include "game/play/cProcessDelegate.h"

namespace fs = std::filesystem;

namespace {

// The scene's part of a win: a level is solved once every filled cell is
// revealed, tested at the end of each stroke.
class WinWatch : public game::cProcessDelegate {
 public:
  void fOnCellOpened(game::PZ_ELEMENT*) override { ++opened; }
  void fOnMistake(game::PZ_ELEMENT*) override { ++mistakes; }
  void fCheckSolved() override { wins += field && field->fGetProgress() >= 1.0f ? 1 : 0; }
  void fPlaySound(const char*) override {}

  const game::PZ_PROCESS* field = nullptr;
  int opened = 0;
  int mistakes = 0;
  int wins = 0;
};

std::vector<fs::path> fStagedLevels() {
  std::vector<fs::path> levels;
  const fs::path root = fs::path(NONOGRAM_BINARY_DIR) / "Resources" / "data" / "levels";
  if (!fs::is_directory(root)) return levels;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".xml") levels.push_back(entry.path());
  std::sort(levels.begin(), levels.end());
  return levels;
}

// Fills each run of filled cells of each row with one stroke.
void fFillSolutionByRows(game::PZ_PROCESS& field, const game::PZ_BOARD_SETTINGS& settings) {
  for (int row = 0; row < settings.grid.y; ++row)
    for (int column = 0; column < settings.grid.x; ++column) {
      if (!field.fGetCell(row, column)->fIsFilled()) continue;
      int end = column;
      while (end + 1 < settings.grid.x && field.fGetCell(row, end + 1)->fIsFilled()) ++end;
      field.fStroke(row, column, row, end, true);
      column = end;
    }
}

}  // namespace

TEST(StagedLevels, EveryLevelLoadsAndIsWonByFillingItsSolution) {
  const std::vector<fs::path> levels = fStagedLevels();
  ASSERT_FALSE(levels.empty()) << "no levels staged under " << NONOGRAM_BINARY_DIR;
  play_test::SeededGenerator generator;
  for (const fs::path& path : levels) {
    SCOPED_TRACE(path.string());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path.c_str()));
    game::PZ_BOARD_SETTINGS settings;
    ASSERT_TRUE(settings.fLoad(document.document_element().child("settings")));
    WinWatch watch;
    game::PZ_PROCESS field(&watch);
    watch.field = &field;
    ASSERT_TRUE(field.fLoad(document.document_element().child("gElements"), &settings));
    // The whole board lies on the logical screen.
    EXPECT_GE(settings.origin.x, 0.0f);
    EXPECT_GE(settings.origin.y, 0.0f);
    EXPECT_LE(settings.origin.x + static_cast<float>(settings.extent.x), 1024.0f);
    EXPECT_LE(settings.origin.y + static_cast<float>(settings.extent.y), 768.0f);

    fFillSolutionByRows(field, settings);
    EXPECT_EQ(watch.mistakes, 0);
    EXPECT_EQ(static_cast<size_t>(watch.opened), field.fGetFilledCount());
    EXPECT_EQ(watch.wins, 1);
    for (const auto* lines : {&field.fGetClues().fGetRows(), &field.fGetClues().fGetColumns()})
      for (const auto& line : *lines)
        for (const game::PZ_CLUE_ITEM* item : line) EXPECT_EQ(item->crossed, item->length > 0);
  }
}
