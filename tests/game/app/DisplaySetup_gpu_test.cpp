// The side bars drawn through the real renderer on a 1920 by 1080 desktop in
// full screen: the letterboxed picture fills columns 240 to 1679 and the
// bands beside it show the repeated tile and the edge lines.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/objects/SpriteWorld.h"
#include "engine/platform/MC_GL_DEVICE_FACTORY.h"
#include "engine/render/MC_QUAD.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/SERVICE/MC_GAME.h"
#include "game/app/DisplaySetup.h"
#include "game/app/GameConfig.h"
#include "tests/support/GpuRendererTest.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

namespace {

constexpr uint32_t kClear = 0x444444;
constexpr uint32_t kRed = 0xff0000;
constexpr uint32_t kBlue = 0x0000ff;
constexpr uint32_t kYellow = 0xffff00;

// The device column of a logical x on the letterboxed 1920 by 1080 buffer:
// the logical screen's 1025 units are scaled by 1080 / 769 about its centre.
int fDeviceX(float x) { return static_cast<int>(std::lround(960.0 + (x - 512.5) * 1080.0 / 769.0)); }

class SideBarsGpuTest : public GpuRendererTest {
 protected:
  void SetUp() override {
    // Made once per process, the service starts afresh (a display mode the
    // last case left is no change to apply) and moves into its own resource
    // folder.
    MRV::mcGAME = MRV::MC_GAME::fGetGame();
    MRV::mcGAME->fReset();
    std::filesystem::current_path(tree.fRoot());
    files = std::make_unique<MRV::G_FILE_SYSTEM>();
    MRV::mcFILESYSTEM = files.get();
    // The tile: 16 by 16, red columns 0-7 and blue 8-15; the line: 8 wide, yellow.
    tree.fWrite("Resources/data/ear_tile.png", sprite_test::fStripPng(8, 16, {0xffff0000u, 0xff0000ffu}));
    tree.fWrite("Resources/data/ear_line.png", sprite_test::fPng(8, 16, 0xffffff00u));
    tree.fWrite("Resources/data/data.xml",
                "<data><ear><ear_tile><FILE>data ear_tile.png</FILE></ear_tile>"
                "<ear_line><FILE>data ear_line.png</FILE></ear_line></ear></data>");
    MRV::MC_GL_DEVICE_FACTORY::fOverrideDesktopSize(1920, 1080);
    ASSERT_NO_FATAL_FAILURE(fStartRenderer(1920, 1080));
    renderer->fSetClearColor(MRV::MS_COLOR(0xff000000u | kClear));
    repository =
        std::make_unique<MRV::MC_REPOSITORY>(MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker());
    MRV::mcREPOSITORY = repository.get();
    ASSERT_EQ(repository->fLoad("data"), 1);
    MRV::mcGAME->desktopSize = MRV::MS_POINT2I(1920, 1080);
    ASSERT_TRUE(game::fLoadEars());
  }
  void TearDown() override {
    game::fReleaseEars();
    MRV::MC_GL_DEVICE_FACTORY::fOverrideDesktopSize(0, 0);
    repository.reset();
    MRV::mcREPOSITORY = nullptr;
    fStopRenderer();
    files.reset();
    MRV::mcFILESYSTEM = nullptr;
    MRV::mcGAME->desktopSize = MRV::MS_POINT2I();
    MRV::mcGAME = nullptr;
  }
  // The picture in white, then the side bars over it; the submissions the
  // side bars made.
  int fDrawPictureAndEars(GlPixels& pixels) {
    MRV::MS_TRANSFORM3 placement;
    MRV::MC_QUAD picture(fPaint(1, 1, [](int, int) { return 0xffffffffu; }), &placement);
    picture.fSetSize(1024, 768);
    int submissions = 0;
    pixels = fDrawFrame([&] {
      picture.fDraw();
      const int before = renderer->fGetSubmissionCount();
      game::fDrawEars();
      submissions = renderer->fGetSubmissionCount() - before;
    });
    return submissions;
  }

  resources_test::ResourceTestTree tree;
  std::unique_ptr<MRV::G_FILE_SYSTEM> files;
  std::unique_ptr<MRV::MC_REPOSITORY> repository;
};

TEST_F(SideBarsGpuTest, FullScreenOnAWideDesktopFillsBothBands) {
  game::fSetFullscreen(true);
  game::fSetupDisplay();
  ASSERT_TRUE(game::fAreSideBarsOn());
  ASSERT_EQ(renderer->fGetBackBufferSize(), MRV::MS_POINT2I(1920, 1080));
  GlPixels pixels;
  EXPECT_EQ(fDrawPictureAndEars(pixels), 4);
  ASSERT_EQ(pixels.width, 1920);

  // Stripe k of the right tile starts at 1024 + 8k, of the left tile at
  // -510 + 8k: stripes far past the texture's 16 pixels show it repeats.
  const struct {
    float x;
    uint32_t rgb;
  } columns[] = {
      {512, 0xffffff}, {1028, kYellow}, {1052, kBlue}, {1108, kRed},
      {1188, kRed},    {-4, kYellow},   {-26, kRed},   {-162, kBlue},
  };
  for (const auto& c : columns)
    for (int y : {5, 540, 1075})
      EXPECT_TRUE(fNearRgb(pixels.fRgb(fDeviceX(c.x), y), c.rgb, 2))
          << "logical x " << c.x << ", row " << y << ": " << std::hex << pixels.fRgb(fDeviceX(c.x), y);
  // No column of the screen is left in the clear colour.
  for (int x = 0; x < 1920; ++x) ASSERT_NE(pixels.fRgb(x, 540), kClear) << x;
}

TEST_F(SideBarsGpuTest, AWindowDrawsNoSideBars) {
  game::fSetFullscreen(false);
  game::fSetupDisplay();
  EXPECT_TRUE(game::fAreSideBarsOn());
  GlPixels pixels;
  EXPECT_EQ(fDrawPictureAndEars(pixels), 0);

  // Released side bars are never drawn again.
  game::fSetFullscreen(true);
  game::fSetupDisplay();
  game::fReleaseEars();
  EXPECT_EQ(fDrawPictureAndEars(pixels), 0);
  EXPECT_EQ(pixels.fRgb(100, 540), kClear);
}

}  // namespace
