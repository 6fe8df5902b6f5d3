#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/MC_DEVICE_BUFFER.h"
#include "engine/platform/MC_DEVICE_TEXTURE.h"
#include "engine/platform/MR_DEVICE_TYPES.h"

namespace MRV {

// The drawing device the renderer talks to: exactly the operations, states and
// results the renderer uses of a fixed-function device. One implementation
// draws with OpenGL; a recording one stands in for it where only the sequence
// of calls matters. Results are DEV_OK or one of the DEV_ERR codes.
class MC_DEVICE {
 public:
  virtual ~MC_DEVICE() = default;

  virtual void fGetCaps(MS_DEVICE_CAPS& caps) = 0;
  virtual int fTestCooperativeLevel() = 0;
  virtual int fReset(const MS_PRESENT_PARAMS& params) = 0;
  virtual void fGetBackBufferSize(int& width, int& height) = 0;

  virtual int fBeginScene() = 0;
  virtual int fEndScene() = 0;
  virtual int fPresent() = 0;
  virtual int fClear(unsigned flags, uint32_t color, float z, unsigned stencil) = 0;

  // Float-valued states are passed as their bit pattern (see fFloatBits).
  virtual int fSetRenderState(int state, unsigned value) = 0;
  virtual int fSetSamplerState(int sampler, int state, unsigned value) = 0;
  virtual int fSetTextureStageState(int stage, int state, unsigned value) = 0;
  // A row-vector matrix of 16 floats, rows one after another.
  virtual int fSetTransform(int which, const float* matrix) = 0;

  // Textures may be made, filled and freed on any thread; frames are drawn
  // on the thread that made the device only. A texture freed on another
  // thread stays usable by what that thread has under way (a frame begun and
  // not yet presented) and goes at its next begin-scene.
  virtual int fCreateTexture(int width, int height, unsigned usage, MC_DEVICE_TEXTURE** texture) = 0;
  // Copies width * height * 4 bytes of A8R8G8B8 pixels into level 0.
  virtual int fFillTexture(MC_DEVICE_TEXTURE* texture, const void* pixels) = 0;
  // The same, taking the caller's pixels over where the device can, so a
  // decoded picture is not copied once more on its way to the card.
  virtual int fFillTextureFrom(MC_DEVICE_TEXTURE* texture, std::vector<uint8_t>&& pixels) {
    if (!texture || pixels.size() != static_cast<size_t>(texture->width) * texture->height * 4)
      return DEV_ERR_FAIL;
    return fFillTexture(texture, pixels.data());
  }
  virtual void fReleaseTexture(MC_DEVICE_TEXTURE* texture) = 0;

  virtual int fSetTexture(int stage, MC_DEVICE_TEXTURE* texture) = 0;
  // Null draws into the back buffer again.
  virtual int fSetRenderTarget(MC_DEVICE_TEXTURE* target) = 0;
  virtual MC_DEVICE_TEXTURE* fGetRenderTarget() = 0;
  // Copies the current target's pixels into a layer (a texture made with
  // USAGE_LAYER, of the target's size) when `keep`, else the layer's onto
  // the target: pixel for pixel, without blending.
  virtual int fCopyLayer(MC_DEVICE_TEXTURE* layer, bool keep) = 0;

  virtual int fCreateVertexBuffer(unsigned bytes, unsigned usage, unsigned fvf,
                                  MC_DEVICE_BUFFER** buffer) = 0;
  virtual int fCreateIndexBuffer(unsigned bytes, unsigned usage, MC_DEVICE_BUFFER** buffer) = 0;
  virtual void fReleaseBuffer(MC_DEVICE_BUFFER* buffer) = 0;
  virtual int fLock(MC_DEVICE_BUFFER* buffer, unsigned offset, unsigned size, void** data,
                    unsigned flags) = 0;
  virtual int fUnlock(MC_DEVICE_BUFFER* buffer) = 0;

  virtual int fSetFVF(unsigned fvf) = 0;
  virtual int fSetStreamSource(MC_DEVICE_BUFFER* buffer, unsigned stride) = 0;
  virtual int fSetIndices(MC_DEVICE_BUFFER* buffer) = 0;
  virtual int fDrawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) = 0;
  virtual int fDrawIndexedPrimitive(int type, int baseVertex, unsigned minIndex, unsigned vertexCount,
                                    unsigned startIndex, unsigned primitiveCount) = 0;

  virtual int fSetMaterial(const MS_DEVICE_MATERIAL& material) = 0;
  virtual int fSetLight(int index, const MS_DEVICE_LIGHT& light) = 0;
  virtual int fLightEnable(int index, bool enable) = 0;

  // True when a frame that is not presented leaves the last presented one
  // on screen, so a frame that would draw the same picture may be skipped.
  virtual bool fKeepsPicture() { return false; }
  // True once after the window lost the presented picture (uncovered,
  // resized, shown again): the next frame must be drawn and presented.
  virtual bool fTakePictureLost() { return false; }

  // Reads the current render target back as packed 0xAARRGGBB, top row first.
  virtual void fReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) = 0;
  virtual MS_DEVICE_COUNTS fGetCounts() = 0;
  // Waits until the device has drawn everything it was given.
  virtual void fFinish() = 0;
  // Presenting waits for the next refresh deadline when the swap does not
  // wait itself; benchmarks and tests may switch that off.
  virtual void fSetPresentPacing(bool pace) = 0;

  // Test hooks: report a lost device (lost, then ready to reset), or make the
  // next reset fail, so the recovery path runs for real.
  virtual void fSimulateDeviceLost() = 0;
  virtual void fFailNextReset() = 0;

  static unsigned fFloatBits(float value) {
    unsigned bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }
  static float fBitsFloat(unsigned bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
};

}  // namespace MRV
