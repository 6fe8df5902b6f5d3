#pragma once

#include "engine/core/MS_VECTOR3.h"
#include "engine/render/MS_VERTEX.h"

namespace MRV {

// One particle of a particle system. It begins with the renderer's
// point-sprite vertex (position, size, colour, next), so the system's active
// list can be handed to the point-sprite draw as it is. The system owns it.
struct MS_PARTICLE : MS_POINT_SPRITE {
  float life = 1.0f;                    // 1 at birth, below 0 once dead
  float lifetime = 2.0f;                // seconds
  MS_VECTOR3 velocity;                  // pixels per second
  float extra[3] = {0.0f, 0.0f, 0.0f};  // carried from the template, unused
  MS_PARTICLE* previous = nullptr;

  MS_PARTICLE* fNext() const { return static_cast<MS_PARTICLE*>(next); }
};

}  // namespace MRV
