#pragma once

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/MS_FORMAT_ARG.h"
#include "engine/core/MS_TRANSFORM3.h"
#include "engine/gui/MS_GLYPH.h"
#include "engine/render/MC_QUAD.h"
#include "engine/render/MS_ATLAS_FRAME.h"

namespace MRV {

// A bitmap font: one texture holding the glyphs and a glyph table read from an
// AngelCode BMFont XML description. It measures lines, places a block of text
// around an anchor by one of the nine hot-spot codes and draws narrow (char)
// and wide texts, optionally formatted first. Every glyph is drawn through one
// glyph sprite whose scale is the font's scale and whose colour the text's.
// Owned by whoever made it (labels, text boxes, the font library); the
// texture stays the owner's to give back.
class MC_FONT {
 public:
  static constexpr int MIN_CAPACITY = 600;
  static constexpr int NOMINAL_WIDTH = 20;

  // Plain settings the owners write directly.
  int letterSpacing = 0;  // extra pixels after every character
  int lineSpacing = 0;    // extra pixels between lines
  int anchor = 0;         // hot-spot code 0..8 of the text block

  // Reads the glyph table under the "font" element onto the whole texture;
  // the capacity (characters of the format buffers) is at least 600. A
  // refused number of the table is named with `file`, the resource the
  // element was read from, once a run.
  MC_FONT(pugi::xml_node node, std::string_view file, MC_TEXTURE* texture, int capacity);
  // The same with the page a frame of an atlas: the glyphs' places are the
  // page's, the texture the atlas.
  MC_FONT(pugi::xml_node node, std::string_view file, const MS_ATLAS_FRAME& page, int capacity);
  // An empty font for fInitFromTexture / fInitFromFrame.
  MC_FONT();
  ~MC_FONT();
  MC_FONT(const MC_FONT&) = delete;
  MC_FONT& operator=(const MC_FONT&) = delete;

  int fInitFromTexture(pugi::xml_node node, std::string_view file, MC_TEXTURE* texture, int capacity);
  int fInitFromFrame(pugi::xml_node node, std::string_view file, const MS_ATLAS_FRAME* frame, int capacity);

  // 1 when at least one glyph was read, else -1.
  int fLoad(pugi::xml_node node, std::string_view file, MC_TEXTURE* texture);
  int fLoad(pugi::xml_node node, std::string_view file, const MS_ATLAS_FRAME& page);
  // Keeps the glyph sprite the caller set up; the page size comes from the file.
  int fLoadScaled(pugi::xml_node node, std::string_view file);

  int fGetLineHeight() const { return lineHeight; }
  int fGetLineWidthW(const wchar_t* text) const;
  int fGetLineWidth(const char* text) const;
  int fGetAdvanceW(int code) const;
  int fGetOffsetXW(const wchar_t* text) const;
  int fGetOffsetX(const char* text) const;
  int fGetOffsetYW(const wchar_t* text) const;
  int fGetOffsetY(const char* text) const;
  int fCountLinesW(const wchar_t* text) const;
  int fCountLines(const char* text) const;
  int fGetLineLength(const char* text) const;
  int fGetFixedWidthW(const wchar_t* text) const;
  // The code's glyph, else '?', else null.
  const MS_GLYPH* fFindGlyph(int code) const;
  // The font holds the code's own glyph.
  bool fHasGlyph(int code) const { return glyphs.contains(code); }
  const MS_GLYPH* fGetFirstGlyph() const;

  // Draws one glyph with its top-left corner placed by its offsets; answers
  // its advance (0 when neither it nor '?' exists).
  int fDrawGlyph(int code, int x, int y);
  void fDrawTextW(int x, int y, const wchar_t* text);
  void fDrawText(int x, int y, const char* text);
  // Formats with the engine's wide formatter, then draws; 0 when the format
  // produced nothing, else the characters drawn.
  template <class... A>
  int fPrintW(int x, int y, const wchar_t* format, const A&... args) {
    const MS_FORMAT_ARG list[] = {MS_FORMAT_ARG(args)..., MS_FORMAT_ARG(0)};
    return fPrintWV(x, y, format, std::span<const MS_FORMAT_ARG>(list, sizeof...(A)));
  }
  int fPrintWV(int x, int y, const wchar_t* format, std::span<const MS_FORMAT_ARG> args);
  // printf-style; at most capacity - 4 characters are drawn.
  int fPrint(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
  // Draws a wide text, not formatted, placed by the anchor at the origin of
  // the given placement (its whole parent chain, rotation and scale apply).
  void fPrintWAnchored(const MS_TRANSFORM3* place, int anchorCode, const wchar_t* text);

  // Packed 0xAARRGGBB; -1 is opaque white.
  void fSetColor(uint32_t argb);
  MC_TEXTURE* fGetTexture() const;
  void fSetTexture(MC_TEXTURE* texture);
  MC_QUAD* fGetSprite() const { return sprite; }
  void fSetSpriteHotSpot(int code);
  void fDrawTexture();
  // Kept for the text box, which forwards a colour setting here: no effect, -1.
  int fSetColorIndex(int value);
  // No effect: -112.
  int fRefresh();

  int fGetCapacity() const { return capacity; }
  int fGetGlyphCount() const { return glyphCount; }
  int fGetNominalWidth() const { return nominalWidth; }
  const wchar_t* fGetWideBuffer() const { return wideBuffer.data(); }
  const char* fGetCharBuffer() const { return charBuffer.data(); }

 private:
  void fAllocBuffers(int requested);
  void fReadGlyphs(pugi::xml_node node, std::string_view file);
  float fScaleX() const;
  float fScaleY() const;
  int fOffsetX(int width) const;
  int fOffsetYWide(int lines) const;
  int fOffsetYChar(int lines) const;

  MC_QUAD* sprite = nullptr;
  int glyphCount = 0;
  int lineHeight = 0;
  int nominalWidth = 0;
  std::map<int, MS_GLYPH> glyphs;
  std::vector<char> charBuffer;
  std::vector<wchar_t> wideBuffer;
  float scaleWidth = 0.0f;
  float scaleHeight = 0.0f;
  int capacity = 0;
};

}  // namespace MRV
