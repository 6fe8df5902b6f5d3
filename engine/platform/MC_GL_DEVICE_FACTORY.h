#pragma once

#include "engine/platform/MC_DEVICE_FACTORY.h"

namespace MRV {

// Makes OpenGL devices on SDL windows and reads the display's modes. Only the
// hardware device kind can be made; the reference kind always fails, so the
// renderer's fallback chain ends after its hardware attempts.
class MC_GL_DEVICE_FACTORY : public MC_DEVICE_FACTORY {
 public:
  int fCreateDevice(int deviceType, void* window, unsigned behaviour, const MS_PRESENT_PARAMS& params,
                    MC_DEVICE** device) override;
  MS_DISPLAY_MODE fGetDesktopMode() override;
  void fGetDisplayModes(std::vector<MS_DISPLAY_MODE>& modes) override;
  void fShowError(const char* caption, const char* text) override;

  // Tests give a desktop size of their own instead of the display's.
  static void fOverrideDesktopSize(int width, int height);
};

}  // namespace MRV
