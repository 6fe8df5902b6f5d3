#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MS_HIT_AREA.h"
#include "engine/render/MS_ATLAS_FRAME.h"

namespace MRV {

class MC_FONT;
class MC_GUI_PANEL;
class MC_GUI_SLIDER13;
class MC_QUAD;
class MC_TEXTURE;

// A scrollable list of wide texts, one per row, over a background panel, with
// the selected row highlighted, an optional picture behind every row and a
// vertical 13-cell slider as scroller, shown only when there are more items
// than rows. Rows are selected by clicking or with the Up and Down keys. The
// panel and the scroller are its parts, not tree children: the list box
// passes input and resources on to them itself, and the let-go of its tree
// reaches them. Owns them, its font, its two row pictures and its hit area;
// font, pictures and scroller are built at the first resource acquisition.
class MC_GUI_LISTBOX : public MC_GUI_OBJECT {
 public:
  static constexpr int KEY_UP = 38;
  static constexpr int KEY_DOWN = 40;
  static constexpr int ALL_ROWS = 99999;

  MC_GUI_LISTBOX(int id, const std::string& selectionTexture, const std::string& backgroundTexture,
                 const std::string& scrollerTexture, const std::string& fontTexture,
                 const std::string& fontName, float scrollerButtonDistance);
  explicit MC_GUI_LISTBOX(int id);
  ~MC_GUI_LISTBOX() override;

  MS_GUI_EVENT* fUpdate() override;
  MS_GUI_EVENT* fButtonUp() override;
  MS_GUI_EVENT* fButtonDown() override;
  MS_GUI_EVENT* fPointerMove() override;
  void fDraw() override;
  void fSetSize(int width, int height) override;
  void fAcquireResources() override;
  void fReleaseResources() override;

  void fSetLeftMargin(int margin) { mLeftMargin = margin; }
  void fSetUpperMargin(int margin) { mUpperMargin = margin; }
  void fSetMarginDivisor(int divisor);
  void fSetVisibleCount(int rows);
  void fSetRowTexture(const std::string& name, int rows);
  void fSetTextColor(uint32_t argb);
  void fSetSliderDistance(int distance);
  float fGetSliderDistance() const;

  void fAddItem(const std::wstring& text);
  void fAddItemUtf8(const char* text);
  void fClear();
  void fRemoveLast();
  void fRemoveAt(int index);
  // Empty for an index outside the list.
  const std::wstring& fGetItem(int index) const;
  // Null when nothing is selected.
  const wchar_t* fGetSelectedText() const;
  // The last item equal to the text; without one the selection stays.
  void fSelectByText(const std::wstring& text);
  void fUpdateScrollRange();

  int fGetItemCount() const { return static_cast<int>(mItems.size()); }
  int fGetSelected() const { return mSelected; }
  void fSetSelected(int index) { mSelected = index; }
  int fGetVisibleCount() const { return mRowsShown; }
  int fGetRowHeight() const { return mRowHeight; }
  int fGetMarginDivisor() const { return mMarginDivisor; }
  uint32_t fGetTextColor() const { return mTextColor; }
  bool fIsBuilt() const { return mBuilt; }
  MC_GUI_PANEL* fGetBackground() const { return mBackground; }
  MC_GUI_SLIDER13* fGetScroller() const { return mScroller; }
  MC_FONT* fGetFont() const { return mFont.get(); }
  MC_QUAD* fGetSelectionQuad() const { return mSelectionQuad.get(); }
  MC_QUAD* fGetRowQuad() const { return mRowQuad.get(); }
  const MS_HIT_AREA* fGetHitArea() const { return mHitArea.get(); }
  // Whether the scroller shows: more items than rows.
  bool fIsScrollerShown() const;

  // Adding stops at this count (the layout's MAX_ROW).
  uint32_t maxItems = 0xFFFFFFFFu;

 private:
  void fBuild(MC_TEXTURE* selectionTexture, MC_TEXTURE* rowTexture, pugi::xml_node fontNode,
              const MS_ATLAS_FRAME& fontPage);
  void fCreateBackground();
  float fBackgroundWidth() const;
  float fBackgroundHeight() const;
  float fScrollValue() const;
  // Row height at least 1, so a click never divides by zero.
  int fSafeRowHeight() const;
  void fSelectNext();
  void fSelectPrevious();

  std::string mRowTextureName;
  std::string mSelectionTextureName;
  std::string mFontTextureName;
  std::string mScrollerTextureName;
  std::string mBackgroundTextureName;
  std::string mFontName;
  std::unique_ptr<MS_HIT_AREA> mHitArea;
  bool mBuilt = false;
  int mRowsShown = 3;
  int mSelected = 0;
  int mMarginDivisor = 20;
  int mRowHeight = 0;
  // Parts, owned through the base.
  MC_GUI_PANEL* mBackground = nullptr;
  MC_GUI_SLIDER13* mScroller = nullptr;
  std::unique_ptr<MC_FONT> mFont;
  uint32_t mTextColor = 0xff000000u;
  std::unique_ptr<MS_TRANSFORM3> mSelectionTransform, mRowTransform;
  std::unique_ptr<MC_QUAD> mSelectionQuad, mRowQuad;
  float mScrollerButtonDistance = 1.5f;
  std::vector<std::wstring> mItems;
  int mLeftMargin = 0;
  int mUpperMargin = 0;
};

}  // namespace MRV
