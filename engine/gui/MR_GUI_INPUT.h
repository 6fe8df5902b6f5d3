#pragma once

#include "engine/core/MS_POINT2I.h"

namespace MRV {

// The input state as the stand-alone controls (which are not part of a
// control tree) read it: the current input state's pointer, and the key edges
// of this frame. Without an input state the pointer is a fixed (0, 0) and no
// key changes.
const MS_POINT2I& fGuiInputPointer();
bool fGuiInputKeyPressed(int key);
bool fGuiInputKeyReleased(int key);

}  // namespace MRV
