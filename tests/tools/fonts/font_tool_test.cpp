// The font tool: the game's fonts hold every glyph the game needs, their pages
// are exactly the atlases their tables describe, and the tool always writes
// the same bytes.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gui/MC_FONT.h"
#include "engine/render/MC_TEXTURE.h"
#include "tests/support/BmFontFile.h"

namespace {

namespace fs = std::filesystem;

// The tool binary and the staged fonts are looked up in the build tree, so these tests rely on the
// build having already built the tool and staged the game's fonts.
const fs::path kTool = fs::path(NONOGRAM_BINARY_DIR) / "tools" / "fonts" / "font_tool";
const fs::path kStaged = fs::path(NONOGRAM_BINARY_DIR) / "Resources" / "data" / "share" / "font";
// The faces come from fixed system paths, so every test that runs the tool needs these DejaVu
// files installed there.
const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The game's fonts in order: each name parameterises the GameFont suite, and the library test
// expects fonts.xml to list exactly these names in this order.
const char* const kGameFonts[] = {"sans_14", "small_14", "sans_20", "bold_20", "bold_32", "clue_18"};

// mkdtemp rewrites the trailing XXXXXX in place, which is why the string's own buffer is passed;
// if it fails, an empty path comes back.
fs::path fMakeTempFolder(const std::string& stem) {
  std::string pattern = (fs::temp_directory_path() / ("font_tool_" + stem + "_XXXXXX")).string();
  const char* made = mkdtemp(pattern.data());
  return made ? fs::path(made) : fs::path();
}

int fRunTool(const std::string& arguments) {
  // Only the tool path is quoted here, so callers quote any path inside arguments themselves;
  // standard error is discarded.
  const std::string command = "'" + kTool.string() + "' " + arguments + " 2>/dev/null";
  // std::system returns a raw wait status, not the exit code, so callers either compare it with 0
  // or unpack it with WIFEXITED and WEXITSTATUS.
  return std::system(command.c_str());
}

// Runs the tool on two fonts plus the characters of a small text.
fs::path fMakeSampleFonts(const std::string& stem) {
  const fs::path out = fMakeTempFolder(stem);
  // The stream is a temporary, so the text is flushed and closed at the end of this statement,
  // before the tool reads it; its letters go beyond plain ASCII, which gives --chars-from
  // something to add.
  std::ofstream(out / "text.txt") << "Grüße, Ωμέγα!\n";
  // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning void;
  // a failed run still returns the path.
  EXPECT_EQ(fRunTool("--out '" + (out / "fonts").string() + "' --group data/test --chars-from '" +
                     (out / "text.txt").string() + "' a_12=" + kSans + ":12 b_24=" + kBold + ":24"),
            0);
  // Callers get the fonts subfolder and remove its parent to delete the whole temporary folder,
  // text file included.
  return out / "fonts";
}

// Printable ASCII 32..126 gives 95 codes, 160..255 gives 96, and eight more are appended, so 199
// codes in all.
std::vector<uint32_t> fNeededCodes() {
  std::vector<uint32_t> codes;
  for (uint32_t c = 32; c < 127; ++c) codes.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) codes.push_back(c);
  for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u, 0x20ACu})
    codes.push_back(c);
  return codes;
}

class GameFont : public ::testing::TestWithParam<const char*> {};

// GetParam() is one name from kGameFonts, and both the table and its page are named after it.
TEST_P(GameFont, HoldsEveryGlyphTheGameNeedsOnOnePage) {
  BmFontFile font;
  ASSERT_TRUE(font.fRead(kStaged / (std::string(GetParam()) + ".xml")));
  EXPECT_EQ(font.pages, 1);
  EXPECT_EQ(font.pageFile, std::string(GetParam()) + ".png");
  EXPECT_EQ(font.firstCharsChild, "char");  // the engine reads the first child whatever its name
  EXPECT_GT(font.lineHeight, font.base);
  // glyphs is keyed by code, so the count is 0 or 1; the message names the missing code.
  for (uint32_t code : fNeededCodes()) EXPECT_EQ(font.glyphs.count(code), 1u) << "code " << code;
  // A space has no ink, but it must still move the pen forward.
  EXPECT_GT(font.glyphs[' '].xadvance, 0);
  // These characters need a real bitmap, not just an advance.
  for (uint32_t code : {uint32_t('?'), uint32_t('|'), uint32_t('0'), uint32_t('8'), uint32_t('%')})
    EXPECT_GT(font.glyphs[code].width * font.glyphs[code].height, 0) << "code " << code;
}

// Glyph rectangles lie on the page without overlapping; the page is white,
// with ink exactly inside the rectangles and every other pixel transparent.
TEST_P(GameFont, PageIsTheAtlasItsTableDescribes) {
  BmFontFile font;
  BmPage page;
  ASSERT_TRUE(font.fRead(kStaged / (std::string(GetParam()) + ".xml")));
  ASSERT_TRUE(page.fRead(kStaged / font.pageFile));
  ASSERT_EQ(page.width, font.scaleW);
  ASSERT_EQ(page.height, font.scaleH);
  // For each page pixel, the code of the glyph whose rectangle covers it, or -1. This one table
  // both detects overlaps and finds the pixels outside every rectangle.
  std::vector<int> owner(page.argb.size(), -1);
  for (const auto& [code, g] : font.glyphs) {
    // The bounds are asserted before the pixel loop so that every owner index stays inside the
    // page.
    ASSERT_GE(g.x, 0);
    ASSERT_GE(g.y, 0);
    ASSERT_LE(g.x + g.width, page.width) << code;
    ASSERT_LE(g.y + g.height, page.height) << code;
    int ink = 0;
    for (int y = g.y; y < g.y + g.height; ++y) {
      for (int x = g.x; x < g.x + g.width; ++x) {
        // Row-major index: on a 256-wide page, pixel (3, 2) is cell 2 × 256 + 3 = 515; the size_t
        // cast keeps the product from overflowing int.
        int& cell = owner[static_cast<size_t>(y) * page.width + x];
        ASSERT_EQ(cell, -1) << "glyphs " << cell << " and " << code << " overlap";
        cell = static_cast<int>(code);
        // Alpha is the top byte of the ARGB value, and any nonzero alpha counts as ink.
        ink += (page.fAt(x, y) >> 24) != 0;
      }
    }
    // Zero-width glyphs have no area to hold ink, so only glyphs with width must show some.
    if (g.width > 0) {
      EXPECT_GT(ink, 0) << "glyph " << code << " has no ink";
    }
  }
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      const uint32_t pixel = page.fAt(x, y);
      // The colour channels are white everywhere, so only alpha carries the glyph shapes.
      ASSERT_EQ(pixel & 0xffffff, 0xffffffu) << "at " << x << "," << y;
      if (owner[static_cast<size_t>(y) * page.width + x] < 0) {
        ASSERT_EQ(pixel >> 24, 0u) << "at " << x << "," << y;
      }
    }
  }
}

// The engine's font reads every glyph onto the page and measures a word as the
// sum of the advances the file gives.
TEST_P(GameFont, EngineFontMeasuresWordsByTheFilesAdvances) {
  BmFontFile file;
  ASSERT_TRUE(file.fRead(kStaged / (std::string(GetParam()) + ".xml")));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file((kStaged / (std::string(GetParam()) + ".xml")).c_str()));
  // The texture gets only the table's page size with a null first argument, because only glyph
  // placement and widths are checked here.
  MRV::MC_TEXTURE page(nullptr, MRV::MS_POINT2I(file.scaleW, file.scaleH));
  MRV::MC_FONT font(document.child("font"), "font.xml", &page, 600);
  EXPECT_EQ(font.fGetGlyphCount(), static_cast<int>(file.glyphs.size()));
  for (const auto& [code, glyph] : file.glyphs)
    EXPECT_TRUE(font.fFindGlyph(static_cast<int>(code))->onPage) << code;
  // The expected width is the plain sum of xadvance values, so the engine must add nothing between
  // these letters, digits and punctuation marks.
  for (const wchar_t* word : {L"Nonogram", L"Level 12/40", L"Grüße – “ok”…"}) {
    int sum = 0;
    // at() throws on a character the file lacks, which fails the test instead of reading a default
    // glyph.
    for (const wchar_t* c = word; *c; ++c) sum += file.glyphs.at(static_cast<uint32_t>(*c)).xadvance;
    EXPECT_EQ(font.fGetLineWidthW(word), sum);
  }
}

INSTANTIATE_TEST_SUITE_P(Staged, GameFont, ::testing::ValuesIn(kGameFonts));

TEST(FontTool, StagesTheLibraryListingEveryGameFont) {
  pugi::xml_document library;
  ASSERT_TRUE(library.load_file((kStaged / "fonts.xml").c_str()));
  std::vector<std::string> names;
  for (pugi::xml_node f : library.child("fonts").children()) {
    const std::string name = f.attribute("name").as_string();
    names.push_back(name);
    // Each path is the folder, a space, then the font's file name.
    EXPECT_EQ(std::string(f.attribute("texture").as_string()), "data/share/font " + name + ".png");
    EXPECT_EQ(std::string(f.attribute("xml").as_string()), "data/share/font " + name + ".xml");
    EXPECT_TRUE(fs::exists(kStaged / (name + ".png")));
  }
  EXPECT_EQ(names, std::vector<std::string>(std::begin(kGameFonts), std::end(kGameFonts)));
}

// The two runs write into different temporary folders, so equal bytes show that nothing about the
// run or its folder reaches the output.
TEST(FontTool, WritesTheSameBytesEveryRun) {
  const fs::path first = fMakeSampleFonts("first");
  const fs::path second = fMakeSampleFonts("second");
  for (const char* file : {"a_12.xml", "a_12.png", "b_24.xml", "b_24.png", "fonts.xml"}) {
    const std::vector<uint8_t> a = fReadBytes(first / file);
    // If both reads came back empty, the equality check would still pass, so each file must also
    // be non-empty.
    EXPECT_FALSE(a.empty()) << file;
    EXPECT_EQ(a, fReadBytes(second / file)) << file;
  }
  fs::remove_all(first.parent_path());
  fs::remove_all(second.parent_path());
}

// Advances are whole pixels that grow with the size: a word is as wide as the
// sum of its advances, about 0.6 em per letter, and twice the size gives about
// twice the width.
TEST(FontTool, AdvancesArePixelsProportionalToTheSize) {
  const fs::path out = fMakeSampleFonts("advances");
  BmFontFile small, large;
  ASSERT_TRUE(small.fRead(out / "a_12.xml"));
  ASSERT_TRUE(large.fRead(out / "b_24.xml"));
  auto width = [](BmFontFile& font, const std::string& word) {
    int sum = 0;
    for (char c : word) sum += font.glyphs.at(static_cast<unsigned char>(c)).xadvance;
    return sum;
  };
  const int w12 = width(small, "Nonogram");
  const int w24 = width(large, "Nonogram");
  // Eight letters × 0.6 em × 12 px = 57.6 px, with a tolerance of 8 × 0.2 × 12 = 19.2, so anything
  // from 38.4 to 76.8 passes.
  EXPECT_NEAR(w12, 8 * 0.6 * 12, 8 * 0.2 * 12);
  // The expected ratio is 2 × 1.08 = 2.16 ± 0.3, so w24 must fall between 1.86 and 2.46 times w12.
  EXPECT_NEAR(static_cast<double>(w24) / w12, 2.0 * 1.08, 0.3);  // the bold face runs a little wider
  EXPECT_GT(small.glyphs['W'].xadvance, small.glyphs['i'].xadvance);
  fs::remove_all(out.parent_path());
}

// A font asked for a page of a width gets one, as tall as its glyphs need:
// the same glyphs, pixel for pixel, as on the page the tool chooses itself.
TEST(FontTool, APageOfAGivenWidthHoldsTheSameGlyphs) {
  const fs::path out = fMakeTempFolder("width");
  // Same face and size twice; the third field of "wide" asks for a 512-pixel page, while "own"
  // lets the tool pick the width.
  ASSERT_EQ(fRunTool("--out '" + out.string() + "' own=" + kBold + ":32 wide=" + kBold + ":32:512"), 0);
  BmFontFile own, wide;
  BmPage ownPage, widePage;
  ASSERT_TRUE(own.fRead(out / "own.xml") && wide.fRead(out / "wide.xml"));
  ASSERT_TRUE(ownPage.fRead(out / "own.png") && widePage.fRead(out / "wide.png"));
  EXPECT_EQ(widePage.width, 512);
  // The same glyphs on a wider page need fewer rows, so the page the tool chose must be narrower
  // than 512 and therefore taller.
  EXPECT_LT(widePage.height, ownPage.height);
  ASSERT_EQ(own.glyphs.size(), wide.glyphs.size());
  for (const auto& [code, g] : own.glyphs) {
    const BmGlyph& w = wide.glyphs.at(code);
    // The sizes are asserted first because the pixel loop below reads g.width × g.height pixels
    // from both pages.
    ASSERT_EQ(std::make_pair(g.width, g.height), std::make_pair(w.width, w.height)) << code;
    EXPECT_EQ(std::make_pair(g.xoffset, g.xadvance), std::make_pair(w.xoffset, w.xadvance)) << code;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        ASSERT_EQ(ownPage.fAt(g.x + x, g.y + y), widePage.fAt(w.x + x, w.y + y)) << code;
  }
  fs::remove_all(out);
}

TEST(FontTool, AddsTheCharactersOfTextsAndSkipsWhatTheFaceLacks) {
  const fs::path out = fMakeTempFolder("extra");
  std::ofstream(out / "text.txt") << "\xCE\xA9 \xE4\xB8\x80\n";  // Omega, and a CJK ideograph DejaVu lacks
  ASSERT_EQ(fRunTool("--out '" + out.string() + "' --chars-from '" + (out / "text.txt").string() +
                     "' x=" + kSans + ":16"),
            0);
  BmFontFile font;
  ASSERT_TRUE(font.fRead(out / "x.xml"));
  // Omega is in the face and gets added; the ideograph is skipped without failing the run, since
  // the tool still exits 0.
  EXPECT_EQ(font.glyphs.count(0x3A9), 1u);
  EXPECT_EQ(font.glyphs.count(0x4E00), 0u);
  // The text's trailing newline must not become a glyph.
  EXPECT_EQ(font.glyphs.count('\n'), 0u);
  fs::remove_all(out);
}

// A cut or damaged face file is refused with a clear error instead of giving a font
// that quietly lacks glyphs; a font's name cannot lead out of the output folder.
TEST(FontTool, RefusesDamagedFacesAndNamesOutsideTheOutput) {
  const fs::path out = fMakeTempFolder("damaged");
  std::ifstream whole(kSans, std::ios::binary);
  const std::string face((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
  // The face must be a real, sizeable file for the cut and the flipped byte to act on.
  ASSERT_GT(face.size(), 100000u);
  std::ofstream(out / "cut.ttf", std::ios::binary) << face.substr(0, face.size() * 2 / 3);
  std::string flipped = face;
  // XOR with a nonzero mask always changes the middle byte.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
  std::ofstream(out / "flipped.ttf", std::ios::binary) << flipped;
  const struct {
    const char* what;
    std::string fontArgument;
    const char* message;
  } cases[] = {
      {"truncated", "cut=" + (out / "cut.ttf").string() + ":16", "is damaged or truncated"},
      {"damaged", "flipped=" + (out / "flipped.ttf").string() + ":16", "fails its checksum"},
      {"name with a folder", "../escape=" + kSans + ":16", "a font name is a single file name"},
  };
  for (const auto& c : cases) {
    const std::string log = (out / "log.txt").string();
    // The tool is called directly instead of through fRunTool so that standard error lands in the
    // log; the font argument is quoted as one shell word.
    const int status = std::system(("'" + kTool.string() + "' --out '" + (out / "fonts").string() + "' '" +
                                    c.fontArgument + "' 2>'" + log + "'")
                                       .c_str());
    // WIFEXITED rules out a crash by signal, and the exit code must be exactly 1.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.what;
    std::ifstream logged(log);
    const std::string text((std::istreambuf_iterator<char>(logged)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
  }
  // "../escape" relative to out/fonts would have put its page directly in out.
  EXPECT_FALSE(fs::exists(out / "escape.png"));
  // A refused face leaves no partial page behind.
  EXPECT_FALSE(fs::exists(out / "fonts" / "cut.png"));
  fs::remove_all(out);
}

TEST(FontTool, FailsCleanlyOnBadInput) {
  const fs::path out = fMakeTempFolder("bad");
  const struct {
    const char* what;
    std::string arguments;
  } cases[] = {
      {"missing face", "--out '" + out.string() + "' x=/nonexistent.ttf:16"},
      {"not a face", "--out '" + out.string() + "' x=" + (out / "x.txt").string() + ":16"},
      {"bad size", "--out '" + out.string() + "' x=" + kSans + ":0"},
      {"no page of that width", "--out '" + out.string() + "' x=" + kSans + ":16:500"},
      {"no fonts", "--out '" + out.string() + "'"},
      {"no output", "x=" + kSans + ":16"},
  };
  // The cases hold only strings, so x.txt just has to exist before the loop runs; the "not a face"
  // case reads it then.
  std::ofstream(out / "x.txt") << "not a font";
  for (const auto& c : cases) {
    const int status = fRunTool(c.arguments);
    // Any nonzero exit code passes; the messages are not checked here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << c.what;
  }
  // None of the failing runs may leave a page for x behind.
  EXPECT_FALSE(fs::exists(out / "x.png"));
  fs::remove_all(out);
}

}  // namespace
