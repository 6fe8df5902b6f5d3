#pragma once

#include <cstdint>
#include <span>

#include "engine/core/MS_COLORF.h"
#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR3.h"
#include "engine/objects/MS_PARTICLE.h"
#include "engine/render/MC_TEXTURE.h"
#include "engine/render/MS_RENDER_STATE.h"

namespace MRV {

// Point-sprite particles born in an emitter area (a rectangle, or a circle
// when the area's right edge is 0) with a velocity turned by a random angle
// within a spread; they fall under gravity, fade from a start colour through
// an average colour to an end colour over their lifetime and are recycled.
// Owned by a particle effect (G_PARTICLES) or whoever made it; it owns its
// particles but neither its texture nor its transform. Main thread only.
class MC_PARTICLE_SYSTEM {
 public:
  static constexpr int DEFAULT_MAXIMUM = 8096;
  // Alpha and additive blending, point filter, textured, point sprites.
  static constexpr uint32_t DEFAULT_KEY = 0x3416u;

  // The settings of a fresh system; a template, when given, replaces the
  // particle template's fields.
  MC_PARTICLE_SYSTEM(MC_TEXTURE* texture, const MS_PARTICLE* particleTemplate);
  // Builds the members only: no defaults, nothing to draw with.
  MC_PARTICLE_SYSTEM();
  // Copies every setting (emitter, timers, flags, transform, texture) but no
  // particles.
  MC_PARTICLE_SYSTEM(const MC_PARTICLE_SYSTEM& other);
  MC_PARTICLE_SYSTEM& operator=(const MC_PARTICLE_SYSTEM& other);
  virtual ~MC_PARTICLE_SYSTEM();

  // Emitter.
  void fSetEmitterRect(float cx, float cy, float width, float height);
  void fSetEmitterCircle(float cx, float cy, float radius);
  void fSetEmitterPosition(float x, float y);
  void fMoveEmitterBy(float dx, float dy);
  // A circle's centre, or a rectangle's centre (its size kept), goes to (x, y).
  void fMoveEmitterTo(float x, float y);
  bool fIsRectEmitter() const { return mRight != 0.0f; }
  float fGetLeft() const { return mLeft; }
  float fGetTop() const { return mTop; }
  float fGetRight() const { return mRight; }
  float fGetBottom() const { return mBottom; }
  float fGetRadius() const { return mRadius; }

  // Settings.
  void fSetFrequency(float frequency);
  float fGetFrequency() const { return mFrequency; }
  float fGetPeriod() const { return mPeriod; }
  void fSetTexture(MC_TEXTURE* texture);
  MC_TEXTURE* fGetTexture() const { return mTexture; }
  int fGetTextureHeight() const { return mTextureHeight; }
  void fSetTransform(MS_TRANSFORM3* transform) { mTransform = transform; }
  MS_TRANSFORM3* fGetTransform() const { return mTransform; }
  void fSetMaximum(int maximum) { mMaximum = maximum; }
  int fGetMaximum() const { return mMaximum; }
  void fSetGravity(const MS_VECTOR3& gravity) { mGravity = gravity; }
  const MS_VECTOR3& fGetGravity() const { return mGravity; }
  void fSetVelocity(const MS_VECTOR3& velocity) { mVelocity = velocity; }
  const MS_VECTOR3& fGetVelocity() const { return mVelocity; }
  void fSetSpread(float spread) { mSpread = spread; }
  float fGetSpread() const { return mSpread; }
  void fSetStartColor(uint32_t argb) { mStartColor = MS_COLORF(argb); }
  void fSetAverageColor(uint32_t argb) { mAverageColor = MS_COLORF(argb); }
  void fSetEndColor(uint32_t argb) { mEndColor = MS_COLORF(argb); }
  const MS_COLORF& fGetStartColor() const { return mStartColor; }
  const MS_COLORF& fGetAverageColor() const { return mAverageColor; }
  const MS_COLORF& fGetEndColor() const { return mEndColor; }
  MS_RENDER_STATE& fGetKey() { return mKey; }
  const MS_RENDER_STATE& fGetKey() const { return mKey; }
  MS_PARTICLE& fGetTemplate() { return mTemplate; }
  const MS_PARTICLE& fGetTemplate() const { return mTemplate; }

  // Emission.
  void fStart() { mEmitting = true; }
  void fStop() { mEmitting = false; }
  // Emits for the given seconds (0.1 when 0 or less).
  void fBurst(float seconds);
  bool fIsEmitting() const { return mEmitting; }
  float fGetBurstTimer() const { return mBurstTimer; }
  float fGetEmissionTimer() const { return mEmissionTimer; }
  // Turns emission on and makes one particle now, below the maximum.
  void fEmitParticle();
  // n particles at once while emitting, whatever the maximum.
  void fEmitCount(int n);
  // n particles at one point, the emitter area kept.
  void fEmitAt(int n, int x, int y);

  // Frame work.
  virtual void fUpdate();
  void fDraw();
  // Draws the systems in order, each run of them that shares texture, key
  // and placement as one list of points: the picture of drawing them one by
  // one, in fewer draws.
  static void fDrawInOrder(std::span<MC_PARTICLE_SYSTEM* const> systems);
  void fClear();
  int fGetCount() const { return mCount; }
  MS_PARTICLE* fGetActive() const { return mActive; }

 protected:
  virtual void fInitParticle(MS_PARTICLE* particle);
  virtual void fUpdateParticle(MS_PARTICLE* particle);

  // The frame step of the update in progress.
  float mStep = 0.0f;

 private:
  void fCopySettings(const MC_PARTICLE_SYSTEM& other);
  void fBirth();
  void fPlaceParticle(MS_PARTICLE* particle);
  void fAimParticle(MS_PARTICLE* particle);
  void fAgeParticle(MS_PARTICLE* particle, float dt);
  void fStepParticles(float dt);
  void fRetire(MS_PARTICLE* particle);
  static void fFreeList(MS_PARTICLE*& list);

  int mCount = 0;
  int mMaximum = 0;
  MS_VECTOR3 mGravity;
  MS_VECTOR3 mVelocity;
  float mSpread = 0.0f;
  MS_COLORF mStartColor;
  MS_COLORF mAverageColor;
  MS_COLORF mEndColor;
  MS_RENDER_STATE mKey;
  MS_PARTICLE mTemplate;
  MS_PARTICLE* mActive = nullptr;
  MS_PARTICLE* mFree = nullptr;
  MS_TRANSFORM3* mTransform = nullptr;
  float mBurstTimer = 0.0f;
  bool mEmitting = false;
  float mFrequency = 0.0f;
  float mPeriod = 0.0f;
  float mEmissionTimer = 0.0f;
  MC_TEXTURE* mTexture = nullptr;
  int mTextureHeight = 0;
  float mLeft = 0.0f;
  float mTop = 0.0f;
  float mRight = 0.0f;
  float mBottom = 0.0f;
  float mRadius = 0.0f;
};

}  // namespace MRV
