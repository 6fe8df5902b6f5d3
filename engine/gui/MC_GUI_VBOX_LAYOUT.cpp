/*
 * Stacks visible children in a column, reversed when the layout's anchor lies in the bottom row.
 */
#include "engine/gui/MC_GUI_VBOX_LAYOUT.h"

#include "engine/render/MC_QUAD.h"

namespace MRV {

void MC_GUI_VBOX_LAYOUT::fArrange(bool even, int layoutAnchor) {
  fArrangeRun(even, layoutAnchor == HS_DL || layoutAnchor == HS_MD || layoutAnchor == HS_DR, false);
}

}  // namespace MRV
