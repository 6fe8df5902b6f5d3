/*
 * Creates the OpenGL drawing device and reports the game display's modes through SDL. Device
 * creation accepts only DEVTYPE_HAL and returns whatever MC_GL_DEVICE::fCreate makes. After
 * fOverrideDesktopSize, fGetDesktopMode returns that size instead of asking SDL.
 */
#include "engine/platform/MC_GL_DEVICE_FACTORY.h"

#include <SDL2/SDL.h>

#include "engine/platform/MC_GL_DEVICE.h"
#include "engine/platform/MR_SYSTEM.h"

namespace MRV {

namespace {
// A width of zero or less means no override is set.
MS_DISPLAY_MODE gDesktopOverride;
}

int MC_GL_DEVICE_FACTORY::fCreateDevice(int deviceType, void* window, unsigned /*behaviour*/,
                                        const MS_PRESENT_PARAMS& params, MC_DEVICE** device) {
  // Any other device type, or a null out-pointer, fails without touching the window.
  if (!device || deviceType != DEVTYPE_HAL) return DEV_ERR_FAIL;
  MC_GL_DEVICE* made = MC_GL_DEVICE::fCreate(window, params);
  if (!made) return DEV_ERR_FAIL;
  *device = made;
  return DEV_OK;
}

MS_DISPLAY_MODE MC_GL_DEVICE_FACTORY::fGetDesktopMode() {
  if (gDesktopOverride.width > 0) return gDesktopOverride;
  MS_DISPLAY_MODE result;
  SDL_DisplayMode mode;
  // If SDL fails, the mode is returned with its default values.
  if (SDL_GetDesktopDisplayMode(kGameDisplay, &mode) == 0) {
    result.width = mode.w;
    result.height = mode.h;
    result.refreshRate = mode.refresh_rate;
  }
  return result;
}

void MC_GL_DEVICE_FACTORY::fGetDisplayModes(std::vector<MS_DISPLAY_MODE>& modes) {
  modes.clear();
  int count = SDL_GetNumDisplayModes(kGameDisplay);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(kGameDisplay, i, &mode) != 0) continue;
    // Keeps only 24- and 32-bit pixel formats.
    if (SDL_BITSPERPIXEL(mode.format) != 24 && SDL_BITSPERPIXEL(mode.format) != 32) continue;
    modes.push_back({mode.w, mode.h, mode.refresh_rate});
  }
}

void MC_GL_DEVICE_FACTORY::fShowError(const char* caption, const char* text) {
  fShowMessageBox(nullptr, caption, text);
}

void MC_GL_DEVICE_FACTORY::fOverrideDesktopSize(int width, int height) {
  gDesktopOverride.width = width;
  gDesktopOverride.height = height;
  // An override always reports 60 Hz.
  gDesktopOverride.refreshRate = 60;
}

}  // namespace MRV
