#pragma once

namespace MRV {

// One glyph of a bitmap font: its character code, its rectangle on the font
// page as texture coordinates and in pixels, and how it sits on the line.
// Owned by the font's glyph map.
struct MS_GLYPH {
  int id = 0;
  float leftU = 0.0f;
  float topV = 0.0f;
  float rightU = 0.0f;
  float bottomV = 0.0f;
  int width = 0;
  int height = 0;
  int xoffset = 0;
  int yoffset = 0;
  int xadvance = 0;
  // False when the file placed the rectangle (partly) outside the page: such a
  // glyph still advances the pen but is never drawn.
  bool onPage = true;
};

}  // namespace MRV
