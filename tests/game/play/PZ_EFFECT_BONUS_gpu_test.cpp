// The flying coin drawn through the real renderer: the coin and its trail
// until it arrives, the label after; many coins drawn kind by kind.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/objects/G_EFFECT_LIST.h"
#include "game/play/BoardLookFixture.h"
#include "game/play/PZ_BONUS_FLIGHTS.h"
#include "game/play/PZ_EFFECT_BONUS.h"
#include "game/play/PZ_ELEMENT.h"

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
               "effects.xml", fonts.get(), nullptr);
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

// The coins in flight drawn kind by kind: the labels in one draw, the trails
// in one, the coins in one, the picture that of drawing them coin by coin;
// and coin by coin where a part of one would otherwise change places with a
// part of another it overlaps.
class BonusFlightsDrawing : public BonusDrawing {
 protected:
  void TearDown() override {
    flights.reset();
    effects.reset();
    BonusDrawing::TearDown();
  }

  // Four coins launched from a cell: the first and third landed (their
  // labels show "1" at their label places), the second and fourth flying at
  // their coin places with a trail behind them.
  void fLaunch(const MRV::MS_VECTOR2 labels[2], const MRV::MS_VECTOR2 coins[2]) {
    flights = std::make_unique<game::PZ_BONUS_FLIGHTS>(nullptr, nullptr);
    effects = std::make_unique<MRV_GF::G_EFFECT_LIST>();
    flights->fLoad(fLook(R"(<bonus_effect speed="600" endpos="900 50">
        <sprite_sunime><FILE>pics coin.png</FILE><ANIMATION grid="1 1" frames="1" fps="10"/></sprite_sunime>
        <font fntName="digits" fntColor="FFFFFFFF"><motion start="300 200"/></font>
        <particles_follow texture="pics spark.png" maxCount="20" frequency="0">
          <lifetime>5</lifetime><startSize>8</startSize><endSize>8</endSize></particles_follow>
        </bonus_effect>)"),
                   "effects.xml", fonts.get(), nullptr);
    game::PZ_ELEMENT cell(1, 0, 0);
    cell.fSetPosition(100.0f, 100.0f);
    for (int i = 0; i < 4; ++i) flights->fLaunch(cell, *effects);
    const std::vector<game::PZ_EFFECT_BONUS*>& running = flights->fGetRunning();
    ASSERT_EQ(running.size(), 4u);
    for (int i = 0; i < 2; ++i) {
      game::PZ_EFFECT_BONUS* landed = running[static_cast<size_t>(2 * i)];
      landed->label = L"%i";  // the format the text table would give
      landed->fSetLabel(1);
      landed->labelTransform.fSetPositionXY(labels[i]);
      game::PZ_EFFECT_BONUS* flying = running[static_cast<size_t>(2 * i + 1)];
      flying->sprite.fGetTransform()->fSetPosition(coins[i].x, coins[i].y, 0.0f);
      flying->fEmitTrail();
    }
  }

  // One frame of the flights drawn (kind by kind, or coin by coin); its GL draws.
  GlPixels fDraw(bool coinByCoin, long& draws) {
    return fDrawFrame([&] {
      const long before = device->fGetCounts().draws;
      if (coinByCoin) {
        for (game::PZ_EFFECT_BONUS* bonus : flights->fGetRunning()) bonus->fDraw();
      } else {
        flights->fDraw();
      }
      renderer->fDrawHeld();
      draws = device->fGetCounts().draws - before;
    });
  }

  std::unique_ptr<MRV_GF::G_EFFECT_LIST> effects;
  std::unique_ptr<game::PZ_BONUS_FLIGHTS> flights;
};

TEST_F(BonusFlightsDrawing, ApartTheLabelsTrailsAndCoinsGoToTheCardKindByKind) {
  const MRV::MS_VECTOR2 labels[2] = {{300.0f, 200.0f}, {300.0f, 260.0f}};
  const MRV::MS_VECTOR2 coins[2] = {{500.0f, 400.0f}, {600.0f, 400.0f}};
  ASSERT_NO_FATAL_FAILURE(fLaunch(labels, coins));
  long byCoin = 0, byKind = 0;
  const GlPixels oneByOne = fDraw(true, byCoin);
  const GlPixels together = fDraw(false, byKind);
  EXPECT_EQ(byCoin, 6) << "label, trail and coin alternate";
  EXPECT_EQ(byKind, 3);
  EXPECT_TRUE(oneByOne.argb == together.argb);
  fExpectAt(together, 500, 400, play_test::kBlue);
  fExpectAt(together, 300, 260, play_test::kRed);
}

// The second coin still flies over the first's place where the third coin's
// label shows: drawn kind by kind, the label would go under the coin drawn
// after it.
TEST_F(BonusFlightsDrawing, ALabelOverAnEarlierCoinKeepsTheCoinByCoinOrder) {
  const MRV::MS_VECTOR2 labels[2] = {{300.0f, 200.0f}, {500.0f, 400.0f}};
  const MRV::MS_VECTOR2 coins[2] = {{500.0f, 400.0f}, {600.0f, 400.0f}};
  ASSERT_NO_FATAL_FAILURE(fLaunch(labels, coins));
  long byCoin = 0, drawn = 0;
  const GlPixels oneByOne = fDraw(true, byCoin);
  const GlPixels flightsDrawn = fDraw(false, drawn);
  EXPECT_EQ(drawn, byCoin);
  EXPECT_TRUE(oneByOne.argb == flightsDrawn.argb);
  fExpectAt(flightsDrawn, 500, 400, play_test::kRed);  // the label over the coin
}

}  // namespace
