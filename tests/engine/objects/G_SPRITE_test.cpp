/*
 * These tests check G_SPRITE on its own, without reading pixels. Each test first builds a
 * SpriteWorld, which supplies the default texture, per-picture reference counts and a renderer to
 * the sprites made after it. The tests cover a fresh sprite's state, how hot-spot codes place the
 * transform pivot, how loading takes sizes and references from the texture, and frame and pixel
 * texture coordinates. They also cover reading a description in a fixed child order, refusing
 * hostile sizes, what a copy or an assignment shares, the inclusive mouse hit test, and drawing
 * through the parent transform chain.
 */
#include "engine/objects/G_SPRITE.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/platform/MC_INPUT.h"
#include "engine/objects/SpriteWorld.h"
#include "tests/support/HostileNumbers.h"

using namespace MRV;
using MRV_GF::G_SPRITE;
using sprite_test::SpriteWorld;

namespace {

// Vertex 0 is treated as the top-left corner and vertex 2 as the bottom-right corner. Vertex 1 is
// checked only for its right u, and vertex 3 only for its bottom v.
void fExpectUv(const G_SPRITE& sprite, float left, float top, float right, float bottom) {
  EXPECT_FLOAT_EQ(sprite.fGetVertex(0)->u, left);
  EXPECT_FLOAT_EQ(sprite.fGetVertex(0)->v, top);
  EXPECT_FLOAT_EQ(sprite.fGetVertex(2)->u, right);
  EXPECT_FLOAT_EQ(sprite.fGetVertex(2)->v, bottom);
  EXPECT_FLOAT_EQ(sprite.fGetVertex(1)->u, right);
  EXPECT_FLOAT_EQ(sprite.fGetVertex(3)->v, bottom);
}

// EXPECT rather than ASSERT lets a parse failure be reported while the helper still returns the
// document element.
pugi::xml_node fParse(pugi::xml_document& document, const char* text) {
  EXPECT_TRUE(document.load_string(text));
  return document.document_element();
}

}  // namespace

// A width and height of -1 mean the size is not set yet. Hot spot 4 is the middle code. Until
// fLoad runs, the sprite draws with the world's default texture.
TEST(Sprite, FreshSpriteIsWhiteUnloadedAndKeyedForAlphaBlending) {
  SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  G_SPRITE sprite("pics box.png");
  EXPECT_FALSE(sprite.fIsLoaded());
  EXPECT_EQ(sprite.fGetTexture(), world.fDefaultTexture());
  EXPECT_EQ(sprite.fGetFile(), "pics box.png");
  EXPECT_EQ(sprite.fGetWidth(), -1.0f);
  EXPECT_EQ(sprite.fGetHeight(), -1.0f);
  EXPECT_EQ(sprite.fGetHotSpot(), 4);
  EXPECT_EQ(sprite.fGetKey().value, 0x2432u);
  EXPECT_EQ(sprite.fGetVertexCount(), 4);
  EXPECT_EQ(sprite.fGetIndexCount(), 6);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite.fGetVertex(i)->fGetColor(), 0xffffffffu);
  fExpectUv(sprite, 0, 0, 1, 1);
  ASSERT_NE(sprite.fGetTransform(), nullptr);
  EXPECT_TRUE(sprite.fOwnsTransform());
}

// The pivot is the hot-spot column and row times half the size, plus the offset. For example, code
// 5 on a 10x20 sprite is column 2 and row 1, so x = 2·5 + 5 = 15 and y = 1·10 + 5 = 15.
TEST(Sprite, HotSpotsPutThePivotOnNinePointsWithAnOffset) {
  SpriteWorld world;
  G_SPRITE sprite;
  sprite.fSetSize(10, 20);
  struct Case {
    int code;
    float x, y;
  } cases[] = {{0, 5, 5},   {1, 10, 5}, {2, 15, 5},  {3, 5, 15}, {4, 10, 15},
               {5, 15, 15}, {6, 5, 25}, {7, 10, 25}, {8, 15, 25}};
  const MS_TRANSFORM3* t = sprite.fGetTransform();
  for (const Case& c : cases) {
    sprite.fSetHotSpot(c.code, 5, 5);
    EXPECT_FLOAT_EQ(t->pivot.x, c.x) << "code " << c.code;
    EXPECT_FLOAT_EQ(t->pivot.y, c.y) << "code " << c.code;
  }
  // A size change re-applies the code without the offset.
  sprite.fSetWidth(40);
  EXPECT_FLOAT_EQ(t->pivot.x, 40.0f);
  EXPECT_FLOAT_EQ(t->pivot.y, 20.0f);
  sprite.fSetHeight(30);
  EXPECT_FLOAT_EQ(t->pivot.y, 30.0f);
  // Unknown codes are kept but leave the pivot alone.
  sprite.fSetHotSpot(12, 1, 1);
  EXPECT_EQ(sprite.fGetHotSpot(), 12);
  EXPECT_FLOAT_EQ(t->pivot.x, 40.0f);
  sprite.fSetSize(8, 8);
  EXPECT_FLOAT_EQ(t->pivot.x, 40.0f);
  // Without a transform the pivot has nowhere to go, and nothing breaks.
  sprite.fSetTransform(nullptr);
  sprite.fSetHotSpot(0, 0, 0);
  sprite.fSetSize(3, 3);
  EXPECT_FLOAT_EQ(sprite.fGetWidth(), 3.0f);
}

// The world's box picture is 64x32. Under the default middle hot spot this puts the pivot at
// (32,16) and vertex 2 at (64,32).
TEST(Sprite, SizesComeFromTheTextureWhenEitherIsUnset) {
  SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  G_SPRITE sprite("pics box.png");
  sprite.fLoad();
  ASSERT_TRUE(sprite.fIsLoaded());
  EXPECT_EQ(world.fReferences("pics box.png"), 1);
  EXPECT_FLOAT_EQ(sprite.fGetWidth(), 64.0f);
  EXPECT_FLOAT_EQ(sprite.fGetHeight(), 32.0f);
  EXPECT_FLOAT_EQ(sprite.fGetTransform()->pivot.x, 32.0f);
  EXPECT_FLOAT_EQ(sprite.fGetTransform()->pivot.y, 16.0f);
  EXPECT_FLOAT_EQ(sprite.fGetVertex(2)->x, 64.0f);
  EXPECT_FLOAT_EQ(sprite.fGetVertex(2)->y, 32.0f);
  sprite.fLoad();  // loaded already: no second reference
  EXPECT_EQ(world.fReferences("pics box.png"), 1);

  // Unloading gives the reference back and keeps the size.
  sprite.fUnload();
  EXPECT_FALSE(sprite.fIsLoaded());
  EXPECT_EQ(sprite.fGetTexture(), world.fDefaultTexture());
  EXPECT_EQ(world.fReferences("pics box.png"), 0);
  EXPECT_FLOAT_EQ(sprite.fGetWidth(), 64.0f);

  // Only one side set: both are replaced.
  G_SPRITE half("pics box.png");
  half.fSetWidth(100);
  half.fLoad();
  EXPECT_FLOAT_EQ(half.fGetWidth(), 64.0f);
  EXPECT_FLOAT_EQ(half.fGetHeight(), 32.0f);

  // Both set: the texture is stretched to them.
  G_SPRITE sized("pics box.png");
  sized.fSetSize(10, 12);
  sized.fLoad();
  EXPECT_FLOAT_EQ(sized.fGetWidth(), 10.0f);
  EXPECT_FLOAT_EQ(sized.fGetHeight(), 12.0f);
}

// A picture the repository lacks leaves the sprite unloaded with its size still unset. A sprite
// with no file name also stays unloaded.
TEST(Sprite, MissingPicturesAndEmptyNamesStayUnloaded) {
  SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  G_SPRITE missing("pics nothing.png");
  missing.fLoad();
  EXPECT_FALSE(missing.fIsLoaded());
  EXPECT_EQ(missing.fGetWidth(), -1.0f);
  G_SPRITE unnamed;
  unnamed.fLoad();
  EXPECT_FALSE(unnamed.fIsLoaded());

  // A new file name while loaded swaps the texture and its reference.
  G_SPRITE sprite("pics box.png");
  sprite.fLoad();
  sprite.fSetFile("pics spark.png");
  EXPECT_TRUE(sprite.fIsLoaded());
  EXPECT_EQ(world.fReferences("pics box.png"), 0);
  EXPECT_EQ(world.fReferences("pics spark.png"), 1);
  EXPECT_FLOAT_EQ(sprite.fGetWidth(), 64.0f) << "sizes known before stay";
  EXPECT_EQ(sprite.fGetTexture()->fGetSize(), MS_POINT2I(8, 8));
}

// The cell is column = index % columns and row = index / columns. For 4x2 with index 5, that is
// column 1 and row 1, so u runs 0.25..0.5 and v runs 0.5..1.
TEST(Sprite, FramesAndTextureCoordinates) {
  SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  G_SPRITE sprite("pics box.png");
  sprite.fLoad();
  struct Case {
    int columns, rows, index;
    float left, top, right, bottom;
  } cases[] = {{4, 2, 5, 0.25f, 0.5f, 0.5f, 1.0f},
               {4, 2, 0, 0.0f, 0.0f, 0.25f, 0.5f},
               {3, 1, 2, 2.0f / 3.0f, 0.0f, 1.0f, 1.0f},
               {1, 1, 0, 0.0f, 0.0f, 1.0f, 1.0f},
               {0, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f}};  // no cells: one cell, never a division by zero
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << " #" << c.index);
    sprite.fSetFrame(c.columns, c.rows, c.index);
    fExpectUv(sprite, c.left, c.top, c.right, c.bottom);
    EXPECT_FLOAT_EQ(sprite.fGetWidth(), 64.0f) << "frames leave the size";
  }
  // The pixels are divided by the 64x32 texture: 16/64 = 0.25, 8/32 = 0.25, 48/64 = 0.75 and 32/32
  // = 1.
  sprite.fSetUvPixels(16, 8, 48, 32);
  fExpectUv(sprite, 0.25f, 0.25f, 0.75f, 1.0f);
  // The width 96.7 is cut to 96, and 96/64 gives u = 1.5. The height gives 16/32 = 0.5.
  sprite.fSetSize(96.7f, 16.0f);
  sprite.fSetUvFromSize();
  fExpectUv(sprite, 0.0f, 0.0f, 1.5f, 0.5f);
}

TEST(Sprite, ColourAndPositionSetters) {
  SpriteWorld world;
  G_SPRITE sprite;
  // One colour call sets all four vertices, and fGetColor reads it back.
  sprite.fSetColor(0x80102030u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite.fGetVertex(i)->fGetColor(), 0x80102030u);
  EXPECT_EQ(sprite.fGetColor(), 0x80102030u);
  sprite.fSetX(7);
  sprite.fSetY(9);
  EXPECT_EQ(sprite.fGetTransform()->position, MS_VECTOR3(7, 9, 0));
}

// The children are applied in a fixed order, not in document order. HOT_SPOT is written after
// SIZE, but the sprite reads it first, so the SIZE step re-applies HS_UL and the pivot stays at 0.
TEST(Sprite, DescriptionChildrenApplyInTheirFixedOrder) {
  SpriteWorld world;
  pugi::xml_document document;
  G_SPRITE sprite(fParse(document,
                         "<block><SIZE>32 16</SIZE><COLOR>128 10 20 30</COLOR><POS>10 20</POS>"
                         "<HOT_SPOT>HS_UL</HOT_SPOT><FILE>pics box.png</FILE></block>"));
  EXPECT_EQ(sprite.fGetFile(), "pics box.png");
  EXPECT_FALSE(sprite.fIsLoaded()) << "reading never loads";
  EXPECT_EQ(sprite.fGetHotSpot(), 0);
  EXPECT_EQ(sprite.fGetTransform()->position, MS_VECTOR3(10, 20, 0));
  // The COLOR values map to alpha 128 = 0x80 and to 10, 20 and 30 = 0x0a, 0x14 and 0x1e, which
  // gives 0x800a141e.
  EXPECT_EQ(sprite.fGetColor(), 0x800a141eu);
  EXPECT_FLOAT_EQ(sprite.fGetWidth(), 32.0f);
  EXPECT_FLOAT_EQ(sprite.fGetHeight(), 16.0f);
  EXPECT_FLOAT_EQ(sprite.fGetTransform()->pivot.x, 0.0f) << "SIZE re-applies the hot spot read before it";

  struct Case {
    const char* xml;
    MS_VECTOR3 position, pivot;
    uint32_t color;
    float width, height;
  } cases[] = {
      // TRANSFORM follows POS and HOT_SPOT and wins over both.
      {"<s><POS>10 20</POS><TRANSFORM>1 2 0 3 4 0 0 0 0 1 1 1</TRANSFORM></s>",
       {1, 2, 0},
       {3, 4, 0},
       0xffffffffu,
       -1,
       -1},
      // Eleven numbers reset to the default transform.
      {"<s><POS>10 20</POS><TRANSFORM>1 2 0 3 4 0 0 0 0 1 1</TRANSFORM></s>",
       {0, 0, 0},
       {0, 0, 0},
       0xffffffffu,
       -1,
       -1},
      // Short texts give the defaults: position (0,0), white, and a 0x0 size.
      {"<s><POS>10</POS><COLOR>1 2 3</COLOR><SIZE>50</SIZE></s>", {0, 0, 0}, {0, 0, 0}, 0xffffffffu, 0, 0},
      {"<s><HOT_SPOT>hs_dr</HOT_SPOT><SIZE>8 6</SIZE></s>", {0, 0, 0}, {4, 3, 0}, 0xffffffffu, 8, 6},
      {"<s><HOT_SPOT>HS_DR</HOT_SPOT><SIZE>8 6</SIZE></s>", {0, 0, 0}, {8, 6, 0}, 0xffffffffu, 8, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    pugi::xml_document doc;
    G_SPRITE s(fParse(doc, c.xml));
    EXPECT_EQ(s.fGetTransform()->position, c.position);
    EXPECT_FLOAT_EQ(s.fGetTransform()->pivot.x, c.pivot.x);
    EXPECT_FLOAT_EQ(s.fGetTransform()->pivot.y, c.pivot.y);
    EXPECT_EQ(s.fGetColor(), c.color);
    EXPECT_FLOAT_EQ(s.fGetWidth(), c.width);
    EXPECT_FLOAT_EQ(s.fGetHeight(), c.height);
  }
  // fReadXml returns 0 for an empty node and 1 for a real element.
  G_SPRITE untouched;
  EXPECT_EQ(untouched.fReadXml(pugi::xml_node()), 0);
  EXPECT_EQ(untouched.fReadXml(document.document_element()), 1);
}

// A size that is not a number, not finite or past any screen is refused and
// named with the sprite's picture, and the sprite has no size; its texture
// coordinates then come out whole (a size past an int was cast to one).
TEST(Sprite, HostileSizesAreRefusedNamedAndGiveNoSize) {
  SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  const std::vector<std::string> hostile = test::fHostileNumbers();
  for (const std::string& v : hostile) {
    SCOPED_TRACE(v);
    pugi::xml_document doc;
    testing::internal::CaptureStderr();
    // The hostile value goes only into the x of SIZE, so the y value 8 survives and only the width
    // comes out 0.
    const std::string xml = "<s><FILE>pics box.png</FILE><SIZE>" + v + " 8</SIZE></s>";
    G_SPRITE sprite(fParse(doc, xml.c_str()));
    const std::string said = testing::internal::GetCapturedStderr();
    // The warning names the FILE value, so FILE is already known when SIZE is checked.
    EXPECT_NE(said.find("sprite pics box.png: SIZE x \"" + v + "\""), std::string::npos) << said;
    EXPECT_FLOAT_EQ(sprite.fGetWidth(), 0.0f);
    EXPECT_FLOAT_EQ(sprite.fGetHeight(), 8.0f);
  }
  // Sizes set by the game itself past an int still give texture coordinates.
  G_SPRITE big("pics box.png");
  big.fLoad();
  // 3e9 is past the largest int, and 3e9/64 is about 4.7e7. A wrapped or clamped int could not
  // give a u past 1e6, and 1e30/32 is likewise far past 1e20.
  big.fSetSize(3e9f, 1e30f);
  big.fSetUvFromSize();
  EXPECT_GT(big.fGetVertex(2)->u, 1e6f);
  EXPECT_GT(big.fGetVertex(2)->v, 1e20f);
}

// The source is loaded with a colour, a frame, hot spot 8, a position and a parent. The copies
// keep only some of these, so each check shows what does and does not carry over.
TEST(Sprite, CopiesShareTheFileSizesAndHotSpotButNotColourOrFrame) {
  SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  MS_TRANSFORM3 parent;
  G_SPRITE source("pics box.png");
  source.fLoad();
  source.fSetColor(0xff123456u);
  source.fSetFrame(2, 2, 3);
  source.fSetHotSpot(8, 0, 0);
  source.fGetTransform()->fSetPosition(5, 6, 0);
  source.fGetTransform()->parent = &parent;
  {
    // Copying a loaded sprite takes a second texture reference. The colour and texture coordinates
    // start fresh, while the hot spot, size, position and parent carry over. Hot spot 8 on width
    // 64 puts pivot x at 64.
    G_SPRITE copy(source);
    EXPECT_TRUE(copy.fIsLoaded());
    EXPECT_EQ(world.fReferences("pics box.png"), 2);
    EXPECT_EQ(copy.fGetColor(), 0xffffffffu);
    fExpectUv(copy, 0, 0, 1, 1);
    EXPECT_EQ(copy.fGetHotSpot(), 8);
    EXPECT_FLOAT_EQ(copy.fGetWidth(), 64.0f);
    EXPECT_NE(copy.fGetTransform(), source.fGetTransform()) << "an owned transform is copied";
    EXPECT_EQ(copy.fGetTransform()->position, MS_VECTOR3(5, 6, 0));
    EXPECT_EQ(copy.fGetTransform()->parent, &parent);
    EXPECT_FLOAT_EQ(copy.fGetTransform()->pivot.x, 64.0f);

    // Assignment gives the old texture back and takes the source's.
    G_SPRITE other("pics spark.png");
    other.fLoad();
    // Assignment releases the spark reference before taking box, which brings box to 3.
    // Self-assignment leaves the count unchanged, and leaving the block releases the two copies,
    // back to 1.
    other = source;
    EXPECT_EQ(world.fReferences("pics spark.png"), 0);
    EXPECT_EQ(world.fReferences("pics box.png"), 3);
    EXPECT_EQ(other.fGetFile(), "pics box.png");
    other = other;
    EXPECT_EQ(world.fReferences("pics box.png"), 3);
  }
  EXPECT_EQ(world.fReferences("pics box.png"), 1);

  // A borrowed transform is shared, and an unloaded source makes an unloaded copy.
  MS_TRANSFORM3 shared;
  G_SPRITE borrower("pics box.png");
  borrower.fSetTransform(&shared);  // frees the sprite's own transform
  borrower.fSetOwnsTransform(false);
  // A copy of a sprite that does not own its transform points at the same transform, and it stays
  // unloaded because its source never loaded.
  G_SPRITE copy(borrower);
  EXPECT_EQ(copy.fGetTransform(), &shared);
  EXPECT_FALSE(copy.fOwnsTransform());
  EXPECT_FALSE(copy.fIsLoaded());
}

// A 20x10 sprite with its middle at (100,50) spans 90..110 x 45..55. Both edges count as over it,
// and the rotation plays no part.
TEST(Sprite, MouseTestIncludesTheRightAndBottomEdges) {
  SpriteWorld world;
  G_SPRITE sprite;
  sprite.fSetSize(20, 10);
  sprite.fSetHotSpot(4, 0, 0);
  sprite.fGetTransform()->fSetPosition(100, 50, 0);
  sprite.fGetTransform()->rotation.z = 1.0f;  // ignored
  MS_POINT2I mouse;
  // gMousePosition is a global pointer. It is pointed at the local point for the test and restored
  // at the end.
  const MS_POINT2I* saved = gMousePosition;
  gMousePosition = &mouse;
  struct Case {
    int x, y;
    bool over;
  } cases[] = {{90, 45, true},   {110, 55, true},  {100, 50, true}, {89, 50, false},
               {111, 50, false}, {100, 44, false}, {100, 56, false}};
  for (const Case& c : cases) {
    mouse = MS_POINT2I(c.x, c.y);
    EXPECT_EQ(sprite.fIsMouseOver(), c.over) << c.x << "," << c.y;
  }
  gMousePosition = saved;
}

// The world translation is the parent's 100 plus the sprite's 10 on x, and 20 on y. Hot spot 0
// adds no pivot shift.
TEST(Sprite, DrawSetsTheWorldFromTheParentChainAndSubmitsOneQuad) {
  SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  MS_TRANSFORM3 parent;
  parent.fSetPosition(100, 0, 0);
  G_SPRITE sprite("pics box.png");
  sprite.fLoad();
  sprite.fSetHotSpot(0, 0, 0);
  sprite.fGetTransform()->fSetPosition(10, 20, 0);
  sprite.fGetTransform()->parent = &parent;
  ASSERT_EQ(world.renderer->fBeginFrame(), 1);
  sprite.fDraw();
  EXPECT_EQ(world.renderer->fGetBatchVertexCount(), 4);
  EXPECT_EQ(world.renderer->fGetBatchIndexCount(), 6);
  const MS_MATRIX4& m = world.renderer->fGetCurrentWorld();
  EXPECT_FLOAT_EQ(m.m[3][0], 110.0f);
  EXPECT_FLOAT_EQ(m.m[3][1], 20.0f);
  world.renderer->fEndFrame();
}
