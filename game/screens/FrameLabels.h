#pragma once

#include <string>

namespace MRV {
class MC_GUI_ROOT;
class MC_GUI_WLABEL;
}  // namespace MRV

// Small pieces the frame windows of the lists share.
namespace game {

// The control of that id when it is a wide label, else null.
MRV::MC_GUI_WLABEL* fFindWideLabel(const MRV::MC_GUI_ROOT* gui, int id);
// A count as whole digits: a million is "1000000", never "1e+06".
std::wstring fCountText(unsigned long long count);
// Adds the frame step; true, and back to 0, once a second has gathered.
bool fSecondPassed(float& elapsed);

}  // namespace game
