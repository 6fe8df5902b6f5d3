/*
 * Tests whether the game draws side bars, and how wide they are, for a given desktop or window
 * size. The first test calls the size rules directly. The other two set fields on the shared
 * `MRV::mcGAME` before each `fSetupDisplay` call and read the result through `fAreSideBarsOn`.
 * Both reset those fields and clear `mcGAME` at the end, so later tests start from an empty game.
 */
#include "game/app/DisplaySetup.h"

#include <gtest/gtest.h>

#include "engine/objects/MS_TRANSFORM3_AUTO.h"
#include "engine/resources/ResourceTestTree.h"
#include "engine/SERVICE/MC_GAME.h"
#include "game/app/GameConfig.h"

namespace {

TEST(DisplaySetup, SideBarsOnlyOnDesktopsAtLeastAsWideAs4By3) {
  const struct {
    int width, height;
    bool on;
    int band;
  } cases[] = {
      {1920, 1080, true, 170}, {1024, 768, true, 0},   {1600, 1200, true, 0},
      {2560, 1080, true, 398}, {1280, 1024, false, 0}, {768, 1024, false, 0},
  };
  for (const auto& c : cases) {
    // The previous decision passed in is the opposite of the expected one, so a pass shows a real
    // decision rather than the old value kept.
    EXPECT_EQ(game::fSideBarsFor(c.width, c.height, !c.on), c.on) << c.width << "x" << c.height;
    if (c.on) {
      EXPECT_EQ(game::fSideBarWidth(c.width, c.height), c.band) << c.width << "x" << c.height;
    }
  }
  // An unknown desktop height leaves the decision as it was.
  EXPECT_TRUE(game::fSideBarsFor(1920, 0, true));
  EXPECT_FALSE(game::fSideBarsFor(1920, 0, false));
}

TEST(DisplaySetup, SetUpAppliesTheModeAndDecidesFromTheDesktop) {
  resources_test::ResourceTestTree tree;  // the service's file layer settles in here
  MRV::mcGAME = MRV::MC_GAME::fGetGame();
  // Starts at 800x600 so the checks after the loop show that set-up replaced it with 1024x768.
  MRV_GF::MS_TRANSFORM3_AUTO::fSetScreenSize(800, 600);
  const struct {
    bool fullscreen;
    int width, height;
    bool sideBars;
  } steps[] = {
      {true, 1920, 1080, true},  {false, 0, 0, true},  // unknown desktop: unchanged
      {true, 1280, 1024, false}, {true, 0, 0, false}, {false, 1024, 768, true},
  };
  for (const auto& s : steps) {
    game::fSetFullscreen(s.fullscreen);
    MRV::mcGAME->desktopSize = MRV::MS_POINT2I(s.width, s.height);
    game::fSetupDisplay();
    EXPECT_EQ(MRV::mcGAME->fullscreen, s.fullscreen);
    EXPECT_TRUE(MRV::mcGAME->desktopResolution);
    EXPECT_EQ(MRV::mcGAME->windowSize, MRV::MS_POINT2I(1024, 768));
    EXPECT_EQ(game::fAreSideBarsOn(), s.sideBars) << s.width << "x" << s.height;
  }
  EXPECT_EQ(MRV_GF::MS_TRANSFORM3_AUTO::fGetScreenWidth(), 1024);
  EXPECT_EQ(MRV_GF::MS_TRANSFORM3_AUTO::fGetScreenHeight(), 768);
  MRV::mcGAME->desktopSize = MRV::MS_POINT2I();
  MRV::mcGAME = nullptr;
}

// The side bars follow the size the full-screen window has once it is
// known (a window manager may give it one monitor of a wide desktop), at the
// set-up and again at every frame drawn.
TEST(DisplaySetup, SideBarsFollowTheWindowsOwnSize) {
  resources_test::ResourceTestTree tree;
  MRV::mcGAME = MRV::MC_GAME::fGetGame();
  game::fSetFullscreen(true);
  MRV::mcGAME->desktopSize = MRV::MS_POINT2I(2560, 1024);
  const struct {
    MRV::MS_POINT2I client;
    bool sideBars;
  } steps[] = {
      {{0, 0}, true}, {{1280, 1024}, false}, {{1920, 1080}, true}, {{800, 600}, true}, {{1024, 1280}, false}};
  for (const auto& s : steps) {
    MRV::mcGAME->clientSize = s.client;
    game::fSetupDisplay();
    EXPECT_EQ(game::fAreSideBarsOn(), s.sideBars) << "set-up, " << s.client.x << "x" << s.client.y;
    // Each frame re-decides from the client size: 1280x1024 is narrower than 4:3, so drawing turns
    // the bars off whatever set-up chose.
    MRV::mcGAME->clientSize = MRV::MS_POINT2I(1280, 1024);
    game::fDrawEars();
    EXPECT_FALSE(game::fAreSideBarsOn()) << "drawn after " << s.client.x << "x" << s.client.y;
  }
  MRV::mcGAME->desktopSize = MRV::MS_POINT2I();
  MRV::mcGAME->clientSize = MRV::MS_POINT2I();
  MRV::mcGAME = nullptr;
}

}  // namespace
