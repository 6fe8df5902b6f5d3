/*
 * Tests MC_PARTICLE_SYSTEM and MC_PARTICLE_SYSTEM_EX: defaults, periodic and explicit emission,
 * emitter shapes, colour and motion over a particle's life, unlinking dead particles, copying, and
 * drawing through a recording device. StepGuard sets the global frame step for a scope. Seeded
 * MC_RANDOM instances make births repeatable. fParticles walks the active list from its head
 * through fNext; the head is the newest particle.
 */
#include "engine/objects/MC_PARTICLE_SYSTEM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/MC_RANDOM.h"
#include "engine/objects/MC_PARTICLE_SYSTEM_EX.h"
#include "engine/objects/SpriteWorld.h"
#include "engine/platform/MC_TIMER.h"

using namespace MRV;

namespace {

constexpr float kSixtieth = 1.0f / 60.0f;

// Sets gFrameStep for its scope and always resets it to 0, not to the value it replaced.
struct StepGuard {
  explicit StepGuard(float step) { gFrameStep = step; }
  ~StepGuard() { gFrameStep = 0.0f; }
};

std::vector<MS_PARTICLE*> fParticles(const MC_PARTICLE_SYSTEM& system) {
  std::vector<MS_PARTICLE*> out;
  for (MS_PARTICLE* p = system.fGetActive(); p; p = p->fNext()) out.push_back(p);
  return out;
}

// No image data, size 8×12; a fresh system takes its template particle size from the height 12.
MC_TEXTURE gTexture(nullptr, MS_POINT2I(8, 12));

// 0xAARRGGBB channels within one step of each other.
void fExpectColourNear(uint32_t actual, uint32_t expected) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xff);
    const int e = static_cast<int>((expected >> shift) & 0xff);
    EXPECT_LE(std::abs(a - e), 1) << std::hex << actual << " vs " << expected;
  }
}

}  // namespace

TEST(ParticleSystem, DefaultsOfAFreshSystem) {
  MC_PARTICLE_SYSTEM system(&gTexture, nullptr);
  EXPECT_EQ(system.fGetMaximum(), 8096);
  EXPECT_EQ(system.fGetGravity(), MS_VECTOR3(0, 140, 0));
  EXPECT_EQ(system.fGetVelocity(), MS_VECTOR3(0, 150, 0));
  EXPECT_EQ(system.fGetSpread(), 0.0f);
  EXPECT_EQ(system.fGetStartColor().fToARGB(), 0xffffffffu);
  EXPECT_EQ(system.fGetAverageColor().fToARGB(), 0xff00ff00u);
  EXPECT_EQ(system.fGetEndColor().fToARGB(), 0x88fff700u);
  EXPECT_EQ(system.fGetKey().value, 0x3416u);
  EXPECT_FALSE(system.fIsEmitting());
  EXPECT_EQ(system.fGetFrequency(), 1.0f);
  EXPECT_EQ(system.fGetTextureHeight(), 12);
  EXPECT_EQ(system.fGetTemplate().size, 12.0f);
  EXPECT_EQ(system.fGetTemplate().lifetime, 2.0f);
  EXPECT_EQ(system.fGetTemplate().life, 1.0f);
  EXPECT_EQ(system.fGetTemplate().velocity, MS_VECTOR3(0, 150, 0));
  EXPECT_FALSE(system.fIsRectEmitter());

  MS_PARTICLE given;
  given.size = 3;
  given.lifetime = 0.5f;
  given.z = 7;
  // A given template replaces the defaults for the fields it sets.
  MC_PARTICLE_SYSTEM templated(&gTexture, &given);
  EXPECT_EQ(templated.fGetTemplate().size, 3.0f);
  EXPECT_EQ(templated.fGetTemplate().lifetime, 0.5f);
  EXPECT_EQ(templated.fGetTemplate().z, 7.0f);
}

TEST(ParticleSystem, PeriodicBirthsAtMostOnePerUpdate) {
  MC_RANDOM random(0);
  StepGuard step(kSixtieth);
  struct Case {
    float frequency;
    int updates;
    std::vector<int> birthUpdates;  // the updates that made a particle (first few)
    int total;
  } cases[] = {
      // The timer, summed in single precision, reaches 1.0 on the 61st update.
      {1.0f, 200, {61, 122, 183}, 3},
      // Above the update rate, one particle per update.
      {100.0f, 60, {1, 2, 3}, 60},
      {0.0f, 120, {}, 0},  // infinite period: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    MC_PARTICLE_SYSTEM system(&gTexture, nullptr);
    // A long lifetime keeps every particle alive, so the count only grows when one is born.
    system.fGetTemplate().lifetime = 100.0f;
    system.fSetFrequency(c.frequency);
    system.fStart();
    std::vector<int> births;
    for (int i = 1; i <= c.updates; ++i) {
      const int before = system.fGetCount();
      system.fUpdate();
      // ASSERT stops the case at the first update that makes more than one particle.
      ASSERT_LE(system.fGetCount() - before, 1);
      if (system.fGetCount() > before) births.push_back(i);
    }
    EXPECT_EQ(static_cast<int>(births.size()), c.total);
    for (size_t i = 0; i < c.birthUpdates.size() && i < births.size(); ++i)
      EXPECT_EQ(births[i], c.birthUpdates[i]);
  }
}

TEST(ParticleSystem, CircleBirthsDrawRadiusAngleThenSpreadFromTheSharedGenerator) {
  StepGuard step(0.0f);
  MC_RANDOM random(1234);
  // The twin replays the draws the system should make from the shared generator: radius, angle,
  // then spread, in that order.
  MC_RANDOM twin(1234);
  mcRANDOM = &random;
  MC_PARTICLE_SYSTEM system(&gTexture, nullptr);
  system.fSetEmitterCircle(200, 100, 40);
  system.fSetSpread(0.8f);
  system.fStart();
  for (int i = 0; i < 5; ++i) {
    system.fEmitCount(1);
    MS_PARTICLE* p = system.fGetActive();
    const float r = twin.fGetFloat(0, 40);
    const float a = twin.fGetFloat(0, 6.28318530717958647692f);
    const float t = twin.fGetFloat(0, 0.8f);
    EXPECT_NEAR(p->x, 200 + std::cos(a) * r, 1e-3);
    EXPECT_NEAR(p->y, 100 + std::sin(a) * r, 1e-3);
    // The velocity keeps its length and turns by 0.4 - t.
    const float turn = 0.4f - t;
    EXPECT_NEAR(p->velocity.x, -150 * std::sin(turn), 1e-2);
    EXPECT_NEAR(p->velocity.y, 150 * std::cos(turn), 1e-2);
    EXPECT_EQ(p->color.fToARGB(), 0xffffffffu);
    EXPECT_EQ(p->life, 1.0f);
  }
  // Equal generator states show the system drew nothing beyond the three numbers per particle.
  EXPECT_EQ(random.fGetState(), twin.fGetState());

  // Radius and spread 0 still draw three numbers per particle.
  system.fSetEmitterCircle(100, 50, 0);
  system.fSetSpread(0);
  system.fEmitCount(4);
  for (int i = 0; i < 12; ++i) twin.fGetFloat(0, 1);
  EXPECT_EQ(random.fGetState(), twin.fGetState());
  // Five earlier particles plus the four new ones.
  ASSERT_EQ(system.fGetCount(), 9);
  const std::vector<MS_PARTICLE*> newest = fParticles(system);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(newest[i]->x, 100.0f);
    EXPECT_EQ(newest[i]->y, 50.0f);
    EXPECT_EQ(newest[i]->velocity, MS_VECTOR3(0, 150, 0));
  }
}

TEST(ParticleSystem, RectangleBirthsLandOnWholePixelsInside) {
  MC_RANDOM random(7);
  MC_PARTICLE_SYSTEM system(&gTexture, nullptr);
  // The rectangle is given by centre and size.
  system.fSetEmitterRect(15.8f, 40.0f, 10.2f, 4.0f);  // x 10.7 .. 20.9, y 38 .. 42
  ASSERT_TRUE(system.fIsRectEmitter());
  system.fStart();
  system.fEmitCount(400);
  std::set<float> xs;
  for (MS_PARTICLE* p : fParticles(system)) {
    xs.insert(p->x);
    EXPECT_GE(p->y, 38.0f);
    EXPECT_LE(p->y, 41.0f);
    // Positions are floored, so x takes the whole values 10 through 19 and y stays between 38 and
    // 41.
    EXPECT_EQ(p->y, std::floor(p->y));
  }
  EXPECT_EQ(*xs.begin(), 10.0f);
  EXPECT_EQ(*xs.rbegin(), 19.0f);
  EXPECT_EQ(xs.size(), 10u);
}

TEST(ParticleSystem, ColourFadesThroughTheAverageAndMotionFollowsGravity) {
  MC_RANDOM random(0);
  MC_PARTICLE_SYSTEM system(&gTexture, nullptr);
  system.fGetTemplate().lifetime = 1.0f;
  system.fSetEmitterCircle(0, 0, 0);
  system.fSetStartColor(0xffffffffu);
  system.fSetAverageColor(0xff00ff00u);
  system.fSetEndColor(0x00ff0000u);
  system.fStart();
  // Emitted before StepGuard is set and then stopped, so the single particle is the only one.
  system.fEmitCount(1);
  system.fStop();
  MS_PARTICLE* p = system.fGetActive();
  StepGuard step(0.25f);
  struct Expect {
    float life;
    uint32_t color;
    float vy, y;
  } expected[] = {
      {0.75f, 0xff80ff80u, 185.0f, 46.25f},  // halfway start -> average
      {0.5f, 0xff00ff00u, 220.0f, 101.25f},  // the average itself
      {0.25f, 0x80808000u, 255.0f, 165.0f},  // halfway average -> end
      {0.0f, 0x00ff0000u, 290.0f, 237.5f},
  };
  for (const Expect& e : expected) {
    system.fUpdate();
    EXPECT_FLOAT_EQ(p->life, e.life);
    fExpectColourNear(p->color.fToARGB(), e.color);
    EXPECT_FLOAT_EQ(p->velocity.y, e.vy);
    EXPECT_FLOAT_EQ(p->y, e.y);
    EXPECT_EQ(p->x, 0.0f);
  }
  // Below 0 it is still moved (and drawn) in that update, retired on the next.
  system.fUpdate();
  EXPECT_EQ(system.fGetCount(), 1);
  EXPECT_FLOAT_EQ(p->life, -0.25f);
  fExpectColourNear(p->color.fToARGB(), 0x00ff0000u);  // clamped
  system.fUpdate();
  EXPECT_EQ(system.fGetCount(), 0);
  EXPECT_EQ(system.fGetActive(), nullptr);
}

// At a 0.5 s step, the lifetime-1 particles fall to 0.5, 0, −0.5 and are retired on the fourth
// update. The lifetime-5 ones lose 0.1 per update and survive.
TEST(ParticleSystem, RetiringUnlinksFromAnyPlaceInTheList) {
  MC_RANDOM random(0);
  StepGuard step(0.5f);
  MC_PARTICLE_SYSTEM system(&gTexture, nullptr);
  system.fStart();
  // Lifetimes 1, 5, 1, 5, 1 from oldest to newest: the short ones die
  // together at the head, the middle and the tail.
  for (int i = 0; i < 5; ++i) {
    // The template is changed before each single emission, so each particle takes the lifetime
    // current at its birth.
    system.fGetTemplate().lifetime = i % 2 ? 5.0f : 1.0f;
    system.fEmitCount(1);
  }
  system.fStop();
  for (int i = 0; i < 4; ++i) system.fUpdate();
  ASSERT_EQ(system.fGetCount(), 2);
  std::vector<MS_PARTICLE*> left = fParticles(system);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0]->lifetime, 5.0f);
  EXPECT_EQ(left[1]->lifetime, 5.0f);
  // After unlinking, the survivors' previous pointers are relinked: the head has none and the
  // second points at the head.
  EXPECT_EQ(left[0]->previous, nullptr);
  EXPECT_EQ(left[1]->previous, left[0]);
}

TEST(ParticleSystem, BurstsMaximumAndExplicitEmission) {
  MC_RANDOM random(0);
  StepGuard step(kSixtieth);
  MC_PARTICLE_SYSTEM system(&gTexture, nullptr);
  // A burst turns emission on and starts a 0.1 s burst timer, which counts down until emission
  // stops.
  system.fBurst(0);
  EXPECT_TRUE(system.fIsEmitting());
  EXPECT_FLOAT_EQ(system.fGetBurstTimer(), 0.1f);
  int updates = 0;
  while (system.fIsEmitting() && updates < 100) {
    system.fUpdate();
    ++updates;
  }
  // 0.1 s at 60 updates a second: 0.1f is a hair above six steps of 1/60f,
  // so the seventh update ends it.
  EXPECT_EQ(updates, 7);
  EXPECT_EQ(system.fGetBurstTimer(), 0.0f);

  // The maximum holds for periodic emission and fEmitParticle, not fEmitCount.
  system.fSetMaximum(3);
  system.fSetFrequency(1000);
  system.fStart();
  for (int i = 0; i < 10; ++i) system.fUpdate();
  // At 1000 per second the system would make one particle per update, but the maximum holds the
  // count at 3.
  EXPECT_EQ(system.fGetCount(), 3);
  system.fEmitParticle();
  EXPECT_EQ(system.fGetCount(), 3);
  // A refused fEmitParticle still resets the emission timer to a full period.
  EXPECT_FLOAT_EQ(system.fGetEmissionTimer(), system.fGetPeriod());
  system.fEmitCount(4);
  // fEmitCount ignores the maximum: 3 + 4.
  EXPECT_EQ(system.fGetCount(), 7);
  // Explicit emission needs emission on.
  system.fStop();
  system.fEmitCount(2);
  EXPECT_EQ(system.fGetCount(), 7);
  system.fSetMaximum(100);
  system.fEmitParticle();
  // After fStop, fEmitCount adds nothing, but fEmitParticle turns emission back on, adds one and
  // clears the timer.
  EXPECT_TRUE(system.fIsEmitting());
  EXPECT_EQ(system.fGetCount(), 8);
  EXPECT_EQ(system.fGetEmissionTimer(), 0.0f);
  system.fClear();
  EXPECT_EQ(system.fGetCount(), 0);
}

TEST(ParticleSystem, EmitAtUsesOnePointAndKeepsTheArea) {
  MC_RANDOM random(0);
  MC_PARTICLE_SYSTEM system(&gTexture, nullptr);
  system.fSetEmitterRect(50, 60, 20, 10);
  system.fStart();
  system.fEmitAt(3, 300, 200);
  for (MS_PARTICLE* p : fParticles(system)) {
    EXPECT_EQ(p->x, 300.0f);
    EXPECT_EQ(p->y, 200.0f);
  }
  EXPECT_EQ(system.fGetCount(), 3);
  // The area is unchanged: left 50 − 20/2 = 40, bottom 60 + 10/2 = 65.
  EXPECT_EQ(system.fGetLeft(), 40.0f);
  EXPECT_EQ(system.fGetBottom(), 65.0f);
}

TEST(ParticleSystem, EmitterMovesKeepTheirShape) {
  MC_PARTICLE_SYSTEM system(&gTexture, nullptr);
  system.fSetEmitterCircle(5, 5, 3);
  // For a circle, left and top read the centre and the radius is kept through every move.
  system.fMoveEmitterTo(30, 40);
  EXPECT_EQ(system.fGetLeft(), 30.0f);
  EXPECT_EQ(system.fGetTop(), 40.0f);
  EXPECT_EQ(system.fGetRadius(), 3.0f);
  EXPECT_FALSE(system.fIsRectEmitter());
  system.fMoveEmitterBy(-10, 2);
  EXPECT_EQ(system.fGetLeft(), 20.0f);
  EXPECT_EQ(system.fGetRight(), 0.0f);
  system.fSetEmitterPosition(7, 8);
  EXPECT_EQ(system.fGetLeft(), 7.0f);
  EXPECT_EQ(system.fGetRadius(), 3.0f);

  // A rectangle moved to a point is centred on it with its size kept.
  system.fSetEmitterRect(512, 384, 100, 20);
  system.fMoveEmitterTo(100, 50);
  // Centre (100, 50) with size 100×20 gives left 50, right 150, top 40, bottom 60.
  EXPECT_EQ(system.fGetLeft(), 50.0f);
  EXPECT_EQ(system.fGetRight(), 150.0f);
  EXPECT_EQ(system.fGetTop(), 40.0f);
  EXPECT_EQ(system.fGetBottom(), 60.0f);
  system.fMoveEmitterBy(10, 10);
  EXPECT_EQ(system.fGetLeft(), 60.0f);
  EXPECT_EQ(system.fGetBottom(), 70.0f);
  system.fSetEmitterPosition(0, 0);
  // fSetEmitterPosition also centres: 0 − 50 and 0 + 10.
  EXPECT_EQ(system.fGetLeft(), -50.0f);
  EXPECT_EQ(system.fGetBottom(), 10.0f);
}

TEST(ParticleSystem, ExtendedParticlesGrowAndAccelerateAlongAndAcross) {
  MC_RANDOM random(0);
  MC_PARTICLE_SYSTEM_EX system(&gTexture, nullptr);
  EXPECT_EQ(system.fGetStartSize(), 4.0f);
  EXPECT_EQ(system.fGetEndSize(), 20.0f);
  system.fSetGravity(MS_VECTOR3(0, 0, 0));
  system.fStart();
  system.fEmitCount(1);
  MS_PARTICLE* p = system.fGetActive();
  EXPECT_EQ(p->size, 4.0f);
  {
    StepGuard step(kSixtieth);
    for (int i = 0; i < 60; ++i) system.fUpdate();
    // Size grows linearly from 4 to 20 over the default 2 s lifetime: 12 at 1 s, 20 at 2 s.
    EXPECT_NEAR(p->size, 12.0f, 1e-3);
    for (int i = 0; i < 60; ++i) system.fUpdate();
    EXPECT_NEAR(p->size, 20.0f, 1e-3);
  }
  system.fClear();
  system.fSetRadialAcceleration(10);
  system.fSetTangentialAcceleration(4);
  system.fEmitCount(1);
  p = system.fGetActive();
  // In the same scope as the earlier guard, so this 1 s step stays in force to the end of the
  // test.
  StepGuard step(1.0f);
  system.fUpdate();
  // Direction (0, 1): radial adds (0, 10), tangential adds (-1, 0) * 4.
  EXPECT_FLOAT_EQ(p->velocity.x, -4.0f);
  EXPECT_FLOAT_EQ(p->velocity.y, 160.0f);
  // A particle at rest stays at rest.
  system.fSetVelocity(MS_VECTOR3(0, 0, 0));
  system.fClear();
  system.fEmitCount(1);
  system.fStop();
  system.fUpdate();
  ASSERT_EQ(system.fGetCount(), 1);
  EXPECT_EQ(system.fGetActive()->velocity, MS_VECTOR3(0, 0, 0));
}

TEST(ParticleSystem, CopiesTakeTheSettingsButNoParticles) {
  MC_RANDOM random(0);
  MS_TRANSFORM3 transform;
  MC_PARTICLE_SYSTEM_EX system(&gTexture, nullptr);
  system.fSetEmitterRect(10, 10, 4, 4);
  system.fSetFrequency(5);
  system.fSetEndSize(9);
  system.fSetTransform(&transform);
  system.fStart();
  system.fEmitCount(3);
  // The copy takes the settings, the emitting state and the transform pointer, but no particles.
  // Left 10 − 4/2 = 8.
  MC_PARTICLE_SYSTEM_EX copy(system);
  EXPECT_EQ(copy.fGetCount(), 0);
  EXPECT_EQ(copy.fGetActive(), nullptr);
  EXPECT_EQ(copy.fGetFrequency(), 5.0f);
  EXPECT_EQ(copy.fGetEndSize(), 9.0f);
  EXPECT_EQ(copy.fGetLeft(), 8.0f);
  EXPECT_EQ(copy.fGetTransform(), &transform);
  EXPECT_TRUE(copy.fIsEmitting());
  copy.fEmitCount(2);
  // Assignment also drops the copy's own two particles and leaves the source's three untouched.
  copy = system;
  EXPECT_EQ(copy.fGetCount(), 0);
  EXPECT_EQ(system.fGetCount(), 3);
}

TEST(ParticleSystem, DrawHandsTheLivingParticlesToThePointSpriteDraw) {
  sprite_test::SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  MC_RANDOM random(0);
  MC_PARTICLE_SYSTEM system(world.fDefaultTexture(), nullptr);
  MS_TRANSFORM3 transform;
  transform.fSetPosition(30, 40, 0);
  system.fSetTransform(&transform);
  system.fStart();
  // 700 points need several draws; the test sums the point-list counts across all of them.
  system.fEmitCount(700);  // more than one chunk of the point buffer
  ASSERT_EQ(world.renderer->fBeginFrame(), 1);
  RecordingDevice* device = RecordingDevice::gLast;
  device->fClearLog();
  system.fDraw();
  unsigned drawn = 0;
  for (const RecordingDevice::Entry& e : device->fEntries("draw"))
    if (e.a == PT_POINTLIST) drawn += e.c;
  EXPECT_EQ(drawn, 700u);
  // The system's transform is set as the world matrix, so its translation row holds (30, 40).
  EXPECT_FLOAT_EQ(world.renderer->fGetCurrentWorld().m[3][0], 30.0f);
  EXPECT_FLOAT_EQ(world.renderer->fGetCurrentWorld().m[3][1], 40.0f);
  world.renderer->fEndFrame();
}

// Systems drawn in order go to the card run by run: neighbours of one
// texture, key and placement share a draw (their points in order), and a
// change of any of the three starts the next.
TEST(ParticleSystem, SystemsInARowOfOneTextureKeyAndPlacementShareADraw) {
  sprite_test::SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  MC_RANDOM random(0);
  MS_TRANSFORM3 elsewhere;
  elsewhere.fSetPosition(30, 40, 0);
  // Six copies of one system share the default texture, key and placement until they are changed
  // below: system 3 gets another texture, system 4 another placement, and system 5 that placement
  // plus a different key.
  std::vector<MC_PARTICLE_SYSTEM> systems(6, MC_PARTICLE_SYSTEM(world.fDefaultTexture(), nullptr));
  systems[3].fSetTexture(&gTexture);
  systems[4].fSetTransform(&elsewhere);
  systems[5].fSetTransform(&elsewhere);
  systems[5].fGetKey().fSetAddressing(1);
  for (MC_PARTICLE_SYSTEM& system : systems) {
    system.fStart();
    system.fEmitCount(3);
  }
  std::vector<MC_PARTICLE_SYSTEM*> order;
  for (MC_PARTICLE_SYSTEM& system : systems) order.push_back(&system);
  ASSERT_EQ(world.renderer->fBeginFrame(), 1);
  RecordingDevice* device = RecordingDevice::gLast;
  device->fClearLog();
  MC_PARTICLE_SYSTEM::fDrawInOrder(order);
  std::vector<unsigned> drawn;
  for (const RecordingDevice::Entry& e : device->fEntries("draw"))
    if (e.a == PT_POINTLIST) drawn.push_back(e.c);
  // Systems 0–2 share one draw of 9 points; systems 3, 4 and 5 each start a new run.
  EXPECT_EQ(drawn, (std::vector<unsigned>{9, 3, 3, 3}));
  EXPECT_FLOAT_EQ(world.renderer->fGetCurrentWorld().m[3][0], 30.0f) << "the last run's placement";
  world.renderer->fEndFrame();
}
