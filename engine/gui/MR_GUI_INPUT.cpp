/*
 * Reads the pointer and key edges from the current input state, falling back to a static origin
 * point and no edges without one.
 */
#include "engine/gui/MR_GUI_INPUT.h"

#include "engine/platform/MC_INPUT.h"

namespace MRV {

namespace {
const MS_POINT2I gNowhere;
}

const MS_POINT2I& fGuiInputPointer() { return gCurrentInput ? gCurrentInput->fGetPointer() : gNowhere; }

bool fGuiInputKeyPressed(int key) { return gCurrentInput && gCurrentInput->fIsKeyPressed(key); }

bool fGuiInputKeyReleased(int key) { return gCurrentInput && gCurrentInput->fIsKeyReleased(key); }

}  // namespace MRV
