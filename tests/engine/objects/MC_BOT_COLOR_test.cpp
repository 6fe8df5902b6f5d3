#include <cstdint>
#include <limits>
#include <vector>

#include "BotFixture.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BOT_CHANGE_FLOAT.h"
#include "engine/objects/MC_BOT_COLOR.h"
#include "engine/objects/MC_BOT_COLOR_JS.h"
#include "engine/objects/MC_BOT_LAZY_BLINKER.h"
#include "engine/render/MS_MESH_DATA.h"

using namespace MRV;

namespace {

// A four-vertex mesh, the shape of every sprite.
struct QUAD_MESH {
  MS_VERTEX vertices[4];
  MS_MESH_DATA mesh{vertices, 4, nullptr, 0};

  explicit QUAD_MESH(std::uint32_t argb = 0xffffffffu) { mesh.fSetColor(argb); }
  // The colour of every vertex, or 1 when they differ.
  std::uint32_t fColour() const {
    for (const MS_VERTEX& v : vertices) {
      if (v.fGetColor() != vertices[0].fGetColor()) return 1;
    }
    return vertices[0].fGetColor();
  }
};

using ColourFades = BOT_FIXTURE;

TEST_F(ColourFades, MeshFadeWritesTruncatedStepsThenTheTarget) {
  struct CASE {
    float delay;
    int idle;
    std::uint32_t from, to;
    std::vector<std::uint32_t> writes;
  };
  const std::vector<CASE> cases = {
      {0, 0, 0xffffffffu, 0x00000000u, {0xffffffffu, 0x7f7f7f7fu, 0}},
      {0.5f, 2, 0xffffffffu, 0x00000000u, {0xffffffffu, 0x7f7f7f7fu, 0}},
      {0, 0, 0x80102030u, 0x80102030u, {0x80102030u, 0x80102030u, 0x80102030u}},  // no change
      {0, 0, 0x00000000u, 0xff00ff00u, {0x00000000u, 0x7f007f00u, 0xff00ff00u}},
  };
  for (const CASE& c : cases) {
    QUAD_MESH quad(c.from);
    MC_BOT_COLOR fade(&quad.mesh, 0.5f, c.to, c.delay);
    fWatch(fade);
    done.calls = 0;
    fSetStep(0.25f);
    for (int i = 0; i < c.idle; ++i) {
      quad.mesh.fSetColor(c.from);  // the start is taken when the delay ends
      EXPECT_EQ(fUpdate(fade), 0);
      EXPECT_EQ(quad.fColour(), c.from);
    }
    for (std::size_t i = 0; i < c.writes.size(); ++i) {
      EXPECT_EQ(fUpdate(fade), i + 1 == c.writes.size() ? RC_FINISHED : 0);
      EXPECT_EQ(quad.fColour(), c.writes[i]) << std::hex << c.from << " step " << i;
    }
    EXPECT_EQ(done.calls, 1);
  }
}

TEST_F(ColourFades, DelayedFadeStartsFromTheColourAtTheEndOfTheDelay) {
  QUAD_MESH quad(0xffffffffu);
  MC_BOT_COLOR fade(&quad.mesh, 1, 0xff000000u, 0.2f);
  fSetStep(0.25f);
  quad.mesh.fSetColor(0xff404040u);
  fUpdate(fade);
  EXPECT_EQ(fUpdate(fade), 0);
  EXPECT_EQ(quad.fColour(), 0xff404040u);
}

TEST_F(ColourFades, ZeroDurationAndNegativeDelayEndOnTheTarget) {
  QUAD_MESH quad(0xffffffffu);
  MC_BOT_COLOR instant(&quad.mesh, 0, 0x11223344u, 0);
  fSetStep(0.25f);
  EXPECT_EQ(fUpdate(instant), RC_FINISHED);
  EXPECT_EQ(quad.fColour(), 0x11223344u);

  // A negative delay acts as none: the fade starts from the mesh's colour.
  QUAD_MESH dark(0xff000000u);
  MC_BOT_COLOR fade(&dark.mesh, 1, 0xff000000u, -1);
  EXPECT_EQ(fUpdate(fade), 0);
  EXPECT_EQ(dark.fColour(), 0xff000000u);
}

// A duration that is not finite would never end, and one of NaN turned a NaN
// into a channel: such a fade ends at once on its target, and says so.
TEST_F(ColourFades, DurationsThatAreNotFiniteEndAtOnceOnTheTarget) {
  for (const float duration :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()}) {
    QUAD_MESH quad(0xffffffffu);
    MC_BOT_COLOR fade(&quad.mesh, duration, 0x11223344u, 0);
    fWatch(fade);
    done.calls = 0;
    fSetStep(0.25f);
    EXPECT_EQ(fUpdate(fade), RC_FINISHED) << duration;
    EXPECT_EQ(quad.fColour(), 0x11223344u) << duration;
    EXPECT_EQ(done.calls, 1) << duration;
  }
}

TEST_F(ColourFades, ColourVariableEndsExactlyOnTheTarget) {
  std::uint32_t colour = 0xff8000ffu;
  MC_BOT_COLOR_JS fade(&colour, 0.3f, 0x20406080u, 0);
  fWatch(fade);
  EXPECT_EQ(fade.mName, "bot_color");
  fSetStep(0.1f);
  int updates = 0;
  while (fUpdate(fade) == 0) ASSERT_LT(++updates, 10);
  EXPECT_EQ(colour, 0x20406080u);
  EXPECT_EQ(done.calls, 1);
  fade.fMessage(MSG_FINISH, 0, 0, 0, nullptr);
  EXPECT_EQ(done.calls, 1);
}

TEST_F(ColourFades, ChangeFloatDurationRule) {
  struct CASE {
    float amount, duration, rate;
    int steps;
    float perStep;
  };
  const CASE cases[] = {
      {1, 0, 0, 4, 0.25f},  // one second at the amount per second
      {2, 0, 4, 2, 1.0f},   // 0.5 s
      {3, 0.5f, 0, 2, 1.5f},
      {9, 0.25f, 2, 1, 0.5f},  // both given: the amount plays no part
  };
  for (const CASE& c : cases) {
    float value = 10;
    MC_BOT_CHANGE_FLOAT change(&value, c.amount, c.duration, c.rate, 0);
    fSetStep(0.25f);
    for (int i = 1; i <= c.steps; ++i) {
      EXPECT_EQ(fUpdate(change), 0);
      EXPECT_FLOAT_EQ(value, 10 + c.perStep * i);
    }
    EXPECT_EQ(fUpdate(change), RC_FINISHED);
    EXPECT_FLOAT_EQ(value, 10 + c.perStep * c.steps);
  }
}

TEST_F(ColourFades, LazyBlinkerFadesHoldsAndRests) {
  QUAD_MESH quad(0xff102030u);
  MC_BOT_LAZY_BLINKER blinker(&quad.mesh, 0, 0.5f, 0.25f, 123);
  fSetStep(0.25f);
  fUpdates(blinker, 6);  // never started: nothing
  EXPECT_EQ(quad.fColour(), 0xff102030u);

  blinker.fSetState(1, 0);
  EXPECT_EQ(fUpdate(blinker), 0);
  EXPECT_EQ(quad.fColour(), 0xff102030u);  // p = 0 writes the start
  EXPECT_EQ(fUpdate(blinker), 0);
  EXPECT_EQ(quad.fColour(), 0x80102030u);  // half way, rounded
  fUpdate(blinker);                        // hold
  EXPECT_EQ(blinker.fGetState(), 1);
  fUpdate(blinker);  // reverse: state flips, turns used up
  EXPECT_EQ(blinker.fGetState(), 0);
  fUpdates(blinker, 4);
  EXPECT_EQ(quad.fColour(), 0x80102030u);  // resting

  blinker.fRestart(0);
  fUpdates(blinker, 2);
  EXPECT_EQ(quad.fColour(), 0xc0102030u);  // back towards opaque
  EXPECT_EQ(blinker.fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
}

TEST_F(ColourFades, EndlessLazyBlinkerKeepsReversing) {
  QUAD_MESH quad(0xffffffffu);
  MC_BOT_LAZY_BLINKER blinker(&quad.mesh, 1, 0.5f, 0, 0);
  blinker.fStart(0, 0.25f);
  fSetStep(0.25f);
  std::vector<std::uint32_t> alphas;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(fUpdate(blinker), 0);
    alphas.push_back(quad.fColour() >> 24);
  }
  // delay, fade out (p = 0, 0.5), reverse (no hold), fade in from 128 (p = 0,
  // 0.5), reverse, fade out from 192, ...
  const std::vector<std::uint32_t> expected = {255, 255, 128, 128, 128, 192, 192, 192, 96, 96};
  EXPECT_EQ(alphas, expected);
}

}  // namespace
