#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <vector>

#include "engine/core/MS_COLOR.h"
#include "engine/core/MS_MATRIX4.h"
#include "engine/core/MS_POINT2I.h"
#include "engine/core/MS_TRANSFORM3.h"
#include "engine/platform/MC_DEVICE.h"
#include "engine/platform/MC_DEVICE_FACTORY.h"
#include "engine/render/MC_FRAME_RECORDER.h"
#include "engine/render/MC_TEXTURE.h"
#include "engine/render/MS_RENDER_STATE.h"
#include "engine/render/MS_RENDER_TARGET.h"
#include "engine/render/MS_BATCH_VERTEX.h"
#include "engine/render/MS_VERTEX.h"

namespace MRV {

class MC_CAMERA;

// The one renderer of the process (owned by the application service, reached
// through mcRENDERER). It owns the drawing device and everything made on it:
// the display mode and the letterbox, frames, the fixed screen transforms,
// textures and their registry, render targets, and the batch every drawing
// goes through. All of it runs on the main thread, except that textures may be
// created, filled and freed from any thread.
class MC_RENDERER {
 public:
  static constexpr int VERTEX_CAPACITY = 8192;
  static constexpr int INDEX_CAPACITY = 24570;
  static constexpr int POINT_CAPACITY = 4096;
  static constexpr int POINT_CHUNK = 512;
  static constexpr int FRAME_IDLE = 1;
  static constexpr int FRAME_OPEN = 0;
  static constexpr int FRAME_TARGET = 2;

  MC_RENDERER();
  ~MC_RENDERER();
  MC_RENDERER(const MC_RENDERER&) = delete;
  MC_RENDERER& operator=(const MC_RENDERER&) = delete;

  // The device of the newest renderer, used by MC_TEXTURE::fSetPixels.
  static MC_DEVICE* fGetCurrentDevice();

  // Device, display mode, frames.
  int fCreateDevice(void* window, float nearPlane, float farPlane);
  void fSetDisplayMode(int width, int height, bool fullscreen, bool desktopResolution);
  // The size the window really has (the window system's word; 0 while
  // unknown). In full screen at the desktop's resolution the back buffer
  // takes it in place of the desktop's size, and the device is reset when
  // that changes the back buffer.
  void fSetWindowSize(const MS_POINT2I& size);
  void fResetDevice();
  int fBeginFrame();
  int fEndFrame();
  int fClear(unsigned flags, bool stencil, bool depth);
  int fClearStencil();
  int fClearDepth();
  int fRelease();

  // Textures.
  MC_TEXTURE* fCreateTexture(int width, int height);
  MC_TEXTURE* fLoadTextureFromMemory(const void* data, int size);
  MC_TEXTURE* fLoadTextureFromFile(const char* path);
  int fFreeTexture(MC_TEXTURE* texture);
  MC_TEXTURE* fGetDefaultTexture() const { return mDefaultTexture; }

  // Render targets.
  MS_RENDER_TARGET* fCreateRenderTarget(int width, int height);
  void fFreeRenderTarget(MS_RENDER_TARGET* target);
  int fBeginRenderTarget(MS_RENDER_TARGET* target);
  int fEndRenderTarget();

  // Layers: copies of the back buffer's pixels. A screen draws its still
  // parts once, keeps what the frame holds then in a layer, and in later
  // frames shows the layer (one copy) in their place: the very same pixels.
  // Freed with fFreeRenderTarget; their pictures are lost when the device
  // is reset (fGetResetCount tells).
  MS_RENDER_TARGET* fCreateLayer();
  int fKeepLayer(MS_RENDER_TARGET* layer);
  int fShowLayer(MS_RENDER_TARGET* layer);
  int fGetResetCount() const { return mResetCount; }

  // Transforms, camera, lights.
  void fSetWorldTransform(const MS_TRANSFORM3* transform);
  void fSetWorld(const MS_MATRIX4* matrix);
  void fSetDeviceWorldTransform(const MS_TRANSFORM3* transform);
  MC_CAMERA* fCreateCamera(int width, int height);
  void fSetCamera(MC_CAMERA* camera);
  void fSetMaterial(const MS_DEVICE_MATERIAL* material);
  void fSetLight(int index, const MS_DEVICE_LIGHT* light);
  void fEnableLight(int index, bool enable);
  void fSetLighting(bool enable);
  // The device the renderer draws through: the frame recorder, when there is
  // one, so whatever the caller does is seen by it.
  MC_DEVICE* fGetDevice() const { return mDevice; }
  // Frames left undrawn because they repeated the picture on screen.
  long fGetSkippedFrameCount() const { return mRecorder ? mRecorder->fGetSkippedFrames() : 0; }
  // Before reading the device back: what the open frame drew so far is on it.
  void fDrawHeld() {
    fFlush();
    if (mRecorder) mRecorder->fDrawHeld();
  }
  void fGetDisplayModes(std::vector<MS_POINT2I>& modes);
  int fLoadShader();
  MC_DEVICE_BUFFER* fCreateQuadBuffer();

  // Batching and render states.
  bool fApplyRenderState(const MS_RENDER_STATE& key);
  int fFlush();
  void fSubmit(const MS_VERTEX* vertices, MC_TEXTURE* texture, const MS_RENDER_STATE* key, int vertexCount,
               const unsigned short* indices, int indexCount);
  void fDrawWithDeviceTransform(const MS_VERTEX* vertices, MC_TEXTURE* texture, const MS_RENDER_STATE* key,
                                int vertexCount, const unsigned short* indices, int indexCount);
  void fDrawPointSprites(const MS_POINT_SPRITE* list, MC_TEXTURE* texture, const MS_RENDER_STATE* key);
  // Several lists of one texture and key as one, in order: the points of
  // the next list follow the last one's in the same draws.
  void fDrawPointSprites(std::span<const MS_POINT_SPRITE* const> lists, MC_TEXTURE* texture,
                         const MS_RENDER_STATE* key);
  void fSetScreenSpace();
  void fSetCameraSpace();
  void fDrawLine(int x0, int y0, int x1, int y1, uint32_t color);
  void fDrawLine3D(float x0, float y0, float z0, float x1, float y1, float z1, uint32_t color);
  void fDrawPoint(int x, int y, uint32_t color, float size);
  void fBeginStencil();
  void fNextStencil();
  void fEndStencil();

  // State queries.
  const MS_COLOR& fGetClearColor() const { return mClearColor; }
  void fSetClearColor(const MS_COLOR& color) { mClearColor = color; }
  int fGetFrameState() const { return mFrameState; }
  const MS_RENDER_STATE& fGetCurrentKey() const { return mCurrentKey; }
  int fGetSubmissionCount() const { return mSubmissionCount; }
  int fGetDrawCallCount() const { return mDrawCallCount; }
  int fGetStateChangeCount() const { return mStateChangeCount; }
  int fGetBatchVertexCount() const { return mBatchVertexCount; }
  int fGetBatchIndexCount() const { return mBatchIndexCount; }
  int fGetPointRingPosition() const { return mPointRingPosition; }
  const MS_MATRIX4& fGetCurrentWorld() const { return mCurrentWorld; }
  const MS_MATRIX4& fGetLetterbox() const { return mLetterbox; }
  const MS_MATRIX4& fGetScreenView() const { return mScreenView; }
  const MS_MATRIX4& fGetScreenProjection() const { return mScreenProjection; }
  float fGetFarPlane() const { return mFarPlane; }
  MS_POINT2I fGetBackBufferSize() const { return {mBackBufferWidth, mBackBufferHeight}; }
  MS_POINT2I fGetLogicalSize() const { return {mLogicalWidth, mLogicalHeight}; }
  size_t fGetTextureCount();

 private:
  bool fMakeDevice();
  MS_RENDER_TARGET* fMakeTarget(int width, int height, bool layer);
  int fCopyLayer(MS_RENDER_TARGET* layer, bool keep);
  static unsigned fTargetUsage(const MS_RENDER_TARGET& target) {
    return target.layer ? USAGE_LAYER : USAGE_RENDERTARGET;
  }
  void fReleaseDynamicBuffers();
  void fUpdateLetterbox();
  // The back buffer's size in the present parameters for the mode: full
  // screen at the desktop's resolution takes the window's size, else the
  // desktop's; otherwise the logical size.
  void fSizeBackBuffer();
  void fUpdateScreenTransforms();
  void fBindBatchTexture(MC_TEXTURE* texture, const MS_RENDER_STATE& key);
  // An opaque texture drawn as triangles in opaque vertex colours with plain
  // alpha blending: blending changes nothing.
  static bool fCoversWhatIsUnder(const MS_VERTEX* vertices, const MC_TEXTURE* texture,
                                 const MS_RENDER_STATE& key, int vertexCount);
  void fSetSamplerFilter(int filter);
  void fSetAddressing(int mode);
  void fSetTransform(int which, const MS_MATRIX4& matrix);
  MC_TEXTURE* fRegister(MC_DEVICE_TEXTURE* deviceTexture, int width, int height);
  MC_TEXTURE* fFallbackTexture();
  void fApplyCameraView();
  void fSetTurnedWorld(const MS_TRANSFORM3& transform);
  void fSetWorldIdentity();
  void fWriteTransformed(const MS_VERTEX* vertices, int vertexCount, MS_BATCH_VERTEX* out) const;
  bool fOpenBatch();
  void fCloseBatch();

  int mSubmissionCount = 0;
  int mDrawCallCount = 0;
  int mStateChangeCount = 0;
  MS_COLOR mClearColor{0xff444444u};
  MS_RENDER_STATE mCurrentKey;
  std::atomic<MC_TEXTURE*> mBatchTexture{nullptr};
  int mVertexCapacity = VERTEX_CAPACITY;
  int mPointCapacity = POINT_CAPACITY;
  MC_TEXTURE* mDefaultTexture = nullptr;
  int mFrameState = FRAME_IDLE;
  void* mWindow = nullptr;
  std::mutex mRegistryLock;
  std::map<MC_DEVICE_TEXTURE*, MC_TEXTURE*> mTextures;
  uint16_t mNextTargetId = 0;
  std::map<unsigned, MS_RENDER_TARGET*> mTargets;
  float mNearPlane = 0.1f;
  float mFarPlane = 0.0f;
  MS_MATRIX4 mBaseWorld;
  MS_MATRIX4 mCurrentWorld;
  // The current world matrix only scales and shifts (no turn): vertices are
  // placed with a third of the products.
  bool mWorldUnturned = true;
  // The last turned placement fSetWorldTransform worked out, and its matrix.
  float mPlacement[12] = {};
  MS_MATRIX4 mPlacementWorld;
  bool mPlacementKnown = false;
  MS_MATRIX4 m3DWorld;
  MS_MATRIX4 mScreenView;
  MS_MATRIX4 mScreenProjection;
  int mPointRingPosition = 0;
  int mBatchVertexCount = 0;
  int mBatchIndexCount = 0;
  // The open batch's locked vertex and index stores; null between batches.
  MS_BATCH_VERTEX* mBatchVertices = nullptr;
  unsigned short* mBatchIndices = nullptr;
  MC_CAMERA* mCamera = nullptr;
  MC_DEVICE_TEXTURE* mSavedBackBuffer = nullptr;
  MC_DEVICE_FACTORY* mFactory = nullptr;
  MC_DEVICE* mDevice = nullptr;
  MC_FRAME_RECORDER* mRecorder = nullptr;  // mDevice, when it records
  MC_DEVICE_BUFFER* mVertexBuffer = nullptr;
  MC_DEVICE_BUFFER* mPointBuffer = nullptr;
  MC_DEVICE_BUFFER* mIndexBuffer = nullptr;
  MS_DEVICE_CAPS mCaps;
  MS_PRESENT_PARAMS mParams;
  unsigned mBehaviour = 0;
  int mDeviceType = 0;
  bool mDesktopResolution = false;
  bool mFullscreen = false;
  int mLogicalWidth = 0;
  int mLogicalHeight = 0;
  int mBackBufferWidth = 0;
  int mBackBufferHeight = 0;
  MS_POINT2I mWindowSize;
  MS_MATRIX4 mLetterbox;
  // Whether the batch holds indexed geometry; an unindexed submission after an
  // indexed one starts a new batch so the flush draws both.
  bool mBatchIndexed = false;
  // The open frame has not cleared its depth buffer yet.
  bool mDepthPending = false;
  int mResetCount = 0;
};

extern MC_RENDERER* mcRENDERER;

}  // namespace MRV
