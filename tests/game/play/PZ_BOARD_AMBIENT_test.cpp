// The board decorations without drawing: which look files load, and the
// mistake panel's timing against the frame step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/platform/MC_TIMER.h"
#include "framework/G_FONT_LIBRARY.h"
#include "game/play/AmbientLook.h"
#include "game/play/LevelText.h"
#include "game/play/PZ_BOARD_AMBIENT.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/PZ_ERROR_PANEL.h"
#include "tests/framework/FrameworkRepository.h"
#include "tests/support/HostileNumbers.h"

namespace {

// A library with the one font "digits" the test look names.
class AmbientLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    files.fWrite("fonts", "digits.xml", play_test::kDigitsFontXml);
    files.fWrite("fonts", "fonts.xml", play_test::kFontLibraryXml);
    files.fRegister("fonts");
    ASSERT_TRUE(fonts.fLoad("fonts fonts.xml"));
    ASSERT_TRUE(board.fLoad(level.fSettings()));
  }

  bool fLoads(const std::string& xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
    game::PZ_BOARD_AMBIENT ambient(&fonts);
    return ambient.fRead(&board, document.document_element());
  }

  FrameworkRepository files;
  MRV_GF::G_FONT_LIBRARY fonts;
  play_test::LevelDocument level{play_test::fLevelXml(std::vector<std::string>(5, "....."))};
  game::PZ_BOARD_SETTINGS board;
};

TEST_F(AmbientLoading, EveryRequiredPartFailsTheWholeLoadWhenMissing) {
  EXPECT_TRUE(fLoads(play_test::fAmbientXml()));
  // Optional parts: the error panel's background and the rulers' pictures.
  EXPECT_TRUE(fLoads(play_test::fAmbientXml({{"left_ear", "<left_ear/>"}})));
  const std::vector<std::pair<std::string, std::string>> broken = {
      {"border", ""},
      {"left_ear", ""},
      {"up_ear", ""},
      {"highlight", ""},
      {"highlight", R"(<highlight vertical="a" horisontal="b" font="digits" font_color="255 1 2 3"/>)"},
      {"highlight", R"(<highlight horisontal="b" font="digits" font_color="255 1 2 3" shift="0 0"/>)"},
      {"error_panel", ""},
      {"error_panel",
       R"(<error_panel pos="1 2" grid="4 1" interval="2 0" ping="0.5"><sprite/></error_panel>)"},
      {"error_panel",
       R"(<error_panel pos="1 2" grid="4 1" interval="2 0"><sprite/><sprite_lock/></error_panel>)"},
      {"sunime", ""},
      {"sunime", R"(<sunime fntName="absent" pos="1 2"/>)"},
      {"sunime", R"(<sunime fntName="digits"/>)"},
  };
  for (const auto& [part, text] : broken)
    EXPECT_FALSE(fLoads(play_test::fAmbientXml({{part, text}}))) << part << ": " << text;
}

// The mistake panel's places, slots and waits and the coin counter's place
// are held where the slot arithmetic and the text placing stay within an int:
// each out of range, not finite or not a number is refused, named with the
// look file and the attribute, and the rest of the look still loads.
TEST_F(AmbientLoading, HostileNumbersOfTheMistakePanelAndCounterAreRefusedAndNamed) {
  std::vector<std::string> hostile = test::fHostileNumbers();
  hostile.insert(hostile.end(), {"2147483647", "-2147483648"});
  const std::string sprites = R"(<sprite><FILE>pics cross.png</FILE></sprite><sprite_lock/></error_panel>)";
  for (const std::string& v : hostile) {
    const struct {
      std::string part, xml, named;
    } cases[] = {
        {"error_panel",
         R"(<error_panel pos=")" + v + R"( 700" grid="4 1" interval="2 0" ping="0.5">)" + sprites,
         "error_panel pos x"},
        {"error_panel",
         R"(<error_panel pos="100 700" grid="4 )" + v + R"(" interval="2 0" ping="0.5">)" + sprites,
         "error_panel grid y"},
        {"error_panel",
         R"(<error_panel pos="100 700" grid="4 1" interval=")" + v + R"( 0" ping="0.5">)" + sprites,
         "error_panel interval x"},
        {"error_panel",
         R"(<error_panel pos="100 700" grid="4 1" interval="2 0" ping=")" + v + "\">" + sprites,
         "error_panel ping"},
        {"sunime", R"(<sunime fntName="digits" fntColor="FFFFFFFF" pos="900 )" + v + R"("/>)",
         "sunime pos y"},
    };
    for (const auto& c : cases) {
      testing::internal::CaptureStderr();
      const bool loaded = fLoads(play_test::fAmbientXml({{c.part, c.xml}}));
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_TRUE(loaded) << c.xml;
      EXPECT_NE(said.find("ambient.xml: " + c.named + " \"" + v + "\""), std::string::npos) << c.xml << "\n"
                                                                                            << said;
    }
  }
}

// The mistake panel read from its element, with a sign of 6 frames at `fps`.
struct Panel {
  explicit Panel(const std::string& fps, const std::string& ping = "0.5", const std::string& more = "") {
    const std::string xml = R"(<error_panel pos="0 0" grid="6 1" interval="0 0" ping=")" + ping + "\" " +
                            more + R"(><sprite><ANIMATION grid="6 1" frames="6" fps=")" + fps +
                            R"(" loop="false"/></sprite><sprite_lock/></error_panel>)";
    EXPECT_TRUE(document.load_string(xml.c_str()));
    EXPECT_TRUE(panel.fLoad(document.document_element(), "ambient.xml"));
    panel.allowed = 3;
  }
  // Updates of 1/20 s until `seconds` have passed; the signs shown after each.
  std::vector<size_t> fRun(float seconds) {
    std::vector<size_t> shown;
    MRV::gFrameStep = 0.05f;
    for (int frame = 0; frame < static_cast<int>(seconds / 0.05f + 0.5f); ++frame) {
      panel.fUpdate();
      shown.push_back(panel.shown.size());
    }
    MRV::gFrameStep = 0.0f;
    return shown;
  }
  pugi::xml_document document;
  game::PZ_ERROR_PANEL panel;
};

TEST(ErrorPanelTiming, QueuedSignsAppearOnePingApartInTheOrderOfTheMistakes) {
  Panel sheet("12");
  for (int mistake = 0; mistake < 4; ++mistake) sheet.panel.fAddMistake();
  EXPECT_EQ(sheet.panel.count, 3);  // the fourth finds no free slot
  ASSERT_EQ(sheet.panel.pending.size(), 3u);
  const MRV_GF::G_ANIMATION* first = sheet.panel.pending.back();
  // Each sign waits its ping and plays its 6 frames at 12 per second.
  EXPECT_FLOAT_EQ(sheet.panel.fGetRevealTime(), 3.0f * (0.5f + 0.5f));

  const std::vector<size_t> shown = sheet.fRun(1.5f);
  // Signs at 0.5, 1.0 and 1.5 seconds (frames 10, 20 and 30).
  EXPECT_EQ(shown[8], 0u);
  EXPECT_EQ(shown[9], 1u);
  EXPECT_EQ(shown[18], 1u);
  EXPECT_EQ(shown[19], 2u);
  EXPECT_EQ(shown[29], 3u);
  EXPECT_EQ(sheet.panel.shown.front(), first);
  EXPECT_FLOAT_EQ(sheet.panel.fGetRevealTime(), 0.0f);

  sheet.panel.fReset();
  EXPECT_TRUE(sheet.panel.shown.empty());
  EXPECT_EQ(sheet.panel.count, 0);
}

// A restarted level's panel starts afresh: its first sign waits a whole ping,
// whatever part of a ping the level before had waited.
TEST(ErrorPanelTiming, AResetPanelWaitsAWholePingForItsFirstSign) {
  Panel sheet("12");
  sheet.panel.fAddMistake();
  sheet.panel.fAddMistake();
  ASSERT_EQ(sheet.fRun(0.8f).back(), 1u);  // the second sign has waited 0.3 seconds
  sheet.panel.fReset();
  sheet.panel.fAddMistake();
  const std::vector<size_t> shown = sheet.fRun(0.5f);
  EXPECT_EQ(shown[8], 0u) << "the sign came before its ping";
  EXPECT_EQ(shown[9], 1u);
}

// What follows the last mistake waits for its sign and then the panel's hold,
// a finite time whatever the file says.
TEST(ErrorPanelTiming, TheQuestionWaitsForTheLastSignAndThenTheHold) {
  for (const auto& [more, hold] : {std::pair{R"(hold="1.0")", 1.0f}, std::pair{"", 0.0f},
                                   std::pair{R"(hold="-2")", 0.0f}, std::pair{R"(hold="inf")", 0.0f}}) {
    Panel sheet("12", "0.5", more);
    sheet.panel.fAddMistake();
    EXPECT_FLOAT_EQ(sheet.panel.fGetQuestionDelay(), 1.0f + hold) << more;
    sheet.fRun(1.0f);
    EXPECT_FLOAT_EQ(sheet.panel.fGetQuestionDelay(), hold) << "the sign is up: the hold is left";
  }
}

TEST(ErrorPanelTiming, ARevealTimeIsAlwaysFinite) {
  struct Case {
    const char* fps;
    const char* ping;
    float perSign;
  };
  for (const Case& c : {Case{"0", "0.5", 0.5f}, Case{"-3", "0.5", 0.5f}, Case{"12", "0", 0.5f},
                        Case{"12", "-1", 0.5f}, Case{"0", "inf", 0.0f}}) {
    Panel sheet(c.fps, c.ping);
    sheet.panel.fAddMistake();
    sheet.panel.fAddMistake();
    EXPECT_FLOAT_EQ(sheet.panel.fGetRevealTime(), 2.0f * c.perSign) << c.fps << " fps, ping " << c.ping;
    // Without a usable ping the signs come out one per frame.
    if (std::string(c.ping) != "0.5") {
      const std::vector<size_t> shown = sheet.fRun(0.1f);
      EXPECT_EQ(shown.back(), 2u) << c.ping;
    }
  }
}

}  // namespace
