/*
 * Loads PZ_BOARD_SETTINGS from level text built by fLevelXml, through the settings node of a
 * parsed LevelDocument, and checks what it works out: block counts, extent and origin from grid,
 * block, elSize and shiftBlock; cell centres across gaps; refusal with a reason for missing or
 * out-of-range parts; partial pairs keeping earlier values; pictures resized to the level's cells;
 * and pictures replaced when one object loads a second level. With no attribute given, the cases
 * below behave as a 10 x 10 grid in blocks of 5, 24-pixel cells, no gaps and a position of 512
 * 400.
 */
#include "game/play/PZ_BOARD_SETTINGS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/SpriteWorld.h"
#include "engine/render/MC_QUAD.h"
#include "game/play/LevelText.h"

using game::PZ_BOARD_SETTINGS;
using play_test::Attributes;
using play_test::fLevelXml;
using play_test::LevelDocument;

namespace {

// Ten rows of ten cells, so the grid in every case here is 10 x 10 unless a case overrides it.
const std::vector<std::string> kTen(10, "X.........");

// A failed parse is recorded as a test failure, but the load is still attempted, so the result
// reflects what fLoad makes of whatever settings node the document yields.
bool fLoadSettings(PZ_BOARD_SETTINGS& settings, const std::string& text) {
  LevelDocument level(text);
  EXPECT_TRUE(level.parsed);
  return settings.fLoad(level.fSettings());
}

}  // namespace

// Extent is cells times elSize, less shiftBlock once per block edge, truncated; origin is position
// minus half the extent. For "gaps", 10 cells of 30 give 300, plus 3 gaps of 2 give 306, and 512 -
// 153 = 359. For "fraction", 3 x 10.5 = 31.5 truncates to 31, and the origin uses 31, giving
// 496.5.
TEST(BoardSettings, GeometryFollowsGridBlocksAndGaps) {
  struct Case {
    const char* name;
    Attributes attributes;
    int blocksX, blocksY, extentX, extentY;
    float originX, originY;
  } cases[] = {
      // Gaps of 2 pixels before, between and after the two blocks.
      {"gaps", {{"elSize", "30 30"}, {"shiftBlock", "-2 -2"}}, 2, 2, 306, 306, 359, 247},
      // The second block holds two columns but the board spans it whole.
      {"part block", {{"grid", "7 3"}}, 2, 1, 240, 120, 392, 340},
      // An odd extent puts the origin on a half pixel.
      {"odd",
       {{"grid", "3 3"}, {"block", "3 3"}, {"elSize", "25 25"}, {"shiftBlock", "-1 -1"}},
       1,
       1,
       77,
       77,
       473.5f,
       361.5f},
      // Overlapping blocks shrink the board.
      {"overlap", {{"elSize", "30 30"}, {"shiftBlock", "2 2"}}, 2, 2, 294, 294, 365, 253},
      // The extent is truncated towards zero.
      {"fraction", {{"grid", "3 2"}, {"block", "3 2"}, {"elSize", "10.5 10.25"}}, 1, 1, 31, 20, 496.5f, 390},
  };
  for (const Case& c : cases) {
    PZ_BOARD_SETTINGS settings;
    ASSERT_TRUE(fLoadSettings(settings, fLevelXml(kTen, c.attributes))) << c.name;
    EXPECT_EQ(settings.blocks, MRV::MS_POINT2I(c.blocksX, c.blocksY)) << c.name;
    EXPECT_EQ(settings.extent, MRV::MS_POINT2I(c.extentX, c.extentY)) << c.name;
    EXPECT_FLOAT_EQ(settings.origin.x, c.originX) << c.name;
    EXPECT_FLOAT_EQ(settings.origin.y, c.originY) << c.name;
    // The first cell starts shiftBlock inside the origin, so a -2 shift puts it 2 pixels past the
    // outer gap.
    EXPECT_FLOAT_EQ(settings.cellOrigin.x, c.originX - static_cast<float>(settings.shiftBlock.x)) << c.name;
    EXPECT_FLOAT_EQ(settings.cellOrigin.y, c.originY - static_cast<float>(settings.shiftBlock.y)) << c.name;
  }
}

// With 30-pixel cells and -2 shifts, cellOrigin is (361, 249), and each cell centre lies half a
// cell further in.
TEST(BoardSettings, CellCentresStepOverTheGapBetweenBlocks) {
  PZ_BOARD_SETTINGS settings;
  ASSERT_TRUE(fLoadSettings(settings, fLevelXml(kTen, {{"elSize", "30 30"}, {"shiftBlock", "-2 -2"}})));
  EXPECT_EQ(settings.position, MRV::MS_VECTOR2(512, 400));
  EXPECT_EQ(settings.bonuses, 0u);
  struct Case {
    int row, column;
    float x, y;
  } cases[] = {{0, 0, 376, 264}, {0, 4, 496, 264}, {0, 5, 528, 264},
               {4, 0, 376, 384}, {5, 9, 648, 416}, {9, 9, 648, 536}};
  // Column 4 is 376 + 4 x 30 = 496, and column 5 adds another 30 plus the 2-pixel gap, giving 528.
  // Rows step the same way, so row 5 lands at 384 + 32 = 416.
  for (const Case& c : cases) {
    const MRV::MS_VECTOR2 centre = settings.fGetCellCenter(c.row, c.column);
    EXPECT_FLOAT_EQ(centre.x, c.x) << c.row << "," << c.column;
    EXPECT_FLOAT_EQ(centre.y, c.y) << c.row << "," << c.column;
  }
  // The last cell's far edge plus the outer gap ends the board.
  EXPECT_FLOAT_EQ(settings.fGetCellCenter(9, 9).x + 15 + 2,
                  settings.origin.x + static_cast<float>(settings.extent.x));
}

// An attribute value of "-" leaves that attribute out of the level. A pictures list without a name
// leaves that child picture out. Zero, negative and NaN sizes, and an infinite position, are all
// refused as well.
TEST(BoardSettings, LoadFailsAtEachMissingPartAndEachShapelessBoard) {
  const std::vector<std::string> all = {"block", "selection", "selection_yes", "selection_no"};
  struct Case {
    const char* name;
    Attributes attributes;
    std::vector<std::string> pictures;
  } cases[] = {
      {"elSize", {{"elSize", "-"}}, all},
      {"grid", {{"grid", "-"}}, all},
      {"block", {{"block", "-"}}, all},
      {"shiftBlock", {{"shiftBlock", "-"}}, all},
      {"position", {{"position", "-"}}, all},
      {"bonuses", {{"bonuses", "-"}}, all},
      {"block picture", {}, {"selection", "selection_yes", "selection_no"}},
      {"selection", {}, {"block", "selection_yes", "selection_no"}},
      {"selection_yes", {}, {"block", "selection", "selection_no"}},
      {"selection_no", {}, {"block", "selection", "selection_yes"}},
      {"block 0", {{"block", "0 5"}}, all},
      {"block -1", {{"block", "5 -1"}}, all},
      {"grid 0", {{"grid", "0 10"}}, all},
      {"grid negative", {{"grid", "-2 -5"}}, all},
      {"elSize 0", {{"elSize", "0 24"}}, all},
      {"elSize negative", {{"elSize", "24 -24"}}, all},
      {"elSize no number", {{"elSize", "nan 24"}}, all},
      {"position infinite", {{"position", "inf 400"}}, all},
  };
  for (const Case& c : cases) {
    PZ_BOARD_SETTINGS settings;
    EXPECT_FALSE(fLoadSettings(settings, fLevelXml(kTen, c.attributes, c.pictures))) << c.name;
  }
  PZ_BOARD_SETTINGS settings;
  // A null node is refused instead of being read as empty settings.
  EXPECT_FALSE(settings.fLoad(pugi::xml_node()));
}

// A level whose numbers are out of range, or whose board would reach out of
// the play area, is refused before any geometry is worked out from it, with
// the reason; so is one missing a part, which names the part.
TEST(BoardSettings, RefusedSettingsSayWhy) {
  // Each reason is matched as a substring of refusal, so only the quoted part is fixed.
  const std::vector<std::string> all = {"block", "selection", "selection_yes", "selection_no"};
  struct Case {
    Attributes attributes;
    std::vector<std::string> pictures;
    const char* reason;
  } cases[] = {
      {{{"grid", "-"}}, all, "its settings lack the attribute \"grid\""},
      {{}, {"block", "selection", "selection_no"}, "its settings lack the picture <selection_yes>"},
      {{{"block", "2147483647 5"}}, all, "block 2147483647 5 is larger than the largest board"},
      {{{"shiftBlock", "-2147483648 -2147483648"}},
       all,
       "shiftBlock -2147483648 -2147483648 is a gap or overlap"},
      {{{"position", "1e30 400"}}, all, "position 1e+30 400 is far off the screen"},
      {{{"elSize", "100000 100000"}}, all, "elSize 100000 100000 is no cell size"},
      {{{"elSize", "64 64"}, {"grid", "30 30"}}, all, "the board (x -448..1472, y -560..1360) reaches out"},
      {{{"position", "20 400"}}, all, "reaches out of the play area (x 8..1016, y 8..760)"},
  };
  // The echoed numbers are the parsed values, which is why 1e30 shows as 1e+30. The 30 x 30 grid
  // of 64-pixel cells spans 1920 pixels, so 512 - 960 gives -448..1472.
  for (const Case& c : cases) {
    PZ_BOARD_SETTINGS settings;
    EXPECT_FALSE(fLoadSettings(settings, fLevelXml(kTen, c.attributes, c.pictures))) << c.reason;
    EXPECT_NE(settings.refusal.find(c.reason), std::string::npos) << c.reason << ": " << settings.refusal;
  }
  PZ_BOARD_SETTINGS settings;
  // A load that succeeds leaves refusal empty.
  ASSERT_TRUE(fLoadSettings(settings, fLevelXml(kTen)));
  EXPECT_EQ(settings.refusal, "");
}

// The same object is loaded twice. In the second load, the one-number position is ignored while
// grid is still taken, and the load still succeeds.
TEST(BoardSettings, PairWithOneNumberKeepsThePreviousValue) {
  PZ_BOARD_SETTINGS settings;
  ASSERT_TRUE(fLoadSettings(settings, fLevelXml(kTen, {{"position", "300 200"}})));
  ASSERT_TRUE(fLoadSettings(settings, fLevelXml(kTen, {{"position", "600"}, {"grid", "4 6"}})));
  EXPECT_EQ(settings.position, MRV::MS_VECTOR2(300, 200));
  EXPECT_EQ(settings.grid, MRV::MS_POINT2I(4, 6));
}

// Every level has its own cell size: whatever size the board's pictures were
// drawn for (or the file gives), the block tile covers one block with its gaps
// and each stroke mark one cell.
TEST(BoardSettings, BoardPicturesAreSizedToTheLevelsCells) {
  // The block tile spans block cells plus one shift on each side: 5 x 30 = 150, and -2 on both
  // sides gives 154. Each mark spans one cell. The SIZE elements in the file are overridden in
  // both cases.
  struct Case {
    const char* cell;
    const char* shift;
    float tileWidth, tileHeight, markWidth, markHeight;
  } cases[] = {{"24 24", "0 0", 120, 120, 24, 24},
               {"48 40", "0 0", 240, 200, 48, 40},
               {"30 30", "-2 -1", 154, 152, 30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    PZ_BOARD_SETTINGS settings;
    ASSERT_TRUE(fLoadSettings(
        settings,
        "<level><settings elSize=\"" + std::string(c.cell) + "\" grid=\"10 10\" block=\"5 5\" shiftBlock=\"" +
            c.shift +
            "\" position=\"512 400\" bonuses=\"0\"><block><FILE>pics sheet.png</FILE><SIZE>120 "
            "120</SIZE></block><selection><SIZE>24 24</SIZE></selection><selection_yes/><selection_no/>"
            "</settings></level>"));
    EXPECT_FLOAT_EQ(settings.blockSprite.fGetWidth(), c.tileWidth);
    EXPECT_FLOAT_EQ(settings.blockSprite.fGetHeight(), c.tileHeight);
    for (const MRV_GF::G_SPRITE* mark :
         {&settings.selection, &settings.selectionYes, &settings.selectionNo}) {
      EXPECT_FLOAT_EQ(mark->fGetWidth(), c.markWidth);
      EXPECT_FLOAT_EQ(mark->fGetHeight(), c.markHeight);
    }
  }
}

// The next level can be loaded while the scene stays shown: its pictures must
// replace the previous level's, loaded, with nothing of the old look kept.
TEST(BoardSettings, NextLevelReplacesLoadedBoardPictures) {
  // The SpriteWorld reports texture references, so the test can see whether the first level's
  // picture is released.
  sprite_test::SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  const auto level = [](const std::string& cell, const std::string& selection, const std::string& extra) {
    return "<level><settings elSize=\"" + cell +
           "\" grid=\"5 5\" block=\"5 5\" shiftBlock=\"0 0\" position=\"512 "
           "400\" "
           "bonuses=\"0\"><block><FILE>pics sheet.png</FILE></block><selection/><selection_yes><FILE>" +
           selection + "</FILE>" + extra + "</selection_yes><selection_no/></settings></level>";
  };
  PZ_BOARD_SETTINGS settings;
  ASSERT_TRUE(fLoadSettings(settings,
                            level("24 24", "pics box.png", "<SIZE>10 12</SIZE><HOT_SPOT>HS_UL</HOT_SPOT>")));
  // Only selectionYes is loaded by hand, so the second load should reload just the sprites that
  // were already loaded.
  settings.selectionYes.fLoad();
  ASSERT_TRUE(settings.selectionYes.fIsLoaded());
  EXPECT_EQ(settings.selectionYes.fGetHotSpot(), MRV::HS_UL);

  // The second level gives no SIZE or HOT_SPOT, so the first level's HS_UL must not carry over.
  // The width comes from the new 30-pixel cell, not from the 8 x 8 texture.
  ASSERT_TRUE(fLoadSettings(settings, level("30 30", "pics spark.png", "")));
  EXPECT_TRUE(settings.selectionYes.fIsLoaded());
  EXPECT_EQ(settings.selectionYes.fGetFile(), "pics spark.png");
  EXPECT_EQ(settings.selectionYes.fGetTexture()->fGetSize(), MRV::MS_POINT2I(8, 8));
  EXPECT_FLOAT_EQ(settings.selectionYes.fGetWidth(), 30);
  EXPECT_EQ(settings.selectionYes.fGetHotSpot(), 4);
  // No reference to the first level's picture remains after the swap.
  EXPECT_EQ(world.fReferences("pics box.png"), 0);
  // A picture that was not loaded stays unloaded.
  EXPECT_FALSE(settings.blockSprite.fIsLoaded());
}
