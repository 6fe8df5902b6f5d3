#pragma once

#include <cstring>
#include <vector>

#include "engine/platform/MC_DEVICE_BUFFER.h"
#include "engine/render/MS_BATCH_VERTEX.h"
#include "engine/render/MS_VERTEX.h"

namespace rendertest {

// The first `count` vertices of the renderer's batch as a recording device
// holds them (24-byte batch vertices), as mesh vertices with no normal, so
// tests read positions, colours and texture coordinates by name; all of the
// buffer when count is negative.
inline std::vector<MRV::MS_VERTEX> fBatchVertices(const MRV::MC_DEVICE_BUFFER* stream, int count = -1) {
  std::vector<MRV::MS_VERTEX> out;
  if (!stream) return out;
  const size_t held = stream->bytes.size() / sizeof(MRV::MS_BATCH_VERTEX);
  const size_t n = count < 0 ? held : std::min(held, static_cast<size_t>(count));
  for (size_t i = 0; i < n; ++i) {
    MRV::MS_BATCH_VERTEX b;
    std::memcpy(&b, stream->bytes.data() + i * sizeof b, sizeof b);
    MRV::MS_VERTEX v;
    v.fSetPosition(b.x, b.y, b.z);
    v.color = b.color;
    v.fSetUv(b.u, b.v);
    out.push_back(v);
  }
  return out;
}

}  // namespace rendertest
