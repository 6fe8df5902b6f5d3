#pragma once

#include <cstdint>

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/render/MC_TEXTURE.h"
#include "engine/render/MS_MESH_DATA.h"
#include "engine/render/MS_RENDER_STATE.h"

namespace MRV {

// Drawable geometry: a vertex list with a texture, a render-state key and a
// placement, submitted to the renderer's batch. It owns neither the texture
// nor the transform (a transform it had to create for a copied placement is
// freed by whoever embeds the mesh).
class MC_MESH : public MS_MESH_DATA {
 public:
  MC_MESH() = default;
  // n white vertices of its own; indices are kept, not copied.
  MC_MESH(int n, MC_TEXTURE* texture, MS_TRANSFORM3* transform, unsigned short* indexArray, int indexTotal);
  // Wraps arrays that stay their giver's.
  MC_MESH(MS_VERTEX* vertexArray, int n, MC_TEXTURE* texture, MS_TRANSFORM3* transform,
          unsigned short* indexArray, int indexTotal);

  // -1 without vertices; otherwise stores it and sets the textured bit for a
  // texture, clears it for null; 1.
  int fSetTexture(MC_TEXTURE* texture);
  MC_TEXTURE* fGetTexture() const { return texture; }
  void fSetColor(uint32_t argb);
  void fSetVertexColor(int i, uint32_t argb);
  void fSetPosition(float x, float y, float z);
  // sy = 0 takes sx.
  void fSetScale(float sx, float sy, float sz);
  void fSetRotationZ(float angle);
  // Replaces the transform pointer and returns the previous one; null is ignored (returns null).
  MS_TRANSFORM3* fSetTransform(MS_TRANSFORM3* transform);
  // Copies everything but the parent into the mesh's transform.
  void fSetTransform(const MS_TRANSFORM3& transform);
  MS_TRANSFORM3* fGetTransform() const { return transform; }
  MS_RENDER_STATE& fGetKey() { return key; }
  const MS_RENDER_STATE& fGetKey() const { return key; }

  // With the mesh's own transform (parents not applied).
  void fDraw();
  // With the transform's whole parent chain.
  void fDrawWorld();
  // With the renderer's current world matrix.
  void fDrawRaw();
  // As fDraw, but the device applies the world matrix.
  void fDrawWithDevice();
  // At a temporary placement; sy = 0 takes sx.
  void fDrawAt(float x, float y, float angle, float sx, float sy);

 protected:
  MC_TEXTURE* texture = nullptr;
  MS_RENDER_STATE key;
  MS_TRANSFORM3* transform = nullptr;
};

}  // namespace MRV
