#include "engine/objects/G_ANIMATION.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/SpriteWorld.h"
#include "engine/platform/MC_TIMER.h"

using namespace MRV;
using MRV_GF::G_ANIMATION;
using sprite_test::SpriteWorld;

namespace {

// The cell a one-row sheet of `columns` cells shows, read from its texture
// coordinates.
int fShownCell(const G_ANIMATION& animation, int columns) {
  return static_cast<int>(std::lround(animation.fGetVertex(0)->u * static_cast<float>(columns)));
}

struct StepGuard {
  explicit StepGuard(float step) { gFrameStep = step; }
  ~StepGuard() { gFrameStep = 0.0f; }
};

}  // namespace

TEST(Animation, EveryLoopPingPongAndDirectionPlaysItsSequence) {
  SpriteWorld world;
  struct Case {
    bool loop, pingPong, reverese;
    std::string expected;  // shown by fStart, then by each firing update; "." = stopped
  } cases[] = {
      {true, false, true, "0|0 1 2 3 0 1 2 3 0 1"},  {true, false, false, "3|3 0 1 2 3 0 1 2 3 0"},
      {true, true, true, "0|0 1 2 3 2 1 0 1 2 3"},   {true, true, false, "3|3 2 1 0 1 2 3 2 1 0"},
      {false, false, true, "0|0 1 2 3 . . . . . ."}, {false, false, false, "3|3 0 1 2 3 0 1 2 3 0"},
      {false, true, true, "0|0 1 2 3 2 1 0 . . ."},  {false, true, false, "3|3 . . . . . . . . ."},
  };
  StepGuard step(0.5f);  // fps 4: every update fires (accumulator 2 > 1)
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " ping_pong " << c.pingPong << " reverese "
                                    << c.reverese);
    G_ANIMATION animation;
    animation.fSetGrid(MS_POINT2I(4, 1));
    animation.fSetFrameCount(4);
    animation.fSetFps(4);
    animation.fSetLoop(c.loop);
    animation.fSetPingPong(c.pingPong);
    animation.fSetReverese(c.reverese);
    animation.fStart(0);
    std::string shown = std::to_string(fShownCell(animation, 4)) + "|";
    for (int i = 0; i < 10; ++i) {
      if (i > 0) shown += " ";
      const bool wasPlaying = animation.fIsPlaying();
      const int fired = animation.fUpdate();
      if (!wasPlaying) {
        EXPECT_EQ(fired, 0);
        shown += ".";
      } else {
        EXPECT_EQ(fired, 1);
        shown += std::to_string(fShownCell(animation, 4));
      }
    }
    EXPECT_EQ(shown, c.expected);
  }
}

TEST(Animation, StoppedAnimationsKeepTheirLastCell) {
  SpriteWorld world;
  StepGuard step(0.5f);
  G_ANIMATION animation;
  animation.fSetGrid(MS_POINT2I(4, 1));
  animation.fSetFrameCount(4);
  animation.fSetFps(4);
  animation.fSetLoop(false);
  animation.fStart(0);
  for (int i = 0; i < 6; ++i) animation.fUpdate();
  EXPECT_FALSE(animation.fIsPlaying());
  EXPECT_EQ(fShownCell(animation, 4), 3);
  // Resuming goes on without a restart; stopping keeps the cell.
  animation.fSetLoop(true);
  animation.fResume();
  EXPECT_EQ(animation.fUpdate(), 1);
  EXPECT_EQ(fShownCell(animation, 4), 0);
  animation.fStop();
  EXPECT_EQ(animation.fUpdate(), 0);
  EXPECT_EQ(fShownCell(animation, 4), 0);
}

TEST(Animation, FramesAdvanceOnlyWhenTheAccumulatorPassesOne) {
  SpriteWorld world;
  G_ANIMATION animation;
  animation.fSetGrid(MS_POINT2I(4, 1));
  animation.fSetFrameCount(4);
  animation.fSetFps(10);
  {
    // At 60 updates a second, 10 fps fires on every seventh update: six
    // steps reach exactly 1, which is not above it, and the excess is dropped.
    StepGuard step(1.0f / 60.0f);
    animation.fStart(0);
    std::string pattern;
    for (int i = 0; i < 21; ++i) pattern += animation.fUpdate() ? '1' : '0';
    EXPECT_EQ(pattern, "000000100000010000001");
  }
  {
    // The third step of 0.2 s ends a 0.5 s delay and counts in the same call.
    StepGuard step(0.2f);
    animation.fStart(0.5f);
    EXPECT_EQ(animation.fUpdate(), 0);
    EXPECT_EQ(animation.fUpdate(), 0);
    EXPECT_EQ(animation.fUpdate(), 1);
  }
  // No frame step, or not playing: nothing happens.
  animation.fStart(0);
  EXPECT_EQ(animation.fUpdate(), 0);
}

TEST(Animation, CellsOfTheSheetFlippedAndSizedByTheGrid) {
  SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  G_ANIMATION animation;
  animation.fSetGrid(MS_POINT2I(3, 2));
  animation.fSetFrameCount(6);
  animation.fSetFlip(true);
  animation.fShowFrame(5);
  EXPECT_FLOAT_EQ(animation.fGetVertex(0)->u, 1.0f);
  EXPECT_NEAR(animation.fGetVertex(1)->u, 0.6667f, 1e-4);
  EXPECT_FLOAT_EQ(animation.fGetVertex(0)->v, 0.5f);
  EXPECT_FLOAT_EQ(animation.fGetVertex(2)->v, 1.0f);
  animation.fShowFrame(7);  // wraps to 1
  EXPECT_EQ(animation.fGetCurrentFrame(), 1);
  EXPECT_NEAR(animation.fGetVertex(0)->u, 2.0f / 3.0f, 1e-6);

  // Before loading, cells are measured on the 16x16 default texture.
  G_ANIMATION sheet("pics sheet.png");
  sheet.fSetGrid(MS_POINT2I(4, 2));
  EXPECT_FLOAT_EQ(sheet.fGetWidth(), 4.0f);
  EXPECT_FLOAT_EQ(sheet.fGetHeight(), 8.0f);
  sheet.fSetGrid(MS_POINT2I(4, 1));
  sheet.fLoad();
  EXPECT_FLOAT_EQ(sheet.fGetWidth(), 64.0f);
  EXPECT_FLOAT_EQ(sheet.fGetHeight(), 64.0f);
  EXPECT_EQ(sheet.fGetKey().value, 0x2432u | 0x18000u);
  // A grid without cells is one cell.
  sheet.fSetGrid(MS_POINT2I(0, -2));
  EXPECT_EQ(sheet.fGetGrid(), MS_POINT2I(1, 1));
  EXPECT_FLOAT_EQ(sheet.fGetWidth(), 256.0f);
}

TEST(Animation, DescriptionReadsTheSpriteAndItsAnimation) {
  SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  pugi::xml_document document;
  ASSERT_TRUE(
      document.load_string("<yes><FILE>pics sheet.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT>"
                           "<ANIMATION grid=\"4 2\" frames=\"8\" fps=\"24.9\" loop=\"false\" "
                           "ping_pong=\"true\" reverese=\"false\" "
                           "flip=\"true\"/></yes>"));
  G_ANIMATION animation(document.document_element());
  EXPECT_EQ(animation.fGetFile(), "pics sheet.png");
  EXPECT_EQ(animation.fGetHotSpot(), 0);
  EXPECT_EQ(animation.fGetGrid(), MS_POINT2I(4, 2));
  EXPECT_EQ(animation.fGetFrameCount(), 8);
  EXPECT_FLOAT_EQ(animation.fGetFps(), 24.0f) << "read as a whole number";
  EXPECT_FALSE(animation.fGetLoop());
  EXPECT_TRUE(animation.fGetPingPong());
  EXPECT_FALSE(animation.fGetReverese());
  EXPECT_TRUE(animation.fGetFlip());
  EXPECT_FALSE(animation.fIsPlaying());
  EXPECT_FLOAT_EQ(animation.fGetVertex(0)->u, 0.25f) << "frame 0 shown flipped";
  animation.fLoad();
  EXPECT_FLOAT_EQ(animation.fGetWidth(), 64.0f);
  EXPECT_FLOAT_EQ(animation.fGetHeight(), 32.0f);

  struct Case {
    const char* xml;
    int result;
    MS_POINT2I grid;
    int frames;
  } cases[] = {
      {"<a><FILE>x</FILE></a>", -1, {1, 1}, 1},
      {"<a><ANIMATION grid=\"3\" frames=\"0\"/></a>", 1, {1, 1}, 1},  // short grid ignored, frames at least 1
      {"<a><ANIMATION grid=\"0 2\" frames=\"-4\"/></a>", 1, {1, 1}, 1},
      {"<a><ANIMATION grid=\"2 3\" frames=\"5\"/></a>", 1, {2, 3}, 5},
      // numbers from a damaged file are held where frame arithmetic stays in range
      {"<a><ANIMATION grid=\"100000 2147483647\" frames=\"50000\"/></a>", 1, {4096, 4096}, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.xml));
    G_ANIMATION a;
    EXPECT_EQ(a.fReadXml(doc.document_element()), c.result);
    EXPECT_EQ(a.fGetGrid(), c.grid);
    EXPECT_EQ(a.fGetFrameCount(), c.frames);
  }

  // The longest animation still plays through to its end.
  pugi::xml_document longest;
  ASSERT_TRUE(
      longest.load_string("<a><ANIMATION grid=\"4096 1\" frames=\"50000\" fps=\"1\" loop=\"false\"/></a>"));
  G_ANIMATION run(longest.document_element());
  {
    StepGuard fullFrame(1.5f);
    run.fStart(0);
    for (int i = 0; i < 5000 && run.fIsPlaying(); ++i) run.fUpdate();
  }
  EXPECT_FALSE(run.fIsPlaying());
  EXPECT_EQ(fShownCell(run, 4096), 4095);

  // A frame rate of 0 plays nothing rather than dividing by it.
  pugi::xml_document still;
  ASSERT_TRUE(still.load_string("<a><ANIMATION grid=\"2 1\" frames=\"2\" fps=\"0\"/></a>"));
  G_ANIMATION frozen(still.document_element());
  EXPECT_EQ(frozen.fGetFps(), 0.0f);
  StepGuard step(1.0f);
  frozen.fStart(0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(frozen.fUpdate(), 0);
  EXPECT_EQ(fShownCell(frozen, 2), 0);
}

TEST(Animation, CopiesTakeEverySettingButTheDelayAndShowTheWholeSheet) {
  SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  G_ANIMATION source("pics sheet.png");
  source.fSetGrid(MS_POINT2I(4, 1));
  source.fSetFrameCount(4);
  source.fSetFps(12);
  source.fSetPingPong(true);
  source.fLoad();
  source.fStart(2.0f);
  source.fShowFrame(2);
  G_ANIMATION copy(source);
  EXPECT_TRUE(copy.fIsLoaded());
  EXPECT_EQ(world.fReferences("pics sheet.png"), 2);
  EXPECT_EQ(copy.fGetGrid(), MS_POINT2I(4, 1));
  EXPECT_EQ(copy.fGetCurrentFrame(), 2);
  EXPECT_FLOAT_EQ(copy.fGetFps(), 12.0f);
  EXPECT_TRUE(copy.fGetPingPong());
  EXPECT_TRUE(copy.fIsPlaying());
  EXPECT_FLOAT_EQ(copy.fGetStartDelay(), 0.0f);
  EXPECT_FLOAT_EQ(copy.fGetWidth(), 64.0f);
  EXPECT_FLOAT_EQ(copy.fGetVertex(2)->u, 1.0f) << "the whole sheet until a frame is shown";

  G_ANIMATION assigned;
  assigned.fStart(1.5f);
  assigned = source;
  EXPECT_FLOAT_EQ(assigned.fGetStartDelay(), 1.5f) << "assignment keeps its own delay";
  EXPECT_EQ(assigned.fGetCurrentFrame(), 2);
  EXPECT_TRUE(assigned.fIsLoaded());
  EXPECT_FLOAT_EQ(assigned.fGetWidth(), 64.0f);
}

// An animation wraps its texture; from a frame of an atlas it is drawn
// clamped (the ring around the frame holds it to its pictures either way),
// so it goes to the card with the atlas's other pictures. Its wrapping comes
// back with a texture of its own, and a copy of it wraps what it loads.
TEST(Animation, FromAnAtlasFrameItIsClampedAndWrapsItsOwnTextureAgain) {
  const std::vector<std::pair<std::string, std::string>> atlas = {
      {"atlas.xml", R"(<atlas texture="sheet.png" width="256" height="64">
          <frame file="strip.png" x="1" y="1" width="40" height="10"/></atlas>)"}};
  SpriteWorld world(atlas);
  ASSERT_TRUE(world.fOk());
  ASSERT_EQ(world.repository->fLoadAtlas("pics atlas.xml"), 1);
  constexpr int kWrap = 3;
  G_ANIMATION strip("pics strip.png");
  EXPECT_EQ(strip.fGetKey().fGetAddressing(), kWrap);
  strip.fLoad();
  ASSERT_TRUE(strip.fIsLoaded());
  EXPECT_EQ(strip.fGetAtlasFrame().texture, strip.fGetTexture());
  EXPECT_EQ(strip.fGetKey().fGetAddressing(), 0);
  EXPECT_EQ(strip.fGetKey().value, MRV_GF::G_SPRITE::DEFAULT_KEY) << "keyed as the atlas's plain pictures";
  {
    G_ANIMATION copy(strip);
    EXPECT_EQ(copy.fGetKey().fGetAddressing(), 0) << "the copy loads the frame too";
    copy.fUnload();
    EXPECT_EQ(copy.fGetKey().fGetAddressing(), kWrap);
  }
  strip.fUnload();
  EXPECT_EQ(strip.fGetKey().fGetAddressing(), kWrap);
  strip.fSetFile("pics box.png");
  strip.fLoad();
  EXPECT_EQ(strip.fGetKey().fGetAddressing(), kWrap) << "a texture of its own wraps";
}
