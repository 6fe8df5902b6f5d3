/*
 * Tests a wide-text label that is built either from a font document and a texture name or from a
 * ready font, and makes its own font only when resources are first acquired. Each test hands the
 * label to a root and drives it through the root's acquire, release and draw calls. It then checks
 * the font that was made, the texture references the test repository counts, and the quads the
 * recorder captured. A document or texture the repository cannot find shows up as no font at all,
 * or as a font on the renderer's default texture.
 */
#include "engine/gui/MC_GUI_WLABEL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/MC_FONT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "tests/engine/gui/GuiFontRepository.h"

using namespace MRV;

namespace {

// Gives every test a repository and recorder standing behind each load and draw, plus a root
// through which the labels are reached.
class WideLabelTest : public ::testing::Test {
 protected:
  // Defaults to the repository's font document and texture. The label is added to the root because
  // every acquire, release and draw in these tests goes through the root.
  MC_GUI_WLABEL* fMakeLabel(const std::wstring& text, const char* document = GuiFontRepository::kXml,
                            const char* texture = GuiFontRepository::kPng) {
    auto* label = new MC_GUI_WLABEL(7, document, texture, text);
    root.fAddChild(label);
    return label;
  }
  // Declared before the root, so members are destroyed in reverse order and it is destroyed after
  // the root.
  GuiFontRepository world;
  MC_GUI_ROOT root;
};

}  // namespace

// Before any acquisition the label has only its defaults and zero size, and drawing it makes
// nothing. Settings made earlier are carried onto the font once the font is made.
TEST_F(WideLabelTest, HasNoFontUntilItsFirstAcquisition) {
  MC_GUI_WLABEL* label = fMakeLabel(L"AB");
  EXPECT_EQ(label->fGetKind(), GK_WLABEL);
  EXPECT_EQ(label->fGetHotSpot(), HS_MID);
  EXPECT_EQ(label->fGetColor(), 0xffffffffu);
  EXPECT_FLOAT_EQ(label->fGetScale(), 1.0f);
  EXPECT_EQ(label->fGetFont(), nullptr);
  EXPECT_EQ(label->fGetWidth(), 0.0f);
  EXPECT_EQ(label->fGetHeight(), 0.0f);
  root.fDraw();
  EXPECT_TRUE(world.recorder.fQuads().empty());
  EXPECT_EQ(world.fReferences(GuiFontRepository::kPng), 0);

  label->fSetColor(0xff112233u);
  label->fSetLetterSpacing(3);
  label->fSetLineSpacing(4);
  label->fSetScale(1.5f);
  root.fAcquireResources();
  MC_FONT* font = label->fGetFont();
  ASSERT_NE(font, nullptr);
  // A short first text gets a capacity of 600 glyphs.
  EXPECT_EQ(font->fGetCapacity(), 600);
  EXPECT_EQ(font->letterSpacing, 3);
  EXPECT_EQ(font->lineSpacing, 4);
  EXPECT_EQ(font->fGetSprite()->fGetVertexColor(0), 0xff112233u);
  EXPECT_FLOAT_EQ(font->fGetSprite()->fGetTransform()->scale.x, 1.5f);
  EXPECT_EQ(world.fReferences(GuiFontRepository::kPng), 1);
  EXPECT_EQ(world.fReferences(GuiFontRepository::kXml), 0);  // the document went back at once
  // (10 + 3) * 1.5 = 19, then (12 + 3) * 1.5 on top: 41.
  EXPECT_FLOAT_EQ(label->fGetWidth(), 41.0f);
}

// A 900-character first text gets a capacity of 901, one more than its length, instead of the 600
// that "AB" gets.
TEST_F(WideLabelTest, CapacityFollowsALongFirstText) {
  MC_GUI_WLABEL* label = fMakeLabel(std::wstring(900, L'A'));
  root.fAcquireResources();
  EXPECT_EQ(label->fGetFont()->fGetCapacity(), 901);
}

// Releasing drops the texture reference and puts the default texture on the font, but keeps the
// font object. Each acquire brings the same font back with exactly one reference.
TEST_F(WideLabelTest, ReleasingKeepsTheFontAndBalancesTheTextureReferences) {
  MC_GUI_WLABEL* label = fMakeLabel(L"AB");
  root.fAcquireResources();
  MC_FONT* font = label->fGetFont();
  MC_TEXTURE* page = font->fGetTexture();
  EXPECT_NE(page, world.recorder.renderer->fGetDefaultTexture());
  for (int round = 0; round < 3; ++round) {
    root.fReleaseResources();
    EXPECT_EQ(world.fReferences(GuiFontRepository::kPng), 0);
    EXPECT_EQ(font->fGetTexture(), world.recorder.renderer->fGetDefaultTexture());
    root.fReleaseResources();  // a second release gives nothing back twice
    EXPECT_EQ(world.fReferences(GuiFontRepository::kPng), 0);
    root.fAcquireResources();
    EXPECT_EQ(world.fReferences(GuiFontRepository::kPng), 1);
    EXPECT_EQ(label->fGetFont(), font);
  }
  EXPECT_EQ(font->fGetTexture(), world.repository->fGetTexture(GuiFontRepository::kPng));
  // Gives the page back to the repository once, so the counts this test compared are left as the
  // repository's own.
  world.repository->fReleaseTexture(page);
}

// The position is the root's (100, 50) plus the label's (10, 5), giving the left of 110 and the
// top of 55. The extra 4 at the top comes from the font. "%d" is drawn as its two characters, not
// as a format.
TEST_F(WideLabelTest, DrawsItsCurrentTextWholeAndUnformattedAtItsTransform) {
  MC_GUI_WLABEL* label = fMakeLabel(L"A");
  root.fAcquireResources();
  root.fSetPosition(100.0f, 50.0f, 0.0f);
  label->fSetPosition(10.0f, 5.0f);
  label->fSetHotSpot(HS_UL);
  label->fSetText(L"%d");
  root.fDraw();
  std::vector<DrawnQuad> quads = world.recorder.fQuads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].u0, 70.0f / 256.0f);  // '%' itself
  EXPECT_FLOAT_EQ(quads[0].left, 110);
  EXPECT_FLOAT_EQ(quads[0].top, 55 + 4);
  EXPECT_FLOAT_EQ(quads[1].left, 110 + 11 - 1);

  // The label's own scale applies to the whole block.
  label->fGetTransform()->fSetScale(2.0f, 2.0f, 1.0f);
  root.fDraw();
  quads = world.recorder.fQuads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].top, 55 + 8);
  EXPECT_FLOAT_EQ(quads[0].right - quads[0].left, 18);
  EXPECT_FLOAT_EQ(quads[1].left, 110 + 20);

  // A text longer than the capacity chosen for the first one draws whole.
  label->fSetText(std::wstring(700, L'B'));
  root.fDraw();
  EXPECT_EQ(world.recorder.fQuads().size(), 700u);
}

// Only the first line "AB" sets the width: 'A' advances 10 and 'B' advances 12, so 22 with no
// letter spacing. The height is a single line of 20, however many lines follow.
TEST_F(WideLabelTest, IsOneLineHighAndAsWideAsItsFirstLine) {
  MC_GUI_WLABEL* label = fMakeLabel(L"AB\nBBBB\nB");
  root.fAcquireResources();
  EXPECT_FLOAT_EQ(label->fGetHeight(), 20.0f);
  EXPECT_FLOAT_EQ(label->fGetWidth(), 22.0f);
}

// Acquiring three times with a document that cannot be found leaves no font and takes no texture.
// Releasing and drawing after that still do nothing.
TEST_F(WideLabelTest, WithoutItsDocumentMakesNoFontAndKeepsNoTexture) {
  MC_GUI_WLABEL* label = fMakeLabel(L"AB", "data/share/font missing.xml");
  for (int round = 0; round < 3; ++round) root.fAcquireResources();
  EXPECT_EQ(label->fGetFont(), nullptr);
  EXPECT_EQ(world.fReferences(GuiFontRepository::kPng), 0);
  root.fReleaseResources();
  root.fDraw();
  EXPECT_TRUE(world.recorder.fQuads().empty());
  EXPECT_EQ(label->fGetWidth(), 0.0f);
}

// The font is still made from the document, but on the default texture. Releasing then hands
// nothing back, so the repository's release count stays where it was.
TEST_F(WideLabelTest, WithoutItsTextureDrawsOnTheDefaultTextureAndGivesNothingBack) {
  MC_GUI_WLABEL* label = fMakeLabel(L"AB", GuiFontRepository::kXml, "data/share/font missing.png");
  root.fAcquireResources();
  ASSERT_NE(label->fGetFont(), nullptr);
  EXPECT_EQ(label->fGetFont()->fGetTexture(), world.recorder.renderer->fGetDefaultTexture());
  const int releases = world.repository->fGetReleaseCount();
  root.fReleaseResources();
  EXPECT_EQ(world.repository->fGetReleaseCount(), releases);
}

TEST_F(WideLabelTest, AGivenFontIsTheMadeFont) {
  pugi::xml_document document;
  // Builds a font from the hand font document, with the recorder's page and a capacity of 600.
  MC_FONT* font = new MC_FONT(fLoadHandFont(document), "hand_font.xml", world.recorder.page, 600);
  auto* label = new MC_GUI_WLABEL(9, font, L"AB");
  root.fAddChild(label);
  // A given font lets the label measure at once, without acquiring: 10 plus 12 makes 22.
  EXPECT_FLOAT_EQ(label->fGetWidth(), 22.0f);
  label->fSetLetterSpacing(1);
  EXPECT_EQ(font->letterSpacing, 1);
  // It names no texture, so acquiring binds the repository's default texture.
  root.fAcquireResources();
  EXPECT_EQ(label->fGetFont(), font);
  EXPECT_EQ(font->fGetTexture(), world.recorder.renderer->fGetDefaultTexture());
  EXPECT_EQ(world.fReferences(GuiFontRepository::kPng), 0);
}

// Each label reads its font file for itself: a hostile number of the file
// is named once a run, by the file's resource name, however many labels
// read it.
TEST_F(WideLabelTest, AHostileFontFileIsNamedOnceByItsFileHoweverManyLabelsReadIt) {
  // Counts runs inside one process, so each run writes and loads a file under a name not used
  // before.
  static int runs = 0;
  const std::string file = "wide_" + std::to_string(++runs) + ".xml";
  std::string xml = resources_test::ResourceTestTree::fRead(NONOGRAM_TEST_DATA "/fonts/hand_font.xml");
  const std::string advance = "xadvance=\"10\"";
  ASSERT_NE(xml.find(advance), std::string::npos);
  // Replaces the first advance of 10 with one far outside the range that the expected message
  // names.
  xml.replace(xml.find(advance), advance.size(), "xadvance=\"99999\"");
  world.tree.fWrite("Resources/data/share/hostile/" + file, xml);
  // The hostile directory must load exactly the one file just written.
  ASSERT_EQ(world.repository->fLoad("data/share/hostile"), 1);
  // The document name is the directory, a space, then the file name: the same form the labels are
  // given.
  const std::string name = "data/share/hostile " + file;

  // Captures standard error across one acquisition of all three labels, so a message per label
  // would show up as repeats.
  testing::internal::CaptureStderr();
  std::vector<MC_GUI_WLABEL*> labels;
  for (int label = 0; label < 3; ++label) labels.push_back(fMakeLabel(L"A", name.c_str()));
  root.fAcquireResources();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            name + ": char 65 xadvance \"99999\" is outside -4096..4096; 0 is used\n");
  for (const MC_GUI_WLABEL* label : labels) {
    ASSERT_NE(label->fGetFont(), nullptr);
    // The out-of-range advance falls back to 0 in every label's own font, not just the first.
    EXPECT_EQ(label->fGetFont()->fGetAdvanceW('A'), 0) << "the default stands at every reading";
  }
}
