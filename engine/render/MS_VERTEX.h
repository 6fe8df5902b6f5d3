#pragma once

#include <cstddef>

#include "engine/core/MS_COLOR.h"

namespace MRV {

// The one vertex format of the engine (36 bytes): position, normal, packed
// 0xAARRGGBB colour, texture coordinates. Its memory image is what the
// drawing device reads.
struct MS_VERTEX {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
  MS_COLOR color;
  float u = 0, v = 0;

  void fSetPosition(float px, float py, float pz) {
    x = px;
    y = py;
    z = pz;
  }
  void fSetColor(uint32_t argb) { color.fSetARGB(argb); }
  uint32_t fGetColor() const { return color.fToARGB(); }
  void fSetUv(float pu, float pv) {
    u = pu;
    v = pv;
  }
};

static_assert(sizeof(MS_COLOR) == 4, "packed colour is 4 bytes");
static_assert(sizeof(MS_VERTEX) == 36, "the device reads 36-byte vertices");

// The point-sprite vertex (20 bytes): position, size in pixels, packed colour;
// records of a particle system begin with it and link to the next record.
struct MS_POINT_SPRITE {
  float x = 0, y = 0, z = 0;
  float size = 1;
  MS_COLOR color;
  MS_POINT_SPRITE* next = nullptr;
};

static_assert(offsetof(MS_POINT_SPRITE, next) >= 20, "the first 20 bytes are the device's point vertex");

}  // namespace MRV
