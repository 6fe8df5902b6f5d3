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
#include "tests/support/GpuRendererTest.h"
#include "tests/support/PngBytes.h"

namespace fs = std::filesystem;

namespace {

class StagedScreens : public GpuRendererTest {
 protected:
  void SetUp() override {
    if (!fs::is_directory(fs::path(NONOGRAM_BINARY_DIR) / "Resources" / "data" / "en")) {
      GTEST_SKIP() << "the data tree is not built (target data_game)";
    }
    ASSERT_NO_FATAL_FAILURE(fStartRenderer());
    previous = fs::current_path();
    fs::current_path(NONOGRAM_BINARY_DIR);
    files = std::make_unique<MRV::G_FILE_SYSTEM>();
    MRV::mcFILESYSTEM = files.get();
    repository = std::make_unique<MRV::MC_REPOSITORY>();
    MRV::mcREPOSITORY = repository.get();
    for (const char* group : {"", "data", "data/share/main/other", "data/share/image/gui", "data/share/font",
                              "data/share/sound", "data/en"}) {
      EXPECT_NE(repository->fLoad(group, MRV::fGetArchivePassword()), -1) << group;
    }
    pugi::xml_document* strings = repository->fGetXml("data/en strings.xml");
    ASSERT_NE(strings, nullptr);
    game::fGetStringTable()->fLoad(*strings);
    repository->fReleaseXml(strings);
    ASSERT_TRUE(game::fGetFontLibrary()->fLoad("data/share/font fonts.xml"));
    ASSERT_TRUE(game::fGetWindowManager()->fLoad("data/share/main/other scenes.xml"));
    MRV::gFrameStep = 0.125f;
  }
  void TearDown() override {
    MRV::gFrameStep = 0.0f;
    if (files) fs::current_path(previous);
    GpuRendererTest::TearDown();
  }

  void fSettle() {
    for (int i = 0; i < 40; ++i) game::fGetWindowManager()->fUpdate();
  }
  // Draws the shown windows, saves the picture and gives it back.
  GlPixels fShoot(const std::string& screen) {
    game::fGetWindowManager()->fRefreshAll();
    GlPixels pixels = fDrawFrame([] { game::fGetWindowManager()->fDraw(); });
    std::vector<unsigned char> rgba;
    for (uint32_t argb : pixels.argb) {
      rgba.insert(rgba.end(), {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                               static_cast<unsigned char>(argb), 255});
    }
    const fs::path folder = fs::path(NONOGRAM_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    std::ofstream(folder / (screen + ".png"), std::ios::binary) << fEncodePng(pixels.width, pixels.height, rgba.data());
    return pixels;
  }
  // Distinct colours in a horizontal band: text and buttons make many.
  static int fColoursAcross(const GlPixels& pixels, float y) {
    std::vector<uint32_t> seen;
    for (int x = 0; x < 1024; x += 2) {
      const uint32_t c = fAt(pixels, static_cast<float>(x), y);
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return static_cast<int>(seen.size());
  }

  fs::path previous;
  std::unique_ptr<MRV::G_FILE_SYSTEM> files;
  std::unique_ptr<MRV::MC_REPOSITORY> repository;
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
