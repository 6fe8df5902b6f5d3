#pragma once

#include <X11/Xlib.h>

#include "engine/platform/MR_WINDOW_TYPES.h"

// The window system's own side of an SDL window, for the platform's files that
// ask X11 for what SDL has no call for. Only the platform includes this: it
// brings in Xlib's names.
namespace MRV {

// The X11 connection and window behind an SDL window; false under another
// driver (which SDL is not asked, as it would leave an error behind).
bool fX11WindowOf(MT_WINDOW_HANDLE handle, Display*& display, Window& window);

}  // namespace MRV
