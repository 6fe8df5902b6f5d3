#pragma once

#include <memory>

#include "engine/gui/MC_GUI_BUTTON5.h"

namespace pugi {
class xml_node;
}

namespace MRV {
struct MS_TRANSFORM3;
}

namespace game {

// The "BUTTON5" element of an in-game control's file, built by the GUI
// layout reader and hung under the control's place; null when the element
// is missing or is not a five-state button.
std::unique_ptr<MRV::MC_GUI_BUTTON5> fReadControlButton(const pugi::xml_node& root,
                                                        MRV::MS_TRANSFORM3& parent);

}  // namespace game
