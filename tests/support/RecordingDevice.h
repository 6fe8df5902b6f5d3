#pragma once

#include <string>
#include <vector>

#include "engine/platform/MC_DEVICE_FACTORY.h"

// A drawing device without a graphics card: it keeps buffers and textures in
// memory, answers like a real device and writes every state change and draw
// into a log, so tests can check exactly what the renderer asked for.
class RecordingDevice : public MRV::MC_DEVICE {
 public:
  struct Entry {
    std::string op;  // "rs", "samp", "tss", "transform", "texture", "draw", "drawIndexed", "clear", ...
    int a = 0;
    unsigned b = 0;
    unsigned c = 0;
    unsigned d = 0;
  };

  ~RecordingDevice() override;

  void fGetCaps(MRV::MS_DEVICE_CAPS& caps) override { caps = mCaps; }
  int fTestCooperativeLevel() override;
  int fReset(const MRV::MS_PRESENT_PARAMS& params) override;
  void fGetBackBufferSize(int& width, int& height) override;
  int fBeginScene() override;
  int fEndScene() override;
  int fPresent() override;
  int fClear(unsigned flags, uint32_t color, float z, unsigned stencil) override;
  int fSetRenderState(int state, unsigned value) override;
  int fSetSamplerState(int sampler, int state, unsigned value) override;
  int fSetTextureStageState(int stage, int state, unsigned value) override;
  int fSetTransform(int which, const float* matrix) override;
  int fCreateTexture(int width, int height, unsigned usage, MRV::MC_DEVICE_TEXTURE** texture) override;
  int fFillTexture(MRV::MC_DEVICE_TEXTURE* texture, const void* pixels) override;
  void fReleaseTexture(MRV::MC_DEVICE_TEXTURE* texture) override;
  int fSetTexture(int stage, MRV::MC_DEVICE_TEXTURE* texture) override;
  int fSetRenderTarget(MRV::MC_DEVICE_TEXTURE* target) override;
  MRV::MC_DEVICE_TEXTURE* fGetRenderTarget() override { return mTarget; }
  int fCopyLayer(MRV::MC_DEVICE_TEXTURE* layer, bool keep) override;
  int fCreateVertexBuffer(unsigned bytes, unsigned usage, unsigned fvf,
                          MRV::MC_DEVICE_BUFFER** buffer) override;
  int fCreateIndexBuffer(unsigned bytes, unsigned usage, MRV::MC_DEVICE_BUFFER** buffer) override;
  void fReleaseBuffer(MRV::MC_DEVICE_BUFFER* buffer) override;
  int fLock(MRV::MC_DEVICE_BUFFER* buffer, unsigned offset, unsigned size, void** data,
            unsigned flags) override;
  int fUnlock(MRV::MC_DEVICE_BUFFER* buffer) override;
  int fSetFVF(unsigned fvf) override;
  int fSetStreamSource(MRV::MC_DEVICE_BUFFER* buffer, unsigned stride) override;
  int fSetIndices(MRV::MC_DEVICE_BUFFER* buffer) override;
  int fDrawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) override;
  int fDrawIndexedPrimitive(int type, int baseVertex, unsigned minIndex, unsigned vertexCount,
                            unsigned startIndex, unsigned primitiveCount) override;
  int fSetMaterial(const MRV::MS_DEVICE_MATERIAL&) override { return MRV::DEV_OK; }
  int fSetLight(int, const MRV::MS_DEVICE_LIGHT&) override { return MRV::DEV_OK; }
  int fLightEnable(int, bool) override { return MRV::DEV_OK; }
  // Nothing is drawn into pixels: the read-back is empty.
  void fReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) override;
  MRV::MS_DEVICE_COUNTS fGetCounts() override { return mCounts; }
  void fFinish() override {}
  void fSetPresentPacing(bool pace) override { mPacePresent = pace; }
  void fSimulateDeviceLost() override { mLost = MRV::DEV_ERR_DEVICELOST; }
  void fFailNextReset() override { mFailReset = true; }

  // Entries with the given op, in order.
  std::vector<Entry> fEntries(const std::string& op) const;
  // Render-state (or sampler-state) changes of one state, in order.
  std::vector<unsigned> fRenderStates(int state) const;
  std::vector<unsigned> fSamplerStates(int state) const;
  void fClearLog() { mLog.clear(); }

  std::vector<Entry> mLog;
  MRV::MS_DEVICE_CAPS mCaps;
  MRV::MS_PRESENT_PARAMS mParams;
  MRV::MC_DEVICE_TEXTURE* mTexture = nullptr;
  MRV::MC_DEVICE_TEXTURE* mTarget = nullptr;
  MRV::MC_DEVICE_BUFFER* mStream = nullptr;
  MRV::MC_DEVICE_BUFFER* mIndices = nullptr;
  unsigned mFvf = 0;
  int mLiveBuffers = 0;
  int mLiveTextures = 0;
  int mResets = 0;
  MRV::MS_DEVICE_COUNTS mCounts;
  bool mPacePresent = true;
  bool mInScene = false;
  bool mFailClear = false;
  float mWorld[16] = {};
  float mView[16] = {};
  float mProjection[16] = {};

  // The device the recording factory made last.
  static RecordingDevice* gLast;

 private:
  int mLost = MRV::DEV_OK;
  bool mFailReset = false;
};

// Makes recording devices; fails the first failCount attempts so the
// renderer's fallback chain can be followed.
class RecordingFactory : public MRV::MC_DEVICE_FACTORY {
 public:
  int fCreateDevice(int deviceType, void* window, unsigned behaviour, const MRV::MS_PRESENT_PARAMS& params,
                    MRV::MC_DEVICE** device) override;
  MRV::MS_DISPLAY_MODE fGetDesktopMode() override { return gDesktop; }
  void fGetDisplayModes(std::vector<MRV::MS_DISPLAY_MODE>& modes) override { modes = gModes; }
  void fShowError(const char* caption, const char* text) override;

  static void fInstall();
  static void fUninstall();

  static int gFailCount;
  static MRV::MS_DEVICE_CAPS gCaps;                        // what new devices report
  static std::vector<std::pair<int, unsigned>> gAttempts;  // device type, behaviour
  static MRV::MS_DISPLAY_MODE gDesktop;
  static std::vector<MRV::MS_DISPLAY_MODE> gModes;
  static std::vector<std::string> gErrors;
};
