/*
 * Checks that the animation bar picks one cell of a sprite sheet from a percentage and moves its
 * sprite's texture coordinates to that cell. A 256 by 128 sheet cut 4 by 2 gives 64 by 64 cells,
 * and the size and pivot follow from that; resizing changes only the sprite.
 */
#include "engine/gui/MC_GUI_ANIMATION_BAR.h"

#include <gtest/gtest.h>

#include "engine/render/MC_TEXTURE.h"
#include "tests/engine/gui/Gui2TestSupport.h"

using namespace MRV;
using namespace gui2test;

namespace {

// Column and row of the cell vertex 0 shows in a columns by rows sheet.
std::pair<int, int> fCellOf(const MC_QUAD* sprite, int columns, int rows) {
  const MS_VERTEX* v = sprite->fGetVertex(0);
  // The 0.001 keeps a coordinate stored a hair under a cell boundary from truncating to the cell
  // before. For example, 0.7499999 times 4 would otherwise read as cell 2 instead of 3.
  return {static_cast<int>(v->u * columns + 0.001f), static_cast<int>(v->v * rows + 0.001f)};
}

}  // namespace

TEST(AnimationBar, CellFollowsTheFraction) {
  struct Case {
    float percent;
    int cell;
  };
  // Every expected cell fits percent times 7 over 100, cut down: 50 gives 3.5 so 3, 99 gives 6.93
  // so 6, 57.2 gives 4.004 so 4, and 100 gives 7.
  const Case cases[] = {{0, 0}, {10, 0}, {50, 3}, {99, 6}, {100, 7}, {57.2f, 4}};
  MC_TEXTURE sheet(nullptr, MS_POINT2I(256, 128));
  MC_GUI_ANIMATION_BAR bar(3, &sheet, 4, 2, 8);
  EXPECT_EQ(bar.fGetKind(), GK_OBJECT);
  EXPECT_EQ(bar.fGetSize(), MS_VECTOR2(64.0f, 64.0f));
  EXPECT_EQ(bar.fGetWidth(), 64.0f);
  EXPECT_EQ(bar.fGetHeight(), 64.0f);
  EXPECT_EQ(fCellOf(bar.fGetSprite(), 4, 2), std::make_pair(0, 0)) << "cell 0 from the start";
  for (const Case& c : cases) {
    bar.fSetPercent(c.percent);
    EXPECT_EQ(bar.fGetCell(), c.cell) << c.percent << "%";
    EXPECT_EQ(fCellOf(bar.fGetSprite(), 4, 2), std::make_pair(c.cell % 4, c.cell / 4)) << c.percent << "%";
  }
  // Centred on the bar's position.
  EXPECT_EQ(bar.fGetSprite()->fGetTransform(), bar.fGetTransform());
  // The pivot is half of the 64 by 64 cell, so the sprite is centred on the bar's position.
  EXPECT_EQ(bar.fGetTransform()->pivot.x, 32.0f);
  EXPECT_EQ(bar.fGetTransform()->pivot.y, 32.0f);
}

TEST(AnimationBar, SizeChangesTheSpriteButNotTheCell) {
  MC_TEXTURE sheet(nullptr, MS_POINT2I(256, 128));
  MC_GUI_ANIMATION_BAR bar(3, &sheet, 4, 2, 8);
  bar.fSetPercent(50);
  // The new size moves the pivot to half of it, 15, while the cell chosen by 50 percent stays 3.
  bar.fSetSize(30, 10);
  EXPECT_EQ(bar.fGetSize(), MS_VECTOR2(30.0f, 10.0f));
  EXPECT_EQ(bar.fGetWidth(), 30.0f);
  EXPECT_EQ(bar.fGetHeight(), 10.0f);
  EXPECT_EQ(bar.fGetTransform()->pivot.x, 15.0f);
  EXPECT_EQ(bar.fGetCell(), 3);
  bar.fSetRotation(0.5f);
  EXPECT_EQ(bar.fGetTransform()->rotation.z, 0.5f);
}

TEST(AnimationBar, AnEmptyGridIsOneCell) {
  MC_TEXTURE sheet(nullptr, MS_POINT2I(40, 20));
  // With a zero grid and zero frames, the whole 40 by 20 texture is the single cell, and every
  // percentage shows cell 0.
  MC_GUI_ANIMATION_BAR bar(3, &sheet, 0, 0, 0);
  EXPECT_EQ(bar.fGetSize(), MS_VECTOR2(40.0f, 20.0f));
  bar.fSetPercent(100);
  EXPECT_EQ(bar.fGetCell(), 0);
  EXPECT_EQ(fCellOf(bar.fGetSprite(), 1, 1), std::make_pair(0, 0));
}
