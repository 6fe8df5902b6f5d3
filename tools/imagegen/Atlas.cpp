#include "tools/imagegen/Atlas.h"

#include <algorithm>
#include <stdexcept>

namespace imagekit {

namespace {

int fPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

// Where each picture goes (one pixel of ring on every side), and the size used.
std::vector<Atlas::Frame> fLayOut(const std::vector<std::pair<std::string, Canvas>>& pictures, int maxWidth,
                                  int& width, int& height) {
  std::vector<Atlas::Frame> frames;
  int x = 0, y = 0, rowHeight = 0;
  width = height = 0;
  for (const auto& [file, canvas] : pictures) {
    const int w = canvas.fWidth() + 2, h = canvas.fHeight() + 2;
    if (w > maxWidth) throw std::runtime_error("atlas: " + file + " is wider than the atlas");
    if (x + w > maxWidth) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    frames.push_back({file, x + 1, y + 1, canvas.fWidth(), canvas.fHeight()});
    x += w;
    rowHeight = std::max(rowHeight, h);
    width = std::max(width, x);
    height = std::max(height, y + rowHeight);
  }
  return frames;
}

}  // namespace

Atlas::Atlas(const std::vector<std::pair<std::string, Canvas>>& pictures, int maxWidth) : mCanvas(1, 1) {
  int width = 0, height = 0;
  mFrames = fLayOut(pictures, maxWidth, width, height);
  mCanvas = Canvas(fPowerOfTwo(width), fPowerOfTwo(height));
  for (size_t i = 0; i < pictures.size(); ++i) fPlace(pictures[i].second, mFrames[i].x, mFrames[i].y);
}

// The picture's 8-bit pixels as its own file holds them, and its ring.
void Atlas::fPlace(const Canvas& picture, int x, int y) {
  const std::vector<std::uint8_t> bytes = picture.fBytes();
  const int w = picture.fWidth(), h = picture.fHeight();
  for (int dy = -1; dy <= h; ++dy) {
    for (int dx = -1; dx <= w; ++dx) {
      const int sx = std::clamp(dx, 0, w - 1), sy = std::clamp(dy, 0, h - 1);
      const std::uint8_t* p = &bytes[(size_t(sy) * w + sx) * 4];
      mCanvas.fSet(x + dx, y + dy, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
    }
  }
}

std::string Atlas::fDescription(const std::string& textureFile) const {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Written by imagegen: frames of " +
                    textureFile + ", named by the pictures they stand for. -->\n";
  xml += "<atlas texture=\"" + textureFile + "\" width=\"" + std::to_string(mCanvas.fWidth()) +
         "\" height=\"" + std::to_string(mCanvas.fHeight()) + "\">\n";
  for (const Frame& f : mFrames)
    xml += " <frame file=\"" + f.file + "\" x=\"" + std::to_string(f.x) + "\" y=\"" + std::to_string(f.y) +
           "\" width=\"" + std::to_string(f.width) + "\" height=\"" + std::to_string(f.height) + "\"/>\n";
  return xml + "</atlas>\n";
}

}  // namespace imagekit
