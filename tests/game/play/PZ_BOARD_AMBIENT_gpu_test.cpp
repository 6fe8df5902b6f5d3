// The board decorations drawn through the real renderer around a 7 x 7 board
// of 20-pixel cells in blocks of 5 with 4-pixel gaps: extent 212, origin
// (406, 294), cells from (410, 298), the second block 4 pixels further on.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "game/play/AmbientLook.h"
#include "game/play/BoardLookFixture.h"
#include "game/play/LevelText.h"
#include "game/play/PZ_BOARD_AMBIENT.h"
#include "game/play/PZ_BOARD_SETTINGS.h"

namespace {

using play_test::kGreen;
using play_test::kRed;
using play_test::kYellow;

// These three join the shared colours as the RGB that the single-colour pictures below leave on
// screen: cyan for the frame, magenta for the highlight bar, navy for the ruler band.
constexpr uint32_t kCyan = 0x00ffffu;
constexpr uint32_t kMagenta = 0xff00ffu;
constexpr uint32_t kNavy = 0x000080u;

// Draws each decoration of a 7 x 7 empty board on its own and samples pixels; every picture is one
// solid colour, so a sample tells which picture covers that spot.
class BoardDecorations : public play_test::BoardLookFixture {
 protected:
  // The sign is a strip of two frames, red then green, so a sample tells a sign that has only
  // started from one that has played to its end.
  void fWritePictures() override {
    tree.fWrite("Resources/pics/block.png", sprite_test::fPng(108, 108, 0xff00ff00u));
    tree.fWrite("Resources/pics/frame.png", sprite_test::fPng(8, 8, 0xff00ffffu));
    tree.fWrite("Resources/pics/band.png", sprite_test::fPng(64, 130, 0xff000080u));
    tree.fWrite("Resources/pics/tick.png", sprite_test::fPng(2, 8, 0xffff0000u));
    tree.fWrite("Resources/pics/tick_block.png", sprite_test::fPng(2, 16, 0xffffff00u));
    tree.fWrite("Resources/pics/bar.png", sprite_test::fPng(4, 4, 0xffff00ffu));
    tree.fWrite("Resources/pics/sign.png", sprite_test::fStripPng(10, 10, {0xffff0000u, 0xff00ff00u}));
    tree.fWrite("Resources/pics/lock.png", sprite_test::fPng(10, 10, 0xffffff00u));
    tree.fWrite("Resources/data/share/main/GameProcess/ambient.xml", play_test::fAmbientXml());
  }
  // Order matters: the ambient look must be registered, and the board loaded and given its block
  // sprite, before the ambient is loaded from that board.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(play_test::BoardLookFixture::SetUp());
    ASSERT_EQ(repository->fLoad("data/share/main/GameProcess"), 1);
    ASSERT_TRUE(board.fLoad(level.fSettings()));
    board.blockSprite = MRV_GF::G_SPRITE(fLook("<block><FILE>pics block.png</FILE></block>"));
    // The origin is the centre less half the 212-pixel extent: 512 - 106 = 406 and 400 - 106 =
    // 294.
    ASSERT_EQ(board.origin.x, 406.0f);
    ASSERT_EQ(board.origin.y, 294.0f);
    ambient = std::make_unique<game::PZ_BOARD_AMBIENT>(fonts.get());
    ASSERT_TRUE(ambient->fLoad(&board));
    ambient->fLoadResources();
  }
  // Drops the ambient and the block sprite before the base fixture's tear-down runs.
  void TearDown() override {
    ambient.reset();
    board.blockSprite = MRV_GF::G_SPRITE();
    play_test::BoardLookFixture::TearDown();
  }

  // All cells empty, 20 pixels square, with shiftBlock -4 for 4-pixel gaps between blocks.
  play_test::LevelDocument level{play_test::fLevelXml(std::vector<std::string>(7, "......."),
                                                      {{"elSize", "20 20"}, {"shiftBlock", "-4 -4"}})};
  game::PZ_BOARD_SETTINGS board;
  std::unique_ptr<game::PZ_BOARD_AMBIENT> ambient;
};

TEST_F(BoardDecorations, BlockTilesCoverTheBoardAndTheFrameSurroundsIt) {
  GlPixels pixels = fDrawFrame([&] { ambient->fDrawBlocks(); });
  // A pixel far from the board gives the clear colour to compare against.
  const uint32_t clear = fAt(pixels, 10, 10);
  // Two tiles of 108 (a block and its two gaps) per axis, overlapping in the
  // shared gap: together exactly the board's 212 pixels.
  for (const auto& [x, y, rgb] : std::vector<std::tuple<float, float, uint32_t>>{{407, 295, kGreen},
                                                                                 {617, 505, kGreen},
                                                                                 {405, 400, clear},
                                                                                 {619, 400, clear},
                                                                                 {512, 293, clear},
                                                                                 {512, 507, clear}})
    fExpectAt(pixels, x, y, rgb);

  // The frame reaches half its 8-pixel corners past every edge; no middle.
  pixels = fDrawFrame([&] { ambient->fDrawFrame(); });
  // The board spans 406..618 by 294..506, so the frame's corners cover 402..406 and 618..622; 403,
  // 621, 291 and 509 fall inside them, while 400, 624 and 288 fall outside.
  for (const auto& [x, y, rgb] : std::vector<std::tuple<float, float, uint32_t>>{{403, 400, kCyan},
                                                                                 {621, 400, kCyan},
                                                                                 {512, 291, kCyan},
                                                                                 {512, 509, kCyan},
                                                                                 {512, 400, clear},
                                                                                 {400, 400, clear},
                                                                                 {624, 400, clear},
                                                                                 {512, 288, clear}})
    fExpectAt(pixels, x, y, rgb);
}

// Column boundaries come from the cells starting at 410 and at 514: the gap 406..410 and the gap
// 510..514 have their middles at 408 and 512.
TEST_F(BoardDecorations, RulersTickEveryCellBoundaryAndTheMiddleOfEveryBlockGap) {
  const GlPixels pixels = fDrawFrame([&] { ambient->fDrawRulers(); });
  const uint32_t clear = fAt(pixels, 10, 10);
  // Column ruler above the board: block ticks (16 tall) in the outer gap
  // before column 0 and the gap before column 5, plain ticks (8 tall) on the
  // other boundaries up to the one after column 6.
  fExpectAt(pixels, 408, 282, kYellow);
  // A 16-pixel block tick standing on the top edge at 294 reaches y 282, while an 8-pixel plain
  // tick covers 290 and leaves 282 to the band behind it.
  fExpectAt(pixels, 512, 282, kYellow);
  for (const float x : {430.0f, 450.0f, 490.0f, 534.0f, 554.0f}) {
    fExpectAt(pixels, x, 290, kRed);
    fExpectAt(pixels, x, 282, kNavy);
  }
  // 574 would be the boundary after a column 7, which this board lacks.
  fExpectAt(pixels, 574, 290, kNavy);  // no tick past the grid
  fExpectAt(pixels, 470, 200, kNavy);  // the band, 130 pixels tall
  fExpectAt(pixels, 470, 160, clear);
  // Row ruler standing on the bottom-left corner, ticks counted upward.
  fExpectAt(pixels, 394, 504, kYellow);
  // The bottom edge is 506 and the outer gap's middle is 504; the first cell boundary above it is
  // 482, 20 pixels up. The ticks sit left of the edge at 406, so an 8-pixel tick covers x 402, and
  // x 394 shows the band.
  fExpectAt(pixels, 402, 482, kRed);
  fExpectAt(pixels, 394, 482, kNavy);
  fExpectAt(pixels, 300, 400, kNavy);
  fExpectAt(pixels, 300, 520, clear);
  fExpectAt(pixels, 420, 400, clear);
}

TEST_F(BoardDecorations, HighlightBarsCrossTheHoveredCellAndStayWhereTheyWereWhenHidden) {
  // Cell (2, 3) is centred at (410 + 3 * 20 + 10, 298 + 2 * 20 + 10) = (480, 348).
  const MRV::MS_VECTOR2 cell = board.fGetCellCenter(2, 3);
  ambient->fSetHighlight(cell.x, cell.y);
  GlPixels pixels = fDrawFrame([&] { ambient->fDrawHighlight(); });
  const uint32_t clear = fAt(pixels, 10, 10);
  fExpectAt(pixels, cell.x, cell.y, clear);  // hidden until shown

  // Showing, hiding and showing again must bring the bars back at the cell set before, with no new
  // fSetHighlight.
  ambient->fShowHighlight();
  ambient->fHideHighlight();
  ambient->fShowHighlight();
  pixels = fDrawFrame([&] { ambient->fDrawHighlight(); });
  // Each bar runs across the whole board, 407..617 and 295..505, and is narrower than 22 pixels:
  // 11 pixels off the cell's centre is clear.
  for (const auto& [x, y, rgb] : std::vector<std::tuple<float, float, uint32_t>>{{407, cell.y, kMagenta},
                                                                                 {617, cell.y, kMagenta},
                                                                                 {cell.x, 295, kMagenta},
                                                                                 {cell.x, 505, kMagenta},
                                                                                 {405, cell.y, clear},
                                                                                 {407, cell.y + 11, clear},
                                                                                 {cell.x + 11, 295, clear},
                                                                                 {cell.x, 508, clear}})
    fExpectAt(pixels, x, y, rgb);
  // These are the highlight's settings as read from the look that fAmbientXml writes.
  const game::PZ_LINE_HIGHLIGHT& highlight = ambient->fGetHighlight();
  EXPECT_EQ(highlight.font, fonts->fFind("digits"));
  EXPECT_EQ(highlight.fontColor.fToARGB(), 0xff010203u);
  EXPECT_EQ(highlight.shift.x, 5);
  EXPECT_EQ(highlight.shift.y, -6);
}

TEST_F(BoardDecorations, MistakeSlotsFillInOrderAndTheSlotsPastTheAllowedOnesShowTheLock) {
  ambient->fSetAllowedMistakes(2);
  // The centre of each mistake slot: 12 pixels apart from x 105, sampled at y 705.
  auto slot = [](int index) { return 105.0f + 12.0f * static_cast<float>(index); };
  GlPixels pixels = fDrawFrame([&] { ambient->fDrawErrorPanel(); });
  const uint32_t clear = fAt(pixels, 10, 10);
  // With two mistakes allowed, slots 0 and 1 stay empty until a mistake fills them, and slots 2
  // and 3 show the yellow lock.
  for (const auto& [index, rgb] :
       std::vector<std::pair<int, uint32_t>>{{0, clear}, {1, clear}, {2, kYellow}, {3, kYellow}})
    fExpectAt(pixels, slot(index), 705, rgb);

  // Only as many signs queue as there are allowed slots.
  for (int mistake = 0; mistake < 3; ++mistake) ambient->fAddMistake();
  EXPECT_EQ(ambient->fGetMistakes().pending.size(), 2u);  // a third has no slot
  // 16 frames of 1/30 s, about 0.53 s, show the first sign at its first, red frame.
  fRun(16, 1.0f / 30.0f, [&] { ambient->fUpdate(); });    // one ping: the first sign starts
  pixels = fDrawFrame([&] { ambient->fDrawErrorPanel(); });
  fExpectAt(pixels, slot(0), 705, kRed);
  fExpectAt(pixels, slot(1), 705, clear);
  // 30 more frames, one second, bring both signs to their last, green frame; the lock stays.
  fRun(30, 1.0f / 30.0f, [&] { ambient->fUpdate(); });  // both signs out and played
  pixels = fDrawFrame([&] { ambient->fDrawErrorPanel(); });
  fExpectAt(pixels, slot(0), 705, kGreen);
  fExpectAt(pixels, slot(1), 705, kGreen);
  fExpectAt(pixels, slot(2), 705, kYellow);
}

// 10 plus 2 gives 12; each sample is the middle of one glyph, and 903 lies past the right anchor
// at 900.
TEST_F(BoardDecorations, TheCounterPrintsTheCurrencyAnchoredByItsStyle) {
  ambient->fSetCurrency(10);
  ambient->fAddCurrency(2);
  const GlPixels pixels = fDrawFrame([&] { ambient->fDrawCurrency(); });
  // "12" right-aligned at x 900: the 1 over 888..894, the 2 over 894..900.
  fExpectAt(pixels, 891, 40, kRed);
  fExpectAt(pixels, 897, 40, kGreen);
  fExpectAt(pixels, 903, 40, fAt(pixels, 10, 10));
}

}  // namespace
