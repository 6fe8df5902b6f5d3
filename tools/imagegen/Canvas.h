#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace imagekit {

// A colour with straight (not premultiplied) alpha, channels 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};
Rgba fHex(std::uint32_t rgb, float alpha = 1.0f);
Rgba fMix(const Rgba& a, const Rgba& b, float t);
Rgba fWithAlpha(Rgba c, float alpha);

// Signed distance to a shape's outline in pixels, negative inside.
using Shape = std::function<float(float x, float y)>;
// Colour of a fill at a point.
using Paint = std::function<Rgba(float x, float y)>;

// An RGBA picture of float pixels (premultiplied alpha) that shapes are drawn onto with
// anti-aliased edges. Made by the recipes, written as PNG.
class Canvas {
 public:
  Canvas(int width, int height);

  int fWidth() const { return mWidth; }
  int fHeight() const { return mHeight; }

  // Draws a shape: coverage comes from the distance, half a pixel each side of the edge.
  void fFill(const Shape& shape, const Paint& paint);
  void fFill(const Shape& shape, const Rgba& colour);
  // Blends one pixel (straight colour, coverage 0..1) over what is there.
  void fBlend(int x, int y, const Rgba& colour, float coverage);
  // Puts another canvas over this one with its top-left corner at (x, y).
  void fPaste(const Canvas& other, int x, int y, float opacity = 1.0f);
  Canvas fCrop(int x, int y, int width, int height) const;

  Rgba fAt(int x, int y) const;  // straight alpha
  void fSet(int x, int y, const Rgba& colour);
  // Applies a function to every pixel (straight alpha in and out).
  void fMap(const std::function<Rgba(Rgba, int x, int y)>& change);

  // 8-bit RGBA rows, straight alpha, rounded the same way on every run.
  std::vector<std::uint8_t> fBytes() const;
  std::vector<std::uint8_t> fPng() const;
  bool fSavePng(const std::string& path) const;

 private:
  int mWidth;
  int mHeight;
  std::vector<float> mPixels;  // premultiplied r, g, b, a
};

// PNG bytes of 8-bit RGBA rows, straight alpha.
std::vector<std::uint8_t> fPngOf(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace imagekit
