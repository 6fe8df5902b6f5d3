#pragma once

namespace MRV {
class MC_GUI_OBJECT;
class MC_STRING_TABLE;
}  // namespace MRV

namespace MRV_GF {

// Every wide label of the tree, depth first, takes the text table's value of
// its own text as its text: layouts name text keys, never shown text. Narrow
// labels are left as they are. Null does nothing. Windows, page items and
// tutorial panels call it once, after their layout is read.
void fLocalizeGuiTree(MRV::MC_GUI_OBJECT* control, const MRV::MC_STRING_TABLE& texts);

}  // namespace MRV_GF
