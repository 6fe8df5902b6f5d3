// The trophy screen's arrows and page dots following its sliding list.
#include "game/screens/PZ_WINDOW_TROPHY.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "framework/gTrophies.h"
#include "game/app/GameServices.h"
#include "tests/game/screens/FrameTestKit.h"

namespace {

// Tiles of 100 x 40, two to a page; the arrows at (312, 384) and (712, 384).
class TrophyScreen : public frametest::FrameTest {
 protected:
  void fOpenWith(int tiles, const std::string& sides = "cols='2' rows='1'",
                 const std::function<void()>& before = {}) {
    std::string list = "<list " + sides + " turn_type='SLIDE_HORIZONTAL' turn_time='0.5'>";
    for (int i = 0; i < tiles; ++i) list += "<trophy name_tr='tr_" + std::to_string(i) + "'/>";
    files.fAdd("list.xml", list + "</list>").fAdd("dots.png", "TEX 32 16");
    windows["Trophy"] =
        frametest::fWindowXml("PZ_WINDOW_TROPHY", "Trophy",
                              "<GUI><BUTTON5 ID='1' TEXTURE='btn.png'><POSITION>-200 0</POSITION></BUTTON5>"
                              "<BUTTON5 ID='2' TEXTURE='btn.png'><POSITION>200 0</POSITION></BUTTON5></GUI>"
                              "<gPages file='list.xml'/><settings page_number='dots.png' pos='0 300'/>");
    ASSERT_NO_FATAL_FAILURE(fOpen(before));
    window = dynamic_cast<game::PZ_WINDOW_TROPHY*>(manager->fFind("Trophy"));
    ASSERT_NE(window, nullptr);
    manager->fLoadResources("Trophy");
    fShow({"Trophy"});
  }
  int fArrowState(int id) const {
    return static_cast<MRV::MC_GUI_BUTTON5*>(window->fGetGuiRoot()->fFindById(id))->fGetState();
  }
  // Both arrows: enabled (true) or disabled.
  std::pair<bool, bool> fArrows() const {
    return {fArrowState(game::PZ_WINDOW_TROPHY::ID_PREV) != MRV::BS_DISABLED,
            fArrowState(game::PZ_WINDOW_TROPHY::ID_NEXT) != MRV::BS_DISABLED};
  }

  game::PZ_WINDOW_TROPHY* window = nullptr;
};

TEST_F(TrophyScreen, ArrowsAreEnabledOnlyTowardsAPageAndQuickClicksTurnOnePage) {
  ASSERT_NO_FATAL_FAILURE(fOpenWith(5));
  ASSERT_EQ(window->fGetPages()->fGetPageCount(), 3);
  ASSERT_NE(window->fGetDots(), nullptr);
  EXPECT_EQ(window->fGetDots()->fGetCount(), 3u);
  EXPECT_EQ(fArrows(), std::make_pair(false, true));

  // Two clicks on "next" while the page slides: one page, one dot.
  fClick(712, 384);
  fClick(712, 384);
  EXPECT_EQ(window->fGetPages()->fGetCurrentPage(), 1);
  EXPECT_EQ(window->fGetDots()->fGetCurrent(), 1);
  EXPECT_EQ(fArrows(), std::make_pair(true, true));
  // The pointer rests on "next": it shows its hover look at once.
  EXPECT_EQ(fArrowState(game::PZ_WINDOW_TROPHY::ID_NEXT), MRV::BS_HOVER);

  for (int i = 0; i < 8; ++i) manager->fUpdate();
  ASSERT_EQ(window->fGetPages()->fGetShownPage(), 1);
  fClick(712, 384);
  for (int i = 0; i < 8; ++i) manager->fUpdate();
  EXPECT_EQ(window->fGetPages()->fGetShownPage(), 2);
  EXPECT_EQ(window->fGetDots()->fGetCurrent(), 2);
  EXPECT_EQ(fArrows(), std::make_pair(true, false));
}

TEST_F(TrophyScreen, OnePageDisablesBothArrows) {
  ASSERT_NO_FATAL_FAILURE(fOpenWith(2));
  EXPECT_EQ(fArrows(), std::make_pair(false, false));
  fClick(712, 384);
  EXPECT_EQ(window->fGetPages()->fGetCurrentPage(), 0);
}

// A list too wide for the screen keeps one tile a page once its tiles are
// laid out, and the dots and arrows count those pages. The tiles are as wide
// as their trophies' pictures, 200 pixels: four of them fit the screen.
TEST_F(TrophyScreen, AListTooWideForTheScreenIsCutToOneColumnAndTheDotsFollow) {
  std::string trophies = "<trophies>";
  for (int i = 0; i < 5; ++i)
    trophies += "<tr name='tr_" + std::to_string(i) +
                "' image_open='open.png' image_close='closed.png'>"
                "<condition value_type='uint' operator='&gt;=' value='3'/></tr>";
  files.fAdd("trophies.xml", trophies + "</trophies>")
      .fAdd("open.png", "TEX 200 90")
      .fAdd("closed.png", "TEX 180 96");
  testing::internal::CaptureStderr();
  ASSERT_NO_FATAL_FAILURE(fOpenWith(5, "cols='100' rows='1'", [] {
    MRV_GF::gTrophies* list = game::fGetTrophies();
    if (list->fFind("tr_0") == nullptr) {
      ASSERT_TRUE(list->fLoad("trophies.xml"));
    }
  }));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("list.xml: cols \"100\" is outside 1..5; 1 is used"), std::string::npos) << said;
  ASSERT_EQ(window->fGetPages()->fGetPageCount(), 5);
  ASSERT_NE(window->fGetDots(), nullptr);
  EXPECT_EQ(window->fGetDots()->fGetCount(), 5u);
  EXPECT_EQ(fArrows(), std::make_pair(false, true));
}

}  // namespace
