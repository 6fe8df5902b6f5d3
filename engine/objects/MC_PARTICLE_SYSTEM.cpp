/*
 * Runs point-sprite particles on a doubly linked active list. Each update ages every live particle
 * (colour, gravity, movement) and moves dead ones to a free list, which the same update deletes.
 * It also births at most one particle once the emission timer reaches the period. A birth copies
 * the template, places the copy in the emitter area and turns its velocity within the spread. A
 * non-zero right edge marks a rectangular emitter; otherwise left/top is a circle's centre.
 * Drawing batches consecutive systems that share texture, key and transform.
 */
#include "engine/objects/MC_PARTICLE_SYSTEM.h"

#include <cmath>
#include <vector>

#include "engine/core/MC_RANDOM.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/render/MC_RENDERER.h"

namespace MRV {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Draws from the shared generator; without one every draw is its low end.
float fRandomFloat(float low, float high) { return mcRANDOM ? mcRANDOM->fGetFloat(low, high) : low; }
int fRandomInt(int low, int high) { return mcRANDOM ? mcRANDOM->fGetInt(low, high) : low; }

}  // namespace

// The maximum stays 0 here, so timed births and fEmitParticle make nothing until it is set.
MC_PARTICLE_SYSTEM::MC_PARTICLE_SYSTEM() { mTemplate.color.fSetARGB(0xffffffffu); }

// Gravity and base velocity both point along +y. Frequency and period 1 give one timed birth per
// second.
MC_PARTICLE_SYSTEM::MC_PARTICLE_SYSTEM(MC_TEXTURE* texture, const MS_PARTICLE* particleTemplate)
    : mMaximum(DEFAULT_MAXIMUM),
      mGravity(0.0f, 140.0f, 0.0f),
      mVelocity(0.0f, 150.0f, 0.0f),
      mStartColor(0xffffffffu),
      mAverageColor(0xff00ff00u),
      mEndColor(0x88fff700u),
      mKey(DEFAULT_KEY),
      mFrequency(1.0f),
      mPeriod(1.0f) {
  fSetTexture(texture);
  if (particleTemplate) {
    // The sprite part is copied as a slice, then the particle-only fields one by one.
    static_cast<MS_POINT_SPRITE&>(mTemplate) = *particleTemplate;
    mTemplate.life = particleTemplate->life;
    mTemplate.lifetime = particleTemplate->lifetime;
    mTemplate.velocity = particleTemplate->velocity;
    for (int i = 0; i < 3; ++i) mTemplate.extra[i] = particleTemplate->extra[i];
  } else {
    // Without a template, the sprite size is the texture height, which is 0 without a texture.
    mTemplate.size = static_cast<float>(mTextureHeight);
    mTemplate.color.fSetARGB(mStartColor.fToARGB());
    mTemplate.life = 1.0f;
    // Life falls by dt / lifetime, so with lifetime 2 it goes from 1 to below 0 in just over two
    // seconds.
    mTemplate.lifetime = 2.0f;
    mTemplate.velocity = mVelocity;
  }
  mTemplate.next = nullptr;
  mTemplate.previous = nullptr;
}

// Members that fCopySettings leaves alone keep their initial values: no particles, count 0, step
// 0.
MC_PARTICLE_SYSTEM::MC_PARTICLE_SYSTEM(const MC_PARTICLE_SYSTEM& other) { fCopySettings(other); }

MC_PARTICLE_SYSTEM& MC_PARTICLE_SYSTEM::operator=(const MC_PARTICLE_SYSTEM& other) {
  if (this != &other) {
    // Own particles are freed first, since the copy brings none and the old lists would otherwise
    // be lost.
    fClear();
    fCopySettings(other);
  }
  return *this;
}

MC_PARTICLE_SYSTEM::~MC_PARTICLE_SYSTEM() { fClear(); }

void MC_PARTICLE_SYSTEM::fCopySettings(const MC_PARTICLE_SYSTEM& other) {
  mMaximum = other.mMaximum;
  mGravity = other.mGravity;
  mVelocity = other.mVelocity;
  mSpread = other.mSpread;
  mStartColor = other.mStartColor;
  mAverageColor = other.mAverageColor;
  mEndColor = other.mEndColor;
  mKey = other.mKey;
  mTemplate = other.mTemplate;
  mTemplate.next = nullptr;
  mTemplate.previous = nullptr;
  mTransform = other.mTransform;
  mBurstTimer = other.mBurstTimer;
  mEmitting = other.mEmitting;
  mFrequency = other.mFrequency;
  mPeriod = other.mPeriod;
  mEmissionTimer = other.mEmissionTimer;
  mTexture = other.mTexture;
  mTextureHeight = other.mTextureHeight;
  mLeft = other.mLeft;
  mTop = other.mTop;
  mRight = other.mRight;
  mBottom = other.mBottom;
  mRadius = other.mRadius;
}

void MC_PARTICLE_SYSTEM::fSetEmitterRect(float cx, float cy, float width, float height) {
  mLeft = cx - width / 2.0f;
  mTop = cy - height / 2.0f;
  mRight = cx + width / 2.0f;
  mBottom = cy + height / 2.0f;
  mRadius = 0.0f;
}

// Zeroing right and bottom is what marks the emitter as a circle.
void MC_PARTICLE_SYSTEM::fSetEmitterCircle(float cx, float cy, float radius) {
  mLeft = cx;
  mTop = cy;
  mRight = 0.0f;
  mBottom = 0.0f;
  mRadius = radius;
}

void MC_PARTICLE_SYSTEM::fSetEmitterPosition(float x, float y) {
  // Here a rectangle is recognised only when both right and bottom are non-zero. Otherwise (x, y)
  // becomes a circle centre with the current radius.
  if (mRight != 0.0f && mBottom != 0.0f)
    fSetEmitterRect(x, y, mRight - mLeft, mBottom - mTop);
  else
    fSetEmitterCircle(x, y, mRadius);
}

void MC_PARTICLE_SYSTEM::fMoveEmitterBy(float dx, float dy) {
  mLeft += dx;
  mTop += dy;
  // A circle's zero right and bottom stay zero, so it stays a circle.
  if (mRight != 0.0f) mRight += dx;
  if (mBottom != 0.0f) mBottom += dy;
}

void MC_PARTICLE_SYSTEM::fMoveEmitterTo(float x, float y) {
  // A rectangle is centred on the point with its size kept; the circle's
  // formula alone would put a rectangle's centre off the point.
  if (fIsRectEmitter()) {
    fSetEmitterRect(x, y, mRight - mLeft, mBottom - mTop);
    return;
  }
  // For a circle this moves by (x - left, y - top). For example, centre (100, 50) to (120, 80)
  // moves by (20, 30).
  fMoveEmitterBy(x - mLeft + mRight / 2.0f, y - mTop + mBottom / 2.0f);
}

void MC_PARTICLE_SYSTEM::fSetFrequency(float frequency) {
  mFrequency = frequency;
  // For example, frequency 20 gives a period of 0.05 s.
  mPeriod = 1.0f / frequency;
}

void MC_PARTICLE_SYSTEM::fSetTexture(MC_TEXTURE* texture) {
  mTexture = texture;
  mTextureHeight = texture ? texture->fGetSize().y : 0;
}

void MC_PARTICLE_SYSTEM::fBurst(float seconds) {
  // fUpdate counts the timer down and turns emission off when it runs out.
  mBurstTimer = seconds > 0.0f ? seconds : 0.1f;
  mEmitting = true;
}

void MC_PARTICLE_SYSTEM::fEmitParticle() {
  mEmitting = true;
  // The timer is set to the period first, so if the maximum blocks this birth, the next step can
  // make one as soon as room frees up.
  mEmissionTimer = mPeriod;
  if (mCount >= mMaximum) return;
  fBirth();
  mEmissionTimer = 0.0f;
}

void MC_PARTICLE_SYSTEM::fEmitCount(int n) {
  // This stops early once emission is off and does not check the maximum.
  for (int i = 0; i < n && mEmitting; ++i) fBirth();
}

void MC_PARTICLE_SYSTEM::fEmitAt(int n, int x, int y) {
  // With radius 0, every particle starts exactly at (x, y); the saved area is put back afterwards.
  const float area[5] = {mLeft, mTop, mRight, mBottom, mRadius};
  fSetEmitterCircle(static_cast<float>(x), static_cast<float>(y), 0.0f);
  fEmitCount(n);
  mLeft = area[0];
  mTop = area[1];
  mRight = area[2];
  mBottom = area[3];
  mRadius = area[4];
}

void MC_PARTICLE_SYSTEM::fBirth() {
  // Each particle is a fresh allocation; retired ones are deleted in the same update, not reused.
  MS_PARTICLE* particle = new MS_PARTICLE(mTemplate);
  // The start colour replaces whatever colour the template had.
  particle->color.fSetARGB(mStartColor.fToARGB());
  fPlaceParticle(particle);
  fAimParticle(particle);
  fInitParticle(particle);
  particle->previous = nullptr;
  // New particles go to the head, so the list runs newest first.
  particle->next = mActive;
  if (mActive) mActive->previous = particle;
  mActive = particle;
  ++mCount;
}

void MC_PARTICLE_SYSTEM::fPlaceParticle(MS_PARTICLE* particle) {
  if (!fIsRectEmitter()) {
    // The radius is drawn uniformly, so particles crowd towards the centre.
    const float r = fRandomFloat(0.0f, mRadius);
    const float a = fRandomFloat(0.0f, kTwoPi);
    particle->x = mLeft + std::cos(a) * r;
    particle->y = mTop + std::sin(a) * r;
    return;
  }
  // The edges are truncated to int, so positions are whole numbers.
  particle->x = static_cast<float>(fRandomInt(static_cast<int>(mLeft), static_cast<int>(mRight)));
  particle->y = static_cast<float>(fRandomInt(static_cast<int>(mTop), static_cast<int>(mBottom)));
}

void MC_PARTICLE_SYSTEM::fAimParticle(MS_PARTICLE* particle) {
  // Turned by half the spread, then back by a random part of it: a turn
  // uniform in [-spread/2, +spread/2].
  const float half = mSpread / 2.0f;
  const float x1 = mVelocity.x * std::cos(half) - mVelocity.y * std::sin(half);
  const float y1 = mVelocity.x * std::sin(half) + mVelocity.y * std::cos(half);
  const float t = fRandomFloat(0.0f, mSpread);
  // Only x and y are turned; z keeps the template's velocity. A spread of 0 leaves the base
  // velocity unchanged.
  particle->velocity.x = x1 * std::cos(t) + y1 * std::sin(t);
  particle->velocity.y = -x1 * std::sin(t) + y1 * std::cos(t);
}

void MC_PARTICLE_SYSTEM::fInitParticle(MS_PARTICLE*) {}

void MC_PARTICLE_SYSTEM::fUpdateParticle(MS_PARTICLE*) {}

void MC_PARTICLE_SYSTEM::fAgeParticle(MS_PARTICLE* particle, float dt) {
  // For example, lifetime 2 and dt 0.5 lower life by 0.25.
  particle->life -= dt / particle->lifetime;
  const float life = particle->life;
  // From life 1 to 0.5 the colour blends start to average; from 0.5 to 0 it blends average to end.
  // Life 0.75 lands halfway from start to average.
  MS_COLORF colour = life > 0.5f ? mStartColor + (mAverageColor - mStartColor) * ((1.0f - life) * 2.0f)
                                 : mAverageColor + (mEndColor - mAverageColor) * (1.0f - 2.0f * life);
  particle->color.fSetARGB(colour.fToARGB());
  // Velocity changes before position, so gravity affects this step's movement.
  particle->velocity += mGravity * dt;
  particle->x += particle->velocity.x * dt;
  particle->y += particle->velocity.y * dt;
  particle->z += particle->velocity.z * dt;
  fUpdateParticle(particle);
}

void MC_PARTICLE_SYSTEM::fRetire(MS_PARTICLE* particle) {
  // Next is read before the particle's links are rewritten below.
  MS_PARTICLE* next = particle->fNext();
  if (particle->previous)
    particle->previous->next = next;
  else
    mActive = next;
  if (next) next->previous = particle->previous;
  --mCount;
  particle->previous = nullptr;
  // Retired particles go to the head of the free list.
  particle->next = mFree;
  mFree = particle;
}

void MC_PARTICLE_SYSTEM::fStepParticles(float dt) {
  for (MS_PARTICLE* particle = mActive; particle;) {
    // Next is fetched first because fRetire relinks the particle onto the free list.
    MS_PARTICLE* next = particle->fNext();
    // A particle whose life went below 0 stays active until the next step, then is retired without
    // ageing again.
    if (particle->life < 0.0f)
      fRetire(particle);
    else
      fAgeParticle(particle, dt);
    particle = next;
  }
  mEmissionTimer += dt;
  // At most one timed birth per step, and any overshoot of the timer is dropped. For example,
  // frequency 100 at 60 steps a second gives 60 births a second.
  if (mEmitting && mCount < mMaximum && mEmissionTimer >= mPeriod) {
    fBirth();
    mEmissionTimer = 0.0f;
  }
}

void MC_PARTICLE_SYSTEM::fUpdate() {
  // The step is stored so subclass hooks can read it.
  mStep = gFrameStep.load();
  fStepParticles(mStep);
  fFreeList(mFree);
  // A burst timer of 0 means no burst is running, and emission is left as fStart or fStop set it.
  if (mBurstTimer != 0.0f) {
    mBurstTimer -= mStep;
    if (mBurstTimer <= 0.0f) {
      mEmitting = false;
      mBurstTimer = 0.0f;
    }
  }
}

void MC_PARTICLE_SYSTEM::fDraw() {
  MC_PARTICLE_SYSTEM* const self[] = {this};
  fDrawInOrder(self);
}

void MC_PARTICLE_SYSTEM::fDrawInOrder(std::span<MC_PARTICLE_SYSTEM* const> systems) {
  // Without a renderer nothing is drawn.
  if (!mcRENDERER) return;
  // Kept from draw to draw (the main thread's alone), so that no frame allocates.
  static std::vector<const MS_POINT_SPRITE*> lists;
  for (size_t first = 0; first < systems.size();) {
    const MC_PARTICLE_SYSTEM& lead = *systems[first];
    lists.clear();
    size_t next = first;
    // A run lasts while texture, key value and transform pointer all match those of the run's
    // first system.
    for (; next < systems.size(); ++next) {
      const MC_PARTICLE_SYSTEM& one = *systems[next];
      if (one.mTexture != lead.mTexture || one.mKey.value != lead.mKey.value ||
          one.mTransform != lead.mTransform)
        break;
      // Each system adds its active list head, so a run is one draw of several lists.
      lists.push_back(one.mActive);
    }
    // Without a transform, a default transform is used as the world.
    const MS_TRANSFORM3 world =
        lead.mTransform ? lead.mTransform->fGetWorld(false, false, false) : MS_TRANSFORM3();
    mcRENDERER->fSetWorldTransform(&world);
    mcRENDERER->fDrawPointSprites(lists, lead.mTexture, &lead.mKey);
    // The next run starts at the first system that did not match.
    first = next;
  }
}

void MC_PARTICLE_SYSTEM::fFreeList(MS_PARTICLE*& list) {
  while (list) {
    MS_PARTICLE* next = list->fNext();
    delete list;
    list = next;
  }
}

void MC_PARTICLE_SYSTEM::fClear() {
  fFreeList(mActive);
  fFreeList(mFree);
  // Both lists are empty now, so the count restarts at 0.
  mCount = 0;
}

}  // namespace MRV
