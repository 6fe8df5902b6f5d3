// The flying coin drawn through the real renderer: the coin and its trail
// until it arrives, the label after.
#include <gtest/gtest.h>

#include "game/play/BoardLookFixture.h"
#include "game/play/PZ_EFFECT_BONUS.h"

namespace {

class BonusDrawing : public play_test::BoardLookFixture {
 protected:
  void fWritePictures() override {
    tree.fWrite("Resources/pics/coin.png", sprite_test::fPng(16, 16, 0xff0000ffu));
    tree.fWrite("Resources/pics/spark.png", sprite_test::fPng(8, 8, 0xffffffffu));
  }
  void TearDown() override {
    bonus.reset();
    game::PZ_EFFECT_BONUS::speed = 0.0f;
    play_test::BoardLookFixture::TearDown();
  }
  std::unique_ptr<game::PZ_EFFECT_BONUS> bonus;
};

TEST_F(BonusDrawing, TheLabelReplacesTheCoinOnArrival) {
  bonus = std::make_unique<game::PZ_EFFECT_BONUS>();
  bonus->fLoad(fLook(R"(<bonus_effect speed="600" endpos="600 100">
      <sprite_sunime><FILE>pics coin.png</FILE><ANIMATION grid="1 1" frames="1" fps="10"/></sprite_sunime>
      <font fntName="digits" fntColor="FFFFFFFF"><motion start="300 200"/></font>
      <particles_follow texture="pics spark.png" maxCount="20" frequency="0"><lifetime>5</lifetime></particles_follow>
      </bonus_effect>)"),
               fonts.get(), nullptr);
  bonus->label = L"%i";  // the format the text table would give
  bonus->fLoadResources();
  bonus->sprite.fSetX(500.0f);
  bonus->sprite.fSetY(400.0f);
  bonus->sprite.fStart(0.0f);

  GlPixels pixels = fDrawFrame([&] { bonus->fDraw(); });
  const uint32_t clear = fAt(pixels, 10, 10);
  fExpectAt(pixels, 500, 400, play_test::kBlue);
  fExpectAt(pixels, 300, 200, clear);

  bonus->fSetLabel(12);
  pixels = fDrawFrame([&] { bonus->fDraw(); });
  fExpectAt(pixels, 500, 400, clear);
  fExpectAt(pixels, 297, 200, play_test::kRed);
  fExpectAt(pixels, 303, 200, play_test::kGreen);
}

}  // namespace
