#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/MR_THREAD_RULE.h"
#include "engine/platform/MC_DEVICE.h"

namespace MRV {

// The device the renderer draws through when the real one keeps its last
// presented picture on screen. It holds a frame's calls, its begin among
// them, until the frame is presented, and the vertices and indices its draws
// read stay where the renderer wrote them (the room a lock handed out); a
// frame whose calls and bytes equal those of the last two drawn frames is
// neither drawn nor presented: a still screen costs no filling. That holds
// only while nothing else changes the picture, so the real device is reached
// in one of three ways only: a held frame replayed and presented, a question
// that changes nothing it shows, or a counted call: every other call (a
// buffer made, written or freed, a state or render target set, a scene drawn
// into a render target, a picture made or filled on any thread, or freed)
// counts, when it starts and when it returns, and a window that lost its
// picture counts too. A frame is left undrawn only when the count has not
// moved since the last drawn frame was presented. Anything it cannot hold (a
// fixed buffer written mid-frame, a read-back) makes it draw the frame
// straight. Frames are drawn on the thread that made the recorder only: a
// picture freed on another thread waits for that thread's next begin-scene.
// Pictures may be made, filled and freed, buffers made, and the device's
// questions asked on any thread; every call that reads or changes the frame
// (the scene, its states, draws, locks, read-backs, a buffer freed, a reset)
// belongs to the drawing thread, which builds that check threads enforce.
// Owned by the renderer; owns the real device.
class MC_FRAME_RECORDER : public MC_DEVICE {
 public:
  explicit MC_FRAME_RECORDER(MC_DEVICE* device);
  // Pictures still waiting to be freed go to the device before it goes.
  ~MC_FRAME_RECORDER() override;
  MC_FRAME_RECORDER(const MC_FRAME_RECORDER&) = delete;
  MC_FRAME_RECORDER& operator=(const MC_FRAME_RECORDER&) = delete;

  // Frames left undrawn because they repeated the picture on screen.
  long fGetSkippedFrames() const { return mSkipped; }
  // Draws what the open frame holds, and the rest of it straight: what is
  // read back from the device then is what the frame drew so far.
  void fDrawHeld() { fGoStraight(); }

  void fGetCaps(MS_DEVICE_CAPS& caps) override { mInner.fAsk().fGetCaps(caps); }
  int fTestCooperativeLevel() override { return mInner.fAsk().fTestCooperativeLevel(); }
  int fReset(const MS_PRESENT_PARAMS& params) override;
  void fGetBackBufferSize(int& width, int& height) override {
    mInner.fAsk().fGetBackBufferSize(width, height);
  }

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

  bool fKeepsPicture() override { return mInner.fAsk().fKeepsPicture(); }
  // Taken from the device here, the loss is no longer seen at the next
  // present: the call counts, so that frame is drawn all the same.
  bool fTakePictureLost() override { return mInner.fReach()->fTakePictureLost(); }
  void fReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) override;
  MS_DEVICE_COUNTS fGetCounts() override { return mInner.fAsk().fGetCounts(); }
  void fFinish() override { mInner.fAsk().fFinish(); }
  void fSetPresentPacing(bool pace) override { mInner.fReach()->fSetPresentPacing(pace); }

  void fSimulateDeviceLost() override { mInner.fReach()->fSimulateDeviceLost(); }
  void fFailNextReset() override { mInner.fReach()->fFailNextReset(); }

 private:
  // Room for bytes, grown as frames need; what is never written costs no
  // memory, so a lock may be given the whole of what it asks for.
  struct MS_ROOM {
    std::unique_ptr<uint8_t[]> data;
    size_t capacity = 0;
    // At least `need` bytes, the first `keep` of them kept.
    void fReserve(size_t need, size_t keep);
  };
  // A dynamic buffer written in held frames. Its locks hand out room in the
  // frame's bytes, one lock after the other; the held draws read them from
  // there when the frame is drawn, and the last drawn frame's bytes stay
  // beside them to be compared with.
  struct MS_SCRATCH {
    MC_DEVICE_BUFFER* buffer = nullptr;
    MS_ROOM bytes;
    MS_ROOM drawn;
    // How much of each the frame's draws read; the next lock's room starts there.
    size_t used = 0;
    size_t drawnUsed = 0;
    // The last lock: the buffer range it covers and where its room starts.
    unsigned lockOffset = 0;
    unsigned lockSize = 0;
    size_t lockAt = 0;
    bool locked = false;
    // The room holds bytes no draw has read yet.
    bool written = false;
    // The device's own lock, taken when the frame went straight while this
    // one was open: the bytes go there when it closes.
    void* straightTo = nullptr;
  };
  // The bytes [at, at + size) of a scratch a held draw reads, put into the
  // buffer's range from `begin` when the draw is replayed.
  struct MS_READ {
    uint32_t scratch = 0;
    uint32_t begin = 0;
    uint32_t size = 0;
    uint32_t spare = 0;
    uint64_t at = 0;
  };
  // One held call: which, its plain arguments, and where its larger ones
  // wait (a matrix, a material, a light, the reads of a draw). No padding,
  // so two calls compare as bytes.
  struct MS_HELD {
    int32_t call = 0;
    uint32_t u[6] = {};
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t spare = 0;
    void* p = nullptr;
  };
  // The calls of one frame with their larger arguments; cleared each frame,
  // their room kept.
  struct MS_FRAME {
    std::vector<MS_HELD> calls;
    std::vector<std::array<float, 16>> matrices;
    std::vector<MS_DEVICE_MATERIAL> materials;
    std::vector<MS_DEVICE_LIGHT> lights;
    std::vector<MS_READ> reads;
    void fClear();
    bool fSameAs(const MS_FRAME& other) const;
  };

  // The device's calls that only answer: nothing they do changes what it
  // shows (a read-back waits for the drawing it reads; asking after a lost
  // device may find it ready to be reset).
  class MS_QUESTIONS {
   public:
    explicit MS_QUESTIONS(MC_DEVICE& device) : mDevice(device) {}
    void fGetCaps(MS_DEVICE_CAPS& caps) { mDevice.fGetCaps(caps); }
    int fTestCooperativeLevel() { return mDevice.fTestCooperativeLevel(); }
    void fGetBackBufferSize(int& width, int& height) { mDevice.fGetBackBufferSize(width, height); }
    MC_DEVICE_TEXTURE* fGetRenderTarget() { return mDevice.fGetRenderTarget(); }
    bool fKeepsPicture() { return mDevice.fKeepsPicture(); }
    void fReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) {
      mDevice.fReadPixels(pixels, width, height);
    }
    MS_DEVICE_COUNTS fGetCounts() { return mDevice.fGetCounts(); }
    void fFinish() { mDevice.fFinish(); }

   private:
    MC_DEVICE& mDevice;
  };

  // One call that may change what the device shows next, counted when it
  // starts and again once it has returned: a picture made or filled on
  // another thread may still be inside the device when the drawing thread
  // marks a frame, and the mark after it has landed must differ from that
  // one. Lives for the full expression that makes the call through it.
  class MS_REACH {
   public:
    MS_REACH(MC_DEVICE& device, std::atomic<unsigned long>& count) : mDevice(device), mCount(count) {
      mCount.fetch_add(1, std::memory_order_acq_rel);
    }
    ~MS_REACH() { mCount.fetch_add(1, std::memory_order_acq_rel); }
    MS_REACH(const MS_REACH&) = delete;
    MS_REACH& operator=(const MS_REACH&) = delete;
    MC_DEVICE* operator->() const { return &mDevice; }
    MC_DEVICE& operator*() const { return mDevice; }

   private:
    MC_DEVICE& mDevice;
    std::atomic<unsigned long>& mCount;
  };

  // The real device, behind the only ways to it. Textures may be made and
  // filled on any thread, so the count is atomic.
  class MS_INNER {
   public:
    explicit MS_INNER(MC_DEVICE* device) : mDevice(device) {}
    // A call that may change what the device shows next: counted around it.
    MS_REACH fReach() { return MS_REACH(*mDevice, mReached); }
    MS_QUESTIONS fAsk() const { return MS_QUESTIONS(*mDevice); }
    // The count as it stands, a window that lost its picture counted first:
    // the same mark twice means nothing changed the picture in between.
    unsigned long fMark();
    // A held frame drawn and presented. Its calls are the frame itself,
    // which the next frame is compared with: they are not counted, unless
    // the present fails and leaves the screen as it was.
    int fPresentHeld(const MS_FRAME& frame, const std::vector<MS_SCRATCH>& scratches);

   private:
    std::unique_ptr<MC_DEVICE> mDevice;
    std::atomic<unsigned long> mReached{0};
  };

  // Pictures freed on a thread that does not draw. The frame held on the
  // drawing thread may still draw with them, and only that thread may draw
  // it, so they wait here until its next begin-scene.
  class MS_LATE_FREES {
   public:
    void fPut(MC_DEVICE_TEXTURE* texture);
    // The pictures waiting, taken out; the lock is taken only when some wait.
    std::vector<MC_DEVICE_TEXTURE*> fTake();

   private:
    std::mutex mLock;
    std::vector<MC_DEVICE_TEXTURE*> mWaiting;
    std::atomic<bool> mAny{false};
  };

  bool fHolding() const {
    fRequireThread(mDrawingThread, "MC_FRAME_RECORDER: a call of the frame");
    return mInScene && !mStraight;
  }
  // The pictures freed on other threads go to the device now.
  void fFreeLate();
  // Holds a call with its plain arguments.
  MS_HELD& fHold(int call, std::initializer_list<uint32_t> arguments);
  // Replays what is held and passes every further call of the frame straight on.
  void fGoStraight();
  // A held frame's calls made on a device, the bytes its draws read put back
  // into their buffers first.
  static void fReplay(MC_DEVICE& device, const MS_FRAME& frame, const std::vector<MS_SCRATCH>& scratches);
  static void fReplayOne(MC_DEVICE& device, const MS_HELD& held, const MS_FRAME& frame,
                         const std::vector<MS_SCRATCH>& scratches);
  static void fPutBack(MC_DEVICE& device, const MS_HELD& held, const MS_FRAME& frame,
                       const std::vector<MS_SCRATCH>& scratches);
  // The held frame goes; or becomes the last drawn one.
  void fForget();
  void fKeepAsDrawn();
  bool fRepeatsDrawn() const;
  MS_SCRATCH* fScratchOf(const MC_DEVICE_BUFFER* buffer);
  // Notes the part [begin, begin + bytes) of a buffer a held draw reads;
  // false when it lies outside what the buffer's lock in this frame handed out.
  bool fTakeRead(MC_DEVICE_BUFFER* buffer, unsigned begin, unsigned bytes);
  void fNoteReads(MS_HELD& held, size_t firstRead) const;

  MS_INNER mInner;
  const std::thread::id mDrawingThread;
  MS_LATE_FREES mLateFrees;
  MS_FRAME mFrame;
  MS_FRAME mDrawn;
  std::vector<MS_SCRATCH> mScratch;
  MC_DEVICE_BUFFER* mStream = nullptr;
  unsigned mStride = 0;
  MC_DEVICE_BUFFER* mIndices = nullptr;
  MC_DEVICE_TEXTURE* mTarget = nullptr;
  // The device's mark when the last drawn frame was presented, and how many
  // drawn frames in a row were alike, up to 2 (0: none kept in mDrawn).
  unsigned long mDrawnMark = 0;
  int mAlike = 0;
  bool mInScene = false;
  bool mStraight = false;
  long mSkipped = 0;
};

}  // namespace MRV
