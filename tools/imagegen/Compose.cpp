/*
 * Builds pictures out of `Canvas` and `Shape` helpers: blurred shadows and glows, button strips
 * with one cell per state, animation sheets, nine-piece frame cuts, tileable noise, shrunken
 * copies, small labels and logo text made of block cells. `fBlur` underlies `fShadow` and `fGlow`,
 * which paint a blurred coverage mask onto the canvas, so callers draw the shadow before the
 * shape's own fill. `fButtonStrip` and `fSheet` both call a caller's draw function once per cell
 * on a fresh canvas and paste the results side by side. `fCellText` relies on `fShadow`, drawing
 * one shadow under the union of all letter cells.
 */
#include "tools/imagegen/Compose.h"

#include "tools/imagegen/Shapes.h"

#include <algorithm>
#include <cmath>

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>
#include <stb_easy_font.h>

namespace imagekit {

void fBlur(Canvas& canvas, int radius) {
  // A radius of zero or less leaves the canvas untouched; the divisions below also rely on 2r+1
  // being positive.
  if (radius <= 0) return;
  const int w = canvas.fWidth(), h = canvas.fHeight();
  std::vector<float> data(size_t(w) * h * 4), line;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgba c = canvas.fAt(x, y);
      float* p = &data[(size_t(y) * w + x) * 4];
      p[0] = c.r * c.a, p[1] = c.g * c.a, p[2] = c.b * c.a, p[3] = c.a;
    }
  }
  // One pass along one axis: the mean over 2r+1 neighbours, clear outside the picture.
  auto pass = [&](bool horizontal) {
    const int length = horizontal ? w : h, lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
      auto at = [&](int i) -> float* {
        return &data[(horizontal ? size_t(l) * w + i : size_t(i) * w + l) * 4];
      };
      // Sums go into a separate buffer and are written back only after the whole line is summed,
      // so each mean reads unblurred neighbours.
      line.assign(size_t(length) * 4, 0);
      for (int i = 0; i < length; ++i) {
        for (int k = -radius; k <= radius; ++k) {
          // Out-of-picture neighbours add nothing, yet the divisor stays 2r+1, so edges fade
          // toward clear: with radius 2, an opaque pixel at the border keeps 3/5 alpha after one
          // pass.
          if (i + k < 0 || i + k >= length) continue;
          for (int ch = 0; ch < 4; ++ch) line[i * 4 + ch] += at(i + k)[ch];
        }
      }
      for (int i = 0; i < length; ++i) {
        for (int ch = 0; ch < 4; ++ch) at(i)[ch] = line[i * 4 + ch] / (2 * radius + 1);
      }
    }
  };
  // Three horizontal and vertical pass pairs, each a box filter, together approach a Gaussian.
  for (int i = 0; i < 3; ++i) {
    pass(true);
    pass(false);
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float* p = &data[(size_t(y) * w + x) * 4];
      // Where no coverage reached, the pixel becomes `Rgba{}` instead of dividing by zero alpha.
      canvas.fSet(x, y, p[3] > 0 ? Rgba{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]} : Rgba{});
    }
  }
}

void fShadow(Canvas& canvas, const Shape& shape, float dx, float dy, int blur, const Rgba& colour) {
  // The mask matches the canvas size and is pasted at the origin, so the offset shape lines up
  // with the canvas and the blur can spread past the shape.
  Canvas mask(canvas.fWidth(), canvas.fHeight());
  mask.fFill(fMove(shape, dx, dy), colour);
  fBlur(mask, blur);
  canvas.fPaste(mask, 0, 0);
}

void fGlow(Canvas& canvas, const Shape& shape, int blur, const Rgba& colour) {
  fShadow(canvas, shape, 0, 0, blur, colour);
}

namespace {

Rgba fStateColour(Rgba c, ButtonState state) {
  switch (state) {
    case ButtonState::Hover:
      // Moves each channel 18% of the way to white: red 0.5 becomes 0.5 + 0.5·0.18 = 0.59.
      return {c.r + (1 - c.r) * 0.18f, c.g + (1 - c.g) * 0.18f, c.b + (1 - c.b) * 0.18f, c.a};
    case ButtonState::Pressed:
      return {c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, c.a};
    case ButtonState::Disabled: {
      // Weighted grey, then squeezed into 0.35..0.95, so black becomes 0.35 and white 0.95; alpha
      // drops to 55%.
      const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
      const float soft = grey * 0.6f + 0.35f;
      return {soft, soft, soft, c.a * 0.55f};
    }
    // Normal, Selected and any index past the enum keep the drawn colours.
    default:
      return c;
  }
}

}  // namespace

Canvas fButtonStrip(int cellWidth, int cellHeight, const std::function<void(Canvas&)>& draw, int states) {
  Canvas strip(cellWidth * states, cellHeight);
  for (int s = 0; s < states; ++s) {
    const auto state = static_cast<ButtonState>(s);
    Canvas cell(cellWidth, cellHeight);
    draw(cell);
    // State colours are applied to the drawing alone, before the ring is added, so the ring keeps
    // its gold.
    cell.fMap([state](Rgba c, int, int) { return fStateColour(c, state); });
    Canvas placed(cellWidth, cellHeight);
    if (state == ButtonState::Selected) {
      // The ring keeps off the cell's last columns: a scaled or filtered draw of the next
      // cell (the disabled one) would otherwise pick up a line of it at its left edge.
      const float inset = kStripEdge + 2.0f;
      // The ring is drawn first and the cell pasted over it, so it sits beneath the button; with
      // kStripEdge 2 the inset is 4 pixels.
      placed.fFill(
          fOutline(fRoundRect(inset, inset, cellWidth - 2 * inset, cellHeight - 2 * inset, cellHeight * 0.3f),
                   3),
          fHex(0xE69F00));
    }
    // Pressed cells are pasted one pixel lower.
    placed.fPaste(cell, 0, state == ButtonState::Pressed ? 1 : 0);
    strip.fPaste(placed, s * cellWidth, 0);
  }
  return strip;
}

Canvas fSheet(int frames, int cellWidth, int cellHeight, const std::function<void(Canvas&, float)>& draw) {
  Canvas sheet(cellWidth * frames, cellHeight);
  for (int f = 0; f < frames; ++f) {
    Canvas cell(cellWidth, cellHeight);
    // t runs evenly from 0 to 1: six frames get 0, 0.2, 0.4, 0.6, 0.8, 1; a single frame gets 1,
    // its final look.
    draw(cell, frames > 1 ? f / float(frames - 1) : 1.0f);
    sheet.fPaste(cell, f * cellWidth, 0);
  }
  return sheet;
}

std::vector<Canvas> fNineCut(const Canvas& source, int edge) {
  const int w = source.fWidth(), h = source.fHeight();
  // With a 48-pixel picture and edge 16 the columns start at 0, 16, 32 and are each 16 wide; the
  // middle piece is w−2·edge wide, so the picture needs at least 2·edge per side.
  const int xs[] = {0, edge, w - edge}, ws[] = {edge, w - 2 * edge, edge};
  const int ys[] = {0, edge, h - edge}, hs[] = {edge, h - 2 * edge, edge};
  std::vector<Canvas> pieces;
  for (int row = 0; row < 3; ++row) {
    // Row by row, so index 4 is the middle piece.
    for (int column = 0; column < 3; ++column)
      pieces.push_back(source.fCrop(xs[column], ys[row], ws[column], hs[row]));
  }
  return pieces;
}

float fTileNoise(float x, float y, int width, int height, int cells, int seed) {
  // x from 0 to width maps to 0..cells noise units, and wrapping at `cells` makes x = 0 and x =
  // width give the same value; the seed moves the z slice and picks the permutation.
  const float n = stb_perlin_noise3_wrap_nonpow2(x * cells / width, y * cells / height, seed * 0.37f, cells,
                                                 cells, 256, static_cast<unsigned char>(seed));
  // Maps the noise's roughly −1..1 range to 0..1, clamping any overshoot.
  return std::clamp(n * 0.5f + 0.5f, 0.0f, 1.0f);
}

Canvas fFit(const Canvas& source, int boxWidth, int boxHeight) {
  // Capped at 1, so a picture is never enlarged; 200×100 into a 100×100 box gives scale 0.5 and a
  // 100×50 result.
  const float scale =
      std::min({1.0f, boxWidth / float(source.fWidth()), boxHeight / float(source.fHeight())});
  const int w = std::max(1, int(source.fWidth() * scale)), h = std::max(1, int(source.fHeight() * scale));
  Canvas out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Each output pixel averages the source block it covers, at least one pixel wide: at scale
      // 0.5, x 3 reads source columns 6 and 7.
      const int x0 = int(x / scale), x1 = std::max(x0 + 1, int((x + 1) / scale));
      const int y0 = int(y / scale), y1 = std::max(y0 + 1, int((y + 1) / scale));
      float sum[4] = {};
      for (int j = y0; j < y1; ++j) {
        for (int i = x0; i < x1; ++i) {
          const Rgba c = source.fAt(i, j);
          sum[0] += c.r * c.a, sum[1] += c.g * c.a, sum[2] += c.b * c.a, sum[3] += c.a;
        }
      }
      const float n = float((x1 - x0) * (y1 - y0));
      out.fSet(x, y,
               sum[3] > 0 ? Rgba{sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], sum[3] / n} : Rgba{});
    }
  }
  return out;
}

namespace {

// The quads stb_easy_font makes for a text: x0, y0, x1, y1 in font dots.
std::vector<float> fTextQuads(const std::string& text) {
  // Room for 300 bytes of vertex data per character, plus 300.
  std::vector<char> buffer(text.size() * 300 + 300);
  const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer.data(),
                                        static_cast<int>(buffer.size()));
  std::vector<float> boxes;
  const float* v = reinterpret_cast<const float*>(buffer.data());
  for (int q = 0; q < quads; ++q) {
    const float* quad = v + q * 16;  // four vertices of x, y, z, colour
    // Each quad is 16 floats, four vertices of 4; entries 0–1 and 8–9 are the first and third
    // corners, opposite each other.
    boxes.insert(boxes.end(), {quad[0], quad[1], quad[8], quad[9]});
  }
  return boxes;
}

}  // namespace

void fLabel(Canvas& canvas, const std::string& text, int x, int y, const Rgba& colour, float scale) {
  const std::vector<float> boxes = fTextQuads(text);
  for (size_t i = 0; i < boxes.size(); i += 4) {
    // Box corners are scaled, offset and truncated to whole pixels, then filled at full strength.
    for (int py = int(y + boxes[i + 1] * scale); py < int(y + boxes[i + 3] * scale); ++py) {
      for (int px = int(x + boxes[i] * scale); px < int(x + boxes[i + 2] * scale); ++px)
        canvas.fBlend(px, py, colour, 1.0f);
    }
  }
}

namespace {

// Our block letters, five by five cells, for logos drawn as puzzle cells.
const char* fGlyph(char letter) {
  // Each glyph is 25 cells read row by row, '#' filled; any other letter returns a blank glyph
  // that still takes a letter's width.
  switch (letter) {
    case 'A':
      return ".###.#...#######...##...#";
    case 'C':
      return ".#####....#....#.....####";
    case 'D':
      return "####.#...##...##...#####.";
    case 'E':
      return "######....####.#....#####";
    case 'G':
      return ".#####....#..###...#.####";
    case 'H':
      return "#...##...#######...##...#";
    case 'I':
      return "#####..#....#....#..#####";
    case 'L':
      return "#....#....#....#....#####";
    case 'M':
      return "#...###.###.#.##...##...#";
    case 'N':
      return "#...###..##.#.##..###...#";
    case 'O':
      return ".###.#...##...##...#.###.";
    case 'P':
      return "####.#...#####.#....#....";
    case 'R':
      return "####.#...#####.#..#.#...#";
    case 'S':
      return ".#####.....###.....#####.";
    case 'X':
      return "#...#.#.#...#...#.#.#...#";
    default:
      return ".........................";
  }
}

}  // namespace

float fCellTextWidth(const std::string& text, float cell) {
  // Each letter is five cells plus one gap, less the trailing gap: "PIXEL" at cell 16 is (30−1)·16
  // = 464.
  return text.empty() ? 0 : (text.size() * 6 - 1) * cell;
}

void fCellText(Canvas& canvas, const std::string& text, float x, float y, float cell, const Rgba& colour) {
  Shape cells = fNothing();
  for (size_t i = 0; i < text.size(); ++i) {
    const char* glyph = fGlyph(text[i]);
    for (int k = 0; k < 25 && glyph[k]; ++k) {
      if (glyph[k] == '#')
        cells = fUnion(cells, fRoundRect(x + (i * 6 + k % 5) * cell + 1, y + (k / 5) * cell + 1, cell - 2,
                                         cell - 2, cell * 0.2f));
    }
  }
  // All cells are joined into one shape first, so one shadow is drawn under the whole text before
  // the fill.
  fShadow(canvas, cells, 1, 2, 2, fHex(0x1B2733, 0.3f));
  canvas.fFill(cells, colour);
}

}  // namespace imagekit
