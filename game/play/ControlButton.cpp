/*
 * Builds the gameplay's control button from the "BUTTON5" child of a layout node and hangs its
 * transform under the given parent.
 */
#include "game/play/ControlButton.h"

#include <pugixml.hpp>

#include "framework/G_GUI_LAYOUT.h"

namespace game {

std::unique_ptr<MRV::MC_GUI_BUTTON5> fReadControlButton(const pugi::xml_node& root,
                                                        MRV::MS_TRANSFORM3& parent) {
  const pugi::xml_node element = root.child("BUTTON5");
  if (!element) return nullptr;
  MRV::MC_GUI_OBJECT* built = MRV_GF::fCreateGuiControl(element);
  // The layout factory can build other control types; anything that is not a button is deleted, so
  // the caller gets null and owns nothing.
  auto* button = dynamic_cast<MRV::MC_GUI_BUTTON5*>(built);
  if (button == nullptr) {
    delete built;
    return nullptr;
  }
  button->fGetTransform()->parent = &parent;
  return std::unique_ptr<MRV::MC_GUI_BUTTON5>(button);
}

}  // namespace game
