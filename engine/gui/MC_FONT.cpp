/*
 * Loads a bitmap font's glyph table from an XML description, holding every number of it to fixed
 * bounds, then measures and draws narrow and wide texts through one glyph sprite. The constructors
 * and the fInit methods size the format buffers before loading. fLoad builds a new sprite on the
 * given page, while fLoadScaled keeps the caller's sprite and takes the page size from the file.
 * Drawing works out the anchor's x offset from each line's width and its y offset from the line
 * count, then steps a pen along the line glyph by glyph. The public anchor, letterSpacing and
 * lineSpacing are read by every measure and draw.
 */
#include "engine/gui/MC_FONT.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/core/MR_WIDE_FORMAT.h"
#include "engine/gui/MS_FONT_ANCHOR.h"

namespace MRV {

namespace {

// Characters of the text up to its first line feed, and where the next line starts.
template <class C>
const C* fLineEnd(const C* text) {
  while (*text && *text != C('\n')) ++text;
  return text;
}

// Lines are line feeds plus one: a null text has none, an empty text one, and "a\nb\n" three.
template <class C>
int fLinesOf(const C* text) {
  if (!text) return 0;
  int lines = 1;
  for (; *text; ++text) lines += *text == C('\n');
  return lines;
}

// A glyph rectangle must lie on the page, or sampling it would show other
// glyphs or wrap around.
// Numbers of a font file are held to what a real page could use, so no sum or
// product of them (a text's width, a block of lines) can overflow.
constexpr int kLargestGlyphMeasure = 4096;
constexpr int kLargestPagePosition = 16384;

// A measure outside lowest..highest is refused, named on stderr with the
// font's file, and the fallback used: for a glyph's place and size -1, which
// leaves it off the page, for the rest 0. Each label and box that writes
// with a font reads its file for itself, so a refusal is said once a run.
int fReadMeasure(const pugi::xml_node& node, const char* name, int lowest, int highest, int fallback,
                 std::string_view file) {
  // The label names the element, its id when it has one, then the attribute, such as "char 65
  // width".
  std::string field = std::string(node.name()) + " ";
  if (const pugi::xml_attribute id = node.attribute("id")) field += std::string(id.value()) + " ";
  return fBoundedIntOnce(node.attribute(name).value(), lowest, highest, fallback, file, field + name);
}

// A page of zero size (no texture, or no scaleW or scaleH) puts every glyph off the page, which
// also keeps fReadGlyphs from dividing by it. The -1 fallbacks fail the non-negative checks.
bool fInsidePage(int x, int y, int width, int height, float pageWidth, float pageHeight) {
  return pageWidth > 0.0f && pageHeight > 0.0f && x >= 0 && y >= 0 && width >= 0 && height >= 0 &&
         x + width <= pageWidth && y + height <= pageHeight;
}

}  // namespace

MC_FONT::MC_FONT(pugi::xml_node node, std::string_view file, MC_TEXTURE* texture, int requestedCapacity)
    : MC_FONT(node, file, MS_ATLAS_FRAME::fWhole(texture), requestedCapacity) {}

// The result of fLoad is dropped, so a font with no glyphs is still built. Of the three settings,
// lineSpacing is the only one fLoad does not reset itself.
MC_FONT::MC_FONT(pugi::xml_node node, std::string_view file, const MS_ATLAS_FRAME& page,
                 int requestedCapacity) {
  fAllocBuffers(requestedCapacity);
  fLoad(node, file, page);
  letterSpacing = 0;
  lineSpacing = 0;
  anchor = 0;
}

// Only this constructor makes the sprite up front, because fInitFromTexture and fInitFromFrame set
// up an existing sprite instead of making one.
MC_FONT::MC_FONT() : sprite(new MC_QUAD()) {}

// The font is the sprite's only owner; copying is deleted so it is never freed twice.
MC_FONT::~MC_FONT() { delete sprite; }

void MC_FONT::fAllocBuffers(int requested) {
  // A request below the minimum is raised, so 100 becomes 600.
  capacity = requested < MIN_CAPACITY ? MIN_CAPACITY : requested;
  charBuffer.assign(static_cast<size_t>(capacity), '\0');
  wideBuffer.assign(static_cast<size_t>(capacity), L'\0');
}

// The page size here comes from the file's scaleW and scaleH rather than the texture. The result
// of fLoadScaled is dropped, so 1 comes back even when no glyph was read.
int MC_FONT::fInitFromTexture(pugi::xml_node node, std::string_view file, MC_TEXTURE* texture,
                              int requestedCapacity) {
  sprite->fInitFromTexture(texture, nullptr);
  if (!sprite->fGetTransform()) sprite->fSetTransform(nullptr);
  fAllocBuffers(requestedCapacity);
  fLoadScaled(node, file);
  return 1;
}

int MC_FONT::fInitFromFrame(pugi::xml_node node, std::string_view file, const MS_ATLAS_FRAME* frame,
                            int requestedCapacity) {
  sprite->fInitFromFrame(frame, nullptr);
  if (!sprite->fGetTransform()) sprite->fSetTransform(nullptr);
  fAllocBuffers(requestedCapacity);
  fLoadScaled(node, file);
  return 1;
}

int MC_FONT::fLoad(pugi::xml_node node, std::string_view file, MC_TEXTURE* texture) {
  return fLoad(node, file, MS_ATLAS_FRAME::fWhole(texture));
}

// The glyphs' texture coordinates are the page's; the glyph sprite maps them
// into the page's frame.
int MC_FONT::fLoad(pugi::xml_node node, std::string_view file, const MS_ATLAS_FRAME& page) {
  // A lineHeight outside 0..4096 falls back to 0.
  lineHeight = fReadMeasure(node.child("common"), "lineHeight", 0, kLargestGlyphMeasure, 0, file);
  letterSpacing = 0;
  // Each load replaces the sprite, so a colour or texture set on the previous one is gone.
  delete sprite;
  sprite = new MC_QUAD();
  sprite->fInitFromFrame(&page, nullptr);
  // Without a texture the quad makes no transform; the font still needs one to place glyphs.
  if (!sprite->fGetTransform()) sprite->fSetTransform(nullptr);
  // Without a texture both sizes are 0 and every glyph is left off the page.
  scaleWidth = page.texture ? page.width : 0.0f;
  scaleHeight = page.texture ? page.height : 0.0f;
  nominalWidth = 0;
  fReadGlyphs(node, file);
  if (glyphs.empty()) return RC_FAIL;
  // nominalWidth stays 0 when the load fails. On success it is the fixed 20, whereas fLoadScaled
  // takes it from a glyph.
  nominalWidth = NOMINAL_WIDTH;
  sprite->fAlignHotSpot(HS_MID, 0.0f, 0.0f);
  anchor = 0;
  return RC_OK;
}

int MC_FONT::fLoadScaled(pugi::xml_node node, std::string_view file) {
  const pugi::xml_node common = node.child("common");
  lineHeight = fReadMeasure(common, "lineHeight", 0, kLargestGlyphMeasure, 0, file);
  letterSpacing = 0;
  scaleWidth = static_cast<float>(fReadMeasure(common, "scaleW", 0, kLargestPagePosition, 0, file));
  scaleHeight = static_cast<float>(fReadMeasure(common, "scaleH", 0, kLargestPagePosition, 0, file));
  fReadGlyphs(node, file);
  if (glyphs.empty()) return RC_FAIL;
  // std::map orders by code, so this is the glyph with the lowest code.
  nominalWidth = glyphs.begin()->second.width;
  return RC_OK;
}

void MC_FONT::fReadGlyphs(pugi::xml_node node, std::string_view file) {
  glyphs.clear();
  glyphCount = 0;
  // The page's file name is in the description, but the texture always comes from the caller.
  const pugi::xml_node chars = node.child("chars");
  for (pugi::xml_node element = chars.first_child(); element; element = element.next_sibling("char")) {
    MS_GLYPH glyph;
    // The id is not bounded. A repeated id replaces the earlier glyph, yet glyphCount counts both,
    // so it is the number of elements read rather than of distinct glyphs.
    glyph.id = element.attribute("id").as_int();
    const int x = fReadMeasure(element, "x", -1, kLargestPagePosition, -1, file);
    const int y = fReadMeasure(element, "y", -1, kLargestPagePosition, -1, file);
    glyph.width = fReadMeasure(element, "width", -1, kLargestGlyphMeasure, -1, file);
    glyph.height = fReadMeasure(element, "height", -1, kLargestGlyphMeasure, -1, file);
    glyph.xoffset = fReadMeasure(element, "xoffset", -kLargestGlyphMeasure, kLargestGlyphMeasure, 0, file);
    glyph.yoffset = fReadMeasure(element, "yoffset", -kLargestGlyphMeasure, kLargestGlyphMeasure, 0, file);
    glyph.xadvance = fReadMeasure(element, "xadvance", -kLargestGlyphMeasure, kLargestGlyphMeasure, 0, file);
    // For example, on a 256 by 256 page, x 64 and width 16 give leftU 0.25 and rightU 0.3125.
    glyph.onPage = fInsidePage(x, y, glyph.width, glyph.height, scaleWidth, scaleHeight);
    if (glyph.onPage) {
      glyph.leftU = x / scaleWidth;
      glyph.topV = y / scaleHeight;
      glyph.rightU = (x + glyph.width) / scaleWidth;
      glyph.bottomV = (y + glyph.height) / scaleHeight;
    }
    glyphs[glyph.id] = glyph;
    ++glyphCount;
  }
}

float MC_FONT::fScaleX() const {
  return sprite && sprite->fGetTransform() ? sprite->fGetTransform()->scale.x : 1.0f;
}

float MC_FONT::fScaleY() const {
  return sprite && sprite->fGetTransform() ? sprite->fGetTransform()->scale.y : 1.0f;
}

// A missing code answers 0, with no '?' fallback, unlike fFindGlyph.
int MC_FONT::fGetAdvanceW(int code) const {
  const auto found = glyphs.find(code);
  return found == glyphs.end() ? 0 : found->second.xadvance;
}

// The sum is truncated to an int after every character. With advance 10, letterSpacing 2 and scale
// 1.5, each character adds 18. Missing glyphs, and glyphs with no positive advance, add nothing,
// not even the spacing.
int MC_FONT::fGetLineWidthW(const wchar_t* text) const {
  if (!text) return 0;
  const float scaleX = fScaleX();
  int sum = 0;
  for (const wchar_t* c = text; *c && *c != L'\n'; ++c) {
    const int advance = fGetAdvanceW(static_cast<int>(*c));
    if (advance > 0) sum = static_cast<int>(sum + (advance + letterSpacing) * scaleX);
  }
  return sum;
}

int MC_FONT::fGetLineWidth(const char* text) const {
  if (!text) return 0;
  int sum = 0;
  for (const char* c = text; *c && *c != '\n'; ++c) {
    // Signed: codes above 127 are negative and have no glyph.
    const auto found = glyphs.find(static_cast<signed char>(*c));
    // Unlike the wide path, this measures glyph widths unscaled, and one character without a glyph
    // makes the whole line measure 0.
    if (found == glyphs.end()) return 0;
    sum += found->second.width + letterSpacing;
  }
  return sum;
}

// Centred codes shift left by half the width and right-hand codes by the whole width. Integer
// division truncates, so width 101 centres at -50.
int MC_FONT::fOffsetX(int width) const {
  switch (anchor) {
    case HS_MU:
    case HS_MID:
    case HS_MD:
      return -width / 2;
    case HS_UR:
    case HS_MR:
    case HS_DR:
      return -width;
    default:
      return 0;
  }
}

int MC_FONT::fGetOffsetXW(const wchar_t* text) const { return fOffsetX(fGetLineWidthW(text)); }

int MC_FONT::fGetOffsetX(const char* text) const { return fOffsetX(fGetLineWidth(text)); }

// The wide and char paths place blocks differently; layouts are drawn against both as they are.
int MC_FONT::fOffsetYWide(int lines) const {
  // For 3 lines of height 20 the block is 60. HS_MU gives +30, the middle row -30 and the bottom
  // row 29.
  const int block = lines * lineHeight;
  switch (anchor) {
    case HS_MU:
      return block / 2;
    case HS_ML:
    case HS_MID:
    case HS_MR:
      return static_cast<int>(-0.5f * static_cast<float>(block));
    case HS_DL:
    case HS_MD:
    case HS_DR:
      return block / 2 - 1;
    default:
      return 0;
  }
}

int MC_FONT::fOffsetYChar(int lines) const {
  // With the same 60-pixel block, HS_UL and HS_MU give +30, the middle row and HS_DR give -60, and
  // every other code gives 0.
  const int block = lines * lineHeight;
  switch (anchor) {
    case HS_UL:
    case HS_MU:
      return block / 2;
    case HS_ML:
    case HS_MID:
    case HS_MR:
    case HS_DR:
      return -block;
    default:
      return 0;
  }
}

int MC_FONT::fGetOffsetYW(const wchar_t* text) const { return fOffsetYWide(fCountLinesW(text)); }

int MC_FONT::fGetOffsetY(const char* text) const { return fOffsetYChar(fCountLines(text)); }

int MC_FONT::fCountLinesW(const wchar_t* text) const { return fLinesOf(text); }

int MC_FONT::fCountLines(const char* text) const { return fLinesOf(text); }

// Counts the characters before the first line feed, so "ab\ncd" gives 2.
int MC_FONT::fGetLineLength(const char* text) const {
  return text ? static_cast<int>(fLineEnd(text) - text) : 0;
}

int MC_FONT::fGetFixedWidthW(const wchar_t* text) const {
  if (!text || glyphs.empty()) return 0;
  // Every character counts, line feeds included. With a nominal width of 20 and letterSpacing 2,
  // "abc" gives 66.
  return static_cast<int>(std::wcslen(text)) * (nominalWidth + letterSpacing);
}

const MS_GLYPH* MC_FONT::fFindGlyph(int code) const {
  auto found = glyphs.find(code);
  if (found == glyphs.end()) found = glyphs.find('?');
  return found == glyphs.end() ? nullptr : &found->second;
}

const MS_GLYPH* MC_FONT::fGetFirstGlyph() const { return glyphs.empty() ? nullptr : &glyphs.begin()->second; }

int MC_FONT::fDrawGlyph(int code, int x, int y) {
  const MS_GLYPH* glyph = fFindGlyph(code);
  if (!glyph || !sprite) return 0;
  // Off-page and empty glyphs draw nothing but still answer their advance, so a space still moves
  // the pen.
  if (glyph->onPage && glyph->width > 0 && glyph->height > 0) {
    sprite->fDrawRegion(static_cast<float>(x + glyph->xoffset), y + glyph->yoffset * fScaleY(), glyph->leftU,
                        glyph->topV, glyph->rightU, glyph->bottomV, static_cast<float>(glyph->width),
                        static_cast<float>(glyph->height));
  }
  return glyph->xadvance;
}

void MC_FONT::fDrawTextW(int x, int y, const wchar_t* text) {
  if (!text) return;
  const float scaleX = fScaleX();
  int ox = fGetOffsetXW(text);
  const int oy = fGetOffsetYW(text);
  int line = 0;
  float pen = 0.0f;
  for (const wchar_t* c = text; *c; ++c) {
    if (*c == L'\n') {
      ++line;
      ox = fGetOffsetXW(c + 1);
      pen = 0.0f;
      continue;
    }
    const int advance = fDrawGlyph(static_cast<int>(*c), static_cast<int>(x + pen + ox),
                                   y + oy + line * (lineSpacing + lineHeight));
    // Only a found glyph moves the pen, and its advance and spacing are scaled. The char path
    // below adds letterSpacing even for a missing glyph, unscaled.
    if (advance != 0) pen += (advance + letterSpacing) * scaleX;
  }
}

void MC_FONT::fDrawText(int x, int y, const char* text) {
  if (!text) return;
  int ox = fGetOffsetX(text);
  const int oy = fGetOffsetY(text);
  int line = 0;
  int pen = 0;
  for (const char* c = text; *c; ++c) {
    if (*c == '\n') {
      ++line;
      ox = fGetOffsetX(c + 1);
      pen = 0;
      continue;
    }
    pen += letterSpacing +
           fDrawGlyph(static_cast<signed char>(*c), x + pen + ox, y + oy + line * (lineSpacing + lineHeight));
  }
}

int MC_FONT::fPrintWV(int x, int y, const wchar_t* format, std::span<const MS_FORMAT_ARG> args) {
  // The buffer is empty only on a default-built font before fInitFromTexture or fInitFromFrame has
  // sized it.
  if (wideBuffer.empty()) return 0;
  const int written = fWideVsprintf(wideBuffer.data(), capacity, format, args);
  if (written < 1) return 0;
  fDrawTextW(x, y, wideBuffer.data());
  return written;
}

int MC_FONT::fPrint(int x, int y, const char* format, ...) {
  // Any sized buffer holds at least 600 characters, so this refuses only a font whose buffers were
  // never sized.
  if (!format || capacity < 5) return 0;
  va_list args;
  va_start(args, format);
  // The limit of capacity - 3 bytes keeps at most capacity - 4 characters plus the terminator.
  // Longer output is cut off, and strlen then reports the length that was kept.
  const int produced = std::vsnprintf(charBuffer.data(), static_cast<size_t>(capacity - 3), format, args);
  va_end(args);
  if (produced < 0) {
    charBuffer[0] = '\0';
    return 0;
  }
  fDrawText(x, y, charBuffer.data());
  return static_cast<int>(std::strlen(charBuffer.data()));
}

void MC_FONT::fPrintWAnchored(const MS_TRANSFORM3* place, int anchorCode, const wchar_t* text) {
  MS_TRANSFORM3* own = sprite ? sprite->fGetTransform() : nullptr;
  if (!own) return;
  MS_TRANSFORM3* savedParent = own->parent;
  MS_TRANSFORM3 world;
  // The copy is made a root by clearing its parent. With no placement the default transform is
  // used.
  if (place) world = place->fGetWorld(false, false, false);
  world.parent = nullptr;
  // The sprite is hung under the local copy only while drawing. The anchor object's scope ends
  // before the parent is restored.
  own->parent = &world;
  {
    const MS_FONT_ANCHOR placed(*this, anchorCode);
    fDrawTextW(0, 0, text);
  }
  // The world copy dies at return, so the old parent must be back in place first, or the sprite
  // would point at a dead transform.
  own->parent = savedParent;
}

void MC_FONT::fSetColor(uint32_t argb) {
  if (sprite) sprite->fSetColor(argb);
}

MC_TEXTURE* MC_FONT::fGetTexture() const { return sprite ? sprite->fGetTexture() : nullptr; }

void MC_FONT::fSetTexture(MC_TEXTURE* texture) {
  if (sprite) sprite->fSetTexture(texture);
}

void MC_FONT::fSetSpriteHotSpot(int code) {
  if (sprite) sprite->fAlignHotSpot(code, 0.0f, 0.0f);
}

void MC_FONT::fDrawTexture() {
  if (!sprite) return;
  // Draws the whole page with full texture coordinates at the page's size, not a glyph region.
  sprite->fSetUv(0.0f, 0.0f, 1.0f, 1.0f);
  sprite->fSetSize(scaleWidth, scaleHeight);
  sprite->fDrawWorld();
}

int MC_FONT::fSetColorIndex(int) { return RC_FAIL; }

int MC_FONT::fRefresh() { return RC_STARTUP_FAILED; }

}  // namespace MRV
