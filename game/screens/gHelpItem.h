#pragma once

#include "framework/G_PAGES_GUI_ITEM.h"

namespace game {

// One help page: a GUI layout of its own (translated when read) and the size
// of its cell. Made and owned by the help page list.
class gHelpItem : public MRV_GF::G_PAGES_GUI_ITEM {
 public:
  // Attribute "size" ("w h") and child "GUI"; both optional.
  gHelpItem(const pugi::xml_node& element, int index);
  ~gHelpItem() override;
};

}  // namespace game
