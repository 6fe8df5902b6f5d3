/*
 * Gives each new particle the start size, then on each update grows it toward the end size and
 * pushes its velocity along and across its heading.
 */
#include "engine/objects/MC_PARTICLE_SYSTEM_EX.h"

namespace MRV {

MC_PARTICLE_SYSTEM_EX::MC_PARTICLE_SYSTEM_EX(MC_TEXTURE* texture, const MS_PARTICLE* particleTemplate)
    : MC_PARTICLE_SYSTEM(texture, particleTemplate) {}

void MC_PARTICLE_SYSTEM_EX::fInitParticle(MS_PARTICLE* particle) { particle->size = mStartSize; }

void MC_PARTICLE_SYSTEM_EX::fUpdateParticle(MS_PARTICLE* particle) {
  // Linear growth: with start 4, end 20, lifetime 2 and mStep 0.5, size gains 4 per update.
  particle->size += (mEndSize - mStartSize) * mStep / particle->lifetime;
  MS_VECTOR3 d = particle->velocity;
  d.fNormalize();
  particle->velocity += d * (mRadial * mStep);
  // (-d.y, d.x) is d turned a quarter turn in the xy plane.
  particle->velocity += MS_VECTOR3(-d.y, d.x, d.z) * (mTangential * mStep);
}

}  // namespace MRV
