/*
 * Checks MC_RENDERER against a recording device that logs every call it receives, so tests can
 * assert which states, transforms, locks, clears and draws the renderer issues and in what order.
 * RecordingFactory globals steer the set-up: how many device creations fail, the desktop size, the
 * display modes and the device caps. Each RendererTest creates its device through fCreate and
 * drives the renderer directly or through MC_QUAD draws. It then reads back the logged entries,
 * the index buffer and the batched vertices. For drawIndexed entries b holds the vertex count and
 * c the primitive count; for draw entries b holds the start and c the count.
 */
#include "engine/render/MC_RENDERER.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/MC_CAMERA.h"
#include "engine/core/MR_MATRIX_BUILDERS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/render/MC_QUAD.h"
#include "tests/support/BatchVertices.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/RecordingRendererScope.h"

using namespace MRV;

namespace {

class RendererTest : public ::testing::Test {
 protected:
  // Expects creation to return 1 and hands back the device the factory recorded last, which is the
  // one just made.
  RecordingDevice* fCreate() {
    EXPECT_EQ(renderer->fCreateDevice(nullptr, 0.1f, 0.0f), 1);
    return RecordingDevice::gLast;
  }
  // The index buffer's first count entries.
  std::vector<unsigned short> fIndices(RecordingDevice* device, int count) {
    std::vector<unsigned short> out(count);
    // Indices are 16-bit, two bytes each; the index buffer record must already hold at least count
    // of them.
    std::memcpy(out.data(), device->mIndices->bytes.data(), count * 2);
    return out;
  }
  std::vector<MS_VERTEX> fBatchVertices(RecordingDevice* device) {
    return rendertest::fBatchVertices(device->mStream);
  }
  // scope is declared before renderer, so it is built first and renderer can take its pointer in
  // the member initialiser.
  RecordingRendererScope scope;
  MC_RENDERER* const renderer = scope.renderer;
};

// A quad of size 10x10 on texture t, at (x, y).
struct TestQuad {
  // transform is declared before quad, so it is constructed before quad takes its address.
  MS_TRANSFORM3 transform;
  MC_QUAD quad;
  TestQuad(MC_TEXTURE* t, float x, float y) : quad(t, &transform) {
    quad.fSetSize(10, 10);
    transform.fSetPosition(x, y, 0);
  }
};

}  // namespace

TEST_F(RendererTest, DeviceCreationFallsBackThroughTheSixChoicesInOrder) {
  // Two failures make the third attempt succeed, so exactly three attempts are logged; their order
  // shows the reference device is tried before mixed vertex processing.
  RecordingFactory::gFailCount = 2;
  fCreate();
  ASSERT_EQ(RecordingFactory::gAttempts.size(), 3u);
  EXPECT_EQ(RecordingFactory::gAttempts[0],
            std::make_pair(DEVTYPE_HAL, CREATE_HARDWARE_VERTEXPROCESSING | CREATE_MULTITHREADED));
  EXPECT_EQ(RecordingFactory::gAttempts[1],
            std::make_pair(DEVTYPE_REF, CREATE_HARDWARE_VERTEXPROCESSING | CREATE_MULTITHREADED));
  EXPECT_EQ(RecordingFactory::gAttempts[2],
            std::make_pair(DEVTYPE_HAL, CREATE_MIXED_VERTEXPROCESSING | CREATE_MULTITHREADED));
}

TEST_F(RendererTest, WithoutADeviceEverythingFailsQuietly) {
  // All six attempts fail; every later call must then return RC_FAIL or nullptr without a device,
  // and a draw submits nothing.
  RecordingFactory::gFailCount = 6;
  EXPECT_EQ(renderer->fCreateDevice(nullptr, 0.1f, 0.0f), RC_FAIL);
  EXPECT_EQ(RecordingFactory::gAttempts.size(), 6u);
  EXPECT_EQ(renderer->fBeginFrame(), RC_FAIL);
  EXPECT_EQ(renderer->fEndFrame(), RC_FAIL);
  EXPECT_EQ(renderer->fCreateTexture(4, 4), nullptr);
  TestQuad q(nullptr, 0, 0);
  q.quad.fDraw();
  EXPECT_EQ(renderer->fGetSubmissionCount(), 0);
  // Loading before any default texture exists says so and returns nothing.
  EXPECT_EQ(renderer->fLoadTextureFromMemory("xx", 2), nullptr);
  // Only the load reports an error; the failed creation and the other failing calls add none.
  ASSERT_EQ(RecordingFactory::gErrors.size(), 1u);
  EXPECT_EQ(RecordingFactory::gErrors[0], "error: defaultTexture not exist!!!");
}

TEST_F(RendererTest, CreationSetsTheBaseStatesAndScreenTransforms) {
  RecordingDevice* device = fCreate();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->fRenderStates(RS_CULLMODE), std::vector<unsigned>{CULL_NONE});
  EXPECT_EQ(device->fRenderStates(RS_ALPHABLENDENABLE), std::vector<unsigned>{1});
  EXPECT_EQ(device->fRenderStates(RS_SRCBLEND), std::vector<unsigned>{BLEND_SRCALPHA});
  EXPECT_EQ(device->fRenderStates(RS_DESTBLEND), std::vector<unsigned>{BLEND_INVSRCALPHA});
  EXPECT_EQ(device->fRenderStates(RS_ZENABLE), std::vector<unsigned>{0});
  EXPECT_EQ(device->fRenderStates(RS_POINTSCALEENABLE), std::vector<unsigned>{0});
  // The starting key is alpha blending in screen space, matching the blend states checked above.
  EXPECT_EQ(renderer->fGetCurrentKey().value, MS_RENDER_STATE::ALPHA | MS_RENDER_STATE::SCREEN_SPACE);
  // tan(0.3926991) ≈ 0.4142, so 5 × 384.5 / 0.4142 ≈ 4641.33, the constant checked next; 384.5 is
  // half of 769.
  EXPECT_NEAR(renderer->fGetFarPlane(), 5.0f * 384.5f / std::tan(0.3926991f), 0.01f);
  EXPECT_NEAR(renderer->fGetFarPlane(), 4641.33f, 0.01f);
  ASSERT_NE(renderer->fGetDefaultTexture(), nullptr);
  EXPECT_EQ(renderer->fGetDefaultTexture()->fGetSize(), MS_POINT2I(16, 16));
  // The default texture does not count towards the registry.
  EXPECT_EQ(renderer->fGetTextureCount(), 0u);
  EXPECT_EQ(device->mParams.backBufferWidth, 1024);
  EXPECT_EQ(device->mParams.backBufferHeight, 768);
}

// Where the device's matrices put a logical point: normalised device coordinates.
static void fProject(const RecordingDevice* d, const MS_MATRIX4& current, float x, float y, float& nx,
                     float& ny) {
  // Treats the point as a row vector: out[c] sums in[r] × m[4r + c], so the matrices apply left to
  // right as current, world, view, projection, followed by the divide by w.
  auto apply = [](const float* m, const float in[4], float out[4]) {
    for (int c = 0; c < 4; ++c)
      out[c] = in[0] * m[c] + in[1] * m[4 + c] + in[2] * m[8 + c] + in[3] * m[12 + c];
  };
  float p[4] = {x, y, 0, 1}, a[4], b[4], c[4], e[4];
  apply(static_cast<const float*>(current), p, a);
  apply(d->mWorld, a, b);
  apply(d->mView, b, c);
  apply(d->mProjection, c, e);
  nx = e[0] / e[3];
  ny = e[1] / e[3];
}

TEST_F(RendererTest, TheScreenTransformsFrameTheLogicalScreenPlusOne) {
  RecordingDevice* device = fCreate();
  MS_MATRIX4 identity;
  struct Case {
    float x, y, nx, ny;
  } cases[] = {{0, 0, -1, 1},
               {1025, 769, 1, -1},
               {512.5f, 384.5f, 0, 0},
               {1024, 768, 2 * 1024 / 1025.0f - 1, 1 - 2 * 768 / 769.0f}};
  for (const Case& c : cases) {
    float nx, ny;
    fProject(device, identity, c.x, c.y, nx, ny);
    EXPECT_NEAR(nx, c.nx, 1e-4f) << c.x;
    EXPECT_NEAR(ny, c.ny, 1e-4f) << c.y;
  }
}

// A camera the renderer makes moves the device's view with it.
TEST_F(RendererTest, ACameraItMakesWritesEveryViewToTheDevice) {
  RecordingDevice* device = fCreate();
  std::unique_ptr<MC_CAMERA> camera(renderer->fCreateCamera(0, 0));
  ASSERT_NE(camera, nullptr);
  // The device's view must match the camera's bit for bit, first straight after creation and again
  // after a yaw.
  EXPECT_EQ(std::memcmp(device->mView, static_cast<const float*>(camera->fGetView()), sizeof(device->mView)),
            0);
  camera->fYaw(0.25f);
  EXPECT_EQ(std::memcmp(device->mView, static_cast<const float*>(camera->fGetView()), sizeof(device->mView)),
            0);
  // The last logged call being the view transform shows the yaw itself wrote it.
  EXPECT_EQ(device->mLog.back().op, "transform");
  EXPECT_EQ(device->mLog.back().a, TS_VIEW);
}

TEST_F(RendererTest, DisplayModesAndTheLetterbox) {
  RecordingDevice* device = fCreate();
  int resets = device->mResets;
  renderer->fSetDisplayMode(1024, 768, false, false);
  // Asking for the windowed mode the device already has causes no reset.
  EXPECT_EQ(device->mResets, resets) << "same values: no reset";

  renderer->fSetDisplayMode(1024, 768, true, true);
  // With a 1920x1080 desktop the 1024x768 picture scales by 1080/768 to 1440 wide; 1440/1920 gives
  // the x scale 0.75 while y stays 1.
  EXPECT_EQ(renderer->fGetBackBufferSize(), MS_POINT2I(1920, 1080));
  const MS_MATRIX4& box = renderer->fGetLetterbox();
  EXPECT_FLOAT_EQ(box(0, 0), 0.75f);
  EXPECT_FLOAT_EQ(box(1, 1), 1.0f);
  float nx, ny;
  fProject(device, MS_MATRIX4(), 0, 0, nx, ny);
  // Logical (0, 0) therefore lands at x −0.75 instead of −1.
  EXPECT_NEAR(nx, -0.75f, 1e-4f);
  EXPECT_NEAR(ny, 1.0f, 1e-4f);
  // The stored back buffer is the desktop size, so the same call resets again.
  renderer->fSetDisplayMode(1024, 768, true, true);
  EXPECT_EQ(device->mResets, resets + 2);

  renderer->fSetDisplayMode(1024, 768, true, false);
  EXPECT_EQ(renderer->fGetBackBufferSize(), MS_POINT2I(1024, 768));
  EXPECT_EQ(renderer->fGetLetterbox(), MS_MATRIX4());
  // A 1024x1024 desktop is taller than 4:3, so the bars go above and below: the y scale is
  // 768/1024 = 0.75 and x stays 1.
  RecordingFactory::gDesktop = {1024, 1024, 60};
  renderer->fSetDisplayMode(1024, 768, true, true);
  EXPECT_FLOAT_EQ(renderer->fGetLetterbox()(1, 1), 0.75f);
  EXPECT_FLOAT_EQ(renderer->fGetLetterbox()(0, 0), 1.0f);
}

// In full screen the back buffer and the letterbox follow the size the
// window really has (here one 1280x1024 monitor of a desktop the factory
// gives as 1920x1080), with one reset at each change; a window ignores it.
TEST_F(RendererTest, FullScreenFollowsTheSizeTheWindowHas) {
  RecordingDevice* device = fCreate();
  renderer->fSetWindowSize(MS_POINT2I(1280, 1024));
  const int windowedResets = device->mResets;
  // While windowed the size is taken but leaves the back buffer alone.
  EXPECT_EQ(renderer->fGetBackBufferSize(), MS_POINT2I(1024, 768)) << "a window takes no window size";
  renderer->fSetDisplayMode(1024, 768, true, true);
  const struct {
    MS_POINT2I window, backBuffer;
    float scaleX, scaleY;
    int resets;
  } cases[] = {
      {{1280, 1024}, {1280, 1024}, 1.0f, 0.9375f, 1},
      {{1280, 1024}, {1280, 1024}, 1.0f, 0.9375f, 1},
      {{2560, 1024}, {2560, 1024}, 0.5333333f, 1.0f, 2},
      {{0, 0}, {1920, 1080}, 0.75f, 1.0f, 3},  // unknown again: the desktop's
  };
  for (const auto& c : cases) {
    renderer->fSetWindowSize(c.window);
    EXPECT_EQ(renderer->fGetBackBufferSize(), c.backBuffer) << c.window.x;
    EXPECT_EQ(device->mParams.backBufferWidth, c.backBuffer.x) << c.window.x;
    EXPECT_EQ(device->mParams.windowWidth, c.window.x) << c.window.x;
    EXPECT_NEAR(renderer->fGetLetterbox()(0, 0), c.scaleX, 1e-5f) << c.window.x;
    EXPECT_NEAR(renderer->fGetLetterbox()(1, 1), c.scaleY, 1e-5f) << c.window.x;
    EXPECT_EQ(device->mResets, windowedResets + c.resets) << c.window.x;
  }
}

TEST_F(RendererTest, FrameCycleAndResults) {
  RecordingDevice* device = fCreate();
  renderer->fSetClearColor(MS_COLOR(0xff102030u));
  EXPECT_EQ(renderer->fBeginFrame(), 1);
  auto clears = device->fEntries("clear");
  ASSERT_EQ(clears.size(), 1u);
  // The begin clears the target only, with the colour set by fSetClearColor.
  EXPECT_EQ(clears[0].a, static_cast<int>(CLEAR_TARGET)) << "depth is cleared when a frame first uses it";
  EXPECT_EQ(clears[0].b, 0xff102030u);
  EXPECT_EQ(renderer->fBeginFrame(), RC_FAIL) << "a frame is already open";
  EXPECT_EQ(renderer->fEndFrame(), 0);
  EXPECT_EQ(renderer->fEndFrame(), RC_FAIL);
  // Of the two ends only the first presents.
  EXPECT_EQ(device->fEntries("present").size(), 1u);
}

TEST_F(RendererTest, AFailedClearClosesTheSceneSoLaterFramesStillBegin) {
  RecordingDevice* device = fCreate();
  device->mFailClear = true;
  EXPECT_EQ(renderer->fBeginFrame(), RC_FAIL);
  // The failed begin leaves the device outside a scene, which lets the next begin succeed once
  // clears work again.
  EXPECT_FALSE(device->mInScene);
  device->mFailClear = false;
  EXPECT_EQ(renderer->fBeginFrame(), 1);
}

TEST_F(RendererTest, LostDeviceIsReportedThenResetWithFreshBuffers) {
  RecordingDevice* device = fCreate();
  int buffers = device->mLiveBuffers;
  device->fSimulateDeviceLost();
  EXPECT_EQ(renderer->fBeginFrame(), RC_FAIL);
  EXPECT_EQ(renderer->fBeginFrame(), RC_RESET);
  EXPECT_EQ(device->mLiveBuffers, buffers) << "released and made again";
  // The log is not cleared, so the six createBuffer entries are the three buffers made at creation
  // and the three remade by the reset.
  EXPECT_EQ(device->fEntries("createBuffer").size(), 6u);
  EXPECT_EQ(renderer->fBeginFrame(), 1);
  EXPECT_EQ(renderer->fEndFrame(), 0);
}

TEST_F(RendererTest, AFailedResetIsTriedAgainAtTheNextReport) {
  RecordingDevice* device = fCreate();
  device->fSimulateDeviceLost();
  device->fFailNextReset();
  EXPECT_EQ(renderer->fBeginFrame(), RC_FAIL);
  EXPECT_EQ(renderer->fBeginFrame(), RC_RESET);
  // The failed reset still answers RC_RESET but leaves all buffers released; the next reported
  // loss triggers a new attempt that remakes all three.
  EXPECT_EQ(device->mLiveBuffers, 0) << "the failed reset left the buffers released";
  device->fSimulateDeviceLost();
  device->fTestCooperativeLevel();
  EXPECT_EQ(renderer->fBeginFrame(), RC_RESET);
  EXPECT_EQ(device->mLiveBuffers, 3);
  EXPECT_EQ(renderer->fBeginFrame(), 1);
}

TEST_F(RendererTest, TextureRegistryAndFallbacks) {
  RecordingDevice* device = fCreate();
  MC_TEXTURE* fallback = renderer->fGetDefaultTexture();
  // Neither the default texture nor null can be freed.
  EXPECT_EQ(renderer->fFreeTexture(fallback), RC_FAIL);
  EXPECT_EQ(renderer->fFreeTexture(nullptr), RC_FAIL);
  EXPECT_EQ(renderer->fGetDefaultTexture(), fallback);

  const char garbage[] = "certainly not an image";
  // Each kind of bad input, including empty data, null data, a missing file and a null path, gives
  // the default texture back rather than null, and none enters the registry.
  EXPECT_EQ(renderer->fLoadTextureFromMemory(garbage, sizeof garbage), fallback);
  EXPECT_EQ(renderer->fLoadTextureFromMemory(garbage, 0), fallback);
  EXPECT_EQ(renderer->fLoadTextureFromMemory(nullptr, 10), fallback);
  EXPECT_EQ(renderer->fLoadTextureFromFile("/no/such/file.png"), fallback);
  EXPECT_EQ(renderer->fLoadTextureFromFile(nullptr), fallback);
  EXPECT_EQ(renderer->fGetTextureCount(), 0u);

  MC_TEXTURE* made = renderer->fCreateTexture(2, 3);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->fGetSize(), MS_POINT2I(2, 3));
  EXPECT_EQ(renderer->fGetTextureCount(), 1u);
  uint32_t pixels[6] = {1, 2, 3, 4, 5, 0xff00ff00u};
  EXPECT_TRUE(made->fSetPixels(pixels));
  // The pixels are stored as pendingPixels on the device texture record.
  EXPECT_EQ(std::memcmp(made->fGetTexture()->pendingPixels.data(), pixels, sizeof pixels), 0);
  // U and V divide by width 2 and height 3: pixel 1 gives 0.5 and 1/3.
  EXPECT_FLOAT_EQ(made->fPixelToU(1), 0.5f);
  EXPECT_FLOAT_EQ(made->fPixelToV(1), 1.0f / 3.0f);

  MC_TEXTURE stranger;
  // A texture the renderer did not make cannot be freed through it.
  EXPECT_EQ(renderer->fFreeTexture(&stranger), RC_FAIL);
  int live = device->mLiveTextures;
  EXPECT_EQ(renderer->fFreeTexture(made), 1);
  EXPECT_EQ(device->mLiveTextures, live - 1);
  EXPECT_EQ(renderer->fGetTextureCount(), 0u);
  // A zero width gives no texture.
  EXPECT_EQ(renderer->fCreateTexture(0, 5), nullptr);
}

// A picture file is read only when it is a regular file: a device or a pipe
// of that name gives the fallback at once instead of filling memory or
// waiting for a writer.
TEST_F(RendererTest, PicturesAreReadOnlyFromRegularFiles) {
  fCreate();
  MC_TEXTURE* fallback = renderer->fGetDefaultTexture();
  // mkdtemp needs the XXXXXX suffix and replaces it; the pipe never gets a writer, so opening or
  // reading it could block.
  char folder[] = "/tmp/nonogram-renderer-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string pipe = std::string(folder) + "/pipe.png";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  alarm(120);  // a read that blocks or never ends fails the test instead of hanging it
  // /dev/zero never ends and the folder is not a regular file; each must give the fallback.
  EXPECT_EQ(renderer->fLoadTextureFromFile("/dev/zero"), fallback);
  EXPECT_EQ(renderer->fLoadTextureFromFile(pipe.c_str()), fallback);
  EXPECT_EQ(renderer->fLoadTextureFromFile(folder), fallback);
  alarm(0);
  EXPECT_EQ(renderer->fGetTextureCount(), 0u);
  unlink(pipe.c_str());
  rmdir(folder);
}

// Indices of any count land raised by the vertices batched before them,
// each wrapping as a 16-bit value, whatever their high bits.
TEST_F(RendererTest, EveryIndexIsRaisedByTheVerticesBatchedBeforeIt) {
  RecordingDevice* device = fCreate();
  MC_TEXTURE* texture = renderer->fCreateTexture(8, 8);
  MS_VERTEX vertices[3];
  // Both submissions share this textured triangle-list key and the texture, so they fall into one
  // batch.
  const MS_RENDER_STATE key(MS_RENDER_STATE::TEXTURED |
                            (MS_RENDER_STATE::TYPE_TRIANGLES << MS_RENDER_STATE::TYPE_SHIFT));
  const unsigned short first[3] = {0, 1, 2};
  // Values near 0x7fff, 0x8000 and 0xffff show the raise wraps as unsigned 16-bit: 0xfffe + 3 is
  // 0x0001 and 0xffff + 3 is 0x0002.
  const unsigned short later[9] = {2, 0x7fff, 0x8000, 0xfffe, 1, 0xffff, 0x8001, 0, 0x7ffd};
  // Each count from 1 to 9 runs on its own in a fresh frame.
  for (int count = 1; count <= 9; ++count) {
    ASSERT_EQ(renderer->fBeginFrame(), 1);
    renderer->fSubmit(vertices, texture, &key, 3, first, 3);
    renderer->fSubmit(vertices, texture, &key, 3, later, count);
    EXPECT_EQ(renderer->fGetBatchIndexCount(), 3 + count);
    renderer->fEndFrame();
    std::vector<unsigned short> expected = {0, 1, 2};
    for (int i = 0; i < count; ++i) expected.push_back(static_cast<unsigned short>(later[i] + 3));
    EXPECT_EQ(fIndices(device, 3 + count), expected) << count << " indices";
  }
}

TEST_F(RendererTest, TwoQuadsWithTheSameKeyAndTextureMakeOneDrawCall) {
  RecordingDevice* device = fCreate();
  MC_TEXTURE* texture = renderer->fCreateTexture(8, 8);
  TestQuad a(texture, 0, 0), b(texture, 100, 50);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  a.quad.fDraw();
  b.quad.fDraw();
  // Each quad adds 4 vertices and 6 indices.
  EXPECT_EQ(renderer->fGetBatchVertexCount(), 8);
  EXPECT_EQ(renderer->fGetBatchIndexCount(), 12);
  renderer->fEndFrame();
  ASSERT_NE(device->mIndices, nullptr);
  // The second quad's indices are raised by the first quad's 4 vertices.
  EXPECT_EQ(fIndices(device, 12), (std::vector<unsigned short>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  const std::vector<MS_VERTEX> v = fBatchVertices(device);
  // Vertices reach the device already placed: the second quad's corner at x 100 and its lower edge
  // at y 50 + 10 = 60.
  EXPECT_FLOAT_EQ(v[4].x, 100.0f) << "moved on the processor by the second quad's placement";
  EXPECT_FLOAT_EQ(v[6].y, 60.0f);
  auto draws = device->fEntries("drawIndexed");
  ASSERT_EQ(draws.size(), 1u);
  // One draw of 8 vertices and 4 triangles.
  EXPECT_EQ(draws[0].a, PT_TRIANGLELIST);
  EXPECT_EQ(draws[0].b, 8u);
  EXPECT_EQ(draws[0].c, 4u);
  EXPECT_EQ(renderer->fGetDrawCallCount(), 1);
  EXPECT_EQ(renderer->fGetSubmissionCount(), 2);
}

TEST_F(RendererTest, BatchesFlushOnTextureChangeAndFullBuffers) {
  RecordingDevice* device = fCreate();
  MC_TEXTURE* first = renderer->fCreateTexture(8, 8);
  MC_TEXTURE* second = renderer->fCreateTexture(4, 4);
  TestQuad a(first, 0, 0), b(second, 0, 0);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  a.quad.fDraw();
  b.quad.fDraw();
  EXPECT_EQ(renderer->fGetDrawCallCount(), 1) << "the texture change drew the first batch";
  EXPECT_EQ(renderer->fGetBatchVertexCount(), 4);
  // The texture change also rebinds the device texture.
  auto bound = device->fEntries("texture");
  ASSERT_GE(bound.size(), 2u);
  EXPECT_EQ(bound.back().a, 4);

  // 8190 vertices batched, then 8 more do not fit.
  std::vector<MS_VERTEX> many(8190);
  std::vector<MS_VERTEX> eight(8);
  MS_RENDER_STATE key = b.quad.fGetKey();
  renderer->fFlush();
  int calls = renderer->fGetDrawCallCount();
  // 8190 vertices fit, so no draw happens yet.
  renderer->fSubmit(many.data(), second, &key, 8190, nullptr, 0);
  EXPECT_EQ(renderer->fGetDrawCallCount(), calls);
  // 8190 + 8 exceeds the buffer, so the 8190 are drawn first and the 8 start a new batch.
  renderer->fSubmit(eight.data(), second, &key, 8, nullptr, 0);
  EXPECT_EQ(renderer->fGetDrawCallCount(), calls + 1);
  EXPECT_EQ(renderer->fGetBatchVertexCount(), 8);

  // Larger than the buffers: nothing is drawn, nothing overruns.
  std::vector<MS_VERTEX> huge(8193);
  int submitted = renderer->fGetSubmissionCount();
  // 8193 vertices alone exceed the capacity, so the submission is dropped without being counted or
  // changing the batch.
  renderer->fSubmit(huge.data(), second, &key, 8193, nullptr, 0);
  EXPECT_EQ(renderer->fGetSubmissionCount(), submitted);
  EXPECT_EQ(renderer->fGetBatchVertexCount(), 8);
  renderer->fEndFrame();
}

TEST_F(RendererTest, ABatchLocksItsBuffersOnceHoweverManyQuadsItTakes) {
  RecordingDevice* device = fCreate();
  MC_TEXTURE* first = renderer->fCreateTexture(8, 8);
  MC_TEXTURE* second = renderer->fCreateTexture(8, 8);
  TestQuad a(first, 0, 0), b(first, 20, 0), c(first, 40, 0), d(second, 60, 0);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  // Clearing the log here counts only the locks made by the draws below.
  device->fClearLog();
  a.quad.fDraw();
  b.quad.fDraw();
  c.quad.fDraw();
  // Later quads of the batch write into buffers already locked.
  EXPECT_EQ(device->fEntries("lock").size(), 2u) << "the vertex and the index buffer, once each";
  d.quad.fDraw();
  auto draws = device->fEntries("drawIndexed");
  ASSERT_EQ(draws.size(), 1u) << "the texture change drew the first three";
  // Three quads: 12 vertices and 6 triangles.
  EXPECT_EQ(draws[0].b, 12u);
  EXPECT_EQ(draws[0].c, 6u);
  EXPECT_EQ(device->fEntries("lock").size(), 4u) << "the second batch locked them again";
  renderer->fEndFrame();
  EXPECT_FALSE(device->mStream->locked) << "a flushed batch leaves nothing locked";
  EXPECT_FALSE(device->mIndices->locked);
  const std::vector<MS_VERTEX> v = fBatchVertices(device);
  // The second batch is written from the start of the store, so its quad at x 60 is vertex 0.
  EXPECT_FLOAT_EQ(v[0].x, 60.0f) << "each batch starts at the front of the store";
  EXPECT_EQ(fIndices(device, 6), (std::vector<unsigned short>{0, 1, 2, 0, 2, 3}));
}

TEST_F(RendererTest, IndexedAndUnindexedSubmissionsDoNotShareABatch) {
  RecordingDevice* device = fCreate();
  MC_TEXTURE* texture = renderer->fCreateTexture(8, 8);
  TestQuad a(texture, 0, 0);
  MS_RENDER_STATE key = a.quad.fGetKey();
  std::vector<MS_VERTEX> three(3);
  a.quad.fDraw();
  // An unindexed submission with the same key and texture still gets its own plain draw of one
  // triangle.
  renderer->fSubmit(three.data(), texture, &key, 3, nullptr, 0);
  renderer->fFlush();
  EXPECT_EQ(device->fEntries("drawIndexed").size(), 1u);
  auto plain = device->fEntries("draw");
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].c, 1u);
}

TEST_F(RendererTest, LinesNeverShareABatchWithTexturedQuads) {
  RecordingDevice* device = fCreate();
  MC_TEXTURE* texture = renderer->fCreateTexture(8, 8);
  TestQuad a(texture, 0, 0);
  a.quad.fDraw();
  renderer->fDrawLine(0, 0, 10, 10, 0xffff0000u);
  renderer->fDrawLine(0, 5, 10, 5, 0xffff0000u);
  EXPECT_EQ(renderer->fGetDrawCallCount(), 2)
      << "the quad, then the first line (untextured batches flush each time)";
  renderer->fFlush();
  auto draws = device->fEntries("drawIndexed");
  ASSERT_EQ(draws.size(), 3u);
  // The second draw is the first line: one line-list primitive.
  EXPECT_EQ(draws[1].a, PT_LINELIST);
  EXPECT_EQ(draws[1].c, 1u);
  EXPECT_EQ(device->fEntries("texture").back().a, 0) << "lines bind no texture";
}

namespace {
struct KeyCase {
  const char* name;
  uint32_t from;
  uint32_t to;
  int state;  // render state expected to be set (0: none checked)
  // The full sequence of values expected to be written to state, in order.
  std::vector<unsigned> values;
};
}  // namespace

TEST_F(RendererTest, OnlyTheStatesOfChangedKeyBitsAreSet) {
  // Every case goes from and to keys built on this base.
  const uint32_t base = MS_RENDER_STATE::SCREEN_SPACE | MS_RENDER_STATE::ALPHA;
  const KeyCase cases[] = {
      {"additive on", base, base | MS_RENDER_STATE::ADDITIVE, RS_DESTBLEND, {BLEND_ONE}},
      {"additive unchanged", base | 0x30, base | 0x20, RS_DESTBLEND, {}},
      {"blend off", base, MS_RENDER_STATE::SCREEN_SPACE, RS_ALPHABLENDENABLE, {0}},
      {"opaque on", base, base | MS_RENDER_STATE::OPAQUE, RS_ALPHABLENDENABLE, {0}},
      {"opaque off again", base | MS_RENDER_STATE::OPAQUE, base, RS_ALPHABLENDENABLE, {1}},
      {"depth on", base, base | MS_RENDER_STATE::DEPTH, RS_ZENABLE, {1}},
      {"lighting on", base, base | MS_RENDER_STATE::LIGHTING, RS_LIGHTING, {1}},
      {"point sprites", base, base | (3u << 12), RS_POINTSPRITEENABLE, {1}},
      {"point sprites off", base | (3u << 12), base | (2u << 12), RS_POINTSPRITEENABLE, {0}},
      {"anti-aliasing with another change",
       base,
       base | MS_RENDER_STATE::ANTIALIAS | MS_RENDER_STATE::DEPTH,
       RS_MULTISAMPLEANTIALIAS,
       {1}},
  };
  for (const KeyCase& c : cases) {
    // A device is created only if none is recorded yet; later cases reuse it.
    RecordingDevice* device = RecordingDevice::gLast ? RecordingDevice::gLast : fCreate();
    // Applying from first and then clearing the log leaves only what the change from from to to
    // sets.
    renderer->fApplyRenderState(MS_RENDER_STATE(c.from));
    device->fClearLog();
    EXPECT_TRUE(renderer->fApplyRenderState(MS_RENDER_STATE(c.to))) << c.name;
    EXPECT_EQ(device->fRenderStates(c.state), c.values) << c.name;
    // The depth state is set exactly once when the DEPTH bit differs, and not at all otherwise.
    EXPECT_EQ(device->fRenderStates(RS_ZENABLE).size(), (c.from ^ c.to) & MS_RENDER_STATE::DEPTH ? 1u : 0u)
        << c.name;
    EXPECT_EQ(device->fSamplerStates(SAMP_ADDRESSU).size(), 1u) << c.name << ": addressing is always set";
  }
}

TEST_F(RendererTest, KeysDifferingOnlyInBit18AreEqualAndSetNothing) {
  RecordingDevice* device = fCreate();
  // Keys that differ only in ANTIALIAS compare equal, so applying this one returns false, logs
  // nothing and counts no state change, unlike the case above where another bit changes too.
  MS_RENDER_STATE key(renderer->fGetCurrentKey().value | MS_RENDER_STATE::ANTIALIAS);
  EXPECT_TRUE(key == renderer->fGetCurrentKey());
  device->fClearLog();
  EXPECT_FALSE(renderer->fApplyRenderState(key));
  EXPECT_TRUE(device->mLog.empty());
  EXPECT_EQ(renderer->fGetStateChangeCount(), 0);
}

TEST_F(RendererTest, FilterChangesFollowTheOldFilter) {
  struct Case {
    int from, to;
    std::vector<unsigned> mag;
    bool anisotropic;
  } cases[] = {
      {1, 0, {}, false},
      {2, 0, {TEXF_POINT}, false},
      {3, 1, {TEXF_POINT}, false},
      {0, 2, {TEXF_LINEAR}, false},
      {0, 3, {TEXF_LINEAR}, false},
      {0, 3, {TEXF_ANISOTROPIC}, true},
      {2, 7, {}, false},
  };
  for (const Case& c : cases) {
    RecordingFactory::fInstall();
    if (c.anisotropic) {
      RecordingFactory::gCaps.textureFilterCaps = PTFILTERCAPS_MAGFANISOTROPIC | PTFILTERCAPS_MINFANISOTROPIC;
      RecordingFactory::gCaps.maxAnisotropy = 4;
    }
    // A fresh renderer for each case, released at the end of the iteration.
    MC_RENDERER local;
    ASSERT_EQ(local.fCreateDevice(nullptr, 0.1f, 0.0f), 1);
    RecordingDevice* device = RecordingDevice::gLast;
    if (c.anisotropic) {
      // With these caps, creation sets the maximum anisotropy to 4.
      EXPECT_EQ(device->fSamplerStates(SAMP_MAXANISOTROPY), std::vector<unsigned>{4});
    }
    MS_RENDER_STATE from(MS_RENDER_STATE::ALPHA | MS_RENDER_STATE::SCREEN_SPACE);
    from.fSetFilter(c.from);
    MS_RENDER_STATE to = from;
    to.fSetFilter(c.to);
    local.fApplyRenderState(from);
    device->fClearLog();
    local.fApplyRenderState(to);
    // Min and mag filters must get the same sequence; an empty one means the change sets neither.
    EXPECT_EQ(device->fSamplerStates(SAMP_MAGFILTER), c.mag) << c.from << "->" << c.to;
    EXPECT_EQ(device->fSamplerStates(SAMP_MINFILTER), c.mag) << c.from << "->" << c.to;
    local.fRelease();
  }
}

TEST_F(RendererTest, ParticlesAreDrawnInRingChunks) {
  RecordingDevice* device = fCreate();
  std::vector<MS_POINT_SPRITE> points(1100);
  // 1100 points chained through next; the last point ends the list.
  for (size_t i = 0; i + 1 < points.size(); ++i) points[i].next = &points[i + 1];
  points[5].x = 7.0f;
  MS_RENDER_STATE key(0x3416);
  device->fClearLog();
  renderer->fDrawPointSprites(points.data(), nullptr, &key);
  auto draws = device->fEntries("draw");
  // Chunks of at most 512 points: 512 + 512 + 76 = 1100.
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].b, 0u);
  EXPECT_EQ(draws[0].c, 512u);
  EXPECT_EQ(draws[1].b, 512u);
  EXPECT_EQ(draws[1].c, 512u);
  EXPECT_EQ(draws[2].b, 1024u);
  EXPECT_EQ(draws[2].c, 76u);
  EXPECT_EQ(draws[2].d, FVF_POINT);
  // The ring position advances by whole chunks: 3 × 512 = 1536, not 1100.
  EXPECT_EQ(renderer->fGetPointRingPosition(), 1536);
  float x;
  // Points are 20 bytes apart in the stream, so point 5's x starts at byte 100.
  std::memcpy(&x, device->mStream->bytes.data() + 5 * 20, 4);
  EXPECT_FLOAT_EQ(x, 7.0f);
  auto locks = device->fEntries("lock");
  // The first lock discards; the following ones append without overwriting.
  EXPECT_EQ(locks[0].d, LOCK_DISCARD);
  EXPECT_EQ(locks[1].d, LOCK_NOOVERWRITE);

  // The next list continues at 1536; the one after wraps to the start with a discarding lock.
  renderer->fDrawPointSprites(points.data(), nullptr, &key);
  EXPECT_EQ(renderer->fGetPointRingPosition(), 3072);
  device->fClearLog();
  renderer->fDrawPointSprites(points.data(), nullptr, &key);
  draws = device->fEntries("draw");
  ASSERT_EQ(draws.size(), 3u);
  // 3072 + 512 = 3584; the next chunk would start at 4096, so it goes back to 0 with a discarding
  // lock and leaves the position at 512.
  EXPECT_EQ(draws[0].b, 3072u);
  EXPECT_EQ(draws[1].b, 3584u);
  EXPECT_EQ(draws[2].b, 0u);
  EXPECT_EQ(device->fEntries("lock")[2].d, LOCK_DISCARD);
  EXPECT_EQ(renderer->fGetPointRingPosition(), 512);
}

// Lists drawn together follow each other in the same chunks: one draw for
// all their points, the later lists' points after the earlier ones', empty
// lists adding none; only empty lists draw nothing.
TEST_F(RendererTest, SeveralParticleListsAreDrawnAsOne) {
  RecordingDevice* device = fCreate();
  std::vector<MS_POINT_SPRITE> first(3), second(4);
  for (size_t i = 0; i + 1 < first.size(); ++i) first[i].next = &first[i + 1];
  for (size_t i = 0; i + 1 < second.size(); ++i) second[i].next = &second[i + 1];
  for (size_t i = 0; i < first.size(); ++i) first[i].x = static_cast<float>(i);
  for (size_t i = 0; i < second.size(); ++i) second[i].x = static_cast<float>(10 + i);
  MS_RENDER_STATE key(0x3416);
  // The null entry in the middle adds no points.
  const MS_POINT_SPRITE* const lists[] = {first.data(), nullptr, second.data()};
  device->fClearLog();
  renderer->fDrawPointSprites(lists, nullptr, &key);
  const auto draws = device->fEntries("draw");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].c, 7u);
  for (size_t i = 0; i < 7; ++i) {
    float x;
    std::memcpy(&x, device->mStream->bytes.data() + i * 20, 4);
    // first's x values 0, 1, 2 come before second's 10 to 13.
    EXPECT_FLOAT_EQ(x, i < 3 ? static_cast<float>(i) : static_cast<float>(10 + i - 3)) << i;
  }
  device->fClearLog();
  const MS_POINT_SPRITE* const none[] = {nullptr, nullptr};
  renderer->fDrawPointSprites(none, nullptr, &key);
  EXPECT_TRUE(device->fEntries("draw").empty());
}

// An effect with no particle alive draws nothing between two quads of one
// texture: they stay one draw.
TEST_F(RendererTest, ParticleListsWithNoPointLeaveTheQuadsAroundThemOneDraw) {
  RecordingDevice* device = fCreate();
  MC_TEXTURE* texture = renderer->fCreateTexture(8, 8);
  TestQuad a(texture, 0, 0), b(texture, 100, 50);
  const MS_RENDER_STATE key(0x3416);
  const MS_POINT_SPRITE* const none[] = {nullptr};
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  a.quad.fDraw();
  renderer->fDrawPointSprites(none, nullptr, &key);
  b.quad.fDraw();
  renderer->fEndFrame();
  // The empty particle call does not flush the quads' batch.
  EXPECT_EQ(device->fEntries("drawIndexed").size(), 1u);
  EXPECT_TRUE(device->fEntries("draw").empty());
}

TEST_F(RendererTest, WorldTransformPlacesThePivotAtThePositionAndTurnsClockwise) {
  fCreate();
  MS_TRANSFORM3 t;
  t.fSetPivot(5, 5, 0);
  t.fSetPosition(100, 200, 0);
  t.fSetRotationZ(1.5707964f);
  t.fSetScale(2, 2, 1);
  renderer->fSetWorldTransform(&t);
  MS_VECTOR3 pivot(5, 5, 0), right(6, 5, 0);
  renderer->fGetCurrentWorld().fTransformPoint(pivot);
  renderer->fGetCurrentWorld().fTransformPoint(right);
  // The pivot (5, 5) maps onto the position (100, 200).
  EXPECT_NEAR(pivot.x, 100.0f, 1e-4f);
  EXPECT_NEAR(pivot.y, 200.0f, 1e-4f);
  // One unit right of the pivot, scaled by 2 and turned a quarter clockwise: two units down.
  EXPECT_NEAR(right.x, 100.0f, 1e-4f);
  EXPECT_NEAR(right.y, 202.0f, 1e-4f);
  MS_MATRIX4 before = renderer->fGetCurrentWorld();
  renderer->fSetWorldTransform(nullptr);
  EXPECT_EQ(renderer->fGetCurrentWorld(), before) << "a null transform is ignored";
}

// The matrix a transform gives is the chain pivot shift, rotation, scale,
// position; it follows every change of the transform, also of one object
// changed in place and of placements that come back.
TEST_F(RendererTest, WorldMatrixFollowsEveryPlacementAsTheFullProduct) {
  fCreate();
  auto reference = [](const MS_TRANSFORM3& t) {
    MS_MATRIX4 shift, scale, place;
    // The reference product is taken left to right for row vectors: pivot shift first, then turn,
    // scale and placement.
    shift.fSetTranslation(MS_VECTOR3(-t.pivot.x, -t.pivot.y, t.pivot.z));
    scale.fSetScaling(MS_VECTOR3(t.scale.x, t.scale.y, t.scale.z));
    place.fSetTranslation(MS_VECTOR3(t.position.x, t.position.y, t.position.z));
    // Yaw comes from rotation.y, pitch from rotation.x and roll from rotation.z.
    MS_MATRIX4 turn = fMatrixRotationYawPitchRoll(t.rotation.y, t.rotation.x, t.rotation.z);
    return fMatrixMultiply(fMatrixMultiply(fMatrixMultiply(shift, turn), scale), place);
  };
  auto expectWorld = [&](const MS_TRANSFORM3& t, const char* label) {
    MS_MATRIX4 want = reference(t);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(renderer->fGetCurrentWorld()(r, c), want(r, c), 1e-4f)
            << label << " [" << r << "][" << c << "]";
  };
  struct {
    const char* label;
    float pivot[3], rotation[3], scale[3], position[3];
  } cases[] = {
      {"moved", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {30, 40, 0}},
      {"pivot and scale", {8, 4, 1}, {0, 0, 0}, {2, 0.5f, 3}, {-7, 9, 2}},
      {"turned", {5, 5, 0}, {0, 0, 0.7f}, {1.5f, 1.5f, 1}, {100, 200, 0}},
      {"turned on every axis", {1, 2, 3}, {0.3f, -0.4f, 1.1f}, {1, 2, 3}, {4, 5, 6}},
      {"moved again", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {30, 40, 0}},
  };
  MS_TRANSFORM3 shared;
  for (const auto& c : cases) {
    MS_TRANSFORM3 t;
    t.fSetPivot(c.pivot[0], c.pivot[1], c.pivot[2]);
    t.fSetRotation(c.rotation[0], c.rotation[1], c.rotation[2]);
    t.fSetScale(c.scale[0], c.scale[1], c.scale[2]);
    t.fSetPosition(c.position[0], c.position[1], c.position[2]);
    renderer->fSetWorldTransform(&t);
    expectWorld(t, c.label);
    // The same object changed field by field between draws.
    shared = t;
    shared.parent = nullptr;
    renderer->fSetWorldTransform(&shared);
    // Changing a field in place and setting again must give the new product, not one kept from the
    // previous call.
    shared.position.x += 1.0f;
    renderer->fSetWorldTransform(&shared);
    expectWorld(shared, c.label);
  }
}

// The frame clears its depth buffer only when something is drawn with depth,
// once, before that drawing.
TEST_F(RendererTest, DepthIsClearedOnceBeforeTheFramesFirstDepthDrawing) {
  RecordingDevice* device = fCreate();
  MC_TEXTURE* texture = renderer->fCreateTexture(4, 4);
  TestQuad flat(texture, 0, 0), deep(texture, 20, 0), deeper(texture, 40, 0);
  // Only these two quads draw with depth.
  deep.quad.fGetKey().fSet(MS_RENDER_STATE::DEPTH, true);
  deeper.quad.fGetKey().fSet(MS_RENDER_STATE::DEPTH, true);
  auto depthClears = [&] {
    int count = 0;
    for (const auto& e : device->fEntries("clear")) count += (e.a & CLEAR_ZBUFFER) ? 1 : 0;
    return count;
  };
  for (int frame = 0; frame < 2; ++frame) {
    device->fClearLog();
    ASSERT_EQ(renderer->fBeginFrame(), 1);
    flat.quad.fDraw();
    // The flat quad is drawn in this frame before any depth drawing, and no depth clear must have
    // happened yet.
    renderer->fFlush();
    EXPECT_EQ(depthClears(), 0) << frame;
    deep.quad.fDraw();
    deeper.quad.fDraw();
    renderer->fEndFrame();
    // Both depth quads share one depth clear, in each of the two frames.
    EXPECT_EQ(depthClears(), 1) << frame;
    size_t clearAt = 0, lastDraw = 0;
    for (size_t i = 0; i < device->mLog.size(); ++i) {
      if (device->mLog[i].op == "clear" && (device->mLog[i].a & CLEAR_ZBUFFER)) clearAt = i;
      if (device->mLog[i].op == "drawIndexed") lastDraw = i;
    }
    EXPECT_LT(clearAt, lastDraw) << frame << ": the depth drawing comes after the clear";
  }
}

TEST_F(RendererTest, RenderTargetsSwitchTargetAndMatrices) {
  RecordingDevice* device = fCreate();
  MS_RENDER_TARGET* target = renderer->fCreateRenderTarget(64, 32);
  ASSERT_NE(target, nullptr);
  // The first target gets id 0; after freeing it, a new one still gets 1.
  EXPECT_EQ(target->id, 0u);
  // For 64x32 the x scale is half the y scale.
  EXPECT_NEAR((*target->projection)(0, 0) * 2.0f, (*target->projection)(1, 1), 1e-4f)
      << "aspect 64/32 in float";
  EXPECT_EQ(renderer->fBeginRenderTarget(target), 1);
  EXPECT_EQ(renderer->fGetFrameState(), MC_RENDERER::FRAME_TARGET);
  EXPECT_EQ(device->mTarget, target->texture);
  // The target is cleared to 0 when it begins.
  EXPECT_EQ(device->fEntries("clear").back().b, 0u);
  // While a target is open a frame cannot begin.
  EXPECT_EQ(renderer->fBeginFrame(), RC_FAIL);
  EXPECT_EQ(renderer->fEndRenderTarget(), 0);
  EXPECT_EQ(device->mTarget, nullptr);
  EXPECT_EQ(renderer->fEndRenderTarget(), RC_FAIL);
  // A reset makes the target's texture again.
  renderer->fResetDevice();
  EXPECT_NE(target->texture, nullptr);
  renderer->fFreeRenderTarget(target);
  renderer->fFreeRenderTarget(nullptr);
  EXPECT_EQ(renderer->fCreateRenderTarget(8, 8)->id, 1u);
}

TEST_F(RendererTest, DisplayModesKeepLandscapeSixtyHertz) {
  fCreate();
  // Only 1920x1080 and 800x600 are landscape at 60 Hz; the portrait mode and the 75 Hz one are
  // dropped.
  RecordingFactory::gModes = {{1920, 1080, 60}, {1080, 1920, 60}, {1280, 720, 75}, {800, 600, 60}};
  std::vector<MS_POINT2I> modes;
  renderer->fGetDisplayModes(modes);
  EXPECT_EQ(modes, (std::vector<MS_POINT2I>{{1920, 1080}, {800, 600}}));
  EXPECT_EQ(renderer->fLoadShader(), RC_FAIL);
}

TEST_F(RendererTest, DeviceTransformDrawsLeaveVerticesAloneAndRestoreTheWorld) {
  RecordingDevice* device = fCreate();
  MC_TEXTURE* texture = renderer->fCreateTexture(8, 8);
  TestQuad queued(texture, 0, 0);
  queued.quad.fDraw();
  TestQuad a(texture, 100, 50);
  a.quad.fDrawWithDevice();
  // The device-transform draw first flushes the queued quad, then draws its own quad alone.
  EXPECT_EQ(renderer->fGetDrawCallCount(), 2) << "the queued batch first, then the quad alone";
  const std::vector<MS_VERTEX> v = fBatchVertices(device);
  // The 10x10 quad's corner stays at x 10 even though the quad sits at (100, 50).
  EXPECT_FLOAT_EQ(v[2].x, 10.0f) << "the device moves the vertices, not the processor";
  auto transforms = device->fEntries("transform");
  ASSERT_GE(transforms.size(), 2u);
  EXPECT_EQ(transforms.back().a, TS_WORLD);
  // The device world is back at the base turn (x, -y, -z).
  EXPECT_FLOAT_EQ(device->mWorld[0], 1.0f);
  EXPECT_NEAR(device->mWorld[5], -1.0f, 1e-6f);
  EXPECT_NEAR(device->mWorld[13], 0.0f, 1e-6f);
}

TEST_F(RendererTest, StencilCounterNestsMasks) {
  RecordingDevice* device = fCreate();
  device->fClearLog();
  renderer->fBeginStencil();
  renderer->fNextStencil();
  renderer->fNextStencil();
  renderer->fEndStencil();
  // The begin clears the stencil and sets ref 255 with ALWAYS; the two next calls set 254 and 252
  // with LESS; the end turns stenciling off.
  EXPECT_EQ(device->fEntries("clear")[0].a, static_cast<int>(CLEAR_STENCIL));
  EXPECT_EQ(device->fRenderStates(RS_STENCILENABLE), (std::vector<unsigned>{1, 0}));
  EXPECT_EQ(device->fRenderStates(RS_STENCILREF), (std::vector<unsigned>{255, 254, 252}));
  EXPECT_EQ(device->fRenderStates(RS_STENCILFUNC), (std::vector<unsigned>{CMP_ALWAYS, CMP_LESS, CMP_LESS}));
  EXPECT_EQ(device->fRenderStates(RS_STENCILFAIL),
            (std::vector<unsigned>{STENCILOP_REPLACE, STENCILOP_REPLACE}));
}

TEST_F(RendererTest, FilledSquaresAreUntexturedScreenSpaceTriangles) {
  RecordingDevice* device = fCreate();
  // A size-4 point at (10, 20) is a square from (10, 20) to (14, 24) at z 1: two triangles with no
  // texture bound.
  renderer->fDrawPoint(10, 20, 0xff00ff00u, 4.0f);
  renderer->fFlush();
  auto draws = device->fEntries("drawIndexed");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].a, PT_TRIANGLELIST);
  EXPECT_EQ(draws[0].c, 2u);
  EXPECT_EQ(device->mTexture, nullptr);
  const std::vector<MS_VERTEX> v = fBatchVertices(device);
  EXPECT_FLOAT_EQ(v[2].x, 14.0f);
  EXPECT_FLOAT_EQ(v[2].y, 24.0f);
  EXPECT_FLOAT_EQ(v[2].z, 1.0f);
  EXPECT_EQ(v[0].fGetColor(), 0xff00ff00u);
}

// An opaque picture in opaque colours goes to the device without blending
// (blending would leave the same pixels); a see-through pixel, a fading
// colour or additive drawing keep it on.
TEST_F(RendererTest, AnOpaquePictureInOpaqueColoursIsDrawnWithoutBlending) {
  RecordingDevice* device = fCreate();
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  const std::vector<uint32_t> solid(16, 0xff336699u);
  std::vector<uint32_t> holed = solid;
  // One texel at alpha 0xfe is enough to make the texture not opaque.
  holed[5] = 0xfe336699u;
  MC_TEXTURE* opaque = renderer->fCreateTexture(4, 4);
  MC_TEXTURE* seeThrough = renderer->fCreateTexture(4, 4);
  ASSERT_TRUE(opaque->fSetPixels(solid.data()));
  ASSERT_TRUE(seeThrough->fSetPixels(holed.data()));
  EXPECT_TRUE(opaque->fIsOpaque());
  EXPECT_FALSE(seeThrough->fIsOpaque());
  struct CASE {
    MC_TEXTURE* texture;
    uint32_t colour;
    bool additive;
    unsigned blending;
  } cases[] = {{opaque, 0xffffffffu, false, 0},
               {opaque, 0xfeffffffu, false, 1},
               {seeThrough, 0xffffffffu, false, 1},
               {opaque, 0xffffffffu, true, 1},
               {opaque, 0xff808080u, false, 0}};
  for (const CASE& c : cases) {
    TestQuad drawn(c.texture, 10, 10);
    drawn.quad.fSetColor(c.colour);
    drawn.quad.fGetKey().fSet(MS_RENDER_STATE::ADDITIVE, c.additive);
    drawn.quad.fDraw();
    // Flushing each case applies its key, so the last blend value logged belongs to it.
    renderer->fFlush();
    const std::vector<unsigned> blending = device->fRenderStates(RS_ALPHABLENDENABLE);
    ASSERT_FALSE(blending.empty());
    EXPECT_EQ(blending.back(), c.blending) << std::hex << c.colour << " additive " << c.additive;
  }
  renderer->fEndFrame();
}
