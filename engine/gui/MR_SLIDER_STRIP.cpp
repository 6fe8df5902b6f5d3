/*
 * Builds and places the pieces of strip sliders: quads cut from one horizontal strip of cells, and
 * the bounding extent of a turned line.
 */
#include "engine/gui/MR_SLIDER_STRIP.h"

#include <cmath>

#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

namespace {
// Truncates toward zero: 12.7 gives 12, -0.5 gives 0.
float fWhole(float v) { return static_cast<float>(static_cast<int>(v)); }
}  // namespace

MC_QUAD* fNewStripQuad(MC_TEXTURE* texture, MS_TRANSFORM3* transform, float width, float height) {
  MC_QUAD* quad = fGuiNewSprite(texture, transform);
  quad->fSetSize(fWhole(width), fWhole(height));
  quad->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  return quad;
}

void fShowStripCell(MC_QUAD* quad, int cells, int cell) {
  if (quad) quad->fSetGridFrame(cells, 1, cell, false);
}

void fShowStripTile(MC_QUAD* quad, int cells, int cell, int hotSpot) {
  quad->fSetUvFromSize();
  // The UVs were reset to the quad's size in pixels and are then shifted by the cell's fraction of
  // the strip: cell 2 of 5 moves by 0.4.
  quad->fMoveUV(static_cast<float>(cell) / static_cast<float>(cells), 0.0f);
  quad->fSetHotSpot(hotSpot, 0.0f, 0.0f);
}

MS_VECTOR2 fStripExtent(const MS_VECTOR2& startPosition, const MS_VECTOR2& endPosition, float cellSize,
                        float stripHeight, bool signedWidth) {
  const MS_VECTOR2 d = endPosition - startPosition;
  MS_VECTOR2 u = d;
  u.fNormalize();
  const float a = u.fGetAngleTo(MS_VECTOR2(1.0f, 0.0f));
  // The line is lengthened by one cell along its own direction; for a line going right along x, a
  // is 0, which gives (length + cellSize, stripHeight).
  const MS_VECTOR2 v = d + u * cellSize;
  const float across = signedWidth ? std::sin(a) : std::fabs(std::sin(a));
  return MS_VECTOR2(std::fabs(v.x) + stripHeight * across, std::fabs(v.y) + stripHeight * std::cos(a));
}

}  // namespace MRV
