/*
 * Tests for the analog and pulse blinkers, which drive the alpha byte of a four-vertex mesh one
 * fixture step at a time. Each test checks the alpha written against the elapsed time, and the
 * analog test also checks how many numbers are drawn from the seeded generator. The other tests
 * check how a burst count, a pause and a lifetime end a blinker, and that a finish message answers
 * 0.
 */
#include <cstdint>
#include <vector>

#include "BotFixture.h"
#include "engine/core/MC_RANDOM.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BOT_BLINK_ANALOG.h"
#include "engine/objects/MC_BOT_BLINK_PULSE.h"
#include "engine/render/MS_MESH_DATA.h"

using namespace MRV;

namespace {

// Adds to the shared fixture a mesh over four local vertices and a generator seeded with 7.
struct Blinkers : BOT_FIXTURE {
  MS_VERTEX vertices[4];
  MS_MESH_DATA mesh{vertices, 4, nullptr, 0};
  MC_RANDOM random{7};  // the current generator for these tests

  // The colour is ARGB, so shifting the last vertex's colour right by 24 leaves its alpha.
  std::uint32_t fAlpha() const { return vertices[3].fGetColor() >> 24; }
  // The test below points mcRANDOM at the member generator, which is destroyed with the fixture,
  // so the pointer is cleared here so it never outlives the generator.
  ~Blinkers() override { mcRANDOM = nullptr; }
};

TEST_F(Blinkers, AnalogFadesTowardsEachRandomAlpha) {
  mesh.fSetColor(0xff204060u);
  MC_BOT_BLINK_ANALOG blink(&mesh, 100, 100, 0.5f, 0.5f, 0, 0, false, 0, 0);
  fSetStep(0.25f);
  // The state before any update lets a fresh generator replay the expected draws and be compared
  // afterwards.
  const unsigned before = random.fGetState();
  EXPECT_EQ(fUpdate(blink), 0);
  EXPECT_EQ(fAlpha(), 177u);  // 255 - 310 * 0.25, truncated
  EXPECT_EQ(vertices[0].fGetColor() & 0xffffffu, 0x204060u);
  EXPECT_EQ(fUpdate(blink), 0);
  // After two 0.25 s steps the 0.5 s fade is complete and sits exactly on the drawn alpha of 100.
  EXPECT_EQ(fAlpha(), 100u);
  // A fixed alpha range draws no number; the times do.
  MC_RANDOM reference(before);
  // A float drawn from the one-point range 0.5 to 0.5 advances the reference by exactly one draw.
  reference.fGetFloat(0.5f, 0.5f);
  mcRANDOM = &random;
  EXPECT_EQ(random.fGetState(), reference.fGetState());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(fUpdate(blink), 0);  // no burst size: never ends
  EXPECT_EQ(fAlpha(), 100u);
}

TEST_F(Blinkers, AnalogAlphaStaysWithinAByteWhenItOvershoots) {
  mesh.fSetColor(0x10ffffffu);
  // One step overshoots 0 (from 16 at -64 per 0.25 s step).
  MC_BOT_BLINK_ANALOG blink(&mesh, 0, 1, 0.3f, 0.3f, 0, 0, true, 0, 0);
  fSetStep(0.25f);
  for (int i = 0; i < 4; ++i) {
    fUpdate(blink);
    // If the alpha overshot below 0 and wrapped, it would read as a large byte, far above the
    // starting 16.
    EXPECT_LE(fAlpha(), 16u);
  }
}

TEST_F(Blinkers, LifetimeOverLeavesTheMeshOpaque) {
  struct CASE {
    bool pulse;
    float delay;
  };
  // Each kind of blinker is run both without a delay and with a 0.5 s delay.
  for (CASE c : {CASE{false, 0}, CASE{true, 0}, CASE{false, 0.5f}, CASE{true, 0.5f}}) {
    mesh.fSetColor(0x80ff0000u);
    std::unique_ptr<MC_BASE> blink(
        c.pulse ? static_cast<MC_BASE*>(fNewBotBlinkPulse(&mesh, 0, 255, 0.1f, 0.2f, 3, 0, false, 0, c.delay))
                : fNewBotBlinkAnalog(&mesh, 0, 255, 0.1f, 0.2f, 3, 0, false, 0, c.delay));
    fWatch(*blink);
    // The fixture is shared across loop iterations, so the count is reset for each case.
    done.calls = 0;
    fSetStep(0.25f);
    if (c.delay > 0) {
      // A 0.5 s delay takes two 0.25 s steps, and both answer 0.
      EXPECT_EQ(fUpdates(*blink, 2), (std::vector<int>{0, 0}));
    }
    EXPECT_EQ(fUpdate(*blink), RC_FINISHED);
    // no colour has been read yet: the last colour is opaque white
    EXPECT_EQ(vertices[2].fGetColor(), 0xffffffffu);
    EXPECT_EQ(done.calls, 1);
  }
}

TEST_F(Blinkers, PausesBetweenBurstsUseUpTheLifetime) {
  mesh.fSetColor(0xffffffffu);
  MC_BOT_BLINK_ANALOG blink(&mesh, 50, 50, 0.25f, 0.25f, 1, 0.5f, false, 1, 0);
  fSetStep(0.25f);
  // blink, pause, pause, blink (lifetime now used up), end
  EXPECT_EQ(fUpdates(blink, 5), (std::vector<int>{0, 0, 0, 0, RC_FINISHED}));
  // A finish message sent after the blinker has ended still answers 0.
  EXPECT_EQ(blink.fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
}

TEST_F(Blinkers, PulseJumpsAfterARandomWait) {
  mesh.fSetColor(0xff00ff00u);
  MC_BOT_BLINK_PULSE pulse(&mesh, 10, 10, 0.5f, 0.5f, 0, 0, false, 0, 0);
  fSetStep(0.25f);
  EXPECT_EQ(fUpdates(pulse, 2), (std::vector<int>{0, 0}));
  EXPECT_EQ(fAlpha(), 255u);
  EXPECT_EQ(fUpdate(pulse), 0);
  // The wait of 0.5 s spans two steps; on the third step the alpha jumps straight to 10 (0x0a) and
  // the green channel is unchanged.
  EXPECT_EQ(vertices[0].fGetColor(), 0x0a00ff00u);
  EXPECT_EQ(pulse.fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
  // The finish message did not stop the pulse: it keeps answering 0.
  EXPECT_EQ(fUpdate(pulse), 0);
}

}  // namespace
