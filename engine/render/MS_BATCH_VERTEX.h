#pragma once

#include <cstddef>

#include "engine/core/MS_COLOR.h"

namespace MRV {

// The vertex the renderer's batches hand the drawing device (24 bytes):
// position, packed 0xAARRGGBB colour, texture coordinates. It is the mesh
// vertex without the normal, which nothing draws with; the renderer writes
// it, already placed in the world, straight into the device's stream.
struct MS_BATCH_VERTEX {
  float x = 0, y = 0, z = 0;
  MS_COLOR color;
  float u = 0, v = 0;
};

static_assert(sizeof(MS_BATCH_VERTEX) == 24, "the device reads 24-byte batch vertices");
static_assert(offsetof(MS_BATCH_VERTEX, color) == 12 && offsetof(MS_BATCH_VERTEX, u) == 16,
              "the device's layout of FVF_VERTEX2D");

}  // namespace MRV
