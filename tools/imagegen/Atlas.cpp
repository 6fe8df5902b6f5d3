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

// The top edge of what is packed so far: runs of columns [x, x + width) filled down to y.
struct Run {
  int x = 0, y = 0, width = 0;
};

// The highest place (then the leftmost) where a w x h box lies on the runs without
// passing the right edge; x = -1 when none.
void fFindPlace(const std::vector<Run>& runs, int w, int maxWidth, int& bestX, int& bestY) {
  bestX = -1;
  bestY = 0;
  for (size_t i = 0; i < runs.size() && runs[i].x + w <= maxWidth; ++i) {
    int top = 0;
    for (size_t j = i; j < runs.size() && runs[j].x < runs[i].x + w; ++j) top = std::max(top, runs[j].y);
    if (bestX < 0 || top < bestY) {
      bestX = runs[i].x;
      bestY = top;
    }
  }
}

// The box [x, x + w) now fills down to `bottom`; the runs it covers give way.
void fCover(std::vector<Run>& runs, int x, int w, int bottom) {
  std::vector<Run> next;
  for (const Run& run : runs) {
    const int end = run.x + run.width;
    if (end <= x || run.x >= x + w) {
      next.push_back(run);
      continue;
    }
    if (run.x < x) next.push_back({run.x, run.y, x - run.x});
    if (run.x <= x) next.push_back({x, bottom, w});
    if (end > x + w) next.push_back({x + w, run.y, end - x - w});
  }
  runs.clear();
  for (const Run& run : next) {
    if (!runs.empty() && runs.back().y == run.y && runs.back().x + runs.back().width == run.x)
      runs.back().width += run.width;
    else
      runs.push_back(run);
  }
}

// Where each picture goes (one pixel of ring on every side), and the size used.
std::vector<Atlas::Frame> fLayOut(const std::vector<Atlas::Member>& pictures, int maxWidth, int& width,
                                  int& height) {
  std::vector<Atlas::Frame> frames;
  std::vector<Run> runs{{0, 0, maxWidth}};
  width = height = 0;
  for (const Atlas::Member& picture : pictures) {
    const int w = picture.width + 2, h = picture.height + 2;
    int x = 0, y = 0;
    fFindPlace(runs, w, maxWidth, x, y);
    if (x < 0) throw std::runtime_error("atlas: " + picture.file + " is wider than the atlas");
    fCover(runs, x, w, y + h);
    frames.push_back({picture.file, x + 1, y + 1, picture.width, picture.height});
    width = std::max(width, x + w);
    height = std::max(height, y + h);
  }
  return frames;
}

}  // namespace

Atlas::Member Atlas::Member::fOf(const std::string& file, const Canvas& canvas) {
  return {file, canvas.fWidth(), canvas.fHeight(), canvas.fBytes()};
}

Atlas::Atlas(const std::vector<Member>& pictures, int maxWidth) {
  int width = 0, height = 0;
  mFrames = fLayOut(pictures, maxWidth, width, height);
  mWidth = fPowerOfTwo(width);
  mHeight = fPowerOfTwo(height);
  mRgba.assign(size_t(mWidth) * mHeight * 4, 0);
  for (size_t i = 0; i < pictures.size(); ++i) fPlace(pictures[i], mFrames[i].x, mFrames[i].y);
}

// The picture's bytes as its own file holds them, and its ring.
void Atlas::fPlace(const Member& picture, int x, int y) {
  const int w = picture.width, h = picture.height;
  for (int dy = -1; dy <= h; ++dy) {
    for (int dx = -1; dx <= w; ++dx) {
      const int sx = std::clamp(dx, 0, w - 1), sy = std::clamp(dy, 0, h - 1);
      std::copy_n(&picture.rgba[(size_t(sy) * w + sx) * 4], 4,
                  &mRgba[(size_t(y + dy) * mWidth + x + dx) * 4]);
    }
  }
}

std::vector<std::uint8_t> Atlas::fPng() const { return fPngOf(mRgba, mWidth, mHeight); }

std::string Atlas::fDescription(const std::string& textureFile) const {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Written by imagegen: frames of " +
                    textureFile + ", named by the pictures they stand for. -->\n";
  xml += "<atlas texture=\"" + textureFile + "\" width=\"" + std::to_string(mWidth) + "\" height=\"" +
         std::to_string(mHeight) + "\">\n";
  for (const Frame& f : mFrames)
    xml += " <frame file=\"" + f.file + "\" x=\"" + std::to_string(f.x) + "\" y=\"" + std::to_string(f.y) +
           "\" width=\"" + std::to_string(f.width) + "\" height=\"" + std::to_string(f.height) + "\"/>\n";
  return xml + "</atlas>\n";
}

}  // namespace imagekit
