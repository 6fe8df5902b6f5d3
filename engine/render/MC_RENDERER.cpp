/*
 * Drives one device for drawing: it makes and resets the device, runs frames and render-target
 * passes, owns registered textures and targets, and gathers draw submissions into one batch.
 * fSubmit places each submission's vertices on the CPU by the current world matrix and writes them
 * into locked dynamic buffers. fFlush then issues one draw call for each run of submissions that
 * share key, texture and indexing. mCurrentKey mirrors the device states, so fApplyRenderState
 * touches only what differs, and fResetDevice sets both back to a known start. Frames go idle,
 * open, idle through fBeginFrame and fEndFrame; target passes go idle, target, idle.
 */
#include "engine/render/MC_RENDERER.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/MC_CAMERA.h"
#include "engine/core/MR_CONSTANTS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/core/MR_MATRIX_BUILDERS.h"
#include "engine/platform/MR_IMAGE.h"
#include "engine/resources/G_FILE_SYSTEM.h"

namespace MRV {

MC_RENDERER* mcRENDERER = nullptr;

namespace {

// The renderer constructed last; the destructor clears it only if it still points at that
// renderer, so destroying an older one leaves a newer one in place.
MC_RENDERER* gNewestRenderer = nullptr;
// Reference value for stencil passes: fBeginStencil sets it to 255 and each fNextStencil lowers it
// by two, wrapping as an 8-bit value.
uint8_t gStencilCounter = 0;

// Stride of a batch vertex in the dynamic vertex buffer; buffer sizes and lock ranges are counts
// times this.
constexpr int kVertexBytes = static_cast<int>(sizeof(MS_BATCH_VERTEX));
// Stride of one point sprite in the point buffer: position 12 bytes, size 4, colour 4, as
// fDrawPointSprites writes them.
constexpr int kPointBytes = 20;

// Row-vector point times matrix, translation row included.
inline void fTransformInto(const MS_MATRIX4& m, float x, float y, float z, float* out) {
  out[0] = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
  out[1] = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
  out[2] = x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2];
}

MS_MATRIX4 fTranslation(float x, float y, float z) {
  MS_MATRIX4 m;
  m.fSetTranslation(MS_VECTOR3(x, y, z));
  return m;
}

MS_MATRIX4 fScaling(float x, float y, float z) {
  MS_MATRIX4 m;
  m.fSetScaling(MS_VECTOR3(x, y, z));
  return m;
}

// A transform's world matrix for row vectors: the pivot moved to the origin
// (y and x mirrored as the screen wants), turned, scaled, then placed. The
// products are written out; both forms equal the chain of four matrix products.
// Whether every value is zero (either sign), judged on their bits: cheaper
// than comparing floats, which must allow for NaN on the way.
template <typename... Floats>
bool fAllZero(Floats... values) {
  // ORs all bit patterns, then shifts left once to drop the sign bit: -0.0f (0x80000000) becomes
  // 0, while any other set bit, as in a NaN or a denormal, survives, so only values of
  // either-signed zero give true.
  return ((std::bit_cast<uint32_t>(values) | ...) << 1) == 0;
}

// Any rotation component other than a zero of either sign counts as a turn, even one too small to
// see.
bool fIsTurned(const MS_TRANSFORM3& t) { return !fAllZero(t.rotation.x, t.rotation.y, t.rotation.z); }

// Without a turn (nearly every sprite) the matrix is a scale and a shift.
void fUnturnedWorld(const MS_TRANSFORM3& t, MS_MATRIX4& world) {
  // A reference to the raw 4x4 array keeps the writes short; all sixteen entries are written, so
  // nothing of the old matrix survives.
  float(&m)[4][4] = world.m;
  m[0][0] = t.scale.x;
  m[0][1] = m[0][2] = m[0][3] = 0.0f;
  m[1][1] = t.scale.y;
  m[1][0] = m[1][2] = m[1][3] = 0.0f;
  m[2][2] = t.scale.z;
  m[2][0] = m[2][1] = m[2][3] = 0.0f;
  // Translation is position minus the scaled pivot, so the pivot lands on position: pivot (8, 8),
  // scale 2 and position (100, 50) give (84, 34), and vertex x = 8 maps to 8·2 + 84 = 100. The z
  // pivot enters with the opposite sign, as in fTurnedWorld's shift.
  m[3][0] = -t.pivot.x * t.scale.x + t.position.x;
  m[3][1] = -t.pivot.y * t.scale.y + t.position.y;
  m[3][2] = t.pivot.z * t.scale.z + t.position.z;
  m[3][3] = 1.0f;
}

void fTurnedWorld(const MS_TRANSFORM3& t, MS_MATRIX4& world) {
  // Pivot shift with x and y negated and z kept, the same signs as fUnturnedWorld; scale is
  // applied per column after the turn.
  const float shift[3] = {-t.pivot.x, -t.pivot.y, t.pivot.z};
  const float scale[3] = {t.scale.x, t.scale.y, t.scale.z};
  const float place[3] = {t.position.x, t.position.y, t.position.z};
  // Yaw comes from rotation.y, pitch from rotation.x and roll from rotation.z.
  const MS_MATRIX4 turn = fMatrixRotationYawPitchRoll(t.rotation.y, t.rotation.x, t.rotation.z);
  for (int c = 0; c < 3; ++c) {
    // The upper 3x3 is the turn with column c scaled by scale[c], that is the turn times a
    // diagonal scale.
    for (int r = 0; r < 3; ++r) world.m[r][c] = turn.m[r][c] * scale[c];
    // The pivot shift is pushed through the turn, plus the turn's own translation row, then scaled
    // and placed, giving the translation row.
    float shifted =
        shift[0] * turn.m[0][c] + shift[1] * turn.m[1][c] + shift[2] * turn.m[2][c] + turn.m[3][c];
    world.m[3][c] = shifted * scale[c] + place[c];
  }
  // The last column becomes (0, 0, 0, 1), so the matrix stays affine.
  for (int r = 0; r < 4; ++r) world.m[r][3] = r == 3 ? 1.0f : 0.0f;
}

// Colour and texture coordinates pass through unchanged, copied as one
// block; the normal stays behind.
inline void fCopyTail(const MS_VERTEX& in, MS_BATCH_VERTEX& out) {
  // Guards the block copy: the distance from colour to v must be the same in both layouts.
  static_assert(offsetof(MS_VERTEX, v) - offsetof(MS_VERTEX, color) ==
                offsetof(MS_BATCH_VERTEX, v) - offsetof(MS_BATCH_VERTEX, color));
  // Length runs from colour to the end of MS_BATCH_VERTEX, so only as many bytes as the batch
  // layout holds are copied.
  constexpr size_t kTail = sizeof(MS_BATCH_VERTEX) - offsetof(MS_BATCH_VERTEX, color);
  std::memcpy(&out.color, &in.color, kTail);
}

// Each index plus base (below the vertex capacity, so under 0x8000), four at
// a time in one 64-bit addition: the top bit of each is added apart, so no
// carry crosses from one index into the next and each wraps as a 16-bit sum.
void fWriteIndices(const unsigned short* in, int count, unsigned short base, unsigned short* out) {
  // The lane trick needs every base below 0x8000, so a larger capacity fails at compile time.
  static_assert(MC_RENDERER::VERTEX_CAPACITY <= 0x8000);
  constexpr uint64_t kTops = 0x8000800080008000ull;
  // Base repeated in all four 16-bit lanes: base 4 gives 0x0004000400040004.
  const uint64_t add = base * 0x0001000100010001ull;
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    uint64_t four;
    std::memcpy(&four, in + i, sizeof four);
    // Lane trace with index 0x8001 and base 0x7fff: the low 15 bits 0x0001 plus 0x7fff give
    // 0x8000, which cannot reach bit 16; XOR with the saved top bit 0x8000 gives 0x0000, the same
    // as (0x8001 + 0x7fff) mod 0x10000. Indices {0, 1, 2, 2} with base 4 come out as {4, 5, 6, 6}.
    four = ((four & ~kTops) + add) ^ (four & kTops);
    std::memcpy(out + i, &four, sizeof four);
  }
  // With two or three indices left, two go through the same trick on 32 bits, and a last odd one
  // is added plainly.
  if (i + 2 <= count) {
    uint32_t two;
    std::memcpy(&two, in + i, sizeof two);
    constexpr uint32_t kTwoTops = static_cast<uint32_t>(kTops);
    two = ((two & ~kTwoTops) + static_cast<uint32_t>(add)) ^ (two & kTwoTops);
    std::memcpy(out + i, &two, sizeof two);
    i += 2;
  }
  if (i < count) out[i] = static_cast<unsigned short>(in[i] + base);
}

// The camera that frames (0, 0)-(width, height) of the plane z = 0 exactly.
MS_MATRIX4 fFramingView(float width, float height) {
  // The projections use a field of view of a quarter of pi, so its half-angle is an eighth; at
  // this distance the visible height is exactly height.
  float distance = (height / 2.0f) / std::tan(EIGHTH_PI);
  // Eye and target both sit over the centre (width/2, -height/2), the eye back along -z; y is
  // negative, so screen rows that run downward map into the plane's negative y.
  return fMatrixLookAtLH(MS_VECTOR3(width / 2.0f, -height / 2.0f, -distance),
                         MS_VECTOR3(width / 2.0f, -height / 2.0f, 0.0f), MS_VECTOR3(0.0f, 1.0f, 0.0f));
}

}  // namespace

// Each new renderer becomes the one fGetCurrentDevice answers for.
MC_RENDERER::MC_RENDERER() { gNewestRenderer = this; }

MC_RENDERER::~MC_RENDERER() {
  // Deletes the MC_TEXTURE wrappers and the target objects; their device textures are released in
  // fRelease and fReleaseDynamicBuffers.
  for (auto& entry : mTextures) delete entry.second;
  for (auto& entry : mTargets) {
    delete entry.second->view;
    delete entry.second->projection;
    delete entry.second;
  }
  if (gNewestRenderer == this) gNewestRenderer = nullptr;
}

// Null when no renderer exists or the newest one has no device; when a recorder was made, this is
// the recorder.
MC_DEVICE* MC_RENDERER::fGetCurrentDevice() { return gNewestRenderer ? gNewestRenderer->mDevice : nullptr; }

// ---------------------------------------------------------------- device

int MC_RENDERER::fCreateDevice(void* window, float nearPlane, float farPlane) {
  // Window and planes are kept for every later device creation and for the projections of render
  // targets.
  mWindow = window;
  mNearPlane = nearPlane;
  mFarPlane = farPlane;
  if (!mFactory) mFactory = MC_DEVICE_FACTORY::fCreate();
  if (!mFactory) return RC_FAIL;
  // Back-buffer size 0 differs from the 1024x768 asked below, so that fSetDisplayMode call never
  // takes its early return and always reaches fResetDevice, which makes the device through
  // fMakeDevice.
  mParams = MS_PRESENT_PARAMS();
  mParams.windowed = true;
  mParams.autoDepthStencil = true;
  mParams.backBufferWidth = 0;
  mParams.backBufferHeight = 0;
  mParams.presentIntervalOne = true;
  fSetDisplayMode(1024, 768, false, false);
  // fResetDevice returns without a device when every creation attempt fails.
  if (!mDevice) return RC_FAIL;
  MC_DEVICE_TEXTURE* deviceTexture = nullptr;
  // A 16x16 fallback texture: fSubmit uses it for null textures, and failed loads return it.
  if (mDevice->fCreateTexture(16, 16, 0, &deviceTexture) != DEV_OK) return RC_FAIL;
  // Zero-filled by the device: transparent black, so unloaded sprites stay invisible.
  mDefaultTexture = new MC_TEXTURE(deviceTexture, MS_POINT2I(16, 16));
  // Starts in screen space, matching the SCREEN_SPACE bit that fResetDevice put in the key.
  fSetTransform(TS_WORLD, m3DWorld);
  fSetTransform(TS_VIEW, mScreenView);
  fSetTransform(TS_PROJECTION, mScreenProjection);
  mDevice->fSetRenderState(RS_CULLMODE, CULL_NONE);
  // 1 is success here; failures give RC_FAIL.
  return 1;
}

bool MC_RENDERER::fMakeDevice() {
  // Tried with behaviour outer and device type inner, so hardware processing on the HAL type comes
  // first and software processing on the reference type last: six attempts at most.
  static const unsigned kBehaviours[3] = {CREATE_HARDWARE_VERTEXPROCESSING, CREATE_MIXED_VERTEXPROCESSING,
                                          CREATE_SOFTWARE_VERTEXPROCESSING};
  static const int kTypes[2] = {DEVTYPE_HAL, DEVTYPE_REF};
  for (unsigned behaviour : kBehaviours) {
    for (int type : kTypes) {
      MC_DEVICE* device = nullptr;
      // Every attempt asks for a multithreaded device.
      unsigned flags = behaviour | CREATE_MULTITHREADED;
      if (mFactory->fCreateDevice(type, mWindow, flags, mParams, &device) == DEV_OK && device) {
        // A device that keeps its presented picture is drawn through a
        // recorder, which leaves a frame that repeats the screen undrawn.
        mRecorder = device->fKeepsPicture() ? new MC_FRAME_RECORDER(device) : nullptr;
        mDevice = mRecorder ? mRecorder : device;
        // The flags and type that worked are kept; later resets call fReset on this device instead
        // of creating another.
        mBehaviour = flags;
        mDeviceType = type;
        mDevice->fGetCaps(mCaps);
        // Anisotropy is set to the card's maximum once; fSetSamplerFilter then decides whether the
        // anisotropic filter is used.
        mDevice->fSetSamplerState(0, SAMP_MAXANISOTROPY, mCaps.maxAnisotropy);
        mDevice->fSetSamplerState(0, SAMP_MIPFILTER, TEXF_NONE);
        // Point size has a minimum of 1 and a constant scale (C = 1, A = B = 0) with scaling off,
        // so point sprites keep the size given per point.
        mDevice->fSetRenderState(RS_POINTSIZE_MIN, MC_DEVICE::fFloatBits(1.0f));
        mDevice->fSetRenderState(RS_POINTSCALE_A, MC_DEVICE::fFloatBits(0.0f));
        mDevice->fSetRenderState(RS_POINTSCALE_B, MC_DEVICE::fFloatBits(0.0f));
        mDevice->fSetRenderState(RS_POINTSCALE_C, MC_DEVICE::fFloatBits(1.0f));
        mDevice->fSetRenderState(RS_POINTSCALEENABLE, 0);
        mDevice->fSetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
        return true;
      }
    }
  }
  // false leaves mDevice null.
  return false;
}

void MC_RENDERER::fSetDisplayMode(int width, int height, bool fullscreen, bool desktopResolution) {
  // Same size, same windowed state and same desktop choice: nothing to reset.
  if (width == mParams.backBufferWidth && height == mParams.backBufferHeight &&
      mParams.windowed == !fullscreen && desktopResolution == mDesktopResolution) {
    return;
  }
  mDesktopResolution = desktopResolution;
  mFullscreen = fullscreen;
  mParams.windowed = !fullscreen;
  // The logical size is the one drawing uses; the back buffer may differ from it, as
  // fSizeBackBuffer decides.
  mLogicalWidth = width;
  mLogicalHeight = height;
  fSizeBackBuffer();
  fResetDevice();
}

void MC_RENDERER::fSetWindowSize(const MS_POINT2I& size) {
  mWindowSize = size;
  // Only fullscreen at desktop resolution sizes the back buffer from the window; otherwise the
  // size is just stored.
  if (!mFullscreen || !mDesktopResolution) return;
  const MS_PRESENT_PARAMS before = mParams;
  fSizeBackBuffer();
  // The device is reset only when a size actually changed, since a reset drops all buffers and
  // target textures.
  if (mParams.backBufferWidth == before.backBufferWidth &&
      mParams.backBufferHeight == before.backBufferHeight && mParams.windowWidth == before.windowWidth &&
      mParams.windowHeight == before.windowHeight)
    return;
  fResetDevice();
}

void MC_RENDERER::fSizeBackBuffer() {
  // Defaults to the logical size. Fullscreen at desktop resolution takes the window size when both
  // sides are positive, and passes it as the window size too; otherwise it takes the desktop mode.
  // For example, logical 1024x768 on a 1920x1080 desktop gives a 1920x1080 back buffer, which
  // fUpdateLetterbox then corrects for.
  mBackBufferWidth = mLogicalWidth;
  mBackBufferHeight = mLogicalHeight;
  mParams.windowWidth = mParams.windowHeight = 0;
  if (mFullscreen && mDesktopResolution && mWindowSize.x > 0 && mWindowSize.y > 0) {
    mBackBufferWidth = mParams.windowWidth = mWindowSize.x;
    mBackBufferHeight = mParams.windowHeight = mWindowSize.y;
  } else if (mFullscreen && mDesktopResolution && mFactory) {
    MS_DISPLAY_MODE desktop = mFactory->fGetDesktopMode();
    if (desktop.width > 0 && desktop.height > 0) {
      mBackBufferWidth = desktop.width;
      mBackBufferHeight = desktop.height;
    }
  }
  mParams.backBufferWidth = mBackBufferWidth;
  mParams.backBufferHeight = mBackBufferHeight;
}

// fResetDevice calls this first and makes the buffers and target textures again after the reset,
// so each object released here is made anew there.
void MC_RENDERER::fReleaseDynamicBuffers() {
  if (!mDevice) return;
  mDevice->fReleaseBuffer(mVertexBuffer);
  mDevice->fReleaseBuffer(mIndexBuffer);
  mDevice->fReleaseBuffer(mPointBuffer);
  mVertexBuffer = mIndexBuffer = mPointBuffer = nullptr;
  // An open batch wrote into the buffers just released.
  mBatchVertices = nullptr;
  mBatchIndices = nullptr;
  mBatchVertexCount = mBatchIndexCount = 0;
  // The saved back buffer is fetched from the device again at the end of fResetDevice.
  mSavedBackBuffer = nullptr;
  for (auto& entry : mTargets) {
    // Target objects stay registered with their sizes, so fResetDevice can create their textures
    // again.
    mDevice->fReleaseTexture(entry.second->texture);
    entry.second->texture = nullptr;
  }
}

void MC_RENDERER::fResetDevice() {
  // Every dynamic resource is released first, whether the device is then made or reset.
  fReleaseDynamicBuffers();
  if (!mFactory) return;
  if (!mDevice) {
    if (!fMakeDevice()) return;
  } else if (mDevice->fReset(mParams) != DEV_OK) {
    // Either failure returns with all buffers released and null.
    return;
  }
  // Dynamic, write-only buffers: the vertex and index buffers hold one batch at their capacities,
  // and the point buffer holds a ring of POINT_CAPACITY points.
  unsigned usage = USAGE_DYNAMIC | USAGE_WRITEONLY;
  mDevice->fCreateVertexBuffer(VERTEX_CAPACITY * kVertexBytes, usage, FVF_VERTEX2D, &mVertexBuffer);
  mDevice->fCreateIndexBuffer(INDEX_CAPACITY * 2, usage, &mIndexBuffer);
  mDevice->fCreateVertexBuffer(POINT_CAPACITY * kPointBytes, usage | USAGE_POINTS, FVF_POINT, &mPointBuffer);
  // Counts restart with the new buffers, and the point ring starts over, so its first lock
  // discards.
  mBatchVertexCount = mBatchIndexCount = mPointRingPosition = 0;
  mBatchIndexed = false;
  for (auto& entry : mTargets) {
    MS_RENDER_TARGET* target = entry.second;
    mDevice->fCreateTexture(target->width, target->height, fTargetUsage(*target), &target->texture);
  }
  // Counts the resets that got this far.
  ++mResetCount;
  // The key is set to match the render states written below (blending on, depth off, screen
  // space), so fApplyRenderState's diff against it holds from the first submission.
  mCurrentKey.fClear();
  mCurrentKey.fSet(MS_RENDER_STATE::ALPHA, true);
  mCurrentKey.fSet(MS_RENDER_STATE::SCREEN_SPACE, true);
  // The device forgot its bindings, so the next submission binds its texture again.
  mBatchTexture = nullptr;
  mDevice->fSetRenderState(RS_ZENABLE, 0);
  mDevice->fSetRenderState(RS_LIGHTING, 0);
  mDevice->fSetRenderState(RS_ALPHABLENDENABLE, 1);
  mDevice->fSetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  mDevice->fSetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
  mDevice->fSetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
  mDevice->fSetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  mDevice->fSetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
  mDevice->fSetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
  mDevice->fSetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
  mDevice->fSetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
  // Kept so render-target passes can switch back to the back buffer.
  mSavedBackBuffer = mDevice->fGetRenderTarget();
  // The letterbox comes first because the screen projection built next multiplies it in.
  fUpdateLetterbox();
  fUpdateScreenTransforms();
}

void MC_RENDERER::fUpdateLetterbox() {
  // Stays identity unless a desktop-resolution back buffer differs from the logical size.
  mLetterbox.fSetIdentity();
  if (!mDesktopResolution || mLogicalWidth <= 0 || mLogicalHeight <= 0) return;
  if (mBackBufferWidth == mLogicalWidth && mBackBufferHeight == mLogicalHeight) return;
  // Example: a 1920x1080 back buffer for logical 1024x768 gives rx = 1.875 and ry = 1.40625; rx is
  // larger, so x is scaled by 0.75 and the picture keeps 4:3 with bars at the sides. Equal ratios
  // leave the identity.
  float rx = static_cast<float>(mBackBufferWidth) / static_cast<float>(mLogicalWidth);
  float ry = static_cast<float>(mBackBufferHeight) / static_cast<float>(mLogicalHeight);
  if (rx > ry)
    mLetterbox = fScaling(ry / rx, 1.0f, 1.0f);
  else if (rx < ry)
    mLetterbox = fScaling(1.0f, rx / ry, 1.0f);
}

void MC_RENDERER::fUpdateScreenTransforms() {
  // Half turns in yaw and roll; m3DWorld starts equal to this base world.
  mBaseWorld = fMatrixRotationYawPitchRoll(PI, 0.0f, PI);
  m3DWorld = mBaseWorld;
  // One unit more than the logical size is framed in each direction.
  float w = static_cast<float>(mLogicalWidth + 1);
  float h = static_cast<float>(mLogicalHeight + 1);
  mScreenView = fFramingView(w, h);
  // A far plane of 0 is taken to mean five times the framing distance.
  if (mFarPlane == 0.0f) mFarPlane = 5.0f * ((h / 2.0f) / std::tan(EIGHTH_PI));
  // The letterbox comes after the projection, so it shrinks the clip-space picture along one axis.
  mScreenProjection =
      fMatrixMultiply(fMatrixPerspectiveFovLH(QUARTER_PI, w / h, 0.1f, mFarPlane), mLetterbox);
  fSetTransform(TS_WORLD, m3DWorld);
  fSetTransform(TS_VIEW, mScreenView);
  fSetTransform(TS_PROJECTION, mScreenProjection);
  // The CPU-side world is reset too, so the submissions that follow are not moved.
  fSetWorldIdentity();
}

void MC_RENDERER::fSetTransform(int which, const MS_MATRIX4& matrix) {
  // Without a device nothing happens, so callers need not check.
  if (mDevice) mDevice->fSetTransform(which, static_cast<const float*>(matrix));
}

// ---------------------------------------------------------------- frames

int MC_RENDERER::fBeginFrame() {
  // Only one frame at a time, and never during a render-target pass.
  if (!mDevice || mFrameState != FRAME_IDLE) return RC_FAIL;
  int level = mDevice->fTestCooperativeLevel();
  // A lost device draws nothing this frame; a device that can be reset is reset here, and the
  // caller gets RC_RESET and no frame.
  if (level == DEV_ERR_DEVICELOST) return RC_FAIL;
  if (level == DEV_ERR_DEVICENOTRESET) {
    fResetDevice();
    return RC_RESET;
  }
  // A scene that fails to begin gives 0 here, not RC_FAIL.
  if (mDevice->fBeginScene() != DEV_OK) return 0;
  // Only the picture is cleared here: the depth buffer is cleared when the
  // frame's first depth-tested drawing comes (most frames have none).
  if (mDevice->fClear(CLEAR_TARGET, mClearColor.fToARGB(), 1.0f, 0) != DEV_OK) {
    // Close the scene again, or no later frame could begin.
    mDevice->fEndScene();
    return RC_FAIL;
  }
  // mDepthPending tells fApplyRenderState to clear depth at the first depth-tested key.
  mDepthPending = true;
  mFrameState = FRAME_OPEN;
  // Statistics are counted per frame.
  mSubmissionCount = mDrawCallCount = mStateChangeCount = 0;
  return 1;
}

int MC_RENDERER::fEndFrame() {
  if (mFrameState != FRAME_OPEN || !mDevice) return RC_FAIL;
  // The open batch is drawn before the scene ends.
  if (mBatchVertexCount > 0) fFlush();
  mDevice->fEndScene();
  mDevice->fPresent();
  mFrameState = FRAME_IDLE;
  return 0;
}

int MC_RENDERER::fClear(unsigned flags, bool stencil, bool depth) {
  if (!mDevice) return RC_FAIL;
  // The caller's flags plus stencil and depth bits; depth clears to 1.0 and stencil to 0.
  if (stencil) flags |= CLEAR_STENCIL;
  if (depth) flags |= CLEAR_ZBUFFER;
  return mDevice->fClear(flags, mClearColor.fToARGB(), 1.0f, 0) == DEV_OK ? 1 : RC_FAIL;
}

int MC_RENDERER::fClearStencil() {
  if (!mDevice) return RC_FAIL;
  return mDevice->fClear(CLEAR_STENCIL, mClearColor.fToARGB(), 1.0f, 0) == DEV_OK ? 1 : RC_FAIL;
}

int MC_RENDERER::fClearDepth() {
  if (!mDevice) return RC_FAIL;
  // A depth clear made by hand also settles the pending one, so the first depth-tested key does
  // not clear again.
  mDepthPending = false;
  return mDevice->fClear(CLEAR_ZBUFFER, 0, 10.0f, 0) == DEV_OK ? 1 : RC_FAIL;
}

// Device textures and buffers are released while the device still exists, then the wrappers,
// device and factory are deleted; mRecorder is only cleared, because when one was made mDevice
// pointed at it.
int MC_RENDERER::fRelease() {
  if (mDevice) {
    if (mDefaultTexture) mDevice->fReleaseTexture(mDefaultTexture->fGetTexture());
    {
      // The registry lock guards the texture map, which fRegister and fFreeTexture also change
      // under it.
      std::lock_guard<std::mutex> guard(mRegistryLock);
      for (auto& entry : mTextures) mDevice->fReleaseTexture(entry.first);
    }
    fReleaseDynamicBuffers();
  }
  // Only the default wrapper is deleted here; the wrappers of registered textures stay in the map
  // until the destructor.
  delete mDefaultTexture;
  mDefaultTexture = nullptr;
  mBatchTexture = nullptr;
  delete mDevice;
  mDevice = nullptr;
  mRecorder = nullptr;
  delete mFactory;
  mFactory = nullptr;
  return 1;
}

// ---------------------------------------------------------------- textures

MC_TEXTURE* MC_RENDERER::fRegister(MC_DEVICE_TEXTURE* deviceTexture, int width, int height) {
  // Keyed by the device texture, which is how fFreeTexture finds the entry; registering the same
  // device texture again replaces the earlier entry.
  MC_TEXTURE* texture = new MC_TEXTURE(deviceTexture, MS_POINT2I(width, height));
  std::lock_guard<std::mutex> guard(mRegistryLock);
  mTextures[deviceTexture] = texture;
  return texture;
}

MC_TEXTURE* MC_RENDERER::fCreateTexture(int width, int height) {
  // Null on no device, a non-positive size or a failed creation; unlike the loaders, nothing falls
  // back here.
  if (!mDevice || width <= 0 || height <= 0) return nullptr;
  MC_DEVICE_TEXTURE* deviceTexture = nullptr;
  if (mDevice->fCreateTexture(width, height, 0, &deviceTexture) != DEV_OK) return nullptr;
  return fRegister(deviceTexture, width, height);
}

MC_TEXTURE* MC_RENDERER::fFallbackTexture() {
  // A failed load yields the shared default texture, which fFreeTexture refuses to free; only
  // without one is the error shown and null returned.
  if (mDefaultTexture) return mDefaultTexture;
  if (mFactory) mFactory->fShowError("error", "defaultTexture not exist!!!");
  return nullptr;
}

MC_TEXTURE* MC_RENDERER::fLoadTextureFromMemory(const void* data, int size) {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  // A missing device or a failed decode gives the fallback instead of a texture.
  if (!mDevice || !fDecodeImage(data, size, width, height, pixels)) return fFallbackTexture();
  MC_DEVICE_TEXTURE* deviceTexture = nullptr;
  if (mDevice->fCreateTexture(width, height, 0, &deviceTexture) != DEV_OK) return fFallbackTexture();
  MC_TEXTURE* texture = fRegister(deviceTexture, width, height);
  // Opacity is read from the pixels before they are moved to the device; fCoversWhatIsUnder later
  // relies on it.
  texture->fNoteOpacity(pixels.data());
  mDevice->fFillTextureFrom(deviceTexture, std::move(pixels));
  return texture;
}

// Regular files only, of at most a resource's size: a pipe or a device of
// that name gives the fallback at once instead of stalling or filling memory.
MC_TEXTURE* MC_RENDERER::fLoadTextureFromFile(const char* path) {
  std::string bytes;
  if (!path || G_FILE_SYSTEM::fReadRegularFile(path, MAX_FILE_SIZE, bytes) != 0) return fFallbackTexture();
  // Read fully into memory, then decoded as any in-memory image.
  return fLoadTextureFromMemory(bytes.data(), static_cast<int>(bytes.size()));
}

int MC_RENDERER::fFreeTexture(MC_TEXTURE* texture) {
  // Null and the default texture are refused with RC_FAIL.
  if (!texture || texture == mDefaultTexture) return RC_FAIL;
  {
    std::lock_guard<std::mutex> guard(mRegistryLock);
    auto found = mTextures.find(texture->fGetTexture());
    // Only a texture registered here under its own device texture is freed; anything else fails
    // and nothing is deleted.
    if (found == mTextures.end() || found->second != texture) return RC_FAIL;
    mTextures.erase(found);
  }
  // A texture freed while it is the batch's must not be mistaken for a later
  // texture made at the same address.
  MC_TEXTURE* expected = texture;
  // Atomic compare: the batch pointer is cleared only if it still holds this texture, so a
  // different batch texture is left alone.
  mBatchTexture.compare_exchange_strong(expected, nullptr);
  if (mDevice) mDevice->fReleaseTexture(texture->fGetTexture());
  delete texture;
  return 1;
}

size_t MC_RENDERER::fGetTextureCount() {
  std::lock_guard<std::mutex> guard(mRegistryLock);
  return mTextures.size();
}

// ---------------------------------------------------------------- render targets

MS_RENDER_TARGET* MC_RENDERER::fCreateRenderTarget(int width, int height) {
  // A plain target of the size asked.
  return fMakeTarget(width, height, false);
}

MS_RENDER_TARGET* MC_RENDERER::fCreateLayer() {
  // A layer is sized to the current back buffer and marked, so fCopyLayer accepts it.
  return fMakeTarget(mBackBufferWidth, mBackBufferHeight, true);
}

MS_RENDER_TARGET* MC_RENDERER::fMakeTarget(int width, int height, bool layer) {
  // Null on no device, a bad size or a failed texture creation; nothing stays allocated then.
  if (!mDevice || width <= 0 || height <= 0) return nullptr;
  MS_RENDER_TARGET* target = new MS_RENDER_TARGET();
  target->layer = layer;
  if (mDevice->fCreateTexture(width, height, fTargetUsage(*target), &target->texture) != DEV_OK) {
    delete target;
    return nullptr;
  }
  target->width = width;
  target->height = height;
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  // Each target gets its own projection and framing view for its size, used by fBeginRenderTarget;
  // both are heap objects deleted with the target.
  target->projection = new MS_MATRIX4(fMatrixPerspectiveFovLH(QUARTER_PI, w / h, mNearPlane, mFarPlane));
  target->view = new MS_MATRIX4(fFramingView(w, h));
  // Ids rise by one per target and key mTargets.
  target->id = mNextTargetId++;
  mTargets[target->id] = target;
  return target;
}

void MC_RENDERER::fFreeRenderTarget(MS_RENDER_TARGET* target) {
  if (!target) return;
  // Unregistered first, so a later device reset does not create its texture again.
  mTargets.erase(target->id);
  if (mDevice && target->texture) mDevice->fReleaseTexture(target->texture);
  delete target->view;
  delete target->projection;
  delete target;
}

int MC_RENDERER::fBeginRenderTarget(MS_RENDER_TARGET* target) {
  // Target passes run only between frames, never inside an open one, and need a live target
  // texture, which is null after a release until the next reset.
  if (!mDevice || !target || !target->texture || mFrameState != FRAME_IDLE) return RC_FAIL;
  // Render target, projection, view and CPU world are all switched to the target's before the
  // scene begins.
  mDevice->fSetRenderTarget(target->texture);
  fSetTransform(TS_PROJECTION, *target->projection);
  fSetTransform(TS_VIEW, *target->view);
  fSetWorldIdentity();
  if (mDevice->fBeginScene() != DEV_OK) {
    // On failure the back buffer is bound again and the state stays idle.
    mDevice->fSetRenderTarget(mSavedBackBuffer);
    return 0;
  }
  // Colour is cleared to 0 and depth to 1.0 at each pass.
  if (mDevice->fClear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1.0f, 0) != DEV_OK) {
    mDevice->fEndScene();
    mDevice->fSetRenderTarget(mSavedBackBuffer);
    return RC_FAIL;
  }
  mFrameState = FRAME_TARGET;
  return 1;
}

int MC_RENDERER::fEndRenderTarget() {
  if (mFrameState != FRAME_TARGET || !mDevice) return RC_FAIL;
  // Target drawing is flushed while the target is still bound.
  if (mBatchVertexCount > 0) fFlush();
  mDevice->fSetRenderTarget(mSavedBackBuffer);
  fSetTransform(TS_PROJECTION, mScreenProjection);
  // The view goes back to the camera if one is set, else to the screen view.
  if (mCamera)
    fApplyCameraView();
  else
    fSetTransform(TS_VIEW, mScreenView);
  mDevice->fEndScene();
  mFrameState = FRAME_IDLE;
  return 0;
}

int MC_RENDERER::fCopyLayer(MS_RENDER_TARGET* layer, bool keep) {
  // Only layers, and only inside an open frame.
  if (!mDevice || !layer || !layer->layer || !layer->texture || mFrameState != FRAME_OPEN) return RC_FAIL;
  // Batched drawing must reach the back buffer before it is copied or covered.
  fFlush();
  if (mDevice->fCopyLayer(layer->texture, keep) != DEV_OK) return RC_FAIL;
  // Showing draws the layer, so it counts as a draw call; keeping only copies.
  if (!keep) ++mDrawCallCount;
  return 1;
}

int MC_RENDERER::fKeepLayer(MS_RENDER_TARGET* layer) { return fCopyLayer(layer, true); }

int MC_RENDERER::fShowLayer(MS_RENDER_TARGET* layer) { return fCopyLayer(layer, false); }

// ---------------------------------------------------------------- transforms

void MC_RENDERER::fSetWorldTransform(const MS_TRANSFORM3* t) {
  if (!t) return;
  // Unturned placements get the cheap matrix and let fWriteTransformed skip the cross terms.
  mWorldUnturned = !fIsTurned(*t);
  if (mWorldUnturned)
    fUnturnedWorld(*t, mCurrentWorld);
  else
    fSetTurnedWorld(*t);
}

void MC_RENDERER::fSetWorldIdentity() {
  mCurrentWorld.fSetIdentity();
  mWorldUnturned = true;
}

// Turned placements need the trigonometry; a screen draws many in a row at
// the same one (and keeps them from frame to frame), so the matrix is worked
// out again only when the placement differs from the last turned one.
void MC_RENDERER::fSetTurnedWorld(const MS_TRANSFORM3& transform) {
  const MS_TRANSFORM3* t = &transform;
  const float placement[12] = {t->pivot.x,    t->pivot.y,    t->pivot.z,    t->rotation.x,
                               t->rotation.y, t->rotation.z, t->scale.x,    t->scale.y,
                               t->scale.z,    t->position.x, t->position.y, t->position.z};
  // Compared bit for bit: a -0.0 against 0.0 counts as a change and merely recomputes, and a NaN
  // with equal bits counts as the same.
  if (!mPlacementKnown || std::memcmp(placement, mPlacement, sizeof(placement)) != 0) {
    std::memcpy(mPlacement, placement, sizeof(placement));
    fTurnedWorld(*t, mPlacementWorld);
    mPlacementKnown = true;
  }
  // The current world gets a copy, so the cache stays valid when the current world is later set
  // elsewhere.
  mCurrentWorld = mPlacementWorld;
}

void MC_RENDERER::fSetWorld(const MS_MATRIX4* matrix) {
  // Goes to the device only; the CPU-side mCurrentWorld that batching uses is not changed.
  if (matrix) fSetTransform(TS_WORLD, *matrix);
}

void MC_RENDERER::fSetDeviceWorldTransform(const MS_TRANSFORM3* t) {
  if (!t) return;
  // Starts from a default-constructed matrix and multiplies in order: pivot (x negated), turn,
  // position (y negated), scale. Scaling comes last, so it scales the position too: position x 10
  // with scale 2 ends at 20.
  MS_MATRIX4 m;
  m = fMatrixMultiply(m, fTranslation(-t->pivot.x, t->pivot.y, t->pivot.z));
  m = fMatrixMultiply(m, fMatrixRotationYawPitchRoll(t->rotation.y, t->rotation.x, t->rotation.z));
  m = fMatrixMultiply(m, fTranslation(t->position.x, -t->position.y, t->position.z));
  m = fMatrixMultiply(m, fScaling(t->scale.x, t->scale.y, t->scale.z));
  fSetTransform(TS_WORLD, m);
}

MC_CAMERA* MC_RENDERER::fCreateCamera(int width, int height) {
  // A size of 0 takes the back-buffer size.
  float w = static_cast<float>(width != 0 ? width : mParams.backBufferWidth);
  float h = static_cast<float>(height != 0 ? height : mParams.backBufferHeight);
  // The camera sends its view straight to the device through this callback, which captures this
  // renderer, so the camera must not outlive it.
  return new MC_CAMERA(w, h, [this](const MS_MATRIX4& view) { fSetTransform(TS_VIEW, view); });
}

void MC_RENDERER::fSetCamera(MC_CAMERA* camera) {
  // Null detaches without touching the view; it stays as it is until a screen-space switch or a
  // target pass sets it.
  mCamera = camera;
  if (mCamera) fApplyCameraView();
}

// Needs a camera; the callers check mCamera first.
void MC_RENDERER::fApplyCameraView() { fSetTransform(TS_VIEW, mCamera->fGetView()); }

void MC_RENDERER::fSetMaterial(const MS_DEVICE_MATERIAL* material) {
  if (mDevice && material) mDevice->fSetMaterial(*material);
}

void MC_RENDERER::fSetLight(int index, const MS_DEVICE_LIGHT* light) {
  if (mDevice && light) mDevice->fSetLight(index, *light);
}

void MC_RENDERER::fEnableLight(int index, bool enable) {
  if (mDevice) mDevice->fLightEnable(index, enable);
}

void MC_RENDERER::fSetLighting(bool enable) {
  if (mDevice) mDevice->fSetRenderState(RS_LIGHTING, enable ? 1 : 0);
}

void MC_RENDERER::fGetDisplayModes(std::vector<MS_POINT2I>& modes) {
  modes.clear();
  if (!mFactory) return;
  std::vector<MS_DISPLAY_MODE> all;
  mFactory->fGetDisplayModes(all);
  for (const MS_DISPLAY_MODE& mode : all) {
    // Keeps only landscape or square modes at exactly 60 Hz, in the factory's order, with repeated
    // sizes left in.
    if (mode.width >= mode.height && mode.refreshRate == 60) modes.emplace_back(mode.width, mode.height);
  }
}

int MC_RENDERER::fLoadShader() {
  // Vertex shaders in the old shading language cannot be compiled by the
  // OpenGL device; the answer is the one for a missing file.
  return RC_FAIL;
}

MC_DEVICE_BUFFER* MC_RENDERER::fCreateQuadBuffer() {
  MC_DEVICE_BUFFER* buffer = nullptr;
  // Null when there is no device; it holds four MS_VERTEX in the full vertex format, not the batch
  // format.
  if (mDevice)
    mDevice->fCreateVertexBuffer(4 * static_cast<unsigned>(sizeof(MS_VERTEX)),
                                 USAGE_DYNAMIC | USAGE_WRITEONLY, FVF_VERTEX, &buffer);
  return buffer;
}

// ---------------------------------------------------------------- batching

bool MC_RENDERER::fApplyRenderState(const MS_RENDER_STATE& key) {
  // Equal keys cost nothing; each real change is counted.
  if (key == mCurrentKey) return false;
  ++mStateChangeCount;
  const MS_RENDER_STATE old = mCurrentKey;
  if (mDevice) {
    // Blending is on for alpha keys that are not opaque. Judging both bits
    // together lets an alpha key after an opaque one switch blending back on.
    bool blendBitsDiffer = old.fHas(MS_RENDER_STATE::OPAQUE) != key.fHas(MS_RENDER_STATE::OPAQUE) ||
                           old.fHas(MS_RENDER_STATE::ALPHA) != key.fHas(MS_RENDER_STATE::ALPHA);
    if (blendBitsDiffer) {
      bool blend = key.fHas(MS_RENDER_STATE::ALPHA) && !key.fHas(MS_RENDER_STATE::OPAQUE);
      mDevice->fSetRenderState(RS_ALPHABLENDENABLE, blend ? 1 : 0);
    }
    if (old.fHas(MS_RENDER_STATE::ADDITIVE) != key.fHas(MS_RENDER_STATE::ADDITIVE)) {
      mDevice->fSetRenderState(RS_DESTBLEND,
                               key.fHas(MS_RENDER_STATE::ADDITIVE) ? BLEND_ONE : BLEND_INVSRCALPHA);
    }
    if (old.fHas(MS_RENDER_STATE::DEPTH) != key.fHas(MS_RENDER_STATE::DEPTH)) {
      mDevice->fSetRenderState(RS_ZENABLE, key.fHas(MS_RENDER_STATE::DEPTH) ? 1 : 0);
    }
    // The depth clear that fBeginFrame put off happens at the first depth-tested key, once per
    // frame.
    if (key.fHas(MS_RENDER_STATE::DEPTH) && mDepthPending) {
      mDevice->fClear(CLEAR_ZBUFFER, 0, 1.0f, 0);
      mDepthPending = false;
    }
    if (old.fHas(MS_RENDER_STATE::LIGHTING) != key.fHas(MS_RENDER_STATE::LIGHTING)) {
      mDevice->fSetRenderState(RS_LIGHTING, key.fHas(MS_RENDER_STATE::LIGHTING) ? 1 : 0);
      // Normalising is turned off and specular on whenever lighting flips.
      mDevice->fSetRenderState(RS_NORMALIZENORMALS, 0);
      mDevice->fSetRenderState(RS_SPECULARENABLE, 1);
    }
    if (old.fGetFilter() != key.fGetFilter()) {
      int filter = key.fGetFilter();
      // Filters 0 and 1 both mean point sampling in fSetSamplerFilter, so moving between them
      // needs no device call; point sampling is set again only when coming from 2 or 3.
      if (filter == 2 || filter == 3 || ((filter == 0 || filter == 1) && old.fGetFilter() >= 2))
        fSetSamplerFilter(filter);
    }
    if (old.fGetType() != key.fGetType()) {
      mDevice->fSetRenderState(RS_POINTSPRITEENABLE,
                               key.fGetType() == MS_RENDER_STATE::TYPE_POINT_SPRITES ? 1 : 0);
    }
  }
  // Outside the device check: switching space flushes and sets transforms through fSetTransform,
  // which itself ignores a missing device.
  if (old.fHas(MS_RENDER_STATE::SCREEN_SPACE) != key.fHas(MS_RENDER_STATE::SCREEN_SPACE)) {
    if (key.fHas(MS_RENDER_STATE::SCREEN_SPACE))
      fSetScreenSpace();
    else
      fSetCameraSpace();
  }
  if (mDevice) {
    // Addressing and antialiasing are written on every key change, not only when their bits
    // differ.
    fSetAddressing(key.fGetAddressing());
    bool antialias = key.fHas(MS_RENDER_STATE::ANTIALIAS);
    mDevice->fSetRenderState(RS_MULTISAMPLEANTIALIAS, antialias ? 1 : 0);
    mDevice->fSetRenderState(RS_ANTIALIASEDLINEENABLE, antialias ? 1 : 0);
  }
  // Only the low 24 bits of the key are kept as the current key.
  mCurrentKey.value = key.value & 0x00ffffffu;
  return true;
}

void MC_RENDERER::fSetSamplerFilter(int filter) {
  // Filter 2 is linear both ways; 3 is anisotropic in each direction the caps allow and linear
  // otherwise; any other value is point.
  unsigned mag = TEXF_POINT, min = TEXF_POINT;
  if (filter == 2) {
    mag = min = TEXF_LINEAR;
  } else if (filter == 3) {
    mag = (mCaps.textureFilterCaps & PTFILTERCAPS_MAGFANISOTROPIC) ? TEXF_ANISOTROPIC : TEXF_LINEAR;
    min = (mCaps.textureFilterCaps & PTFILTERCAPS_MINFANISOTROPIC) ? TEXF_ANISOTROPIC : TEXF_LINEAR;
  }
  mDevice->fSetSamplerState(0, SAMP_MAGFILTER, mag);
  mDevice->fSetSamplerState(0, SAMP_MINFILTER, min);
}

void MC_RENDERER::fSetAddressing(int mode) {
  // Bit 0 wraps U, bit 1 wraps V, and W wraps for any nonzero mode: mode 1 wraps U and W and
  // clamps V.
  mDevice->fSetSamplerState(0, SAMP_ADDRESSU, (mode & 1) ? TADDRESS_WRAP : TADDRESS_CLAMP);
  mDevice->fSetSamplerState(0, SAMP_ADDRESSV, (mode & 2) ? TADDRESS_WRAP : TADDRESS_CLAMP);
  mDevice->fSetSamplerState(0, SAMP_ADDRESSW, mode == 0 ? TADDRESS_CLAMP : TADDRESS_WRAP);
}

int MC_RENDERER::fFlush() {
  if (!mDevice) return 0;
  // The buffers are unlocked before drawing; an empty batch then ends with 0 and no draw call
  // counted.
  fCloseBatch();
  if (mBatchVertexCount == 0) return 0;
  ++mDrawCallCount;
  int n = mBatchVertexCount;
  int m = mBatchIndexCount;
  // Primitives come from the indices when the batch is indexed, else from the vertices: 6 triangle
  // indices give 2, and 2 line indices give 1. Any other type leaves 0 primitives.
  int count = m > 0 ? m : n;
  int type = PT_TRIANGLELIST;
  int primitives = 0;
  switch (mCurrentKey.fGetType()) {
    case MS_RENDER_STATE::TYPE_POINTS:
    case MS_RENDER_STATE::TYPE_POINT_SPRITES:
      type = PT_POINTLIST;
      primitives = count;
      break;
    case MS_RENDER_STATE::TYPE_LINES:
      type = PT_LINELIST;
      primitives = count / 2;
      break;
    case MS_RENDER_STATE::TYPE_TRIANGLES:
      primitives = count / 3;
      break;
    default:
      break;
  }
  mDevice->fSetFVF(FVF_VERTEX2D);
  mDevice->fSetStreamSource(mVertexBuffer, kVertexBytes);
  int result;
  if (m > 0) {
    mDevice->fSetIndices(mIndexBuffer);
    // Indices were already offset by their submission's place, so base vertex and start index are
    // 0 and the range covers all n vertices.
    result = mDevice->fDrawIndexedPrimitive(type, 0, 0, static_cast<unsigned>(n), 0,
                                            static_cast<unsigned>(primitives));
  } else {
    result = mDevice->fDrawPrimitive(type, 0, static_cast<unsigned>(primitives));
  }
  // The batch is empty again; the next submission opens it and discard-locks the buffers anew.
  mBatchVertexCount = mBatchIndexCount = 0;
  mBatchIndexed = false;
  return result;
}

void MC_RENDERER::fBindBatchTexture(MC_TEXTURE* texture, const MS_RENDER_STATE& key) {
  // Untextured keys bind no texture and record null as the batch texture.
  if (key.fHas(MS_RENDER_STATE::TEXTURED)) {
    mDevice->fSetTexture(0, texture->fGetTexture());
    mBatchTexture = texture;
  } else {
    mDevice->fSetTexture(0, nullptr);
    mBatchTexture = nullptr;
  }
}

void MC_RENDERER::fSubmit(const MS_VERTEX* vertices, MC_TEXTURE* texture, const MS_RENDER_STATE* key,
                          int vertexCount, const unsigned short* indices, int indexCount) {
  // A null texture means the default texture; without one nothing is drawn.
  if (!texture) texture = mDefaultTexture;
  if (!key || !mDevice || !texture || !vertices || vertexCount <= 0) return;
  // The index count is ignored when no indices are given.
  if (!indices) indexCount = 0;
  // A submission larger than the buffers cannot be drawn.
  if (vertexCount > VERTEX_CAPACITY || indexCount > INDEX_CAPACITY || indexCount < 0) return;
  ++mSubmissionCount;
  bool indexed = indexCount > 0;
  // An opaque picture in opaque colours covers what is under it: blending
  // would give the same pixels, at the cost of reading every one first.
  MS_RENDER_STATE opaqueKey;
  // Example: a textured-triangle key with plain alpha, a texture marked opaque and every vertex
  // alpha at 0xff is drawn with OPAQUE set, which turns blending off in fApplyRenderState.
  if (fCoversWhatIsUnder(vertices, texture, *key, vertexCount)) {
    opaqueKey = *key;
    opaqueKey.fSet(MS_RENDER_STATE::OPAQUE, true);
    key = &opaqueKey;
  }
  // A new batch starts when the key, the texture, the room in either buffer or the indexed kind
  // differs; the key compared is the possibly opaque one, so opaque and blended draws of one
  // texture go to separate batches.
  if (*key != mCurrentKey || texture != mBatchTexture.load(std::memory_order_relaxed) ||
      mBatchVertexCount + vertexCount > VERTEX_CAPACITY || mBatchIndexCount + indexCount > INDEX_CAPACITY ||
      (mBatchVertexCount > 0 && indexed != mBatchIndexed)) {
    fFlush();
    fApplyRenderState(*key);
    fBindBatchTexture(texture, mCurrentKey);
  }
  // The buffers are locked at a batch's first submission; if locking fails, the submission is
  // dropped.
  if (!mBatchVertices && !fOpenBatch()) return;
  fWriteTransformed(vertices, vertexCount, mBatchVertices + mBatchVertexCount);
  if (indexed) {
    // Indices are offset by the vertices already in the batch: the second quad of a batch,
    // starting at vertex 4, turns {0, 1, 2, 2, 3, 0} into {4, 5, 6, 6, 7, 4}.
    fWriteIndices(indices, indexCount, static_cast<unsigned short>(mBatchVertexCount),
                  mBatchIndices + mBatchIndexCount);
    mBatchIndexCount += indexCount;
  }
  mBatchVertexCount += vertexCount;
  // Indexed and non-indexed submissions never share a batch, so this holds for the whole batch.
  mBatchIndexed = indexed;
}

bool MC_RENDERER::fCoversWhatIsUnder(const MS_VERTEX* vertices, const MC_TEXTURE* texture,
                                     const MS_RENDER_STATE& key, int vertexCount) {
  // Textured triangles with plain alpha blending, nothing else of the blend bits.
  constexpr uint32_t kJudged = MS_RENDER_STATE::TEXTURED | MS_RENDER_STATE::ALPHA | MS_RENDER_STATE::OPAQUE |
                               MS_RENDER_STATE::ADDITIVE | MS_RENDER_STATE::TYPE_MASK;
  constexpr uint32_t kBlended = MS_RENDER_STATE::TEXTURED | MS_RENDER_STATE::ALPHA |
                                (MS_RENDER_STATE::TYPE_TRIANGLES << MS_RENDER_STATE::TYPE_SHIFT);
  // Any other type, ADDITIVE, OPAQUE already set, or a texture not marked opaque keeps the key as
  // given.
  if ((key.value & kJudged) != kBlended || !texture->fIsOpaque()) return false;
  uint8_t alpha = 0xff;
#pragma GCC unroll 4
  // The AND of all alphas is 0xff only if every vertex alpha is: alphas 0xff and 0xfe give 0xfe.
  for (int i = 0; i < vertexCount; ++i) alpha &= vertices[i].color.a;
  return alpha == 0xff;
}

// A batch keeps both buffers locked from its first submission to its flush,
// so a submission only writes into memory: the device hears of the batch once.
bool MC_RENDERER::fOpenBatch() {
  void* vertexData = nullptr;
  void* indexData = nullptr;
  // Each lock discards, since the old contents are not needed after a flush.
  if (mDevice->fLock(mVertexBuffer, 0, VERTEX_CAPACITY * kVertexBytes, &vertexData, LOCK_DISCARD) != DEV_OK)
    return false;
  if (mDevice->fLock(mIndexBuffer, 0, INDEX_CAPACITY * 2, &indexData, LOCK_DISCARD) != DEV_OK) {
    // The vertex lock is undone, so both buffers stay unlocked together.
    mDevice->fUnlock(mVertexBuffer);
    return false;
  }
  // A non-null mBatchVertices marks an open batch, which fSubmit and fCloseBatch test.
  mBatchVertices = static_cast<MS_BATCH_VERTEX*>(vertexData);
  mBatchIndices = static_cast<unsigned short*>(indexData);
  return true;
}

void MC_RENDERER::fCloseBatch() {
  // Nothing is locked when no batch is open.
  if (!mBatchVertices) return;
  mDevice->fUnlock(mVertexBuffer);
  mDevice->fUnlock(mIndexBuffer);
  mBatchVertices = nullptr;
  mBatchIndices = nullptr;
}

// The batch's vertices written straight into the locked store. The matrix is
// read into locals first: the stores into the vertices could otherwise alias
// it and make every vertex load it again. Placements without a turn (nearly
// every sprite) only scale and shift, which saves two thirds of the products.
void MC_RENDERER::fWriteTransformed(const MS_VERTEX* vertices, int vertexCount, MS_BATCH_VERTEX* out) const {
  const MS_MATRIX4& w = mCurrentWorld;
  const float m00 = w.m[0][0], m01 = w.m[0][1], m02 = w.m[0][2];
  const float m10 = w.m[1][0], m11 = w.m[1][1], m12 = w.m[1][2];
  const float m20 = w.m[2][0], m21 = w.m[2][1], m22 = w.m[2][2];
  const float m30 = w.m[3][0], m31 = w.m[3][1], m32 = w.m[3][2];
  // Unturned: x depends only on x, y only on y and z only on z, as fUnturnedWorld builds the
  // matrix with zero cross terms.
  if (mWorldUnturned) {
    for (int i = 0; i < vertexCount; ++i) {
      const MS_VERTEX& in = vertices[i];
      MS_BATCH_VERTEX& o = out[i];
      o.x = in.x * m00 + m30;
      o.y = in.y * m11 + m31;
      o.z = in.z * m22 + m32;
      fCopyTail(in, o);
    }
    return;
  }
  for (int i = 0; i < vertexCount; ++i) {
    const MS_VERTEX& in = vertices[i];
    MS_BATCH_VERTEX& o = out[i];
    // The full row-vector product, the same formula as fTransformInto.
    o.x = in.x * m00 + in.y * m10 + in.z * m20 + m30;
    o.y = in.x * m01 + in.y * m11 + in.z * m21 + m31;
    o.z = in.x * m02 + in.y * m12 + in.z * m22 + m32;
    fCopyTail(in, o);
  }
}

void MC_RENDERER::fDrawWithDeviceTransform(const MS_VERTEX* vertices, MC_TEXTURE* texture,
                                           const MS_RENDER_STATE* key, int vertexCount,
                                           const unsigned short* indices, int indexCount) {
  // The same entry checks as fSubmit, but this draw stands apart from the batch, so the open batch
  // is flushed first.
  if (!texture) texture = mDefaultTexture;
  if (!key || !mDevice || !texture || !vertices || vertexCount <= 0) return;
  if (!indices) indexCount = 0;
  if (vertexCount > VERTEX_CAPACITY || indexCount > INDEX_CAPACITY || indexCount < 0) return;
  fFlush();
  fApplyRenderState(*key);
  fBindBatchTexture(texture, mCurrentKey);
  void* data = nullptr;
  // Only this draw's vertices are locked, with discard, at the start of the buffer.
  if (mDevice->fLock(mVertexBuffer, 0, static_cast<unsigned>(vertexCount * kVertexBytes), &data,
                     LOCK_DISCARD) != DEV_OK) {
    return;
  }
  // Untransformed: the device places them with the world matrix set below.
  MS_BATCH_VERTEX* out = static_cast<MS_BATCH_VERTEX*>(data);
  for (int i = 0; i < vertexCount; ++i) {
    out[i].x = vertices[i].x;
    out[i].y = vertices[i].y;
    out[i].z = vertices[i].z;
    fCopyTail(vertices[i], out[i]);
  }
  mDevice->fUnlock(mVertexBuffer);
  // A failed index lock leaves the index count at 0, and the flush then draws the vertices
  // unindexed.
  if (indexCount > 0 &&
      mDevice->fLock(mIndexBuffer, 0, static_cast<unsigned>(indexCount * 2), &data, LOCK_DISCARD) == DEV_OK) {
    std::copy(indices, indices + indexCount, static_cast<unsigned short*>(data));
    mDevice->fUnlock(mIndexBuffer);
    mBatchIndexCount = indexCount;
  }
  // The counts feed fFlush, which draws from these buffers; no batch pointers are set, so
  // fCloseBatch has nothing to unlock.
  mBatchVertexCount = vertexCount;
  // The device does the placing here: current world times base world, and the base world is set
  // again after the draw.
  fSetTransform(TS_WORLD, fMatrixMultiply(mCurrentWorld, mBaseWorld));
  fFlush();
  fSetTransform(TS_WORLD, mBaseWorld);
  mDevice->fSetFVF(FVF_VERTEX2D);
}

void MC_RENDERER::fDrawPointSprites(const MS_POINT_SPRITE* list, MC_TEXTURE* texture,
                                    const MS_RENDER_STATE* key) {
  const MS_POINT_SPRITE* const lists[] = {list};
  fDrawPointSprites(lists, texture, key);
}

// Lists with no point draw nothing and leave the open batch open: quads
// drawn before and after them still go to the card together.
void MC_RENDERER::fDrawPointSprites(std::span<const MS_POINT_SPRITE* const> lists, MC_TEXTURE* texture,
                                    const MS_RENDER_STATE* key) {
  // Nothing is drawn when every list is null, or without a key, a device or a point buffer.
  if (std::all_of(lists.begin(), lists.end(), [](const MS_POINT_SPRITE* list) { return !list; }) || !key ||
      !mDevice || !mPointBuffer)
    return;
  fFlush();
  fApplyRenderState(*key);
  if (key->fHas(MS_RENDER_STATE::TEXTURED) && texture)
    mDevice->fSetTexture(0, texture->fGetTexture());
  else
    mDevice->fSetTexture(0, nullptr);
  // The stage now holds another texture than the batch's: the next
  // submission binds its own again.
  mBatchTexture = nullptr;
  // Point format and stream replace the batch's; fFlush sets its own again at its next draw.
  mDevice->fSetFVF(FVF_POINT);
  mDevice->fSetStreamSource(mPointBuffer, kPointBytes);
  // The ring restarts at 0 once it has reached capacity.
  int position = mPointRingPosition >= POINT_CAPACITY ? 0 : mPointRingPosition;
  auto lockChunk = [&](void** data) {
    // A lock at 0 discards the whole buffer; later chunks lock with no-overwrite, promising not to
    // touch points the card may still be drawing.
    unsigned flags = position == 0 ? LOCK_DISCARD : LOCK_NOOVERWRITE;
    return mDevice->fLock(mPointBuffer, static_cast<unsigned>(position * kPointBytes),
                          POINT_CHUNK * kPointBytes, data, flags) == DEV_OK;
  };
  void* data = nullptr;
  if (!lockChunk(&data)) return;
  int inChunk = 0;
  const MS_MATRIX4& world = mCurrentWorld;
  // Lists are drawn in order; each is a chain linked through next, and a null list adds nothing.
  for (const MS_POINT_SPRITE* list : lists)
    for (const MS_POINT_SPRITE* p = list; p; p = p->next) {
      uint8_t* out = static_cast<uint8_t*>(data) + inChunk * kPointBytes;
      float xyz[3];
      // Points are placed on the CPU by the current world matrix.
      fTransformInto(world, p->x, p->y, p->z, xyz);
      std::memcpy(out, xyz, 12);
      std::memcpy(out + 12, &p->size, 4);
      std::memcpy(out + 16, &p->color, 4);
      // A full chunk is drawn from position, the ring moves on by one chunk, and the next chunk is
      // locked.
      if (++inChunk == POINT_CHUNK) {
        mDevice->fUnlock(mPointBuffer);
        mDevice->fDrawPrimitive(PT_POINTLIST, static_cast<unsigned>(position), POINT_CHUNK);
        position += POINT_CHUNK;
        if (position >= POINT_CAPACITY) position = 0;
        inChunk = 0;
        if (!lockChunk(&data)) return;
      }
    }
  mDevice->fUnlock(mPointBuffer);
  if (inChunk > 0)
    mDevice->fDrawPrimitive(PT_POINTLIST, static_cast<unsigned>(position), static_cast<unsigned>(inChunk));
  // The next call starts one whole chunk past this call's last start, even when that chunk was
  // only partly filled.
  mPointRingPosition = position + POINT_CHUNK;
}

void MC_RENDERER::fSetScreenSpace() {
  // Flushed first, because the queued batch belongs to the previous space.
  fFlush();
  fSetTransform(TS_WORLD, m3DWorld);
  fSetTransform(TS_VIEW, mScreenView);
  fSetTransform(TS_PROJECTION, mScreenProjection);
}

void MC_RENDERER::fSetCameraSpace() {
  fFlush();
  fSetTransform(TS_WORLD, mBaseWorld);
  // During a target pass the target's view is kept instead of the camera's.
  if (mCamera && mFrameState != FRAME_TARGET) fApplyCameraView();
}

void MC_RENDERER::fDrawLine(int x0, int y0, int x1, int y1, uint32_t color) {
  // Static storage reused by every call; fSubmit writes these vertices into the batch at once, so
  // the next call may overwrite them.
  static MS_VERTEX vertices[2];
  static const unsigned short indices[2] = {0, 1};
  static const MS_RENDER_STATE key((MS_RENDER_STATE::TYPE_LINES << MS_RENDER_STATE::TYPE_SHIFT) |
                                   MS_RENDER_STATE::SCREEN_SPACE);
  // Lines are given in screen coordinates, so the world is reset to identity, and it stays so for
  // later submissions.
  fSetWorldIdentity();
  vertices[0].fSetPosition(static_cast<float>(x0), static_cast<float>(y0), 1.0f);
  vertices[1].fSetPosition(static_cast<float>(x1), static_cast<float>(y1), 1.0f);
  vertices[0].fSetColor(color);
  vertices[1].fSetColor(color);
  fSubmit(vertices, nullptr, &key, 2, indices, 2);
}

void MC_RENDERER::fDrawLine3D(float x0, float y0, float z0, float x1, float y1, float z1, uint32_t color) {
  static MS_VERTEX vertices[2];
  static const unsigned short indices[2] = {0, 1};
  static const MS_RENDER_STATE key(MS_RENDER_STATE::TYPE_LINES << MS_RENDER_STATE::TYPE_SHIFT);
  fSetWorldIdentity();
  vertices[0].fSetPosition(x0, y0, z0);
  vertices[1].fSetPosition(x1, y1, z1);
  vertices[0].fSetColor(color);
  vertices[1].fSetColor(color);
  fSubmit(vertices, nullptr, &key, 2, indices, 2);
}

void MC_RENDERER::fDrawPoint(int x, int y, uint32_t color, float size) {
  static MS_VERTEX vertices[4];
  // A size-by-size square from (x, y) toward +x and +y, drawn as two triangles.
  static const unsigned short indices[6] = {0, 1, 2, 2, 3, 0};
  static const MS_RENDER_STATE key((MS_RENDER_STATE::TYPE_TRIANGLES << MS_RENDER_STATE::TYPE_SHIFT) |
                                   MS_RENDER_STATE::SCREEN_SPACE);
  fSetWorldIdentity();
  float fx = static_cast<float>(x), fy = static_cast<float>(y);
  vertices[0].fSetPosition(fx, fy, 1.0f);
  vertices[1].fSetPosition(fx + size, fy, 1.0f);
  vertices[2].fSetPosition(fx + size, fy + size, 1.0f);
  vertices[3].fSetPosition(fx, fy + size, 1.0f);
  for (MS_VERTEX& v : vertices) v.fSetColor(color);
  // The key has no TEXTURED bit, so fSubmit substitutes the default texture but no texture gets
  // bound.
  fSubmit(vertices, nullptr, &key, 4, indices, 6);
}

void MC_RENDERER::fBeginStencil() {
  if (!mDevice) return;
  // Stencil is cleared to 0; every pixel drawn afterwards writes 255 until fNextStencil changes
  // the test.
  mDevice->fClear(CLEAR_STENCIL, 0xffffffffu, 1.0f, 0);
  mDevice->fSetRenderState(RS_STENCILENABLE, 1);
  gStencilCounter = 255;
  mDevice->fSetRenderState(RS_STENCILFUNC, CMP_ALWAYS);
  mDevice->fSetRenderState(RS_STENCILREF, 255);
  mDevice->fSetRenderState(RS_STENCILPASS, STENCILOP_REPLACE);
}

void MC_RENDERER::fNextStencil() {
  if (!mDevice) return;
  fFlush();
  // The reference is lowered by one and used, then lowered again: the first call after
  // fBeginStencil tests against 254 and leaves the counter at 253.
  gStencilCounter -= 1;
  mDevice->fSetRenderState(RS_STENCILFUNC, CMP_LESS);
  mDevice->fSetRenderState(RS_STENCILREF, gStencilCounter);
  gStencilCounter -= 1;
  // Pixels that fail the test get the reference written into their stencil.
  mDevice->fSetRenderState(RS_STENCILFAIL, STENCILOP_REPLACE);
}

void MC_RENDERER::fEndStencil() {
  if (!mDevice) return;
  fFlush();
  // Flushed so the batch is drawn while the stencil test still applies.
  mDevice->fSetRenderState(RS_STENCILENABLE, 0);
}

}  // namespace MRV
