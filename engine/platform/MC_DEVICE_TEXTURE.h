#pragma once

#include <cstdint>
#include <vector>

namespace MRV {

// A texture made by a drawing device. Any thread may create, fill or free one;
// the pixels wait here (A8R8G8B8, rows top first, no padding) until the device
// puts them on the graphics card on its own thread, and one freed on another
// thread lives until that thread's next begin-scene. The device owns the handle.
class MC_DEVICE_TEXTURE {
 public:
  int width = 0;
  int height = 0;
  unsigned usage = 0;
  std::vector<uint8_t> pendingPixels;  // waiting for upload
  bool uploadPending = false;
  unsigned glTexture = 0;       // card-side name, 0 until uploaded
  unsigned glFramebuffer = 0;   // render targets only
  unsigned glDepthStencil = 0;  // render targets only
};

}  // namespace MRV
