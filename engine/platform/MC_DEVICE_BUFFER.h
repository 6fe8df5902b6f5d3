#pragma once

#include <cstdint>
#include <vector>

namespace MRV {

// A vertex or index buffer of a drawing device. Locked ranges are written
// into the processor-side copy, which the device sends to the card right
// before a draw reads it; on the OpenGL device a dynamic buffer has no such
// copy: its lock maps a range of the card's stream, valid for the next draw
// that reads the buffer. Main thread only.
class MC_DEVICE_BUFFER {
 public:
  bool isIndex = false;
  unsigned usage = 0;
  unsigned fvf = 0;
  unsigned size = 0;
  std::vector<uint8_t> bytes;
  bool locked = false;
  // The open mapping of a stream-backed buffer: its address, where it starts
  // in the stream, and the buffer range [mapOffset, mapOffset + mapSize) it holds.
  void* mapped = nullptr;
  unsigned mapAt = 0;
  unsigned mapOffset = 0;
  unsigned mapSize = 0;
};

}  // namespace MRV
