#include "engine/render/MC_FRAME_RECORDER.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/MR_THREAD_RULE.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/ThreadRuleDeath.h"
#include "tests/support/WaitUntil.h"

using namespace MRV;

namespace {

// A recording device that keeps the bytes each draw finds: the vertex
// buffer's, after the index buffer's for an indexed draw.
class SnapshotDevice : public RecordingDevice {
 public:
  int fDrawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) override {
    drawn.push_back(mStream ? mStream->bytes : std::vector<uint8_t>());
    return RecordingDevice::fDrawPrimitive(type, startVertex, primitiveCount);
  }
  int fDrawIndexedPrimitive(int type, int baseVertex, unsigned minIndex, unsigned vertexCount,
                            unsigned startIndex, unsigned primitiveCount) override {
    std::vector<uint8_t> bytes = mIndices ? mIndices->bytes : std::vector<uint8_t>();
    if (mStream) bytes.insert(bytes.end(), mStream->bytes.begin(), mStream->bytes.end());
    drawn.push_back(bytes);
    return RecordingDevice::fDrawIndexedPrimitive(type, baseVertex, minIndex, vertexCount, startIndex,
                                                  primitiveCount);
  }
  std::vector<std::vector<uint8_t>> drawn;
};

// Makes each new buffer where the last released one was, as an allocator
// may, zeroed as the recording device makes them.
class ReusingDevice : public SnapshotDevice {
 public:
  ~ReusingDevice() override { delete mFreed; }
  int fCreateVertexBuffer(unsigned bytes, unsigned usage, unsigned fvf, MC_DEVICE_BUFFER** buffer) override {
    if (!mFreed) return SnapshotDevice::fCreateVertexBuffer(bytes, usage, fvf, buffer);
    *mFreed = MC_DEVICE_BUFFER();
    mFreed->bytes.assign(bytes, 0);
    mFreed->size = bytes;
    mFreed->usage = usage;
    mFreed->fvf = fvf;
    *buffer = std::exchange(mFreed, nullptr);
    ++mLiveBuffers;
    return DEV_OK;
  }
  void fReleaseBuffer(MC_DEVICE_BUFFER* buffer) override {
    if (!buffer) return;
    delete mFreed;
    mFreed = buffer;
    --mLiveBuffers;
  }

 private:
  MC_DEVICE_BUFFER* mFreed = nullptr;
};

// The recorder in front of a device that keeps its buffers in memory; a
// dynamic vertex buffer of 12 bytes, one point of 4 bytes each.
class FrameRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inner = new SnapshotDevice();
    recorder = std::make_unique<MC_FRAME_RECORDER>(inner);
    ASSERT_EQ(recorder->fCreateVertexBuffer(12, USAGE_DYNAMIC, FVF_POINT, &buffer), DEV_OK);
    ASSERT_EQ(recorder->fBeginScene(), DEV_OK);
    recorder->fSetStreamSource(buffer, 4);
  }
  void TearDown() override { recorder->fReleaseBuffer(buffer); }

  uint8_t* fLock() {
    void* data = nullptr;
    EXPECT_EQ(recorder->fLock(buffer, 0, 12, &data, 0), DEV_OK);
    return static_cast<uint8_t*>(data);
  }
  void fDrawPoints(unsigned count) { EXPECT_EQ(recorder->fDrawPrimitive(PT_POINTLIST, 0, count), DEV_OK); }

  SnapshotDevice* inner = nullptr;
  std::unique_ptr<MC_FRAME_RECORDER> recorder;
  MC_DEVICE_BUFFER* buffer = nullptr;
};

// Two held draws that reuse the same bytes of the buffer each find their
// own bytes when the frame is drawn.
TEST_F(FrameRecorderTest, HeldDrawsFindTheirOwnBytesWhenTheFrameIsDrawn) {
  std::memset(fLock(), 1, 12);
  recorder->fUnlock(buffer);
  fDrawPoints(3);
  std::memset(fLock(), 2, 12);
  recorder->fUnlock(buffer);
  fDrawPoints(3);
  EXPECT_TRUE(inner->drawn.empty()) << "held until presented";
  recorder->fEndScene();
  recorder->fPresent();
  ASSERT_EQ(inner->drawn.size(), 2u);
  EXPECT_EQ(inner->drawn[0], std::vector<uint8_t>(12, 1));
  EXPECT_EQ(inner->drawn[1], std::vector<uint8_t>(12, 2));
}

// A picture freed while the frame that drew it is still held (a screen
// deleted after it drew) is drawn with before it goes: the held draws never
// name a freed picture.
TEST_F(FrameRecorderTest, APictureFreedWhileItsFrameIsHeldIsDrawnWithFirst) {
  MC_DEVICE_TEXTURE* picture = nullptr;
  ASSERT_EQ(recorder->fCreateTexture(24, 8, 0, &picture), DEV_OK);
  std::memset(fLock(), 3, 12);
  recorder->fUnlock(buffer);
  recorder->fSetTexture(0, picture);
  fDrawPoints(3);
  recorder->fReleaseTexture(picture);
  ASSERT_EQ(inner->drawn.size(), 1u) << "the draw reached the device before its picture went";
  const auto textures = inner->fEntries("texture");
  ASSERT_EQ(textures.size(), 1u);
  EXPECT_EQ(textures[0].a, 24);
  recorder->fEndScene();
  recorder->fPresent();
  EXPECT_EQ(inner->fEntries("texture").size(), 1u) << "nothing names the freed picture afterwards";
}

// Going straight in the middle of a frame (a read-back, a buffer released)
// loses nothing a lock handed out: an open lock gives the device what is
// written after it too, a closed one what it holds.
TEST_F(FrameRecorderTest, GoingStraightMidFrameLosesNoWrittenBytes) {
  struct Case {
    const char* what;
    bool closeFirst;
    uint8_t head, tail;
  };
  for (const Case& c : {Case{"open lock", false, 7, 8}, Case{"closed lock", true, 5, 6}}) {
    inner->drawn.clear();
    uint8_t* data = fLock();
    std::memset(data, c.head, 4);
    if (c.closeFirst) std::memset(data + 4, c.tail, 8), recorder->fUnlock(buffer);
    recorder->fDrawHeld();
    if (!c.closeFirst) std::memset(data + 4, c.tail, 8), recorder->fUnlock(buffer);
    fDrawPoints(3);
    ASSERT_EQ(inner->drawn.size(), 1u) << c.what;
    std::vector<uint8_t> expected(12, c.tail);
    std::fill(expected.begin(), expected.begin() + 4, c.head);
    EXPECT_EQ(inner->drawn[0], expected) << c.what;
    recorder->fEndScene();
    recorder->fPresent();
    ASSERT_EQ(recorder->fBeginScene(), DEV_OK);
    recorder->fSetStreamSource(buffer, 4);
  }
}

// A device that notes every call that reaches it by name, and answers its
// questions in a way of its own: a back buffer of 64 by 32, anisotropy 7, a
// read-back of one pixel 0xff123456, a picture lost when told so.
class ProbeDevice : public SnapshotDevice {
 public:
  ProbeDevice() {
    mCaps.maxAnisotropy = 7;
    mParams.backBufferWidth = 64;
    mParams.backBufferHeight = 32;
  }
  bool fReached(const std::string& name) const {
    return std::any_of(reached.begin(), reached.end(), [&name](const Reach& r) { return r.name == name; });
  }

  void fGetCaps(MS_DEVICE_CAPS& caps) override { fNote(__func__), SnapshotDevice::fGetCaps(caps); }
  int fTestCooperativeLevel() override { return fNote(__func__), SnapshotDevice::fTestCooperativeLevel(); }
  int fReset(const MS_PRESENT_PARAMS& params) override {
    return fNote(__func__), SnapshotDevice::fReset(params);
  }
  void fGetBackBufferSize(int& width, int& height) override {
    fNote(__func__), SnapshotDevice::fGetBackBufferSize(width, height);
  }
  int fBeginScene() override { return fNote(__func__), SnapshotDevice::fBeginScene(); }
  int fEndScene() override { return fNote(__func__), SnapshotDevice::fEndScene(); }
  int fPresent() override { return fNote(__func__), SnapshotDevice::fPresent(); }
  int fClear(unsigned flags, uint32_t color, float z, unsigned stencil) override {
    return fNote(__func__), SnapshotDevice::fClear(flags, color, z, stencil);
  }
  int fSetRenderState(int state, unsigned value) override {
    return fNote(__func__), SnapshotDevice::fSetRenderState(state, value);
  }
  int fSetSamplerState(int sampler, int state, unsigned value) override {
    return fNote(__func__), SnapshotDevice::fSetSamplerState(sampler, state, value);
  }
  int fSetTextureStageState(int stage, int state, unsigned value) override {
    return fNote(__func__), SnapshotDevice::fSetTextureStageState(stage, state, value);
  }
  int fSetTransform(int which, const float* matrix) override {
    return fNote(__func__), SnapshotDevice::fSetTransform(which, matrix);
  }
  int fCreateTexture(int width, int height, unsigned usage, MC_DEVICE_TEXTURE** texture) override {
    return fNote(__func__), SnapshotDevice::fCreateTexture(width, height, usage, texture);
  }
  int fFillTexture(MC_DEVICE_TEXTURE* texture, const void* pixels) override {
    return fNote(__func__), SnapshotDevice::fFillTexture(texture, pixels);
  }
  int fFillTextureFrom(MC_DEVICE_TEXTURE* texture, std::vector<uint8_t>&& pixels) override {
    return fNote(__func__), SnapshotDevice::fFillTextureFrom(texture, std::move(pixels));
  }
  void fReleaseTexture(MC_DEVICE_TEXTURE* texture) override {
    fNote(__func__), SnapshotDevice::fReleaseTexture(texture);
  }
  int fSetTexture(int stage, MC_DEVICE_TEXTURE* texture) override {
    return fNote(__func__), SnapshotDevice::fSetTexture(stage, texture);
  }
  int fSetRenderTarget(MC_DEVICE_TEXTURE* target) override {
    return fNote(__func__), SnapshotDevice::fSetRenderTarget(target);
  }
  MC_DEVICE_TEXTURE* fGetRenderTarget() override {
    return fNote(__func__), SnapshotDevice::fGetRenderTarget();
  }
  int fCopyLayer(MC_DEVICE_TEXTURE* layer, bool keep) override {
    return fNote(__func__), SnapshotDevice::fCopyLayer(layer, keep);
  }
  int fCreateVertexBuffer(unsigned bytes, unsigned usage, unsigned fvf, MC_DEVICE_BUFFER** buffer) override {
    return fNote(__func__), SnapshotDevice::fCreateVertexBuffer(bytes, usage, fvf, buffer);
  }
  int fCreateIndexBuffer(unsigned bytes, unsigned usage, MC_DEVICE_BUFFER** buffer) override {
    return fNote(__func__), SnapshotDevice::fCreateIndexBuffer(bytes, usage, buffer);
  }
  void fReleaseBuffer(MC_DEVICE_BUFFER* buffer) override {
    fNote(__func__), SnapshotDevice::fReleaseBuffer(buffer);
  }
  int fLock(MC_DEVICE_BUFFER* buffer, unsigned offset, unsigned size, void** data, unsigned flags) override {
    return fNote(__func__), SnapshotDevice::fLock(buffer, offset, size, data, flags);
  }
  int fUnlock(MC_DEVICE_BUFFER* buffer) override { return fNote(__func__), SnapshotDevice::fUnlock(buffer); }
  int fSetFVF(unsigned fvf) override { return fNote(__func__), SnapshotDevice::fSetFVF(fvf); }
  int fSetStreamSource(MC_DEVICE_BUFFER* buffer, unsigned stride) override {
    return fNote(__func__), SnapshotDevice::fSetStreamSource(buffer, stride);
  }
  int fSetIndices(MC_DEVICE_BUFFER* buffer) override {
    return fNote(__func__), SnapshotDevice::fSetIndices(buffer);
  }
  int fDrawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) override {
    return fNote(__func__), SnapshotDevice::fDrawPrimitive(type, startVertex, primitiveCount);
  }
  int fDrawIndexedPrimitive(int type, int baseVertex, unsigned minIndex, unsigned vertexCount,
                            unsigned startIndex, unsigned primitiveCount) override {
    return fNote(__func__), SnapshotDevice::fDrawIndexedPrimitive(type, baseVertex, minIndex, vertexCount,
                                                                  startIndex, primitiveCount);
  }
  int fSetMaterial(const MS_DEVICE_MATERIAL& material) override {
    return fNote(__func__), SnapshotDevice::fSetMaterial(material);
  }
  int fSetLight(int index, const MS_DEVICE_LIGHT& light) override {
    return fNote(__func__), SnapshotDevice::fSetLight(index, light);
  }
  int fLightEnable(int index, bool enable) override {
    return fNote(__func__), SnapshotDevice::fLightEnable(index, enable);
  }
  bool fKeepsPicture() override { return fNote(__func__), true; }
  bool fTakePictureLost() override { return fNote(__func__), std::exchange(pictureLost, false); }
  void fReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) override {
    fNote(__func__);
    pixels.assign(1, 0xff123456u);
    width = height = 1;
  }
  MS_DEVICE_COUNTS fGetCounts() override { return fNote(__func__), SnapshotDevice::fGetCounts(); }
  void fFinish() override { fNote(__func__), SnapshotDevice::fFinish(); }
  void fSetPresentPacing(bool pace) override { fNote(__func__), SnapshotDevice::fSetPresentPacing(pace); }
  void fSimulateDeviceLost() override { fNote(__func__), SnapshotDevice::fSimulateDeviceLost(); }
  void fFailNextReset() override { fNote(__func__), SnapshotDevice::fFailNextReset(); }

  // A call that reached the device, and the thread it came on.
  struct Reach {
    std::string name;
    std::thread::id on;
  };
  std::vector<Reach> reached;
  bool pictureLost = false;

 private:
  void fNote(const char* name) { reached.push_back({name, std::this_thread::get_id()}); }
};

// Frames of three points from one buffer, which the frames do not write.
struct StillFrames {
  MC_FRAME_RECORDER& recorder;
  std::function<void()> draw;

  // One whole frame; answers whether it was drawn.
  bool fFrame() {
    const long skipped = recorder.fGetSkippedFrames();
    EXPECT_EQ(recorder.fBeginScene(), DEV_OK);
    draw();
    recorder.fEndScene();
    recorder.fPresent();
    return recorder.fGetSkippedFrames() == skipped;
  }
  // Frames until the first left undrawn, which must come within 4 frames:
  // two drawn alike after the one that set the states.
  bool fSettle() {
    for (int frame = 0; frame < 4; ++frame)
      if (!fFrame()) return true;
    return false;
  }
};

// What a call between frames is given: the frames' buffer, a buffer and
// textures the frames do not use, a render target and a layer; and what it
// made, freed at the end.
struct Between {
  Between(MC_FRAME_RECORDER& recorder, ProbeDevice& device) : recorder(recorder), device(device) {}

  MC_FRAME_RECORDER& recorder;
  ProbeDevice& device;
  MC_DEVICE_BUFFER* frameBuffer = nullptr;
  MC_DEVICE_BUFFER* spareBuffer = nullptr;
  MC_DEVICE_TEXTURE* texture = nullptr;
  MC_DEVICE_TEXTURE* spareTexture = nullptr;
  MC_DEVICE_TEXTURE* target = nullptr;
  MC_DEVICE_TEXTURE* layer = nullptr;
  std::vector<MC_DEVICE_BUFFER*> madeBuffers;
  std::vector<MC_DEVICE_TEXTURE*> madeTextures;
  // The call wrote the frames' buffer full of 9s.
  bool rewrote = false;
};

// Every call of the device, once: whether it may change what the device
// shows (the frame after it must be drawn) or only answers (a still screen
// stays undrawn), and how it is made between two frames, alone: what else
// it needs goes to the device directly.
struct DeviceCall {
  const char* name;
  bool changes;
  std::function<void(Between&)> make;
};

const std::vector<DeviceCall>& fEveryDeviceCall() {
  static const float kMatrix[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static const std::vector<DeviceCall> calls = {
      {"fGetCaps", false,
       [](Between& b) {
         MS_DEVICE_CAPS caps;
         b.recorder.fGetCaps(caps);
         EXPECT_EQ(caps.maxAnisotropy, 7u);
       }},
      {"fTestCooperativeLevel", false,
       [](Between& b) { EXPECT_EQ(b.recorder.fTestCooperativeLevel(), DEV_OK); }},
      {"fReset", true, [](Between& b) { EXPECT_EQ(b.recorder.fReset(b.device.mParams), DEV_OK); }},
      {"fGetBackBufferSize", false,
       [](Between& b) {
         int width = 0, height = 0;
         b.recorder.fGetBackBufferSize(width, height);
         EXPECT_EQ(width, 64);
         EXPECT_EQ(height, 32);
       }},
      {"fBeginScene", true,
       [](Between& b) {
         // A scene into a render target.
         b.device.fSetRenderTarget(b.target);
         EXPECT_EQ(b.recorder.fBeginScene(), DEV_OK);
         b.device.fEndScene();
         b.device.fSetRenderTarget(nullptr);
       }},
      // No scene is open: the device refuses it.
      {"fEndScene", true, [](Between& b) { b.recorder.fEndScene(); }},
      {"fPresent", true, [](Between& b) { b.recorder.fPresent(); }},
      {"fClear", true, [](Between& b) { b.recorder.fClear(CLEAR_TARGET, 0xff00ff00u, 1.0f, 0); }},
      {"fSetRenderState", true, [](Between& b) { b.recorder.fSetRenderState(RS_ZENABLE, 1); }},
      {"fSetSamplerState", true,
       [](Between& b) { b.recorder.fSetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR); }},
      {"fSetTextureStageState", true,
       [](Between& b) { b.recorder.fSetTextureStageState(0, TSS_COLOROP, TOP_MODULATE); }},
      {"fSetTransform", true, [](Between& b) { b.recorder.fSetTransform(TS_VIEW, kMatrix); }},
      {"fCreateTexture", true,
       [](Between& b) {
         MC_DEVICE_TEXTURE* made = nullptr;
         EXPECT_EQ(b.recorder.fCreateTexture(4, 4, 0, &made), DEV_OK);
         b.madeTextures.push_back(made);
       }},
      {"fFillTexture", true,
       [](Between& b) {
         const std::vector<uint8_t> pixels(64, 0xff);
         EXPECT_EQ(b.recorder.fFillTexture(b.texture, pixels.data()), DEV_OK);
       }},
      {"fFillTextureFrom", true,
       [](Between& b) {
         EXPECT_EQ(b.recorder.fFillTextureFrom(b.texture, std::vector<uint8_t>(64, 0xff)), DEV_OK);
       }},
      {"fReleaseTexture", true,
       [](Between& b) { b.recorder.fReleaseTexture(std::exchange(b.spareTexture, nullptr)); }},
      {"fSetTexture", true, [](Between& b) { b.recorder.fSetTexture(0, b.texture); }},
      // The back buffer, as it was.
      {"fSetRenderTarget", true, [](Between& b) { b.recorder.fSetRenderTarget(nullptr); }},
      {"fGetRenderTarget", false, [](Between& b) { EXPECT_EQ(b.recorder.fGetRenderTarget(), nullptr); }},
      {"fCopyLayer", true, [](Between& b) { EXPECT_EQ(b.recorder.fCopyLayer(b.layer, true), DEV_OK); }},
      {"fCreateVertexBuffer", true,
       [](Between& b) {
         MC_DEVICE_BUFFER* made = nullptr;
         EXPECT_EQ(b.recorder.fCreateVertexBuffer(12, 0, FVF_POINT, &made), DEV_OK);
         b.madeBuffers.push_back(made);
       }},
      {"fCreateIndexBuffer", true,
       [](Between& b) {
         MC_DEVICE_BUFFER* made = nullptr;
         EXPECT_EQ(b.recorder.fCreateIndexBuffer(6, 0, &made), DEV_OK);
         b.madeBuffers.push_back(made);
       }},
      {"fReleaseBuffer", true,
       [](Between& b) { b.recorder.fReleaseBuffer(std::exchange(b.spareBuffer, nullptr)); }},
      {"fLock", true,
       [](Between& b) {
         void* data = nullptr;
         ASSERT_EQ(b.recorder.fLock(b.frameBuffer, 0, 12, &data, 0), DEV_OK);
         std::memset(data, 9, 12);
         b.device.fUnlock(b.frameBuffer);
         b.rewrote = true;
       }},
      {"fUnlock", true,
       [](Between& b) {
         void* data = nullptr;
         ASSERT_EQ(b.device.fLock(b.frameBuffer, 0, 12, &data, 0), DEV_OK);
         std::memset(data, 9, 12);
         EXPECT_EQ(b.recorder.fUnlock(b.frameBuffer), DEV_OK);
         b.rewrote = true;
       }},
      {"fSetFVF", true, [](Between& b) { b.recorder.fSetFVF(FVF_VERTEX); }},
      {"fSetStreamSource", true, [](Between& b) { b.recorder.fSetStreamSource(b.frameBuffer, 4); }},
      {"fSetIndices", true, [](Between& b) { b.recorder.fSetIndices(nullptr); }},
      {"fDrawPrimitive", true, [](Between& b) { b.recorder.fDrawPrimitive(PT_POINTLIST, 0, 1); }},
      {"fDrawIndexedPrimitive", true,
       [](Between& b) { b.recorder.fDrawIndexedPrimitive(PT_POINTLIST, 0, 0, 1, 0, 1); }},
      {"fSetMaterial", true, [](Between& b) { b.recorder.fSetMaterial(MS_DEVICE_MATERIAL()); }},
      {"fSetLight", true, [](Between& b) { b.recorder.fSetLight(0, MS_DEVICE_LIGHT()); }},
      {"fLightEnable", true, [](Between& b) { b.recorder.fLightEnable(0, true); }},
      {"fKeepsPicture", false, [](Between& b) { EXPECT_TRUE(b.recorder.fKeepsPicture()); }},
      // Whoever takes the window's loss, the frame after it is drawn.
      {"fTakePictureLost", true,
       [](Between& b) {
         b.device.pictureLost = true;
         EXPECT_TRUE(b.recorder.fTakePictureLost());
       }},
      {"fReadPixels", false,
       [](Between& b) {
         std::vector<uint32_t> pixels;
         int width = 0, height = 0;
         b.recorder.fReadPixels(pixels, width, height);
         EXPECT_EQ(pixels, std::vector<uint32_t>{0xff123456u});
       }},
      {"fGetCounts", false,
       [](Between& b) { EXPECT_EQ(b.recorder.fGetCounts().draws, b.device.mCounts.draws); }},
      {"fFinish", false, [](Between& b) { b.recorder.fFinish(); }},
      {"fSetPresentPacing", true,
       [](Between& b) {
         b.recorder.fSetPresentPacing(false);
         EXPECT_FALSE(b.device.mPacePresent);
       }},
      {"fSimulateDeviceLost", true, [](Between& b) { b.recorder.fSimulateDeviceLost(); }},
      {"fFailNextReset", true, [](Between& b) { b.recorder.fFailNextReset(); }},
  };
  return calls;
}

// The names of the device's calls, as its interface declares them.
std::set<std::string> fDeclaredDeviceCalls() {
  std::ifstream in(std::string(NONOGRAM_SOURCE_DIR) + "/engine/platform/MC_DEVICE.h");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each "virtual" declares the name that stands right before its "(".
  std::set<std::string> names;
  for (size_t at = text.find("virtual"); at != std::string::npos; at = text.find("virtual", at + 1)) {
    const size_t open = text.find_first_of(";(", at);
    if (open == std::string::npos || text[open] != '(') continue;
    size_t end = open;
    while (end > at && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    size_t begin = end;
    while (begin > at &&
           (std::isalnum(static_cast<unsigned char>(text[begin - 1])) || text[begin - 1] == '_'))
      --begin;
    if (begin < end && text[begin] == 'f') names.insert(text.substr(begin, end - begin));
  }
  return names;
}

// A call added to the device must be added to the table, with what it does
// between frames: the table is checked against the interface.
TEST(FrameRecorderBetweenFrames, TheTableHoldsEveryCallOfTheDeviceOnce) {
  const std::set<std::string> declared = fDeclaredDeviceCalls();
  // The interface was read, not an empty file.
  EXPECT_GT(declared.size(), 30u);
  std::set<std::string> listed;
  for (const DeviceCall& call : fEveryDeviceCall())
    EXPECT_TRUE(listed.insert(call.name).second) << call.name << " is listed twice";
  for (const std::string& name : declared)
    EXPECT_EQ(listed.count(name), 1u) << name << " is not in the table";
  for (const std::string& name : listed)
    EXPECT_EQ(declared.count(name), 1u) << name << " is no call of the device";
}

// Every call that reaches the device between frames may change what the
// next frame shows, whichever buffer the frames draw from; a call that only
// answers leaves the still screen undrawn. Each one reaches the device.
TEST(FrameRecorderBetweenFrames,
     EveryCallBetweenFramesReachesTheDeviceAndDrawsTheNextFrameUnlessItOnlyAnswers) {
  for (const unsigned usage : {0u, USAGE_DYNAMIC}) {
    for (const DeviceCall& call : fEveryDeviceCall()) {
      const std::string what = std::string(call.name) + (usage ? ", dynamic buffer" : ", fixed buffer");
      ProbeDevice* device = new ProbeDevice();
      MC_FRAME_RECORDER recorder(device);
      Between between(recorder, *device);
      ASSERT_EQ(device->fCreateVertexBuffer(12, usage, FVF_POINT, &between.frameBuffer), DEV_OK);
      ASSERT_EQ(device->fCreateVertexBuffer(12, 0, FVF_POINT, &between.spareBuffer), DEV_OK);
      ASSERT_EQ(device->fCreateTexture(4, 4, 0, &between.texture), DEV_OK);
      ASSERT_EQ(device->fCreateTexture(4, 4, 0, &between.spareTexture), DEV_OK);
      ASSERT_EQ(device->fCreateTexture(4, 4, USAGE_RENDERTARGET, &between.target), DEV_OK);
      ASSERT_EQ(device->fCreateTexture(64, 32, USAGE_LAYER, &between.layer), DEV_OK);
      std::memset(between.frameBuffer->bytes.data(), 1, 12);
      StillFrames frames{recorder, [&] {
                           recorder.fSetFVF(FVF_POINT);
                           recorder.fSetStreamSource(between.frameBuffer, 4);
                           recorder.fDrawPrimitive(PT_POINTLIST, 0, 3);
                         }};
      ASSERT_TRUE(frames.fSettle()) << what << ": a still spell before the call";
      device->reached.clear();
      call.make(between);
      EXPECT_TRUE(device->fReached(call.name)) << what << " did not reach the device";
      const size_t draws = device->drawn.size();
      EXPECT_EQ(frames.fFrame(), call.changes)
          << what
          << (call.changes ? ": the frame after it is left undrawn" : ": the still frame after it is drawn");
      if (call.changes && device->drawn.size() == draws + 1) {
        const std::vector<uint8_t> expected(12, between.rewrote ? 9 : 1);
        EXPECT_EQ(device->drawn.back(), expected) << what;
      }
      for (MC_DEVICE_TEXTURE* texture :
           {between.texture, between.spareTexture, between.target, between.layer})
        device->fReleaseTexture(texture);
      for (MC_DEVICE_TEXTURE* texture : between.madeTextures) device->fReleaseTexture(texture);
      for (MC_DEVICE_BUFFER* buffer : {between.frameBuffer, between.spareBuffer})
        device->fReleaseBuffer(buffer);
      for (MC_DEVICE_BUFFER* buffer : between.madeBuffers) device->fReleaseBuffer(buffer);
    }
  }
}

// A held draw names a buffer the frame does not write by its address. A
// buffer released between frames and another made at its address is
// another buffer: the frame after draws what the new one holds.
TEST(FrameRecorderBetweenFrames, ABufferRemadeAtTheReleasedOnesAddressDrawsTheNextFrame) {
  struct Case {
    const char* what;
    bool index;
    unsigned usage;
  };
  for (const Case& c :
       {Case{"fixed vertex buffer", false, 0}, Case{"dynamic vertex buffer", false, USAGE_DYNAMIC},
        Case{"fixed index buffer", true, 0}, Case{"dynamic index buffer", true, USAGE_DYNAMIC}}) {
    ReusingDevice* inner = new ReusingDevice();
    MC_FRAME_RECORDER recorder(inner);
    MC_DEVICE_BUFFER* vertices = nullptr;
    MC_DEVICE_BUFFER* indices = nullptr;
    ASSERT_EQ(recorder.fCreateVertexBuffer(12, c.index ? 0 : c.usage, FVF_POINT, &vertices), DEV_OK);
    ASSERT_EQ(recorder.fCreateIndexBuffer(6, c.index ? c.usage : 0, &indices), DEV_OK);
    // Written once, between frames, every byte 1 (the recording device reads
    // no index).
    for (MC_DEVICE_BUFFER* buffer : {vertices, indices}) {
      void* data = nullptr;
      ASSERT_EQ(recorder.fLock(buffer, 0, 0, &data, 0), DEV_OK);
      std::memset(data, 1, buffer->size);
      recorder.fUnlock(buffer);
    }
    StillFrames frames{recorder, [&] {
                         recorder.fSetFVF(FVF_POINT);
                         recorder.fSetStreamSource(vertices, 4);
                         recorder.fSetIndices(indices);
                         if (c.index) {
                           recorder.fDrawIndexedPrimitive(PT_POINTLIST, 0, 0, 3, 0, 3);
                         } else {
                           recorder.fDrawPrimitive(PT_POINTLIST, 0, 3);
                         }
                       }};
    ASSERT_TRUE(frames.fSettle()) << c.what << ": a still spell before the buffer is remade";
    MC_DEVICE_BUFFER*& remade = c.index ? indices : vertices;
    MC_DEVICE_BUFFER* const old = remade;
    recorder.fReleaseBuffer(remade);
    if (c.index) {
      ASSERT_EQ(recorder.fCreateIndexBuffer(6, c.usage, &remade), DEV_OK);
    } else {
      ASSERT_EQ(recorder.fCreateVertexBuffer(12, c.usage, FVF_POINT, &remade), DEV_OK);
    }
    ASSERT_EQ(remade, old) << c.what << ": made at the released one's address";
    const size_t draws = inner->drawn.size();
    EXPECT_TRUE(frames.fFrame()) << c.what << ": the frame after the buffer was remade is drawn";
    EXPECT_EQ(inner->drawn.size(), draws + 1) << c.what;
    // The new buffer is all zeros (the indices come first): the draw read
    // it, not the old bytes.
    const size_t size = c.index ? 6 : 12;
    if (inner->drawn.size() > draws && inner->drawn.back().size() >= size) {
      const std::vector<uint8_t>& read = inner->drawn.back();
      EXPECT_EQ(std::vector<uint8_t>(read.begin(), read.begin() + size), std::vector<uint8_t>(size, 0))
          << c.what;
    }
    recorder.fReleaseBuffer(vertices);
    recorder.fReleaseBuffer(indices);
  }
}

// A device whose picture calls (made, filled) can be held inside the call:
// while the gate is shut, such a call says it has entered and waits there
// until the gate opens.
class GateDevice : public SnapshotDevice {
 public:
  void fShut() {
    std::lock_guard<std::mutex> guard(mMutex);
    mShut = true;
  }
  void fOpen() {
    {
      std::lock_guard<std::mutex> guard(mMutex);
      mShut = false;
    }
    mOpened.notify_all();
  }
  // A call waits inside the device.
  bool fHolds() {
    std::lock_guard<std::mutex> guard(mMutex);
    return mInside;
  }
  int fCreateTexture(int width, int height, unsigned usage, MC_DEVICE_TEXTURE** texture) override {
    const int result = SnapshotDevice::fCreateTexture(width, height, usage, texture);
    fPass();
    return result;
  }
  int fFillTexture(MC_DEVICE_TEXTURE* texture, const void* pixels) override {
    const int result = SnapshotDevice::fFillTexture(texture, pixels);
    fPass();
    return result;
  }

 private:
  // The call's work is done; it returns once the gate is open. The wait
  // has a deadline, so a test that fails before it opens the gate ends.
  void fPass() {
    std::unique_lock<std::mutex> lock(mMutex);
    mInside = true;
    mOpened.wait_for(lock, std::chrono::minutes(2), [this] { return !mShut; });
    mInside = false;
  }
  std::mutex mMutex;
  std::condition_variable mOpened;
  bool mShut = false;
  bool mInside = false;
};

// A recorder in front of a device of the given kind; its frames draw three
// points from a fixed buffer, with a picture of 4x4 when asked. The picture
// is the test's to free.
template <typename Device>
struct PictureFrames {
  PictureFrames() {
    EXPECT_EQ(device->fCreateVertexBuffer(12, 0, FVF_POINT, &buffer), DEV_OK);
    EXPECT_EQ(device->fCreateTexture(4, 4, 0, &picture), DEV_OK);
    std::memset(buffer->bytes.data(), 1, 12);
  }
  ~PictureFrames() { device->fReleaseBuffer(buffer); }

  Device* device = new Device();
  MC_FRAME_RECORDER recorder{device};
  MC_DEVICE_BUFFER* buffer = nullptr;
  MC_DEVICE_TEXTURE* picture = nullptr;
  bool withPicture = false;
  StillFrames frames{recorder, [this] {
                       recorder.fSetTexture(0, withPicture ? picture : nullptr);
                       recorder.fSetFVF(FVF_POINT);
                       recorder.fSetStreamSource(buffer, 4);
                       recorder.fDrawPrimitive(PT_POINTLIST, 0, 3);
                     }};
};

// A picture made or filled on another thread may be inside the device while
// the drawing thread marks its frames: those frames may come before its
// pixels, so the first frame after the call has returned is drawn, even when
// the frames during the call had settled and were left undrawn.
TEST(FrameRecorderAcrossThreads, APictureCallInsideTheDeviceDrawsTheFirstFrameAfterItReturns) {
  struct Case {
    const char* what;
    std::function<void(MC_FRAME_RECORDER&, MC_DEVICE_TEXTURE*&)> call;
  };
  const std::vector<Case> cases = {
      {"made", [](MC_FRAME_RECORDER& r, MC_DEVICE_TEXTURE*& t) { r.fCreateTexture(4, 4, 0, &t); }},
      {"filled",
       [](MC_FRAME_RECORDER& r, MC_DEVICE_TEXTURE*& t) {
         const std::vector<uint8_t> pixels(64, 0xff);
         r.fFillTexture(t, pixels.data());
       }},
      {"filled from a vector",
       [](MC_FRAME_RECORDER& r, MC_DEVICE_TEXTURE*& t) {
         r.fFillTextureFrom(t, std::vector<uint8_t>(64, 0xff));
       }},
  };
  for (const Case& c : cases) {
    PictureFrames<GateDevice> scene;
    ASSERT_TRUE(scene.frames.fSettle()) << c.what << ": a still spell before the call";
    MC_DEVICE_TEXTURE* target = scene.picture;
    scene.device->fShut();
    std::thread worker([&] { c.call(scene.recorder, target); });
    const bool held = fWaitUntil([&] { return scene.device->fHolds(); });
    EXPECT_TRUE(held) << c.what << ": the call came into the device";
    if (held) {
      EXPECT_TRUE(scene.frames.fSettle()) << c.what << ": frames during the call settle again";
    }
    scene.device->fOpen();
    worker.join();
    EXPECT_TRUE(scene.frames.fFrame())
        << c.what << ": the first frame after the call returned is left undrawn";
    if (target != scene.picture) scene.device->fReleaseTexture(target);
    scene.device->fReleaseTexture(scene.picture);
  }
}

// A probe device that notes, as it goes, how many pictures it still held.
class EndingDevice : public ProbeDevice {
 public:
  ~EndingDevice() override { gLiveAtEnd = mLiveTextures; }
  static inline int gLiveAtEnd = -1;
};

// How the frame held while another thread freed its picture comes to its end.
enum class HeldFrameEnd { PRESENTED, NEXT_BEGIN_UNPRESENTED, RECORDER_GONE };

// A picture freed on a thread that does not draw, while the drawing thread
// holds a frame that draws with it, is left alone by the freeing thread:
// nothing reaches the device there, and the picture stays until the held
// frame can no longer draw with it. Then it goes on the drawing thread: at
// the begin-scene after the held frame was presented; at a begin-scene that
// comes with the frame still held, once that frame has been drawn with the
// picture; or when the recorder goes, before its device does, so that no
// picture outlives the renderer.
TEST(FrameRecorderAcrossThreads, APictureFreedOnAnotherThreadGoesOnlyOnceTheHeldFrameCannotDrawIt) {
  struct Case {
    const char* what;
    HeldFrameEnd end;
  };
  const std::vector<Case> cases = {
      {"presented, then the next frame", HeldFrameEnd::PRESENTED},
      {"a begin-scene with the frame still held", HeldFrameEnd::NEXT_BEGIN_UNPRESENTED},
      {"the recorder destroyed", HeldFrameEnd::RECORDER_GONE},
  };
  for (const Case& c : cases) {
    EndingDevice::gLiveAtEnd = -1;
    auto scene = std::make_unique<PictureFrames<EndingDevice>>();
    EndingDevice* device = scene->device;
    ASSERT_TRUE(scene->frames.fSettle()) << c.what << ": a still spell before the picture is drawn";
    scene->withPicture = true;
    ASSERT_EQ(scene->recorder.fBeginScene(), DEV_OK);
    scene->frames.draw();
    scene->recorder.fEndScene();
    device->reached.clear();
    const int live = device->mLiveTextures;
    std::thread freeing([&] { scene->recorder.fReleaseTexture(scene->picture); });
    const std::thread::id freeingThread = freeing.get_id();
    freeing.join();
    for (const ProbeDevice::Reach& reach : device->reached)
      EXPECT_NE(reach.on, freeingThread)
          << c.what << ": " << reach.name << " reached the device on the freeing thread";
    EXPECT_EQ(device->mLiveTextures, live) << c.what << ": the picture went before the frame that draws it";

    if (c.end == HeldFrameEnd::RECORDER_GONE) {
      scene.reset();
      EXPECT_EQ(EndingDevice::gLiveAtEnd, live - 1) << c.what << ": the picture outlived the recorder";
      continue;
    }
    const size_t draws = device->drawn.size();
    if (c.end == HeldFrameEnd::PRESENTED) {
      EXPECT_EQ(scene->recorder.fPresent(), DEV_OK);
      ASSERT_EQ(device->drawn.size(), draws + 1)
          << c.what << ": the held frame is drawn when it is presented";
      EXPECT_EQ(device->mLiveTextures, live) << c.what;
    }
    const auto textures = device->fEntries("texture");
    ASSERT_FALSE(textures.empty());
    scene->withPicture = false;
    device->reached.clear();
    scene->frames.fFrame();
    EXPECT_EQ(device->mLiveTextures, live - 1) << c.what << ": freed at the next begin-scene";
    const auto release =
        std::find_if(device->reached.begin(), device->reached.end(),
                     [](const ProbeDevice::Reach& r) { return r.name == "fReleaseTexture"; });
    ASSERT_NE(release, device->reached.end()) << c.what;
    if (c.end == HeldFrameEnd::NEXT_BEGIN_UNPRESENTED) {
      // The held frame's draw, with the picture, comes first.
      const auto draw = std::find_if(device->reached.begin(), release,
                                     [](const ProbeDevice::Reach& r) { return r.name == "fDrawPrimitive"; });
      EXPECT_NE(draw, release) << c.what << ": the picture went before the held frame was drawn";
      ASSERT_GT(device->drawn.size(), draws) << c.what;
      const auto after = device->fEntries("texture");
      ASSERT_GT(after.size(), textures.size()) << c.what;
      EXPECT_EQ(after[textures.size()].a, 4) << c.what << ": the held frame was drawn without its picture";
    } else {
      EXPECT_EQ(textures.back().a, 4) << c.what << ": with the picture";
    }
    for (const ProbeDevice::Reach& reach : device->reached)
      EXPECT_EQ(reach.on, std::this_thread::get_id())
          << c.what << ": " << reach.name << " reached the device on another thread";
    scene.reset();
  }
}

// The calls that read or change the frame belong to the drawing thread: in a
// build that checks threads, one made on another thread stops the program
// and names itself. The calls that may come from any thread (pictures made,
// filled and freed, buffers made, the device's questions) run there.
TEST(FrameRecorderAcrossThreads, ACallOfTheFrameOnAnotherThreadStopsTheProgram) {
  if (!fChecksThreads()) GTEST_SKIP() << "this build does not check threads";
  struct Case {
    const char* what;
    std::function<void(MC_FRAME_RECORDER&, MC_DEVICE_BUFFER*)> call;
  };
  const std::vector<Case> frameCalls = {
      {"begin-scene", [](MC_FRAME_RECORDER& r, MC_DEVICE_BUFFER*) { r.fBeginScene(); }},
      {"end-scene", [](MC_FRAME_RECORDER& r, MC_DEVICE_BUFFER*) { r.fEndScene(); }},
      {"present", [](MC_FRAME_RECORDER& r, MC_DEVICE_BUFFER*) { r.fPresent(); }},
      {"a render state", [](MC_FRAME_RECORDER& r, MC_DEVICE_BUFFER*) { r.fSetRenderState(RS_ZENABLE, 1); }},
      {"a draw", [](MC_FRAME_RECORDER& r, MC_DEVICE_BUFFER*) { r.fDrawPrimitive(PT_POINTLIST, 0, 1); }},
      {"a lock",
       [](MC_FRAME_RECORDER& r, MC_DEVICE_BUFFER* b) {
         void* data = nullptr;
         r.fLock(b, 0, 12, &data, 0);
       }},
      {"a read-back",
       [](MC_FRAME_RECORDER& r, MC_DEVICE_BUFFER*) {
         std::vector<uint32_t> pixels;
         int width = 0, height = 0;
         r.fReadPixels(pixels, width, height);
       }},
      {"a buffer freed", [](MC_FRAME_RECORDER& r, MC_DEVICE_BUFFER* b) { r.fReleaseBuffer(b); }},
      {"a reset", [](MC_FRAME_RECORDER& r, MC_DEVICE_BUFFER*) { r.fReset(MS_PRESENT_PARAMS()); }},
  };
  for (const Case& c : frameCalls) {
    PictureFrames<ProbeDevice> scene;
    fExpectStopsOnAnotherThread([&] { c.call(scene.recorder, scene.buffer); }, c.what);
  }

  PictureFrames<ProbeDevice> scene;
  std::thread other([&] {
    MC_DEVICE_TEXTURE* made = nullptr;
    EXPECT_EQ(scene.recorder.fCreateTexture(4, 4, 0, &made), DEV_OK);
    EXPECT_EQ(scene.recorder.fFillTexture(made, std::vector<uint8_t>(64, 0xff).data()), DEV_OK);
    scene.recorder.fReleaseTexture(made);
    MC_DEVICE_BUFFER* buffer = nullptr;
    EXPECT_EQ(scene.recorder.fCreateVertexBuffer(12, 0, FVF_POINT, &buffer), DEV_OK);
    scene.device->fReleaseBuffer(buffer);
    MS_DEVICE_CAPS caps;
    scene.recorder.fGetCaps(caps);
    scene.recorder.fGetCounts();
  });
  other.join();
  EXPECT_TRUE(scene.frames.fFrame()) << "the frame after the other thread's calls";
  scene.device->fReleaseTexture(scene.picture);
}

}  // namespace
