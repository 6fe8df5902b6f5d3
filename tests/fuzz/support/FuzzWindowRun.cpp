/*
 * Runs one window of the manager through loading, opening, a pointer sweep, refreshing, closing
 * and unloading, in that order.
 */
#include "tests/fuzz/support/FuzzWindowRun.h"

#include "framework/G_WINDOW_MANAGER.h"
#include "tests/fuzz/support/FuzzPointer.h"

void fRunFuzzWindow(MRV_GF::G_WINDOW_MANAGER& windows, const std::string& name, FuzzPointer& pointer) {
  windows.fLoadResources(name);
  windows.fShow(name, false);
  // One frame, used both as the sweep's step and for the closing frames.
  const auto update = [&windows] {
    windows.fUpdate();
    windows.fDraw();
  };
  pointer.fSweep({update, [&windows] { windows.fPointerMove(); }, [&windows] { windows.fButtonDown(1); },
                  [&windows] { windows.fButtonUp(1); }});
  windows.fRefreshAll();
  windows.fHideAll();
  // The 16 frames after hiding let the close finish before the window unloads.
  for (int frame = 0; frame < 16; ++frame) update();
  windows.fUnloadAll(true);
}
