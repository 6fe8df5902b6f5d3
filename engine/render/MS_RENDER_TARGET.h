#pragma once

#include "engine/core/MS_MATRIX4.h"
#include "engine/platform/MC_DEVICE_TEXTURE.h"

namespace MRV {

// A texture the renderer can draw into, with the camera that frames it. The
// renderer owns the record and recreates its texture whenever the device is
// reset; fFreeRenderTarget deletes it.
struct MS_RENDER_TARGET {
  unsigned id = 0;
  int width = 0;
  int height = 0;
  MC_DEVICE_TEXTURE* texture = nullptr;
  // Made by fCreateLayer: a copy of the back buffer, never drawn into.
  bool layer = false;
  MS_MATRIX4* view = nullptr;
  MS_MATRIX4* projection = nullptr;
};

}  // namespace MRV
