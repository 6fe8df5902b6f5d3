#pragma once

#include "engine/gui/MC_GUI_LAYOUT.h"

namespace MRV {

// A layout that runs its visible children left to right, or right to left
// when its own anchor lies in the right column (HS_UR, HS_MR, HS_DR); each
// child sits at the top, middle or bottom of the box by its anchor's row.
class MC_GUI_HBOX_LAYOUT : public MC_GUI_LAYOUT {
 public:
  using MC_GUI_LAYOUT::MC_GUI_LAYOUT;

  void fArrange(bool even, int layoutAnchor) override;
};

}  // namespace MRV
