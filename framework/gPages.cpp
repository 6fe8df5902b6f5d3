#include "framework/gPages.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <pugixml.hpp>
#include <vector>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_CONSTANTS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BOT_MOVE_ON.h"
#include "engine/objects/MS_TRANSFORM3_AUTO.h"
#include "engine/objects/MT_BOT_SLEEP.h"
#include "engine/render/MC_QUAD.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/G_PAGES_MESSAGES.h"

namespace MRV_GF {

namespace {

constexpr const char* EXAMPLE_ELEMENT = "gEXAMPLE";

// The length of `count` cells of `size` with `gap` between each two, in int;
// false when it does not fit.
bool fSpan(int count, int size, int gap, int& span) {
  int cells = 0;
  int between = 0;
  int gaps = 0;
  return !__builtin_mul_overflow(size, count, &cells) && !__builtin_sub_overflow(count, 1, &between) &&
         !__builtin_mul_overflow(between, gap, &gaps) && !__builtin_add_overflow(cells, gaps, &span);
}

// The most cells of `size` with `gap` between each two that lie within
// `room` pixels, at least one: cells that overlap take as much room as the
// distance between them, cells on top of one another none.
int fMostCells(int room, int size, int gap) {
  const long long step = std::llabs(static_cast<long long>(size) + gap);
  const long long spare = static_cast<long long>(room) - std::max(size, 0);
  if (spare < 0) return 1;
  if (step == 0) return INT_MAX;
  return static_cast<int>(std::min<long long>(spare / step + 1, INT_MAX));
}

// Sends one message to every item, whatever its name or id.
void fSendToAll(MRV::MC_BASE_LIST& items, int code) {
  items.fSendFiltered(code, 0, 0, 0, nullptr, nullptr, nullptr, 0, false, false);
}

}  // namespace

gPages::~gPages() {
  mBots.fDeleteAll();
  mItems.fDeleteAll();
}

int gPages::fTurnTypeFromName(const std::string& name) {
  if (name == "MOMENTAL") return MOMENTAL;
  if (name == "SLIDE_HORIZONTAL") return SLIDE_HORIZONTAL;
  if (name == "SLIDE_VERTICAL") return SLIDE_VERTICAL;
  if (name == "SLIDE_TO_POINT") return SLIDE_TO_POINT;
  return TURN_NONE;
}

void gPages::fLoad(const std::string& name) {
  {
    const MRV::MC_BORROWED_XML document(name);
    if (!document) return;
    const pugi::xml_node root = document.fRoot();
    fReadLayout(root, name);
    fCreateItems(root);
    if (const pugi::xml_node example = root.child(EXAMPLE_ELEMENT)) fReadExample(example);
    fUpdatePageCount();
  }
  fRefresh();
}

// A page holds at least one cell across and down, so every page has items
// in order, and at most one cell a pixel of the screen, so the cells of a
// page are counted within an int; the cells' own size bounds the sides
// further once the items are laid out.
void gPages::fReadLayout(const pugi::xml_node& root, const std::string& file) {
  mFile = file;
  fSetCols(MRV::fBoundedInt(root.attribute("cols").value(), 1, MS_TRANSFORM3_AUTO::fGetScreenWidth(), 1, file,
                            "cols"));
  fSetRows(MRV::fBoundedInt(root.attribute("rows").value(), 1, MS_TRANSFORM3_AUTO::fGetScreenHeight(), 1,
                            file, "rows"));
  mIntervalX =
      MRV::fBoundedInt(root.attribute("interval_x").value(), INT_MIN, INT_MAX, 0, file, "interval_x");
  mIntervalY =
      MRV::fBoundedInt(root.attribute("interval_y").value(), INT_MIN, INT_MAX, 0, file, "interval_y");
  if (const pugi::xml_attribute type = root.attribute("turn_type"))
    mTurnType = fTurnTypeFromName(type.as_string());
  mTurnSpeed = MRV::fBoundedFloat(root.attribute("turn_speed").value(), 0.0f, MRV::kFastestDataSpeed, 0.0f,
                                  file, "turn_speed");
  // A given duration wins over a speed, wherever the two attributes stand.
  if (const pugi::xml_attribute time = root.attribute("turn_time")) {
    mTurnTime = MRV::fBoundedFloat(time.value(), 0.0f, MRV::kLongestDataTime, 0.0f, file, "turn_time");
    mTurnSpeed = 0.0f;
  }
  mTurnOffset.fSet(static_cast<float>(MS_TRANSFORM3_AUTO::fGetScreenWidth()),
                   static_cast<float>(MS_TRANSFORM3_AUTO::fGetScreenHeight()));
  if (const pugi::xml_attribute offset = root.attribute("turn_offset"))
    mTurnOffset.fFromText(offset.as_string());
#ifndef NDEBUG
  if (fIsSliding() && mTurnTime == 0.0f && mTurnSpeed == 0.0f)
    std::fprintf(stderr, "page list: a sliding turn without turn_time or turn_speed turns at once\n");
#endif
}

void gPages::fCreateItems(const pugi::xml_node& root) {
  int index = 0;
  for (pugi::xml_node element = root.first_child(); element; element = element.next_sibling()) {
    if (element.type() != pugi::node_element || std::string(element.name()) == EXAMPLE_ELEMENT) continue;
    MRV::MC_BASE* item = fCreateItem(element, index);
    if (item == nullptr) continue;
    // The item list keeps descending sort keys, so this keeps index order.
    item->mSortKey = -static_cast<float>(index);
    item->fMessage(MRV::MSG_SET_PARENT, 0, 0, 0, &mGrid);
    mItems.fAdd(item);
    ++index;
  }
}

void gPages::fReadExample(const pugi::xml_node&) {}

void gPages::fSetCols(int cols) {
  mCols = cols;
  fUpdatePageCount();
}

void gPages::fSetRows(int rows) {
  mRows = rows;
  fUpdatePageCount();
}

// A grid whose cells per page do not fit an int is refused: it has no page.
void gPages::fUpdatePageCount() {
  if (__builtin_mul_overflow(mCols, mRows, &mItemsPerPage)) {
    std::fprintf(stderr, "page list: %d x %d cells per page are too many; the list shows nothing\n", mCols,
                 mRows);
    mItemsPerPage = 0;
  }
  const int items = mItems.fCount();
  mPageCount = mItemsPerPage > 0 ? items / mItemsPerPage + (items % mItemsPerPage != 0 ? 1 : 0) : 0;
}

void gPages::fSetParent(MRV::MS_TRANSFORM3* parent) { mGrid.parent = parent; }

void gPages::fSetPosition(float x, float y) { mGrid.fSetPosition(x, y, 0.0f); }

void gPages::fRefresh() { fSendToAll(mItems, MRV::MSG_REFRESH); }

void gPages::fLoadResources() {
  fSendToAll(mItems, MRV::MSG_LOAD_RESOURCES);
  fLayoutItems();
}

void gPages::fUnloadResources() { fSendToAll(mItems, MRV::MSG_UNLOAD_RESOURCES); }

// A side whose cells do not fit on the screen is refused (named on stderr)
// and one cell stands in for it, so every item lies on some page the screen
// shows; a page whose size still does not fit an int shows nothing.
void gPages::fLayoutItems() {
  MRV::MC_BASE* first = mItems.fAt(0);
  if (first == nullptr) return;
  const int w = first->fMessage(MRV::MSG_GET_WIDTH, 0, 0, 0, nullptr);
  const int h = first->fMessage(MRV::MSG_GET_HEIGHT, 0, 0, 0, nullptr);
  fFitSidesToScreen(w, h);
  if (!fSpan(mCols, w, mIntervalX, mPageWidth) || !fSpan(mRows, h, mIntervalY, mPageHeight)) {
    std::fprintf(stderr,
                 "page list: a page of %d x %d cells of %d x %d is too large; the list shows nothing\n",
                 mCols, mRows, w, h);
    mPageWidth = mPageHeight = mItemsPerPage = mPageCount = 0;
    return;
  }
  // Both halves fit an int, and so does their difference; the steps are
  // taken in 64 bits, as a cell and its gap may not fit together.
  const long long x0 = w / 2 - mPageWidth / 2;
  const long long y0 = h / 2 - mPageHeight / 2;
  int c = 0;
  int r = 0;
  const int count = mItems.fCount();
  for (int i = 0; i < count; ++i) {
    if (c == mCols) {
      ++r;
      c = 0;
    }
    if (r == mRows) r = c = 0;  // a new page uses the same cells
    const float x = static_cast<float>(x0 + c * (static_cast<long long>(w) + mIntervalX));
    const float y = static_cast<float>(y0 + r * (static_cast<long long>(h) + mIntervalY));
    MRV::MC_BASE* item = mItems.fAt(i);
    item->fMessage(MRV::MSG_SET_POSITION, fPackFloat(x), fPackFloat(y), 0, nullptr);
    item->fMessage(MRV::MSG_SET_HOT_SPOT, 0, 0, 0, fPackInt(MRV::HS_MID));
    ++c;
  }
}

void gPages::fFitSidesToScreen(int w, int h) {
  const int cols =
      MRV::fBoundedInt(static_cast<long long>(mCols), 1,
                       fMostCells(MS_TRANSFORM3_AUTO::fGetScreenWidth(), w, mIntervalX), 1, mFile, "cols");
  const int rows =
      MRV::fBoundedInt(static_cast<long long>(mRows), 1,
                       fMostCells(MS_TRANSFORM3_AUTO::fGetScreenHeight(), h, mIntervalY), 1, mFile, "rows");
  if (cols == mCols && rows == mRows) return;
  mCols = cols;
  mRows = rows;
  fUpdatePageCount();
  fShowPage(mShownPage);
}

int gPages::fUpdate() {
  mItems.fUpdate();
  mBots.fUpdate();
  return 1;
}

void gPages::fDraw() {
  fDrawPage(mShownPage);
  if (mShownPage == mCurrentPage) return;
  // The page being turned to lies one offset further along the slide.
  const MRV::MS_VECTOR2 shift = mCurrentPage > mShownPage ? fSlideOffset() : -fSlideOffset();
  const MRV::MS_VECTOR3 origin = mGrid.position;
  mGrid.position.x += shift.x;
  mGrid.position.y += shift.y;
  fDrawPage(mCurrentPage);
  mGrid.position = origin;
}

bool gPages::fPageRange(int page, int& begin, int& end) {
  const int count = mItems.fCount();
  if (__builtin_mul_overflow(page, mItemsPerPage, &begin) || begin < 0 || begin >= count) return false;
  end = begin + std::min(mItemsPerPage, count - begin);
  return true;
}

// Items drawn in passes (a tile's pictures, its texts, ...) are drawn pass
// by pass across the page, so that each pass of every item goes to the card
// in turn; the others are drawn whole with the first pass, by MSG_DRAW for
// items that are no G_PAGES_ITEM (the level list's tiles answer the
// page-list messages with their own handler). The cells do not
// overlap when no interval is negative, and each item draws within its
// cell: the pixels are those of drawing the items one after the other.
// Where cells overlap, only the items whose passes layer the page keep them.
void gPages::fDrawPage(int page) {
  int begin = 0, end = 0;
  if (!fPageRange(page, begin, end)) return;
  const bool overlap = mIntervalX < 0 || mIntervalY < 0;
  std::vector<G_PAGES_ITEM*> inPasses(static_cast<size_t>(end - begin), nullptr);
  int passes = 1;
  for (int i = begin; i < end; ++i) {
    auto* item = dynamic_cast<G_PAGES_ITEM*>(mItems.fAt(i));
    if (item == nullptr || item->fGetDrawPasses() <= 1 || (overlap && !item->fLayersThePage())) continue;
    inPasses[static_cast<size_t>(i - begin)] = item;
    passes = std::max(passes, item->fGetDrawPasses());
  }
  for (int pass = 0; pass < passes; ++pass) {
    for (int i = begin; i < end; ++i) {
      if (G_PAGES_ITEM* item = inPasses[static_cast<size_t>(i - begin)]) {
        if (pass < item->fGetDrawPasses()) item->fDrawPass(pass);
      } else if (pass == 0) {
        mItems.fAt(i)->fMessage(MRV::MSG_DRAW, 0, 0, 0, nullptr);
      }
    }
  }
}

bool gPages::fIsSliding() const {
  return mTurnType == SLIDE_HORIZONTAL || mTurnType == SLIDE_VERTICAL || mTurnType == SLIDE_TO_POINT;
}

MRV::MS_VECTOR2 gPages::fSlideOffset() const {
  switch (mTurnType) {
    case SLIDE_HORIZONTAL:
      return {mTurnOffset.x, 0.0f};
    case SLIDE_VERTICAL:
      return {0.0f, mTurnOffset.y};
    case SLIDE_TO_POINT:
      return mTurnOffset;
    default:
      return {};
  }
}

void gPages::fNextPage() {
  if (mShownPage != mCurrentPage) return;
  if (mTurnType == MOMENTAL) {
    // An empty list has no last page; it stays on page 0.
    mShownPage = std::max(std::min(mShownPage + 1, mPageCount - 1), 0);
    mCurrentPage = mShownPage;
  } else if (fIsSliding() && mShownPage + 1 < mPageCount) {
    fSlideTo(mShownPage + 1);
  }
}

void gPages::fPrevPage() {
  if (mShownPage != mCurrentPage) return;
  if (mTurnType == MOMENTAL) {
    mShownPage = std::max(mShownPage - 1, 0);
    mCurrentPage = mShownPage;
  } else if (fIsSliding() && mShownPage - 1 >= 0) {
    fSlideTo(mShownPage - 1);
  }
}

void gPages::fShowPage(int page) {
  if (fIsTurning()) {
    mBots.fDeleteAll();
    mGrid = mRestingGrid;
  }
  mShownPage = mCurrentPage = std::clamp(page, 0, std::max(mPageCount - 1, 0));
}

// The grid slides away by one offset while the target page, drawn one offset
// beyond it, slides in. When the time is up two delayed setters make the
// target the shown page and put the grid back where it was, so the picture
// does not jump.
void gPages::fSlideTo(int page) {
  if (mTurnTime == 0.0f && mTurnSpeed == 0.0f) {
    // Nothing says how long the slide takes: turn at once.
    mShownPage = mCurrentPage = page;
    return;
  }
  mCurrentPage = page;
  mRestingGrid = mGrid;
  const MRV::MS_VECTOR2 move = page > mShownPage ? -fSlideOffset() : fSlideOffset();
  MRV::MC_BOT_MOVE_ON* mover = MRV::fNewBotMoveOn(&mGrid, mTurnTime, mTurnSpeed, move.x, move.y, 0.0f, 0.0f);
  // The setters fire when the move has run its whole course. The move keeps
  // its place ahead of them in every pass (the list orders by sort key), so
  // a last step that falls on the very end lands before the grid is put back.
  const float duration = mover->fGetTotal();
  mover->mSortKey = MRV::MAX_FLOAT;
  mBots.fAdd(mover);
  mBots.fAdd(MRV::fNewBotSleepT<int>(&mShownPage, nullptr, duration, page));
  mBots.fAdd(MRV::fNewBotSleepT<MRV::MS_TRANSFORM3>(&mGrid, nullptr, duration, mGrid));
}

MRV::MC_BASE* gPages::fFirstToTake(int code, int button) {
  int begin = 0, end = 0;
  if (!fPageRange(mShownPage, begin, end)) return nullptr;
  for (int i = begin; i < end; ++i) {
    MRV::MC_BASE* item = mItems.fAt(i);
    if (item->fMessage(code, 0, 0, 0, fPackInt(button)) == MRV::RC_HANDLED) return item;
  }
  return nullptr;
}

int gPages::fButtonDown(int button) {
  if (button != 1 && button != 2) return 0;
  return fFirstToTake(MRV::MSG_POINTER_DOWN, button) != nullptr ? MRV::RC_HANDLED : 0;
}

int gPages::fButtonUp(int button) {
  if (button != 1 && button != 2) return 0;
  MRV::MC_BASE* clicked = fFirstToTake(MRV::MSG_POINTER_UP, button);
  if (clicked == nullptr) return 0;
  fOnItemClicked(clicked);
  return 1;
}

int gPages::fPointerMove() {
  fSendToAll(mItems, MRV::MSG_POINTER_MOVE);
  return 0;
}

void gPages::fCancelPresses() { fSendToAll(mItems, MRV::MSG_CANCEL_PRESS); }

}  // namespace MRV_GF
