#pragma once

#include <vector>

#include "engine/platform/MC_DEVICE.h"

namespace MRV {

// Makes drawing devices for a window and answers questions about the display
// (the object the renderer creates first and keeps until it releases). The
// window is the platform layer's opaque native handle.
class MC_DEVICE_FACTORY {
 public:
  virtual ~MC_DEVICE_FACTORY() = default;
  virtual int fCreateDevice(int deviceType, void* window, unsigned behaviour, const MS_PRESENT_PARAMS& params,
                            MC_DEVICE** device) = 0;
  virtual MS_DISPLAY_MODE fGetDesktopMode() = 0;
  virtual void fGetDisplayModes(std::vector<MS_DISPLAY_MODE>& modes) = 0;
  // A message box without owner window (an OK button).
  virtual void fShowError(const char* caption, const char* text) = 0;

  // The factory the renderer uses: the OpenGL one unless another maker was
  // installed (tests install a recording one). Null when none can be made.
  using MAKER = MC_DEVICE_FACTORY* (*)();
  static MC_DEVICE_FACTORY* fCreate();
  static void fSetMaker(MAKER maker);
};

}  // namespace MRV
