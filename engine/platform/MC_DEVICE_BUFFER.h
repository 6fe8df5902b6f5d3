#pragma once

#include <cstdint>
#include <vector>

namespace MRV {

// A dynamic vertex or index buffer of a drawing device. Locked ranges are
// written into the processor-side copy; the device sends what a draw reads to
// the card right before that draw. Main thread only.
class MC_DEVICE_BUFFER {
 public:
  bool isIndex = false;
  unsigned usage = 0;
  unsigned fvf = 0;
  std::vector<uint8_t> bytes;
  bool locked = false;
};

}  // namespace MRV
