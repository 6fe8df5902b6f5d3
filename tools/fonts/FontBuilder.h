#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The font tool's kit: renders a TrueType face at one pixel size with
// FreeType, packs every glyph on one page and writes the page as a PNG
// (white, alpha = coverage) with its glyph table in the AngelCode BMFont XML
// format the engine's bitmap font reads. Same inputs, same bytes.
namespace fontkit {

// One rendered glyph: its coverage bitmap and metrics in whole pixels, and
// where the packer put it on the page.
struct Glyph {
  std::uint32_t code = 0;
  int width = 0;
  int height = 0;
  int xoffset = 0;  // from the pen to the bitmap's left edge
  int yoffset = 0;  // from the line's top to the bitmap's top edge
  int xadvance = 0;
  int x = 0;  // place on the page
  int y = 0;
  std::vector<std::uint8_t> coverage;  // width * height, rows top first
};

// A whole font: what the BMFont "info" and "common" elements say, and the
// glyphs in ascending code order.
struct Font {
  std::string face;
  bool bold = false;
  int size = 0;
  int lineHeight = 0;
  int base = 0;
  int pageWidth = 0;
  int pageHeight = 0;
  std::vector<Glyph> glyphs;
};

// Codes every font of the game carries: Latin-1 (printable ASCII and
// 160..255) and the typographic marks our texts use (dashes, quotes,
// bullet, ellipsis, euro, trade mark).
std::set<std::uint32_t> fStandardCodes();
// Codes no font may lack: ' ' (advance of blanks), '?' (stand-in for every
// missing glyph), '|' (the line box's caret) and the digits.
std::set<std::uint32_t> fRequiredCodes();
// Every code point of a UTF-8 text (malformed bytes are skipped); line ends
// and other control characters are left out.
std::set<std::uint32_t> fCodesOfUtf8(const std::string& text);

// Renders the codes the face has at the given pixel height and packs them on
// the smallest power-of-two page they fit, or on a page of the given width
// (a power of two) as tall as they need. Throws std::runtime_error when the
// face does not load or lacks a required code; other codes the face lacks are
// returned in `missing`.
// Refuses (throws) a face file whose table directory points past its end or whose
// tables fail their checksums: a truncated or damaged file.
void fCheckFontFile(const std::string& ttfPath);

Font fRenderFont(const std::string& ttfPath, int pixelSize, const std::set<std::uint32_t>& codes,
                 std::vector<std::uint32_t>& missing, int pageWidth = 0);

// The page as RGBA PNG bytes: white everywhere, alpha = coverage.
std::vector<std::uint8_t> fPagePng(const Font& font);
// The BMFont XML description; pageFile is the page's file name.
std::string fBmFontXml(const Font& font, const std::string& pageFile);

// One entry of the game's font library file.
struct LibraryEntry {
  std::string name;     // the font's name in the library
  std::string texture;  // resource name of the page
  std::string xml;      // resource name of the description
};
// The font library file ("fonts" root, one "font" element per entry).
std::string fLibraryXml(const std::vector<LibraryEntry>& entries);

}  // namespace fontkit
