#pragma once

namespace MRV {
class MC_RENDERER;
}

// The real renderer with the recording device factory installed, set as
// mcRENDERER for the object's life; on the way out the renderer is released
// and the factory put back. The device itself is made by fCreateDevice, so
// tests that follow device creation can make it when they choose.
class RecordingRendererScope {
 public:
  RecordingRendererScope();
  ~RecordingRendererScope();
  RecordingRendererScope(const RecordingRendererScope&) = delete;
  RecordingRendererScope& operator=(const RecordingRendererScope&) = delete;

  // True when the renderer made its (recording) device.
  bool fCreateDevice();

  MRV::MC_RENDERER* const renderer;
};
