#pragma once
#include "tools/imagegen/Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace imagekit {

// Soft shadow or glow: the shape's coverage, blurred, in one colour, drawn under what
// follows. A glow is a shadow without offset.
void fShadow(Canvas& canvas, const Shape& shape, float dx, float dy, int blur, const Rgba& colour);
void fGlow(Canvas& canvas, const Shape& shape, int blur, const Rgba& colour);
// Box blur of every channel, three passes (close to a Gaussian).
void fBlur(Canvas& canvas, int radius);

// The five states of a button cell, left to right.
enum class ButtonState { Normal, Hover, Pressed, Selected, Disabled };
// Columns at each side of a strip cell that the selected state's ring leaves clear, so a
// draw of one cell picks up nothing of its neighbour.
constexpr int kStripEdge = 2;
// A strip of `states` cells of one drawing; each cell is made by drawing the base and then
// changing it for its state: hover lighter, pressed darker and one pixel lower, selected
// with a ring, disabled grey and translucent.
Canvas fButtonStrip(int cellWidth, int cellHeight, const std::function<void(Canvas&)>& draw, int states = 5);
// Frames of an animation side by side; draw gets t from 0 (first frame) to 1 (last).
Canvas fSheet(int frames, int cellWidth, int cellHeight, const std::function<void(Canvas&, float t)>& draw);
// Cuts a picture into the nine pieces of a stretchable frame: corners of `edge` pixels,
// in the order ul, up, ur, lt, mid, rt, dl, dn, dr.
std::vector<Canvas> fNineCut(const Canvas& source, int edge);
// Smooth noise that wraps at the picture's edges, values 0..1, `cells` noise cells per side.
float fTileNoise(float x, float y, int width, int height, int cells, int seed);
// A shrunken copy that fits in the box, keeping its proportions (box filter).
Canvas fFit(const Canvas& source, int boxWidth, int boxHeight);
// Small label text (for the contact sheet), `scale` pixels per font dot.
void fLabel(Canvas& canvas, const std::string& text, int x, int y, const Rgba& colour, float scale = 1.0f);
// Text in our block letters drawn as rounded puzzle cells, for logos; capitals only.
float fCellTextWidth(const std::string& text, float cell);
void fCellText(Canvas& canvas, const std::string& text, float x, float y, float cell, const Rgba& colour);

}  // namespace imagekit
