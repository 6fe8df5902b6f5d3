// The flying coin's template, its label and the timing of its three steps
// against the frame step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/objects/MC_BASE_LIST.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/resources/MC_STRING_TABLE.h"
#include "framework/G_FONT_LIBRARY.h"
#include "game/play/AmbientLook.h"
#include "game/play/PZ_EFFECT_BONUS.h"
#include "tests/framework/FrameworkRepository.h"
#include "tests/support/HostileNumbers.h"

namespace {

const char* const kTexts =
    R"(<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"><Worksheet><Table>
  <Row><Cell><Data>bonus_label</Data></Cell><Cell><Data>+%i</Data></Cell></Row>
  <Row><Cell><Data>wrong_label</Data></Cell><Cell><Data>+%s coins</Data></Cell></Row>
</Table></Worksheet></Workbook>)";

class BonusEffect : public ::testing::Test {
 protected:
  void SetUp() override {
    files.fWrite("fonts", "digits.xml", play_test::kDigitsFontXml);
    files.fWrite("fonts", "fonts.xml", play_test::kFontLibraryXml);
    files.fRegister("fonts");
    ASSERT_TRUE(fonts.fLoad("fonts fonts.xml"));
    ASSERT_TRUE(textDocument.load_string(kTexts));
    ASSERT_GT(strings.fLoad(textDocument), 0);
  }
  void TearDown() override {
    MRV::gFrameStep = 0.0f;
    // The shared values go back to what they were before any template.
    game::PZ_EFFECT_BONUS::speed = 0.0f;
    game::PZ_EFFECT_BONUS::deflection = 0;
    game::PZ_EFFECT_BONUS::endpos = {0.0f, 0.0f};
    game::PZ_EFFECT_BONUS::motionTime = 1.0f;
    game::PZ_EFFECT_BONUS::endOffset = {0.0f, 0.0f};
  }

  void fLoad(game::PZ_EFFECT_BONUS& bonus, const std::string& xml) {
    ASSERT_TRUE(document.load_string(xml.c_str())) << xml;
    bonus.fLoad(document.document_element(), "effects.xml", &fonts, &strings);
  }

  // Updates of 1/60 s until the mover finishes (at most `limit` seconds);
  // the seconds it ran.
  static float fRunToEnd(MRV::MC_BASE* mover, float limit = 5.0f) {
    MRV::MC_BASE_LIST list;
    list.fAdd(mover);
    MRV::gFrameStep = 1.0f / 60.0f;
    int frames = 0;
    while (list.fCount() > 0 && frames < static_cast<int>(limit * 60.0f)) {
      list.fUpdate();
      ++frames;
    }
    MRV::gFrameStep = 0.0f;
    list.fDeleteAll();
    return static_cast<float>(frames) / 60.0f;
  }

  FrameworkRepository files;
  MRV_GF::G_FONT_LIBRARY fonts;
  pugi::xml_document textDocument;
  MRV::MC_STRING_TABLE strings;
  pugi::xml_document document;
};

const char* const kTemplate = R"(<bonus_effect speed="600" deflection="-150.7" endpos="120 60">
  <sprite_sunime><ANIMATION grid="8 1" frames="8" fps="16"/></sprite_sunime>
  <font fntName="digits" fntColor="FFFFD700" fntHotSpot="HS_MID">
    <motion time="1.0" start="120 90" endoffset="0 -40"/><text value="bonus_label"/></font>
</bonus_effect>)";

// A bend or speed that is not a number, not finite or past what the screen
// can show (a bend was once cast to int whatever its size) is refused, named
// with the file and the attribute, and the flight keeps what it had.
TEST_F(BonusEffect, HostileBendsAndSpeedsAreRefusedNamedAndTheOldOnesKept) {
  std::vector<std::string> hostile = test::fHostileNumbers();
  hostile.push_back("-1");
  for (const std::string& v : hostile) {
    game::PZ_EFFECT_BONUS bonus;
    fLoad(bonus, R"(<bonus_effect speed="600" deflection="-150"/>)");
    testing::internal::CaptureStderr();
    fLoad(bonus, R"(<bonus_effect speed=")" + v + R"(" deflection=")" + v + R"("/>)");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(game::PZ_EFFECT_BONUS::speed, 600.0f) << v;
    if (v != "-1") {
      EXPECT_EQ(game::PZ_EFFECT_BONUS::deflection, -150) << v;
      EXPECT_NE(said.find("effects.xml: bonus_effect deflection \"" + v + "\""), std::string::npos) << said;
    }
    EXPECT_NE(said.find("effects.xml: bonus_effect speed \"" + v + "\""), std::string::npos) << said;
  }
}

TEST_F(BonusEffect, TheTemplateSetsTheSharedFlightAndTheLabelShowsTheAmount) {
  game::PZ_EFFECT_BONUS bonus;
  fLoad(bonus, kTemplate);
  EXPECT_EQ(game::PZ_EFFECT_BONUS::speed, 600.0f);
  EXPECT_EQ(game::PZ_EFFECT_BONUS::deflection, -150);
  EXPECT_EQ(game::PZ_EFFECT_BONUS::endpos.x, 120.0f);
  EXPECT_EQ(game::PZ_EFFECT_BONUS::endpos.y, 60.0f);
  EXPECT_EQ(bonus.style.font, fonts.fFind("digits"));
  EXPECT_EQ(bonus.labelTransform.fGetPosition().y, 90.0f);

  // A copy per bonus cell; the label shows only from the arrival on.
  game::PZ_EFFECT_BONUS copy(bonus);
  EXPECT_FALSE(copy.showLabel);
  copy.fSetLabel(50);
  EXPECT_TRUE(copy.showLabel);
  EXPECT_EQ(copy.label, L"+50");
  EXPECT_EQ(bonus.label, L"+%i");

  // A format asking for text where the amount goes prints the request as text.
  game::PZ_EFFECT_BONUS odd;
  fLoad(odd, R"(<bonus_effect><font fntName="digits"><text value="wrong_label"/></font></bonus_effect>)");
  odd.fSetLabel(50);
  EXPECT_EQ(odd.label, L"+%s coins");
}

TEST_F(BonusEffect, WithoutAFontTheLabelHasNoFormatAndNoFont) {
  game::PZ_EFFECT_BONUS bonus;
  fLoad(bonus, R"(<bonus_effect speed="600"><sprite_sunime/></bonus_effect>)");
  EXPECT_EQ(bonus.style.font, nullptr);
  EXPECT_TRUE(bonus.label.empty());
  bonus.fSetLabel(50);
  EXPECT_TRUE(bonus.label.empty());
}

TEST_F(BonusEffect, TheCoinPlaysOnceThenFliesTheStraightDistanceOverTheSpeed) {
  game::PZ_EFFECT_BONUS bonus;
  fLoad(bonus, kTemplate);
  EXPECT_FLOAT_EQ(bonus.fGetPlayTime(), 0.5f);  // 8 frames at 16 per second

  // From a cell at (120, 600): 540 pixels up to the counter at 600 px/s,
  // bending through the midpoint raised by the deflection.
  bonus.sprite.fSetX(120.0f);
  bonus.sprite.fSetY(600.0f);
  EXPECT_FLOAT_EQ(bonus.fGetFlightTime(), 0.9f);
  const MRV::MS_VECTOR2 control = bonus.fGetControlPoint({120.0f, 600.0f});
  EXPECT_FLOAT_EQ(control.x, 120.0f);
  EXPECT_FLOAT_EQ(control.y, 330.0f - 150.0f);
  EXPECT_NEAR(fRunToEnd(bonus.fNewFlight()), 0.9f, 2.0f / 60.0f);
  EXPECT_FLOAT_EQ(bonus.sprite.fGetTransform()->position.y, 60.0f);

  // The label drifts by the offset and fades out over the motion time.
  EXPECT_NEAR(fRunToEnd(bonus.fNewLabelDrift()), 1.0f, 2.0f / 60.0f);
  EXPECT_NEAR(bonus.labelTransform.fGetPosition().y, 90.0f - 40.0f, 0.5f);
  EXPECT_NEAR(fRunToEnd(bonus.fNewLabelFade()), 1.0f, 2.0f / 60.0f);
  EXPECT_EQ(bonus.style.color.fToARGB(), 0x00FFFFFFu);
}

TEST_F(BonusEffect, StepsWithoutAUsableSpeedRateOrTimeEndAtOnce) {
  // A coin animation at 0 frames per second, no speed, and no motion time.
  const char* const unset = R"(<bonus_effect endpos="120 60">
      <sprite_sunime><ANIMATION frames="8" fps="0"/></sprite_sunime>
      <font fntName="digits"><motion time="0"/></font></bonus_effect>)";
  for (const char* xml :
       {unset, R"(<bonus_effect speed="0" endpos="120 60"><font><motion time="-1"/></font></bonus_effect>)",
        R"(<bonus_effect speed="-5" endpos="120 60"><font><motion time="inf"/></font></bonus_effect>)"}) {
    SCOPED_TRACE(xml);
    TearDown();
    game::PZ_EFFECT_BONUS bonus;
    fLoad(bonus, xml);
    bonus.sprite.fSetY(600.0f);
    EXPECT_EQ(bonus.fGetFlightTime(), 0.0f);
    EXPECT_LE(fRunToEnd(bonus.fNewFlight()), 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(bonus.sprite.fGetTransform()->position.y, 60.0f);
    EXPECT_LE(fRunToEnd(bonus.fNewLabelDrift()), 2.0f / 60.0f);
    EXPECT_LE(fRunToEnd(bonus.fNewLabelFade()), 2.0f / 60.0f);
  }
  game::PZ_EFFECT_BONUS coin;
  fLoad(coin, unset);
  EXPECT_EQ(coin.fGetPlayTime(), 0.0f);
}

}  // namespace
