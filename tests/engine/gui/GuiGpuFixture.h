#pragma once

#include "tests/support/GpuRendererTest.h"

namespace guitest {

// Controls drawn through the real renderer on an offscreen OpenGL window of
// 1024 by 768, with pictures the test paints itself, read back pixel by pixel.
// A frame is open from SetUp on.
class GuiGpuFixture : public GpuRendererTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(fStartRenderer());
    ASSERT_EQ(renderer->fBeginFrame(), 1);
  }
};

}  // namespace guitest
