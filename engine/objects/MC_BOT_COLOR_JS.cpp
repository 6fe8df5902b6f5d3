/*
 * Fades a caller-owned packed 0xAARRGGBB variable through the pointer it keeps, reading the start
 * colour and writing each step there; the factory allocates with new.
 */
#include "engine/objects/MC_BOT_COLOR_JS.h"

namespace MRV {

MC_BOT_COLOR_JS::MC_BOT_COLOR_JS(std::uint32_t* colour, float duration, std::uint32_t targetARGB, float delay)
    : MC_BOT_FADE_BASE(duration, targetARGB, delay), mColour(colour) {
  fCaptureUnlessDelayed();
}

MC_BOT_COLOR_JS* fNewBotColorJs(std::uint32_t* colour, float duration, std::uint32_t targetARGB,
                                float delay) {
  return new MC_BOT_COLOR_JS(colour, duration, targetARGB, delay);
}

}  // namespace MRV
