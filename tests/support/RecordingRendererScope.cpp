/*
 * Builds the real renderer on the recording factory and sets it as the global mcRENDERER; the
 * destructor undoes both in reverse order.
 */
#include "tests/support/RecordingRendererScope.h"

#include "engine/render/MC_RENDERER.h"
#include "tests/support/RecordingDevice.h"

namespace {

// The factory must be in place before the renderer exists.
MRV::MC_RENDERER* fNewRendererOnRecorder() {
  RecordingFactory::fInstall();
  return new MRV::MC_RENDERER();
}

}  // namespace

RecordingRendererScope::RecordingRendererScope() : renderer(fNewRendererOnRecorder()) {
  MRV::mcRENDERER = renderer;
}

RecordingRendererScope::~RecordingRendererScope() {
  renderer->fRelease();
  delete renderer;
  MRV::mcRENDERER = nullptr;
  RecordingFactory::fUninstall();
}

// The renderer reports success as 1; no window is passed.
bool RecordingRendererScope::fCreateDevice() { return renderer->fCreateDevice(nullptr, 0.1f, 0.0f) == 1; }
