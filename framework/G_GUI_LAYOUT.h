#pragma once

#include <pugixml.hpp>

namespace MRV {
class MC_GUI_OBJECT;
class MC_GUI_ROOT;
}  // namespace MRV

// The GUI layout reader: turns a layout element of a window or list-item file
// into a tree of GUI controls. Stateless free functions; the caller owns what
// they build. Control element names and layout names compare without case,
// attribute and property names exactly.
namespace MRV_GF {

// Empties the root, then builds every child of the chosen layout element at
// its top level. Without a name the node itself is the layout; with one it is
// the first child whose NAME matches without case, else the first child.
void fLoadGuiLayout(MRV::MC_GUI_ROOT& gui, const pugi::xml_node& node, const char* layoutName);
// One control with its common properties, nested controls and scripts; null
// for an unknown element name or a missing required attribute.
MRV::MC_GUI_OBJECT* fCreateGuiControl(const pugi::xml_node& element);
// ENABLE, VISIBLE, TRANSFORM, SIZE, POSITION, CONTEXT and SCRIPTS, in that order.
void fReadGuiCommon(MRV::MC_GUI_OBJECT* control, const pugi::xml_node& element);

}  // namespace MRV_GF
