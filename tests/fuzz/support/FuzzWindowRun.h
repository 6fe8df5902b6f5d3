#pragma once

#include <string>

class FuzzPointer;
namespace MRV_GF {
class G_WINDOW_MANAGER;
}

// One window of the manager through its life as the game runs it, under the
// pointer: its resources load, it opens, is updated, drawn, pointed at,
// clicked and typed into at every point of the sweep, is refreshed, closes
// over 16 frames and unloads.
void fRunFuzzWindow(MRV_GF::G_WINDOW_MANAGER& windows, const std::string& name, FuzzPointer& pointer);
