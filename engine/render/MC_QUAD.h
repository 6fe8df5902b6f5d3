#pragma once

#include <cstdint>

#include "engine/core/MS_VECTOR2.h"
#include "engine/render/MC_MESH.h"
#include "engine/render/MS_ATLAS_FRAME.h"

namespace MRV {

// Hot-spot codes: the nine points of a rectangle row by row from the top left.
enum MR_HOT_SPOT : int {
  HS_UL = 0,
  HS_MU = 1,
  HS_UR = 2,
  HS_ML = 3,
  HS_MID = 4,
  HS_MR = 5,
  HS_DL = 6,
  HS_MD = 7,
  HS_DR = 8,
};

// A four-vertex mesh showing a frame of a texture or atlas: the quad that
// every sprite, glyph and control image is drawn through. It owns its four
// vertices (top-left, top-right, bottom-right, bottom-left) and, when it made
// one itself, its transform.
class MC_QUAD : public MC_MESH {
 public:
  // Blending, filter 3, textured, triangle list.
  static constexpr uint32_t DEFAULT_KEY = 0x2432;

  MC_QUAD();
  MC_QUAD(MC_TEXTURE* texture, MS_TRANSFORM3* transform);
  MC_QUAD(const MC_QUAD& other);
  MC_QUAD& operator=(const MC_QUAD&) = delete;
  ~MC_QUAD();

  int fInitFromFrame(const MS_ATLAS_FRAME* frame, MS_TRANSFORM3* transform);
  int fInitFromTexture(MC_TEXTURE* texture, MS_TRANSFORM3* transform);
  // Texture, rotation and rectangle of the frame; placement and colours stay.
  void fSetFrame(const MS_ATLAS_FRAME* frame);
  // The same picture bound again, perhaps from another place (its own
  // texture, or an atlas): size, placement and colours stay, and the part of
  // the picture shown stays the same part of the new frame. Null does nothing.
  void fRebindFrame(const MS_ATLAS_FRAME* frame);

  using MC_MESH::fSetTransform;
  // A given transform is shared; null makes a new one the quad owns.
  void fSetTransform(MS_TRANSFORM3* transform);
  // Shares the given transform without deleting anything; null keeps the old one.
  void fUseSharedTransform(MS_TRANSFORM3* transform);

  // Fractions 0..1 of the frame rectangle.
  void fSetUv(float left, float top, float right, float bottom);
  void fSetUvPixels(float x0, float y0, float x1, float y1);
  void fSetUvFromSize();
  void fFitUvToFrame();
  void fInsetUv(float e);
  void fSetGridFrame(int columns, int rows, int index, bool resize);

  void fSetSize(float width, float height);
  void fSetSizeVec(const MS_VECTOR2& size);
  void fSetWidth(float width);
  void fSetHeight(float height);
  void fSetSizeFromFrame(float fx, float fy);
  float fGetWidth() const { return ownVertices[1].x - ownVertices[0].x; }
  float fGetHeight() const { return ownVertices[3].y - ownVertices[0].y; }
  void fSetCorners(float left, float top, float right, float bottom);
  // The corner order turned by a quarter: vertex 1 at (left, top).
  void fSetCornersTurned(float left, float top, float right, float bottom);

  void fSetAddressing(int mode);
  void fSetFilter(int mode);
  void fChooseFilter();

  void fSetHotSpot(int code, float dx, float dy);
  void fAlignHotSpot(int code, float dx, float dy);

  uint32_t fGetVertexColor(int i) const;
  void fSetCornerColors(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3);
  float fGetFrameWidth() const { return frameMax.x - frameMin.x; }
  void fSetFrameRect(float leftU, float topV, float rightU, float bottomV);
  const MS_VECTOR2& fGetFrameMin() const { return frameMin; }
  const MS_VECTOR2& fGetFrameMax() const { return frameMax; }
  bool fIsRotatedFrame() const { return rotatedFrame; }
  bool fOwnsTransform() const { return ownsTransform; }

  void fDrawRegion(float x, float y, float left, float top, float right, float bottom, float w, float h);
  // Four corners given as x, y, u, v and colour each, then drawn.
  void fDrawVertices(const float x[4], const float y[4], const float u[4], const float v[4],
                     const uint32_t colors[4]);

 private:
  void fInitEmpty();
  void fSetPivot(int code, float dx, float dy, float w, float h, float wRight, float hDown);
  float fTextureWidth() const;
  float fTextureHeight() const;

  MS_VERTEX ownVertices[4];
  bool ownsTransform = false;
  MS_VECTOR2 frameMin;
  MS_VECTOR2 frameMax;
  bool rotatedFrame = false;
};

}  // namespace MRV
