#include "tests/support/GpuRendererTest.h"

#include <cmath>

int GpuRendererTest::fX(float x) { return static_cast<int>(std::lround(x * 1024.0f / 1025.0f)); }
int GpuRendererTest::fY(float y) { return static_cast<int>(std::lround(y * 768.0f / 769.0f)); }

void GpuRendererTest::fStartRenderer(int width, int height) {
  context = std::make_unique<GlTestContext>(width, height);
  ASSERT_TRUE(context->fOk());
  renderer = new MRV::MC_RENDERER();
  MRV::mcRENDERER = renderer;
  ASSERT_EQ(renderer->fCreateDevice(context->fHandle(), 0.1f, 0.0f), 1);
  device = renderer->fGetDevice();
  // Presenting need not sleep out a refresh in tests.
  device->fSetPresentPacing(false);
}

void GpuRendererTest::fStopRenderer() {
  if (renderer) {
    renderer->fRelease();
    delete renderer;
    renderer = nullptr;
    device = nullptr;
    MRV::mcRENDERER = nullptr;
  }
  context.reset();
}

GlPixels GpuRendererTest::fDrawn() {
  // The frame's drawing so far goes to the device, to be read back.
  renderer->fDrawHeld();
  return GlPixels::fRead(device);
}
