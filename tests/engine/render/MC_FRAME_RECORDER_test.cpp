#include "engine/render/MC_FRAME_RECORDER.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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

}  // namespace
