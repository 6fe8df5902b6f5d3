#include "game/screens/gPages_Trophy.h"

#include <algorithm>

#include "game/screens/gItem_Trophy.h"

namespace game {

MRV::MC_BASE* gPages_Trophy::fCreateItem(const pugi::xml_node& element, int index) {
  return new gItem_Trophy(element, index);
}

void gPages_Trophy::fDrawPage(int page) {
  const int count = mItems.fCount();
  const int begin = page * mItemsPerPage;
  if (begin < 0 || begin >= count) return;
  const int end = std::min(begin + mItemsPerPage, count);
  for (const int code : {MSG_DRAW_IMAGE, MSG_DRAW_ICON, MSG_DRAW_TEXT})
    for (int i = begin; i < end; ++i) mItems.fAt(i)->fMessage(code, 0, 0, 0, nullptr);
}

}  // namespace game
