#pragma once

#include "engine/gui/MC_GUI_LAYOUT.h"

namespace MRV {

// A layout that runs its visible children top to bottom, or bottom to top
// when its own anchor lies in the bottom row (HS_DL, HS_MD, HS_DR); each
// child sits at the left, middle or right of the box by its anchor's column.
class MC_GUI_VBOX_LAYOUT : public MC_GUI_LAYOUT {
 public:
  using MC_GUI_LAYOUT::MC_GUI_LAYOUT;

  void fArrange(bool even, int layoutAnchor) override;
};

}  // namespace MRV
