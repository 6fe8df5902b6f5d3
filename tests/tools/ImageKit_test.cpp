#include "tools/imagegen/Atlas.h"
#include "tools/imagegen/Canvas.h"
#include "tools/imagegen/Compose.h"
#include "tools/imagegen/Recipes.h"
#include "tools/imagegen/Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>
#include <vector>

#include "tests/support/BmFontFile.h"

using namespace imagekit;

namespace {

const Rgba kRed = fHex(0xFF0000);

float fAlphaSum(const Canvas& c) {
  float sum = 0;
  for (int y = 0; y < c.fHeight(); ++y) {
    for (int x = 0; x < c.fWidth(); ++x) sum += c.fAt(x, y).a;
  }
  return sum;
}

float fLuminance(const Canvas& c, int x0, int width) {
  float sum = 0, weight = 0;
  for (int y = 0; y < c.fHeight(); ++y) {
    for (int x = x0; x < x0 + width; ++x) {
      const Rgba p = c.fAt(x, y);
      sum += (0.3f * p.r + 0.59f * p.g + 0.11f * p.b) * p.a;
      weight += p.a;
    }
  }
  return weight > 0 ? sum / weight : 0;
}

int fFirstOpaqueRow(const Canvas& c, int x0, int width) {
  for (int y = 0; y < c.fHeight(); ++y) {
    for (int x = x0; x < x0 + width; ++x) {
      if (c.fAt(x, y).a > 0.5f) return y;
    }
  }
  return -1;
}

}  // namespace

TEST(ImageKitShapes, EdgesAreAntiAliasedAndAreasRight) {
  struct Case {
    const char* what;
    Shape shape;
    float area;
  };
  const float pi = std::numbers::pi_v<float>;
  const Case cases[] = {
      {"circle", fCircle(32, 32, 20), pi * 400},
      {"pixel-aligned rect", fRect(4, 6, 30, 10), 300},
      {"rect on half pixels", fRect(4.5f, 6.5f, 30, 10), 300},
      {"ring", fRing(32, 32, 20, 4), pi * (22 * 22 - 18 * 18)},
      {"triangle", fPolygon({{10, 10}, {50, 10}, {10, 50}}), 800},
      {"union of overlapping squares", fUnion(fRect(10, 10, 20, 20), fRect(20, 20, 20, 20)), 700},
      {"square minus a hole", fSubtract(fRect(10, 10, 40, 40), fCircle(30, 30, 10)), 1600 - pi * 100},
  };
  for (const Case& c : cases) {
    Canvas canvas(64, 64);
    canvas.fFill(c.shape, kRed);
    EXPECT_NEAR(fAlphaSum(canvas), c.area, c.area * 0.01f + 1) << c.what;
  }
  Canvas halves(16, 16);
  halves.fFill(fRect(4.5f, 4, 6, 6), kRed);
  EXPECT_NEAR(halves.fAt(4, 5).a, 0.5f, 0.01f);  // edge through the pixel centre
  EXPECT_NEAR(halves.fAt(7, 5).a, 1.0f, 0.001f);
  EXPECT_EQ(halves.fAt(3, 5).a, 0.0f);
}

TEST(ImageKitShapes, IconsAreClosedShapesInsideTheirBox) {
  const std::vector<std::pair<const char*, Shape>> icons = {
      {"star", fStar(32, 32, 48)},       {"heart", fHeart(32, 32, 48)},
      {"arrow", fArrow(32, 32, 48, 0)},  {"chevron", fChevron(32, 32, 48, 0)},
      {"cross", fCross(32, 32, 40, 6)},  {"check", fCheck(32, 32, 40, 6)},
      {"padlock", fPadlock(32, 32, 48)}, {"cup", fCup(32, 32, 48)},
      {"pause", fPauseBars(32, 32, 48)}, {"bulb", fBulb(32, 32, 48)},
      {"cog", fCog(32, 32, 48)},         {"question", fQuestion(32, 32, 48)},
      {"house", fHouse(32, 32, 48)},     {"grid", fGrid(32, 32, 48)},
      {"bag", fBag(32, 32, 48)},
  };
  for (const auto& [name, shape] : icons) {
    Canvas canvas(64, 64);
    canvas.fFill(shape, kRed);
    const float area = fAlphaSum(canvas);
    EXPECT_GT(area, 48 * 48 * 0.1f) << name;
    EXPECT_LT(area, 48 * 48 * 1.0f) << name;
    for (int i = 0; i < 64; ++i) {  // nothing reaches the border of the box
      EXPECT_EQ(canvas.fAt(i, 0).a + canvas.fAt(0, i).a + canvas.fAt(i, 63).a + canvas.fAt(63, i).a, 0)
          << name;
    }
  }
  // Symmetric icons come out symmetric.
  Canvas heart(64, 64);
  heart.fFill(fHeart(32, 32, 48), kRed);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 32; ++x)
      ASSERT_NEAR(heart.fAt(x, y).a, heart.fAt(63 - x, y).a, 0.02f) << x << "," << y;
  }
}

TEST(ImageKitShapes, DigitsDifferFromEachOther) {
  std::set<std::vector<std::uint8_t>> seen;
  for (int d = 0; d < 10; ++d) {
    Canvas canvas(24, 24);
    canvas.fFill(fDigit(d, 12, 12, 18, 2.5f), kRed);
    EXPECT_GT(fAlphaSum(canvas), 15) << d;
    seen.insert(canvas.fBytes());
  }
  EXPECT_EQ(seen.size(), 10u);
}

TEST(ImageKitCompose, ButtonStripStatesFollowTheirMeaning) {
  const Canvas strip =
      fButtonStrip(40, 30, [](Canvas& c) { c.fFill(fRoundRect(6, 6, 28, 18, 4), fHex(0x3366AA)); });
  ASSERT_EQ(strip.fWidth(), 200);
  ASSERT_EQ(strip.fHeight(), 30);
  const float normal = fLuminance(strip, 0, 40);
  EXPECT_GT(fLuminance(strip, 40, 40), normal + 0.05f);                          // hover lighter
  EXPECT_LT(fLuminance(strip, 80, 40), normal - 0.03f);                          // pressed darker
  EXPECT_EQ(fFirstOpaqueRow(strip, 80, 40), fFirstOpaqueRow(strip, 0, 40) + 1);  // and one pixel lower
  EXPECT_GT(strip.fAt(124, 15).a, 0.5f);  // selected: a ring where normal is clear
  EXPECT_EQ(strip.fAt(4, 15).a, 0.0f);
  // No cell reaches its outer columns, so a filtered draw of one cell shows no line of the
  // next (the disabled cell drawn beside the selected one's ring).
  for (int cell = 0; cell < 5; ++cell)
    for (const int x : {0, 1, 38, 39})
      for (int y = 0; y < 30; ++y)
        ASSERT_EQ(strip.fAt(cell * 40 + x, y).a, 0.0f) << cell << " " << x << " " << y;
  const Rgba disabled = strip.fAt(180, 15);
  EXPECT_LT(disabled.a, 0.7f);
  EXPECT_NEAR(disabled.r, disabled.b, 0.01f);  // grey
}

TEST(ImageKitCompose, SheetRunsTimeFromFirstToLastFrame) {
  std::vector<float> times;
  const Canvas sheet = fSheet(5, 10, 8, [&](Canvas& c, float t) {
    times.push_back(t);
    c.fFill(fRect(0, 0, 10 * t, 8), kRed);
  });
  EXPECT_EQ(sheet.fWidth(), 50);
  EXPECT_EQ(times, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(sheet.fAt(45, 4).a, 1.0f);  // last frame full
  EXPECT_EQ(sheet.fAt(5, 4).a, 0.0f);   // first frame empty
}

TEST(ImageKitCompose, NineCutPiecesReassembleTheSource) {
  Canvas source(40, 30);
  source.fMap([](Rgba, int x, int y) { return Rgba{x / 40.0f, y / 30.0f, 0.5f, 1}; });
  const std::vector<Canvas> pieces = fNineCut(source, 8);
  ASSERT_EQ(pieces.size(), 9u);
  EXPECT_EQ(pieces[0].fWidth(), 8);
  EXPECT_EQ(pieces[4].fWidth(), 24);
  EXPECT_EQ(pieces[4].fHeight(), 14);
  Canvas rebuilt(40, 30);
  const int xs[] = {0, 8, 32}, ys[] = {0, 8, 22};
  for (int i = 0; i < 9; ++i) rebuilt.fPaste(pieces[i], xs[i % 3], ys[i / 3]);
  EXPECT_EQ(rebuilt.fBytes(), source.fBytes());
}

TEST(ImageKitCompose, TileNoiseWrapsAtTheEdges) {
  float seam = 0, inside = 0;
  for (int y = 0; y < 64; ++y) {
    seam += std::abs(fTileNoise(0, float(y), 64, 64, 4, 3) - fTileNoise(64, float(y), 64, 64, 4, 3));
    seam += std::abs(fTileNoise(float(y), 0, 64, 64, 4, 3) - fTileNoise(float(y), 64, 64, 64, 4, 3));
    inside += std::abs(fTileNoise(0, float(y), 64, 64, 4, 3) - fTileNoise(32, float(y), 64, 64, 4, 3));
  }
  EXPECT_LT(seam, 0.01f);
  EXPECT_GT(inside, 1.0f);  // the noise does vary
}

TEST(ImageKitCompose, BlurSpreadsAndKeepsTheAmount) {
  Canvas c(32, 32);
  c.fFill(fRect(12, 12, 8, 8), kRed);
  const float before = fAlphaSum(c);
  fBlur(c, 2);
  EXPECT_NEAR(fAlphaSum(c), before, before * 0.02f);
  EXPECT_GT(c.fAt(10, 16).a, 0.05f);
  EXPECT_LT(c.fAt(16, 16).a, 1.0f);
  EXPECT_NEAR(c.fAt(16, 16).r, 1.0f, 0.01f);  // colour kept, only coverage spreads
}

TEST(ImageKitCanvas, PngIsDeterministicAndCarriesTheSize) {
  Canvas c(37, 21);
  c.fFill(fCircle(18, 10, 8), fRadial({18, 10}, 8, kRed, fHex(0x0000FF, 0.5f)));
  const std::vector<std::uint8_t> a = c.fPng(), b = c.fPng();
  EXPECT_EQ(a, b);
  ASSERT_GT(a.size(), 24u);
  EXPECT_EQ(std::string(a.begin() + 1, a.begin() + 4), "PNG");
  EXPECT_EQ((a[16] << 24) | (a[17] << 16) | (a[18] << 8) | a[19], 37);
  EXPECT_EQ((a[20] << 24) | (a[21] << 16) | (a[22] << 8) | a[23], 21);
  // Clear pixels are written as all zero, whatever colour was blended at zero alpha.
  EXPECT_EQ(c.fBytes()[0] + c.fBytes()[1] + c.fBytes()[2] + c.fBytes()[3], 0);
}

// Every recipe draws something of its declared size; the list of pictures that later
// data names is kept in tools/imagegen/images.txt and must match the recipes. The build
// draws one pack thumbnail per pack source, so the recipes get one picture per source.
TEST(ImageKitRecipes, EveryPictureMatchesTheCheckedInList) {
  const PuzzlePicture heart{"heart", 5, 5, ".#.#.#####.###...#.......#"};
  const PuzzlePicture dot{"dot", 5, 5, "............#............"};
  std::vector<PuzzlePicture> packs;
  for (const auto& entry : std::filesystem::directory_iterator(NONOGRAM_SOURCE_DIR "/tools/levels/packs"))
    if (entry.path().extension() == ".txt") packs.push_back(packs.size() % 2 ? dot : heart);
  ASSERT_GE(packs.size(), 2u);
  std::ifstream file(NONOGRAM_SOURCE_DIR "/tools/imagegen/images.txt");
  ASSERT_TRUE(file);
  std::ostringstream expected;
  expected << file.rdbuf();
  std::string listed;
  std::set<std::string> names;
  for (const Recipe& recipe : fRecipes(packs)) {
    const Canvas canvas = recipe.make();
    EXPECT_EQ(canvas.fWidth(), recipe.width) << recipe.file;
    EXPECT_EQ(canvas.fHeight(), recipe.height) << recipe.file;
    EXPECT_GT(fAlphaSum(canvas), 0.0f) << recipe.file;
    EXPECT_TRUE(names.insert(recipe.folder + " " + recipe.file).second) << recipe.file;
    listed += recipe.folder + " " + recipe.file + " " + std::to_string(recipe.width) + "x" +
              std::to_string(recipe.height) + " " + recipe.layout + "\n";
  }
  EXPECT_EQ(listed, expected.str());
}

// The board pictures come in the cell sizes the levels use, named as the level files name
// them; the block tile's lines fall on its cells' edges, one pixel sharp at every size.
TEST(ImageKitRecipes, BoardPicturesAreDrawnForEachCellSize) {
  std::set<std::string> names;
  for (const Recipe& recipe : fBoardRecipes({26, 64})) {
    names.insert(recipe.file);
    const Canvas canvas = recipe.make();
    EXPECT_EQ(canvas.fWidth(), recipe.width) << recipe.file;
    EXPECT_EQ(canvas.fHeight(), recipe.height) << recipe.file;
    EXPECT_GT(fAlphaSum(canvas), 0.0f) << recipe.file;
    if (recipe.file.rfind("block5_", 0) != 0) continue;
    const int cell = recipe.width / 5;
    const int middle = cell / 2;
    // Across the first cell's right edge: paper, one pixel of line, paper; the outline
    // two whole pixels at the block's edge.
    const auto at = [&](int x) { return fLuminance(canvas.fCrop(x, middle, 1, 1), 0, 1); };
    const float paper = at(cell - 2);
    EXPECT_FLOAT_EQ(at(cell - 1), paper) << recipe.file;
    EXPECT_LT(at(cell), paper - 0.05f) << recipe.file;
    EXPECT_FLOAT_EQ(at(cell + 1), paper) << recipe.file;
    EXPECT_LT(at(1), at(cell) - 0.05f) << recipe.file;
    EXPECT_FLOAT_EQ(at(2), paper) << recipe.file;
  }
  EXPECT_EQ(names, (std::set<std::string>{"block5_26.png", "sel_yes_26.png", "sel_no_26.png", "block5_64.png",
                                          "sel_yes_64.png", "sel_no_64.png"}));
}

// Each picture goes where it lies highest (then leftmost), so short pictures
// fill the room beside a tall one; every frame holds its picture's very
// bytes, clear ones included, ringed by its edge pixels.
TEST(ImageKitAtlas, PicturesPackBesideTallerOnesAndKeepTheirBytesWithARing) {
  const auto picture = [](const std::string& file, int w, int h, std::uint8_t tone) {
    Atlas::Member member{file, w, h, {}};
    for (int i = 0; i < w * h; ++i)
      member.rgba.insert(member.rgba.end(),
                         {tone, std::uint8_t(i % 251), 255, std::uint8_t(i % 3 ? 255 : 0)});
    return member;
  };
  const std::vector<Atlas::Member> members = {picture("tall.png", 20, 60, 10), picture("a.png", 16, 16, 20),
                                              picture("b.png", 16, 16, 30), picture("c.png", 16, 16, 40)};
  const Atlas atlas(members, 60);
  ASSERT_EQ(atlas.fFrames().size(), 4u);
  EXPECT_EQ(atlas.fWidth(), 64);
  EXPECT_EQ(atlas.fHeight(), 62) << "c goes under a and b, beside the tall picture";
  const Atlas::Frame& tall = atlas.fFrames()[0];
  const Atlas::Frame& c = atlas.fFrames()[3];
  EXPECT_EQ(tall.x, 1);
  EXPECT_EQ(tall.y, 1);
  EXPECT_EQ(atlas.fFrames()[1].x, 23);
  EXPECT_EQ(atlas.fFrames()[2].x, 41);
  EXPECT_EQ(c.x, 23);
  EXPECT_EQ(c.y, 19);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "imagekit-atlas.png";
  const std::vector<std::uint8_t> png = atlas.fPng();
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  BmPage sheet;
  ASSERT_TRUE(sheet.fRead(file));
  std::filesystem::remove(file);
  const auto own = [&](const Atlas::Member& m, int x, int y) {
    const std::uint8_t* p = &m.rgba[size_t(y * m.width + x) * 4];
    return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  };
  for (int y = -1; y <= 16; ++y)
    for (int x = -1; x <= 16; ++x)
      ASSERT_EQ(sheet.fAt(c.x + x, c.y + y), own(members[3], std::clamp(x, 0, 15), std::clamp(y, 0, 15)))
          << x << "," << y;
  EXPECT_NE(atlas.fDescription("sheet.png")
                .find("<frame file=\"c.png\" x=\"23\" y=\"19\" width=\"16\" height=\"16\"/>"),
            std::string::npos);
}

// Small pictures given first fill whole rows and leave the tall one below
// them; placed in other orders too, the pictures take a smaller texture (the
// small ones beside the tall one), and the frames stay listed in the given
// order, apart and inside it.
TEST(ImageKitAtlas, OtherOrdersOfPlacingFindASmallerTexture) {
  const auto blank = [](const std::string& file, int w, int h) {
    return Atlas::Member{file, w, h, std::vector<std::uint8_t>(size_t(w) * h * 4, 128)};
  };
  std::vector<Atlas::Member> members;
  for (int i = 0; i < 6; ++i) members.push_back(blank("s" + std::to_string(i) + ".png", 28, 18));
  members.push_back(blank("tall.png", 30, 60));
  const Atlas given(members, 64);
  const Atlas searched(members, 64, 50);
  EXPECT_EQ(given.fHeight(), 122) << "the tall picture goes under three rows of small ones";
  EXPECT_LT(searched.fHeight(), given.fHeight());
  ASSERT_EQ(searched.fFrames().size(), members.size());
  for (size_t i = 0; i < members.size(); ++i) {
    const Atlas::Frame& f = searched.fFrames()[i];
    EXPECT_EQ(f.file, members[i].file);
    EXPECT_LE(f.x + f.width + 1, searched.fWidth());
    EXPECT_LE(f.y + f.height + 1, searched.fHeight());
    for (size_t j = 0; j < i; ++j) {
      const Atlas::Frame& g = searched.fFrames()[j];
      EXPECT_TRUE(f.x + f.width + 1 <= g.x - 1 || g.x + g.width + 1 <= f.x - 1 ||
                  f.y + f.height + 1 <= g.y - 1 || g.y + g.height + 1 <= f.y - 1)
          << f.file << " and " << g.file << " overlap with their rings";
    }
  }
}

// A staged font's page goes in cut below and right of its last glyph, with
// one clear row and column kept; its frame is named by the page's whole name.
TEST(ImageKitAtlas, AFontPageIsCutAfterItsLastGlyph) {
  const std::filesystem::path resources = std::filesystem::temp_directory_path() / "imagekit-font-page";
  std::filesystem::remove_all(resources);
  std::filesystem::create_directories(resources / "fonts");
  Canvas page(32, 32);
  page.fFill(fRect(1, 1, 6, 9), fHex(0xFFFFFF));
  page.fFill(fRect(8, 1, 6, 9), fHex(0xFFFFFF));
  std::ofstream(resources / "fonts" / "small.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(page.fPng().data()), std::streamsize(page.fPng().size()));
  const auto table = [&](const std::string& chars) {
    std::ofstream(resources / "fonts" / "small.xml") << "<font><chars>" << chars << "</chars></font>";
  };
  table(
      R"(<char id="49" x="1" y="1" width="6" height="9"/><char id="50" x="8" y="1" width="6" height="9"/>)");
  const Atlas::Member member = Atlas::Member::fFontPage(resources.string(), "fonts small");
  EXPECT_EQ(member.file, "fonts small.png");
  EXPECT_EQ(member.width, 15);
  EXPECT_EQ(member.height, 11);
  EXPECT_EQ(member.rgba[(1 * 15 + 1) * 4 + 3], 255);
  EXPECT_EQ(member.rgba[(10 * 15 + 14) * 4 + 3], 0);
  // A table that stops short of the ink cannot be cut without losing it.
  table(
      R"(<char id="49" x="1" y="1" width="6" height="9"/><char id="50" x="8" y="1" width="5" height="9"/>)");
  EXPECT_THROW(Atlas::Member::fFontPage(resources.string(), "fonts small"), std::runtime_error);
  EXPECT_THROW(Atlas::Member::fFontPage(resources.string(), "fonts gone"), std::runtime_error);
  std::filesystem::remove_all(resources);
}

// The stroke atlas holds the highlight font's page and, for every cell size,
// both stroke marks, with the clue strikes drawn just before a stroke.
TEST(ImageKitRecipes, TheStrokeAtlasHoldsTheFontPageTheStrikesAndEveryCellSizesMarks) {
  const std::vector<AtlasRecipe> atlases = fAtlasRecipes({26, 64}, 8);
  const auto stroke = std::find_if(atlases.begin(), atlases.end(),
                                   [](const AtlasRecipe& a) { return a.texture == "stroke_atlas.png"; });
  ASSERT_NE(stroke, atlases.end());
  EXPECT_EQ(stroke->fontPages, std::vector<std::string>{"data/share/font sans_14"});
  const std::set<std::string> files(stroke->files.begin(), stroke->files.end());
  EXPECT_EQ(files, (std::set<std::string>{"num_cross.png", "sel_yes_26.png", "sel_no_26.png",
                                          "sel_yes_64.png", "sel_no_64.png"}));
}

// A picture or font page has one frame for the game: the repository keeps the
// last atlas that names it, and text or pictures drawn beside it from the
// other atlas would leave that one's draw. So no two atlases share one, and
// the windows' atlas, whose pictures are the gui archive's, goes there.
TEST(ImageKitRecipes, NoPictureOrFontPageIsInTwoAtlases) {
  const std::vector<AtlasRecipe> atlases = fAtlasRecipes({26, 64}, 8);
  std::set<std::string> seen;
  for (const AtlasRecipe& atlas : atlases) {
    for (const std::string& page : atlas.fontPages) EXPECT_TRUE(seen.insert(page + ".png").second) << page;
    for (const std::string& file : atlas.files)
      EXPECT_TRUE(seen.insert(atlas.folder + " " + file).second) << atlas.texture << ": " << file;
  }
  const auto windows = std::find_if(atlases.begin(), atlases.end(),
                                    [](const AtlasRecipe& a) { return a.texture == "gui_atlas.png"; });
  ASSERT_NE(windows, atlases.end());
  EXPECT_EQ(windows->destination, Destination::Archive);
  EXPECT_EQ(windows->folder, "data/share/image/gui");
  EXPECT_TRUE(seen.contains("data/share/font small_14.png"));
  EXPECT_TRUE(seen.contains("data/share/image/gui pack_7.png"));
}
