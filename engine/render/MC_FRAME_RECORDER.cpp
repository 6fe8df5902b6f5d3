#include "engine/render/MC_FRAME_RECORDER.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace MRV {

namespace {

// Which held call an entry is, so two calls with equal arguments never read
// alike in the fingerprint.
enum eCall : int {
  CALL_CLEAR = 1,
  CALL_RENDER_STATE,
  CALL_SAMPLER_STATE,
  CALL_STAGE_STATE,
  CALL_TRANSFORM,
  CALL_TEXTURE,
  CALL_TARGET,
  CALL_COPY_LAYER,
  CALL_FVF,
  CALL_STREAM,
  CALL_INDICES,
  CALL_DRAW,
  CALL_DRAW_INDEXED,
  CALL_MATERIAL,
  CALL_LIGHT,
  CALL_LIGHT_ENABLE,
  CALL_END
};

constexpr uint64_t kPrintSeed = 0x9e3779b97f4a7c15ull;

}  // namespace

MC_FRAME_RECORDER::MC_FRAME_RECORDER(MC_DEVICE* device) : mInner(device) {}

// ---------------------------------------------------------------- frames

int MC_FRAME_RECORDER::fBeginScene() {
  // A frame begun before the last was presented is drawn as it stands.
  if (mInScene && !mStraight) fReplay();
  mInScene = false;
  const int result = mInner->fBeginScene();
  if (result != DEV_OK) return result;
  mInScene = true;
  mStraight = false;
  mEndHeld = false;
  mPrint = kPrintSeed;
  mTarget = mInner->fGetRenderTarget();
  return DEV_OK;
}

int MC_FRAME_RECORDER::fEndScene() {
  if (!fHolding()) return mInner->fEndScene();
  fHold(CALL_END, nullptr, 0);
  mEndHeld = true;
  return DEV_OK;
}

// The frame is left undrawn when it repeats the screen; otherwise what it
// held is drawn now and presented.
int MC_FRAME_RECORDER::fPresent() {
  if (!mInScene) return mInner->fPresent();
  mInScene = false;
  const bool changed = mPicturesChanged.exchange(false);
  const bool lost = mInner->fTakePictureLost();
  if (!mStraight && !changed && !lost && fRepeatsScreen()) {
    if (mEndHeld) mInner->fEndScene();
    fForget();
    ++mSkipped;
    return DEV_OK;
  }
  if (!mStraight) fReplay();
  const int result = mInner->fPresent();
  if (mStraight || result != DEV_OK || changed || lost) mDrawnValid = 0;
  if (!mStraight && result == DEV_OK) {
    mDrawn[1] = mDrawn[0];
    mDrawn[0] = mPrint;
    mDrawnValid = std::min(mDrawnValid + 1, 2);
  }
  return result;
}

// Two drawn frames alike leave the device's states as this frame finds them
// the second time; a third alike draws exactly the picture on screen.
bool MC_FRAME_RECORDER::fRepeatsScreen() const {
  return mDrawnValid >= 2 && mDrawn[0] == mPrint && mDrawn[1] == mPrint;
}

MC_FRAME_RECORDER::MS_HELD& MC_FRAME_RECORDER::fHold(int call, const void* arguments, size_t size) {
  fMix(&call, sizeof call);
  if (size > 0) fMix(arguments, size);
  MS_HELD& held = mHeld.emplace_back();
  held.call = call;
  return held;
}

// A 64-bit multiply-and-shift over whole words, then the tail bytes.
void MC_FRAME_RECORDER::fMix(const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  uint64_t h = mPrint;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h = (h ^ word) * 0xff51afd7ed558ccdull;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  mPrint = h ^ (size * 0xc4ceb9fe1a85ec53ull);
}

void MC_FRAME_RECORDER::fReplay() {
  for (const MS_HELD& held : mHeld) fReplayOne(held);
  fForget();
}

void MC_FRAME_RECORDER::fReplayOne(const MS_HELD& held) {
  const uint32_t* u = held.u;
  switch (held.call) {
    case CALL_CLEAR:
      mInner->fClear(u[0], u[1], MC_DEVICE::fBitsFloat(u[2]), u[3]);
      break;
    case CALL_RENDER_STATE:
      mInner->fSetRenderState(static_cast<int>(u[0]), u[1]);
      break;
    case CALL_SAMPLER_STATE:
      mInner->fSetSamplerState(static_cast<int>(u[0]), static_cast<int>(u[1]), u[2]);
      break;
    case CALL_STAGE_STATE:
      mInner->fSetTextureStageState(static_cast<int>(u[0]), static_cast<int>(u[1]), u[2]);
      break;
    case CALL_TRANSFORM:
      mInner->fSetTransform(static_cast<int>(u[0]), mMatrices[held.first].data());
      break;
    case CALL_TEXTURE:
      mInner->fSetTexture(0, static_cast<MC_DEVICE_TEXTURE*>(held.p));
      break;
    case CALL_TARGET:
      mInner->fSetRenderTarget(static_cast<MC_DEVICE_TEXTURE*>(held.p));
      break;
    case CALL_COPY_LAYER:
      mInner->fCopyLayer(static_cast<MC_DEVICE_TEXTURE*>(held.p), u[0] != 0);
      break;
    case CALL_FVF:
      mInner->fSetFVF(u[0]);
      break;
    case CALL_STREAM:
      mInner->fSetStreamSource(static_cast<MC_DEVICE_BUFFER*>(held.p), u[0]);
      break;
    case CALL_INDICES:
      mInner->fSetIndices(static_cast<MC_DEVICE_BUFFER*>(held.p));
      break;
    case CALL_DRAW:
      fPutBack(held.first, held.count);
      mInner->fDrawPrimitive(static_cast<int>(u[0]), u[1], u[2]);
      break;
    case CALL_DRAW_INDEXED:
      fPutBack(held.first, held.count);
      mInner->fDrawIndexedPrimitive(static_cast<int>(u[0]), static_cast<int>(u[1]), u[2], u[3], u[4], u[5]);
      break;
    case CALL_MATERIAL:
      mInner->fSetMaterial(mMaterials[held.first]);
      break;
    case CALL_LIGHT:
      mInner->fSetLight(static_cast<int>(u[0]), mLights[held.first]);
      break;
    case CALL_LIGHT_ENABLE:
      mInner->fLightEnable(static_cast<int>(u[0]), u[1] != 0);
      break;
    case CALL_END:
      mInner->fEndScene();
      break;
    default:
      break;
  }
}

// The held calls go, their room stays for the next frame.
void MC_FRAME_RECORDER::fForget() {
  mHeld.clear();
  mMatrices.clear();
  mMaterials.clear();
  mLights.clear();
  mReads.clear();
  mReadBytes.clear();
  for (MS_SCRATCH& scratch : mScratch) {
    scratch.locked = false;
    scratch.written = false;
  }
}

// What is held is drawn, and the rest of the frame goes straight to the
// device. A lock still open hands its bytes over when it is closed.
void MC_FRAME_RECORDER::fGoStraight() {
  if (!fHolding()) return;
  // Locks still open, and closed ones no draw has read yet.
  std::vector<std::pair<MS_SCRATCH*, bool>> pending;
  for (MS_SCRATCH& scratch : mScratch)
    if (scratch.locked || scratch.written) pending.emplace_back(&scratch, scratch.locked);
  fReplay();
  mStraight = true;
  mDrawnValid = 0;
  for (auto& [scratch, open] : pending) {
    void* mapped = nullptr;
    if (mInner->fLock(scratch->buffer, scratch->lockOffset, scratch->lockSize, &mapped, 0) != DEV_OK)
      continue;
    if (open) {
      scratch->locked = true;
      scratch->straightTo = mapped;
    } else {
      std::memcpy(mapped, scratch->bytes.data() + scratch->lockOffset, scratch->lockSize);
      mInner->fUnlock(scratch->buffer);
    }
  }
}

int MC_FRAME_RECORDER::fTestCooperativeLevel() {
  const int result = mInner->fTestCooperativeLevel();
  if (result != DEV_OK) mDrawnValid = 0;
  return result;
}

int MC_FRAME_RECORDER::fReset(const MS_PRESENT_PARAMS& params) {
  fForget();
  mInScene = false;
  mDrawnValid = 0;
  return mInner->fReset(params);
}

void MC_FRAME_RECORDER::fSimulateDeviceLost() {
  mDrawnValid = 0;
  mInner->fSimulateDeviceLost();
}

void MC_FRAME_RECORDER::fFailNextReset() {
  mDrawnValid = 0;
  mInner->fFailNextReset();
}

// ---------------------------------------------------------------- states

int MC_FRAME_RECORDER::fClear(unsigned flags, uint32_t color, float z, unsigned stencil) {
  if (!fHolding()) return mInner->fClear(flags, color, z, stencil);
  const uint32_t args[4] = {flags, color, MC_DEVICE::fFloatBits(z), stencil};
  std::copy(args, args + 4, fHold(CALL_CLEAR, args, sizeof args).u);
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetRenderState(int state, unsigned value) {
  if (!fHolding()) return mInner->fSetRenderState(state, value);
  const uint32_t args[2] = {static_cast<uint32_t>(state), value};
  std::copy(args, args + 2, fHold(CALL_RENDER_STATE, args, sizeof args).u);
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetSamplerState(int sampler, int state, unsigned value) {
  if (!fHolding()) return mInner->fSetSamplerState(sampler, state, value);
  const uint32_t args[3] = {static_cast<uint32_t>(sampler), static_cast<uint32_t>(state), value};
  std::copy(args, args + 3, fHold(CALL_SAMPLER_STATE, args, sizeof args).u);
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetTextureStageState(int stage, int state, unsigned value) {
  if (!fHolding()) return mInner->fSetTextureStageState(stage, state, value);
  const uint32_t args[3] = {static_cast<uint32_t>(stage), static_cast<uint32_t>(state), value};
  std::copy(args, args + 3, fHold(CALL_STAGE_STATE, args, sizeof args).u);
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetTransform(int which, const float* matrix) {
  if (!fHolding() || !matrix) return mInner->fSetTransform(which, matrix);
  std::array<float, 16>& kept = mMatrices.emplace_back();
  std::copy(matrix, matrix + 16, kept.begin());
  fMix(&which, sizeof which);
  MS_HELD& held = fHold(CALL_TRANSFORM, kept.data(), sizeof kept);
  held.u[0] = static_cast<uint32_t>(which);
  held.first = static_cast<uint32_t>(mMatrices.size() - 1);
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetMaterial(const MS_DEVICE_MATERIAL& material) {
  if (!fHolding()) return mInner->fSetMaterial(material);
  mMaterials.push_back(material);
  fHold(CALL_MATERIAL, &material, sizeof material).first = static_cast<uint32_t>(mMaterials.size() - 1);
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetLight(int index, const MS_DEVICE_LIGHT& light) {
  if (!fHolding()) return mInner->fSetLight(index, light);
  if (index < 0 || index >= 8) return DEV_ERR_FAIL;
  mLights.push_back(light);
  fMix(&index, sizeof index);
  MS_HELD& held = fHold(CALL_LIGHT, &light, sizeof light);
  held.u[0] = static_cast<uint32_t>(index);
  held.first = static_cast<uint32_t>(mLights.size() - 1);
  return DEV_OK;
}

int MC_FRAME_RECORDER::fLightEnable(int index, bool enable) {
  if (!fHolding()) return mInner->fLightEnable(index, enable);
  if (index < 0 || index >= 8) return DEV_ERR_FAIL;
  const uint32_t args[2] = {static_cast<uint32_t>(index), enable ? 1u : 0u};
  std::copy(args, args + 2, fHold(CALL_LIGHT_ENABLE, args, sizeof args).u);
  return DEV_OK;
}

// ---------------------------------------------------------------- textures

// Pictures may change on any thread: a change makes the next frame draw.
int MC_FRAME_RECORDER::fCreateTexture(int width, int height, unsigned usage, MC_DEVICE_TEXTURE** texture) {
  mPicturesChanged.store(true);
  return mInner->fCreateTexture(width, height, usage, texture);
}

int MC_FRAME_RECORDER::fFillTexture(MC_DEVICE_TEXTURE* texture, const void* pixels) {
  mPicturesChanged.store(true);
  return mInner->fFillTexture(texture, pixels);
}

int MC_FRAME_RECORDER::fFillTextureFrom(MC_DEVICE_TEXTURE* texture, std::vector<uint8_t>&& pixels) {
  mPicturesChanged.store(true);
  return mInner->fFillTextureFrom(texture, std::move(pixels));
}

void MC_FRAME_RECORDER::fReleaseTexture(MC_DEVICE_TEXTURE* texture) {
  mPicturesChanged.store(true);
  mInner->fReleaseTexture(texture);
}

int MC_FRAME_RECORDER::fSetTexture(int stage, MC_DEVICE_TEXTURE* texture) {
  if (!fHolding()) return mInner->fSetTexture(stage, texture);
  if (stage != 0) return DEV_ERR_FAIL;
  fHold(CALL_TEXTURE, &texture, sizeof texture).p = texture;
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetRenderTarget(MC_DEVICE_TEXTURE* target) {
  if (!fHolding()) return mInner->fSetRenderTarget(target);
  if (target && !(target->usage & USAGE_RENDERTARGET)) return DEV_ERR_FAIL;
  mTarget = target;
  fHold(CALL_TARGET, &target, sizeof target).p = target;
  return DEV_OK;
}

MC_DEVICE_TEXTURE* MC_FRAME_RECORDER::fGetRenderTarget() {
  return fHolding() ? mTarget : mInner->fGetRenderTarget();
}

int MC_FRAME_RECORDER::fCopyLayer(MC_DEVICE_TEXTURE* layer, bool keep) {
  if (!fHolding()) return mInner->fCopyLayer(layer, keep);
  if (!layer || layer == mTarget || !(layer->usage & USAGE_LAYER)) return DEV_ERR_FAIL;
  int width = 0, height = 0;
  if (mTarget) {
    width = mTarget->width;
    height = mTarget->height;
  } else {
    mInner->fGetBackBufferSize(width, height);
  }
  if (layer->width != width || layer->height != height) return DEV_ERR_FAIL;
  const uintptr_t args[2] = {reinterpret_cast<uintptr_t>(layer), keep ? 1u : 0u};
  MS_HELD& held = fHold(CALL_COPY_LAYER, args, sizeof args);
  held.p = layer;
  held.u[0] = keep ? 1u : 0u;
  return DEV_OK;
}

// ---------------------------------------------------------------- buffers

int MC_FRAME_RECORDER::fCreateVertexBuffer(unsigned bytes, unsigned usage, unsigned fvf,
                                           MC_DEVICE_BUFFER** buffer) {
  return mInner->fCreateVertexBuffer(bytes, usage, fvf, buffer);
}

int MC_FRAME_RECORDER::fCreateIndexBuffer(unsigned bytes, unsigned usage, MC_DEVICE_BUFFER** buffer) {
  return mInner->fCreateIndexBuffer(bytes, usage, buffer);
}

// Held draws may read the buffer: they are drawn before it goes.
void MC_FRAME_RECORDER::fReleaseBuffer(MC_DEVICE_BUFFER* buffer) {
  fGoStraight();
  mScratch.erase(std::remove_if(mScratch.begin(), mScratch.end(),
                                [buffer](const MS_SCRATCH& scratch) { return scratch.buffer == buffer; }),
                 mScratch.end());
  if (mStream == buffer) mStream = nullptr;
  if (mIndices == buffer) mIndices = nullptr;
  mInner->fReleaseBuffer(buffer);
}

MC_FRAME_RECORDER::MS_SCRATCH* MC_FRAME_RECORDER::fScratchOf(const MC_DEVICE_BUFFER* buffer) {
  for (MS_SCRATCH& scratch : mScratch)
    if (scratch.buffer == buffer) return &scratch;
  return nullptr;
}

// In a held frame a dynamic buffer's lock hands out scratch memory; a fixed
// buffer keeps its bytes in the device, read by the held draws later, so
// the frame goes straight first.
int MC_FRAME_RECORDER::fLock(MC_DEVICE_BUFFER* buffer, unsigned offset, unsigned size, void** data,
                             unsigned flags) {
  if (fHolding() && buffer && !(buffer->usage & USAGE_DYNAMIC)) fGoStraight();
  if (!fHolding() || !buffer || !data) return mInner->fLock(buffer, offset, size, data, flags);
  MS_SCRATCH* scratch = fScratchOf(buffer);
  if (!scratch) {
    scratch = &mScratch.emplace_back();
    scratch->buffer = buffer;
  }
  if (scratch->locked) return DEV_ERR_FAIL;
  if (size == 0 && offset < buffer->size) size = buffer->size - offset;
  if (offset > buffer->size || size == 0 || size > buffer->size - offset) return DEV_ERR_FAIL;
  if (scratch->bytes.size() < buffer->size) scratch->bytes.resize(buffer->size);
  scratch->lockOffset = offset;
  scratch->lockSize = size;
  scratch->locked = true;
  scratch->written = true;
  *data = scratch->bytes.data() + offset;
  return DEV_OK;
}

int MC_FRAME_RECORDER::fUnlock(MC_DEVICE_BUFFER* buffer) {
  MS_SCRATCH* scratch = fScratchOf(buffer);
  if (!scratch || !scratch->locked) return mInner->fUnlock(buffer);
  scratch->locked = false;
  if (!scratch->straightTo) return DEV_OK;
  // Locked before the frame went straight: the bytes go to the device now.
  std::memcpy(scratch->straightTo, scratch->bytes.data() + scratch->lockOffset, scratch->lockSize);
  scratch->straightTo = nullptr;
  scratch->written = false;
  return mInner->fUnlock(buffer);
}

int MC_FRAME_RECORDER::fSetFVF(unsigned fvf) {
  if (!fHolding()) return mInner->fSetFVF(fvf);
  fHold(CALL_FVF, &fvf, sizeof fvf).u[0] = fvf;
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetStreamSource(MC_DEVICE_BUFFER* buffer, unsigned stride) {
  mStream = buffer;
  mStride = stride;
  if (!fHolding()) return mInner->fSetStreamSource(buffer, stride);
  const uintptr_t args[2] = {reinterpret_cast<uintptr_t>(buffer), stride};
  MS_HELD& held = fHold(CALL_STREAM, args, sizeof args);
  held.p = buffer;
  held.u[0] = stride;
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetIndices(MC_DEVICE_BUFFER* buffer) {
  mIndices = buffer;
  if (!fHolding()) return mInner->fSetIndices(buffer);
  fHold(CALL_INDICES, &buffer, sizeof buffer).p = buffer;
  return DEV_OK;
}

// ---------------------------------------------------------------- draws

// A buffer written in this frame hands the draw the bytes it reads, and
// those join the fingerprint; a fixed buffer's bytes stay as they are while
// the frame is held, so its address stands for them.
bool MC_FRAME_RECORDER::fTakeRead(MC_DEVICE_BUFFER* buffer, unsigned begin, unsigned bytes) {
  MS_SCRATCH* scratch = fScratchOf(buffer);
  if (!scratch || !scratch->written) {
    fMix(&buffer, sizeof buffer);
    return true;
  }
  if (begin < scratch->lockOffset || bytes > scratch->lockSize ||
      begin - scratch->lockOffset > scratch->lockSize - bytes) {
    return false;
  }
  MS_READ& read = mReads.emplace_back();
  read.buffer = buffer;
  read.lockOffset = scratch->lockOffset;
  read.lockSize = scratch->lockSize;
  read.begin = begin;
  read.at = mReadBytes.size();
  read.size = bytes;
  const uint8_t* from = scratch->bytes.data() + begin;
  mReadBytes.insert(mReadBytes.end(), from, from + bytes);
  fMix(from, bytes);
  // The device's draw takes the mapping: the next draw needs a lock of its own.
  scratch->written = false;
  return true;
}

void MC_FRAME_RECORDER::fPutBack(uint32_t first, uint32_t count) {
  for (uint32_t i = first; i < first + count; ++i) {
    const MS_READ& read = mReads[i];
    void* mapped = nullptr;
    if (mInner->fLock(read.buffer, read.lockOffset, read.lockSize, &mapped, 0) != DEV_OK) continue;
    std::memcpy(static_cast<uint8_t*>(mapped) + (read.begin - read.lockOffset), mReadBytes.data() + read.at,
                read.size);
    mInner->fUnlock(read.buffer);
  }
}

int MC_FRAME_RECORDER::fDrawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) {
  if (!fHolding()) return mInner->fDrawPrimitive(type, startVertex, primitiveCount);
  if (!mStream) return DEV_ERR_FAIL;
  if (primitiveCount == 0) return DEV_OK;
  const unsigned count = primitiveCount * fVerticesPer(type);
  const size_t firstRead = mReads.size();
  if (!fTakeRead(mStream, startVertex * mStride, count * mStride)) return DEV_ERR_FAIL;
  const uint32_t args[3] = {static_cast<uint32_t>(type), startVertex, primitiveCount};
  MS_HELD& held = fHold(CALL_DRAW, args, sizeof args);
  std::copy(args, args + 3, held.u);
  held.first = static_cast<uint32_t>(firstRead);
  held.count = static_cast<uint32_t>(mReads.size() - firstRead);
  return DEV_OK;
}

int MC_FRAME_RECORDER::fDrawIndexedPrimitive(int type, int baseVertex, unsigned minIndex,
                                             unsigned vertexCount, unsigned startIndex,
                                             unsigned primitiveCount) {
  if (!fHolding())
    return mInner->fDrawIndexedPrimitive(type, baseVertex, minIndex, vertexCount, startIndex, primitiveCount);
  if (!mStream || !mIndices || baseVertex < 0) return DEV_ERR_FAIL;
  if (primitiveCount == 0) return DEV_OK;
  const unsigned count = primitiveCount * fVerticesPer(type);
  const unsigned firstVertex = static_cast<unsigned>(baseVertex) + minIndex;
  const size_t firstRead = mReads.size();
  if (!fTakeRead(mIndices, startIndex * 2, count * 2) ||
      !fTakeRead(mStream, firstVertex * mStride, vertexCount * mStride)) {
    mReads.resize(firstRead);
    return DEV_ERR_FAIL;
  }
  const uint32_t args[6] = {static_cast<uint32_t>(type),
                            static_cast<uint32_t>(baseVertex),
                            minIndex,
                            vertexCount,
                            startIndex,
                            primitiveCount};
  MS_HELD& held = fHold(CALL_DRAW_INDEXED, args, sizeof args);
  std::copy(args, args + 6, held.u);
  held.first = static_cast<uint32_t>(firstRead);
  held.count = static_cast<uint32_t>(mReads.size() - firstRead);
  return DEV_OK;
}

}  // namespace MRV
