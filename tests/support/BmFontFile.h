#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Test-side reading of a BMFont XML file and its PNG page, independent of the
// engine's font, so tests can check generated fonts and what the font draws.
struct BmGlyph {
  int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};

struct BmFontFile {
  int lineHeight = 0;
  int base = 0;
  int scaleW = 0;
  int scaleH = 0;
  int pages = 0;
  std::string pageFile;
  std::string firstCharsChild;  // element name of the first child of "chars"
  std::map<uint32_t, BmGlyph> glyphs;

  // False when the file is missing or has no "font" root.
  bool fRead(const std::filesystem::path& xmlPath);
};

// A decoded PNG page: straight-alpha pixels as 0xAARRGGBB, top row first.
struct BmPage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
  bool fRead(const std::filesystem::path& pngPath);
  uint32_t fAt(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

std::vector<uint8_t> fReadBytes(const std::filesystem::path& path);
