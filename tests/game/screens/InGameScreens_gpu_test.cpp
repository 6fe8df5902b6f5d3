// The in-game windows and the frame windows from the staged data tree, drawn
// on an offscreen OpenGL window. Each picture is saved into the build folder
// ("screenshots/<window>.png") for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/platform/MC_TIMER.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MR_ARCHIVE_PASSWORD.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/gTrophy.h"
#include "game/app/GameServices.h"
#include "game/play/PZ_LEVEL_RESULT.h"
#include "game/screens/PZ_WINDOW_CONFIRM_EX.h"
#include "game/screens/PZ_WINDOW_FINISH.h"
#include "game/screens/PZ_WINDOW_TROPHY_GET.h"
#include "tests/game/screens/InGameKit.h"
#include "tests/game/screens/StagedScreensTest.h"
#include "tests/support/GpuRendererTest.h"
#include "tests/support/PngBytes.h"

namespace fs = std::filesystem;

namespace {

// Opens and closes windows of the staged data through the game's window manager, running frames
// after each until the window has finished moving, so a shot shows it at rest.
class InGameScreens : public StagedScreensTest {
 protected:
  void fOpen(const std::string& name) {
    ASSERT_NE(game::fGetWindowManager()->fShow(name, true), nullptr) << name;
    fSettle();
  }
  void fClose(const std::string& name) {
    game::fGetWindowManager()->fHide(name, true);
    fSettle();
  }
};

// Ann's profile: the first pack's first level holds 3 stars, the score is 1000000, and three
// hearts of five are left with a refill 299 seconds from its end.
const char* kPlayer =
    "<player name='Ann'><playeritems><item name='health' count='5'/></playeritems>"
    "<packs><pack id='0'><level id='0' lock='false' stars='3' best_time='71'/><level id='1' "
    "lock='false'/></pack></packs>"
    "<statisctic score='1000000'/><health increment='true' count='3' countdown='299' "
    "time_refill_heart='1800'/>"
    "</player>";

TEST_F(InGameScreens, ResultWindowShowsFiguresAndEarnedAndUnearnedStars) {
  ASSERT_NE(ingametest::fSelectPlayer(kPlayer), nullptr);
  auto* finish = dynamic_cast<game::PZ_WINDOW_FINISH*>(game::fGetWindowManager()->fFind("GP_Finish"));
  ASSERT_NE(finish, nullptr);
  // The figures of a level, handed to the finish window before it is shown.
  game::PZ_LEVEL_RESULT result;
  result.levelId = 0;
  result.time = 95.0f;
  result.mistakes = 1;
  result.hintsUsed = 2;
  result.earned = 40;
  finish->fSetResult(&result);
  ASSERT_NO_FATAL_FAILURE(fOpen("GP_Finish"));
  // The star chain runs to its end: two earned stars, the third not.
  for (int i = 0; i < 40 && finish->fGetStarAnimators().fCount() > 0; ++i)
    finish->fGetStarAnimators().fUpdate();
  // The animators are stepped by hand, up to 40 times, until none remain, so all three stars are
  // placed before the shot.
  ASSERT_EQ(finish->fGetShownStars().size(), 3u);
  const GlPixels shot = fShoot("GP_Finish");
  EXPECT_GT(fColoursAcross(shot, 224.0f), 3);  // "Picture 1"
  // Samples the shot at a star's world position. The two earned stars must match there, and the
  // unearned one must differ.
  const auto star = [&](int i) {
    const MRV::MS_VECTOR2 at =
        finish->fGetShownStars()[static_cast<std::size_t>(i)]->fGetTransform()->fGetWorld().fGetPosition();
    return fAt(shot, at.x, at.y);
  };
  EXPECT_EQ(star(0), star(1));
  EXPECT_NE(star(1), star(2));
}

TEST_F(InGameScreens, MenuPopupAndFrameWindowsDrawTheirTexts) {
  ASSERT_NE(ingametest::fSelectPlayer(kPlayer), nullptr);
  ASSERT_NO_FATAL_FAILURE(fOpen("GP_Menu"));
  EXPECT_GT(fColoursAcross(fShoot("GP_Menu"), 244.0f), 3);  // "Resume"
  fClose("GP_Menu");

  pugi::xml_document document;
  ASSERT_TRUE(
      document.load_string("<trophy name='tr_stars_1' desc='tr_stars_1_d' image_open='data/share/image/gui "
                           "tr_open.png' bonus='50'/>"));
  MRV_GF::gTrophy trophy(document.document_element());
  auto* popup = dynamic_cast<game::PZ_WINDOW_TROPHY_GET*>(game::fGetWindowManager()->fFind("Trophy_Get"));
  ASSERT_NE(popup, nullptr);
  ASSERT_NO_FATAL_FAILURE(fOpen("Trophy_Get"));
  // The trophy is set after the popup is shown and before the shot, so the shot holds the title
  // and reward this trophy supplies.
  popup->fSetTrophy(&trophy);
  const GlPixels trophyShot = fShoot("Trophy_Get");
  EXPECT_GT(fColoursAcross(trophyShot, 384.0f - 72.0f), 3);  // the title
  EXPECT_GT(fColoursAcross(trophyShot, 434.0f), 3);          // the reward
  fClose("Trophy_Get");

  auto* question =
      dynamic_cast<game::PZ_WINDOW_CONFIRM_EX*>(game::fGetWindowManager()->fFind("Players_Confirm_Del"));
  ASSERT_NE(question, nullptr);
  ASSERT_NO_FATAL_FAILURE(fOpen("Players_Confirm_Del"));
  // The player's name and share are added after the question opens, and the row through the middle
  // of the screen must then show text.
  question->fSetExtraText(L"Ann 100%");
  EXPECT_GT(fColoursAcross(fShoot("Players_Confirm_Del"), 384.0f), 3);
  fClose("Players_Confirm_Del");

  // Both panels are shown together and shot as one picture under the name Heart_Sumie; the row at
  // 40 must hold more than six colours.
  ASSERT_NO_FATAL_FAILURE(fOpen("Heart"));
  ASSERT_NO_FATAL_FAILURE(fOpen("Sumie"));
  EXPECT_GT(fColoursAcross(fShoot("Heart_Sumie"), 40.0f), 6);
}

}  // namespace
