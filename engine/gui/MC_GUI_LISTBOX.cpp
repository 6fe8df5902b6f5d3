/*
 * Shows a scrolling list of wide-text items on a background panel. The panel is made in the
 * constructor. At the first fAcquireResources, fBuild makes the font, an optional row picture, the
 * selection picture, the scroller slider and the hit area; later acquisitions only rebind
 * textures. The scroller's value is the first row in view and may be fractional, and its range is
 * kept at 0..(item count - rows shown) by fUpdateScrollRange. Drawing, input and fSetSize all wait
 * for the build. Pointer moves set the focus, a press selects the row under the pointer, and
 * releasing an arrow key moves the selection and scrolls it into view.
 */
#include "engine/gui/MC_GUI_LISTBOX.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/MC_FONT.h"
#include "engine/gui/MC_GUI_PANEL.h"
#include "engine/gui/MC_GUI_SLIDER13.h"
#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_TEXTURE.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"

namespace MRV {

namespace {

// Returned for any index outside the list, so callers always receive a reference.
const std::wstring gNoItem;

constexpr int kFontCapacity = 600;
constexpr float kScrollerSpread = 1.8f;  // the scroller's x as a share of the background width
constexpr float kScrollerDistanceFactor = 0.5f;

// Each picture drawn per row gets its own transform under the control, which fDraw moves to each
// row in turn.
std::unique_ptr<MS_TRANSFORM3> fChildTransform(MS_TRANSFORM3* parent) {
  auto transform = std::make_unique<MS_TRANSFORM3>();
  transform->parent = parent;
  return transform;
}

// After the texture is released the quad points at the default texture, so it never holds a
// released one.
void fUnbind(MC_QUAD* quad) {
  if (!quad) return;
  fGuiReleaseTexture(quad->fGetTexture());
  quad->fSetTexture(fGuiDefaultTexture());
}

}  // namespace

MC_GUI_LISTBOX::MC_GUI_LISTBOX(int id, const std::string& selectionTexture,
                               const std::string& backgroundTexture, const std::string& scrollerTexture,
                               const std::string& fontTexture, const std::string& fontName,
                               float scrollerButtonDistance)
    : MC_GUI_OBJECT(id),
      mSelectionTextureName(selectionTexture),
      mFontTextureName(fontTexture),
      mScrollerTextureName(scrollerTexture),
      mBackgroundTextureName(backgroundTexture),
      mFontName(fontName),
      mScrollerButtonDistance(scrollerButtonDistance) {
  // Both constructors make the background panel at once, because most size queries read it.
  fCreateBackground();
}

MC_GUI_LISTBOX::MC_GUI_LISTBOX(int id) : MC_GUI_OBJECT(id) { fCreateBackground(); }

MC_GUI_LISTBOX::~MC_GUI_LISTBOX() = default;

void MC_GUI_LISTBOX::fCreateBackground() {
  mKind = GK_LISTBOX;
  mBackground = fAddPart(new MC_GUI_PANEL(1, mBackgroundTextureName));
  mBackground->fSetMovable(false);
}

float MC_GUI_LISTBOX::fBackgroundWidth() const { return mBackground->fGetWidth(); }
float MC_GUI_LISTBOX::fBackgroundHeight() const { return mBackground->fGetHeight(); }
float MC_GUI_LISTBOX::fScrollValue() const { return mScroller ? mScroller->fGetValue() : 0.0f; }
// Guards the division in fButtonDown against a row height of 0.
int MC_GUI_LISTBOX::fSafeRowHeight() const { return std::max(1, mRowHeight); }

bool MC_GUI_LISTBOX::fIsScrollerShown() const {
  // A collapsed range means every item fits, and then fDraw leaves the scroller out.
  return mScroller && mScroller->fGetMinimum() != mScroller->fGetMaximum();
}

// ---- settings ----

void MC_GUI_LISTBOX::fSetMarginDivisor(int divisor) { mMarginDivisor = std::max(1, divisor); }

// At least one row: a layout asking for none would divide the height by zero.
void MC_GUI_LISTBOX::fSetVisibleCount(int rows) {
  mRowsShown = std::max(1, rows);
  // The height is divided by the row count: 200 over 4 rows gives rows 50 high.
  mRowHeight = static_cast<int>(fBackgroundHeight() / static_cast<float>(mRowsShown));
  fUpdateScrollRange();
}

void MC_GUI_LISTBOX::fSetRowTexture(const std::string& name, int rows) {
  mRowTextureName = name;
  // 0 selects ALL_ROWS. The row height is not recomputed here; fBuild does that.
  mRowsShown = rows == 0 ? ALL_ROWS : std::max(1, rows);
}

void MC_GUI_LISTBOX::fSetTextColor(uint32_t argb) {
  mTextColor = argb;
  if (mFont) mFont->fSetColor(argb);
}

void MC_GUI_LISTBOX::fSetSliderDistance(int distance) {
  if (!mScroller) return;
  // The scroller's centre goes past the right edge by half its own width plus the distance. A
  // background 200 wide, a scroller 20 wide and a distance of 5 give x = 115.
  const float x = fBackgroundWidth() / 2.0f + mScroller->fGetWidth() / 2.0f + static_cast<float>(distance);
  mScroller->fGetTransform()->fSetPosition(x, 0.0f, 0.0f);
}

float MC_GUI_LISTBOX::fGetSliderDistance() const {
  if (!mScroller) return 0.0f;
  // This is the inverse of fSetSliderDistance, read back from the scroller's current x.
  return mScroller->fGetTransform()->position.x - (fBackgroundWidth() / 2.0f + mScroller->fGetWidth() / 2.0f);
}

// ---- items ----

void MC_GUI_LISTBOX::fAddItem(const std::wstring& text) {
  // Items beyond maxItems are dropped without notice.
  if (mItems.size() >= maxItems) return;
  mItems.push_back(text);
  fUpdateScrollRange();
}

// A null pointer adds an empty item.
void MC_GUI_LISTBOX::fAddItemUtf8(const char* text) { fAddItem(pugi::as_wide(text ? text : "")); }

// The scroll range stays until the next change of the items.
void MC_GUI_LISTBOX::fClear() {
  mItems.clear();
  mSelected = -1;
}

void MC_GUI_LISTBOX::fRemoveLast() {
  if (mItems.empty()) return;
  mItems.pop_back();
  fUpdateScrollRange();
}

void MC_GUI_LISTBOX::fRemoveAt(int index) {
  if (index < 0 || index >= fGetItemCount()) return;
  mItems.erase(mItems.begin() + index);
  fUpdateScrollRange();
}

const std::wstring& MC_GUI_LISTBOX::fGetItem(int index) const {
  if (index < 0 || index >= fGetItemCount()) return gNoItem;
  return mItems[static_cast<size_t>(index)];
}

const wchar_t* MC_GUI_LISTBOX::fGetSelectedText() const {
  if (mSelected < 0 || mSelected >= fGetItemCount()) return nullptr;
  return mItems[static_cast<size_t>(mSelected)].c_str();
}

void MC_GUI_LISTBOX::fSelectByText(const std::wstring& text) {
  for (int i = 0; i < fGetItemCount(); ++i) {
    // The loop does not stop at a match, so the last equal item is selected. With no match the
    // selection is unchanged.
    if (mItems[static_cast<size_t>(i)] == text) mSelected = i;
  }
}

void MC_GUI_LISTBOX::fUpdateScrollRange() {
  if (!mScroller) return;
  const int count = fGetItemCount();
  // The range is 10 - 4 = 6 for 10 items and 4 rows. When every item fits it is 0..0, which hides
  // the scroller.
  mScroller->fSetRange(0.0f, mRowsShown < count ? static_cast<float>(count - mRowsShown) : 0.0f);
}

// ---- resources ----

void MC_GUI_LISTBOX::fAcquireResources() {
  MC_TEXTURE* selection = fGuiTextureForName(mSelectionTextureName);
  MC_TEXTURE* row = fGuiTextureForName(mRowTextureName);
  // The font's page from an atlas when the repository has a frame for it.
  const MS_ATLAS_FRAME font = fGuiFrameForName(mFontTextureName);
  // The background panel is acquired on both paths, before anything reads its size.
  mBackground->fAcquireTree();
  if (mBuilt) {
    mSelectionQuad->fSetTexture(selection);
    if (mRowQuad) mRowQuad->fSetTexture(row);
    if (mFont->fGetSprite()) mFont->fGetSprite()->fRebindFrame(&font);
  } else {
    // The repository is passed only when a font name is set.
    const MC_BORROWED_XML document(mFontName.empty() ? nullptr : mcREPOSITORY, mFontName);
    fBuild(selection, row, document.fChild("font"), font);
  }
  // This runs after fBuild, which is where the scroller is created on the first acquisition.
  mScroller->fAcquireTree();
}

void MC_GUI_LISTBOX::fBuild(MC_TEXTURE* selectionTexture, MC_TEXTURE* rowTexture, pugi::xml_node fontNode,
                            const MS_ATLAS_FRAME& fontPage) {
  mBuilt = true;
  const float width = fBackgroundWidth();
  const float height = fBackgroundHeight();
  // The row height is first taken from the background. A row picture, when one is given, replaces
  // it with the picture's own height.
  mRowHeight = static_cast<int>(height / static_cast<float>(mRowsShown));
  mFont = std::make_unique<MC_FONT>(fontNode, mFontName, fontPage, kFontCapacity);
  mFont->fSetColor(mTextColor);
  if (!mRowQuad && !mRowTextureName.empty()) {
    mRowTransform = fChildTransform(mTransform);
    mRowQuad.reset(fGuiNewSprite(rowTexture, mRowTransform.get()));
    mRowQuad->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    mRowHeight = static_cast<int>(mRowQuad->fGetHeight());
  }
  mSelectionTransform = fChildTransform(mTransform);
  mSelectionQuad.reset(fGuiNewSprite(selectionTexture, mSelectionTransform.get()));
  mSelectionQuad->fSetHotSpot(HS_MID, 0.0f, 0.0f);

  // The scroller's strip is looked at only for its cell size: its buttons
  // stick out half a cell above and below the background.
  MC_TEXTURE* strip = fGuiTextureForName(mScrollerTextureName);
  // Half of one cell is the strip width divided by twice the cell count. A missing strip counts as
  // width 0.
  const int halfCell = (strip ? strip->fGetSize().x : 0) / (2 * MC_GUI_SLIDER13::CELL_COUNT);
  const float x = static_cast<float>(width / static_cast<double>(kScrollerSpread));
  // The scroller's ends lie half a cell beyond the top and bottom of the background.
  const float reach = height * 0.5f + static_cast<float>(halfCell);
  mScroller = fAddPart(new MC_GUI_SLIDER13(2, mScrollerTextureName, MS_VECTOR2(x, -reach),
                                           MS_VECTOR2(x, reach), width / static_cast<float>(mMarginDivisor),
                                           kScrollerDistanceFactor, 0.0f, 0.0f, 1.0f, 0.0f));
  if (!mScrollerTextureName.empty()) fGuiReleaseTexture(strip);
  // The hit area covers the background exactly and follows the panel's transform.
  mHitArea = std::make_unique<MS_HIT_AREA>(HA_RECTANGLE, mBackground->fGetTransform(), width, height);
  // Moves the scroller so it sits just outside the background's right edge.
  fSetSliderDistance(0);
  // Items given before the build (a layout's list) need their range now.
  fUpdateScrollRange();
}

void MC_GUI_LISTBOX::fReleaseResources() {
  fUnbind(mSelectionQuad.get());
  fUnbind(mRowQuad.get());
  // The font's texture is swapped only when the font has a sprite to draw with.
  if (mFont && mFont->fGetSprite()) {
    fGuiReleaseTexture(mFont->fGetTexture());
    mFont->fSetTexture(fGuiDefaultTexture());
  }
  mBackground->fReleaseTree();
  // The scroller exists only after a build, so it is checked here.
  if (mScroller) mScroller->fReleaseTree();
}

void MC_GUI_LISTBOX::fSetSize(int width, int height) {
  if (!mBuilt) return;
  mHitArea->fSetWidth(static_cast<float>(width));
  mHitArea->fSetHeight(static_cast<float>(height));
  // Integer division: 150 over 4 rows gives rows 37 high.
  mRowHeight = height / mRowsShown;
  mBackground->fSetSize(width, height);
  mScroller->fSetRadius(static_cast<float>(width / mMarginDivisor));
  // With a width of 200 and a divisor of 10, the radius is 20 and the scroller's x is 100 - 20 =
  // 80. A height of 160 places its ends at y = -64 and 64.
  const float x = width * 0.5f - static_cast<float>(width / mMarginDivisor);
  const MS_VECTOR2 top(x, -height * 0.5f + static_cast<float>(height / mMarginDivisor));
  const MS_VECTOR2 bottom(x, height * 0.5f - static_cast<float>(height / mMarginDivisor));
  mScroller->fRelayout(top, bottom);
  if (mFont) {
    const float lineHeight = static_cast<float>(mFont->fGetLineHeight());
    for (MC_QUAD* quad : {mSelectionQuad.get(), mRowQuad.get()}) {
      if (!quad) continue;
      // Both row pictures are stretched to the new width and one font line high.
      quad->fSetSize(static_cast<float>(width), lineHeight);
      quad->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    }
  }
  fUpdateScrollRange();
}

// ---- drawing ----

void MC_GUI_LISTBOX::fDraw() {
  if (!mBuilt) return;
  mBackground->fDraw();
  const float width = fBackgroundWidth();
  const float height = fBackgroundHeight();
  const MS_TRANSFORM3 background = mBackground->fGetTransform()->fGetWorld(false, false, false);
  float tx = background.position.x;
  float ty = background.position.y;
  if (mFont) {
    // The text starts one margin share inside the background's left edge.
    tx -= width * 0.5f - width / static_cast<float>(mMarginDivisor);
    // The first line starts at the top of the background, with the font line centred in the first
    // row.
    ty -=
        height * 0.5f - static_cast<float>(mRowHeight / 2) + static_cast<float>(mFont->fGetLineHeight() / 2);
  }
  const float v = fScrollValue();
  // The first row drawn is the whole part of the scroll value.
  const int first = static_cast<int>(v);
  // Worked in double: a layout may ask for as many rows as an int holds, and
  // the end of the rows in view is never past the items.
  const int end = static_cast<int>(std::min(static_cast<double>(fGetItemCount()),
                                            static_cast<double>(v) + static_cast<double>(mRowsShown)));
  // With v = 2.5, 4 rows and 10 items, rows 2 through 5 are drawn, and row 2 starts half a row
  // above the top.
  for (int i = first; i < end; ++i) {
    // The row's top is measured from the top of the view and moves with the fractional scroll.
    const float rowTop = (static_cast<float>(i) - v) * static_cast<float>(mRowHeight);
    // y is the row's centre measured from the control's centre, where the centred row and
    // selection pictures are placed.
    const float y = rowTop - height * 0.5f + static_cast<float>(mRowHeight / 2);
    if (mRowQuad) {
      mRowTransform->fSetPosition(0.0f, y, 0.0f);
      mRowQuad->fDrawWorld();
    }
    // The selection is drawn over the row picture and under the text.
    if (i == mSelected) {
      mSelectionTransform->fSetPosition(0.0f, y, 0.0f);
      mSelectionQuad->fDrawWorld();
    }
    if (mFont) {
      mFont->fDrawTextW(static_cast<int>(tx) + mLeftMargin, static_cast<int>(rowTop + ty) + mUpperMargin,
                        mItems[static_cast<size_t>(i)].c_str());
    }
  }
  // The scroller is drawn last, only when there is something to scroll.
  if (fIsScrollerShown()) mScroller->fDraw();
}

// ---- input ----

MS_GUI_EVENT* MC_GUI_LISTBOX::fUpdate() { return nullptr; }

MS_GUI_EVENT* MC_GUI_LISTBOX::fPointerMove() {
  mEvent.type = GE_NONE;
  if (!mBuilt) return nullptr;
  // The scroller handles the move first, and its event type becomes the list's report.
  if (MS_GUI_EVENT* record = mScroller->fPointerMove()) mEvent.type = record->type;
  // Focus is kept while the pointer is over the list or the scroller holds the focus, so a drag
  // that leaves the list still reaches the scroller.
  mFocused = fPointerIn(mHitArea.get()) || mScroller->fIsFocused();
  return fReport(mEvent.type);
}

MS_GUI_EVENT* MC_GUI_LISTBOX::fButtonDown() {
  mEvent.type = GE_NONE;
  if (!mBuilt || !mFocused) return nullptr;
  // A press the scroller handles is reported as the scroller's event and never changes the
  // selection.
  if (MS_GUI_EVENT* record = mScroller->fButtonDown()) return fReport(record->type);
  if (!fKeyPressed(1) || !fPointerIn(mHitArea.get())) return nullptr;
  const float dy = static_cast<float>(fPointerY()) - mTransform->fGetWorld(false, false, false).position.y;
  // The offset from the top of the list is divided by the row height and the scroll value is
  // added. A list 200 high with rows 50 high, a pointer 30 above centre and a scroll of 2 give
  // (100 - 30) / 50 + 2 = 3.4, which is item 3.
  const int index = static_cast<int>(
      (fBackgroundHeight() * 0.5f + dy) / static_cast<float>(fSafeRowHeight()) + fScrollValue());
  // Below the last item (an empty list included) the last one is taken.
  mSelected = static_cast<unsigned>(index) < mItems.size() ? index : fGetItemCount() - 1;
  return fReport(GE_DOWN);
}

void MC_GUI_LISTBOX::fSelectNext() {
  const int last = fGetItemCount() - 1;
  // The selection stops at the last item. On an empty list it becomes -1.
  mSelected = mSelected >= last ? last : mSelected + 1;
  // When the selection passes the bottom of the view, the list scrolls down one row.
  if (static_cast<float>(mSelected) - fScrollValue() >= static_cast<float>(mRowsShown)) mScroller->fStep(1);
  const float offset = static_cast<float>(mSelected) - fScrollValue();
  // A selection above the view, left there by earlier scrolling, pulls the view back up to it.
  if (offset < 0.0f) mScroller->fStep(static_cast<int>(offset));
}

void MC_GUI_LISTBOX::fSelectPrevious() {
  mSelected = mSelected <= 0 ? 0 : mSelected - 1;
  // When the selection goes above the view, the list scrolls up one row.
  if (static_cast<float>(mSelected) - fScrollValue() < 0.0f) mScroller->fStep(-1);
  const float offset = static_cast<float>(mSelected) - fScrollValue();
  // A selection below the view, left there by earlier scrolling, pulls the view down to it.
  if (offset > static_cast<float>(mRowsShown - 1)) mScroller->fStep(static_cast<int>(offset));
}

// The arrow keys act when they are let go, while the pointer is over the list
// or its scroller, and keep the selected row in view.
MS_GUI_EVENT* MC_GUI_LISTBOX::fButtonUp() {
  mEvent.type = GE_NONE;
  if (!mBuilt || !mFocused) return nullptr;
  if (MS_GUI_EVENT* record = mScroller->fButtonUp()) {
    mEvent.type = record->type;
  } else if (fKeyReleased(KEY_DOWN)) {
    fSelectNext();
    // The scroller's fill is refreshed because the steps above changed its value.
    mScroller->fUpdateFill();
  } else if (fKeyReleased(KEY_UP)) {
    fSelectPrevious();
    mScroller->fUpdateFill();
  }
  return fReport(mEvent.type);
}

}  // namespace MRV
