// What a list box draws, read back from a recording renderer: the rows in
// view from the scroll value on, the selection behind its row, the texts
// placed in their rows, and the scroller only while items overflow.
#include <gtest/gtest.h>

#include <limits>

#include "engine/gui/MC_GUI_LISTBOX.h"
#include "engine/gui/MC_GUI_SLIDER13.h"
#include "tests/engine/gui/GuiDrawRecorder.h"
#include "tests/engine/gui/GuiListBoxFiles.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;

namespace {

constexpr uint32_t kText = 0xff112233u;

// The recording device keeps the last batch only, so every picture of the
// list box comes from one texture and lands in one batch.
class ListBoxDrawTest : public ::testing::Test {
 protected:
  guitest::InputDriver in;
  GuiDrawRecorder recorder;
  std::string fontXml = fHandFontXml();
  guitest::TextureRepository repository{{{"page.tex", "TEX 256 128"}, {"hand.xml", fontXml.c_str()}}};
  MC_GUI_LISTBOX list{6, "page.tex", "page.tex", "page.tex", "page.tex", "hand.xml", 1.5f};

  // At (500, 300), resized to 300 x 90: rows of 30 from y 255, the
  // selection 300 x 20 (the font's line height).
  void SetUp() override {
    list.fSetPosition(500, 300);
    list.fSetTextColor(kText);
    list.fAcquireResources();
    list.fSetSize(300, 90);
  }
  void TearDown() override { list.fReleaseResources(); }

  struct Drawn {
    std::vector<DrawnQuad> text, other;
  };
  Drawn fDraw() {
    recorder.fReset();
    list.fDraw();
    Drawn drawn;
    for (const DrawnQuad& q : recorder.fQuads()) (q.color == kText ? drawn.text : drawn.other).push_back(q);
    return drawn;
  }
};

TEST_F(ListBoxDrawTest, RowsInViewWithTheirTextsAndTheSelection) {
  for (const wchar_t* item : {L"A", L"B%", L"A|", L"B"}) list.fAddItem(item);
  list.fGetScroller()->fSetValue(1);
  list.fSetSelected(2);
  list.fRemoveLast();  // three items: no scroller, the view back at the top
  ASSERT_EQ(list.fGetScroller()->fGetValue(), 0.0f);
  Drawn drawn = fDraw();
  // "A", "B%", "A|": five glyphs, each row's line centred in its row; the
  // text starts a twentieth of the width in from the left edge.
  ASSERT_EQ(drawn.text.size(), 5u);
  const float penY[] = {260, 290, 290, 320, 320};
  const float glyphY[] = {2, 3, 4, 2, 1};  // the glyphs' own offsets
  for (size_t i = 0; i < drawn.text.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn.text[i].top, penY[i] + glyphY[i]);
  }
  EXPECT_EQ(drawn.text[0].left, 365.0f + 1.0f);
  // The background, then the selection behind the third row; nothing right of the list.
  ASSERT_EQ(drawn.other.size(), 2u);
  EXPECT_EQ(drawn.other[0].left, 350.0f);
  EXPECT_EQ(drawn.other[0].top, 255.0f);
  EXPECT_EQ(drawn.other[0].right, 650.0f);
  EXPECT_EQ(drawn.other[0].bottom, 345.0f);
  EXPECT_EQ(drawn.other[1].left, 350.0f);
  EXPECT_EQ(drawn.other[1].top, 320.0f);
  EXPECT_EQ(drawn.other[1].bottom, 340.0f);
}

TEST_F(ListBoxDrawTest, ScrolledRowsAndTheScrollerWhileItemsOverflow) {
  for (const wchar_t* item : {L"A", L"B", L"A", L"B", L"A"}) list.fAddItem(item);
  list.fGetScroller()->fSetValue(2);
  list.fSetSelected(0);  // scrolled out of view
  Drawn drawn = fDraw();
  // The scroller's pieces come last and lie right of the background.
  ASSERT_FALSE(drawn.other.empty());
  float rightmost = 0.0f;
  for (const DrawnQuad& q : drawn.other) rightmost = std::max(rightmost, q.right);
  EXPECT_GT(rightmost, 650.0f);
}

// However many rows a layout asks to show (its count is read saturated to the
// largest int), the rows in view end with the items: every item is drawn.
TEST_F(ListBoxDrawTest, RowsBeyondAnyIntegerStillDrawEveryItem) {
  for (const wchar_t* item : {L"A", L"B", L"A"}) list.fAddItem(item);
  list.fSetVisibleCount(std::numeric_limits<int>::max());
  EXPECT_EQ(fDraw().text.size(), 3u);
}

}  // namespace
