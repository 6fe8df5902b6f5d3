#pragma once

#include "engine/core/MS_VECTOR2.h"

namespace MRV {

class MC_QUAD;
class MC_TEXTURE;
struct MS_TRANSFORM3;

// Helpers of the two strip sliders, whose pieces are cells of one horizontal
// strip texture turned to the direction of the slider's line.

// A new quad of the texture (null allowed) on the given transform, sized to
// whole pixels and anchored at its centre.
MC_QUAD* fNewStripQuad(MC_TEXTURE* texture, MS_TRANSFORM3* transform, float width, float height);
// Shows one cell of the strip.
void fShowStripCell(MC_QUAD* quad, int cells, int cell);
// Texture pixels shown 1:1 from the start of one cell, so a longer quad tiles
// that cell; anchored by the hot spot afterwards.
void fShowStripTile(MC_QUAD* quad, int cells, int cell, int hotSpot);
// The extent of a strip slider's line with its pieces: x is the width, y the
// height. The width takes the sine's sign when signedWidth is set, so a line
// going downwards gives a negative width.
MS_VECTOR2 fStripExtent(const MS_VECTOR2& startPosition, const MS_VECTOR2& endPosition, float cellSize,
                        float stripHeight, bool signedWidth);

}  // namespace MRV
