// The game's own screens from the staged data tree, drawn on an offscreen
// OpenGL window. Each picture is saved into the build folder
// ("screenshots/<screen>.png") for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/MC_TIMER.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MR_ARCHIVE_PASSWORD.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_PLAYER.h"
#include "tests/game/screens/StagedScreensTest.h"
#include "tests/support/GpuRendererTest.h"
#include "tests/support/PngBytes.h"

namespace fs = std::filesystem;

namespace {

class StagedScreens : public StagedScreensTest {
 protected:
  // The title and players screens show the player list as it stands now.
  GlPixels fShoot(const std::string& screen) {
    game::fGetWindowManager()->fRefreshAll();
    return StagedScreensTest::fShoot(screen);
  }
};

TEST_F(StagedScreens, EachScreenOfThisSetDrawsItsControlsAndTexts) {
  game::fGetPlayerList()->fAdd(new game::PZ_PLAYER(L"Ann"));
  game::fGetPlayerList()->fAdd(new game::PZ_PLAYER(L"Bob"));
  MRV_GF::G_WINDOW_MANAGER& windows = *game::fGetWindowManager();
  windows.fShow("Title", true);
  windows.fShow("Title_Top", true);
  fSettle();
  // Greeting line (y 54) and the play button's caption (y 444).
  const GlPixels title = fShoot("title");
  EXPECT_GT(fColoursAcross(title, 54.0f), 3);
  EXPECT_GT(fColoursAcross(title, 444.0f), 3);

  struct Screen {
    const char* name;
    float textRow;  // a row holding text of the window
  } screens[] = {{"Players", 144.0f}, {"Options", 224.0f}, {"Help", 139.0f}, {"Credits", 279.0f}};
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    ASSERT_NE(windows.fShow(screen.name, true), nullptr);
    fSettle();
    const GlPixels shot = fShoot(screen.name);
    EXPECT_GT(fColoursAcross(shot, screen.textRow), 3);
    windows.fHide(screen.name, true);
    fSettle();
  }
}

}  // namespace
