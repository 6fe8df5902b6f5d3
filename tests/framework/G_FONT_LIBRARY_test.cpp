/*
 * Checks a font library that reads a font list document through a test font repository and builds
 * one font per complete entry, and text styles that look their font up in that library. Before
 * each test the fixture writes the list and a few side files into the repository's file tree, then
 * loads the "data/lib" folder. Paths in the list name a folder and a file separated by a space,
 * matching "Resources/data/lib/other.png" as written here. Most checks count the references the
 * repository holds on a file, which shows whether the library took a texture or description and
 * gave it back.
 */
#include "framework/G_FONT_LIBRARY.h"

#include <gtest/gtest.h>

#include "framework/G_TEXT_STYLE.h"
#include "tests/engine/gui/GuiFontRepository.h"

using namespace MRV_GF;

namespace {

// The hand font's description and page in "data/share/font", and the library
// files of these tests in "data/lib".
class FontLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Of the seven entries only the first "main" and "plain" are complete and new: the second
    // "main" repeats a name, three lack a name, texture or description, and "lost_description"
    // points at a description this fixture never writes.
    fonts.tree.fWrite("Resources/data/lib/fonts.xml", R"(<?xml version="1.0"?>
<fonts>
  <f name="main" texture="data/share/font hand.png" xml="data/share/font hand.xml"/>
  <f name="main" texture="data/lib other.png" xml="data/share/font hand.xml"/>
  <f name="no_xml" texture="data/lib other.png"/>
  <f texture="data/lib other.png" xml="data/share/font hand.xml"/>
  <f name="no_texture" xml="data/share/font hand.xml"/>
  <f name="lost_description" texture="data/lib other.png" xml="data/lib missing.xml"/>
  <f name="plain" texture="data/lib missing.png" xml="data/share/font hand.xml"/>
</fonts>)");
    fonts.tree.fWrite("Resources/data/lib/other.png", "IMG-other");
    // A well-formed file whose root is not <fonts>, for the failing-load test.
    fonts.tree.fWrite("Resources/data/lib/wrong.xml", "<typefaces/>");
    // A fatal failure in SetUp keeps gtest from running the test body, so no test works against an
    // unloaded repository.
    ASSERT_EQ(fonts.repository->fLoad("data/lib"), 1);
  }

  GuiFontRepository fonts;
  G_FONT_LIBRARY library;
};

TEST_F(FontLibraryTest, BuildsOneFontPerCompleteEntryAndTheFirstOfANameWins) {
  ASSERT_TRUE(library.fLoad("data/lib fonts.xml"));
  // Two fonts: "main" from the first entry, and "plain".
  EXPECT_EQ(library.fGetCount(), 2);
  MRV::MC_FONT* main = library.fFind("main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->fGetGlyphCount(), 9);
  EXPECT_EQ(main->fGetCapacity(), 600);
  MRV::MC_TEXTURE* page = main->fGetTexture();
  ASSERT_NE(page, nullptr);
  // The page must be the very texture the repository holds for the first entry's image, not the
  // duplicate's other.png.
  EXPECT_EQ(fonts.repository->fFindByObject(page), fonts.repository->fFind(GuiFontRepository::kPng));
  EXPECT_EQ(fonts.fReferences(GuiFontRepository::kPng), 1);
  EXPECT_EQ(fonts.fReferences("data/lib other.png"), 0);  // neither the duplicate nor the skipped took it
  // The empty name stands for the nameless entry; "Main" shows that lookups match case exactly.
  for (const char* skipped : {"no_xml", "no_texture", "lost_description", "", "Main"})
    EXPECT_EQ(library.fFind(skipped), nullptr) << skipped;
  // A texture the repository does not hold gives its default texture.
  ASSERT_NE(library.fFind("plain"), nullptr);
  EXPECT_EQ(library.fFind("plain")->fGetTexture(), MRV::mcRENDERER->fGetDefaultTexture());
  // Every description and the library file were given back.
  EXPECT_EQ(fonts.fReferences(GuiFontRepository::kXml), 0);
  // The list document itself is released once the load finishes.
  EXPECT_EQ(fonts.fReferences("data/lib fonts.xml"), 0);
}

// A missing file and a file with the wrong root both fail, the second still releasing its
// reference, and neither leaves fonts behind.
TEST_F(FontLibraryTest, AMissingFileOrFontListFails) {
  EXPECT_FALSE(library.fLoad("data/lib absent.xml"));
  EXPECT_FALSE(library.fLoad("data/lib wrong.xml"));
  EXPECT_EQ(fonts.fReferences("data/lib wrong.xml"), 0);
  EXPECT_EQ(library.fGetCount(), 0);
}

TEST_F(FontLibraryTest, ReleasingTexturesGivesThePagesBackOnce) {
  ASSERT_TRUE(library.fLoad("data/lib fonts.xml"));
  // Someone else holds the page too: the library's release must not take theirs.
  MRV::MC_TEXTURE* held = fonts.repository->fGetTexture(GuiFontRepository::kPng);
  library.fReleaseTextures();
  // The second release must change nothing: the count of one below shows the page was given back
  // once, although the test holds a second reference.
  library.fReleaseTextures();
  EXPECT_EQ(fonts.fReferences(GuiFontRepository::kPng), 1);
  // The fonts stay in the library but no longer point at their page.
  EXPECT_EQ(library.fFind("main")->fGetTexture(), nullptr);
  fonts.repository->fReleaseTexture(held);
  // Only after the outside holder releases its reference and collection runs does the page reach
  // zero references.
  fonts.repository->fCollectGarbage();
  EXPECT_EQ(fonts.fReferences(GuiFontRepository::kPng), 0);
  EXPECT_EQ(library.fGetCount(), 2);
}

// The colour is read as eight hex digits with or without 0x, and is white when absent. Anchor
// names are read with case, so "hs_dr" falls back to 4 like a missing anchor. An unknown font
// fails yet keeps its name, colour and anchor, while a missing fntName fails before colour and
// anchor are read.
TEST_F(FontLibraryTest, TextStylesReadFontColourAndAnchor) {
  ASSERT_TRUE(library.fLoad("data/lib fonts.xml"));
  const struct {
    const char* attributes;
    bool valid;
    const char* font;
    uint32_t color;
    int hotSpot;
  } cases[] = {
      {R"(fntName="main" fntColor="ff00ff00" fntHotSpot="HS_DR")", true, "main", 0xFF00FF00u, 8},
      {R"(fntName="main" fntColor="0x80112233" fntHotSpot="HS_UL")", true, "main", 0x80112233u, 0},
      {R"(fntName="main" fntHotSpot="hs_dr")", true, "main", 0xFFFFFFFFu, 4},
      {R"(fntName="main")", true, "main", 0xFFFFFFFFu, 4},
      {R"(fntName="absent" fntColor="ff000000" fntHotSpot="HS_MR")", false, "absent", 0xFF000000u, 5},
      {R"(fntColor="ff00ff00" fntHotSpot="HS_DR")", false, "", 0xFFFFFFFFu, 4},
  };
  for (const auto& c : cases) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string((std::string("<text ") + c.attributes + "/>").c_str()));
    G_TEXT_STYLE style;
    EXPECT_EQ(style.fReadXml(document.first_child(), &library), c.valid) << c.attributes;
    // A failed read leaves the font null even when a name was stored.
    EXPECT_EQ(style.font, c.valid ? library.fFind(c.font) : nullptr) << c.attributes;
    EXPECT_EQ(style.fntName, c.font) << c.attributes;
    EXPECT_EQ(style.color.fToARGB(), c.color) << c.attributes;
    EXPECT_EQ(style.hotSpot, c.hotSpot) << c.attributes;
    // The constructor must give the same font and anchor as fReadXml.
    const G_TEXT_STYLE built(document.first_child(), &library);
    EXPECT_EQ(built.font, style.font) << c.attributes;
    EXPECT_EQ(built.hotSpot, style.hotSpot) << c.attributes;
  }
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(R"(<text fntName="main"/>)"));
  G_TEXT_STYLE style;
  // The read fails with no library and with no node; after these two calls the style holds neither
  // a name nor a font.
  EXPECT_FALSE(style.fReadXml(document.first_child(), nullptr));
  EXPECT_FALSE(style.fReadXml(pugi::xml_node(), &library));
  EXPECT_EQ(style.fntName, "");
  EXPECT_EQ(style.font, nullptr);
}

}  // namespace
