/*
 * Packs pointer positions into lParam and back, each coordinate cut to a signed 16 bits.
 */
#include "engine/platform/MR_MESSAGES.h"

namespace MRV {

intptr_t fPackPoint(int x, int y) {
  // Out-of-range coordinates wrap: x = 32768 comes back as -32768.
  const uint32_t low = static_cast<uint16_t>(static_cast<int16_t>(x));
  const uint32_t high = static_cast<uint16_t>(static_cast<int16_t>(y));
  return static_cast<intptr_t>(low | (high << 16));
}

int fPointX(intptr_t lParam) { return static_cast<int16_t>(static_cast<uint16_t>(lParam & 0xffff)); }

int fPointY(intptr_t lParam) { return static_cast<int16_t>(static_cast<uint16_t>((lParam >> 16) & 0xffff)); }

}  // namespace MRV
