/*
 * Tests the image control. It reports a press or release of any pointer key over its picture, and
 * the per-frame pass keeps repeating that record until a pass outside the picture clears it. Its
 * hit area follows the anchor and the texture, while resizing changes only the drawn picture.
 * Texture and anchor changes wait for the next build, and the references taken in the repository
 * are counted. The last test shows how a held record in a root's per-frame pass takes focus from
 * an earlier button.
 */
#include "engine/gui/MC_GUI_IMAGE.h"

#include <gtest/gtest.h>

#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/render/MC_QUAD.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;

namespace {

class ImageTest : public ::testing::Test {
 protected:
  guitest::InputDriver driver;
  // A 64 by 32 picture with no texture data. Only its size matters to placement and hit testing.
  MC_TEXTURE picture{nullptr, MS_POINT2I(64, 32)};
};

TEST_F(ImageTest, ReportsPressAndReleaseOfAnyKeyOverItAndClearsOutside) {
  MC_GUI_IMAGE image(9, &picture);
  EXPECT_EQ(image.fGetKind(), GK_IMAGE);
  image.fSetPosition(100, 100);  // centred: x 68..132, y 84..116
  struct Step {
    int key;
    bool press;
    int x, y;
    int reported;
  };
  // The picture covers x 68 to 132 and y 84 to 116. A release at x 132 or at y 117 falls on or
  // past the far edge and reports nothing, while key 4 at (69, 85), just inside the corner, still
  // reports a press.
  const Step steps[] = {
      {1, true, 100, 100, GE_DOWN}, {1, false, 100, 100, GE_UP}, {2, true, 131, 115, GE_DOWN},
      {2, false, 132, 100, 0},      {4, true, 69, 85, GE_DOWN},  {32, true, 100, 100, GE_DOWN},
      {32, false, 100, 117, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message()
                 << "key " << s.key << (s.press ? " down" : " up") << " at " << s.x << "," << s.y);
    driver.fMoveTo(s.x, s.y);
    s.press ? driver.fPress(s.key) : driver.fRelease(s.key);
    MS_GUI_EVENT* record = s.press ? image.fDispatchPointerDown() : image.fDispatchPointerUp();
    EXPECT_EQ(image.fGetEventType(), s.reported);
    // The returned pointer is the control's own event record when something was reported, and null
    // otherwise.
    EXPECT_EQ(record, s.reported ? image.fGetEvent() : nullptr);
    // The per-frame pass repeats the last record until a pass outside clears it.
    EXPECT_EQ(image.fDispatchUpdate(), s.reported ? image.fGetEvent() : nullptr);
    // Pointer moves never produce a record for an image.
    EXPECT_EQ(image.fDispatchPointerMove(), nullptr);
  }
}

TEST_F(ImageTest, BeforeItsBuildItIgnoresTheButtonPasses) {
  // Built from a texture name that has not been loaded, the image has no size and no sprite yet.
  MC_GUI_IMAGE image(9, "later.tex");
  driver.fMoveTo(0, 0);
  driver.fPress();
  EXPECT_EQ(image.fDispatchPointerDown(), nullptr);
  EXPECT_FLOAT_EQ(image.fGetWidth(), 0.0f);
  // Resizing before the build creates no sprite.
  image.fSetSize(10, 10);
  EXPECT_EQ(image.fGetSprite(), nullptr);
}

struct AnchorCase {
  int hotSpot;
  float left, top;  // where the picture's top-left corner lands, for a position of (100, 100)
};

TEST_F(ImageTest, TheHitAreaIsWhereTheAnchorPutsThePicture) {
  const AnchorCase cases[] = {
      {HS_UL, 100, 100}, {HS_MID, 68, 84}, {HS_DR, 36, 68}, {HS_MR, 36, 84}, {HS_DL, 100, 68}};
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.hotSpot);
    MC_GUI_IMAGE image(1, "");
    image.fSetHotSpot(c.hotSpot);
    image.fAcquireResources();
    image.fResetSprite(&picture);
    image.fSetPosition(100, 100);
    const MS_HIT_AREA* area = image.fGetHitArea();
    // The probes sit one pixel inside and just outside each edge of the 64 by 32 rectangle.
    EXPECT_TRUE(area->fIsInside(c.left + 1, c.top + 1));
    EXPECT_TRUE(area->fIsInside(c.left + 63, c.top + 31));
    EXPECT_FALSE(area->fIsInside(c.left - 1, c.top + 1));
    EXPECT_FALSE(area->fIsInside(c.left + 1, c.top + 33));
    EXPECT_FALSE(area->fIsInside(c.left + 65, c.top + 1));
  }
}

TEST_F(ImageTest, AnchorAndTextureChangesTakeEffectAtTheNextBuild) {
  guitest::TextureRepository repository({{"a.tex", "TEX 64 32"}, {"b.tex", "TEX 20 10"}});
  MC_GUI_IMAGE image(1, "a.tex");
  // Until the image is built, setting a texture only records its name and takes no reference.
  image.fSetTexture("b.tex");  // not built: only the name changes
  EXPECT_EQ(repository.fReferences("b.tex"), 0);
  EXPECT_EQ(image.fGetTextureName(), "b.tex");
  image.fAcquireResources();
  EXPECT_EQ(repository.fReferences("a.tex"), 0);
  EXPECT_EQ(repository.fReferences("b.tex"), 1);
  // The default anchor centres the pivot, so the 20-wide b.tex gives a pivot x of 10.
  EXPECT_FLOAT_EQ(image.fGetTransform()->pivot.x, 10.0f);

  image.fSetHotSpot(HS_UL);  // nothing moves yet
  EXPECT_FLOAT_EQ(image.fGetTransform()->pivot.x, 10.0f);
  // Once the image is built, setting a texture releases the old one and rebuilds at once, so the
  // anchor change made above is picked up here and the pivot x becomes 0.
  image.fSetTexture("a.tex");  // gives b back, rebuilds from a at the new anchor
  EXPECT_EQ(repository.fReferences("b.tex"), 0);
  EXPECT_EQ(repository.fReferences("a.tex"), 1);
  EXPECT_FLOAT_EQ(image.fGetTransform()->pivot.x, 0.0f);
  EXPECT_FLOAT_EQ(image.fGetWidth(), 64.0f);
  EXPECT_FLOAT_EQ(image.fGetHitArea()->width, 64.0f);
  EXPECT_EQ(image.fGetSprite()->fGetTexture(), repository.fTexture("a.tex"));

  image.fReleaseResources();
  EXPECT_EQ(repository.fReferences("a.tex"), 0);
  image.fAcquireResources();
  EXPECT_EQ(repository.fReferences("a.tex"), 1);
}

TEST_F(ImageTest, ResizingChangesThePictureButNotTheHitArea) {
  MC_GUI_IMAGE image(1, &picture);
  image.fSetSize(128, 16);
  EXPECT_FLOAT_EQ(image.fGetWidth(), 128.0f);
  EXPECT_FLOAT_EQ(image.fGetHeight(), 16.0f);
  // The hit area keeps the texture's own width of 64, not the resized 128.
  EXPECT_FLOAT_EQ(image.fGetHitArea()->width, 64.0f);
}

TEST_F(ImageTest, ResetSpriteKeepsThePictureOnTheControl) {
  MC_TEXTURE other(nullptr, MS_POINT2I(10, 40));
  MC_GUI_IMAGE image(1, &picture);
  image.fResetSprite(&other);
  EXPECT_EQ(image.fGetSprite()->fGetTransform(), image.fGetTransform());
  EXPECT_EQ(image.fGetSprite()->fGetTexture(), &other);
  // The replacement texture is 40 high, so the centred pivot y is 20 and the hit area is 40 high.
  EXPECT_FLOAT_EQ(image.fGetTransform()->pivot.y, 20.0f);
  EXPECT_FLOAT_EQ(image.fGetHitArea()->height, 40.0f);
}

// An image pressed before a button in the same tree: the image's record keeps
// answering the per-frame pass and so keeps the earlier button unfocused.
TEST_F(ImageTest, APressedImageKeepsEarlierSiblingsUnfocused) {
  MC_TEXTURE strip(nullptr, MS_POINT2I(500, 60));
  MC_GUI_ROOT gui;
  auto* button = new MC_GUI_BUTTON5(1, &strip);
  auto* image = new MC_GUI_IMAGE(2, &picture);
  gui.fAddChild(button);
  gui.fAddChild(image);
  button->fSetPosition(200, 100);
  image->fSetPosition(500, 100);
  driver.fMoveTo(500, 100);
  driver.fPress();
  // The press lands on the image, which is added after the button, and the root returns the
  // image's record.
  EXPECT_EQ(gui.fButtonDown(), image->fGetEvent());
  driver.fMoveTo(200, 100);
  EXPECT_EQ(gui.fPointerMove(), button->fGetEvent());
  EXPECT_TRUE(button->fIsFocused());
  // The per-frame pass returns the image's still-held record, and the earlier button loses the
  // focus it gained from the pointer move.
  EXPECT_EQ(gui.fUpdate(), image->fGetEvent());
  EXPECT_FALSE(button->fIsFocused());
  driver.fPress();
  EXPECT_EQ(gui.fButtonDown(), nullptr);  // the image is not under the pointer: cleared
  // The button only hovers because the second press produced no record.
  EXPECT_EQ(button->fGetState(), BS_HOVER);
  EXPECT_EQ(gui.fUpdate(), nullptr);
}

}  // namespace
