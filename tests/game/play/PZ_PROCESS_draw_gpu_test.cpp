// The field's cell passes drawn through the real renderer: each cell shows
// the picture of what the player knows of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/objects/SpriteGpuFixture.h"
#include "engine/platform/MC_TIMER.h"
#include "game/play/FieldBoard.h"

namespace {

constexpr uint32_t kRed = 0xff0000u;
constexpr uint32_t kBlue = 0x0000ffu;
constexpr uint32_t kGreen = 0x00ff00u;
constexpr uint32_t kWhite = 0xffffffu;

class FieldDrawing : public sprite_test::SpriteGpuFixture {
 protected:
  void SetUp() override {
    tree.fWrite("Resources/pics/yes.png", sprite_test::fPng(24, 24, 0xffff0000u));
    tree.fWrite("Resources/pics/no.png", sprite_test::fPng(24, 24, 0xff0000ffu));
    tree.fWrite("Resources/pics/locked.png", sprite_test::fPng(20, 20, 0xff00ff00u));
    tree.fWrite("Resources/pics/end.png", sprite_test::fPng(16, 16, 0xffffffffu));
    ASSERT_NO_FATAL_FAILURE(fOpen());
  }
  void TearDown() override {
    board.reset();
    sprite_test::SpriteGpuFixture::TearDown();
  }

  // The effect pictures as the scene reads them from its effects file.
  static void fReadPicture(MRV_GF::G_SPRITE& picture, const char* description) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(description));
    picture.fReadXml(document.document_element());
    picture.fLoad();
  }

  std::unique_ptr<play_test::FieldBoard> board;
};

}  // namespace

TEST_F(FieldDrawing, CellsShowTheirRevealedGivenAndBlockedPictures) {
  // Four 32-pixel cells in a row centred on (512, 400): centres x 464, 496, 528, 560.
  board = std::make_unique<play_test::FieldBoard>(
      std::vector<std::string>{"XX.G"}, play_test::Attributes{{"elSize", "32 32"}, {"block", "4 1"}});
  ASSERT_TRUE(board->loaded);
  game::PZ_BOARD_SETTINGS& settings = board->settings;
  fReadPicture(settings.openYes,
               "<yes><FILE>pics yes.png</FILE><ANIMATION grid=\"1 1\" frames=\"1\" loop=\"false\"/></yes>");
  fReadPicture(settings.openNo,
               "<no><FILE>pics no.png</FILE><ANIMATION grid=\"1 1\" frames=\"1\" loop=\"false\"/></no>");
  fReadPicture(settings.lockedSprite, "<locked><FILE>pics locked.png</FILE></locked>");
  game::PZ_PROCESS& field = board->field;
  field.fLoadResources(&settings);
  field.fStroke(0, 0, 0, 0, true);
  field.fStroke(0, 2, 0, 2, false);

  const float y = 400;
  GlPixels pixels = fDrawFrame([&] { field.fDraw(); });
  const uint32_t clear = fAt(pixels, 100, 100);
  fExpectAt(pixels, 464, y, kRed);
  fExpectAt(pixels, 496, y, clear);
  fExpectAt(pixels, 528, y, kBlue);
  fExpectAt(pixels, 560, y, kGreen);
  // Every picture is drawn at the cell's 32 pixels, whatever its own size: the
  // 24-pixel fill and the 20-pixel veil reach the cell's edges, and no further.
  fExpectAt(pixels, 464 + 14, y, kRed);
  fExpectAt(pixels, 560 + 14, y, kGreen);
  fExpectAt(pixels, 560 + 18, y, clear);

  // A blocked hidden cell shows the locked picture too.
  field.fSetAllBlocked(true);
  pixels = fDrawFrame([&] { field.fDraw(); });
  fExpectAt(pixels, 496, y, kGreen);
  field.fSetAllBlocked(false);

  // The winning sweep draws its animation over the filled cells it reached.
  MRV_GF::G_ANIMATION sweep;
  fReadPicture(sweep, "<end><FILE>pics end.png</FILE><ANIMATION grid=\"1 1\" frames=\"1\" fps=\"1\"/></end>");
  field.fSetCellEffects(sweep);
  field.fLoadResources(&settings);
  field.fStroke(0, 1, 0, 1, true);
  field.fStartWinSweep(200, nullptr);
  MRV::gFrameStep = 1.0f / 30.0f;
  for (int frame = 0; frame < 40; ++frame) field.fUpdate();
  MRV::gFrameStep = 0.0f;
  pixels = fDrawFrame([&] { field.fDraw(); });
  fExpectAt(pixels, 464, y, kWhite);
  fExpectAt(pixels, 496, y, kWhite);
  fExpectAt(pixels, 464 + 14, y, kWhite);  // the 16-pixel shine covers the cell
  fExpectAt(pixels, 528, y, kBlue);
}
