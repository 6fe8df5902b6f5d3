#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/MR_THREAD_RULE.h"
#include "engine/platform/MC_DEVICE.h"
#include "engine/platform/MS_FRAME_PACER.h"

struct SDL_Window;

namespace MRV {

// The drawing device on OpenGL 3.3 core, on the GL context it makes for an SDL
// window. Every GL call runs on the thread that created the device (builds
// that check threads stop at a scene, a draw, a lock or a read-back made on
// another one); textures made or freed on other threads wait in queues
// guarded by a lock. Pixel centres follow the fixed-function convention
// (integer window coordinates), clip depth runs 0..w, culling is off, point
// sprites are at most 64 pixels.
class MC_GL_DEVICE : public MC_DEVICE {
 public:
  ~MC_GL_DEVICE() override;

  // Makes the GL context on the SDL window (an SDL_Window* passed opaquely);
  // null when the window has no usable OpenGL 3.3 context.
  static MC_GL_DEVICE* fCreate(void* window, const MS_PRESENT_PARAMS& params);

  void fGetCaps(MS_DEVICE_CAPS& caps) override;
  int fTestCooperativeLevel() override;
  int fReset(const MS_PRESENT_PARAMS& params) override;
  void fGetBackBufferSize(int& width, int& height) override;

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

  bool fKeepsPicture() override { return true; }
  bool fTakePictureLost() override { return mPictureLost.exchange(false); }
  // Told by the window watch: the window with this id lost its picture.
  void fNotePictureLost(uint32_t windowId);

  void fReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) override;
  // Every GL draw call made so far and every copy into or out of a layer,
  // every swap; a restart orphans the stream's store.
  MS_DEVICE_COUNTS fGetCounts() override {
    return {mDrawCount, mPresentCount, mVertexStream.restarts, mIndexStream.restarts};
  }
  void fFinish() override;
  void fSetPresentPacing(bool pace) override { mPacePresent = pace; }

  void fSimulateDeviceLost() override;
  void fFailNextReset() override;

 private:
  MC_GL_DEVICE() = default;
  void fWaitForDeadline(SDL_Window* window);
  bool fInitGl();
  void fResetStates();
  void fSetupBackBuffer();
  // The size of the window's picture that presenting fills.
  void fGetWindowSize(int& width, int& height) const;
  void fFreeBackBuffer();
  void fBindTarget(MC_DEVICE_TEXTURE* target);
  void fDrainQueues();
  void fUpload(MC_DEVICE_TEXTURE* texture);
  void fDeleteGlTexture(MC_DEVICE_TEXTURE* texture);
  bool fPrepareDraw(int type);
  void fApplyStates();
  void fApplySampler();
  void fSetupVertexLayout();
  struct MS_STREAM {
    unsigned buffer = 0;
    unsigned size = 0;
    unsigned used = 0;
    int restarts = 0;
    // The dynamic buffer whose lock holds the stream mapped, if any.
    MC_DEVICE_BUFFER* mappedBy = nullptr;
    // Whether the card's store was made (at the first use).
    bool stored = false;
  };
  MS_STREAM& fStreamOf(const MC_DEVICE_BUFFER* buffer);
  unsigned fReserve(MS_STREAM& stream, unsigned target, unsigned bytes, unsigned align);
  bool fMapStream(MC_DEVICE_BUFFER* buffer, unsigned offset, unsigned size);
  void fDropMapping(MC_DEVICE_BUFFER* buffer);
  bool fCommitMapped(MC_DEVICE_BUFFER* buffer, unsigned begin, unsigned bytes, unsigned& offset);
  bool fStreamIndices(unsigned first, unsigned count, unsigned& offset);
  bool fAppend(MS_STREAM& stream, unsigned target, const uint8_t* data, unsigned bytes, unsigned align,
               unsigned& offset);
  bool fStreamVertices(unsigned first, unsigned count, int& streamFirst);
  // GL calls are made on the thread that created the device only.
  void fRequireMainThread(const char* call) const { fRequireThread(mMainThread, call); }

  void* mWindow = nullptr;
  void* mContext = nullptr;
  std::thread::id mMainThread;
  MS_PRESENT_PARAMS mParams;
  int mBackWidth = 0;
  int mBackHeight = 0;
  unsigned mBackFramebuffer = 0;  // used when the back buffer differs from the window's size
  unsigned mBackColor = 0;
  unsigned mBackDepth = 0;

  int mLostState = DEV_OK;
  bool mFailReset = false;
  bool mInScene = false;

  unsigned mRenderStates[256] = {};
  unsigned mSamplerStates[16] = {};
  unsigned mStageStates[8] = {};
  float mWorld[16];
  float mView[16];
  float mProjection[16];
  bool mStatesDirty = true;
  // What GL was last given of the render states, valid once mStatesApplied.
  unsigned mAppliedStates[256] = {};
  bool mStatesApplied = false;
  bool mSamplerDirty = true;
  bool mTransformsDirty = true;

  unsigned mProgramTriangles = 0;
  unsigned mProgramPoints = 0;
  struct MS_UNIFORMS {
    int transform = -1, shift = -1, flip = -1, textured = -1, sprite = -1;
  } mUniformsTriangles, mUniformsPoints;
  void fLocateUniforms(unsigned program, MS_UNIFORMS& u);
  // Links the point or triangle program the first time it draws.
  bool fProgramReady(bool points);
  unsigned mVao = 0;
  // What draws read is appended to these two card buffers, so a draw never
  // waits for the ones before it to finish reading. Each holds several of the
  // renderer's largest batches; no larger, because a software driver writes
  // every byte of a buffer when it is made (at start and at each restart),
  // which would hold up the first frame and make each restart a long frame.
  static constexpr unsigned kVertexStreamBytes = 1u << 20;
  static constexpr unsigned kIndexStreamBytes = 1u << 18;
  MS_STREAM mVertexStream;
  MS_STREAM mIndexStream;
  unsigned mSampler = 0;

  MC_DEVICE_TEXTURE* mTexture = nullptr;
  MC_DEVICE_TEXTURE* mTarget = nullptr;
  MC_DEVICE_BUFFER* mStream = nullptr;
  unsigned mStride = 0;
  MC_DEVICE_BUFFER* mIndices = nullptr;
  unsigned mFvf = 0;
  unsigned mLayoutFvf = 0;
  unsigned mLayoutStride = 0;
  unsigned mActiveProgram = 0;

  std::mutex mTextureLock;
  std::vector<MC_DEVICE_TEXTURE*> mUploadQueue;
  std::vector<MC_DEVICE_TEXTURE*> mDeleteQueue;

  MS_DEVICE_MATERIAL mMaterial;
  MS_DEVICE_LIGHT mLights[8];
  bool mLightEnabled[8] = {};

  long mDrawCount = 0;
  long mPresentCount = 0;
  bool mPacePresent = true;
  // Set when the window's picture was lost to the desktop (an SDL event
  // watch, on the thread that pumps events).
  std::atomic<bool> mPictureLost{false};
  MS_FRAME_PACER mPacer;
};

}  // namespace MRV
