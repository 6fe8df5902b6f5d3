/*
 * Tests a bitmap font that reads an XML glyph table with pugixml onto a texture page. The tests
 * cover glyph lookup and texture rectangles, line measuring on the wide and char paths, placing
 * blocks by anchor, drawing through a recording renderer, formatted printing into buffers bounded
 * by the capacity, and the refusal of hostile measures in font files. Fixture tests load the hand
 * font onto GuiDrawRecorder's 256 x 128 page and read the drawn quads back from the recorder.
 * File-level tests build fonts from inline XML with fFontFromText. The fields anchor,
 * letterSpacing and lineSpacing and the glyph sprite's scale are set directly, and each setting
 * carries over to the next row of a loop.
 */
#include "engine/gui/MC_FONT.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/MR_RESULTS.h"
#include "tests/engine/gui/GuiDrawRecorder.h"
#include "tests/support/HostileNumbers.h"

using namespace MRV;

namespace {

// The hand font on the recorder's 256 x 128 page.
class FontTest : public ::testing::Test {
 protected:
  // Capacity 600; the texture rectangles come from the recorder's page size.
  void SetUp() override { font = new MC_FONT(fLoadHandFont(document), "hand_font.xml", recorder.page, 600); }
  void TearDown() override { delete font; }

  // Left edges of the quads drawn, for following the pen.
  std::vector<float> fLefts() {
    std::vector<float> lefts;
    for (const DrawnQuad& q : recorder.fQuads()) lefts.push_back(q.left);
    return lefts;
  }

  GuiDrawRecorder recorder;
  pugi::xml_document document;
  MC_FONT* font = nullptr;
};

// Capacity 0, which the capacity test shows is raised to 600. The caller deletes the returned
// font.
MC_FONT* fFontFromText(pugi::xml_document& document, const char* xml, MC_TEXTURE* texture,
                       const std::string& file = "font.xml") {
  EXPECT_TRUE(document.load_string(xml));
  return new MC_FONT(document.child("font"), file, texture, 0);
}

// A font file's name no other test reads: a refusal is said once a run.
std::string fFreshFontFile() {
  // Each call gives a new name (hostile_1, hostile_2, ...), so the first read of each name reports
  // its refusal.
  static int files = 0;
  return "data/share/font hostile_" + std::to_string(++files) + ".xml";
}

}  // namespace

// The hand font's 'A' sits at x 32, y 64, 16 x 20 on the page, shared by all fixture tests below.
TEST_F(FontTest, ReadsTheGlyphTableOntoTheTexturePage) {
  EXPECT_EQ(font->fGetGlyphCount(), 9);
  EXPECT_EQ(font->fGetLineHeight(), 20);
  EXPECT_EQ(font->fGetNominalWidth(), 20);
  EXPECT_EQ(font->anchor, 0);
  EXPECT_EQ(font->letterSpacing, 0);
  EXPECT_EQ(font->fGetTexture(), recorder.page);
  // The rectangle comes from the texture's own size, not the file's scaleW / scaleH.
  const MS_GLYPH* a = font->fFindGlyph('A');
  ASSERT_NE(a, nullptr);
  // 32 / 256; topV is 64 / 128, rightU 48 / 256 and bottomV 84 / 128.
  EXPECT_FLOAT_EQ(a->leftU, 0.125f);
  EXPECT_FLOAT_EQ(a->topV, 0.5f);
  EXPECT_FLOAT_EQ(a->rightU, 0.1875f);
  EXPECT_FLOAT_EQ(a->bottomV, 0.65625f);
  EXPECT_EQ(a->xadvance, 10);
  // The space, code 32, is the smallest code in the table.
  EXPECT_EQ(font->fGetFirstGlyph()->id, 32);
  // Codes above 0xFFFF are ordinary keys.
  ASSERT_NE(font->fFindGlyph(0x1F600), nullptr);
  EXPECT_EQ(font->fFindGlyph(0x1F600)->id, 0x1F600);
  // Codes with no glyph, very large or negative, fall back to the '?' record.
  EXPECT_EQ(font->fFindGlyph(0x10FFFF)->id, '?');
  EXPECT_EQ(font->fFindGlyph(-5)->id, '?');
  EXPECT_EQ(font->fGetGlyphCount(), 9);  // looking up adds nothing
}

// A capacity below 600 is raised to 600, a larger one is kept; even with no XML node and no
// texture both buffers start empty.
TEST(FontCapacity, IsAtLeastSixHundred) {
  const struct { int asked, got; } cases[] = {{0, 600}, {100, 600}, {600, 600}, {1000, 1000}};
  for (const auto& c : cases) {
    MC_FONT font(pugi::xml_node(), "none.xml", nullptr, c.asked);
    EXPECT_EQ(font.fGetCapacity(), c.got) << c.asked;
    EXPECT_STREQ(font.fGetCharBuffer(), "");
    EXPECT_STREQ(font.fGetWideBuffer(), L"");
  }
}

// Wide widths add (advance + spacing) * scale, truncating after each glyph. Char widths add pixel
// width + spacing and ignore the scale. Worked row: A and B advance 10 and 12, so spacing 2 at
// scale 1.5 gives 18 + 21 = 39. Pixel widths 16 and 8 plus 2 each give 28.
TEST_F(FontTest, MeasuresWideLinesByScaledAdvancesAndCharLinesByPixelWidths) {
  const struct {
    const wchar_t* wide;
    const char* narrow;
    int spacing;
    float scale;
    int wideWidth, charWidth;
  } cases[] = {
      {L"AB", "AB", 0, 1.0f, 22, 24},
      {L"AB", "AB", 2, 1.5f, 39, 28},   // 18 + 21, each step truncated; char widths ignore the scale
      {L"AB", "AB", 0, 1.25f, 27, 24},  // trunc(12.5) = 12, trunc(12 + 15) = 27
      {L"AB\nAAAA", "AB\nAAAA", 0, 1.0f, 22, 24},  // first line only
      {L"AxB", "AxB", 1, 1.0f, 24, 0},             // no glyph: nothing on the wide path, 0 on the char path
      {L"A Z", "A Z", 0, 1.0f, 28, 32},            // off-page glyph still counts; the space has no pixels
      {L"", "", 3, 1.0f, 0, 0},
  };
  // Spacing and scale stay set from one row to the next; each row sets both again.
  for (const auto& c : cases) {
    font->letterSpacing = c.spacing;
    font->fGetSprite()->fSetScale(c.scale, c.scale, c.scale);
    EXPECT_EQ(font->fGetLineWidthW(c.wide), c.wideWidth) << c.narrow;
    EXPECT_EQ(font->fGetLineWidth(c.narrow), c.charWidth) << c.narrow;
  }
  // One byte above 127 makes the whole char line measure 0.
  EXPECT_EQ(font->fGetLineWidth("A\xC9"), 0);  // a code above 127 has no glyph on the char path
  EXPECT_EQ(font->fGetAdvanceW('x'), 0);
  EXPECT_EQ(font->fGetAdvanceW('B'), 12);
}

// The x columns repeat every three anchors: 0, minus half the width, minus the full width. Anchors
// 9 and -1, outside 0..8, give no offset at all. The y values differ between the wide and char
// paths, and the table records each.
TEST_F(FontTest, PlacesBlocksByTheNineAnchors) {
  // Wide "AB" is 22 wide, char "AB" 24; line height 20.
  const struct {
    int anchor;
    int wideX, charX;
    int wideY1, charY1;  // one line
    int wideY2, charY2;  // two lines
  } cases[] = {
      {0, 0, 0, 0, 10, 0, 20},
      {1, -11, -12, 10, 10, 20, 20},
      {2, -22, -24, 0, 0, 0, 0},
      {3, 0, 0, -10, -20, -20, -40},
      {4, -11, -12, -10, -20, -20, -40},
      {5, -22, -24, -10, -20, -20, -40},
      {6, 0, 0, 9, 0, 19, 0},
      {7, -11, -12, 9, 0, 19, 0},
      {8, -22, -24, 9, -20, 19, -40},
      {9, 0, 0, 0, 0, 0, 0},
      {-1, 0, 0, 0, 0, 0, 0},
  };
  // The anchor persists after the loop; it is set again to 4 below.
  for (const auto& c : cases) {
    font->anchor = c.anchor;
    EXPECT_EQ(font->fGetOffsetXW(L"AB"), c.wideX) << c.anchor;
    EXPECT_EQ(font->fGetOffsetX("AB"), c.charX) << c.anchor;
    EXPECT_EQ(font->fGetOffsetYW(L"AB"), c.wideY1) << c.anchor;
    EXPECT_EQ(font->fGetOffsetY("AB"), c.charY1) << c.anchor;
    EXPECT_EQ(font->fGetOffsetYW(L"AB\nA"), c.wideY2) << c.anchor;
    EXPECT_EQ(font->fGetOffsetY("AB\nA"), c.charY2) << c.anchor;
    // A char text with an unknown glyph measures 0, so it never moves sideways.
    EXPECT_EQ(font->fGetOffsetX("AxB"), 0) << c.anchor;
  }
  // An odd width halves towards zero.
  font->anchor = 4;
  EXPECT_EQ(font->fGetOffsetXW(L"Ad"), -9);  // 19 / 2
}

// Lines are newlines plus one, so a trailing newline adds an empty line. The line length counts
// characters up to the first newline.
TEST_F(FontTest, CountsLinesAndCharacters) {
  EXPECT_EQ(font->fCountLinesW(L"A"), 1);
  EXPECT_EQ(font->fCountLinesW(L"A\n\nB\n"), 4);
  EXPECT_EQ(font->fCountLines("A\nB"), 2);
  EXPECT_EQ(font->fGetLineLength("ABA\nB"), 3);
  EXPECT_EQ(font->fGetLineLength(""), 0);
  font->letterSpacing = 1;
  // Fixed width is the nominal width 20 plus spacing per character: 3 * (20 + 1) = 63.
  EXPECT_EQ(font->fGetFixedWidthW(L"ABC"), 63);
}

// Each glyph is drawn at the pen plus its own offsets, and the fSetColor value goes onto every
// quad.
TEST_F(FontTest, DrawsEachLineOfAWideBlockAroundTheAnchor) {
  font->anchor = 4;
  font->lineSpacing = 3;
  font->fSetColor(0xff00ff00u);
  font->fDrawTextW(100, 50, L"AB\nB");
  const std::vector<DrawnQuad> quads = recorder.fQuads();
  ASSERT_EQ(quads.size(), 3u);
  // Two lines of 20 start 20 above; "AB" (22) starts 11 left, "B" (12) 6 left.
  EXPECT_FLOAT_EQ(quads[0].left, 100 - 11 + 1);
  EXPECT_FLOAT_EQ(quads[0].top, 50 - 20 + 2);
  EXPECT_FLOAT_EQ(quads[0].right, quads[0].left + 16);
  EXPECT_FLOAT_EQ(quads[0].bottom, quads[0].top + 20);
  EXPECT_FLOAT_EQ(quads[0].u0, 0.125f);
  EXPECT_FLOAT_EQ(quads[0].v1, 0.65625f);
  EXPECT_EQ(quads[0].color, 0xff00ff00u);
  // B follows A's advance of 10 with an xoffset of 0.
  EXPECT_FLOAT_EQ(quads[1].left, 100 - 11 + 10);
  EXPECT_FLOAT_EQ(quads[1].top, 50 - 20 + 3);
  EXPECT_FLOAT_EQ(quads[2].left, 100 - 6);
  // The second line is one line height plus lineSpacing (20 + 3 = 23) below the first, plus B's
  // yoffset 3.
  EXPECT_FLOAT_EQ(quads[2].top, 50 - 20 + 23 + 3);
}

TEST_F(FontTest, WideBottomAnchorsPutTheBlockBelowThePoint) {
  font->anchor = 7;
  font->fDrawTextW(0, 100, L"B\nB");
  const std::vector<DrawnQuad> quads = recorder.fQuads();
  ASSERT_EQ(quads.size(), 2u);
  // For anchor 7 the block's top is 19 below the point; B adds its yoffset 3.
  EXPECT_FLOAT_EQ(quads[0].top, 100 + 19 + 3);
}

// The x offset is not scaled but the y offset is: left 10 + 1, top 10 + 2 * 2, and the 16 x 20
// rectangle doubles.
TEST_F(FontTest, ScaleWidensThePenAndLowersGlyphsByTheirScaledOffsets) {
  font->fGetSprite()->fSetScale(2.0f, 2.0f, 2.0f);
  font->letterSpacing = 1;
  font->fDrawTextW(10, 10, L"AB");
  const std::vector<DrawnQuad> quads = recorder.fQuads();
  ASSERT_EQ(quads.size(), 2u);
  // The quad grows about its top-left corner at (10 + 1, 10 + 2 * 2): 32 x 40.
  EXPECT_FLOAT_EQ(quads[0].left, 11);
  EXPECT_FLOAT_EQ(quads[0].top, 14);
  EXPECT_FLOAT_EQ(quads[0].right - quads[0].left, 32);
  EXPECT_FLOAT_EQ(quads[0].bottom - quads[0].top, 40);
  EXPECT_FLOAT_EQ(quads[1].left, 10 + 22);  // pen (10 + 1) * 2
}

TEST_F(FontTest, MissingGlyphsDrawAsQuestionMarksAndOffPageGlyphsNotAtAll) {
  font->fDrawTextW(0, 0, L"AxZB");
  const std::vector<DrawnQuad> quads = recorder.fQuads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_FLOAT_EQ(quads[1].left, 10 + 1);        // '?' after A's advance
  EXPECT_FLOAT_EQ(quads[1].u0, 60.0f / 256.0f);  // '?' rectangle
  EXPECT_FLOAT_EQ(quads[2].left, 10 + 7 + 13);   // Z moved the pen but drew nothing
  recorder.fReset();
  font->fDrawText(0, 0, "AxB");
  // The char path also substitutes '?': A at 1, '?' at 10 + 1, B at 10 + 7.
  EXPECT_EQ(fLefts(), (std::vector<float>{1, 11, 17}));
}

// This table has no '?', so a missing glyph is skipped on both paths, with pens that differ.
TEST(FontWithoutFallback, SkipsMissingGlyphs) {
  GuiDrawRecorder recorder;
  pugi::xml_document document;
  MC_FONT* font = fFontFromText(document,
                                "<font><common lineHeight='10'/><chars>"
                                "<char id='65' x='0' y='0' width='4' height='4' xadvance='5'/>"
                                "</chars></font>",
                                recorder.page);
  font->letterSpacing = 2;
  font->fDrawTextW(0, 0, L"AxA");  // the wide pen stays
  font->fDrawText(0, 20, "AxA");   // the char pen moves by the spacing
  const std::vector<DrawnQuad> quads = recorder.fQuads();
  ASSERT_EQ(quads.size(), 4u);
  // A's advance 5 plus spacing 2; the missing x adds nothing on the wide path.
  EXPECT_FLOAT_EQ(quads[1].left, 7);
  // The char path adds another 2 of spacing for the missing x: 5 + 2 + 2.
  EXPECT_FLOAT_EQ(quads[3].left, 9);
  EXPECT_EQ(font->fDrawGlyph('x', 0, 0), 0);
  delete font;
}

// fPrintW returns the count of characters drawn: "12%" gives 3 quads.
TEST_F(FontTest, PrintsFormattedWideTextAndCutsItAtTheCapacity) {
  EXPECT_EQ(font->fPrintW(0, 0, L"%d%%", 12), 3);
  EXPECT_STREQ(font->fGetWideBuffer(), L"12%");
  EXPECT_EQ(recorder.fQuads().size(), 3u);
  recorder.fReset();
  EXPECT_EQ(font->fPrintW(0, 0, L""), 0);
  EXPECT_EQ(font->fPrintW(0, 0, L"%s", L""), 0);
  EXPECT_TRUE(recorder.fQuads().empty());
  // The text is cut one short of the capacity of 600; 599 more submissions follow the first 3.
  const std::wstring longText(700, L'A');
  EXPECT_EQ(font->fPrintW(0, 0, L"%s", longText), 599);
  EXPECT_EQ(recorder.renderer->fGetSubmissionCount(), 3 + 599);
}

// The char buffer keeps four less than the capacity: 600 - 4 = 596.
TEST_F(FontTest, PrintsFormattedCharTextUpToCapacityLessFour) {
  EXPECT_EQ(font->fPrint(0, 0, "%d%%", 5), 2);
  EXPECT_STREQ(font->fGetCharBuffer(), "5%");
  const std::string longText(700, 'A');
  EXPECT_EQ(font->fPrint(0, 0, "%s", longText.c_str()), 596);
  EXPECT_EQ(std::string(font->fGetCharBuffer()), std::string(596, 'A'));
}

// The world place is the parent (200, 0) plus (10, 100), i.e. (210, 100). The text is drawn as
// given, not formatted.
TEST_F(FontTest, AnchoredPrintDrawsUnformattedAtThePlacementAndRestoresTheFont) {
  MS_TRANSFORM3 parent;
  parent.fSetPosition(200, 0, 0);
  MS_TRANSFORM3 place;
  place.fSetPosition(10, 100, 0);
  place.parent = &parent;
  MS_TRANSFORM3 spriteParent;
  font->fGetSprite()->fGetTransform()->parent = &spriteParent;
  font->anchor = 0;
  font->fPrintWAnchored(&place, 2, L"%d");
  const std::vector<DrawnQuad> quads = recorder.fQuads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].u0, 70.0f / 256.0f);  // a real percent sign, then d
  // Anchor 2 right-aligns the line: 210 minus the width 20 of "%d" gives 190.
  EXPECT_FLOAT_EQ(quads[0].left, 210 - 20);      // right-aligned: "%d" is 20 wide
  EXPECT_FLOAT_EQ(quads[0].top, 104);
  // 'd' lands one pixel left of the pen after '%''s advance of 11.
  EXPECT_FLOAT_EQ(quads[1].left, 210 - 20 + 11 - 1);
  // The anchor passed to the print is used for that call only; the font's own anchor and sprite
  // parent come back afterwards.
  EXPECT_EQ(font->anchor, 0);
  EXPECT_EQ(font->fGetSprite()->fGetTransform()->parent, &spriteParent);
}

// An empty glyph table makes fLoad return RC_FAIL; measuring gives 0 and drawing submits nothing,
// even with a null placement.
TEST(FontFile, WithoutGlyphsLoadsAsFailureAndShowsNothing) {
  GuiDrawRecorder recorder;
  pugi::xml_document document;
  MC_FONT* font = fFontFromText(document, "<font><common lineHeight='0'/><pages/><chars count='3'/></font>",
                                recorder.page);
  EXPECT_EQ(font->fLoad(document.child("font"), "empty.xml", recorder.page), RC_FAIL);
  EXPECT_EQ(font->fGetGlyphCount(), 0);
  EXPECT_EQ(font->fGetNominalWidth(), 0);
  EXPECT_EQ(font->fFindGlyph('?'), nullptr);
  EXPECT_EQ(font->fGetFirstGlyph(), nullptr);
  EXPECT_EQ(font->fGetLineWidthW(L"AB"), 0);
  EXPECT_EQ(font->fGetFixedWidthW(L"AB"), 0);
  font->anchor = 8;
  EXPECT_EQ(font->fGetOffsetYW(L"A\nB"), -1);  // line height 0 divides nothing
  font->fDrawTextW(5, 5, L"AB");
  font->fDrawText(5, 5, "AB");
  font->fPrintWAnchored(nullptr, 4, L"AB");
  EXPECT_EQ(recorder.renderer->fGetSubmissionCount(), 0);
  delete font;
}

// The first child of chars is taken whatever its name; after it only char elements count, so the
// kerning entry adds no glyph.
TEST(FontFile, ReadsTheFirstChildOfCharsWhateverItsNameThenOnlyCharElements) {
  GuiDrawRecorder recorder;
  pugi::xml_document document;
  MC_FONT* font = fFontFromText(document,
                                "<font><common lineHeight='12'/><chars>"
                                "<glyph id='49' x='1' y='1' width='4' height='4' xadvance='6'/>"
                                "<char id='50' x='8' y='1' width='4' height='4' xadvance='7'/>"
                                "<kerning id='51' x='8' y='1' width='4' height='4' xadvance='8'/>"
                                "<char id='50' x='16' y='1' width='4' height='4' xadvance='9'/>"
                                "</chars></font>",
                                recorder.page);
  // The later duplicate of id 50 wins, with advance 9.
  EXPECT_EQ(font->fGetGlyphCount(), 3);  // the repeated id counts twice but keeps one record
  EXPECT_EQ(font->fGetAdvanceW('1'), 6);
  EXPECT_EQ(font->fGetAdvanceW('2'), 9);
  EXPECT_EQ(font->fGetAdvanceW('3'), 0);
  delete font;
}

// A runs past the right edge (250 + 16 > 256), B past the bottom (126 + 4 > 128), and C starts at
// a negative x. All three still return their advance but submit nothing.
TEST(FontFile, AGlyphOffThePageOrANullTextureIsNeverSampled) {
  GuiDrawRecorder recorder;
  pugi::xml_document document;
  const char* xml =
      "<font><common lineHeight='12'/><chars>"
      "<char id='65' x='250' y='0' width='16' height='4' xadvance='6'/>"
      "<char id='66' x='0' y='126' width='4' height='4' xadvance='6'/>"
      "<char id='67' x='-2' y='0' width='4' height='4' xadvance='6'/>"
      "<char id='68' x='0' y='0' width='4' height='4' xadvance='6'/>"
      "</chars></font>";
  MC_FONT* font = fFontFromText(document, xml, recorder.page);
  EXPECT_EQ(font->fDrawGlyph('A', 0, 0), 6);
  EXPECT_EQ(font->fDrawGlyph('B', 0, 0), 6);
  EXPECT_EQ(font->fDrawGlyph('C', 0, 0), 6);
  EXPECT_EQ(recorder.renderer->fGetSubmissionCount(), 0);
  font->fDrawGlyph('D', 0, 0);
  EXPECT_EQ(recorder.renderer->fGetSubmissionCount(), 1);
  delete font;
  // With a null texture all 4 glyphs still load, and drawing returns the advance without
  // submitting.
  MC_FONT* bare = fFontFromText(document, xml, nullptr);
  EXPECT_EQ(bare->fGetGlyphCount(), 4);
  EXPECT_EQ(bare->fDrawGlyph('D', 0, 0), 6);
  EXPECT_EQ(recorder.renderer->fGetSubmissionCount(), 1);
  delete bare;
}

// A measure of a font file that is not a number, not finite or beyond what a
// real page could use is refused, named with the font's file, the element
// and the measure, and its default used: -1 for a glyph's place or size,
// which leaves the glyph off the page, 0 for an offset, an advance or the
// line height. No sum of them a text's measuring makes can then overflow.
// Each label that writes with a font reads its file for itself: the file
// read again says nothing more, and the default stands again.
TEST(FontFile, HostileMeasuresAreRefusedNamedAndTheirDefaultUsed) {
  // A font measure to corrupt, the values just past its own limits, and a check that the default
  // took its place.
  struct Case {
    const char* element;
    const char* measure;
    std::vector<std::string> beyond;  // past the page's own limits
    std::function<void(const MC_FONT&)> defaulted;
  };
  // Shared check that glyph 'A' was left off the page.
  const auto offPage = [](const MC_FONT& font) { EXPECT_FALSE(font.fFindGlyph('A')->onPage); };
  const Case cases[] = {
      {"common",
       "lineHeight",
       {"-1", "4097"},
       [](const MC_FONT& font) { EXPECT_EQ(font.fGetLineHeight(), 0); }},
      {"char", "x", {"-2", "16385"}, offPage},
      {"char", "y", {"-2", "16385"}, offPage},
      {"char",
       "width",
       {"-2", "4097"},
       [&](const MC_FONT& font) {
         offPage(font);
         EXPECT_EQ(font.fFindGlyph('A')->width, -1);
       }},
      {"char",
       "height",
       {"-2", "4097"},
       [&](const MC_FONT& font) {
         offPage(font);
         EXPECT_EQ(font.fFindGlyph('A')->height, -1);
       }},
      {"char",
       "xoffset",
       {"-4097", "4097"},
       [](const MC_FONT& font) { EXPECT_EQ(font.fFindGlyph('A')->xoffset, 0); }},
      {"char",
       "yoffset",
       {"-4097", "4097"},
       [](const MC_FONT& font) { EXPECT_EQ(font.fFindGlyph('A')->yoffset, 0); }},
      {"char",
       "xadvance",
       {"-4097", "4097"},
       [](const MC_FONT& font) {
         EXPECT_EQ(font.fFindGlyph('A')->xadvance, 0);
         std::wstring lines;
         // Sixteen lines of four zero-advance glyphs still measure 0.
         for (int i = 0; i < 16; ++i) lines += L"AAAA\n";
         EXPECT_EQ(font.fGetLineWidthW(lines.c_str()), 0);
       }},
  };
  GuiDrawRecorder recorder;
  for (const Case& c : cases) {
    // The shared hostile numbers, then this measure's limit values, then a value that is not a
    // number at all.
    std::vector<std::string> values = test::fHostileNumbers();
    values.insert(values.end(), c.beyond.begin(), c.beyond.end());
    values.push_back("x");
    for (const std::string& value : values) {
      // Every other measure stays valid, so only the one under test can cause a refusal.
      std::map<std::string, std::string> common = {{"lineHeight", "12"}};
      std::map<std::string, std::string> glyph = {{"x", "0"},       {"y", "0"},       {"width", "4"},
                                                  {"height", "4"},  {"xoffset", "1"}, {"yoffset", "2"},
                                                  {"xadvance", "5"}};
      (std::string(c.element) == "common" ? common : glyph)[c.measure] = value;
      // The maps iterate in key order, e.g. <common lineHeight='12'/><chars><char id='65'
      // height='4' width='4' x='0' xadvance='5' xoffset='1' y='0' yoffset='2'/>.
      std::string xml = "<font><info face='hand'/><common";
      for (const auto& [name, text] : common) xml += " " + name + "='" + text + "'";
      xml += "/><chars><char id='65'";
      for (const auto& [name, text] : glyph) xml += " " + name + "='" + text + "'";
      xml += "/></chars></font>";
      SCOPED_TRACE(xml);
      // A new file name per value, so the first read of this value must report.
      const std::string file = fFreshFontFile();
      // Glyph measures are named with the glyph's id, e.g. "char 65 x"; the line height is named
      // "common lineHeight".
      const std::string field = std::string(c.element) + (std::string(c.element) == "char" ? " 65 " : " ");
      // The same file name is read twice: the first read reports and the second must stay silent.
      for (const bool first : {true, false}) {
        pugi::xml_document document;
        testing::internal::CaptureStderr();
        MC_FONT* font = fFontFromText(document, xml.c_str(), recorder.page, file);
        const std::string said = testing::internal::GetCapturedStderr();
        if (first)
          EXPECT_EQ(said.rfind(file + ": " + field + c.measure + " \"" + value + "\"", 0), 0u) << said;
        else
          EXPECT_EQ(said, "") << "said again when the file was read again";
        // A refused measure defaults the value but never drops the glyph.
        ASSERT_NE(font->fFindGlyph('A'), nullptr);
        c.defaulted(*font);
        delete font;
      }
    }
  }
}

// A default-built font has capacity 0 until fInitFromTexture, which raises 10 to 600 and keeps an
// anchor set beforehand.
TEST(FontFile, ScaledLoadingTakesThePageSizeFromTheFileAndKeepsTheSprite) {
  GuiDrawRecorder recorder;
  pugi::xml_document document;
  MC_FONT font;
  EXPECT_EQ(font.fGetCapacity(), 0);
  font.anchor = 5;
  // Returns 1 on success, unlike the RC_* codes fLoad returns.
  EXPECT_EQ(font.fInitFromTexture(fLoadHandFont(document), "hand_font.xml", recorder.page, 10), 1);
  EXPECT_EQ(font.fGetCapacity(), 600);
  EXPECT_EQ(font.fGetGlyphCount(), 9);
  EXPECT_EQ(font.anchor, 5);
  EXPECT_EQ(font.fGetNominalWidth(), 0);  // the space, the smallest code, has no pixels
  // The rectangle is divided by the file's declared 512 x 256 page, not by the texture's 256 x 128
  // as the constructor does.
  EXPECT_FLOAT_EQ(font.fFindGlyph('A')->leftU, 32.0f / 512.0f);
  EXPECT_FLOAT_EQ(font.fFindGlyph('A')->bottomV, 84.0f / 256.0f);
  // Z lies at x 250; 266 fits the declared 512, though not the real 256.
  EXPECT_TRUE(font.fFindGlyph('Z')->onPage);  // 250 + 16 fits the declared 512
  EXPECT_EQ(font.fGetTexture(), recorder.page);
}

// Both calls return fixed codes whatever the font holds.
TEST_F(FontTest, PlaceholdersAnswerTheirFixedResults) {
  EXPECT_EQ(font->fSetColorIndex(7), RC_FAIL);
  EXPECT_EQ(font->fRefresh(), RC_STARTUP_FAILED);
}

// The whole 256 x 128 page is drawn as one quad at the sprite's position, placed by its upper-left
// hot spot.
TEST_F(FontTest, DrawsTheWholePageThroughTheGlyphSprite) {
  font->fGetSprite()->fGetTransform()->fSetPosition(5, 6, 0);
  font->fSetSpriteHotSpot(HS_UL);
  font->fDrawTexture();
  const std::vector<DrawnQuad> quads = recorder.fQuads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].left, 5);
  EXPECT_FLOAT_EQ(quads[0].right, 5 + 256);
  EXPECT_FLOAT_EQ(quads[0].bottom, 6 + 128);
  EXPECT_FLOAT_EQ(quads[0].u1, 1.0f);
}
