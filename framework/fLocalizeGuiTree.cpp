/*
 * Walks a GUI tree recursively, swapping each wide label's key text for the table's text.
 */
#include "framework/fLocalizeGuiTree.h"

#include <pugixml.hpp>

#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/resources/MC_STRING_TABLE.h"

namespace MRV_GF {

void fLocalizeGuiTree(MRV::MC_GUI_OBJECT* control, const MRV::MC_STRING_TABLE& texts) {
  if (control == nullptr) return;
  if (control->fGetKind() == MRV::GK_WLABEL) {
    auto* label = static_cast<MRV::MC_GUI_WLABEL*>(control);
    // The wide text becomes UTF-8 to look up the key, and the table's wide value replaces it.
    label->fSetText(texts.fGetWideText(pugi::as_utf8(label->fGetText())));
  }
  for (MRV::MC_GUI_OBJECT* child : control->fGetChildren()) fLocalizeGuiTree(child, texts);
}

}  // namespace MRV_GF
