/*
 * Drives a list box through its own pointer and button handlers, with a fake input driver and a
 * texture repository that counts references. The tests check the build, the scroll range,
 * selection by click, key and text, scroller events, and that every texture taken is given back.
 * The helpers set the driver's pointer or buttons first and then call the matching handler, since
 * the list reads its input from the driver. The scenario table replays scroller presses through a
 * parent window's dispatch, so that the tree-wide let-go can reach the scroller.
 */
#include "engine/gui/MC_GUI_LISTBOX.h"

#include <gtest/gtest.h>

#include "engine/gui/MC_FONT.h"
#include "engine/gui/MC_GUI_PANEL.h"
#include "engine/gui/MC_GUI_SLIDER13.h"
#include "engine/render/MC_QUAD.h"
#include "tests/engine/gui/GuiListBoxFiles.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;

namespace {

// A list box at (500, 300) over a 300 x 90 background: three rows of 30
// pixels from y 255 to 345, the scroller right of it.
class ListBoxTest : public ::testing::Test {
 protected:
  // Pointer position and button state for the list's handlers; each helper changes it before
  // calling a handler.
  guitest::InputDriver in;
  std::string fontXml = fHandFontXml();
  // Fake textures by name; fReferences counts their holders, so the tests can check that a build
  // takes one reference each and a release gives it back.
  guitest::TextureRepository repository{{{"bg.tex", "TEX 300 90"},
                                         {"sel.tex", "TEX 300 30"},
                                         {"row.tex", "TEX 300 25"},
                                         {"strip.tex", "TEX 260 20"},
                                         {"page.tex", "TEX 256 128"},
                                         {"hand.xml", fontXml.c_str()}}};
  // Every event record from this list carries its id 6, scroller events included.
  MC_GUI_LISTBOX list{6, "sel.tex", "bg.tex", "strip.tex", "page.tex", "hand.xml", 1.5f};

  // Only the position is set here; each test builds the list itself, so the unbuilt state can be
  // checked first.
  void SetUp() override { list.fSetPosition(500, 300); }
  void fAdd(int count) {
    for (int i = 0; i < count; ++i) list.fAddItem(L"item " + std::to_wstring(i));
  }
  // Lets the list see a pointer move, which gives it the focus that keys need; the default point
  // lies in the middle row, 285..315.
  void fFocus(int x = 500, int y = 300) {
    in.fMoveTo(x, y);
    list.fPointerMove();
  }
  // Returns the press's record; the button goes up in the driver only, so the list's up handler
  // never runs here.
  MS_GUI_EVENT* fClickAt(int y) {
    fFocus(500, y);
    in.fPress();
    MS_GUI_EVENT* record = list.fButtonDown();
    in.fRelease();
    return record;
  }
  // Arrow keys act on the up handler, so the up's record is returned and the down's is dropped.
  MS_GUI_EVENT* fKey(int key) {
    in.fPress(key);
    list.fButtonDown();
    in.fRelease(key);
    return list.fButtonUp();
  }
};

TEST_F(ListBoxTest, DefaultsAndTheBuild) {
  EXPECT_EQ(list.fGetKind(), GK_LISTBOX);
  EXPECT_EQ(list.fGetVisibleCount(), 3);
  EXPECT_EQ(list.fGetSelected(), 0);
  EXPECT_EQ(list.fGetMarginDivisor(), 20);
  EXPECT_EQ(list.fGetTextColor(), 0xff000000u);
  EXPECT_EQ(list.fGetBackground()->fGetId(), 1);
  EXPECT_FALSE(list.fGetBackground()->fIsMovable());
  EXPECT_EQ(list.fGetChildCount(), 0);  // panel and scroller are not tree children
  EXPECT_EQ(list.fGetScroller(), nullptr);
  fFocus();
  EXPECT_EQ(list.fButtonDown(), nullptr);  // nothing to click before the build

  // The build makes the scroller with id 2, beside the background's 1.
  list.fAcquireResources();
  ASSERT_TRUE(list.fIsBuilt());
  // 90 pixels of background over the three default rows.
  EXPECT_EQ(list.fGetRowHeight(), 30);
  ASSERT_NE(list.fGetFont(), nullptr);
  EXPECT_GT(list.fGetFont()->fGetGlyphCount(), 0);
  EXPECT_EQ(list.fGetRowQuad(), nullptr);
  MC_GUI_SLIDER13* scroller = list.fGetScroller();
  ASSERT_NE(scroller, nullptr);
  EXPECT_EQ(scroller->fGetId(), 2);
  EXPECT_TRUE(scroller->fIsBuilt());
  EXPECT_EQ(scroller->fGetDistanceFactor(), 0.5f);
  EXPECT_EQ(scroller->fGetRadius(), 15.0f);
  // The scroller runs top to bottom just right of the background.
  EXPECT_NEAR(scroller->fGetTransform()->fGetWorld().position.x, 500.0f + 300.0f / 1.8f, 1e-3);
  EXPECT_LT(scroller->fGetStartTransform()->position.y, scroller->fGetEndTransform()->position.y);
  // Moved by a distance from the background's right edge to its own left edge.
  list.fSetSliderDistance(10);
  // Local x: 150 (half the background's 300), plus half the scroller's width, plus the distance of
  // 10.
  EXPECT_FLOAT_EQ(scroller->fGetTransform()->position.x, 150.0f + scroller->fGetWidth() / 2.0f + 10.0f);
  EXPECT_FLOAT_EQ(list.fGetSliderDistance(), 10.0f);
  EXPECT_EQ(repository.fReferences("strip.tex"), 1);  // the scroller's own; the measuring one went back
  EXPECT_EQ(repository.fReferences("sel.tex"), 1);
  EXPECT_EQ(repository.fReferences("page.tex"), 1);
  EXPECT_EQ(repository.fReferences("bg.tex"), 1);

  // After a release, all four textures are back at zero references.
  list.fReleaseResources();
  for (const char* name : {"strip.tex", "sel.tex", "page.tex", "bg.tex"}) {
    EXPECT_EQ(repository.fReferences(name), 0) << name;
  }
  // A rebuild keeps the same selection quad object and takes its texture once more.
  MC_QUAD* selection = list.fGetSelectionQuad();
  list.fAcquireResources();
  EXPECT_EQ(list.fGetSelectionQuad(), selection);
  EXPECT_EQ(repository.fReferences("sel.tex"), 1);
  list.fReleaseResources();
}

TEST_F(ListBoxTest, ScrollRangeAndScrollerVisibilityFollowTheItems) {
  struct Case {
    int before, after;  // items added before and after the build
    float maximum;
    bool shown;
  };
  // The maximum is the item count less the three rows, never below 0, and the scroller shows only
  // while items outnumber the rows: 5 items give 2, 4 give 1, 3 or fewer give 0 and no scroller,
  // whether the items came before or after the build.
  const Case cases[] = {{5, 0, 2, true},  {0, 5, 2, true},  {3, 0, 0, false},
                        {2, 1, 0, false}, {0, 0, 0, false}, {2, 2, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.after);
    MC_GUI_LISTBOX box(6, "sel.tex", "bg.tex", "strip.tex", "page.tex", "hand.xml", 1.5f);
    for (int i = 0; i < c.before; ++i) box.fAddItem(L"x");
    box.fAcquireResources();
    for (int i = 0; i < c.after; ++i) box.fAddItem(L"x");
    EXPECT_EQ(box.fGetScroller()->fGetMinimum(), 0.0f);
    EXPECT_EQ(box.fGetScroller()->fGetMaximum(), c.maximum);
    EXPECT_EQ(box.fIsScrollerShown(), c.shown);
    box.fReleaseResources();
  }
}

TEST_F(ListBoxTest, ClickSelectsTheRowUnderThePointerCountingTheScroll) {
  list.fAcquireResources();
  fAdd(5);
  // With value 1, item 1 is the first row in view.
  list.fGetScroller()->fSetValue(1);
  struct Case {
    int y, selected;
  };
  // trunc((45 + dy) / 30 + 1)
  for (const Case& c : {Case{310, 2}, Case{256, 1}, Case{344, 3}, Case{299, 2}}) {
    SCOPED_TRACE(c.y);
    MS_GUI_EVENT* record = fClickAt(c.y);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->type, GE_DOWN);
    EXPECT_EQ(record->id, 6);
    EXPECT_EQ(list.fGetSelected(), c.selected);
  }
  // Outside the list nothing is selected and the list loses its focus.
  EXPECT_EQ(fClickAt(400), nullptr);
  EXPECT_EQ(list.fGetSelected(), 2);
  list.fRemoveLast();
  list.fRemoveLast();
  list.fRemoveLast();  // two items left, range 0..0
  EXPECT_EQ(list.fGetScroller()->fGetValue(), 0.0f);
  fClickAt(340);  // the lowest row is empty: the last item is taken
  EXPECT_EQ(list.fGetSelected(), 1);
  list.fClear();
  fClickAt(340);
  // An empty list leaves no item selected, -1.
  EXPECT_EQ(list.fGetSelected(), -1);
}

TEST_F(ListBoxTest, ArrowKeysMoveTheSelectionOnReleaseAndKeepItInView) {
  list.fAcquireResources();
  fAdd(5);
  MC_GUI_SLIDER13* scroller = list.fGetScroller();
  fFocus();
  list.fSetSelected(2);                                // the last row in view
  EXPECT_EQ(fKey(MC_GUI_LISTBOX::KEY_DOWN), nullptr);  // no event
  EXPECT_EQ(list.fGetSelected(), 3);
  // The view scrolls by one, so item 3 becomes the last row in view: value = selection - 2.
  EXPECT_EQ(scroller->fGetValue(), 1.0f);
  in.fPress(MC_GUI_LISTBOX::KEY_DOWN);  // a held key does nothing
  EXPECT_EQ(list.fButtonUp(), nullptr);
  EXPECT_EQ(list.fGetSelected(), 3);
  fKey(MC_GUI_LISTBOX::KEY_DOWN);
  fKey(MC_GUI_LISTBOX::KEY_DOWN);  // stays on the last item
  EXPECT_EQ(list.fGetSelected(), 4);
  EXPECT_EQ(scroller->fGetValue(), 2.0f);
  fKey(MC_GUI_LISTBOX::KEY_UP);
  fKey(MC_GUI_LISTBOX::KEY_UP);  // the first row in view: scrolls back one
  EXPECT_EQ(list.fGetSelected(), 2);
  EXPECT_EQ(scroller->fGetValue(), 2.0f);
  fKey(MC_GUI_LISTBOX::KEY_UP);
  EXPECT_EQ(list.fGetSelected(), 1);
  // Moving above the first row in view scrolls by one to keep the selection at the top.
  EXPECT_EQ(scroller->fGetValue(), 1.0f);
  // A selection far below the view brings the view to it.
  scroller->fSetValue(0);
  list.fSetSelected(4);
  fKey(MC_GUI_LISTBOX::KEY_UP);
  EXPECT_EQ(list.fGetSelected(), 3);
  EXPECT_EQ(scroller->fGetValue(), 2.0f);
  // Without the pointer over the list the keys do nothing.
  in.fMoveTo(50, 50);
  list.fPointerMove();
  fKey(MC_GUI_LISTBOX::KEY_UP);
  EXPECT_EQ(list.fGetSelected(), 3);
}

// The scroller is not a tree child, so its events come through the list's handlers and carry the
// list's id 6, not the scroller's 2.
TEST_F(ListBoxTest, ScrollerEventsAreReportedAsTheListBoxs) {
  list.fAcquireResources();
  fAdd(5);
  const MC_GUI_SLIDER13* scroller = list.fGetScroller();
  const MS_TRANSFORM3 end = scroller->fGetEndTransform()->fGetWorld();
  // The pointer sits on the scroller's end, the point fPlaceOf calls INCREASE.
  in.fMoveTo(static_cast<int>(end.position.x), static_cast<int>(end.position.y));
  MS_GUI_EVENT* record = list.fPointerMove();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->id, 6);
  EXPECT_EQ(record->type, GE_ENTER);
  EXPECT_TRUE(list.fIsFocused());
  in.fPress();
  EXPECT_EQ(list.fButtonDown()->type, GE_DOWN);
  in.fRelease();
  EXPECT_EQ(list.fButtonUp()->type, GE_VALUE_CHANGED);
  // One click on the end steps the value by 1.
  EXPECT_EQ(scroller->fGetValue(), 1.0f);
}

// Presses on the scroller, given through a window's tree: LET_GO lets the
// left button go where the list never hears it and runs the game's let-go
// over the tree. Places on the scroller are taken from it, rows by their
// middles.
enum ScrollerAction { S_MOVE, S_PRESS, S_RELEASE, S_LET_GO };
// Points for moves: the scroller's end and two points along it, the thumb, and two rows.
enum Place { INCREASE, THUMB, UPPER, LOWER, ROW_1, ROW_2 };

struct ScrollerStep {
  ScrollerAction action;
  Place place;   // where a move goes
  int reported;  // the list's event type, 0 for none
  int selected;
  float value;  // the scroller's, the first row in view
};

struct ScrollerScenario {
  const char* what;
  float value;  // where the scroller starts
  std::vector<ScrollerStep> steps;
};

// Each scenario gets a fresh box with five items, so the range is 0..2.
const ScrollerScenario kCutScrollerPresses[] = {
    {"an arrow press cut by the let-go steps nothing at its late release",
     0,
     {{S_MOVE, INCREASE, GE_ENTER, 0, 0},
      {S_PRESS, INCREASE, GE_DOWN, 0, 0},
      {S_LET_GO, INCREASE, 0, 0, 0},
      {S_RELEASE, INCREASE, 0, 0, 0},
      {S_MOVE, INCREASE, GE_ENTER, 0, 0},
      {S_PRESS, INCREASE, GE_DOWN, 0, 0},
      {S_RELEASE, INCREASE, GE_VALUE_CHANGED, 0, 1}}},
    {"after an arrow press cut by the let-go, the next click on a row selects it and scrolls nothing",
     0,
     {{S_MOVE, INCREASE, GE_ENTER, 0, 0},
      {S_PRESS, INCREASE, GE_DOWN, 0, 0},
      {S_LET_GO, INCREASE, 0, 0, 0},
      {S_MOVE, ROW_2, 0, 0, 0},
      {S_PRESS, ROW_2, GE_DOWN, 2, 0},
      {S_RELEASE, ROW_2, 0, 2, 0},
      {S_MOVE, ROW_1, 0, 2, 0},
      {S_PRESS, ROW_1, GE_DOWN, 1, 0}}},
    {"a thumb drag cut by the let-go stays on the value it had",
     1,
     {{S_MOVE, THUMB, GE_ENTER, 0, 1},
      {S_PRESS, THUMB, GE_DOWN, 0, 1},
      {S_MOVE, UPPER, GE_VALUE_CHANGED, 0, 0},
      {S_LET_GO, UPPER, 0, 0, 0},
      {S_MOVE, LOWER, 0, 0, 0},
      {S_RELEASE, LOWER, 0, 0, 0}}},
};

// Turns a place into screen pixels from the scroller's world transforms: UPPER and LOWER lie 20%
// and 70% of the way from start to end, and the rows are fixed points.
MS_POINT2I fPlaceOf(Place place, const MC_GUI_SLIDER13& scroller) {
  const MS_VECTOR3 start = scroller.fGetStartTransform()->fGetWorld().position;
  const MS_VECTOR3 end = scroller.fGetEndTransform()->fGetWorld().position;
  const MS_VECTOR3 thumb = scroller.fGetThumbTransform()->fGetWorld().position;
  const auto along = [&](float share) {
    return MS_POINT2I(static_cast<int>(start.x + (end.x - start.x) * share),
                      static_cast<int>(start.y + (end.y - start.y) * share));
  };
  switch (place) {
    case INCREASE:
      return along(1.0f);
    case THUMB:
      return MS_POINT2I(static_cast<int>(thumb.x), static_cast<int>(thumb.y));
    case UPPER:
      return along(0.2f);
    case LOWER:
      return along(0.7f);
    // With value 0, y 300 lies 45 below the top at 255, row 1, and y 330 lies 75 below, row 2.
    case ROW_1:
      return MS_POINT2I(500, 300);
    case ROW_2:
      return MS_POINT2I(500, 330);
  }
  // Reached only by a value outside the enum.
  return MS_POINT2I();
}

TEST_F(ListBoxTest, ScrollerPressesCutByTheLetGoAreForgotten) {
  for (const ScrollerScenario& scenario : kCutScrollerPresses) {
    SCOPED_TRACE(scenario.what);
    // A bare parent, so that dispatch and the let-go run over a tree that holds the box.
    MC_GUI_OBJECT window(0);
    auto* box = new MC_GUI_LISTBOX(6, "sel.tex", "bg.tex", "strip.tex", "page.tex", "hand.xml", 1.5f);
    window.fAddChild(box);
    box->fSetPosition(500, 300);
    window.fAcquireTree();
    // Items added after the build set the scroll range to 0..2.
    for (int i = 0; i < 5; ++i) box->fAddItem(L"item");
    box->fGetScroller()->fSetValue(scenario.value);
    // Each scenario starts with the pointer away and the button up, whatever the last one left
    // behind.
    in.fMoveTo(0, 0);
    in.fRelease();
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
      const ScrollerStep& step = scenario.steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i);
      MS_GUI_EVENT* record = nullptr;
      switch (step.action) {
        case S_MOVE: {
          const MS_POINT2I p = fPlaceOf(step.place, *box->fGetScroller());
          in.fMoveTo(p.x, p.y);
          record = window.fDispatchPointerMove();
          break;
        }
        case S_PRESS:
          in.fPress();
          record = window.fDispatchPointerDown();
          break;
        case S_RELEASE:
          in.fRelease();
          record = window.fDispatchPointerUp();
          break;
        // The driver's button goes up, but no up is dispatched; only the tree-wide cancel runs, so
        // the list never hears a release.
        case S_LET_GO:
          in.fRelease();
          window.fCancelPressesInTree();
          break;
      }
      // A step with no record counts as GE_NONE, which the table writes as 0; the default 6 lets a
      // missing record pass the id check.
      EXPECT_EQ(record ? record->type : GE_NONE, step.reported);
      EXPECT_EQ(record ? record->id : 6, 6);
      EXPECT_EQ(box->fGetSelected(), step.selected);
      EXPECT_FLOAT_EQ(box->fGetScroller()->fGetValue(), step.value);
    }
    // Gives the textures back before the next scenario builds again.
    window.fReleaseTree();
  }
}

TEST_F(ListBoxTest, ItemsTextsAndSelectionByText) {
  // Decoded from UTF-8 to the same wide text as the third item.
  list.fAddItemUtf8("caf\xc3\xa9");
  list.fAddItem(L"50%");
  list.fAddItem(L"caf\u00e9");
  list.fAddItem(L"end");
  EXPECT_EQ(list.fGetItem(0), L"caf\u00e9");
  // Indices out of range read as empty.
  EXPECT_EQ(list.fGetItem(4), L"");
  EXPECT_EQ(list.fGetItem(-1), L"");
  list.fSelectByText(L"caf\u00e9");
  EXPECT_EQ(list.fGetSelected(), 2);  // the later of two equal items
  // No item equals "caf", so the selection stays.
  list.fSelectByText(L"caf");
  EXPECT_EQ(list.fGetSelected(), 2);
  EXPECT_STREQ(list.fGetSelectedText(), L"caf\u00e9");
  // Index 7 is past the end and removes nothing; removing 0 shifts the rest up by one.
  list.fRemoveAt(7);
  list.fRemoveAt(0);
  EXPECT_EQ(list.fGetItem(0), L"50%");
  EXPECT_STREQ(list.fGetSelectedText(), L"end");  // the index stays
  list.fSetSelected(3);
  // Index 3 is past the three items left, so there is no selected text.
  EXPECT_EQ(list.fGetSelectedText(), nullptr);

  // Three items are held, so only "a" fits under the limit of 4 and "b" is refused.
  list.maxItems = 4;
  list.fAddItem(L"a");
  list.fAddItem(L"b");
  EXPECT_EQ(list.fGetItemCount(), 4);
}

TEST_F(ListBoxTest, ClearKeepsTheScrollRangeUntilTheNextItem) {
  list.fAcquireResources();
  fAdd(6);
  list.fClear();
  EXPECT_EQ(list.fGetSelected(), -1);
  EXPECT_EQ(list.fGetSelectedText(), nullptr);
  // Six items set the maximum to 3, and the clear does not recompute it.
  EXPECT_EQ(list.fGetScroller()->fGetMaximum(), 3.0f);
  list.fAddItem(L"one");
  EXPECT_EQ(list.fGetScroller()->fGetMaximum(), 0.0f);
}

TEST_F(ListBoxTest, ZeroRowsAndRowPicturesNeverDivideByZero) {
  list.fSetVisibleCount(0);  // a layout's VISIBLE_COUNT="0"
  // 0 is raised to one row.
  EXPECT_EQ(list.fGetVisibleCount(), 1);
  // A row picture with a count of 0 switches the list to showing all rows.
  list.fSetRowTexture("row.tex", 0);
  EXPECT_EQ(list.fGetVisibleCount(), MC_GUI_LISTBOX::ALL_ROWS);
  // Set to 0 after the picture, it is raised to 1 again, as the maximum of 3 for four items shows.
  list.fSetVisibleCount(0);
  list.fAcquireResources();
  EXPECT_EQ(list.fGetRowHeight(), 25);  // the row picture's height
  ASSERT_NE(list.fGetRowQuad(), nullptr);
  fAdd(4);
  EXPECT_EQ(list.fGetScroller()->fGetMaximum(), 3.0f);
  // A height of 0 over one row gives rows of height 0.
  list.fSetSize(200, 0);  // rows of height 0
  EXPECT_EQ(list.fGetRowHeight(), 0);
  list.fSetSize(200, 60);
  // The single row takes the whole 60 pixels.
  EXPECT_EQ(list.fGetRowHeight(), 60);
  EXPECT_EQ(list.fGetRowQuad()->fGetWidth(), 200.0f);
  EXPECT_EQ(list.fGetBackground()->fGetWidth(), 200.0f);
  EXPECT_EQ(list.fGetScroller()->fGetRadius(), 10.0f);
  list.fSetSize(200, 0);
  EXPECT_EQ(fClickAt(300), nullptr);  // no area left to click; no crash
  EXPECT_EQ(repository.fReferences("row.tex"), 1);
  list.fReleaseResources();
  EXPECT_EQ(repository.fReferences("row.tex"), 0);
}

TEST_F(ListBoxTest, AllRowsWithoutARowPictureGiveRowsOfNoHeightYetClicksStillSelect) {
  list.fSetRowTexture("", 0);  // 99999 rows over 90 pixels
  list.fAcquireResources();
  // 90 / 99999 truncates to 0.
  EXPECT_EQ(list.fGetRowHeight(), 0);
  fAdd(50);
  list.fSetSelected(0);
  // Counted as rows of one pixel: 35 pixels below the top.
  ASSERT_NE(fClickAt(290), nullptr);
  EXPECT_EQ(list.fGetSelected(), 35);
  list.fReleaseResources();
}

}  // namespace
