// The paged list: reading its file, page counts, the layout of cells, turning
// pages at once and by sliding, drawing during a slide, and pointer input.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/MC_TIMER.h"
#include "framework/gPages.h"
#include "tests/engine/objects/SpriteWorld.h"
#include "tests/framework/PagesProbe.h"
#include "tests/support/HostileNumbers.h"

using MRV_GF::gPages;
using pages_test::fListXml;
using pages_test::Log;
using pages_test::PROBE_PAGES;

namespace {

// A resource group "pics" holding the page-list files of a test.
class PagedList : public ::testing::Test {
 protected:
  void TearDown() override { MRV::gFrameStep = 0.0f; }

  // Writes the file, loads a fresh list from it and lays it out.
  PROBE_PAGES& fOpen(const std::string& xml) {
    pages.reset();
    fWorld(xml);
    pages = std::make_unique<PROBE_PAGES>(&log);
    pages->fLoad("pics list.xml");
    pages->fLoadResources();
    log.clear();
    return *pages;
  }
  // A fresh resource world whose "pics list.xml" holds the text (the old
  // world goes first: both would claim the global services).
  void fWorld(const std::string& xml) {
    world.reset();
    world = std::make_unique<sprite_test::SpriteWorld>(
        std::vector<std::pair<std::string, std::string>>{{"list.xml", xml}});
    EXPECT_TRUE(world->fOk());
  }
  // What the items logged while `act` ran, filtered to entries containing `what`.
  template <typename Act>
  Log fLogged(const std::string& what, Act act) {
    log.clear();
    act();
    Log kept;
    for (const std::string& line : log)
      if (line.find(what) != std::string::npos) kept.push_back(line);
    return kept;
  }
  Log fDrawn() {
    return fLogged("draw", [&] { pages->fDraw(); });
  }
  void fFrames(int n) {
    for (int i = 0; i < n; ++i) pages->fUpdate();
  }

  Log log;
  std::unique_ptr<sprite_test::SpriteWorld> world;
  std::unique_ptr<PROBE_PAGES> pages;
};

TEST_F(PagedList, PageCountIsTheCeilingOfItemsOverCellsAndAMissingSideIsOneCell) {
  struct CASE {
    const char* layout;
    int items;
    int perPage;
    int pages;
  };
  const CASE cases[] = {
      {"cols='3' rows='2'", 12, 6, 2}, {"cols='3' rows='2'", 13, 6, 3}, {"cols='3' rows='2'", 0, 6, 0},
      {"cols='1' rows='1'", 1, 1, 1},  {"rows='2'", 5, 2, 3},           {"cols='3' rows='0'", 5, 3, 2},
  };
  for (const CASE& c : cases) {
    PROBE_PAGES& list = fOpen(fListXml(c.layout, c.items));
    EXPECT_EQ(list.fGetItemCount(), c.items) << c.layout << " " << c.items;
    EXPECT_EQ(list.fGetItemsPerPage(), c.perPage) << c.layout << " " << c.items;
    EXPECT_EQ(list.fGetPageCount(), c.pages) << c.layout << " " << c.items;
    EXPECT_EQ(list.fHasNextPage(), c.pages > 1) << c.layout << " " << c.items;
    EXPECT_FALSE(list.fHasPrevPage());
  }
}

// A side no page can show is refused, named with the file, and one cell
// stands in for it: more cells than the screen has pixels when the file is
// read (65536 by 65536 once made a page's cells overflow, so no page held an
// item), and more cells of the first item's size with their gaps than fit
// on the screen once the items are laid out (100 columns once put every
// tile off the screen). Every item then lies on a page and every page on
// the screen. The screen is 1024 x 768, the items 100 x 50.
TEST_F(PagedList, ASideNoPageCanShowIsRefusedNamedAndOneCellUsed) {
  struct CASE {
    const char* layout;
    std::vector<std::string> named;  // what stderr says, in order
    int perPage;
    int pages;
  };
  const std::string zeroSized = "<item w='0' h='0'/><item w='0' h='0'/><item w='0' h='0'/>";
  const CASE cases[] = {
      {"cols='65536' rows='65536'",
       {"pics list.xml: cols \"65536\" is outside 1..1024; 1 is used",
        "pics list.xml: rows \"65536\" is outside 1..768; 1 is used"},
       1,
       12},
      {"cols='100' rows='2' interval_x='10'",
       {"pics list.xml: cols \"100\" is outside 1..9; 1 is used"},
       2,
       6},
      {"cols='3' rows='100' interval_y='20'",
       {"pics list.xml: rows \"100\" is outside 1..11; 1 is used"},
       3,
       4},
      {"cols='3' rows='2' interval_x='2147483647'",
       {"pics list.xml: cols \"3\" is outside 1..1; 1 is used"},
       2,
       6},
      {"cols='1' rows='3' interval_y='-2147483648'",
       {"pics list.xml: rows \"3\" is outside 1..1; 1 is used"},
       1,
       12},
      {"cols='2147483647' rows='1'",
       {"pics list.xml: cols \"2147483647\" is outside 1..1024; 1 is used"},
       1,
       12},
      // The most that fit, and cells that lie on one another, stand.
      {"cols='9' rows='11' interval_x='10' interval_y='20'", {}, 99, 1},
      {"cols='4' rows='1' interval_x='-100'", {}, 4, 3},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.layout);
    testing::internal::CaptureStderr();
    PROBE_PAGES& list = fOpen(fListXml(c.layout, 12));
    const std::string said = testing::internal::GetCapturedStderr();
    std::string expected;
    for (const std::string& line : c.named) expected += line + "\n";
    EXPECT_EQ(said, expected);
    EXPECT_EQ(list.fGetItemsPerPage(), c.perPage);
    EXPECT_EQ(list.fGetPageCount(), c.pages);
    EXPECT_LE(list.fGetPageWidth(), 1024);
    EXPECT_LE(list.fGetPageHeight(), 768);
    for (int page = 0; page < c.pages; ++page) {
      list.fShowPage(page);
      const Log drawn = fDrawn();
      EXPECT_EQ(drawn.size(), static_cast<size_t>(std::min(c.perPage, 12 - page * c.perPage))) << page;
    }
  }
  // Cells of no size fit any side the screen's pixels allow: the most cells
  // a page can hold are still counted within an int.
  PROBE_PAGES& list = fOpen(fListXml("cols='1024' rows='768'", 0, zeroSized));
  EXPECT_EQ(list.fGetItemsPerPage(), 1024 * 768);
  EXPECT_EQ(list.fGetPageCount(), 1);
  EXPECT_EQ(fDrawn().size(), 3u);
}

// A side the file gives as no number, not finite, beyond int or below one
// cell is refused and named with the file, and one cell stands in for it:
// every page then holds its items in order and draws them (a negative side
// once made a page's item range end before it began, and drawing threw).
TEST_F(PagedList, ASideOutOfRangeIsRefusedNamedAndOneCellUsed) {
  std::vector<std::string> hostile = test::fHostileNumbers();
  hostile.insert(hostile.end(), {"-1", "0", "-2147483648", "x"});
  for (const char* side : {"cols", "rows"}) {
    for (const std::string& value : hostile) {
      const std::string layout =
          std::string(side) + "='" + value + "' " + (side[0] == 'c' ? "rows" : "cols") + "='2'";
      SCOPED_TRACE(layout);
      testing::internal::CaptureStderr();
      PROBE_PAGES& list = fOpen(fListXml(layout, 5));
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_NE(said.find(std::string("pics list.xml: ") + side + " \"" + value + "\""), std::string::npos)
          << said;
      EXPECT_EQ(list.fGetItemsPerPage(), 2);
      EXPECT_EQ(list.fGetPageCount(), 3);
      EXPECT_EQ(fDrawn().size(), 2u);
      list.fShowPage(2);
      EXPECT_EQ(fDrawn().size(), 1u);
    }
  }
}

TEST_F(PagedList, EmptyListStaysOnPageZeroWhateverIsAsked) {
  PROBE_PAGES& list = fOpen(fListXml("cols='3' rows='2'", 0));
  list.fNextPage();
  EXPECT_EQ(list.fGetShownPage(), 0);
  EXPECT_EQ(list.fGetCurrentPage(), 0);
  list.fPrevPage();
  EXPECT_EQ(list.fGetShownPage(), 0);
  EXPECT_TRUE(fDrawn().empty());
}

TEST_F(PagedList, CellsAreCentredOnTheGridAndEveryPageReusesThem) {
  // 100 x 50 cells, gaps 10 and 20: a page is 320 x 120.
  PROBE_PAGES& list = fOpen(fListXml("cols='3' rows='2' interval_x='10' interval_y='20'", 8));
  EXPECT_EQ(list.fGetPageWidth(), 320);
  EXPECT_EQ(list.fGetPageHeight(), 120);
  EXPECT_EQ(fDrawn(), (Log{"0 draw -110,-35", "1 draw 0,-35", "2 draw 110,-35", "3 draw -110,35",
                           "4 draw 0,35", "5 draw 110,35"}));
  list.fNextPage();
  EXPECT_EQ(fDrawn(), (Log{"6 draw -110,-35", "7 draw 0,-35"})) << "page 1 starts in the first cell again";
}

// Items drawn in kinds of parts (a tile, its texts, its pictures) are drawn
// kind by kind across the page, each kind of every item in turn; an item
// drawn whole comes with the first kind. Cells that overlap (a negative
// interval) would let one item's later kind cover another's: every item is
// then drawn whole in turn, but for items whose kinds layer the page.
TEST_F(PagedList, ItemsInPartsAreDrawnKindByKindAcrossThePageUnlessTheCellsOverlap) {
  const std::string items = "<item parts='3'/><item parts='2'/><item/>";
  fOpen(fListXml("cols='3' rows='1' interval_x='10'", 0, items));
  EXPECT_EQ(fDrawn(), (Log{"0 draw part 0", "1 draw part 0", "2 draw 110,0", "0 draw part 1", "1 draw part 1",
                           "0 draw part 2"}));
  fOpen(fListXml("cols='3' rows='1' interval_x='-10'", 0, items));
  EXPECT_EQ(fDrawn(), (Log{"0 draw -90,0", "1 draw 0,0", "2 draw 90,0"}));
  fOpen(fListXml("cols='3' rows='1' interval_x='-10'", 0,
                 "<item parts='3' layers='true'/><item parts='2'/><item/>"));
  EXPECT_EQ(fDrawn(), (Log{"0 draw part 0", "1 draw 0,0", "2 draw 90,0", "0 draw part 1", "0 draw part 2"}));
}

TEST_F(PagedList, CellSizeComesFromTheFirstItemAndHalvesDropTheFraction) {
  // The first item is 15 x 9: x0 = 7 - 15 = -8, y0 = 4 - 4 = 0. The second
  // item's own size does not matter.
  fOpen(fListXml("cols='2' rows='1'", 0, "<item w='15' h='9'/><item w='400' h='400'/>"));
  EXPECT_EQ(fDrawn(), (Log{"0 draw -8,0", "1 draw 7,0"}));
}

TEST_F(PagedList, LayoutWaitsForTheItemsToLoadAndFollowsTheGridPlacement) {
  fWorld(fListXml("cols='2' rows='1' interval_x='10'", 2));
  PROBE_PAGES list(&log);
  list.fLoad("pics list.xml");
  EXPECT_EQ(log, (Log{"0 refresh", "1 refresh"})) << "the file ends with a refresh of every item";
  log.clear();
  list.fLoadResources();
  EXPECT_EQ(log, (Log{"0 load", "1 load"}));
  log.clear();

  MRV::MS_TRANSFORM3 window;
  window.fSetPosition(512, 384, 0);
  list.fSetParent(&window);
  list.fSetPosition(10, -20);
  list.fDraw();
  EXPECT_EQ(log, (Log{"0 draw 467,364", "1 draw 577,364"}));
  log.clear();
  list.fUnloadResources();
  EXPECT_EQ(log, (Log{"0 unload", "1 unload"}));
}

TEST_F(PagedList, FileAttributesAndItemElements) {
  PROBE_PAGES& list = fOpen(
      "<list turn_time='0.25' cols='2' rows='1' turn_type='SLIDE_VERTICAL' turn_speed='900' turn_offset='300 "
      "200'>"
      "<item/><gEXAMPLE tag='first'/><skip/><other/>text<!-- note --><gEXAMPLE tag='second'/><item/></list>");
  EXPECT_EQ(list.fGetTurnType(), gPages::SLIDE_VERTICAL);
  EXPECT_FLOAT_EQ(list.fGetTurnTime(), 0.25f);
  EXPECT_FLOAT_EQ(list.fGetTurnSpeed(), 0.0f) << "a given time wins over a speed that follows it";
  EXPECT_EQ(list.fGetTurnOffset(), MRV::MS_VECTOR2(300, 200));
  // Every element but gEXAMPLE and the skipped one is an item, indices running on.
  ASSERT_EQ(list.fGetItemCount(), 3);
  for (int i = 0; i < 3; ++i) {
    MRV::MC_BASE* item = list.fGetItem(i);
    EXPECT_EQ(static_cast<int>(item->mId), i);
    EXPECT_FLOAT_EQ(item->mSortKey, -static_cast<float>(i));
    EXPECT_EQ(static_cast<MRV_GF::G_PAGES_ITEM*>(item)->fGetTransform()->parent, list.fGetGridTransform());
  }

  fWorld("<list cols='1' rows='1'><gEXAMPLE tag='first'/><gEXAMPLE tag='second'/></list>");
  log.clear();
  PROBE_PAGES fresh(&log);
  fresh.fLoad("pics list.xml");
  EXPECT_EQ(log, (Log{"example first"})) << "only the first example is handed over";
  EXPECT_EQ(fresh.fGetTurnType(), gPages::MOMENTAL);
  EXPECT_EQ(fresh.fGetTurnOffset(), MRV::MS_VECTOR2(1024, 768)) << "the logical screen by default";
  EXPECT_FLOAT_EQ(fresh.fGetTurnSpeed(), 0.0f);
}

TEST_F(PagedList, MissingFileLeavesAnEmptyList) {
  fWorld("<list/>");
  PROBE_PAGES list(&log);
  list.fLoad("pics nothing.xml");
  list.fLoadResources();
  list.fDraw();
  EXPECT_EQ(list.fGetItemCount(), 0);
  EXPECT_EQ(list.fGetPageCount(), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(PagedList, TurnTypeNamesAreExact) {
  const std::pair<const char*, int> cases[] = {
      {"MOMENTAL", gPages::MOMENTAL},
      {"SLIDE_HORIZONTAL", gPages::SLIDE_HORIZONTAL},
      {"SLIDE_VERTICAL", gPages::SLIDE_VERTICAL},
      {"SLIDE_TO_POINT", gPages::SLIDE_TO_POINT},
      {"momental", gPages::TURN_NONE},
      {"SLIDE", gPages::TURN_NONE},
      {"", gPages::TURN_NONE},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(gPages::fTurnTypeFromName(name), type) << name;
}

TEST_F(PagedList, MomentalTurnsStopAtTheEnds) {
  PROBE_PAGES& list = fOpen(fListXml("cols='2' rows='1' turn_type='MOMENTAL'", 5));  // 3 pages
  const struct {
    bool next;
    int page;
  } steps[] = {{false, 0}, {true, 1}, {true, 2}, {true, 2}, {false, 1}, {false, 0}, {false, 0}};
  for (const auto& step : steps) {
    step.next ? list.fNextPage() : list.fPrevPage();
    EXPECT_EQ(list.fGetShownPage(), step.page);
    EXPECT_EQ(list.fGetCurrentPage(), step.page);
    EXPECT_FALSE(list.fIsTurning());
  }
  EXPECT_EQ(fDrawn(), (Log{"0 draw -50,0", "1 draw 50,0"}));
}

TEST_F(PagedList, UnknownTurnTypeNeverTurns) {
  PROBE_PAGES& list = fOpen(fListXml("cols='1' rows='1' turn_type='FLIP' turn_time='0.5'", 3));
  list.fNextPage();
  EXPECT_EQ(list.fGetShownPage(), 0);
  EXPECT_EQ(list.fGetCurrentPage(), 0);
  list.fPrevPage();
  EXPECT_EQ(list.fGetShownPage(), 0);
  EXPECT_FALSE(list.fIsTurning());
}

TEST_F(PagedList, SlideWithoutTimeOrSpeedTurnsAtOnce) {
  PROBE_PAGES& list = fOpen(fListXml("cols='1' rows='1' turn_type='SLIDE_HORIZONTAL'", 3));
  list.fNextPage();
  EXPECT_EQ(list.fGetShownPage(), 1);
  EXPECT_EQ(list.fGetCurrentPage(), 1);
  EXPECT_FALSE(list.fIsTurning());
  list.fNextPage();
  EXPECT_EQ(list.fGetShownPage(), 2) << "later turns still work";
  list.fNextPage();
  EXPECT_EQ(list.fGetShownPage(), 2);
  list.fPrevPage();
  EXPECT_EQ(list.fGetShownPage(), 1);
}

// Each slide takes half a second, run in frames of an eighth of a second.
TEST_F(PagedList, SlideMovesBothPagesAndEndsOnTheTargetWithTheGridBack) {
  struct CASE {
    const char* layout;
    float dx, dy;  // the slide's offset along its axes
  };
  const CASE cases[] = {
      {"turn_type='SLIDE_HORIZONTAL' turn_time='0.5'", 1024, 0},
      {"turn_type='SLIDE_HORIZONTAL' turn_speed='2048'", 1024, 0},
      {"turn_type='SLIDE_VERTICAL' turn_time='0.5' turn_offset='300 400'", 0, 400},
      {"turn_type='SLIDE_TO_POINT' turn_speed='1000' turn_offset='300 400'", 300, 400},
  };
  MRV::gFrameStep = 0.125f;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.layout);
    PROBE_PAGES& list = fOpen(fListXml(std::string("cols='1' rows='1' ") + c.layout, 3));
    MRV::MS_TRANSFORM3 window;
    window.fSetPosition(500, 300, 0);
    list.fSetParent(&window);
    const MRV::MS_TRANSFORM3 home = list.fGetGrid();

    list.fNextPage();
    EXPECT_EQ(list.fGetShownPage(), 0);
    EXPECT_EQ(list.fGetCurrentPage(), 1);
    EXPECT_TRUE(list.fIsTurning());
    EXPECT_TRUE(list.fHasPrevPage()) << "page buttons follow the page being turned to";
    fFrames(2);  // half way
    list.fNextPage();
    list.fPrevPage();
    EXPECT_EQ(list.fGetCurrentPage(), 1) << "requests during a slide change nothing";
    const int x = 500 - static_cast<int>(c.dx / 2), y = 300 - static_cast<int>(c.dy / 2);
    EXPECT_EQ(fDrawn(), (Log{"0 draw " + std::to_string(x) + "," + std::to_string(y),
                             "1 draw " + std::to_string(x + static_cast<int>(c.dx)) + "," +
                                 std::to_string(y + static_cast<int>(c.dy))}));
    EXPECT_EQ(list.fGetGrid().position, MRV::MS_VECTOR3(-c.dx / 2, -c.dy / 2, 0))
        << "drawing puts the grid back";

    fFrames(2);
    EXPECT_EQ(list.fGetShownPage(), 1);
    EXPECT_EQ(list.fGetCurrentPage(), 1);
    EXPECT_EQ(list.fGetGrid().position, home.position);
    EXPECT_EQ(list.fGetGrid().parent, &window);
    EXPECT_EQ(fDrawn(), (Log{"1 draw 500,300"}));
    fFrames(1);
    EXPECT_FALSE(list.fIsTurning());
    EXPECT_EQ(list.fGetGrid().position, home.position) << "nothing moves the grid after the turn";

    // Back again: the page left of the grid slides in from the other side.
    list.fPrevPage();
    EXPECT_EQ(list.fGetCurrentPage(), 0);
    fFrames(2);
    EXPECT_EQ(fDrawn(), (Log{"1 draw " + std::to_string(500 + static_cast<int>(c.dx / 2)) + "," +
                                 std::to_string(300 + static_cast<int>(c.dy / 2)),
                             "0 draw " + std::to_string(500 - static_cast<int>(c.dx / 2)) + "," +
                                 std::to_string(300 - static_cast<int>(c.dy / 2))}));
    fFrames(3);
    EXPECT_EQ(list.fGetShownPage(), 0);
    EXPECT_FALSE(list.fIsTurning());
    EXPECT_EQ(list.fGetGrid().position, home.position);
  }
}

TEST_F(PagedList, SlideStopsAtTheEnds) {
  PROBE_PAGES& list = fOpen(fListXml("cols='1' rows='1' turn_type='SLIDE_HORIZONTAL' turn_time='0.5'", 2));
  list.fPrevPage();
  EXPECT_FALSE(list.fIsTurning());
  EXPECT_EQ(list.fGetCurrentPage(), 0);
  MRV::gFrameStep = 0.5f;
  list.fNextPage();
  fFrames(2);
  ASSERT_EQ(list.fGetShownPage(), 1);
  list.fNextPage();
  EXPECT_FALSE(list.fIsTurning());
  EXPECT_EQ(list.fGetCurrentPage(), 1);
  EXPECT_FALSE(list.fHasNextPage());
  EXPECT_TRUE(list.fHasPrevPage());
}

// A list opened on a page of its choosing: at once, within the pages there
// are, and a slide under way is dropped with the grid back at rest.
TEST_F(PagedList, APageShownAtOnceDropsASlideAndStaysWithinThePages) {
  PROBE_PAGES& list = fOpen(fListXml("cols='2' rows='1' turn_type='SLIDE_HORIZONTAL' turn_time='0.5'", 5));
  EXPECT_EQ(list.fPageOf(0), 0);
  EXPECT_EQ(list.fPageOf(3), 1);
  EXPECT_EQ(list.fPageOf(4), 2);
  const MRV::MS_TRANSFORM3 home = list.fGetGrid();
  const struct {
    int asked;
    int page;
  } shows[] = {{2, 2}, {9, 2}, {-3, 0}, {1, 1}};
  for (const auto& show : shows) {
    list.fShowPage(show.asked);
    EXPECT_EQ(list.fGetShownPage(), show.page) << show.asked;
    EXPECT_EQ(list.fGetCurrentPage(), show.page) << show.asked;
    EXPECT_FALSE(list.fIsTurning());
  }
  MRV::gFrameStep = 0.125f;
  list.fNextPage();
  fFrames(2);
  ASSERT_TRUE(list.fIsTurning());
  ASSERT_NE(list.fGetGrid().position, home.position);
  list.fShowPage(0);
  EXPECT_FALSE(list.fIsTurning());
  EXPECT_EQ(list.fGetGrid().position, home.position);
  fFrames(4);
  EXPECT_EQ(list.fGetShownPage(), 0) << "the dropped slide came back";
  EXPECT_EQ(list.fGetGrid().position, home.position);
  EXPECT_EQ(fDrawn(), (Log{"0 draw -50,0", "1 draw 50,0"}));

  PROBE_PAGES& empty = fOpen(fListXml("cols='2' rows='1'", 0));
  empty.fShowPage(1);
  EXPECT_EQ(empty.fGetShownPage(), 0);
  EXPECT_EQ(empty.fPageOf(7), 3);
}

TEST_F(PagedList, PressesAndReleasesReachOnlyTheShownPage) {
  // Two pages of two: items 1 and 3 take presses and releases.
  PROBE_PAGES& list =
      fOpen(fListXml("cols='2' rows='1'", 0, "<item/><item take='down up'/><item/><item take='down up'/>"));
  EXPECT_EQ(fLogged("down", [&] { EXPECT_EQ(list.fButtonDown(1), MRV::RC_HANDLED); }),
            (Log{"0 down 1", "1 down 1"}));
  EXPECT_EQ(fLogged("up", [&] { EXPECT_EQ(list.fButtonUp(2), 1); }), (Log{"0 up 2", "1 up 2"}));
  EXPECT_EQ(list.clicked, (std::vector<int>{1}));

  // The middle button and other codes reach no item.
  for (int button : {0, 3, 4}) {
    EXPECT_TRUE(fLogged(" ",
                        [&] {
                          EXPECT_EQ(list.fButtonDown(button), 0);
                          EXPECT_EQ(list.fButtonUp(button), 0);
                        })
                    .empty())
        << button;
  }
  EXPECT_EQ(list.clicked.size(), 1u);

  list.fNextPage();
  EXPECT_EQ(fLogged("up", [&] { EXPECT_EQ(list.fButtonUp(1), 1); }), (Log{"2 up 1", "3 up 1"}));
  EXPECT_EQ(list.clicked, (std::vector<int>{1, 3}));
  // The pointer moves over every page, since the cells coincide.
  EXPECT_EQ(fLogged("move", [&] { EXPECT_EQ(list.fPointerMove(), 0); }),
            (Log{"0 move", "1 move", "2 move", "3 move"}));
}

// A press may be held on an item while its page turns away: the presses the
// list ends without their releases are those of the items of every page.
TEST_F(PagedList, EndingThePressesReachesTheItemsOfEveryPage) {
  PROBE_PAGES& list = fOpen(fListXml("cols='2' rows='1'", 3));
  EXPECT_EQ(fLogged("cancel", [&] { list.fCancelPresses(); }), (Log{"0 cancel", "1 cancel", "2 cancel"}));
}

TEST_F(PagedList, PressesDuringASlideGoToThePageBeingLeft) {
  PROBE_PAGES& list = fOpen(fListXml("cols='1' rows='1' turn_type='SLIDE_HORIZONTAL' turn_time='1'", 0,
                                     "<item take='up'/><item take='up'/>"));
  list.fNextPage();
  ASSERT_TRUE(list.fIsTurning());
  EXPECT_EQ(list.fButtonUp(1), 1);
  EXPECT_EQ(list.clicked, (std::vector<int>{0}));
  EXPECT_EQ(list.fButtonDown(1), 0) << "item 0 takes releases only";
}

TEST_F(PagedList, DeletingTheListMidTurnDeletesItsItems) {
  PROBE_PAGES& list = fOpen(fListXml("cols='1' rows='1' turn_type='SLIDE_HORIZONTAL' turn_time='1'", 2));
  list.fNextPage();
  list.fUpdate();
  EXPECT_EQ(fLogged("update", [&] { list.fUpdate(); }), (Log{"0 update", "1 update"}));
  EXPECT_EQ(fLogged("deleted", [&] { pages.reset(); }), (Log{"0 deleted", "1 deleted"}));
}

}  // namespace
