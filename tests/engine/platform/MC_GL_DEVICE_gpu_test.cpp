#include <gtest/gtest.h>

#include "engine/platform/MC_GL_DEVICE.h"
#include "tests/support/GlTestContext.h"

using namespace MRV;

TEST(GlDevice, ClearFillsTheBackBuffer) {
  GlTestContext context(64, 48);
  ASSERT_TRUE(context.fOk());
  MS_PRESENT_PARAMS params;
  MC_GL_DEVICE* device = MC_GL_DEVICE::fCreate(context.fHandle(), params);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->fBeginScene(), DEV_OK);
  EXPECT_EQ(device->fClear(CLEAR_TARGET | CLEAR_ZBUFFER, 0xff446688u, 1.0f, 0), DEV_OK);
  GlPixels pixels = GlPixels::fRead(device);
  EXPECT_EQ(pixels.width, 64);
  EXPECT_EQ(pixels.height, 48);
  EXPECT_EQ(pixels.fRgb(0, 0), 0x446688u);
  EXPECT_EQ(pixels.fRgb(63, 47), 0x446688u);
  delete device;
}

TEST(GlDevice, ABackBufferOfAnotherSizeThanTheWindowKeepsItsOwnSize) {
  GlTestContext context(320, 200);
  ASSERT_TRUE(context.fOk());
  MS_PRESENT_PARAMS params;
  params.backBufferWidth = 100;
  params.backBufferHeight = 50;
  MC_GL_DEVICE* device = MC_GL_DEVICE::fCreate(context.fHandle(), params);
  ASSERT_NE(device, nullptr);
  device->fSetPresentPacing(false);
  int w = 0, h = 0;
  device->fGetBackBufferSize(w, h);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 50);
  ASSERT_EQ(device->fBeginScene(), DEV_OK);
  device->fClear(CLEAR_TARGET, 0xff00ff00u, 1.0f, 0);
  GlPixels pixels = GlPixels::fRead(device);
  EXPECT_EQ(pixels.width, 100);
  EXPECT_EQ(pixels.fRgb(99, 49), 0x00ff00u);
  EXPECT_EQ(device->fEndScene(), DEV_OK);
  EXPECT_EQ(device->fPresent(), DEV_OK);
  // A reset to the window's own size draws straight into the window again.
  params.backBufferWidth = params.backBufferHeight = 0;
  EXPECT_EQ(device->fReset(params), DEV_OK);
  device->fGetBackBufferSize(w, h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  delete device;
}

TEST(GlDevice, LostDeviceRefusesScenesUntilReset) {
  GlTestContext context(32, 32);
  ASSERT_TRUE(context.fOk());
  MC_GL_DEVICE* device = MC_GL_DEVICE::fCreate(context.fHandle(), MS_PRESENT_PARAMS());
  ASSERT_NE(device, nullptr);
  device->fSimulateDeviceLost();
  EXPECT_EQ(device->fTestCooperativeLevel(), DEV_ERR_DEVICELOST);
  EXPECT_EQ(device->fBeginScene(), DEV_ERR_FAIL);
  EXPECT_EQ(device->fTestCooperativeLevel(), DEV_ERR_DEVICENOTRESET);
  device->fFailNextReset();
  EXPECT_EQ(device->fReset(MS_PRESENT_PARAMS()), DEV_ERR_FAIL);
  EXPECT_EQ(device->fReset(MS_PRESENT_PARAMS()), DEV_OK);
  EXPECT_EQ(device->fTestCooperativeLevel(), DEV_OK);
  EXPECT_EQ(device->fBeginScene(), DEV_OK);
  EXPECT_EQ(device->fBeginScene(), DEV_ERR_FAIL) << "scenes do not nest";
  delete device;
}

TEST(GlDevice, NoWindowMakesNoDevice) {
  EXPECT_EQ(MC_GL_DEVICE::fCreate(nullptr, MS_PRESENT_PARAMS()), nullptr);
}
