/*
 * Renders chosen code points of a TrueType or OpenType face with FreeType and packs them onto one
 * page whose height is a power of two. fRenderFont first checks the file's table directory, opens
 * the face, and refuses faces lacking a required glyph. It then renders each available code in
 * ascending order and packs them through fPack, which tries the listed page widths. fPagePng and
 * fBmFontXml then read the filled Font: one draws the page, the other describes each glyph's
 * rectangle and metrics. fStandardCodes, fRequiredCodes and fCodesOfUtf8 supply code sets, and
 * fLibraryXml lists built fonts.
 */
#include "tools/fonts/FontBuilder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fontkit {

namespace {

// Transparent pixels between glyphs and around the page, so that filtered
// sampling at a glyph's edge never picks up its neighbour.
constexpr int kGap = 1;
// The only page widths tried, and the only ones fRenderFont accepts as a fixed width.
constexpr int kPageWidths[] = {64, 128, 256, 512, 1024, 2048};

// Rounds a 26.6 fixed-point value up to whole pixels; e.g. 650 gives (650+63)>>6 = 11.
int fPixels(long fixed26_6) { return static_cast<int>((fixed26_6 + 63) >> 6); }

// The FreeType library and one face, freed together.
class Face {
 public:
  // Each failure path frees what was already made, because the destructor does not run when a
  // constructor throws.
  Face(const std::string& path, int pixelSize) {
    if (FT_Init_FreeType(&mLibrary) != 0) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(mLibrary, path.c_str(), 0, &mFace) != 0) {
      FT_Done_FreeType(mLibrary);
      throw std::runtime_error("cannot load the face " + path);
    }
    if (FT_Set_Pixel_Sizes(mFace, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
      FT_Done_Face(mFace);
      FT_Done_FreeType(mLibrary);
      throw std::runtime_error("the face has no size " + std::to_string(pixelSize));
    }
  }
  ~Face() {
    FT_Done_Face(mFace);
    FT_Done_FreeType(mLibrary);
  }
  // Copying is deleted so the library and face are freed exactly once.
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  FT_Face operator->() const { return mFace; }
  FT_Face fGet() const { return mFace; }

 private:
  FT_Library mLibrary = nullptr;
  FT_Face mFace = nullptr;
};

Glyph fRenderGlyph(FT_Face face, std::uint32_t code, int base) {
  if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
    throw std::runtime_error("cannot render the glyph " + std::to_string(code));
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // Only grayscale bitmaps are copied; a bitmap with no rows passes in any mode.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0)
    throw std::runtime_error("unexpected bitmap mode for glyph " + std::to_string(code));
  Glyph glyph;
  glyph.code = code;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.xoffset = slot->bitmap_left;
  // Distance from the line top to the bitmap top; e.g. base 12 and bitmap_top 9 give 3.
  glyph.yoffset = base - slot->bitmap_top;
  glyph.xadvance = fPixels(slot->advance.x);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
  for (int row = 0; row < glyph.height; ++row) {
    // Copies row by row, stepping by pitch, because a FreeType row may hold more bytes than the
    // bitmap width.
    const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
    std::copy(source, source + glyph.width, glyph.coverage.begin() + static_cast<long>(row) * glyph.width);
  }
  // A glyph without ink keeps no rectangle on the page.
  if (std::all_of(glyph.coverage.begin(), glyph.coverage.end(), [](std::uint8_t c) { return c == 0; })) {
    // The advance is kept, so a space still moves the pen.
    glyph.width = glyph.height = 0;
    glyph.coverage.clear();
  }
  return glyph;
}

// Shelf packing, tallest glyphs first (code order among equals); answers the
// page height used, or -1 when a glyph is wider than the page.
int fPackShelves(std::vector<Glyph*>& order, int pageWidth) {
  // Shelves start kGap from the page edge. Because glyphs come tallest first, each shelf's first
  // glyph sets its height.
  int x = kGap, y = kGap, shelf = 0;
  for (Glyph* glyph : order) {
    if (glyph->width == 0) continue;
    if (glyph->width + 2 * kGap > pageWidth) return -1;
    // E.g. on a 64-wide page, 20-wide glyphs go at x 1, 22 and 43; the next starts a new shelf at
    // y 1+10+1 = 12 for height 10.
    if (x + glyph->width + kGap > pageWidth) {
      y += shelf + kGap;
      x = kGap;
      shelf = 0;
    }
    glyph->x = x;
    glyph->y = y;
    x += glyph->width + kGap;
    shelf = std::max(shelf, glyph->height);
  }
  // For the four glyphs above the result is 12+10+1 = 23, later rounded to 32.
  return y + shelf + kGap;
}

int fPowerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

// Tries every page width (or only the width asked for) and keeps the smallest
// page; among pages of the same area the squarest.
void fPack(Font& font, int onlyWidth) {
  std::vector<Glyph*> order;
  for (Glyph& glyph : font.glyphs) order.push_back(&glyph);
  // Glyphs arrive in ascending code order, so the stable sort keeps code order among glyphs of
  // equal height.
  std::stable_sort(order.begin(), order.end(),
                   [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
  long bestArea = -1;
  int bestWidth = 0, bestSide = 0;
  for (int width : kPageWidths) {
    if (onlyWidth != 0 && width != onlyWidth) continue;
    const int used = fPackShelves(order, width);
    if (used < 0) continue;
    const int height = fPowerOfTwoAtLeast(used);
    const long area = static_cast<long>(width) * height;
    const int side = std::max(width, height);
    // Smallest area wins, ties go to the smaller longer side; e.g. 128x64 beats 256x32 at area
    // 8192.
    if (bestArea < 0 || area < bestArea || (area == bestArea && side < bestSide)) {
      bestArea = area;
      bestWidth = width;
      bestSide = side;
    }
  }
  if (bestArea < 0) throw std::runtime_error("the glyphs fit on no page");
  font.pageWidth = bestWidth;
  // Repacking is needed because each trial overwrote every glyph's x and y; the last trial may not
  // be the chosen width.
  font.pageHeight = fPowerOfTwoAtLeast(fPackShelves(order, bestWidth));
}

void fAppendUtf8Code(std::set<std::uint32_t>& codes, std::uint32_t code) {
  // Drops controls below 32, 127, the 0x80–0x9F controls and the surrogate range.
  if (code >= 32 && code != 127 && !(code >= 0x80 && code < 0xA0) && !(code >= 0xD800 && code < 0xE000))
    codes.insert(code);
}

// The apostrophe is left as is, since every attribute this file writes is in double quotes.
std::string fXmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::set<std::uint32_t> fStandardCodes() {
  std::set<std::uint32_t> codes;
  // Printable ASCII and 160–255, plus ten further code points.
  for (std::uint32_t c = 32; c < 127; ++c) codes.insert(c);
  for (std::uint32_t c = 160; c < 256; ++c) codes.insert(c);
  for (std::uint32_t c :
       {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2122u})
    codes.insert(c);
  return codes;
}

std::set<std::uint32_t> fRequiredCodes() {
  // fRenderFont throws when a face lacks any of these: space, '?', '|' and the digits.
  std::set<std::uint32_t> codes = {' ', '?', '|'};
  for (std::uint32_t c = '0'; c <= '9'; ++c) codes.insert(c);
  return codes;
}

std::set<std::uint32_t> fCodesOfUtf8(const std::string& text) {
  std::set<std::uint32_t> codes;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte sets the count of continuation bytes: top bits 110 give 1, 1110 give 2, 11110
    // give 3; anything else is skipped.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    // A sequence running past the end is skipped one byte at a time.
    if (extra < 0 || i + extra >= text.size()) {
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits; e.g. C3 A9: 0xC3 & 0x1F = 3, then (3<<6) | 0x29 =
    // 233.
    std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    bool wellFormed = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) wellFormed = false;
      code = (code << 6) | (next & 0x3F);
    }
    if (!wellFormed) {
      // On a bad continuation byte, only the lead is skipped, so decoding resyncs on the next
      // byte.
      ++i;
      continue;
    }
    fAppendUtf8Code(codes, code);
    i += static_cast<size_t>(extra) + 1;
  }
  return codes;
}

namespace {

std::uint32_t fBig32(const std::string& bytes, size_t at) {
  std::uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Sum of the table's big-endian words, the last one padded with zeros; the "head"
// table counts its checksum adjustment (bytes 8..11) as zero.
std::uint32_t fTableSum(std::string table, bool isHead) {
  // The three bytes ending the table are zero-filled to a whole word; the unsigned sum wraps
  // modulo 2^32.
  if (isHead && table.size() >= 12) table.replace(8, 4, 4, '\0');
  table.resize((table.size() + 3) / 4 * 4, '\0');
  std::uint32_t sum = 0;
  for (size_t at = 0; at < table.size(); at += 4) sum += fBig32(table, at);
  return sum;
}

}  // namespace

// FreeType opens many truncated or damaged faces and then quietly loses glyphs, so the
// file's table directory is checked first: every table inside the file, every
// checksum right.
void fCheckFontFile(const std::string& ttfPath) {
  std::ifstream in(ttfPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto damaged = [&](const std::string& why) {
    return std::runtime_error(ttfPath + " is damaged or truncated: " + why);
  };
  // An unreadable file reads as empty and fails here.
  if (bytes.size() < 12) throw damaged("no table directory");
  const std::uint32_t version = fBig32(bytes, 0);
  if (version != 0x00010000u && version != 0x4F54544Fu && version != 0x74727565u)
    throw damaged("not a TrueType or OpenType face");
  // The table count is a big-endian 16-bit value at bytes 4–5. Each directory record is 16 bytes:
  // tag, checksum, offset, length.
  const size_t tables = (static_cast<unsigned char>(bytes[4]) << 8) | static_cast<unsigned char>(bytes[5]);
  if (tables == 0 || 12 + tables * 16 > bytes.size()) throw damaged("the table directory is cut off");
  for (size_t i = 0; i < tables; ++i) {
    const size_t record = 12 + i * 16;
    const std::string tag = bytes.substr(record, 4);
    // Offset and length are widened to 64 bits so their sum cannot wrap before the bounds test.
    const std::uint64_t offset = fBig32(bytes, record + 8), length = fBig32(bytes, record + 12);
    if (offset + length > bytes.size()) throw damaged("table " + tag + " ends past the end of the file");
    if (fTableSum(bytes.substr(offset, length), tag == "head") != fBig32(bytes, record + 4))
      throw damaged("table " + tag + " fails its checksum");
  }
}

Font fRenderFont(const std::string& ttfPath, int pixelSize, const std::set<std::uint32_t>& codes,
                 std::vector<std::uint32_t>& missing, int pageWidth) {
  // A pageWidth of 0 lets fPack choose among all widths.
  if (pageWidth != 0 &&
      std::find(std::begin(kPageWidths), std::end(kPageWidths), pageWidth) == std::end(kPageWidths))
    throw std::runtime_error("a page " + std::to_string(pageWidth) +
                             " pixels wide is no page the tool makes");
  fCheckFontFile(ttfPath);
  Face face(ttfPath, pixelSize);
  Font font;
  font.face = face->family_name ? face->family_name : "";
  font.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  font.size = pixelSize;
  font.base = fPixels(face->size->metrics.ascender);
  font.lineHeight = fPixels(face->size->metrics.height);
  const std::set<std::uint32_t> required = fRequiredCodes();
  // Missing required glyphs throw; other missing codes are only appended to missing, which is
  // never cleared.
  for (std::uint32_t code : required) {
    if (FT_Get_Char_Index(face.fGet(), code) == 0)
      throw std::runtime_error(ttfPath + " lacks the required glyph " + std::to_string(code));
  }
  std::set<std::uint32_t> all = codes;
  all.insert(required.begin(), required.end());
  for (std::uint32_t code : all) {
    if (FT_Get_Char_Index(face.fGet(), code) == 0) {
      missing.push_back(code);
      continue;
    }
    // The std::set iteration renders glyphs in ascending code order.
    font.glyphs.push_back(fRenderGlyph(face.fGet(), code, font.base));
  }
  fPack(font, pageWidth);
  return font;
}

std::vector<std::uint8_t> fPagePng(const Font& font) {
  const int w = font.pageWidth, h = font.pageHeight;
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0xFF);
  // The page is white with alpha 0; each glyph's coverage goes into the alpha of its own
  // rectangle.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
  for (const Glyph& glyph : font.glyphs) {
    for (int row = 0; row < glyph.height; ++row) {
      for (int col = 0; col < glyph.width; ++col) {
        const size_t at = (static_cast<size_t>(glyph.y + row) * w + glyph.x + col) * 4 + 3;
        rgba[at] = glyph.coverage[static_cast<size_t>(row) * glyph.width + col];
      }
    }
  }
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        // The writer may call back more than once, so each call appends to png.
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &png, w, h, 4, rgba.data(), w * 4);
  return png;
}

std::string fBmFontXml(const Font& font, const std::string& pageFile) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
  char line[256];
  // Reports kGap as spacing, the gap fPackShelves left between glyphs.
  std::snprintf(line, sizeof line,
                "  <info face=\"%s\" size=\"%d\" bold=\"%d\" italic=\"0\" charset=\"\" unicode=\"1\" "
                "stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"0,0,0,0\" spacing=\"%d,%d\"/>\n",
                fXmlEscaped(font.face).c_str(), font.size, font.bold ? 1 : 0, kGap, kGap);
  xml += line;
  std::snprintf(
      line, sizeof line,
      "  <common lineHeight=\"%d\" base=\"%d\" scaleW=\"%d\" scaleH=\"%d\" pages=\"1\" packed=\"0\"/>\n",
      font.lineHeight, font.base, font.pageWidth, font.pageHeight);
  xml += line;
  xml += "  <pages>\n    <page id=\"0\" file=\"" + fXmlEscaped(pageFile) + "\"/>\n  </pages>\n";
  xml += "  <chars count=\"" + std::to_string(font.glyphs.size()) + "\">\n";
  for (const Glyph& g : font.glyphs) {
    std::snprintf(
        line, sizeof line,
        "    <char id=\"%u\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" xoffset=\"%d\" yoffset=\"%d\" "
        "xadvance=\"%d\" page=\"0\" chnl=\"15\"/>\n",
        static_cast<unsigned>(g.code), g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance);
    xml += line;
  }
  xml += "  </chars>\n</font>\n";
  return xml;
}

std::string fLibraryXml(const std::vector<LibraryEntry>& entries) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fonts>\n";
  for (const LibraryEntry& e : entries) {
    // One element per entry, in the given order, with every attribute escaped.
    xml += "  <font name=\"" + fXmlEscaped(e.name) + "\" texture=\"" + fXmlEscaped(e.texture) + "\" xml=\"" +
           fXmlEscaped(e.xml) + "\"/>\n";
  }
  xml += "</fonts>\n";
  return xml;
}

}  // namespace fontkit
