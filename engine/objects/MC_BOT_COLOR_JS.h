#pragma once

#include <cstdint>

#include "engine/objects/MC_BOT_FADE_BASE.h"

namespace MRV {

// The colour fade written into a packed 0xAARRGGBB variable instead of a
// mesh; the puzzle scene fades a colour value with it.
class MC_BOT_COLOR_JS : public MC_BOT_FADE_BASE {
 public:
  MC_BOT_COLOR_JS(std::uint32_t* colour, float duration, std::uint32_t targetARGB, float delay);

 protected:
  std::uint32_t fRead() const override { return *mColour; }
  void fWrite(std::uint32_t argb) override { *mColour = argb; }

 private:
  std::uint32_t* mColour;
};

MC_BOT_COLOR_JS* fNewBotColorJs(std::uint32_t* colour, float duration, std::uint32_t targetARGB, float delay);

}  // namespace MRV
