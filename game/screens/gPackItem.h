#pragma once

#include <string>

#include "framework/G_PAGES_GUI_ITEM.h"

namespace game {

// One tile of the pack list, its index the pack's id: a small GUI of its own
// that shows the pack open (its open look, its stars over its most) or closed
// (its closed look, the stars it needs), and a highlight on the newest open
// pack. A click on it is a press and a release of one button (left or right)
// both inside its box. Owned by the pack list.
class gPackItem : public MRV_GF::G_PAGES_GUI_ITEM {
 public:
  // The controls of the tile's layout.
  static constexpr int ID_HIGHLIGHT = 1;
  static constexpr int ID_CLOSED_LOOK = 2;
  static constexpr int ID_STARS_TO_PASS = 3;
  static constexpr int ID_OPEN_LOOK = 4;
  static constexpr int ID_STARS = 5;
  static constexpr int ID_HIDDEN = 7;
  // Beside the stars a closed pack needs.
  static constexpr int ID_STARS_NEEDED_ICON = 8;
  // Beside a closed pack's price where packs are sold.
  static constexpr int ID_PRICE_ICON = 9;
  // Beside an open pack's stars.
  static constexpr int ID_STARS_ICON = 10;

  gPackItem(const pugi::xml_node& element, int index);
  ~gPackItem() override;

  void fUpdate() override;
  // A press inside the tile's box, edges included, is held until the release
  // of its button; 0.
  int fButtonDown(int button) override;
  // -109 when the release of the held press's button comes with the pointer
  // in the box; any release of that button ends the press.
  int fButtonUp(int button) override;
  void fCancelPress() override;

  void fSetStarsToPassText(const std::wstring& text);
  void fSetStarsText(const std::wstring& text);
  void fShowImage(int id, bool show);
  void fSetOpen(bool open);

  bool fIsOpen() const { return mOpen; }

 private:
  void fSetLabel(int id, const std::wstring& text);
  bool fPointerInBox() const;

  bool mOpen = false;
  // The button whose press began on the tile and is still held; 0 for none.
  int mPressedButton = 0;
};

}  // namespace game
