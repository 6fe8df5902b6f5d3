#pragma once

#include <cstdint>
#include <vector>

namespace MRV {

// A dynamic vertex or index buffer of a drawing device. Locked ranges are
// written into the processor-side copy; the device sends what changed to the
// card right before the next draw that reads it. Main thread only.
class MC_DEVICE_BUFFER {
 public:
  bool isIndex = false;
  unsigned usage = 0;
  unsigned fvf = 0;
  std::vector<uint8_t> bytes;
  bool locked = false;
  unsigned lockOffset = 0;
  unsigned lockSize = 0;
  bool storePending = false;  // the card store is allocated at the next upload
  unsigned dirtyBegin = 0;
  unsigned dirtyEnd = 0;
  unsigned glBuffer = 0;
};

}  // namespace MRV
