/*
 * The recording device answers each call from memory and appends one Entry per logged call to
 * mLog, which tests read back through fEntries, fRenderStates and fSamplerStates. Creating and
 * releasing textures and buffers keeps mLiveTextures and mLiveBuffers as counts of objects still
 * alive. The factory's statics are knobs shared by every factory object: fInstall sets them back
 * to defaults and registers the maker, fCreateDevice records each attempt and fails the first
 * gFailCount of them, and gLast points at the newest device until that device is destroyed.
 */
#include "tests/support/RecordingDevice.h"

#include <algorithm>
#include <cstring>

using namespace MRV;

RecordingDevice* RecordingDevice::gLast = nullptr;
int RecordingFactory::gFailCount = 0;
MS_DEVICE_CAPS RecordingFactory::gCaps;
std::vector<std::pair<int, unsigned>> RecordingFactory::gAttempts;
MS_DISPLAY_MODE RecordingFactory::gDesktop{1920, 1080, 60};
std::vector<MS_DISPLAY_MODE> RecordingFactory::gModes;
std::vector<std::string> RecordingFactory::gErrors;

RecordingDevice::~RecordingDevice() {
  // Clearing gLast here keeps tests from reaching a device that is already deleted.
  if (gLast == this) gLast = nullptr;
}

int RecordingDevice::fTestCooperativeLevel() {
  int state = mLost;
  // After fSimulateDeviceLost the first query reports the device lost and every later one reports
  // it not reset, until a successful fReset sets mLost back to DEV_OK.
  if (mLost == DEV_ERR_DEVICELOST) mLost = DEV_ERR_DEVICENOTRESET;
  return state;
}

int RecordingDevice::fReset(const MS_PRESENT_PARAMS& params) {
  // Logged before the failure check, so a failed reset shows in the log too, with width in a and
  // height in b.
  mLog.push_back({"reset", params.backBufferWidth, static_cast<unsigned>(params.backBufferHeight)});
  // fFailNextReset fails exactly one reset: the flag is cleared, so the next attempt succeeds.
  if (mFailReset) {
    mFailReset = false;
    return DEV_ERR_FAIL;
  }
  ++mResets;
  mLost = DEV_OK;
  mParams = params;
  // Reset drops the bound texture, stream and index buffer without releasing them, so the bindings
  // read back as null until they are set again and the live counts stay unchanged.
  mTexture = nullptr;
  mStream = mIndices = nullptr;
  return DEV_OK;
}

void RecordingDevice::fGetBackBufferSize(int& width, int& height) {
  width = mParams.backBufferWidth;
  height = mParams.backBufferHeight;
}

int RecordingDevice::fBeginScene() {
  // Nesting a scene, or beginning one while lost or not reset, fails and writes nothing to the
  // log.
  if (mInScene || mLost != DEV_OK) return DEV_ERR_FAIL;
  mInScene = true;
  mLog.push_back({"beginScene"});
  return DEV_OK;
}

int RecordingDevice::fEndScene() {
  if (!mInScene) return DEV_ERR_FAIL;
  mInScene = false;
  mLog.push_back({"endScene"});
  return DEV_OK;
}

int RecordingDevice::fPresent() {
  // Present succeeds even on a lost device; the count reaches tests through fGetCounts.
  ++mCounts.presents;
  mLog.push_back({"present"});
  return DEV_OK;
}

int RecordingDevice::fClear(unsigned flags, uint32_t color, float z, unsigned stencil) {
  // The depth goes in as its raw bits so tests compare it exactly as an integer; the clear is
  // logged even when mFailClear makes it fail.
  mLog.push_back({"clear", static_cast<int>(flags), color, MC_DEVICE::fFloatBits(z), stencil});
  return mFailClear ? DEV_ERR_FAIL : DEV_OK;
}

int RecordingDevice::fSetRenderState(int state, unsigned value) {
  mLog.push_back({"rs", state, value});
  return DEV_OK;
}

int RecordingDevice::fSetSamplerState(int sampler, int state, unsigned value) {
  // The state goes in a and the value in b, which is what fSamplerStates filters on; the sampler
  // index goes in c.
  mLog.push_back({"samp", state, value, static_cast<unsigned>(sampler)});
  return DEV_OK;
}

int RecordingDevice::fSetTextureStageState(int stage, int state, unsigned value) {
  mLog.push_back({"tss", state, value, static_cast<unsigned>(stage)});
  return DEV_OK;
}

int RecordingDevice::fSetTransform(int which, const float* matrix) {
  // Any transform other than world or view lands in the projection slot.
  float* slot = which == TS_WORLD ? mWorld : which == TS_VIEW ? mView : mProjection;
  std::copy(matrix, matrix + 16, slot);
  mLog.push_back({"transform", which});
  return DEV_OK;
}

int RecordingDevice::fCreateTexture(int width, int height, unsigned usage, MC_DEVICE_TEXTURE** texture) {
  // A size of zero or less fails before anything is allocated, leaving *texture untouched.
  if (width <= 0 || height <= 0) return DEV_ERR_FAIL;
  MC_DEVICE_TEXTURE* made = new MC_DEVICE_TEXTURE();
  made->width = width;
  made->height = height;
  made->usage = usage;
  // Four zero bytes per pixel: an 8 by 4 texture holds 128 bytes, and fFillTexture copies exactly
  // that many from the caller.
  made->pendingPixels.assign(static_cast<size_t>(width) * height * 4, 0);
  ++mLiveTextures;
  *texture = made;
  return DEV_OK;
}

int RecordingDevice::fFillTexture(MC_DEVICE_TEXTURE* texture, const void* pixels) {
  std::memcpy(texture->pendingPixels.data(), pixels, texture->pendingPixels.size());
  return DEV_OK;
}

void RecordingDevice::fReleaseTexture(MC_DEVICE_TEXTURE* texture) {
  if (!texture) return;
  // Releasing the bound texture clears the binding so mTexture never keeps a deleted pointer.
  if (mTexture == texture) mTexture = nullptr;
  --mLiveTextures;
  delete texture;
}

int RecordingDevice::fSetTexture(int, MC_DEVICE_TEXTURE* texture) {
  mTexture = texture;
  mLog.push_back(
      {"texture", texture ? texture->width : 0, texture ? static_cast<unsigned>(texture->height) : 0});
  return DEV_OK;
}

int RecordingDevice::fSetRenderTarget(MC_DEVICE_TEXTURE* target) {
  mTarget = target;
  mLog.push_back({"target", target ? target->width : 0});
  return DEV_OK;
}

int RecordingDevice::fCopyLayer(MC_DEVICE_TEXTURE* layer, bool keep) {
  // A layer copy counts as a draw and is logged even for a null layer, which then fails.
  ++mCounts.draws;
  mLog.push_back({keep ? "keep layer" : "show layer", layer ? layer->width : 0,
                  layer ? static_cast<unsigned>(layer->height) : 0});
  return layer ? DEV_OK : DEV_ERR_FAIL;
}

int RecordingDevice::fCreateVertexBuffer(unsigned bytes, unsigned usage, unsigned fvf,
                                         MC_DEVICE_BUFFER** buffer) {
  MC_DEVICE_BUFFER* made = new MC_DEVICE_BUFFER();
  made->bytes.assign(bytes, 0);
  made->size = bytes;
  made->usage = usage;
  made->fvf = fvf;
  ++mLiveBuffers;
  *buffer = made;
  mLog.push_back({"createBuffer", static_cast<int>(bytes), usage, fvf});
  return DEV_OK;
}

int RecordingDevice::fCreateIndexBuffer(unsigned bytes, unsigned usage, MC_DEVICE_BUFFER** buffer) {
  // Made through the vertex path with fvf 0, so an index buffer also logs "createBuffer" and
  // counts in mLiveBuffers before being marked as an index buffer.
  int result = fCreateVertexBuffer(bytes, usage, 0, buffer);
  (*buffer)->isIndex = true;
  return result;
}

void RecordingDevice::fReleaseBuffer(MC_DEVICE_BUFFER* buffer) {
  if (!buffer) return;
  --mLiveBuffers;
  delete buffer;
}

int RecordingDevice::fLock(MC_DEVICE_BUFFER* buffer, unsigned offset, unsigned size, void** data,
                           unsigned flags) {
  // A null buffer, a second lock, or a range past the end fails: in a 64-byte buffer, offset 48
  // with size 16 locks, size 17 does not.
  if (!buffer || buffer->locked || offset + size > buffer->bytes.size()) return DEV_ERR_FAIL;
  buffer->locked = true;
  *data = buffer->bytes.data() + offset;
  mLog.push_back({"lock", buffer->isIndex ? 1 : 0, offset, size, flags});
  return DEV_OK;
}

int RecordingDevice::fUnlock(MC_DEVICE_BUFFER* buffer) {
  // Unlocking a buffer that is not locked fails, so a doubled unlock shows up as an error.
  if (!buffer || !buffer->locked) return DEV_ERR_FAIL;
  buffer->locked = false;
  return DEV_OK;
}

int RecordingDevice::fSetFVF(unsigned fvf) {
  mFvf = fvf;
  return DEV_OK;
}

int RecordingDevice::fSetStreamSource(MC_DEVICE_BUFFER* buffer, unsigned) {
  mStream = buffer;
  return DEV_OK;
}

int RecordingDevice::fSetIndices(MC_DEVICE_BUFFER* buffer) {
  mIndices = buffer;
  return DEV_OK;
}

int RecordingDevice::fDrawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) {
  ++mCounts.draws;
  // The logged fvf is the one last given to fSetFVF.
  mLog.push_back({"draw", type, startVertex, primitiveCount, mFvf});
  return DEV_OK;
}

int RecordingDevice::fDrawIndexedPrimitive(int type, int, unsigned, unsigned vertexCount, unsigned,
                                           unsigned primitiveCount) {
  ++mCounts.draws;
  // Only the vertex and primitive counts are logged; the base vertex, minimum index and start
  // index are dropped.
  mLog.push_back({"drawIndexed", type, vertexCount, primitiveCount, mFvf});
  return DEV_OK;
}

void RecordingDevice::fReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) {
  pixels.clear();
  width = 0;
  height = 0;
}

std::vector<RecordingDevice::Entry> RecordingDevice::fEntries(const std::string& op) const {
  std::vector<Entry> result;
  for (const Entry& e : mLog)
    if (e.op == op) result.push_back(e);
  return result;
}

std::vector<unsigned> RecordingDevice::fRenderStates(int state) const {
  std::vector<unsigned> result;
  for (const Entry& e : mLog)
    if (e.op == "rs" && e.a == state) result.push_back(e.b);
  return result;
}

std::vector<unsigned> RecordingDevice::fSamplerStates(int state) const {
  std::vector<unsigned> result;
  for (const Entry& e : mLog)
    if (e.op == "samp" && e.a == state) result.push_back(e.b);
  return result;
}

int RecordingFactory::fCreateDevice(int deviceType, void*, unsigned behaviour,
                                    const MS_PRESENT_PARAMS& params, MC_DEVICE** device) {
  gAttempts.emplace_back(deviceType, behaviour);
  // The attempt is recorded before the check: with gFailCount 2 the first two attempts fail, the
  // third makes a device, and gAttempts then holds all three.
  if (static_cast<int>(gAttempts.size()) <= gFailCount) return DEV_ERR_FAIL;
  RecordingDevice* made = new RecordingDevice();
  made->mParams = params;
  // The caps are copied at creation, so changing gCaps later does not reach an existing device.
  made->mCaps = gCaps;
  RecordingDevice::gLast = made;
  *device = made;
  return DEV_OK;
}

void RecordingFactory::fShowError(const char* caption, const char* text) {
  gErrors.push_back(std::string(caption) + ": " + text);
}

namespace {
MC_DEVICE_FACTORY* fMakeRecording() { return new RecordingFactory(); }
}  // namespace

void RecordingFactory::fInstall() {
  // Every knob goes back to its default so a test starts the same whatever the test before it
  // changed; gLast is left as it is.
  gFailCount = 0;
  gCaps = MS_DEVICE_CAPS();
  gAttempts.clear();
  gErrors.clear();
  gDesktop = {1920, 1080, 60};
  gModes.clear();
  MC_DEVICE_FACTORY::fSetMaker(fMakeRecording);
}

// Only the maker is removed; the statics keep their values for inspection until the next fInstall.
void RecordingFactory::fUninstall() { MC_DEVICE_FACTORY::fSetMaker(nullptr); }
