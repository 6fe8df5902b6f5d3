/*
 * A four-vertex quad whose vertices live in the object; its texture coordinates are fractions
 * mapped into a frame rectangle `frameMin`..`frameMax` of the texture, which may be stored turned.
 * Vertex 0 is the origin corner, 1 the top-right, 2 the bottom-right and 3 the bottom-left, and
 * the size setters move 1–3 relative to 0. `fSetUv` reads the frame and its rotation, so the frame
 * must be set before it. The quad may own its transform (`ownsTransform`): one made when null is
 * passed is deleted on replacement or destruction, and a copy duplicates an owned transform but
 * shares a borrowed one.
 */
#include "engine/render/MC_QUAD.h"

#include <cmath>
#include <utility>

#include "engine/render/MC_RENDERER.h"

namespace MRV {

namespace {
// Two triangles sharing the diagonal 0–2; every quad points at this one array.
unsigned short gQuadIndices[6] = {0, 1, 2, 0, 2, 3};
}

void MC_QUAD::fInitEmpty() {
  for (MS_VERTEX& v : ownVertices) {
    v = MS_VERTEX();
    // Colour 0 until a texture or frame sets it to white.
    v.fSetColor(0);
  }
  fSetVertices(ownVertices, 4);
  fSetIndices(gQuadIndices, 6);
  frameMin = MS_VECTOR2(0.0f, 0.0f);
  frameMax = MS_VECTOR2(1.0f, 1.0f);
  rotatedFrame = false;
  key = MS_RENDER_STATE(DEFAULT_KEY);
}

MC_QUAD::MC_QUAD() { fInitEmpty(); }

MC_QUAD::MC_QUAD(MC_TEXTURE* quadTexture, MS_TRANSFORM3* quadTransform) {
  fInitEmpty();
  fInitFromTexture(quadTexture, quadTransform);
}

// Vertices are not copied: the size is rebuilt from the frame, texture coordinates cover the whole
// frame, and the colour is white, so edited corners, texture coordinates and colours of `other`
// are lost.
MC_QUAD::MC_QUAD(const MC_QUAD& other) : MC_MESH() {
  fInitEmpty();
  texture = other.texture;
  frameMin = other.frameMin;
  frameMax = other.frameMax;
  rotatedFrame = other.rotatedFrame;
  key = other.key;
  // An owned transform is duplicated so each destructor deletes only its own; a borrowed one is
  // shared.
  if (other.ownsTransform && other.transform) {
    transform = new MS_TRANSFORM3(*other.transform);
    ownsTransform = true;
  } else {
    transform = other.transform;
  }
  // For example, a frame from 0 to 0.5 on a 256-pixel-wide texture gives w = 128; a rotated frame
  // swaps width and height.
  float w = (frameMax.x - frameMin.x) * fTextureWidth();
  float h = (frameMax.y - frameMin.y) * fTextureHeight();
  if (rotatedFrame) std::swap(w, h);
  fSetSize(w, h);
  fSetUv(0.0f, 0.0f, 1.0f, 1.0f);
  fSetColor(0xffffffffu);
}

MC_QUAD::~MC_QUAD() {
  if (ownsTransform) delete transform;
}

float MC_QUAD::fTextureWidth() const { return texture ? static_cast<float>(texture->fGetSize().x) : 0.0f; }

float MC_QUAD::fTextureHeight() const { return texture ? static_cast<float>(texture->fGetSize().y) : 0.0f; }

// A null frame or frame texture returns -1 and changes nothing. Rotation and the frame are set
// before `fSetUv`, which reads them. The size is cut to whole pixels through an int.
int MC_QUAD::fInitFromFrame(const MS_ATLAS_FRAME* frame, MS_TRANSFORM3* newTransform) {
  if (!frame || !frame->texture) return -1;
  fSetTexture(frame->texture);
  rotatedFrame = frame->rotated;
  // This is the quad's own `fSetTransform`: null makes a fresh owned transform.
  fSetTransform(newTransform);
  fSetFrameRect(frame->leftU, frame->topV, frame->rightU, frame->bottomV);
  fSetSize(static_cast<float>(static_cast<int>(frame->width)),
           static_cast<float>(static_cast<int>(frame->height)));
  fSetUv(0.0f, 0.0f, 1.0f, 1.0f);
  fSetColor(0xffffffffu);
  return 1;
}

int MC_QUAD::fInitFromTexture(MC_TEXTURE* newTexture, MS_TRANSFORM3* newTransform) {
  // Returns 1 whatever `fInitFromFrame` returns.
  const MS_ATLAS_FRAME whole = MS_ATLAS_FRAME::fWhole(newTexture);
  fInitFromFrame(&whole, newTransform);
  return 1;
}

// Unlike `fInitFromFrame`, this leaves texture coordinates, colours and the transform as they
// were, and the size is not cut to whole pixels.
void MC_QUAD::fSetFrame(const MS_ATLAS_FRAME* frame) {
  if (!frame) return;
  fSetTexture(frame->texture);
  rotatedFrame = frame->rotated;
  fSetFrameRect(frame->leftU, frame->topV, frame->rightU, frame->bottomV);
  fSetSize(frame->width, frame->height);
}

// Size and the rotation flag stay; only the texture coordinates move into the new frame.
void MC_QUAD::fRebindFrame(const MS_ATLAS_FRAME* frame) {
  if (!frame) return;
  const MS_VECTOR2 oldMin = frameMin, oldMax = frameMax;
  fSetTexture(frame->texture);
  fSetFrameRect(frame->leftU, frame->topV, frame->rightU, frame->bottomV);
  if (oldMin == frameMin && oldMax == frameMax) return;
  // Each corner keeps its place within the frame (a rotated frame turns
  // with its rectangle, so the fractions carry over as they are).
  const auto fMap = [](float value, float oldLow, float oldHigh, float low, float high) {
    // For example, u = 0.25 in an old range of 0–0.5 is halfway across, so in a new range of 0.5–1
    // it becomes 0.75. An empty old range maps to the new low edge.
    return oldHigh == oldLow ? low : low + (value - oldLow) / (oldHigh - oldLow) * (high - low);
  };
  for (MS_VERTEX& vertex : ownVertices) {
    vertex.u = fMap(vertex.u, oldMin.x, oldMax.x, frameMin.x, frameMax.x);
    vertex.v = fMap(vertex.v, oldMin.y, oldMax.y, frameMin.y, frameMax.y);
  }
}

// After this call the quad always has a transform, and it is owned only when it was made here.
void MC_QUAD::fSetTransform(MS_TRANSFORM3* newTransform) {
  if (ownsTransform) delete transform;
  if (newTransform) {
    transform = newTransform;
    ownsTransform = false;
  } else {
    transform = new MS_TRANSFORM3();
    ownsTransform = true;
  }
}

// `MC_MESH::fSetTransform` ignores null, so with null the current transform stays but is no longer
// owned and will not be deleted.
void MC_QUAD::fUseSharedTransform(MS_TRANSFORM3* newTransform) {
  ownsTransform = false;
  MC_MESH::fSetTransform(newTransform);
}

// Fractions are taken over the frame: with a u frame of 0.5–1, left 0 and right 1 give u = 0.5 and
// 1. A rotated frame is stored turned, so u comes from top/bottom and v from 1 − left/right.
void MC_QUAD::fSetUv(float left, float top, float right, float bottom) {
  float du = frameMax.x - frameMin.x;
  float dv = frameMax.y - frameMin.y;
  float u0 = frameMin.x, v0 = frameMin.y;
  if (!rotatedFrame) {
    ownVertices[0].fSetUv(u0 + left * du, v0 + top * dv);
    ownVertices[1].fSetUv(u0 + right * du, v0 + top * dv);
    ownVertices[2].fSetUv(u0 + right * du, v0 + bottom * dv);
    ownVertices[3].fSetUv(u0 + left * du, v0 + bottom * dv);
  } else {
    ownVertices[0].fSetUv(u0 + top * du, v0 + (1.0f - left) * dv);
    ownVertices[1].fSetUv(u0 + top * du, v0 + (1.0f - right) * dv);
    ownVertices[2].fSetUv(u0 + bottom * du, v0 + (1.0f - right) * dv);
    ownVertices[3].fSetUv(u0 + bottom * du, v0 + (1.0f - left) * dv);
  }
}

// Pixels are divided by the whole texture's size and then scaled into the frame by `fSetUv`; for
// example, x1 = 128 on a 256-pixel texture gives a fraction of 0.5. Without a texture nothing
// changes.
void MC_QUAD::fSetUvPixels(float x0, float y0, float x1, float y1) {
  float tw = fTextureWidth(), th = fTextureHeight();
  if (tw <= 0.0f || th <= 0.0f) return;
  fSetUv(x0 / tw, y0 / th, x1 / tw, y1 / th);
}

void MC_QUAD::fSetUvFromSize() {
  float tw = fTextureWidth(), th = fTextureHeight();
  if (tw <= 0.0f || th <= 0.0f) return;
  // Whole pixels, cut toward 0 as an int would, without the int: a size set
  // from outside may lie beyond it.
  fSetUv(0.0f, 0.0f, std::trunc(fGetWidth()) / tw, std::trunc(fGetHeight()) / th);
}

// Fractions of the frame's size in pixels: a 64-wide quad over a 128-pixel frame gives a right
// edge of 0.5. An empty frame leaves the texture coordinates as they are.
void MC_QUAD::fFitUvToFrame() {
  float fw = (frameMax.x - frameMin.x) * fTextureWidth();
  float fh = (frameMax.y - frameMin.y) * fTextureHeight();
  if (fw == 0.0f || fh == 0.0f) return;
  fSetUv(0.0f, 0.0f, fGetWidth() / fw, fGetHeight() / fh);
}

// Zero becomes 0.01. Each corner's texture coordinates move inward by e, taking vertex 0 as the
// smallest u and v, and repeated calls add up.
void MC_QUAD::fInsetUv(float e) {
  if (e == 0.0f) e = 0.01f;
  ownVertices[0].u += e;
  ownVertices[0].v += e;
  ownVertices[1].u -= e;
  ownVertices[1].v += e;
  ownVertices[2].u -= e;
  ownVertices[2].v -= e;
  ownVertices[3].u += e;
  ownVertices[3].v -= e;
}

void MC_QUAD::fSetGridFrame(int columns, int rows, int index, bool resize) {
  // Sheets come from data files: a grid without columns or rows is one cell.
  if (columns < 1) columns = 1;
  if (rows < 1) rows = 1;
  float cw = 1.0f / static_cast<float>(columns);
  float ch = 1.0f / static_cast<float>(rows);
  // Row-major: with 4 columns, index 6 gives column 2, row 1.
  int column = index % columns;
  int row = index / columns;
  fSetUv(cw * column, ch * row, cw * column + cw, ch * row + ch);
  if (resize) {
    // The current size is divided over the grid and cut to whole pixels.
    fSetSize(static_cast<float>(static_cast<int>(fGetWidth() / columns)),
             static_cast<float>(static_cast<int>(fGetHeight() / rows)));
  }
}

// Vertex 0 stays put; the other corners are set relative to it.
void MC_QUAD::fSetSize(float width, float height) {
  ownVertices[1].x = ownVertices[2].x = ownVertices[0].x + width;
  ownVertices[2].y = ownVertices[3].y = ownVertices[0].y + height;
}

void MC_QUAD::fSetSizeVec(const MS_VECTOR2& size) { fSetSize(size.x, size.y); }

void MC_QUAD::fSetWidth(float width) { ownVertices[1].x = ownVertices[2].x = ownVertices[0].x + width; }

void MC_QUAD::fSetHeight(float height) { ownVertices[2].y = ownVertices[3].y = ownVertices[0].y + height; }

void MC_QUAD::fSetSizeFromFrame(float fx, float fy) {
  fSetSize((frameMax.x - frameMin.x) * fTextureWidth() * fx,
           (frameMax.y - frameMin.y) * fTextureHeight() * fy);
}

void MC_QUAD::fSetCorners(float left, float top, float right, float bottom) {
  ownVertices[0].x = left;
  ownVertices[0].y = top;
  ownVertices[1].x = right;
  ownVertices[1].y = top;
  ownVertices[2].x = right;
  ownVertices[2].y = bottom;
  ownVertices[3].x = left;
  ownVertices[3].y = bottom;
}

// The same rectangle with the corners shifted by one along the vertex order, so vertex 0 becomes
// the bottom-left.
void MC_QUAD::fSetCornersTurned(float left, float top, float right, float bottom) {
  ownVertices[1].x = left;
  ownVertices[1].y = top;
  ownVertices[2].x = right;
  ownVertices[2].y = top;
  ownVertices[3].x = right;
  ownVertices[3].y = bottom;
  ownVertices[0].x = left;
  ownVertices[0].y = bottom;
}

void MC_QUAD::fSetAddressing(int mode) { key.fSetAddressing(mode); }

void MC_QUAD::fSetFilter(int mode) { key.fSetFilter(mode); }

void MC_QUAD::fChooseFilter() {
  if (!transform) {
    key.fSetFilter(0);
    return;
  }
  MS_TRANSFORM3 world = transform->fGetWorld(false, false, false);
  // Filter 0 only when the world rotation about z is zero and the x and y scales are exactly 1;
  // otherwise filter 3. Without a transform it is also 0.
  bool pixelExact = world.rotation.z == 0.0f && world.scale.x == 1.0f && world.scale.y == 1.0f;
  key.fSetFilter(pixelExact ? 0 : 3);
}

void MC_QUAD::fSetPivot(int code, float dx, float dy, float w, float h, float wRight, float hDown) {
  // The code picks the column from code % 3 (0, 1 or 2) and the row from code / 3; codes outside
  // `HS_UL`..`HS_DR`, or a quad without a transform, leave the pivot alone.
  if (!transform || code < HS_UL || code > HS_DR) return;
  float x = dx, y = dy;
  switch (code % 3) {
    case 1:
      x += w / 2.0f;
      break;
    case 2:
      x += wRight;
      break;
    default:
      break;
  }
  switch (code / 3) {
    case 1:
      y += h / 2.0f;
      break;
    case 2:
      y += hDown;
      break;
    default:
      break;
  }
  transform->pivot.x = x;
  transform->pivot.y = y;
}

void MC_QUAD::fSetHotSpot(int code, float dx, float dy) {
  float w = ownVertices[1].x - ownVertices[0].x;
  // Height is read from vertex 3 here and from vertex 2 in `fAlignHotSpot`; after `fSetSize` both
  // are the same.
  float h = ownVertices[3].y - ownVertices[0].y;
  // The right column and the bottom row measure from the quad's own origin,
  // except the top-right and bottom-left corners.
  float wRight = (code == HS_MR || code == HS_DR) ? ownVertices[1].x : w;
  float hDown = (code == HS_MD || code == HS_DR) ? ownVertices[3].y : h;
  fSetPivot(code, dx, dy, w, h, wRight, hDown);
}

void MC_QUAD::fAlignHotSpot(int code, float dx, float dy) {
  float w = ownVertices[1].x - ownVertices[0].x;
  float h = ownVertices[2].y - ownVertices[0].y;
  // The right column and bottom row always offset by the full width and height.
  fSetPivot(code, dx, dy, w, h, w, h);
}

uint32_t MC_QUAD::fGetVertexColor(int i) const {
  const MS_VERTEX* v = fGetVertex(i);
  // An index without a vertex reads as 0.
  return v ? v->fGetColor() : 0;
}

void MC_QUAD::fSetCornerColors(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3) {
  ownVertices[0].fSetColor(c0);
  ownVertices[1].fSetColor(c1);
  ownVertices[2].fSetColor(c2);
  ownVertices[3].fSetColor(c3);
}

void MC_QUAD::fSetFrameRect(float leftU, float topV, float rightU, float bottomV) {
  frameMin = MS_VECTOR2(leftU, topV);
  frameMax = MS_VECTOR2(rightU, bottomV);
}

void MC_QUAD::fDrawRegion(float x, float y, float left, float top, float right, float bottom, float w,
                          float h) {
  // Position, texture coordinates, size and pivot stay changed after the draw, and the parent
  // chain is applied.
  if (!transform) return;
  transform->position.x = x;
  transform->position.y = y;
  fSetUv(left, top, right, bottom);
  fSetSize(w, h);
  fSetHotSpot(HS_UL, 0.0f, 0.0f);
  fDrawWorld();
}

void MC_QUAD::fDrawVertices(const float x[4], const float y[4], const float u[4], const float v[4],
                            const uint32_t colors[4]) {
  // All four vertices are overwritten and keep these values after the draw, which uses the quad's
  // own transform without its parents.
  for (int i = 0; i < 4; ++i) {
    ownVertices[i].x = x[i];
    ownVertices[i].y = y[i];
    ownVertices[i].fSetUv(u[i], v[i]);
    ownVertices[i].fSetColor(colors[i]);
  }
  fDraw();
}

}  // namespace MRV
