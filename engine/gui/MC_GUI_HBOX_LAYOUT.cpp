/*
 * Lays the children out in a row through the shared run routine, reversed when the anchor lies in
 * the right column.
 */
#include "engine/gui/MC_GUI_HBOX_LAYOUT.h"

#include "engine/render/MC_QUAD.h"

namespace MRV {

void MC_GUI_HBOX_LAYOUT::fArrange(bool even, int layoutAnchor) {
  fArrangeRun(even, layoutAnchor == HS_UR || layoutAnchor == HS_MR || layoutAnchor == HS_DR, true);
}

}  // namespace MRV
