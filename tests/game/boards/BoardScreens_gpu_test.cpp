// The staged levels on the real game screen, as a player sees them: the first level of
// each board size drawn with its clues, every clue number where the level tool measured
// it and a clear gap between every two neighbouring numbers; the frame outside the edge
// cells at two cell sizes; the count on a stroke held across a row inside each mark, in a
// window and in full screen. The pictures go to build/boards/ (one per board size, a
// contact sheet of them all, the board edges and the held strokes).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/app/PZ_PACK_DESCRIPTION.h"
#include "game/app/PZ_PACK_PROGRESS.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/play/PZ_HINT_BUTTON.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/platform/MC_GL_DEVICE_FACTORY.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_SYSTEM.h"
#include "engine/render/MC_TEXTURE.h"
#include "game/app/DisplaySetup.h"
#include "game/app/GameConfig.h"
#include "tests/support/PngBytes.h"
#include "tests/support/RealGamePlay.h"
#include "tools/levels/BoardLayout.h"
#include "tools/levels/LevelRules.h"
#include "tools/levels/LevelWriter.h"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = fs::path(NONOGRAM_BINARY_DIR) / "Resources";
const fs::path kShots = fs::path(NONOGRAM_BINARY_DIR) / "boards";

// The filled cells' ink, also the clue numbers' colour.
constexpr uint32_t kCellInk = 0x263545;
// The clue numbers' colour (and the filled cells'): the darkest ink on the screen.
bool fInk(uint32_t rgb) {
  return ((rgb >> 16) & 0xff) < 0x50 && ((rgb >> 8) & 0xff) < 0x60 && (rgb & 0xff) < 0x70;
}
int fBrightness(uint32_t rgb) { return int((rgb >> 16) & 0xff) + int((rgb >> 8) & 0xff) + int(rgb & 0xff); }

// A level of the catalogue: its pack, its id and its file read back.
struct StagedLevel {
  short pack = 0;
  int id = 0;
  levelkit::Level level;
  levelkit::Placement at;
};

// A picture as RGBA rows, cut from or pasted into another.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;

  static Picture fFrom(const GlPixels& pixels) {
    Picture picture{pixels.width, pixels.height, {}};
    for (uint32_t argb : pixels.argb)
      picture.rgba.insert(picture.rgba.end(),
                          {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                           static_cast<unsigned char>(argb), 255});
    return picture;
  }
  // A part scaled by a whole factor: a shrink averages, a blow-up repeats pixels.
  Picture fPart(int left, int top, int w, int h, int shrink, int grow) const {
    Picture part{w / shrink * grow, h / shrink * grow, {}};
    part.rgba.resize(size_t(part.width) * part.height * 4);
    for (int y = 0; y < part.height; ++y)
      for (int x = 0; x < part.width; ++x)
        for (int channel = 0; channel < 4; ++channel) {
          int sum = 0;
          for (int dy = 0; dy < shrink; ++dy)
            for (int dx = 0; dx < shrink; ++dx) {
              const int sx = std::clamp(left + x / grow * shrink + dx, 0, width - 1);
              const int sy = std::clamp(top + y / grow * shrink + dy, 0, height - 1);
              sum += rgba[(size_t(sy) * width + sx) * 4 + channel];
            }
          part.rgba[(size_t(y) * part.width + x) * 4 + channel] =
              static_cast<unsigned char>(sum / (shrink * shrink));
        }
    return part;
  }
  void fPaste(const Picture& other, int left, int top) {
    for (int y = 0; y < other.height; ++y)
      std::copy_n(&other.rgba[size_t(y) * other.width * 4], other.width * 4,
                  &rgba[(size_t(top + y) * width + left) * 4]);
  }
  void fSave(const std::string& name) const {
    fs::create_directories(kShots);
    std::ofstream(kShots / (name + ".png"), std::ios::binary) << fEncodePng(width, height, rgba.data());
  }
};

class BoardScreens : public RealGamePlayTest {
 protected:
  void SetUp() override {
    if (!fs::exists(kResources / "data" / "levels")) GTEST_SKIP() << "the data tree is not built";
    RealGamePlayTest::SetUp();
  }

  // The game at the title with a player who has done the tutorial, so that every board
  // shows as it plays.
  void fStartPlaying() {
    ASSERT_NO_FATAL_FAILURE(fStart());
    game::PZ_PLAYER* player = fManager()->fCreatePlayer(L"Ann");
    ASSERT_NE(player, nullptr);
    fManager()->fSelectPlayer(player);
    player->fSetPassedTutorial(true);
    fManager()->fCloseTitleScreen();
  }

  // Every level of the catalogue, in pack order, read back from its staged file.
  static std::vector<StagedLevel> fCatalogue() {
    std::vector<StagedLevel> levels;
    for (const auto& pack : fManager()->fGetPlayerTemplate()->fGetPacks()) {
      fManager()->fSetCurrentPack(static_cast<short>(pack->fGetId()));
      const game::PZ_PACK_DESCRIPTION* description = fManager()->fGetCurrentPack();
      if (description == nullptr) continue;
      fs::path folder = kResources / description->fGetPath();
      for (int i = 0; i < pack->fGetLevelCount(); ++i) {
        StagedLevel staged;
        staged.pack = static_cast<short>(pack->fGetId());
        staged.id = pack->fGetLevel(i)->fGetId();
        pugi::xml_document document;
        if (!document.load_file((folder / pack->fGetLevel(i)->fGetFile()).c_str())) continue;
        if (!levelkit::fReadLevelXml(document.document_element(), staged.level, staged.at).empty()) continue;
        levels.push_back(staged);
      }
    }
    return levels;
  }

  // One level of each board size, smallest boards first: the first of the catalogue, or
  // the one with the smallest cells.
  static std::vector<StagedLevel> fOneOfEachSize(bool smallestCells = false) {
    std::map<std::pair<int, int>, StagedLevel> chosen;
    for (const StagedLevel& staged : fCatalogue()) {
      auto [kept, added] = chosen.emplace(std::make_pair(staged.level.columns, staged.level.rows), staged);
      if (!added && smallestCells && staged.at.cell < kept->second.at.cell) kept->second = staged;
    }
    std::vector<StagedLevel> levels;
    for (const auto& [size, staged] : chosen) levels.push_back(staged);
    return levels;
  }

  // The level on screen and settled, the pointer away from the board.
  void fPlay(const StagedLevel& staged) {
    ASSERT_TRUE(fManager()->fStartLevel(staged.id, staged.pack)) << "level " << staged.id;
    ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
    fMoveTo(1012, 760);
    fRunFrames(5);
  }

  // The first row played with the pointer (its runs filled, its empty cells crossed) and
  // a stroke held over the next row, for a look at the pictures at this cell size: fills,
  // crosses, stroke marks and the highlight.
  void fPlayALittle() {
    const game::PZ_BOARD_SETTINGS& board = fScene()->fGetBoard();
    for (int column = 0; column < board.grid.x;) {
      const bool fill = fCell(0, column)->fIsFilled();
      int end = column;
      while (end + 1 < board.grid.x && fCell(0, end + 1)->fIsFilled() == fill) ++end;
      fStrokeRow(0, column, end, fill);
      fLetCellsOpen();
      column = end + 1;
    }
    // The pointer found each cell by the board's own geometry: the row is open, no mistake.
    for (int column = 0; column < board.grid.x; ++column)
      EXPECT_TRUE(fCell(0, column)->fIsOpened()) << column;
    EXPECT_EQ(fScene()->fGetResult().mistakes, 0);
    const MRV::MS_VECTOR2 from = fCellPoint(1, 0);
    const MRV::MS_VECTOR2 to = fCellPoint(1, std::min(3, board.grid.x - 1));
    fMoveTo(int(from.x), int(from.y));
    fPressButton(true, fButtonFor(true), int(from.x), int(from.y));
    fMoveTo(int(to.x), int(to.y));
    fRunFrames(5);
  }

  // A stroke of one tool pressed on the first cell of a row and dragged across to its
  // last, still held; the pointer then leaves the board (the stroke keeps its last cell)
  // so that nothing but the stroke covers the row.
  void fHoldStrokeAcross(int row, bool fill) {
    const game::PZ_BOARD_SETTINGS& board = fScene()->fGetBoard();
    const MRV::MS_VECTOR2 first = fCellPoint(row, 0);
    fMoveTo(int(first.x), int(first.y));
    fPressButton(true, fButtonFor(fill), int(first.x), int(first.y));
    for (int column = 1; column < board.grid.x; ++column) {
      const MRV::MS_VECTOR2 at = fCellPoint(row, column);
      fMoveTo(int(at.x), int(at.y));
    }
    fMoveTo(1012, 760);
    fRunFrames(5);
  }

  // The held stroke dropped unapplied, and its button let go.
  void fDropStroke(bool fill) {
    fScene()->fResetSelection();
    fPressButton(false, fButtonFor(fill), 1012, 760);
  }

  static std::string fSizeName(const levelkit::Level& level) {
    return std::to_string(level.columns) + "x" + std::to_string(level.rows);
  }
};

// A line of pixels across the gap between two numbers (x fixed when `down`): true when
// one pixel of it is ink.
bool fInkOnLine(const GlPixels& pixels, int at, float from, float to, bool down) {
  for (int k = static_cast<int>(from); k < static_cast<int>(to); ++k) {
    const int x = down ? at : k;
    const int y = down ? k : at;
    if (x >= 0 && y >= 0 && x < pixels.width && y < pixels.height && fInk(pixels.fRgb(x, y))) return true;
  }
  return false;
}

// Between two neighbouring numbers lies at least one line of pixels free of ink: across
// the numbers' height when they stand side by side, across their width when one stands
// above the other.
bool fApart(const GlPixels& pixels, const levelkit::ClueNumber& a, const levelkit::ClueNumber& b,
            bool sideBySide) {
  if (sideBySide) {
    const float top = std::min(a.box.top, b.box.top), bottom = std::max(a.box.bottom, b.box.bottom);
    for (int x = std::min(a.x, b.x) + 1; x < std::max(a.x, b.x); ++x)
      if (!fInkOnLine(pixels, x, top, bottom, true)) return true;
    return false;
  }
  const float left = std::min(a.box.left, b.box.left), right = std::max(a.box.right, b.box.right);
  for (int y = std::min(a.y, b.y) + 1; y < std::max(a.y, b.y); ++y)
    if (!fInkOnLine(pixels, y, left, right, false)) return true;
  return false;
}

int fInkInBox(const GlPixels& pixels, const levelkit::Rect& box) {
  int ink = 0;
  for (int y = int(box.top); y < int(box.bottom); ++y)
    for (int x = int(box.left); x < int(box.right); ++x) ink += fInk(pixels.fRgb(x, y)) ? 1 : 0;
  return ink;
}

// The window's pixels of the logical screen: full screen at the desktop's resolution draws
// it scaled and centred between bars.
struct ScreenScale {
  float scale = 1, left = 0, top = 0;

  static ScreenScale fNow() {
    if (MRV::mcWINDOW == nullptr || !MRV::mcWINDOW->fIsFullscreen() || !MRV::mcWINDOW->fIsDesktopResolution())
      return {};
    const MRV::MS_VECTOR2 offset = MRV::mcWINDOW->fGetLetterboxOffset();
    return {MRV::mcWINDOW->fGetLetterboxScale(), offset.x, offset.y};
  }
  levelkit::Rect fOnWindow(const levelkit::Rect& logical) const {
    return {logical.left * scale + left, logical.top * scale + top, logical.right * scale + left,
            logical.bottom * scale + top};
  }
};

// Where the held stroke's counts drew: ink on the board that was not there before the
// stroke, found inside the inner part of each cell's mark (clear of its ring) or outside
// every one of them.
struct CountInk {
  std::vector<levelkit::Rect> inside;  // per cell of the stroke, the box of its count's ink
  int outside = 0;
  std::string firstOutside;
};

CountInk fFindCountInk(const GlPixels& before, const GlPixels& held, const std::vector<levelkit::Rect>& marks,
                       const levelkit::Rect& board) {
  CountInk found;
  found.inside.assign(marks.size(), levelkit::Rect{1e9f, 1e9f, -1e9f, -1e9f});
  for (int y = std::max(0, int(board.top)); y < std::min(held.height, int(board.bottom)); ++y)
    for (int x = std::max(0, int(board.left)); x < std::min(held.width, int(board.right)); ++x) {
      if (!fInk(held.fRgb(x, y)) || fInk(before.fRgb(x, y))) continue;
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const auto mark = std::find_if(marks.begin(), marks.end(), [&](const levelkit::Rect& inner) {
        return px >= inner.left && px <= inner.right && py >= inner.top && py <= inner.bottom;
      });
      if (mark == marks.end()) {
        if (found.outside++ == 0) found.firstOutside = std::to_string(x) + "," + std::to_string(y);
        continue;
      }
      levelkit::Rect& box = found.inside[size_t(mark - marks.begin())];
      box = {std::min(box.left, float(x)), std::min(box.top, float(y)), std::max(box.right, float(x + 1)),
             std::max(box.bottom, float(y + 1))};
    }
  return found;
}

}  // namespace

TEST_F(BoardScreens, TheFirstBoardOfEachSizeShowsEveryClueNumberApartFromItsNeighbours) {
  ASSERT_NO_FATAL_FAILURE(fStartPlaying());
  const std::vector<StagedLevel> levels = fOneOfEachSize();
  ASSERT_GE(levels.size(), 4u) << "5x5, 10x10, 15x15 and 20x20 boards";
  const levelkit::ClueLook look =
      levelkit::fReadClueLookFiles((kResources / "data/share/main/GameProcess/numbers.xml").string(),
                                   (kResources / "data/share/font").string());
  std::vector<Picture> shots;
  int twoDigitPairs = 0;
  for (const StagedLevel& staged : levels) {
    SCOPED_TRACE(fSizeName(staged.level));
    ASSERT_NO_FATAL_FAILURE(fPlay(staged));
    const GlPixels pixels = fPixels();
    shots.push_back(Picture::fFrom(pixels));
    shots.back().fSave("board_" + fSizeName(staged.level));
    const std::vector<levelkit::ClueNumber> numbers = levelkit::fClueNumbers(staged.level, staged.at, look);
    std::map<std::pair<bool, int>, const levelkit::ClueNumber*> lastAtPlace, lastInLine;
    for (const levelkit::ClueNumber& number : numbers) {
      const std::string name = std::to_string(number.value) + (number.row ? " of row " : " of column ") +
                               std::to_string(number.line + 1);
      // Each number is drawn where the level tool measured it.
      EXPECT_GE(fInkInBox(pixels, number.box), 6) << name << " at " << number.box.fText();
      const levelkit::ClueNumber*& before = lastAtPlace[{number.row, number.order}];
      const levelkit::ClueNumber*& nearer = lastInLine[{number.row, number.line}];
      for (const levelkit::ClueNumber* other : {before, nearer}) {
        if (other == nullptr) continue;
        const bool sideBySide = other->y == number.y;
        EXPECT_TRUE(fApart(pixels, *other, number, sideBySide))
            << name << " touches " << other->value << " at " << number.box.fText();
        if (sideBySide && other->value >= 10 && number.value >= 10) ++twoDigitPairs;
      }
      before = &number;
      nearer = &number;
    }
    ASSERT_NO_FATAL_FAILURE(fPlayALittle());
    fShot("board_" + fSizeName(staged.level) + "_played", "boards");
  }
  // The 15x15 and 20x20 boards have two-digit clues side by side: the check saw them.
  EXPECT_GT(twoDigitPairs, 0);

  // One sheet of every board size, each shown at half size.
  const int columns = 2;
  const int rows = static_cast<int>(shots.size() + 1) / columns;
  Picture sheet{columns * 512, rows * 384, {}};
  sheet.rgba.assign(size_t(sheet.width) * sheet.height * 4, 255);
  for (size_t i = 0; i < shots.size(); ++i)
    sheet.fPaste(shots[i].fPart(0, 0, 1024, 768, 2, 1), int(i % columns) * 512, int(i / columns) * 384);
  sheet.fSave("contact_sheet");
}

// The frame lies outside the cells whatever their size: just inside the board's edge the
// edge cells show their own paper (or, filled, their ink), just outside it the frame.
TEST_F(BoardScreens, TheFrameSitsOutsideTheEdgeCellsAtEveryCellSize) {
  ASSERT_NO_FATAL_FAILURE(fStartPlaying());
  const std::vector<StagedLevel> levels = fOneOfEachSize();
  ASSERT_GE(levels.size(), 2u);
  std::vector<Picture> corners;
  for (const StagedLevel& staged : {levels.front(), levels.back()}) {
    SCOPED_TRACE(fSizeName(staged.level));
    ASSERT_NO_FATAL_FAILURE(fPlay(staged));
    const game::PZ_BOARD_SETTINGS& board = fScene()->fGetBoard();
    const int left = static_cast<int>(board.origin.x);
    const int top = static_cast<int>(board.origin.y);
    // A filled cell on the left edge, opened: its ink reaches the board's edge.
    const game::PZ_ELEMENT* filled = nullptr;
    for (int row = 0; row < board.grid.y && filled == nullptr; ++row)
      if (fCell(row, 0)->fIsFilled()) filled = fCell(row, 0);
    if (filled != nullptr) {
      fClickCell(filled->fGetRow(), 0, true);
      ASSERT_TRUE(
          fRunUntil([filled] { return filled->fIsOpened() && !filled->fGetYesAnimation().fIsPlaying(); }));
      fMoveTo(1012, 760);  // no highlight or stroke mark over the board
      fRunFrames(5);
    }
    const GlPixels pixels = fPixels();
    for (int row = 0; row < board.grid.y; ++row) {
      const int y = static_cast<int>(fCell(row, 0)->fGetCenter().y);
      if (fCell(row, 0) == filled) {
        // The fill keeps a hair's breadth from its cell's edge (1/32 of the cell), no more.
        EXPECT_TRUE(fNearRgb(pixels.fRgb(left + 4, y), kCellInk, 20))
            << "filled cell of row " << row << ": " << std::hex << pixels.fRgb(left + 4, y);
      } else {
        EXPECT_GT(fBrightness(pixels.fRgb(left + 3, y)), 600) << "cell of row " << row;
      }
      EXPECT_LT(fBrightness(pixels.fRgb(left - 4, y)), 400) << "the frame beside row " << row;
    }
    for (int column = 0; column < board.grid.x; ++column) {
      const int x = static_cast<int>(fCell(0, column)->fGetCenter().x);
      if (!fCell(0, column)->fIsOpened()) {
        EXPECT_GT(fBrightness(pixels.fRgb(x, top + 3)), 600) << "cell of column " << column;
      }
      EXPECT_LT(fBrightness(pixels.fRgb(x, top - 4)), 400) << "the frame above column " << column;
    }
    // The board's top-left corner, three times as large.
    const int cell = static_cast<int>(board.elSize.x);
    corners.push_back(Picture::fFrom(pixels).fPart(left - 20, top - 20, 2 * cell + 40, 2 * cell + 40, 1, 3));
  }
  Picture sheet{corners[0].width + corners[1].width + 20, std::max(corners[0].height, corners[1].height), {}};
  sheet.rgba.assign(size_t(sheet.width) * sheet.height * 4, 255);
  sheet.fPaste(corners[0], 0, 0);
  sheet.fPaste(corners[1], corners[0].width + 20, 0);
  sheet.fSave("board_edges");
}

// The hint button's sheet is a frame of the board atlas (so that it goes to
// the renderer with the frame drawn after it): the button shows one of its
// five pictures at the picture's own size, not a fifth of the atlas.
TEST_F(BoardScreens, TheHintButtonShowsOneFifthOfItsOwnSheetFromTheAtlas) {
  ASSERT_NO_FATAL_FAILURE(fStartPlaying());
  const std::vector<StagedLevel> levels = fOneOfEachSize();
  ASSERT_FALSE(levels.empty());
  ASSERT_NO_FATAL_FAILURE(fPlay(levels.front()));
  const MRV_GF::G_SPRITE& button = fScene()->fGetControls().fGetHintButton().fGetButtonSprite();
  ASSERT_NE(button.fGetTexture(), nullptr);
  EXPECT_EQ(button.fGetAtlasFrame().texture, button.fGetTexture()) << "the sheet comes from the atlas";
  const MRV::MS_POINT2I sheet = button.fTextureSize();
  EXPECT_LT(sheet.x, button.fGetTexture()->fGetSize().x);
  EXPECT_FLOAT_EQ(button.fGetWidth(), static_cast<float>(sheet.x / 5));
  EXPECT_FLOAT_EQ(button.fGetHeight(), static_cast<float>(sheet.y));
}

// A stroke held across a whole row of each board size (on its smallest cells) numbers its
// cells 1 to the row's length: each number stands inside its own mark, clear of the
// mark's ring, and in the middle of its cell, on the fill tool's marks in a window and on
// the cross tool's in full screen. The held strokes go to build/boards/stroke_count_*.png,
// with their first cells enlarged beside them.
TEST_F(BoardScreens, TheCountOnAHeldStrokeStandsInTheMiddleOfEachMarkAtEverySizeAndInFullScreen) {
  ASSERT_NO_FATAL_FAILURE(fStartPlaying());
  const std::vector<StagedLevel> levels = fOneOfEachSize(true);
  ASSERT_GE(levels.size(), 4u) << "5x5, 10x10, 15x15 and 20x20 boards";
  const levelkit::StrokeCountLook look =
      levelkit::fReadStrokeCountLookFiles((kResources / "data/share/main/GameProcess/ambient.xml").string(),
                                          (kResources / "data/share/font").string());
  for (const bool fullScreen : {false, true}) {
    if (fullScreen) {
      // A desktop larger than the logical screen, which full screen fills scaled up.
      MRV::MC_GL_DEVICE_FACTORY::fOverrideDesktopSize(1920, 1080);
      MRV::gDesktopWidth = 1920;
      MRV::gDesktopHeight = 1080;
      game::fSetFullscreen(true);
      game::fSetupDisplay();
      ASSERT_TRUE(MRV::mcWINDOW->fIsFullscreen() && MRV::mcWINDOW->fIsDesktopResolution());
    }
    const ScreenScale screen = ScreenScale::fNow();
    ASSERT_EQ(screen.scale > 1.0f, fullScreen) << "full screen shows the board larger";
    for (const StagedLevel& staged : levels) {
      const std::string name =
          fSizeName(staged.level) + "_" + std::to_string(staged.at.cell) + (fullScreen ? "_full_screen" : "");
      SCOPED_TRACE(name);
      ASSERT_NO_FATAL_FAILURE(fPlay(staged));
      const game::PZ_BOARD_SETTINGS& board = fScene()->fGetBoard();
      const GlPixels before = fPixels();
      const int row = board.grid.y / 2;
      // Fills in the window, crosses in full screen: the counts on either tool's marks.
      const bool fill = !fullScreen;
      ASSERT_NO_FATAL_FAILURE(fHoldStrokeAcross(row, fill));
      ASSERT_EQ(fScene()->fGetSelection().size(), size_t(board.grid.x)) << "the stroke covers the row";
      const GlPixels held = fPixels();
      fShot("stroke_count_" + name, "boards");
      // The inner part of each mark, on the window, and the board with a cell all round.
      const float cell = board.elSize.x;
      const float ring = float(levelkit::BoardRules::kMarkRing);
      std::vector<levelkit::Rect> marks;
      for (int column = 0; column < board.grid.x; ++column) {
        const MRV::MS_VECTOR2 at = fCellPoint(row, column);
        const float half = cell / 2 - ring;
        marks.push_back(screen.fOnWindow({at.x - half, at.y - half, at.x + half, at.y + half}));
      }
      const levelkit::Rect area = screen.fOnWindow(levelkit::Rect{board.cellOrigin.x, board.cellOrigin.y,
                                                                  board.cellOrigin.x + float(board.extent.x),
                                                                  board.cellOrigin.y + float(board.extent.y)}
                                                       .fGrown(cell));
      // The first twelve cells of the stroke, three times as large.
      const levelkit::Rect near = marks[std::min<size_t>(11, marks.size() - 1)];
      const int left = int(marks.front().left) - 8, top = int(marks.front().top) - 8;
      Picture::fFrom(held)
          .fPart(left, top, int(near.right) + 8 - left, int(near.bottom) + 8 - top, 1, 3)
          .fSave("stroke_count_" + name + "_closeup");
      const CountInk ink = fFindCountInk(before, held, marks, area);
      EXPECT_EQ(ink.outside, 0) << "count pixels outside the marks, the first at " << ink.firstOutside;
      for (int column = 0; column < board.grid.x; ++column) {
        const levelkit::Rect& box = ink.inside[size_t(column)];
        const levelkit::Rect& mark = marks[size_t(column)];
        ASSERT_FALSE(box.fEmpty()) << "no count drawn on column " << column;
        // Drawn where the content check measures it.
        const MRV::MS_VECTOR2 at = fCellPoint(row, column);
        const levelkit::Rect measured =
            screen.fOnWindow(levelkit::fStrokeCountInk(look, column + 1, at.x, at.y));
        EXPECT_TRUE(box.fInside(measured.fGrown(screen.scale)))
            << "count " << column + 1 << " at " << box.fText() << ", measured at " << measured.fText();
        // Centred: the ink's middle within two pixels of the mark's (the count stands on
        // whole pixels, and its edges over the cross tool's mark are not all dark).
        const float tolerance = 2.0f * screen.scale;
        EXPECT_NEAR((box.left + box.right) / 2, (mark.left + mark.right) / 2, tolerance)
            << "count " << column + 1 << " at " << box.fText() << " in " << mark.fText();
        EXPECT_NEAR((box.top + box.bottom) / 2, (mark.top + mark.bottom) / 2, tolerance)
            << "count " << column + 1 << " at " << box.fText() << " in " << mark.fText();
      }
      fDropStroke(fill);
    }
  }
  MRV::MC_GL_DEVICE_FACTORY::fOverrideDesktopSize(0, 0);
}
