#pragma once

#include "engine/objects/MC_PARTICLE_SYSTEM.h"

namespace MRV {

// A particle system whose particles also grow from a start size to an end
// size over their lifetime and accelerate along (radial) and across
// (tangential) their direction of flight. Particle effects (G_PARTICLES)
// embed one.
class MC_PARTICLE_SYSTEM_EX : public MC_PARTICLE_SYSTEM {
 public:
  MC_PARTICLE_SYSTEM_EX(MC_TEXTURE* texture, const MS_PARTICLE* particleTemplate);
  MC_PARTICLE_SYSTEM_EX(const MC_PARTICLE_SYSTEM_EX& other) = default;
  MC_PARTICLE_SYSTEM_EX& operator=(const MC_PARTICLE_SYSTEM_EX& other) = default;

  void fSetStartSize(float size) { mStartSize = size; }
  void fSetEndSize(float size) { mEndSize = size; }
  void fSetTangentialAcceleration(float a) { mTangential = a; }
  void fSetRadialAcceleration(float a) { mRadial = a; }
  float fGetStartSize() const { return mStartSize; }
  float fGetEndSize() const { return mEndSize; }
  float fGetTangentialAcceleration() const { return mTangential; }
  float fGetRadialAcceleration() const { return mRadial; }

 protected:
  void fInitParticle(MS_PARTICLE* particle) override;
  void fUpdateParticle(MS_PARTICLE* particle) override;

 private:
  float mStartSize = 4.0f;
  float mEndSize = 20.0f;
  float mTangential = 0.0f;
  float mRadial = 0.0f;
};

}  // namespace MRV
