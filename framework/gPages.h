#pragma once

#include <string>

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/objects/MC_BASE.h"
#include "engine/objects/MC_BASE_LIST.h"

namespace pugi {
class xml_node;
}

namespace MRV_GF {

// A list of items shown as pages of cols x rows cells, turned at once or with
// a slide. The layout and the items come from a page-list file; the derived
// list (levels, packs, shop, trophies, help) makes the items and reacts to
// clicks. The owning window loads it, parents it to its root transform,
// forwards its resource, frame and pointer hooks to it and deletes it.
//
// Items are MC_BASE objects reached through page-list messages, those of
// G_PAGES_ITEM drawn by their draw passes (see fDrawPage). Every
// page uses the same cells, centred on the grid transform; only the shown
// page is drawn and takes clicks, plus the page being turned to while a
// slide runs (a turn runs exactly while the shown and current pages differ).
class gPages {
 public:
  enum TURN_TYPE : int {
    MOMENTAL = 0,
    SLIDE_HORIZONTAL = 1,
    SLIDE_VERTICAL = 2,
    SLIDE_TO_POINT = 3,
    TURN_NONE = 5,  // a name the list does not know: never turns
  };

  gPages() = default;
  // Deletes every item and every running animator.
  virtual ~gPages();

  gPages(const gPages&) = delete;
  gPages& operator=(const gPages&) = delete;

  virtual void fDraw();
  // Updates the items, then the animators of a running turn; 1.
  virtual int fUpdate();
  // Only buttons 1 and 2 reach the items. 1 when an item of the shown page
  // answered the release with -109 (it is then handed to fOnItemClicked).
  virtual int fButtonUp(int button);
  // -109 when an item of the shown page took the press, else 0.
  virtual int fButtonDown(int button);
  // Reaches the items of every page (their cells coincide); 0.
  virtual int fPointerMove();
  // Ends the presses held on the items of every page without their releases
  // (a press may be held while its page turns away).
  void fCancelPresses();
  // Reads the page-list file by resource name; nothing when it is missing.
  virtual void fLoad(const std::string& name);
  virtual void fRefresh();
  // The items load their pictures, then the cells are laid out again.
  virtual void fLoadResources();
  virtual void fUnloadResources();
  virtual void fNextPage();
  virtual void fPrevPage();
  // That page shown at once, kept within the pages there are; a turn under
  // way is dropped and the grid put back where it rests.
  void fShowPage(int page);
  virtual void fSetPosition(float x, float y);
  // Receives the file's "gEXAMPLE" child; no list of the game uses it.
  virtual void fReadExample(const pugi::xml_node& element);
  // A new item for the element, or null to skip it (it then takes no index).
  virtual MRV::MC_BASE* fCreateItem(const pugi::xml_node& element, int index) = 0;
  virtual void fOnItemClicked(MRV::MC_BASE* item) = 0;
  virtual void fDrawPage(int page);

  void fSetParent(MRV::MS_TRANSFORM3* parent);
  bool fHasNextPage() const { return mCurrentPage + 1 < mPageCount; }
  bool fHasPrevPage() const { return mCurrentPage > 0; }
  void fSetCols(int cols);
  void fSetRows(int rows);
  // Items per page from cols and rows, and the page count from them.
  void fUpdatePageCount();
  // Centres one page's cells on the grid origin, every cell the size of the
  // first item, and puts every item into its cell; nothing without items. A
  // side whose cells do not fit on the screen becomes one cell (named on
  // stderr), and the pages are counted again.
  void fLayoutItems();
  // Exact names; any other text is TURN_NONE.
  static int fTurnTypeFromName(const std::string& name);

  // The page that holds the item of that index; 0 while pages hold no items.
  int fPageOf(int index) const { return mItemsPerPage > 0 ? index / mItemsPerPage : 0; }
  int fGetShownPage() const { return mShownPage; }
  int fGetCurrentPage() const { return mCurrentPage; }
  int fGetPageCount() const { return mPageCount; }
  int fGetItemsPerPage() const { return mItemsPerPage; }
  int fGetCols() const { return mCols; }
  int fGetRows() const { return mRows; }
  int fGetIntervalX() const { return mIntervalX; }
  int fGetIntervalY() const { return mIntervalY; }
  int fGetPageWidth() const { return mPageWidth; }
  int fGetPageHeight() const { return mPageHeight; }
  int fGetTurnType() const { return mTurnType; }
  float fGetTurnSpeed() const { return mTurnSpeed; }
  float fGetTurnTime() const { return mTurnTime; }
  const MRV::MS_VECTOR2& fGetTurnOffset() const { return mTurnOffset; }
  const MRV::MS_TRANSFORM3& fGetGrid() const { return mGrid; }
  MRV::MS_TRANSFORM3* fGetGridTransform() { return &mGrid; }
  int fGetItemCount() { return mItems.fCount(); }
  // The item of that index, or null.
  MRV::MC_BASE* fGetItem(int index) const { return mItems.fAt(index); }
  // Animators of a page turn are running (windows disable their page
  // buttons meanwhile).
  bool fIsTurning() { return mBots.fCount() != 0; }

 protected:
  int mTurnType = MOMENTAL;
  float mTurnSpeed = 0.0f;
  float mTurnTime = 0.0f;
  MRV::MS_VECTOR2 mTurnOffset;
  MRV::MS_TRANSFORM3 mGrid;
  // The grid where it rests while a slide moves it.
  MRV::MS_TRANSFORM3 mRestingGrid;
  MRV::MC_BASE_LIST mItems;
  MRV::MC_BASE_LIST mBots;
  int mShownPage = 0;
  int mCurrentPage = 0;
  int mCols = 0;
  int mRows = 0;
  int mIntervalX = 0;
  int mIntervalY = 0;
  int mPageWidth = 0;
  int mPageHeight = 0;
  int mItemsPerPage = 0;
  int mPageCount = 0;
  // The page-list file, which refusals name.
  std::string mFile;

 private:
  void fReadLayout(const pugi::xml_node& root, const std::string& file);
  // Each side no longer than the screen has room for cells of w x h with
  // their gaps, else refused and one cell used; the shown page kept within
  // the pages there then are.
  void fFitSidesToScreen(int w, int h);
  void fCreateItems(const pugi::xml_node& root);
  bool fIsSliding() const;
  // The turn offset along the axes the turn type slides on.
  MRV::MS_VECTOR2 fSlideOffset() const;
  void fSlideTo(int page);
  // The item indices [begin, end) of a page; false when the page has none.
  bool fPageRange(int page, int& begin, int& end);
  // Sends a pointer message to the items of the shown page in index order;
  // the first item that answers -109, or null.
  MRV::MC_BASE* fFirstToTake(int code, int button);
};

}  // namespace MRV_GF
