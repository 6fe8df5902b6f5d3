#include "engine/objects/MC_BOT_COLOR.h"

namespace MRV {

MC_BOT_COLOR::MC_BOT_COLOR(MS_MESH_DATA* mesh, float duration, std::uint32_t targetARGB, float delay)
    : MC_BOT_FADE_BASE(duration, targetARGB, delay), mMesh(mesh) {
  // Called in the body so that mMesh is set and this class's fRead and fWrite are the overrides
  // reached.
  fCaptureUnlessDelayed();
}

MC_BOT_COLOR* fNewBotColor(MS_MESH_DATA* mesh, float duration, std::uint32_t targetARGB, float delay) {
  return new MC_BOT_COLOR(mesh, duration, targetARGB, delay);
}

}  // namespace MRV
