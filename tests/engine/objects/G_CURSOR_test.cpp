/*
 * Reads cursor documents held in a sprite test world and checks which picture each cursor gets,
 * that the picture loads only on fLoad, and that the document's reference is given back after
 * reading. A cursor takes its picture from a child file element or from a file attribute on the
 * root; when both are present and differ, the child element is used. Reading a second document
 * while loaded keeps the same sprite, swaps its picture's references and leaves it loaded.
 */
#include "engine/objects/G_CURSOR.h"

#include <gtest/gtest.h>

#include "engine/objects/G_SPRITE.h"
#include "engine/objects/SpriteWorld.h"

using MRV_GF::G_CURSOR;
using sprite_test::fPng;
using sprite_test::SpriteWorld;

namespace {

// Two pictures of different widths (arrow 16, hand 20) let the cases tell from the loaded sprite's
// width which file was chosen.
SpriteWorld fCursorWorld() {
  return SpriteWorld({
      {"arrow.png", fPng(16, 24, 0xffffffffu)},
      {"hand.png", fPng(20, 20, 0xffffffffu)},
      {"child.xml", "<gCursor><file>pics arrow.png</file></gCursor>"},
      {"attribute.xml", "<?xml version=\"1.0\"?><gCursor file=\"pics arrow.png\"/>"},
      {"both.xml", "<gCursor file=\"pics arrow.png\"><file>pics arrow.png</file></gCursor>"},
      {"differ.xml", "<gCursor file=\"pics arrow.png\"><file>pics hand.png</file></gCursor>"},
      {"hand.xml", "<gCursor><file>pics hand.png</file></gCursor>"},
  });
}

TEST(Cursor, ReadsThePictureFromTheChildElementOrTheRootAttribute) {
  SpriteWorld world = fCursorWorld();
  ASSERT_TRUE(world.fOk());
  struct CASE {
    const char* file;
    const char* picture;
    float width;
  };
  const CASE cases[] = {{"pics child.xml", "pics arrow.png", 16},
                        {"pics attribute.xml", "pics arrow.png", 16},
                        {"pics both.xml", "pics arrow.png", 16},
                        {"pics differ.xml", "pics hand.png", 20}};  // the element wins
  // A fresh cursor per case, so no picture or sprite carries over from the previous document.
  for (const CASE& c : cases) {
    G_CURSOR cursor;
    EXPECT_TRUE(cursor.fIsEnabled());
    ASSERT_TRUE(cursor.fReadXmlResource(c.file)) << c.file;
    MRV_GF::G_SPRITE* sprite = cursor.fGetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->fGetFile(), c.picture) << c.file;
    EXPECT_FALSE(sprite->fIsLoaded()) << "not loaded before fLoad";
    cursor.fLoad();
    EXPECT_TRUE(sprite->fIsLoaded()) << c.file;
    EXPECT_EQ(sprite->fGetWidth(), c.width) << c.file;
    EXPECT_EQ(sprite->fGetHotSpot(), 0);
    EXPECT_EQ(sprite->fGetTransform()->pivot, MRV::MS_VECTOR3(0, 0, 0))
        << "the top-left corner is the hot point";
    // A reference count of 0 on the document shows reading releases it once the picture name is
    // taken.
    EXPECT_EQ(world.fReferences(c.file), 0) << "the document is given back";
  }
}

TEST(Cursor, MissingFileLeavesNoSpriteAndRereadingSwapsThePicture) {
  SpriteWorld world = fCursorWorld();
  G_CURSOR cursor;
  EXPECT_FALSE(cursor.fReadXmlResource("pics nothing.xml"));
  EXPECT_EQ(cursor.fGetSprite(), nullptr);
  // With no sprite, fLoad and fDraw are expected to do nothing rather than fail.
  cursor.fLoad();  // nothing to load, nothing breaks
  cursor.fDraw();

  ASSERT_TRUE(cursor.fReadXmlResource("pics child.xml"));
  cursor.fLoad();
  MRV_GF::G_SPRITE* sprite = cursor.fGetSprite();
  EXPECT_EQ(world.fReferences("pics arrow.png"), 1);
  // Rereading while loaded drops the arrow to 0 references and takes the hand to 1, so the swap
  // unloads the old picture and loads the new one.
  ASSERT_TRUE(cursor.fReadXmlResource("pics hand.xml"));
  EXPECT_EQ(cursor.fGetSprite(), sprite) << "the same sprite takes the new picture";
  EXPECT_EQ(world.fReferences("pics arrow.png"), 0);
  EXPECT_EQ(world.fReferences("pics hand.png"), 1);
  EXPECT_TRUE(sprite->fIsLoaded());
  cursor.fUnload();
  EXPECT_EQ(world.fReferences("pics hand.png"), 0);
}

}  // namespace
