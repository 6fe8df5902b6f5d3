/*
 * Tests the layout of the G_SPRITE9 nine-part frame without drawing. fFrameWorld serves pictures
 * of known sizes, fRect turns a piece's transform into a screen rectangle, and fExpectTiled checks
 * that the eight outer pieces surround the middle exactly. The cases cover a new frame's state,
 * the order names are taken and stored in, how the minimum and asked sizes size the middle, and
 * the placement before and after an unload and reload.
 */
#include "engine/objects/G_SPRITE9.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <array>
#include <string>

#include "engine/objects/SpriteWorld.h"

using MRV_GF::G_SPRITE9;
using sprite_test::fPng;
using sprite_test::SpriteWorld;

namespace {

using RECT = std::array<float, 4>;  // left, top, width, height
using PIECE = G_SPRITE9::PIECE;

// Corners of 10 x 10 with edges as thick; unequal corners (the top row 8
// high, the bottom row 14, the left column 12 wide, the right 6) with edges
// to match; a middle.
SpriteWorld fFrameWorld() {
  return SpriteWorld({{"c10.png", fPng(10, 10, 0xff0000ffu)},
                      {"ul.png", fPng(12, 8, 0xff0000ffu)},
                      {"ur.png", fPng(6, 8, 0xff0000ffu)},
                      {"dl.png", fPng(12, 14, 0xff0000ffu)},
                      {"dr.png", fPng(6, 14, 0xff0000ffu)},
                      {"edge.png", fPng(10, 10, 0xff00ff00u)},
                      {"up.png", fPng(4, 8, 0xff00ff00u)},
                      {"dn.png", fPng(4, 14, 0xff00ff00u)},
                      {"lt.png", fPng(12, 4, 0xff00ff00u)},
                      {"rt.png", fPng(6, 4, 0xff00ff00u)},
                      {"mid.png", fPng(4, 4, 0xffff0000u)}});
}

// Where a piece lands on screen (frame and pieces are not scaled).
RECT fRect(G_SPRITE9& frame, PIECE piece) {
  // A piece's transform is a child of the frame's, so its left is frame position plus piece
  // position minus piece pivot; rotation and scale are not applied.
  const MRV::MS_TRANSFORM3& at = *frame.fGetPiece(piece).fGetTransform();
  const MRV::MS_TRANSFORM3& origin = frame.fGetTransform();
  return {origin.position.x + at.position.x - at.pivot.x, origin.position.y + at.position.y - at.pivot.y,
          frame.fGetPiece(piece).fGetWidth(), frame.fGetPiece(piece).fGetHeight()};
}

// Comparing rectangles as text shows the whole rectangle on a mismatch and rounds each value to
// six decimals.
std::string fText(const RECT& r) {
  return std::to_string(r[0]) + "," + std::to_string(r[1]) + " " + std::to_string(r[2]) + "x" +
         std::to_string(r[3]);
}

// The eight outer pieces touch the middle on every side, so together the nine
// cover the frame's rectangle exactly, centred on its position.
void fExpectTiled(G_SPRITE9& frame, const std::string& label) {
  // The middle's centre must be the frame position. Edge thickness is taken from the corners: the
  // top from ul's height, the bottom from dl's, the left from ul's width and the right from ur's.
  const RECT mid = fRect(frame, G_SPRITE9::MID);
  const MRV::MS_VECTOR3 at = frame.fGetTransform().position;
  EXPECT_FLOAT_EQ(mid[0] + mid[2] / 2, at.x) << label;
  EXPECT_FLOAT_EQ(mid[1] + mid[3] / 2, at.y) << label;
  const float right = mid[0] + mid[2];
  const float bottom = mid[1] + mid[3];
  const RECT ul = fRect(frame, G_SPRITE9::UL), ur = fRect(frame, G_SPRITE9::UR);
  const RECT dl = fRect(frame, G_SPRITE9::DL), dr = fRect(frame, G_SPRITE9::DR);
  EXPECT_EQ(fText(ul), fText({mid[0] - ul[2], mid[1] - ul[3], ul[2], ul[3]})) << label;
  EXPECT_EQ(fText(ur), fText({right, mid[1] - ur[3], ur[2], ur[3]})) << label;
  EXPECT_EQ(fText(dl), fText({mid[0] - dl[2], bottom, dl[2], dl[3]})) << label;
  EXPECT_EQ(fText(dr), fText({right, bottom, dr[2], dr[3]})) << label;
  EXPECT_EQ(fText(fRect(frame, G_SPRITE9::UP)), fText({mid[0], mid[1] - ul[3], mid[2], ul[3]})) << label;
  EXPECT_EQ(fText(fRect(frame, G_SPRITE9::DN)), fText({mid[0], bottom, mid[2], dl[3]})) << label;
  EXPECT_EQ(fText(fRect(frame, G_SPRITE9::LT)), fText({mid[0] - ul[2], mid[1], ul[2], mid[3]})) << label;
  EXPECT_EQ(fText(fRect(frame, G_SPRITE9::RT)), fText({right, mid[1], ur[2], mid[3]})) << label;
  EXPECT_FLOAT_EQ(ul[2] + mid[2] + ur[2], frame.fGetWidth()) << label;
  EXPECT_FLOAT_EQ(ul[3] + mid[3] + dl[3], frame.fGetHeight()) << label;
}

// Edges and middle repeat their picture as clamped tiles: no piece wraps.
TEST(NinePartFrame, FreshFrameParentsItsPiecesAndClampsThemAll) {
  // Before any loading, width and minimum width read -1. Every piece is parented to the frame's
  // transform, with its address bits 0 and its other key bits equal to G_SPRITE::DEFAULT_KEY.
  SpriteWorld world;
  G_SPRITE9 frame;
  EXPECT_EQ(frame.fGetWidth(), -1);
  EXPECT_EQ(frame.fGetMinWidth(), -1);
  for (int p = 0; p < G_SPRITE9::PIECE_COUNT; ++p) {
    MRV_GF::G_SPRITE& piece = frame.fGetPiece(static_cast<PIECE>(p));
    EXPECT_EQ(piece.fGetTransform()->parent, &frame.fGetTransform()) << p;
    EXPECT_EQ(piece.fGetKey().fGetAddressing(), 0) << p;
    EXPECT_EQ(piece.fGetKey().value & ~MRV::MS_RENDER_STATE::ADDRESS_MASK, MRV_GF::G_SPRITE::DEFAULT_KEY)
        << p;
  }
}

// Both the constructor and the XML take names in reading order (ul up ur, lt mid rt, dl dn dr) but
// store them clockwise from ul with the middle last. The XML gives no dr, so DR's file is empty.
TEST(NinePartFrame, NamesAreGivenInReadingOrderAndStoredAroundTheMiddle) {
  SpriteWorld world;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<border ul="a" up="b" ur="c" lt="d" mid="e" rt="f" dl="g" dn="h"/>)"));
  G_SPRITE9 fromXml(doc.document_element());
  G_SPRITE9 fromNames("a", "b", "c", "d", "e", "f", "g", "h", "i");
  // Storage order: ul, up, ur, rt, dr, dn, dl, lt, mid.
  const char* stored[] = {"a", "b", "c", "f", "i", "h", "g", "d", "e"};
  for (int p = 0; p < G_SPRITE9::PIECE_COUNT; ++p) {
    EXPECT_EQ(fromNames.fGetPiece(static_cast<PIECE>(p)).fGetFile(), stored[p]) << p;
    EXPECT_EQ(fromXml.fGetPiece(static_cast<PIECE>(p)).fGetFile(), p == G_SPRITE9::DR ? "" : stored[p]) << p;
    EXPECT_EQ(fromXml.fGetPiece(static_cast<PIECE>(p)).fGetTransform()->parent, &fromXml.fGetTransform());
  }
  // An empty name keeps the piece's earlier picture.
  fromNames.fSetFiles("", "", "", "", "z", "", "", "", "");
  EXPECT_EQ(fromNames.fGetPiece(G_SPRITE9::UL).fGetFile(), "a");
  EXPECT_EQ(fromNames.fGetPiece(G_SPRITE9::MID).fGetFile(), "z");
}

// The minimum adds the corners: width ul + ur, height ul + dl, so the unequal set gives 12 + 6 =
// 18 by 8 + 14 = 22. An asked size below it is raised per axis ({15, 40} gives 20 by 40), and the
// middle gets the rest (40 - 20 = 20). A size asked before loading is kept and applied at load.
// With only ul and dr, the width is 12 + 6 and the height 8 + 14, leaving a 22 by 18 middle in a
// 40 by 40 frame.
TEST(NinePartFrame, SizesAndMiddleFollowTheCorners) {
  SpriteWorld world = fFrameWorld();
  ASSERT_TRUE(world.fOk());
  struct CASE {
    const char* label;
    const char *ul, *ur, *dl, *dr;
    int setBefore[2];  // size asked before loading, {0, 0} for none
    int setAfter[2];   // size asked after loading
    float minW, minH, w, h, midW, midH;
  };
  const CASE cases[] = {
      {"equal, unset", "c10", "c10", "c10", "c10", {0, 0}, {0, 0}, 20, 20, 20, 20, 0, 0},
      {"equal, below", "c10", "c10", "c10", "c10", {0, 0}, {15, 40}, 20, 20, 20, 40, 0, 20},
      {"equal, larger", "c10", "c10", "c10", "c10", {0, 0}, {100, 60}, 20, 20, 100, 60, 80, 40},
      {"equal, set before", "c10", "c10", "c10", "c10", {30, 50}, {0, 0}, 20, 20, 30, 50, 10, 30},
      {"equal, too small before", "c10", "c10", "c10", "c10", {5, 5}, {0, 0}, 20, 20, 20, 20, 0, 0},
      // Top row 8 high, bottom row 14: the height adds top and bottom.
      {"unequal, unset", "ul", "ur", "dl", "dr", {0, 0}, {0, 0}, 18, 22, 18, 22, 0, 0},
      {"unequal, larger", "ul", "ur", "dl", "dr", {0, 0}, {50, 40}, 18, 22, 50, 40, 32, 18},
      {"unequal, below", "ul", "ur", "dl", "dr", {0, 0}, {10, 10}, 18, 22, 18, 22, 0, 0},
      // Missing corners: the other corner of the same side stands in.
      {"ul and dr only", "ul", "", "", "dr", {0, 0}, {40, 40}, 18, 22, 40, 40, 22, 18},
  };
  for (const CASE& c : cases) {
    // A missing corner gets an empty name. The c10 cases use the 10 by 10 edge for every side; the
    // others use edges as thick as their row or column.
    auto name = [](const char* n) { return *n ? std::string("pics ") + n + ".png" : std::string(); };
    const bool equal = std::string(c.ul) == "c10";
    auto edge = [equal](const char* n) { return std::string("pics ") + (equal ? "edge" : n) + ".png"; };
    G_SPRITE9 frame(name(c.ul), edge("up"), name(c.ur), edge("lt"), "pics mid.png", edge("rt"), name(c.dl),
                    edge("dn"), name(c.dr));
    frame.fSetPosition(200, 100);
    if (c.setBefore[0]) frame.fSetSize(c.setBefore[0], c.setBefore[1]);
    frame.fLoad();
    if (c.setAfter[0]) frame.fSetSize(c.setAfter[0], c.setAfter[1]);
    EXPECT_EQ(frame.fGetMinWidth(), c.minW) << c.label;
    EXPECT_EQ(frame.fGetMinHeight(), c.minH) << c.label;
    EXPECT_EQ(frame.fGetWidth(), c.w) << c.label;
    EXPECT_EQ(frame.fGetHeight(), c.h) << c.label;
    EXPECT_EQ(frame.fGetPiece(G_SPRITE9::MID).fGetWidth(), c.midW) << c.label;
    EXPECT_EQ(frame.fGetPiece(G_SPRITE9::MID).fGetHeight(), c.midH) << c.label;
    // Skipped when ur or dl is missing, because fExpectTiled reads each corner's own size.
    if (*c.ur && *c.dl) fExpectTiled(frame, c.label);
  }
}

// With 10 by 10 corners, a 100 by 60 frame at (200, 100) has an 80 by 40 middle from (160, 80),
// and the outer pieces sit 10 pixels beyond it.
TEST(NinePartFrame, PiecesSurroundTheMiddleAtTheFramePosition) {
  SpriteWorld world = fFrameWorld();
  G_SPRITE9 frame("pics c10.png", "pics edge.png", "pics c10.png", "pics edge.png", "pics mid.png",
                  "pics edge.png", "pics c10.png", "pics edge.png", "pics c10.png");
  frame.fLoad();
  frame.fSetSize(100, 60);
  frame.fSetPosition(200, 100);
  const std::pair<PIECE, RECT> expected[] = {
      {G_SPRITE9::MID, {160, 80, 80, 40}}, {G_SPRITE9::UL, {150, 70, 10, 10}},
      {G_SPRITE9::UP, {160, 70, 80, 10}},  {G_SPRITE9::UR, {240, 70, 10, 10}},
      {G_SPRITE9::LT, {150, 80, 10, 40}},  {G_SPRITE9::RT, {240, 80, 10, 40}},
      {G_SPRITE9::DL, {150, 120, 10, 10}}, {G_SPRITE9::DN, {160, 120, 80, 10}},
      {G_SPRITE9::DR, {240, 120, 10, 10}},
  };
  for (const auto& [piece, rect] : expected) EXPECT_EQ(fText(fRect(frame, piece)), fText(rect)) << piece;
  // Unloading keeps the layout's sizes; loading again lays out once more.
  frame.fUnload();
  EXPECT_FALSE(frame.fGetPiece(G_SPRITE9::UL).fIsLoaded());
  EXPECT_EQ(world.fReferences("pics c10.png"), 0);
  frame.fLoad();
  EXPECT_EQ(world.fReferences("pics c10.png"), 4);
  for (const auto& [piece, rect] : expected) EXPECT_EQ(fText(fRect(frame, piece)), fText(rect)) << piece;
}

}  // namespace
