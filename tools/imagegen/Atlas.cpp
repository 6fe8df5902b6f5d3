#include "tools/imagegen/Atlas.h"

#include <pugixml.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <random>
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

// Where each picture goes (one pixel of ring on every side), placed in the
// given order, and the size used; frames listed in the pictures' order.
std::vector<Atlas::Frame> fLayOut(const std::vector<Atlas::Member>& pictures,
                                  const std::vector<size_t>& order, int maxWidth, int& width, int& height) {
  std::vector<Atlas::Frame> frames(pictures.size());
  std::vector<Run> runs{{0, 0, maxWidth}};
  width = height = 0;
  for (size_t index : order) {
    const Atlas::Member& picture = pictures[index];
    const int w = picture.width + 2, h = picture.height + 2;
    int x = 0, y = 0;
    fFindPlace(runs, w, maxWidth, x, y);
    if (x < 0) throw std::runtime_error("atlas: " + picture.file + " is wider than the atlas");
    fCover(runs, x, w, y + h);
    frames[index] = {picture.file, x + 1, y + 1, picture.width, picture.height};
    width = std::max(width, x + w);
    height = std::max(height, y + h);
  }
  return frames;
}

// The given order shuffled by a generator of its own: the same orders on
// every machine.
void fShuffle(std::vector<size_t>& order, std::mt19937& random) {
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[random() % i]);
}

}  // namespace

Atlas::Member Atlas::Member::fOf(const std::string& file, const Canvas& canvas) {
  return {file, canvas.fWidth(), canvas.fHeight(), canvas.fBytes()};
}

Atlas::Member Atlas::Member::fFontPage(const std::string& resources, const std::string& font) {
  const size_t space = font.find(' ');
  const std::filesystem::path stem =
      std::filesystem::path(resources) / font.substr(0, space) / font.substr(space + 1);
  const std::string png = stem.string() + ".png";
  int width = 0, height = 0, channels = 0;
  std::uint8_t* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) throw std::runtime_error(png + ": no page to read");
  const std::vector<std::uint8_t> page(pixels, pixels + size_t(width) * height * 4);
  stbi_image_free(pixels);
  pugi::xml_document table;
  if (!table.load_file((stem.string() + ".xml").c_str())) throw std::runtime_error(font + ": no glyph table");
  int right = 0, bottom = 0;
  for (pugi::xml_node glyph : table.child("font").child("chars").children("char")) {
    right = std::max(right, glyph.attribute("x").as_int() + glyph.attribute("width").as_int());
    bottom = std::max(bottom, glyph.attribute("y").as_int() + glyph.attribute("height").as_int());
  }
  const int w = std::min(width, right + 1), h = std::min(height, bottom + 1);
  Member member{font + ".png", w, h, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &page[(size_t(y) * width + x) * 4];
      const bool cutEdge = (x == w - 1 && w < width) || (y == h - 1 && h < height);
      if (cutEdge && p[3] != 0) throw std::runtime_error(png + ": ink next to the last glyph");
      member.rgba.insert(member.rgba.end(), p, p + 4);
    }
  }
  return member;
}

Atlas::Atlas(const std::vector<Member>& pictures, int maxWidth, int orders) {
  std::vector<size_t> order(pictures.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::mt19937 random(20261216u);
  long long smallest = -1;
  for (int attempt = 0; attempt < std::max(orders, 1); ++attempt) {
    if (attempt > 0) fShuffle(order, random);
    int width = 0, height = 0;
    std::vector<Frame> frames = fLayOut(pictures, order, maxWidth, width, height);
    // Rows the pictures leave unused would only take memory: the height is
    // what they take.
    const long long area = static_cast<long long>(fPowerOfTwo(width)) * height;
    if (smallest >= 0 && area >= smallest) continue;
    smallest = area;
    mFrames = std::move(frames);
    mWidth = fPowerOfTwo(width);
    mHeight = height;
  }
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
