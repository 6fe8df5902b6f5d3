#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/MS_DELEGATE.h"
#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_RENDERER.h"
#include "tests/support/BatchVertices.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/RecordingRendererScope.h"

// Test-side helpers for the bars, check boxes, two-state buttons, layouts and
// scroll bar: delegates that log their calls, the cell a one-row strip shows,
// and a renderer on a recording device whose batched vertices can be read.
namespace gui2test {

struct Fired {
  std::string slot;
  void* target;
  void* argument;
};

inline std::vector<Fired>& fFiredLog() {
  static std::vector<Fired> log;
  return log;
}

inline std::vector<std::string> fFiredSlots() {
  std::vector<std::string> slots;
  for (const Fired& f : fFiredLog()) slots.push_back(f.slot);
  return slots;
}

template <const char* Slot>
int fRecordFired(void* target, void* argument) {
  fFiredLog().push_back({Slot, target, argument});
  return 0;
}

inline constexpr char kEnter[] = "enter", kLeave[] = "leave", kDown[] = "down", kUp[] = "up",
                      kFilled[] = "filled", kPress[] = "press", kClick[] = "click",
                      kRightClick[] = "right click", kRelease[] = "release";

// A delegate that logs under Slot; object is what a call without argument gets.
template <const char* Slot>
MRV::MS_DELEGATE* fNewRecorder(void* object = nullptr) {
  return MRV::fNewDelegate(&fRecordFired<Slot>, Slot, object);
}

// The column of a one-row strip of `cells` cells that vertex 0's u falls in.
inline int fShownCell(const MRV::MS_VERTEX& v, int cells) {
  return static_cast<int>(std::floor(v.u * static_cast<float>(cells) + 0.001f));
}
inline int fShownCell(const MRV::MC_QUAD* sprite, int cells) {
  return fShownCell(*sprite->fGetVertex(0), cells);
}

// A renderer over a recording device, with a frame begun: controls draw into
// its batch, and fDrawn ends the frame and gives the batched vertices.
class RecordingRenderer {
 public:
  RecordingRenderer() {
    ok = scope.fCreateDevice();
    device = RecordingDevice::gLast;
    ok = ok && renderer->fBeginFrame() == 1;
  }
  RecordingRenderer(const RecordingRenderer&) = delete;
  RecordingRenderer& operator=(const RecordingRenderer&) = delete;

  // Ends the frame (drawing the batch) and starts the next one.
  std::vector<MRV::MS_VERTEX> fDrawn() {
    const int count = renderer->fGetBatchVertexCount();
    renderer->fEndFrame();
    std::vector<MRV::MS_VERTEX> out;
    if (count > 0 && device && device->mStream) {
      out = rendertest::fBatchVertices(device->mStream, count);
    }
    renderer->fBeginFrame();
    return out;
  }

  RecordingRendererScope scope;
  MRV::MC_RENDERER* const renderer = scope.renderer;
  RecordingDevice* device = nullptr;
  bool ok = false;
};

}  // namespace gui2test
