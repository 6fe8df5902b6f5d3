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
