/*
 * Draws anti-aliased pictures into a float RGBA buffer and turns them into 8-bit straight-alpha
 * bytes and PNG data. Pixels are stored premultiplied: fSet and fBlend multiply colour by alpha on
 * the way in, and fAt divides it back out. fFill, fPaste, fCrop and fMap all go through those
 * three. Output goes fBytes, then fPngOf, then fSavePng.
 */
#include "tools/imagegen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace imagekit {

Rgba fHex(std::uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Rgba fMix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba fWithAlpha(Rgba c, float alpha) {
  c.a = alpha;
  return c;
}

Canvas::Canvas(int width, int height)
    : mWidth(width), mHeight(height), mPixels(size_t(width) * height * 4, 0.0f) {}

// Premultiplied "over": white with coverage 0.5 on a clear pixel stores 0.5,0.5,0.5,0.5, which fAt
// reads back as white at alpha 0.5. Pixels off the canvas are ignored, so callers may draw past
// the edges.
void Canvas::fBlend(int x, int y, const Rgba& colour, float coverage) {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
  const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  float* p = &mPixels[(size_t(y) * mWidth + x) * 4];
  p[0] = colour.r * a + p[0] * (1 - a);
  p[1] = colour.g * a + p[1] * (1 - a);
  p[2] = colour.b * a + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

void Canvas::fFill(const Shape& shape, const Paint& paint) {
  for (int y = 0; y < mHeight; ++y) {
    for (int x = 0; x < mWidth; ++x) {
      const float px = x + 0.5f;
      const float py = y + 0.5f;
      // Sampled at the pixel centre, a distance of -0.5 gives full coverage, 0 gives half and +0.5
      // gives none, so each edge fades over one pixel.
      const float coverage = std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
      if (coverage > 0) fBlend(x, y, paint(px, py), coverage);
    }
  }
}

void Canvas::fFill(const Shape& shape, const Rgba& colour) {
  fFill(shape, [colour](float, float) { return colour; });
}

void Canvas::fPaste(const Canvas& other, int x, int y, float opacity) {
  for (int j = 0; j < other.mHeight; ++j) {
    for (int i = 0; i < other.mWidth; ++i) {
      // fAt hands over straight colour, and the opacity acts as fBlend's coverage on top of that
      // colour's own alpha.
      const Rgba c = other.fAt(i, j);
      fBlend(x + i, y + j, c, opacity);
    }
  }
}

Canvas Canvas::fCrop(int x, int y, int width, int height) const {
  Canvas out(width, height);
  for (int j = 0; j < height; ++j) {
    // Source pixels outside this canvas read as clear, so a crop reaching past the edges is padded
    // with transparency.
    for (int i = 0; i < width; ++i) out.fSet(i, j, fAt(x + i, y + j));
  }
  return out;
}

Rgba Canvas::fAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return {};
  const float* p = &mPixels[(size_t(y) * mWidth + x) * 4];
  // A fully clear pixel returns all zeros instead of dividing by zero.
  if (p[3] <= 0) return {};
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::fSet(int x, int y, const Rgba& c) {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
  float* p = &mPixels[(size_t(y) * mWidth + x) * 4];
  // Only alpha is clamped. Colour channels stay as given and are clamped later, when they are
  // quantised.
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  p[0] = c.r * a;
  p[1] = c.g * a;
  p[2] = c.b * a;
  p[3] = a;
}

void Canvas::fMap(const std::function<Rgba(Rgba, int, int)>& change) {
  for (int y = 0; y < mHeight; ++y) {
    for (int x = 0; x < mWidth; ++x) fSet(x, y, change(fAt(x, y), x, y));
  }
}

std::vector<std::uint8_t> Canvas::fBytes() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(size_t(mWidth) * mHeight * 4);
  auto quantise = [](float v) {
    // Rounds to nearest: 0.5 becomes 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (int y = 0; y < mHeight; ++y) {
    for (int x = 0; x < mWidth; ++x) {
      const Rgba c = fAt(x, y);
      const bool clear = quantise(c.a) == 0;  // fully clear pixels are written as 0,0,0,0
      bytes.push_back(clear ? 0 : quantise(c.r));
      bytes.push_back(clear ? 0 : quantise(c.g));
      bytes.push_back(clear ? 0 : quantise(c.b));
      bytes.push_back(quantise(c.a));
    }
  }
  return bytes;
}

std::vector<std::uint8_t> Canvas::fPng() const { return fPngOf(fBytes(), mWidth, mHeight); }

std::vector<std::uint8_t> fPngOf(const std::vector<std::uint8_t>& rgba, int width, int height) {
  std::vector<std::uint8_t> png;
  // stb hands over the encoded PNG in pieces through this callback, and each piece is appended to
  // png. The row stride is width * 4 bytes.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &png, width, height, 4, rgba.data(), width * 4);
  return png;
}

bool Canvas::fSavePng(const std::string& path) const {
  const std::vector<std::uint8_t> png = fPng();
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Returns false when the file could not be opened or written.
  return static_cast<bool>(out);
}

}  // namespace imagekit
