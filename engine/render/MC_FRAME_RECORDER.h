#pragma once

#include <atomic>
#include <cstdint>
#include <array>
#include <memory>
#include <vector>

#include "engine/platform/MC_DEVICE.h"

namespace MRV {

// The device the renderer draws through when the real one keeps its last
// presented picture on screen. It holds a frame's calls, with the vertices
// and indices each draw reads, until the frame is presented; a frame whose
// calls and vertices are those of the last two drawn frames, with no picture
// made, filled or freed since and the window's picture intact, is neither
// drawn nor presented: a still screen costs no filling. Anything it cannot
// hold (a fixed buffer written mid-frame) makes it draw the frame straight.
// Owned by the renderer; owns the real device.
class MC_FRAME_RECORDER : public MC_DEVICE {
 public:
  explicit MC_FRAME_RECORDER(MC_DEVICE* device);

  MC_DEVICE* fGetInner() const { return mInner.get(); }
  // Frames left undrawn because they repeated the picture on screen.
  long fGetSkippedFrames() const { return mSkipped; }
  // Draws what the open frame holds, and the rest of it straight: what is
  // read back from the device then is what the frame drew so far.
  void fDrawHeld() { fGoStraight(); }

  void fGetCaps(MS_DEVICE_CAPS& caps) override { mInner->fGetCaps(caps); }
  int fTestCooperativeLevel() override;
  int fReset(const MS_PRESENT_PARAMS& params) override;
  void fGetBackBufferSize(int& width, int& height) override { mInner->fGetBackBufferSize(width, height); }

  int fBeginScene() override;
  int fEndScene() override;
  int fPresent() override;
  int fClear(unsigned flags, uint32_t color, float z, unsigned stencil) override;

  int fSetRenderState(int state, unsigned value) override;
  int fSetSamplerState(int sampler, int state, unsigned value) override;
  int fSetTextureStageState(int stage, int state, unsigned value) override;
  int fSetTransform(int which, const float* matrix) override;

  int fCreateTexture(int width, int height, unsigned usage, MC_DEVICE_TEXTURE** texture) override;
  int fFillTexture(MC_DEVICE_TEXTURE* texture, const void* pixels) override;
  int fFillTextureFrom(MC_DEVICE_TEXTURE* texture, std::vector<uint8_t>&& pixels) override;
  void fReleaseTexture(MC_DEVICE_TEXTURE* texture) override;
  int fSetTexture(int stage, MC_DEVICE_TEXTURE* texture) override;
  int fSetRenderTarget(MC_DEVICE_TEXTURE* target) override;
  MC_DEVICE_TEXTURE* fGetRenderTarget() override;
  int fCopyLayer(MC_DEVICE_TEXTURE* layer, bool keep) override;

  int fCreateVertexBuffer(unsigned bytes, unsigned usage, unsigned fvf, MC_DEVICE_BUFFER** buffer) override;
  int fCreateIndexBuffer(unsigned bytes, unsigned usage, MC_DEVICE_BUFFER** buffer) override;
  void fReleaseBuffer(MC_DEVICE_BUFFER* buffer) override;
  int fLock(MC_DEVICE_BUFFER* buffer, unsigned offset, unsigned size, void** data, unsigned flags) override;
  int fUnlock(MC_DEVICE_BUFFER* buffer) override;

  int fSetFVF(unsigned fvf) override;
  int fSetStreamSource(MC_DEVICE_BUFFER* buffer, unsigned stride) override;
  int fSetIndices(MC_DEVICE_BUFFER* buffer) override;
  int fDrawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) override;
  int fDrawIndexedPrimitive(int type, int baseVertex, unsigned minIndex, unsigned vertexCount,
                            unsigned startIndex, unsigned primitiveCount) override;

  int fSetMaterial(const MS_DEVICE_MATERIAL& material) override;
  int fSetLight(int index, const MS_DEVICE_LIGHT& light) override;
  int fLightEnable(int index, bool enable) override;

  void fSimulateDeviceLost() override;
  void fFailNextReset() override;

 private:
  // What a dynamic buffer's lock in a held frame handed out: the caller
  // writes here, and each draw keeps the part it reads.
  struct MS_SCRATCH {
    MC_DEVICE_BUFFER* buffer = nullptr;
    std::vector<uint8_t> bytes;
    unsigned lockOffset = 0;
    unsigned lockSize = 0;
    bool locked = false;
    bool written = false;
    // The device's own lock, taken when the frame went straight while this
    // one was open: the bytes go there when it closes.
    void* straightTo = nullptr;
  };
  // The bytes of one buffer a held draw reads (kept in mReadBytes from
  // `at`), put back into the buffer at replay.
  struct MS_READ {
    MC_DEVICE_BUFFER* buffer = nullptr;
    unsigned lockOffset = 0;
    unsigned lockSize = 0;
    unsigned begin = 0;
    size_t at = 0;
    size_t size = 0;
  };
  // One held call: which, its plain arguments, and where its larger ones
  // wait (a matrix, a material, a light, the reads of a draw).
  struct MS_HELD {
    int call = 0;
    uint32_t u[6] = {};
    void* p = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
  };

  bool fHolding() const { return mInScene && !mStraight; }
  // Holds a call; the arguments that decide its picture join the frame's
  // fingerprint.
  MS_HELD& fHold(int call, const void* arguments, size_t size);
  void fMix(const void* data, size_t size);
  // Replays what is held and passes every further call of the frame straight on.
  void fGoStraight();
  void fReplay();
  void fReplayOne(const MS_HELD& held);
  void fForget();
  MS_SCRATCH* fScratchOf(const MC_DEVICE_BUFFER* buffer);
  // Keeps the part [begin, begin + bytes) of a buffer written in this frame
  // for the draw; false when the draw reads outside what its lock handed out.
  bool fTakeRead(MC_DEVICE_BUFFER* buffer, unsigned begin, unsigned bytes);
  void fPutBack(uint32_t first, uint32_t count);
  bool fRepeatsScreen() const;

  std::unique_ptr<MC_DEVICE> mInner;
  // The held frame; cleared each frame, their room kept.
  std::vector<MS_HELD> mHeld;
  std::vector<std::array<float, 16>> mMatrices;
  std::vector<MS_DEVICE_MATERIAL> mMaterials;
  std::vector<MS_DEVICE_LIGHT> mLights;
  std::vector<MS_READ> mReads;
  std::vector<uint8_t> mReadBytes;
  std::vector<MS_SCRATCH> mScratch;
  MC_DEVICE_BUFFER* mStream = nullptr;
  unsigned mStride = 0;
  MC_DEVICE_BUFFER* mIndices = nullptr;
  MC_DEVICE_TEXTURE* mTarget = nullptr;
  uint64_t mPrint = 0;
  // The fingerprints of the last two drawn frames; valid while nothing
  // outside them changed the picture.
  uint64_t mDrawn[2] = {0, 0};
  int mDrawnValid = 0;
  bool mInScene = false;
  bool mStraight = false;
  bool mEndHeld = false;
  std::atomic<bool> mPicturesChanged{false};
  long mSkipped = 0;
};

}  // namespace MRV
