#include "engine/render/MC_FRAME_RECORDER.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace MRV {

namespace {

enum eCall : int {
  CALL_BEGIN = 1,
  CALL_CLEAR,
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

// Two equal runs of plain values, compared as bytes.
template <typename T>
bool fSameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

MC_FRAME_RECORDER::MC_FRAME_RECORDER(MC_DEVICE* device)
    : mInner(device), mDrawingThread(std::this_thread::get_id()) {}

MC_FRAME_RECORDER::~MC_FRAME_RECORDER() { fFreeLate(); }

// ---------------------------------------------------------------- the device

unsigned long MC_FRAME_RECORDER::MS_INNER::fMark() {
  if (mDevice->fTakePictureLost()) mReached.fetch_add(1, std::memory_order_acq_rel);
  return mReached.load(std::memory_order_acquire);
}

int MC_FRAME_RECORDER::MS_INNER::fPresentHeld(const MS_FRAME& frame,
                                              const std::vector<MS_SCRATCH>& scratches) {
  fReplay(*mDevice, frame, scratches);
  const int result = mDevice->fPresent();
  if (result != DEV_OK) mReached.fetch_add(1, std::memory_order_acq_rel);
  return result;
}

// ---------------------------------------------------------------- frames

// A frame into the back buffer is held, its begin with it. A scene drawn
// into a render target is never presented: it goes straight to the device.
// A scene begun while a frame is held (before it was presented) draws that
// frame as it stands.
int MC_FRAME_RECORDER::fBeginScene() {
  fGoStraight();
  fFreeLate();
  mInScene = false;
  mTarget = mInner.fAsk().fGetRenderTarget();
  mStraight = mTarget != nullptr;
  if (mStraight) {
    const int result = mInner.fReach()->fBeginScene();
    mInScene = result == DEV_OK;
    return result;
  }
  mInScene = true;
  fHold(CALL_BEGIN, {});
  return DEV_OK;
}

int MC_FRAME_RECORDER::fEndScene() {
  if (!fHolding()) return mInner.fReach()->fEndScene();
  fHold(CALL_END, {});
  return DEV_OK;
}

// The frame is left undrawn when it repeats the screen; otherwise what it
// held is drawn now and presented. A frame drawn straight counted its calls.
int MC_FRAME_RECORDER::fPresent() {
  fRequireThread(mDrawingThread, "MC_FRAME_RECORDER::fPresent");
  const bool held = fHolding();
  mInScene = false;
  if (!held) return mInner.fReach()->fPresent();
  const unsigned long mark = mInner.fMark();
  const bool repeats = mark == mDrawnMark && mAlike > 0 && fRepeatsDrawn();
  if (repeats && mAlike >= 2) {
    fForget();
    ++mSkipped;
    return DEV_OK;
  }
  const int result = mInner.fPresentHeld(mFrame, mScratch);
  if (result != DEV_OK) {
    fForget();
    return result;
  }
  fKeepAsDrawn();
  mDrawnMark = mark;
  mAlike = repeats ? 2 : 1;
  return result;
}

// Two drawn frames alike leave the device's states as this frame finds them
// the second time; a third alike draws exactly the picture on screen.
bool MC_FRAME_RECORDER::fRepeatsDrawn() const {
  if (!mFrame.fSameAs(mDrawn)) return false;
  for (const MS_SCRATCH& scratch : mScratch) {
    if (scratch.used != scratch.drawnUsed) return false;
    if (scratch.used > 0 &&
        std::memcmp(scratch.bytes.data.get(), scratch.drawn.data.get(), scratch.used) != 0)
      return false;
  }
  return true;
}

void MC_FRAME_RECORDER::MS_FRAME::fClear() {
  calls.clear();
  matrices.clear();
  materials.clear();
  lights.clear();
  reads.clear();
}

bool MC_FRAME_RECORDER::MS_FRAME::fSameAs(const MS_FRAME& other) const {
  static_assert(std::has_unique_object_representations_v<MS_HELD>);
  static_assert(std::has_unique_object_representations_v<MS_READ>);
  return fSameBytes(calls, other.calls) && fSameBytes(reads, other.reads) &&
         fSameBytes(matrices, other.matrices) && fSameBytes(materials, other.materials) &&
         fSameBytes(lights, other.lights);
}

MC_FRAME_RECORDER::MS_HELD& MC_FRAME_RECORDER::fHold(int call, std::initializer_list<uint32_t> arguments) {
  fRequireThread(mDrawingThread, "MC_FRAME_RECORDER::fHold");
  MS_HELD& held = mFrame.calls.emplace_back();
  held.call = call;
  std::copy(arguments.begin(), arguments.end(), held.u);
  return held;
}

void MC_FRAME_RECORDER::fReplay(MC_DEVICE& device, const MS_FRAME& frame,
                                const std::vector<MS_SCRATCH>& scratches) {
  for (const MS_HELD& held : frame.calls) fReplayOne(device, held, frame, scratches);
}

void MC_FRAME_RECORDER::fReplayOne(MC_DEVICE& device, const MS_HELD& held, const MS_FRAME& frame,
                                   const std::vector<MS_SCRATCH>& scratches) {
  const uint32_t* u = held.u;
  switch (held.call) {
    case CALL_BEGIN:
      device.fBeginScene();
      break;
    case CALL_CLEAR:
      device.fClear(u[0], u[1], MC_DEVICE::fBitsFloat(u[2]), u[3]);
      break;
    case CALL_RENDER_STATE:
      device.fSetRenderState(static_cast<int>(u[0]), u[1]);
      break;
    case CALL_SAMPLER_STATE:
      device.fSetSamplerState(static_cast<int>(u[0]), static_cast<int>(u[1]), u[2]);
      break;
    case CALL_STAGE_STATE:
      device.fSetTextureStageState(static_cast<int>(u[0]), static_cast<int>(u[1]), u[2]);
      break;
    case CALL_TRANSFORM:
      device.fSetTransform(static_cast<int>(u[0]), frame.matrices[held.first].data());
      break;
    case CALL_TEXTURE:
      device.fSetTexture(0, static_cast<MC_DEVICE_TEXTURE*>(held.p));
      break;
    case CALL_TARGET:
      device.fSetRenderTarget(static_cast<MC_DEVICE_TEXTURE*>(held.p));
      break;
    case CALL_COPY_LAYER:
      device.fCopyLayer(static_cast<MC_DEVICE_TEXTURE*>(held.p), u[0] != 0);
      break;
    case CALL_FVF:
      device.fSetFVF(u[0]);
      break;
    case CALL_STREAM:
      device.fSetStreamSource(static_cast<MC_DEVICE_BUFFER*>(held.p), u[0]);
      break;
    case CALL_INDICES:
      device.fSetIndices(static_cast<MC_DEVICE_BUFFER*>(held.p));
      break;
    case CALL_DRAW:
      fPutBack(device, held, frame, scratches);
      device.fDrawPrimitive(static_cast<int>(u[0]), u[1], u[2]);
      break;
    case CALL_DRAW_INDEXED:
      fPutBack(device, held, frame, scratches);
      device.fDrawIndexedPrimitive(static_cast<int>(u[0]), static_cast<int>(u[1]), u[2], u[3], u[4], u[5]);
      break;
    case CALL_MATERIAL:
      device.fSetMaterial(frame.materials[held.first]);
      break;
    case CALL_LIGHT:
      device.fSetLight(static_cast<int>(u[0]), frame.lights[held.first]);
      break;
    case CALL_LIGHT_ENABLE:
      device.fLightEnable(static_cast<int>(u[0]), u[1] != 0);
      break;
    case CALL_END:
      device.fEndScene();
      break;
    default:
      break;
  }
}

// The bytes a draw reads go from where the renderer wrote them straight
// into the device's buffer, the part the draw reads and no more.
void MC_FRAME_RECORDER::fPutBack(MC_DEVICE& device, const MS_HELD& held, const MS_FRAME& frame,
                                 const std::vector<MS_SCRATCH>& scratches) {
  for (uint32_t i = held.first; i < held.first + held.count; ++i) {
    const MS_READ& read = frame.reads[i];
    const MS_SCRATCH& scratch = scratches[read.scratch];
    void* mapped = nullptr;
    if (device.fLock(scratch.buffer, read.begin, read.size, &mapped, 0) != DEV_OK) continue;
    std::memcpy(mapped, scratch.bytes.data.get() + read.at, read.size);
    device.fUnlock(scratch.buffer);
  }
}

void MC_FRAME_RECORDER::MS_ROOM::fReserve(size_t need, size_t keep) {
  if (need <= capacity) return;
  const size_t grown = std::max(need, capacity + capacity / 2);
  std::unique_ptr<uint8_t[]> larger(new uint8_t[grown]);
  if (keep > 0) std::memcpy(larger.get(), data.get(), keep);
  data = std::move(larger);
  capacity = grown;
}

// The held calls go, their room stays for the next frame.
void MC_FRAME_RECORDER::fForget() {
  fRequireThread(mDrawingThread, "MC_FRAME_RECORDER::fForget");
  mFrame.fClear();
  for (MS_SCRATCH& scratch : mScratch) {
    scratch.used = 0;
    scratch.locked = false;
    scratch.written = false;
  }
}

// The frame just drawn is the one the next is compared with; the last drawn
// one's room takes the next frame.
void MC_FRAME_RECORDER::fKeepAsDrawn() {
  std::swap(mFrame, mDrawn);
  for (MS_SCRATCH& scratch : mScratch) {
    std::swap(scratch.bytes, scratch.drawn);
    scratch.drawnUsed = scratch.used;
  }
  fForget();
}

// What is held is drawn, and the rest of the frame goes straight to the
// device. A lock still open hands its bytes over when it is closed.
void MC_FRAME_RECORDER::fGoStraight() {
  fRequireThread(mDrawingThread, "MC_FRAME_RECORDER::fGoStraight");
  if (!fHolding()) return;
  // Locks still open, and closed ones no draw has read yet.
  std::vector<std::pair<MS_SCRATCH*, bool>> pending;
  for (MS_SCRATCH& scratch : mScratch)
    if (scratch.locked || scratch.written) pending.emplace_back(&scratch, scratch.locked);
  fReplay(*mInner.fReach(), mFrame, mScratch);
  fForget();
  mStraight = true;
  for (auto& [scratch, open] : pending) {
    void* mapped = nullptr;
    if (mInner.fReach()->fLock(scratch->buffer, scratch->lockOffset, scratch->lockSize, &mapped, 0) != DEV_OK)
      continue;
    if (open) {
      scratch->locked = true;
      scratch->straightTo = mapped;
    } else {
      std::memcpy(mapped, scratch->bytes.data.get() + scratch->lockAt, scratch->lockSize);
      mInner.fReach()->fUnlock(scratch->buffer);
    }
  }
}

int MC_FRAME_RECORDER::fReset(const MS_PRESENT_PARAMS& params) {
  fForget();
  for (MS_SCRATCH& scratch : mScratch) scratch.straightTo = nullptr;
  mInScene = false;
  return mInner.fReach()->fReset(params);
}

// What the open frame drew so far is on the device before it is read.
void MC_FRAME_RECORDER::fReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) {
  fGoStraight();
  mInner.fAsk().fReadPixels(pixels, width, height);
}

// ---------------------------------------------------------------- states

int MC_FRAME_RECORDER::fClear(unsigned flags, uint32_t color, float z, unsigned stencil) {
  if (!fHolding()) return mInner.fReach()->fClear(flags, color, z, stencil);
  fHold(CALL_CLEAR, {flags, color, MC_DEVICE::fFloatBits(z), stencil});
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetRenderState(int state, unsigned value) {
  if (!fHolding()) return mInner.fReach()->fSetRenderState(state, value);
  fHold(CALL_RENDER_STATE, {static_cast<uint32_t>(state), value});
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetSamplerState(int sampler, int state, unsigned value) {
  if (!fHolding()) return mInner.fReach()->fSetSamplerState(sampler, state, value);
  fHold(CALL_SAMPLER_STATE, {static_cast<uint32_t>(sampler), static_cast<uint32_t>(state), value});
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetTextureStageState(int stage, int state, unsigned value) {
  if (!fHolding()) return mInner.fReach()->fSetTextureStageState(stage, state, value);
  fHold(CALL_STAGE_STATE, {static_cast<uint32_t>(stage), static_cast<uint32_t>(state), value});
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetTransform(int which, const float* matrix) {
  if (!fHolding() || !matrix) return mInner.fReach()->fSetTransform(which, matrix);
  std::array<float, 16>& kept = mFrame.matrices.emplace_back();
  std::copy(matrix, matrix + 16, kept.begin());
  MS_HELD& held = fHold(CALL_TRANSFORM, {static_cast<uint32_t>(which)});
  held.first = static_cast<uint32_t>(mFrame.matrices.size() - 1);
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetMaterial(const MS_DEVICE_MATERIAL& material) {
  if (!fHolding()) return mInner.fReach()->fSetMaterial(material);
  mFrame.materials.push_back(material);
  fHold(CALL_MATERIAL, {}).first = static_cast<uint32_t>(mFrame.materials.size() - 1);
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetLight(int index, const MS_DEVICE_LIGHT& light) {
  if (!fHolding()) return mInner.fReach()->fSetLight(index, light);
  if (index < 0 || index >= 8) return DEV_ERR_FAIL;
  mFrame.lights.push_back(light);
  MS_HELD& held = fHold(CALL_LIGHT, {static_cast<uint32_t>(index)});
  held.first = static_cast<uint32_t>(mFrame.lights.size() - 1);
  return DEV_OK;
}

int MC_FRAME_RECORDER::fLightEnable(int index, bool enable) {
  if (!fHolding()) return mInner.fReach()->fLightEnable(index, enable);
  if (index < 0 || index >= 8) return DEV_ERR_FAIL;
  fHold(CALL_LIGHT_ENABLE, {static_cast<uint32_t>(index), enable ? 1u : 0u});
  return DEV_OK;
}

// ---------------------------------------------------------------- textures

// Pictures may change on any thread; the count takes them all the same.
int MC_FRAME_RECORDER::fCreateTexture(int width, int height, unsigned usage, MC_DEVICE_TEXTURE** texture) {
  return mInner.fReach()->fCreateTexture(width, height, usage, texture);
}

int MC_FRAME_RECORDER::fFillTexture(MC_DEVICE_TEXTURE* texture, const void* pixels) {
  return mInner.fReach()->fFillTexture(texture, pixels);
}

int MC_FRAME_RECORDER::fFillTextureFrom(MC_DEVICE_TEXTURE* texture, std::vector<uint8_t>&& pixels) {
  return mInner.fReach()->fFillTextureFrom(texture, std::move(pixels));
}

// Held draws may read the picture (a screen deleted while its frame is open
// frees what it drew): they are drawn before it goes. Another thread may not
// draw them, so a picture it frees waits for the next begin-scene here.
void MC_FRAME_RECORDER::fReleaseTexture(MC_DEVICE_TEXTURE* texture) {
  if (std::this_thread::get_id() != mDrawingThread) {
    mLateFrees.fPut(texture);
    return;
  }
  fGoStraight();
  mInner.fReach()->fReleaseTexture(texture);
}

// Called where nothing is held: no held draw names them any more.
void MC_FRAME_RECORDER::fFreeLate() {
  fRequireThread(mDrawingThread, "MC_FRAME_RECORDER::fFreeLate");
  for (MC_DEVICE_TEXTURE* texture : mLateFrees.fTake()) mInner.fReach()->fReleaseTexture(texture);
}

void MC_FRAME_RECORDER::MS_LATE_FREES::fPut(MC_DEVICE_TEXTURE* texture) {
  if (!texture) return;
  std::lock_guard<std::mutex> guard(mLock);
  mWaiting.push_back(texture);
  mAny.store(true, std::memory_order_release);
}

std::vector<MC_DEVICE_TEXTURE*> MC_FRAME_RECORDER::MS_LATE_FREES::fTake() {
  std::vector<MC_DEVICE_TEXTURE*> taken;
  if (!mAny.load(std::memory_order_acquire)) return taken;
  std::lock_guard<std::mutex> guard(mLock);
  taken.swap(mWaiting);
  mAny.store(false, std::memory_order_relaxed);
  return taken;
}

int MC_FRAME_RECORDER::fSetTexture(int stage, MC_DEVICE_TEXTURE* texture) {
  if (!fHolding()) return mInner.fReach()->fSetTexture(stage, texture);
  if (stage != 0) return DEV_ERR_FAIL;
  fHold(CALL_TEXTURE, {}).p = texture;
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetRenderTarget(MC_DEVICE_TEXTURE* target) {
  if (!fHolding()) return mInner.fReach()->fSetRenderTarget(target);
  if (target && !(target->usage & USAGE_RENDERTARGET)) return DEV_ERR_FAIL;
  mTarget = target;
  fHold(CALL_TARGET, {}).p = target;
  return DEV_OK;
}

MC_DEVICE_TEXTURE* MC_FRAME_RECORDER::fGetRenderTarget() {
  return fHolding() ? mTarget : mInner.fAsk().fGetRenderTarget();
}

int MC_FRAME_RECORDER::fCopyLayer(MC_DEVICE_TEXTURE* layer, bool keep) {
  if (!fHolding()) return mInner.fReach()->fCopyLayer(layer, keep);
  if (!layer || layer == mTarget || !(layer->usage & USAGE_LAYER)) return DEV_ERR_FAIL;
  int width = 0, height = 0;
  if (mTarget) {
    width = mTarget->width;
    height = mTarget->height;
  } else {
    mInner.fAsk().fGetBackBufferSize(width, height);
  }
  if (layer->width != width || layer->height != height) return DEV_ERR_FAIL;
  fHold(CALL_COPY_LAYER, {keep ? 1u : 0u}).p = layer;
  return DEV_OK;
}

// ---------------------------------------------------------------- buffers

int MC_FRAME_RECORDER::fCreateVertexBuffer(unsigned bytes, unsigned usage, unsigned fvf,
                                           MC_DEVICE_BUFFER** buffer) {
  return mInner.fReach()->fCreateVertexBuffer(bytes, usage, fvf, buffer);
}

int MC_FRAME_RECORDER::fCreateIndexBuffer(unsigned bytes, unsigned usage, MC_DEVICE_BUFFER** buffer) {
  return mInner.fReach()->fCreateIndexBuffer(bytes, usage, buffer);
}

// Held draws may read the buffer: they are drawn before it goes. The last
// drawn frame named its bytes by their place among the scratches, which
// changes: it is no longer kept to be compared with.
void MC_FRAME_RECORDER::fReleaseBuffer(MC_DEVICE_BUFFER* buffer) {
  fGoStraight();
  const size_t before = mScratch.size();
  mScratch.erase(std::remove_if(mScratch.begin(), mScratch.end(),
                                [buffer](const MS_SCRATCH& scratch) { return scratch.buffer == buffer; }),
                 mScratch.end());
  if (mScratch.size() != before) {
    mDrawn.fClear();
    mAlike = 0;
  }
  if (mStream == buffer) mStream = nullptr;
  if (mIndices == buffer) mIndices = nullptr;
  mInner.fReach()->fReleaseBuffer(buffer);
}

MC_FRAME_RECORDER::MS_SCRATCH* MC_FRAME_RECORDER::fScratchOf(const MC_DEVICE_BUFFER* buffer) {
  fRequireThread(mDrawingThread, "MC_FRAME_RECORDER: a buffer's lock");
  for (MS_SCRATCH& scratch : mScratch)
    if (scratch.buffer == buffer) return &scratch;
  return nullptr;
}

// In a held frame a dynamic buffer's lock hands out the next room of the
// frame's bytes; a fixed buffer keeps its bytes in the device, read by the
// held draws later, so the frame goes straight first. Outside a held frame
// a lock writes the device's buffer.
int MC_FRAME_RECORDER::fLock(MC_DEVICE_BUFFER* buffer, unsigned offset, unsigned size, void** data,
                             unsigned flags) {
  if (fHolding() && buffer && !(buffer->usage & USAGE_DYNAMIC)) fGoStraight();
  if (!fHolding() || !buffer || !data) return mInner.fReach()->fLock(buffer, offset, size, data, flags);
  MS_SCRATCH* scratch = fScratchOf(buffer);
  if (!scratch) {
    scratch = &mScratch.emplace_back();
    scratch->buffer = buffer;
  }
  if (scratch->locked) return DEV_ERR_FAIL;
  if (size == 0 && offset < buffer->size) size = buffer->size - offset;
  if (offset > buffer->size || size == 0 || size > buffer->size - offset) return DEV_ERR_FAIL;
  const size_t at = scratch->used;
  scratch->bytes.fReserve(at + size, at);
  scratch->lockOffset = offset;
  scratch->lockSize = size;
  scratch->lockAt = at;
  scratch->locked = true;
  scratch->written = true;
  *data = scratch->bytes.data.get() + at;
  return DEV_OK;
}

int MC_FRAME_RECORDER::fUnlock(MC_DEVICE_BUFFER* buffer) {
  MS_SCRATCH* scratch = fScratchOf(buffer);
  if (!scratch || !scratch->locked) return mInner.fReach()->fUnlock(buffer);
  scratch->locked = false;
  if (!scratch->straightTo) return DEV_OK;
  // Locked before the frame went straight: the bytes go to the device now.
  std::memcpy(scratch->straightTo, scratch->bytes.data.get() + scratch->lockAt, scratch->lockSize);
  scratch->straightTo = nullptr;
  scratch->written = false;
  return mInner.fReach()->fUnlock(buffer);
}

int MC_FRAME_RECORDER::fSetFVF(unsigned fvf) {
  if (!fHolding()) return mInner.fReach()->fSetFVF(fvf);
  fHold(CALL_FVF, {fvf});
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetStreamSource(MC_DEVICE_BUFFER* buffer, unsigned stride) {
  mStream = buffer;
  mStride = stride;
  if (!fHolding()) return mInner.fReach()->fSetStreamSource(buffer, stride);
  fHold(CALL_STREAM, {stride}).p = buffer;
  return DEV_OK;
}

int MC_FRAME_RECORDER::fSetIndices(MC_DEVICE_BUFFER* buffer) {
  mIndices = buffer;
  if (!fHolding()) return mInner.fReach()->fSetIndices(buffer);
  fHold(CALL_INDICES, {}).p = buffer;
  return DEV_OK;
}

// ---------------------------------------------------------------- draws

// A buffer locked in this frame hands the draw the part of its room it
// reads; a buffer not written in this frame keeps its bytes in the device,
// which nothing changes while the frame is held (a write, or another buffer
// made at its address, between frames counts), so its address stands for them.
bool MC_FRAME_RECORDER::fTakeRead(MC_DEVICE_BUFFER* buffer, unsigned begin, unsigned bytes) {
  MS_SCRATCH* scratch = fScratchOf(buffer);
  if (!scratch || !scratch->written) return true;
  if (begin < scratch->lockOffset || bytes > scratch->lockSize ||
      begin - scratch->lockOffset > scratch->lockSize - bytes) {
    return false;
  }
  MS_READ& read = mFrame.reads.emplace_back();
  read.scratch = static_cast<uint32_t>(scratch - mScratch.data());
  read.begin = begin;
  read.size = bytes;
  read.at = scratch->lockAt + (begin - scratch->lockOffset);
  scratch->used = std::max<size_t>(scratch->used, read.at + bytes);
  // The device's draw takes the mapping: the next draw needs a lock of its own.
  scratch->written = false;
  return true;
}

// The reads a held draw took, from firstRead on.
void MC_FRAME_RECORDER::fNoteReads(MS_HELD& held, size_t firstRead) const {
  held.first = static_cast<uint32_t>(firstRead);
  held.count = static_cast<uint32_t>(mFrame.reads.size() - firstRead);
}

int MC_FRAME_RECORDER::fDrawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) {
  if (!fHolding()) return mInner.fReach()->fDrawPrimitive(type, startVertex, primitiveCount);
  if (!mStream) return DEV_ERR_FAIL;
  if (primitiveCount == 0) return DEV_OK;
  const unsigned count = primitiveCount * fVerticesPer(type);
  const size_t firstRead = mFrame.reads.size();
  if (!fTakeRead(mStream, startVertex * mStride, count * mStride)) return DEV_ERR_FAIL;
  MS_HELD& held = fHold(CALL_DRAW, {static_cast<uint32_t>(type), startVertex, primitiveCount});
  fNoteReads(held, firstRead);
  return DEV_OK;
}

int MC_FRAME_RECORDER::fDrawIndexedPrimitive(int type, int baseVertex, unsigned minIndex,
                                             unsigned vertexCount, unsigned startIndex,
                                             unsigned primitiveCount) {
  if (!fHolding())
    return mInner.fReach()->fDrawIndexedPrimitive(type, baseVertex, minIndex, vertexCount, startIndex,
                                                  primitiveCount);
  if (!mStream || !mIndices || baseVertex < 0) return DEV_ERR_FAIL;
  if (primitiveCount == 0) return DEV_OK;
  const unsigned count = primitiveCount * fVerticesPer(type);
  const unsigned firstVertex = static_cast<unsigned>(baseVertex) + minIndex;
  const size_t firstRead = mFrame.reads.size();
  if (!fTakeRead(mIndices, startIndex * 2, count * 2) ||
      !fTakeRead(mStream, firstVertex * mStride, vertexCount * mStride)) {
    mFrame.reads.resize(firstRead);
    return DEV_ERR_FAIL;
  }
  MS_HELD& held = fHold(CALL_DRAW_INDEXED, {static_cast<uint32_t>(type), static_cast<uint32_t>(baseVertex),
                                            minIndex, vertexCount, startIndex, primitiveCount});
  fNoteReads(held, firstRead);
  return DEV_OK;
}

}  // namespace MRV
