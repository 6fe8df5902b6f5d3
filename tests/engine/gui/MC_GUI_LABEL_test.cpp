#include "engine/gui/MC_GUI_LABEL.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/gui/MC_FONT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "tests/engine/gui/GuiFontRepository.h"

using namespace MRV;

namespace {

// A narrow label built as the layout reader builds it: the font document's
// "font" element and a counted texture from the repository.
class LabelTest : public ::testing::Test {
 protected:
  MC_GUI_LABEL* fMakeLabel(const char* text) {
    pugi::xml_document* document = world.repository->fGetXml(GuiFontRepository::kXml);
    EXPECT_NE(document, nullptr);
    auto* label = new MC_GUI_LABEL(5, document->child("font"), GuiFontRepository::kXml,
                                   world.repository->fGetTexture(GuiFontRepository::kPng), text);
    world.repository->fReleaseXml(document);
    return label;
  }
  GuiFontRepository world;
};

}  // namespace

TEST_F(LabelTest, DrawsItsTextCentredAtItsTruncatedWorldPositionUnturnedAndUnscaled) {
  MC_GUI_LABEL* label = fMakeLabel("AB");
  EXPECT_EQ(label->fGetKind(), GK_LABEL);
  EXPECT_EQ(label->fGetFont()->anchor, HS_MID);
  MC_GUI_ROOT root;
  root.fSetPosition(10.0f, 0.0f, 0.0f);
  root.fAddChild(label);
  label->fSetPosition(0.7f, 20.2f);
  label->fGetTransform()->fSetRotationZ(1.0f);
  label->fGetTransform()->fSetScale(3.0f, 3.0f, 1.0f);
  root.fDraw();
  const std::vector<DrawnQuad> quads = world.recorder.fQuads();
  ASSERT_EQ(quads.size(), 2u);
  // At (10, 20), char "AB" (24 wide, one line of 20) starts 12 left and 20 up.
  EXPECT_FLOAT_EQ(quads[0].left, 10 - 12 + 1);
  EXPECT_FLOAT_EQ(quads[0].top, 20 - 20 + 2);
  EXPECT_FLOAT_EQ(quads[0].right - quads[0].left, 16);
  EXPECT_FLOAT_EQ(quads[1].left, 10 - 12 + 10);
  EXPECT_EQ(label->fGetWidth(), 0.0f);
  EXPECT_EQ(label->fUpdate(), nullptr);
}

// The font's pen counts whole pixels: a label that its parents put further off
// the screen than an int counts, or nowhere at all, draws nothing.
TEST_F(LabelTest, ALabelPlacedBeyondWholePixelsDrawsNothing) {
  for (const float scale : {1e20f, -1e20f, std::numeric_limits<float>::infinity()}) {
    MC_GUI_ROOT root;
    root.fGetRoot()->fGetTransform()->fSetScale(scale, scale, 1.0f);
    MC_GUI_LABEL* label = fMakeLabel("AB");
    root.fAddChild(label);
    label->fSetPosition(100.0f, 100.0f);
    world.recorder.fReset();
    root.fDraw();
    EXPECT_TRUE(world.recorder.fQuads().empty()) << scale;
  }
}

TEST_F(LabelTest, NeverReadsItsTextAsAFormat) {
  MC_GUI_LABEL* label = fMakeLabel("%d%%");
  label->fSetHotSpot(HS_UL);
  label->fDraw();
  const std::vector<DrawnQuad> quads = world.recorder.fQuads();
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_FLOAT_EQ(quads[0].u0, 70.0f / 256.0f);  // '%'
  EXPECT_FLOAT_EQ(quads[1].u0, 80.0f / 256.0f);  // 'd'
  delete label;
}

TEST_F(LabelTest, GivesItsTextureBackWhenDestroyed) {
  MC_GUI_LABEL* first = fMakeLabel("A");
  MC_GUI_LABEL* second = fMakeLabel("B");
  EXPECT_EQ(world.fReferences(GuiFontRepository::kPng), 2);
  EXPECT_EQ(world.fReferences(GuiFontRepository::kXml), 0);
  delete first;
  EXPECT_EQ(world.fReferences(GuiFontRepository::kPng), 1);
  {
    MC_GUI_ROOT root;
    root.fAddChild(second);
  }
  EXPECT_EQ(world.fReferences(GuiFontRepository::kPng), 0);
}

TEST_F(LabelTest, TakesOverAGivenFontAndItsSettings) {
  pugi::xml_document document;
  MC_FONT* font = new MC_FONT(fLoadHandFont(document), "hand_font.xml", world.recorder.page, 600);
  MC_GUI_LABEL label(3, font, "A");
  EXPECT_EQ(label.fGetFont(), font);
  EXPECT_EQ(font->anchor, 0);  // only the element constructor and fSetFont centre it
  label.fSetScale(2.0f);
  EXPECT_FLOAT_EQ(font->fGetSprite()->fGetTransform()->scale.y, 2.0f);
  EXPECT_EQ(label.fLoadFont(pugi::xml_node(), "none.xml", world.recorder.page), -1);
  EXPECT_EQ(label.fLoadFont(fLoadHandFont(document), "hand_font.xml", world.recorder.page), 1);
  label.fSetFont(new MC_FONT(fLoadHandFont(document), "hand_font.xml", world.recorder.page, 600));
  EXPECT_EQ(label.fGetFont()->anchor, HS_MID);
  // The label passes its position itself, so the text is placed once, not twice.
  label.fSetPosition(30.0f, 40.0f);
  label.fDraw();
  const std::vector<DrawnQuad> quads = world.recorder.fQuads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].left, 30 - 8 + 1);
  EXPECT_FLOAT_EQ(quads[0].top, 40 - 20 + 2);
  delete font;
  // The page is not the repository's: the release delegate finds no record and does nothing.
}
