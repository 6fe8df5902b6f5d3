#include "engine/render/MC_FRAME_RECORDER.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "tests/support/RecordingDevice.h"

using namespace MRV;

namespace {

// A recording device that keeps the vertex buffer's bytes as each draw
// finds them.
class SnapshotDevice : public RecordingDevice {
 public:
  int fDrawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) override {
    drawn.push_back(mStream ? mStream->bytes : std::vector<uint8_t>());
    return RecordingDevice::fDrawPrimitive(type, startVertex, primitiveCount);
  }
  std::vector<std::vector<uint8_t>> drawn;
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

// Every call that reaches the device between frames may change what the
// next frame shows: a buffer the frames draw from written again, a state,
// a transform, a light or a material set, a scene drawn into a render
// target. After a still spell the frame after any of them is drawn.
TEST(FrameRecorderBetweenFrames, ACallBetweenFramesDrawsTheNextFrame) {
  struct Setup {
    MC_FRAME_RECORDER& recorder;
    MC_DEVICE_BUFFER* buffer;
    MC_DEVICE_TEXTURE* target;
  };
  using Change = std::function<void(Setup&)>;
  const Change rewrite = [](Setup& s) {
    void* data = nullptr;
    ASSERT_EQ(s.recorder.fLock(s.buffer, 0, 12, &data, 0), DEV_OK);
    std::memset(data, 9, 12);
    s.recorder.fUnlock(s.buffer);
  };
  const float matrix[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  struct Case {
    const char* what;
    unsigned usage;
    Change change;
    bool rewritesBuffer;
  };
  const std::vector<Case> cases = {
      {"fixed buffer rewritten", 0, rewrite, true},
      {"dynamic buffer rewritten", USAGE_DYNAMIC, rewrite, true},
      {"render state set", 0, [](Setup& s) { s.recorder.fSetRenderState(RS_ZENABLE, 1); }, false},
      {"sampler state set", 0, [](Setup& s) { s.recorder.fSetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR); },
       false},
      {"stage state set", 0, [](Setup& s) { s.recorder.fSetTextureStageState(0, TSS_COLOROP, TOP_MODULATE); },
       false},
      {"transform set", 0, [&matrix](Setup& s) { s.recorder.fSetTransform(TS_VIEW, matrix); }, false},
      {"material set", 0, [](Setup& s) { s.recorder.fSetMaterial(MS_DEVICE_MATERIAL()); }, false},
      {"light set", 0, [](Setup& s) { s.recorder.fSetLight(0, MS_DEVICE_LIGHT()); }, false},
      {"light enabled", 0, [](Setup& s) { s.recorder.fLightEnable(0, true); }, false},
      {"scene drawn into a render target", 0,
       [](Setup& s) {
         s.recorder.fSetRenderTarget(s.target);
         ASSERT_EQ(s.recorder.fBeginScene(), DEV_OK);
         s.recorder.fClear(CLEAR_TARGET, 0xffff0000u, 1.0f, 0);
         s.recorder.fSetRenderTarget(nullptr);
         s.recorder.fEndScene();
       },
       false},
  };
  for (const Case& c : cases) {
    SnapshotDevice* inner = new SnapshotDevice();
    MC_FRAME_RECORDER recorder(inner);
    Setup setup{recorder, nullptr, nullptr};
    ASSERT_EQ(recorder.fCreateVertexBuffer(12, c.usage, FVF_POINT, &setup.buffer), DEV_OK);
    ASSERT_EQ(recorder.fCreateTexture(4, 4, USAGE_RENDERTARGET, &setup.target), DEV_OK);
    std::memset(setup.buffer->bytes.data(), 1, 12);
    // A frame of three points from the buffer, which it does not write;
    // answers whether it was drawn.
    auto frame = [&] {
      const long skipped = recorder.fGetSkippedFrames();
      EXPECT_EQ(recorder.fBeginScene(), DEV_OK);
      recorder.fSetFVF(FVF_POINT);
      recorder.fSetStreamSource(setup.buffer, 4);
      recorder.fDrawPrimitive(PT_POINTLIST, 0, 3);
      recorder.fEndScene();
      recorder.fPresent();
      return recorder.fGetSkippedFrames() == skipped;
    };
    int drawn = 0;
    while (drawn < 5 && frame()) ++drawn;
    ASSERT_LE(drawn, 3) << c.what << ": a still spell before the change";
    EXPECT_FALSE(frame()) << c.what;
    c.change(setup);
    const size_t draws = inner->drawn.size();
    EXPECT_TRUE(frame()) << c.what << ": the frame after the change is drawn";
    EXPECT_EQ(inner->drawn.size(), draws + 1) << c.what;
    if (c.rewritesBuffer && inner->drawn.size() > draws) {
      EXPECT_EQ(inner->drawn.back(), std::vector<uint8_t>(12, 9)) << c.what;
    }
    recorder.fReleaseTexture(setup.target);
    recorder.fReleaseBuffer(setup.buffer);
  }
}

}  // namespace
