#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/MR_THREAD_RULE.h"
#include "engine/platform/MC_GL_DEVICE.h"
#include "engine/platform/MR_GL_OBJECTS.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/ThreadRuleDeath.h"

using namespace MRV;

namespace {

std::array<int, GLO_KIND_COUNT> fLiveGlObjects() {
  std::array<int, GLO_KIND_COUNT> live{};
  for (int kind = 0; kind < GLO_KIND_COUNT; ++kind) live[kind] = fGetLiveGlObjects(kind);
  return live;
}

}  // namespace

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

// Every OpenGL object the device makes goes again: its programs, streams,
// vertex array and sampler and a back buffer of its own size with the device,
// a texture (and a render target's frame and depth buffers) once it is
// released and the next scene begins. Shaders go as soon as they are linked.
TEST(GlDevice, EveryGlObjectItMakesIsDeletedWithItOrWithItsTexture) {
  const std::array<int, GLO_KIND_COUNT> before = fLiveGlObjects();
  GlTestContext context(64, 48);
  ASSERT_TRUE(context.fOk());
  MS_PRESENT_PARAMS params;
  params.backBufferWidth = 32;
  params.backBufferHeight = 24;
  MC_GL_DEVICE* device = MC_GL_DEVICE::fCreate(context.fHandle(), params);
  ASSERT_NE(device, nullptr);
  MC_DEVICE_TEXTURE* picture = nullptr;
  MC_DEVICE_TEXTURE* target = nullptr;
  ASSERT_EQ(device->fCreateTexture(8, 8, 0, &picture), DEV_OK);
  ASSERT_EQ(device->fCreateTexture(16, 16, USAGE_RENDERTARGET, &target), DEV_OK);
  ASSERT_EQ(device->fBeginScene(), DEV_OK);  // the textures are made on the GL side here
  EXPECT_EQ(device->fSetRenderTarget(target), DEV_OK);
  EXPECT_EQ(device->fSetRenderTarget(nullptr), DEV_OK);
  EXPECT_EQ(device->fEndScene(), DEV_OK);

  const std::array<int, GLO_KIND_COUNT> during = fLiveGlObjects();
  EXPECT_EQ(during[GLO_TEXTURE] - before[GLO_TEXTURE], 2);
  EXPECT_EQ(during[GLO_FRAMEBUFFER] - before[GLO_FRAMEBUFFER], 2);    // the back buffer's, the target's
  EXPECT_EQ(during[GLO_RENDERBUFFER] - before[GLO_RENDERBUFFER], 3);  // back colour and depth, target depth
  // Each program waits for the first draw that needs it.
  EXPECT_EQ(during[GLO_PROGRAM] - before[GLO_PROGRAM], 0);
  EXPECT_EQ(during[GLO_BUFFER] - before[GLO_BUFFER], 2);
  EXPECT_EQ(during[GLO_VERTEX_ARRAY] - before[GLO_VERTEX_ARRAY], 1);
  EXPECT_EQ(during[GLO_SAMPLER] - before[GLO_SAMPLER], 1);
  EXPECT_EQ(during[GLO_SHADER], before[GLO_SHADER]);

  MC_DEVICE_BUFFER* points = nullptr;
  ASSERT_EQ(device->fCreateVertexBuffer(20, USAGE_DYNAMIC | USAGE_POINTS, FVF_POINT, &points), DEV_OK);
  device->fSetFVF(FVF_POINT);
  device->fSetStreamSource(points, 20);
  ASSERT_EQ(device->fBeginScene(), DEV_OK);
  for (int draw = 0; draw < 2; ++draw) {
    void* data = nullptr;
    ASSERT_EQ(device->fLock(points, 0, 20, &data, LOCK_DISCARD), DEV_OK);
    std::memset(data, 0, 20);
    ASSERT_EQ(device->fUnlock(points), DEV_OK);
    EXPECT_EQ(device->fDrawPrimitive(PT_POINTLIST, 0, 1), DEV_OK);
  }
  EXPECT_EQ(device->fEndScene(), DEV_OK);
  EXPECT_EQ(fGetLiveGlObjects(GLO_PROGRAM) - before[GLO_PROGRAM], 1) << "the point program alone";
  EXPECT_EQ(fGetLiveGlObjects(GLO_SHADER), before[GLO_SHADER]);
  device->fReleaseBuffer(points);

  device->fReleaseTexture(picture);
  device->fReleaseTexture(target);
  ASSERT_EQ(device->fBeginScene(), DEV_OK);
  EXPECT_EQ(device->fEndScene(), DEV_OK);
  EXPECT_EQ(fGetLiveGlObjects(GLO_TEXTURE), before[GLO_TEXTURE]);
  EXPECT_EQ(fGetLiveGlObjects(GLO_FRAMEBUFFER) - before[GLO_FRAMEBUFFER], 1);
  delete device;
  EXPECT_EQ(fLiveGlObjects(), before);
}

// A dynamic buffer's lock maps a range of the card's stream and the draw
// reads what was written through it: each of many batches draws its own
// colour, though every lock asks for the whole buffer, and the stream moves
// on by what the draws read, so it is never started over. What was drawn is
// gone with its draw: a second draw without a lock is refused.
TEST(GlDevice, ADynamicBuffersLockIsWrittenStraightIntoTheStream) {
  GlTestContext context(64, 48);
  ASSERT_TRUE(context.fOk());
  MC_GL_DEVICE* device = MC_GL_DEVICE::fCreate(context.fHandle(), MS_PRESENT_PARAMS());
  ASSERT_NE(device, nullptr);
  constexpr unsigned kCapacity = 8192;  // vertices, as the renderer's batch buffer
  MC_DEVICE_BUFFER* vertices = nullptr;
  MC_DEVICE_BUFFER* indices = nullptr;
  ASSERT_EQ(device->fCreateVertexBuffer(kCapacity * 24, USAGE_DYNAMIC, FVF_VERTEX2D, &vertices), DEV_OK);
  ASSERT_EQ(device->fCreateIndexBuffer(6 * 2, USAGE_DYNAMIC, &indices), DEV_OK);
  EXPECT_TRUE(vertices->bytes.empty()) << "no processor-side copy";
  device->fSetRenderState(RS_ZENABLE, 0);
  device->fSetFVF(FVF_VERTEX2D);
  device->fSetStreamSource(vertices, 24);
  device->fSetIndices(indices);
  ASSERT_EQ(device->fBeginScene(), DEV_OK);
  for (unsigned batch = 0; batch < 200; ++batch) {
    // A square over the whole target in clip space, in this batch's colour.
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const uint32_t colour = 0xff000000u | (batch * 0x010203u & 0xffffffu);
    void* data = nullptr;
    ASSERT_EQ(device->fLock(vertices, 0, 0, &data, LOCK_DISCARD), DEV_OK);
    auto* out = static_cast<unsigned char*>(data);
    for (const auto& corner : corners) {
      const float xyzuv[5] = {corner[0], corner[1], 0.5f, 0.0f, 0.0f};
      std::memcpy(out, xyzuv, 12);
      std::memcpy(out + 12, &colour, 4);
      std::memcpy(out + 16, xyzuv + 3, 8);
      out += 24;
    }
    ASSERT_EQ(device->fUnlock(vertices), DEV_OK);
    ASSERT_EQ(device->fLock(indices, 0, 12, &data, LOCK_DISCARD), DEV_OK);
    const unsigned short quad[6] = {0, 1, 2, 0, 2, 3};
    std::memcpy(data, quad, sizeof quad);
    ASSERT_EQ(device->fUnlock(indices), DEV_OK);
    ASSERT_EQ(device->fDrawIndexedPrimitive(PT_TRIANGLELIST, 0, 0, 4, 0, 2), DEV_OK) << batch;
    ASSERT_EQ(GlPixels::fRead(device).fRgb(32, 24), colour & 0xffffffu) << batch;
  }
  EXPECT_EQ(device->fGetCounts().vertexStreamRestarts, 0);
  EXPECT_EQ(device->fGetCounts().indexStreamRestarts, 0);
  EXPECT_EQ(device->fDrawIndexedPrimitive(PT_TRIANGLELIST, 0, 0, 4, 0, 2), DEV_ERR_FAIL);
  EXPECT_EQ(device->fEndScene(), DEV_OK);
  device->fReleaseBuffer(vertices);
  device->fReleaseBuffer(indices);
  delete device;
}

// GL calls belong to the thread that made the device: in a build that checks
// threads, a scene, a draw, a lock or a read-back made on another thread
// stops the program and names itself; a picture made there only waits.
TEST(GlDevice, AGlCallOnAnotherThreadStopsTheProgram) {
  if (!fChecksThreads()) GTEST_SKIP() << "this build does not check threads";
  struct Case {
    const char* what;
    void (*call)(MC_GL_DEVICE&, MC_DEVICE_BUFFER*);
  };
  const Case cases[] = {
      {"begin-scene", [](MC_GL_DEVICE& d, MC_DEVICE_BUFFER*) { d.fBeginScene(); }},
      {"present", [](MC_GL_DEVICE& d, MC_DEVICE_BUFFER*) { d.fPresent(); }},
      {"a draw", [](MC_GL_DEVICE& d, MC_DEVICE_BUFFER*) { d.fDrawPrimitive(PT_TRIANGLELIST, 0, 1); }},
      {"an indexed draw",
       [](MC_GL_DEVICE& d, MC_DEVICE_BUFFER*) { d.fDrawIndexedPrimitive(PT_TRIANGLELIST, 0, 0, 3, 0, 1); }},
      {"a lock",
       [](MC_GL_DEVICE& d, MC_DEVICE_BUFFER* b) {
         void* data = nullptr;
         d.fLock(b, 0, 0, &data, 0);
       }},
      {"a read-back",
       [](MC_GL_DEVICE& d, MC_DEVICE_BUFFER*) {
         std::vector<uint32_t> pixels;
         int width = 0, height = 0;
         d.fReadPixels(pixels, width, height);
       }},
  };
  GlTestContext context(64, 48);
  ASSERT_TRUE(context.fOk());
  MC_GL_DEVICE* device = MC_GL_DEVICE::fCreate(context.fHandle(), MS_PRESENT_PARAMS());
  ASSERT_NE(device, nullptr);
  MC_DEVICE_BUFFER* vertices = nullptr;
  ASSERT_EQ(device->fCreateVertexBuffer(3 * 24, 0, FVF_VERTEX2D, &vertices), DEV_OK);
  for (const Case& c : cases) fExpectStopsOnAnotherThread([&] { c.call(*device, vertices); }, c.what);
  std::thread other([&] {
    MC_DEVICE_TEXTURE* picture = nullptr;
    EXPECT_EQ(device->fCreateTexture(4, 4, 0, &picture), DEV_OK);
    device->fReleaseTexture(picture);
  });
  other.join();
  EXPECT_EQ(device->fBeginScene(), DEV_OK) << "the queued picture is made and freed on this thread";
  EXPECT_EQ(device->fEndScene(), DEV_OK);
  device->fReleaseBuffer(vertices);
  delete device;
}
