#pragma once

#include <cstdint>

#include "engine/objects/MC_BOT_FADE_BASE.h"
#include "engine/render/MS_MESH_DATA.h"

namespace MRV {

// Fades every vertex of a mesh (a sprite's or quad's) linearly from the
// colour it has when the fade starts to a target colour. Windows fade their
// backgrounds with it.
class MC_BOT_COLOR : public MC_BOT_FADE_BASE {
 public:
  MC_BOT_COLOR(MS_MESH_DATA* mesh, float duration, std::uint32_t targetARGB, float delay);

 protected:
  std::uint32_t fRead() const override { return mMesh->fGetColor(); }
  void fWrite(std::uint32_t argb) override { mMesh->fSetColor(argb); }

 private:
  MS_MESH_DATA* mMesh;
};

MC_BOT_COLOR* fNewBotColor(MS_MESH_DATA* mesh, float duration, std::uint32_t targetARGB, float delay);

}  // namespace MRV
