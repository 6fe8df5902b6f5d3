/*
 * Loads a bitmap font for tests: the XML description's line metrics, page file name and glyph
 * rectangles, and a page picture decoded and repacked as one ARGB word per pixel. fReadBytes gives
 * a file's bytes whole, and nothing when it cannot be opened.
 */
#include "tests/support/BmFontFile.h"

#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "engine/platform/MR_IMAGE.h"

bool BmFontFile::fRead(const std::filesystem::path& xmlPath) {
  pugi::xml_document document;
  if (!document.load_file(xmlPath.c_str())) return false;
  const pugi::xml_node font = document.child("font");
  if (!font) return false;
  const pugi::xml_node common = font.child("common");
  // Any attribute that is absent reads as 0.
  lineHeight = common.attribute("lineHeight").as_int();
  base = common.attribute("base").as_int();
  scaleW = common.attribute("scaleW").as_int();
  scaleH = common.attribute("scaleH").as_int();
  pages = common.attribute("pages").as_int();
  pageFile = font.child("pages").child("page").attribute("file").as_string();
  const pugi::xml_node chars = font.child("chars");
  // This records the name of whatever element comes first, so a test can see what heads the list.
  firstCharsChild = chars.first_child().name();
  for (pugi::xml_node c : chars.children("char")) {
    BmGlyph g{c.attribute("x").as_int(),       c.attribute("y").as_int(),
              c.attribute("width").as_int(),   c.attribute("height").as_int(),
              c.attribute("xoffset").as_int(), c.attribute("yoffset").as_int(),
              c.attribute("xadvance").as_int()};
    // Glyphs are keyed by code; a repeated id keeps the last one.
    glyphs[c.attribute("id").as_uint()] = g;
  }
  return true;
}

bool BmPage::fRead(const std::filesystem::path& pngPath) {
  const std::vector<uint8_t> bytes = fReadBytes(pngPath);
  std::vector<uint8_t> bgra;
  // An unreadable or empty file fails here, before decoding.
  if (bytes.empty() || !MRV::fDecodeImage(bytes.data(), static_cast<int>(bytes.size()), width, height, bgra))
    return false;
  argb.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < argb.size(); ++i) {
    // Decoded bytes run B, G, R, A, so 10 20 30 ff packs to 0xff302010.
    argb[i] = uint32_t(bgra[i * 4]) | uint32_t(bgra[i * 4 + 1]) << 8 | uint32_t(bgra[i * 4 + 2]) << 16 |
              uint32_t(bgra[i * 4 + 3]) << 24;
  }
  return true;
}

std::vector<uint8_t> fReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
