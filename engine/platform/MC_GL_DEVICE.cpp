#include "engine/platform/MC_GL_DEVICE.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <initializer_list>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/MR_MATRIX_BUILDERS.h"
#include "engine/core/MS_MATRIX4.h"
#include "engine/platform/MR_GL_OBJECTS.h"
#include "engine/platform/MR_GL_PIXELS.h"

namespace MRV {

namespace {

// Both vertex programs start with this placement: it moves the fixed-function
// clip space (depth 0..w, pixel centres on integer window coordinates) into
// GL's, and flips y when drawing into a texture so that its first row is the
// picture's top.
const char* kPlacement = R"(#version 330 core
uniform mat4 uTransform;
uniform vec2 uShift;
uniform float uFlip;
vec4 fPlace(vec3 position) {
  vec4 p = uTransform * vec4(position, 1.0);
  p.z = 2.0 * p.z - p.w;
  p.xy += uShift * p.w;
  p.y *= uFlip;
  return p;
}
)";

const char* kTriangleVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
out vec4 vColor;
out vec2 vUv;
void main() {
  gl_Position = fPlace(aPosition);
  gl_PointSize = 1.0;
  vColor = aColor;
  vUv = aUv;
}
)";

const char* kTriangleFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform bool uTextured;
out vec4 oColor;
void main() {
  vec4 texel = uTextured ? texture(uTexture, vUv) : vec4(1.0);
  oColor = texel * vColor;
}
)";

const char* kPointVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 4) in float aSize;
out vec4 vColor;
void main() {
  gl_Position = fPlace(aPosition);
  gl_PointSize = clamp(aSize, 1.0, 64.0);
  vColor = aColor;
}
)";

const char* kPointFragment = R"(#version 330 core
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform bool uSprite;
out vec4 oColor;
void main() {
  vec2 uv = uSprite ? gl_PointCoord : vec2(0.0);
  vec4 texel = uTextured ? texture(uTexture, uv) : vec4(1.0);
  oColor = texel * vColor;
}
)";

// One object made through its glGen* function, counted; and deleted again
// through its glDelete* function (a name of 0 is no object).
template <typename Gen>
void fGenCounted(Gen gen, int kind, GLuint* name) {
  gen(1, name);
  if (*name) fCountGlObjectMade(kind);
}

template <typename Delete>
void fDeleteCounted(Delete del, int kind, GLuint* name) {
  if (!*name) return;
  del(1, name);
  fCountGlObjectDeleted(kind);
  *name = 0;
}

void fDeleteShader(GLuint shader) {
  if (!shader) return;
  glDeleteShader(shader);
  fCountGlObjectDeleted(GLO_SHADER);
}

void fDeleteProgram(GLuint program) {
  if (!program) return;
  glDeleteProgram(program);
  fCountGlObjectDeleted(GLO_PROGRAM);
}

unsigned fCompile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  if (shader) fCountGlObjectMade(GLO_SHADER);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "shader compile failed: %s\n", log);
    fDeleteShader(shader);
    return 0;
  }
  return shader;
}

unsigned fLink(const char* vertex, const char* fragment) {
  GLuint vs = fCompile(GL_VERTEX_SHADER, vertex);
  GLuint fs = fCompile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) {
    // The one that compiled goes too.
    fDeleteShader(vs);
    fDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  if (program) fCountGlObjectMade(GLO_PROGRAM);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  fDeleteShader(vs);
  fDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    fDeleteProgram(program);
    return 0;
  }
  return program;
}

MS_MATRIX4 fMatrixFrom(const float* values) {
  MS_MATRIX4 matrix;
  std::memcpy(matrix.m, values, sizeof matrix.m);
  return matrix;
}

void fIdentity(float* m) {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

GLenum fBlendFactor(unsigned blend) {
  switch (blend) {
    case BLEND_ZERO:
      return GL_ZERO;
    case BLEND_ONE:
      return GL_ONE;
    case BLEND_SRCALPHA:
      return GL_SRC_ALPHA;
    case BLEND_INVSRCALPHA:
      return GL_ONE_MINUS_SRC_ALPHA;
    default:
      return GL_ONE;
  }
}

GLenum fCompare(unsigned cmp) {
  switch (cmp) {
    case 1:
      return GL_NEVER;
    case CMP_LESS:
      return GL_LESS;
    case 3:
      return GL_EQUAL;
    case CMP_LESSEQUAL:
      return GL_LEQUAL;
    case 5:
      return GL_GREATER;
    case 6:
      return GL_NOTEQUAL;
    case 7:
      return GL_GEQUAL;
    default:
      return GL_ALWAYS;
  }
}

GLenum fStencilOp(unsigned op) {
  switch (op) {
    case 2:
      return GL_ZERO;
    case STENCILOP_REPLACE:
      return GL_REPLACE;
    case 4:
      return GL_INCR;
    case 5:
      return GL_DECR;
    case 6:
      return GL_INVERT;
    case 7:
      return GL_INCR_WRAP;
    case 8:
      return GL_DECR_WRAP;
    default:
      return GL_KEEP;
  }
}

GLenum fPrimitive(int type) {
  switch (type) {
    case PT_POINTLIST:
      return GL_POINTS;
    case PT_LINELIST:
      return GL_LINES;
    default:
      return GL_TRIANGLES;
  }
}

// Bytes of one vertex of a vertex format (0 for one the device does not know).
unsigned fVertexBytes(unsigned fvf) {
  constexpr std::pair<unsigned, unsigned> kBytes[] = {{FVF_POINT, 20}, {FVF_VERTEX2D, 24}, {FVF_VERTEX, 36}};
  for (const auto& [format, bytes] : kBytes)
    if (format == fvf) return bytes;
  return 0;
}

// A window uncovered, shown, restored or resized no longer shows the last
// presented picture: the next frame is drawn whatever it holds.
int fWatchWindow(void* device, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT) return 1;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      static_cast<MC_GL_DEVICE*>(device)->fNotePictureLost(event->window.windowID);
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace

MC_GL_DEVICE* MC_GL_DEVICE::fCreate(void* window, const MS_PRESENT_PARAMS& params) {
  if (!window) return nullptr;
  SDL_Window* sdlWindow = static_cast<SDL_Window*>(window);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
  if (!context) return nullptr;
  if (SDL_GL_MakeCurrent(sdlWindow, context) != 0 || epoxy_gl_version() < 33) {
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  MC_GL_DEVICE* device = new MC_GL_DEVICE();
  device->mWindow = window;
  device->mContext = context;
  device->mMainThread = std::this_thread::get_id();
  device->mParams = params;
  if (!device->fInitGl()) {
    delete device;
    return nullptr;
  }
  SDL_AddEventWatch(&fWatchWindow, device);
  return device;
}

void MC_GL_DEVICE::fNotePictureLost(uint32_t windowId) {
  if (windowId == SDL_GetWindowID(static_cast<SDL_Window*>(mWindow))) mPictureLost.store(true);
}

// No program is linked here and no stream gets its store: each waits for the
// first draw that needs it (most screens never draw points, and a first
// frame that only clears needs neither), so presenting the first frame
// waits for nothing it does not use.
bool MC_GL_DEVICE::fInitGl() {
  fGenCounted(glGenVertexArrays, GLO_VERTEX_ARRAY, &mVao);
  glBindVertexArray(mVao);
  // The two streams stay bound for the context's life: the array buffer
  // globally, the element buffer in the one vertex array.
  for (MS_STREAM* stream : {&mVertexStream, &mIndexStream})
    fGenCounted(glGenBuffers, GLO_BUFFER, &stream->buffer);
  mVertexStream.size = kVertexStreamBytes;
  mIndexStream.size = kIndexStreamBytes;
  glBindBuffer(GL_ARRAY_BUFFER, mVertexStream.buffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexStream.buffer);
  fGenCounted(glGenSamplers, GLO_SAMPLER, &mSampler);
  glBindSampler(0, mSampler);
  glEnable(GL_PROGRAM_POINT_SIZE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DITHER);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  SDL_GL_SetSwapInterval(mParams.presentIntervalOne ? 1 : 0);
  fResetStates();
  fSetupBackBuffer();
  return true;
}

void MC_GL_DEVICE::fLocateUniforms(unsigned program, MS_UNIFORMS& u) {
  u.transform = glGetUniformLocation(program, "uTransform");
  u.shift = glGetUniformLocation(program, "uShift");
  u.flip = glGetUniformLocation(program, "uFlip");
  u.textured = glGetUniformLocation(program, "uTextured");
  u.sprite = glGetUniformLocation(program, "uSprite");
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  // The program now in use is this one; the next draw sets its own again.
  mActiveProgram = program;
  mTransformsDirty = true;
}

bool MC_GL_DEVICE::fProgramReady(bool points) {
  unsigned& program = points ? mProgramPoints : mProgramTriangles;
  if (program) return true;
  program = points ? fLink((std::string(kPlacement) + kPointVertex).c_str(), kPointFragment)
                   : fLink((std::string(kPlacement) + kTriangleVertex).c_str(), kTriangleFragment);
  if (!program) return false;
  fLocateUniforms(program, points ? mUniformsPoints : mUniformsTriangles);
  return true;
}

MC_GL_DEVICE::~MC_GL_DEVICE() {
  SDL_DelEventWatch(&fWatchWindow, this);
  if (!mContext) return;
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(mWindow), static_cast<SDL_GLContext>(mContext));
  fDrainQueues();
  fFreeBackBuffer();
  fDeleteCounted(glDeleteSamplers, GLO_SAMPLER, &mSampler);
  fDeleteCounted(glDeleteVertexArrays, GLO_VERTEX_ARRAY, &mVao);
  for (MS_STREAM* stream : {&mVertexStream, &mIndexStream})
    fDeleteCounted(glDeleteBuffers, GLO_BUFFER, &stream->buffer);
  fDeleteProgram(mProgramTriangles);
  fDeleteProgram(mProgramPoints);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
}

// The states a freshly created or reset device starts with.
void MC_GL_DEVICE::fResetStates() {
  std::fill(std::begin(mRenderStates), std::end(mRenderStates), 0u);
  mRenderStates[RS_ZENABLE] = mParams.autoDepthStencil ? 1 : 0;
  mRenderStates[RS_ZWRITEENABLE] = 1;
  mRenderStates[RS_ZFUNC] = CMP_LESSEQUAL;
  mRenderStates[RS_SRCBLEND] = BLEND_ONE;
  mRenderStates[RS_DESTBLEND] = BLEND_ZERO;
  mRenderStates[RS_CULLMODE] = CULL_CCW;
  mRenderStates[RS_LIGHTING] = 1;
  mRenderStates[RS_STENCILFUNC] = CMP_ALWAYS;
  mRenderStates[RS_STENCILFAIL] = STENCILOP_KEEP;
  mRenderStates[RS_STENCILPASS] = STENCILOP_KEEP;
  mRenderStates[RS_POINTSIZE] = fFloatBits(1.0f);
  mRenderStates[RS_POINTSIZE_MAX] = fFloatBits(64.0f);
  std::fill(std::begin(mSamplerStates), std::end(mSamplerStates), 0u);
  mSamplerStates[SAMP_ADDRESSU] = TADDRESS_WRAP;
  mSamplerStates[SAMP_ADDRESSV] = TADDRESS_WRAP;
  mSamplerStates[SAMP_ADDRESSW] = TADDRESS_WRAP;
  mSamplerStates[SAMP_MAGFILTER] = TEXF_POINT;
  mSamplerStates[SAMP_MINFILTER] = TEXF_POINT;
  mSamplerStates[SAMP_MAXANISOTROPY] = 1;
  std::fill(std::begin(mStageStates), std::end(mStageStates), 0u);
  mStageStates[TSS_COLOROP] = TOP_MODULATE;
  mStageStates[TSS_ALPHAOP] = 2;  // first argument: the texture alone
  fIdentity(mWorld);
  fIdentity(mView);
  fIdentity(mProjection);
  mTexture = nullptr;
  mStream = nullptr;
  mIndices = nullptr;
  mLayoutFvf = mLayoutStride = 0;
  mTarget = nullptr;
  mStatesDirty = mSamplerDirty = mTransformsDirty = true;
  mStatesApplied = false;
}

// SDL's record of a full-screen window is the display's size, which the
// window may not have (a window manager put it on one of the monitors SDL
// takes for one display): the size the window system gives wins.
void MC_GL_DEVICE::fGetWindowSize(int& width, int& height) const {
  if (mParams.windowWidth > 0 && mParams.windowHeight > 0) {
    width = mParams.windowWidth;
    height = mParams.windowHeight;
    return;
  }
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(mWindow), &width, &height);
}

void MC_GL_DEVICE::fSetupBackBuffer() {
  int drawableW = 0, drawableH = 0;
  fGetWindowSize(drawableW, drawableH);
  mBackWidth = mParams.backBufferWidth > 0 ? mParams.backBufferWidth : drawableW;
  mBackHeight = mParams.backBufferHeight > 0 ? mParams.backBufferHeight : drawableH;
  if (mBackWidth != drawableW || mBackHeight != drawableH) {
    // The back buffer keeps exactly the asked size; presenting scales it into the window.
    fGenCounted(glGenRenderbuffers, GLO_RENDERBUFFER, &mBackColor);
    glBindRenderbuffer(GL_RENDERBUFFER, mBackColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, mBackWidth, mBackHeight);
    fGenCounted(glGenRenderbuffers, GLO_RENDERBUFFER, &mBackDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mBackDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, mBackWidth, mBackHeight);
    fGenCounted(glGenFramebuffers, GLO_FRAMEBUFFER, &mBackFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mBackFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mBackColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mBackDepth);
  }
  fBindTarget(nullptr);
}

void MC_GL_DEVICE::fFreeBackBuffer() {
  fDeleteCounted(glDeleteFramebuffers, GLO_FRAMEBUFFER, &mBackFramebuffer);
  fDeleteCounted(glDeleteRenderbuffers, GLO_RENDERBUFFER, &mBackColor);
  fDeleteCounted(glDeleteRenderbuffers, GLO_RENDERBUFFER, &mBackDepth);
}

void MC_GL_DEVICE::fGetCaps(MS_DEVICE_CAPS& caps) {
  // Anisotropic filtering is not offered: filter choice 3 draws linear.
  caps.maxAnisotropy = 1;
  caps.textureFilterCaps = 0;
}

int MC_GL_DEVICE::fTestCooperativeLevel() {
  int state = mLostState;
  if (mLostState == DEV_ERR_DEVICELOST) mLostState = DEV_ERR_DEVICENOTRESET;
  return state;
}

int MC_GL_DEVICE::fReset(const MS_PRESENT_PARAMS& params) {
  if (mFailReset) {
    mFailReset = false;
    return DEV_ERR_FAIL;
  }
  if (mLostState == DEV_ERR_DEVICELOST) return DEV_ERR_DEVICELOST;
  mLostState = DEV_OK;
  mInScene = false;
  mParams = params;
  fFreeBackBuffer();
  fResetStates();
  fSetupBackBuffer();
  SDL_GL_SetSwapInterval(mParams.presentIntervalOne ? 1 : 0);
  return DEV_OK;
}

void MC_GL_DEVICE::fGetBackBufferSize(int& width, int& height) {
  width = mBackWidth;
  height = mBackHeight;
}

int MC_GL_DEVICE::fBeginScene() {
  fRequireMainThread("MC_GL_DEVICE::fBeginScene");
  if (mInScene || mLostState != DEV_OK) return DEV_ERR_FAIL;
  mInScene = true;
  fDrainQueues();
  return DEV_OK;
}

int MC_GL_DEVICE::fEndScene() {
  if (!mInScene) return DEV_ERR_FAIL;
  mInScene = false;
  return DEV_OK;
}

int MC_GL_DEVICE::fPresent() {
  fRequireMainThread("MC_GL_DEVICE::fPresent");
  if (mLostState != DEV_OK) return DEV_ERR_DEVICELOST;
  SDL_Window* window = static_cast<SDL_Window*>(mWindow);
  if (mBackFramebuffer) {
    int w = 0, h = 0;
    fGetWindowSize(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mBackFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, mBackWidth, mBackHeight, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    fBindTarget(mTarget);
  }
  SDL_GL_SwapWindow(window);
  ++mPresentCount;
  if (mPacePresent && mParams.presentIntervalOne) fWaitForDeadline(window);
  return DEV_OK;
}

// Without a swap that waits for the display, frames are paced to the refresh
// rate here so the game runs at wall-clock speed.
void MC_GL_DEVICE::fWaitForDeadline(SDL_Window* window) {
  SDL_DisplayMode mode;
  int rate = (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) ? mode.refresh_rate : 60;
  const auto period = std::chrono::nanoseconds(1000000000LL / rate);
  const auto now = std::chrono::steady_clock::now();
  const auto due = mPacer.fDue(now, period);
  if (now < due) std::this_thread::sleep_until(due);
}

int MC_GL_DEVICE::fClear(unsigned flags, uint32_t color, float z, unsigned stencil) {
  if (mLostState != DEV_OK) return DEV_ERR_DEVICELOST;
  GLbitfield mask = 0;
  if (flags & CLEAR_TARGET) {
    glClearColor(((color >> 16) & 0xff) / 255.0f, ((color >> 8) & 0xff) / 255.0f, (color & 0xff) / 255.0f,
                 ((color >> 24) & 0xff) / 255.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & CLEAR_ZBUFFER) {
    glClearDepth(std::clamp(z, 0.0f, 1.0f));
    glDepthMask(GL_TRUE);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & CLEAR_STENCIL) {
    glClearStencil(static_cast<GLint>(stencil & 0xff));
    glStencilMask(0xff);
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  glDisable(GL_SCISSOR_TEST);
  glClear(mask);
  // Only the depth mask can differ from the applied states afterwards; the
  // colour and stencil masks are always fully open while drawing.
  if ((flags & CLEAR_ZBUFFER) && mStatesApplied && !mAppliedStates[RS_ZWRITEENABLE]) glDepthMask(GL_FALSE);
  return DEV_OK;
}

int MC_GL_DEVICE::fSetRenderState(int state, unsigned value) {
  if (state < 0 || state >= 256) return DEV_ERR_FAIL;
  if (mRenderStates[state] != value) {
    mRenderStates[state] = value;
    mStatesDirty = true;
  }
  return DEV_OK;
}

int MC_GL_DEVICE::fSetSamplerState(int sampler, int state, unsigned value) {
  if (sampler != 0 || state < 0 || state >= 16) return DEV_ERR_FAIL;
  if (mSamplerStates[state] != value) {
    mSamplerStates[state] = value;
    mSamplerDirty = true;
  }
  return DEV_OK;
}

int MC_GL_DEVICE::fSetTextureStageState(int stage, int state, unsigned value) {
  // Stage 0 always modulates texture and vertex colour in the shader; the
  // values are kept for completeness.
  if (stage != 0 || state < 0 || state >= 8) return DEV_OK;
  mStageStates[state] = value;
  return DEV_OK;
}

int MC_GL_DEVICE::fSetTransform(int which, const float* matrix) {
  float* slot = which == TS_WORLD        ? mWorld
                : which == TS_VIEW       ? mView
                : which == TS_PROJECTION ? mProjection
                                         : nullptr;
  if (!slot || !matrix) return DEV_ERR_FAIL;
  std::copy(matrix, matrix + 16, slot);
  mTransformsDirty = true;
  return DEV_OK;
}

int MC_GL_DEVICE::fCreateTexture(int width, int height, unsigned usage, MC_DEVICE_TEXTURE** texture) {
  if (!texture || width <= 0 || height <= 0 || width > 16384 || height > 16384) return DEV_ERR_FAIL;
  MC_DEVICE_TEXTURE* made = new MC_DEVICE_TEXTURE();
  made->width = width;
  made->height = height;
  made->usage = usage;
  // The pixels come with the fill that usually follows; a texture never
  // filled is given zeros when it goes to the card.
  made->uploadPending = true;
  std::lock_guard<std::mutex> guard(mTextureLock);
  mUploadQueue.push_back(made);
  *texture = made;
  return DEV_OK;
}

int MC_GL_DEVICE::fFillTexture(MC_DEVICE_TEXTURE* texture, const void* pixels) {
  if (!texture || !pixels || (texture->usage & (USAGE_RENDERTARGET | USAGE_LAYER))) return DEV_ERR_FAIL;
  std::lock_guard<std::mutex> guard(mTextureLock);
  const uint8_t* bytes = static_cast<const uint8_t*>(pixels);
  texture->pendingPixels.assign(bytes, bytes + static_cast<size_t>(texture->width) * texture->height * 4);
  if (!texture->uploadPending) {
    texture->uploadPending = true;
    mUploadQueue.push_back(texture);
  }
  return DEV_OK;
}

int MC_GL_DEVICE::fFillTextureFrom(MC_DEVICE_TEXTURE* texture, std::vector<uint8_t>&& pixels) {
  if (!texture || (texture->usage & (USAGE_RENDERTARGET | USAGE_LAYER)) ||
      pixels.size() != static_cast<size_t>(texture->width) * texture->height * 4) {
    return DEV_ERR_FAIL;
  }
  std::lock_guard<std::mutex> guard(mTextureLock);
  texture->pendingPixels = std::move(pixels);
  if (!texture->uploadPending) {
    texture->uploadPending = true;
    mUploadQueue.push_back(texture);
  }
  return DEV_OK;
}

void MC_GL_DEVICE::fReleaseTexture(MC_DEVICE_TEXTURE* texture) {
  if (!texture) return;
  std::lock_guard<std::mutex> guard(mTextureLock);
  // The handle stays alive until the main thread deletes it, so a pointer
  // still bound on the device never dangles.
  mDeleteQueue.push_back(texture);
}

void MC_GL_DEVICE::fDrainQueues() {
  std::vector<MC_DEVICE_TEXTURE*> uploads, deletes;
  {
    std::lock_guard<std::mutex> guard(mTextureLock);
    uploads.swap(mUploadQueue);
    deletes.swap(mDeleteQueue);
  }
  for (MC_DEVICE_TEXTURE* t : deletes) {
    uploads.erase(std::remove(uploads.begin(), uploads.end(), t), uploads.end());
    if (mTexture == t) mTexture = nullptr;
    if (mTarget == t) fBindTarget(nullptr);
    fDeleteGlTexture(t);
    delete t;
  }
  for (MC_DEVICE_TEXTURE* t : uploads) fUpload(t);
}

void MC_GL_DEVICE::fDeleteGlTexture(MC_DEVICE_TEXTURE* texture) {
  fDeleteCounted(glDeleteFramebuffers, GLO_FRAMEBUFFER, &texture->glFramebuffer);
  fDeleteCounted(glDeleteRenderbuffers, GLO_RENDERBUFFER, &texture->glDepthStencil);
  fDeleteCounted(glDeleteTextures, GLO_TEXTURE, &texture->glTexture);
}

void MC_GL_DEVICE::fUpload(MC_DEVICE_TEXTURE* texture) {
  std::vector<uint8_t> pixels;
  {
    std::lock_guard<std::mutex> guard(mTextureLock);
    if (!texture->uploadPending) return;
    texture->uploadPending = false;
    pixels.swap(texture->pendingPixels);
  }
  const bool picture = !(texture->usage & (USAGE_RENDERTARGET | USAGE_LAYER));
  if (picture && !texture->glTexture && pixels.empty())
    pixels.assign(static_cast<size_t>(texture->width) * texture->height * 4, 0);
  if (!texture->glTexture) {
    fGenCounted(glGenTextures, GLO_TEXTURE, &texture->glTexture);
    glBindTexture(GL_TEXTURE_2D, texture->glTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    fPutPixels(texture->width, texture->height, true, pixels.empty() ? nullptr : pixels.data());
  } else if (!pixels.empty()) {
    glBindTexture(GL_TEXTURE_2D, texture->glTexture);
    fPutPixels(texture->width, texture->height, false, pixels.data());
  }
  if ((texture->usage & (USAGE_RENDERTARGET | USAGE_LAYER)) && !texture->glFramebuffer) {
    // A layer is only copied to and from: it needs no depth or stencil.
    if (!(texture->usage & USAGE_LAYER)) {
      fGenCounted(glGenRenderbuffers, GLO_RENDERBUFFER, &texture->glDepthStencil);
      glBindRenderbuffer(GL_RENDERBUFFER, texture->glDepthStencil);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, texture->width, texture->height);
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    fGenCounted(glGenFramebuffers, GLO_FRAMEBUFFER, &texture->glFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, texture->glFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->glTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              texture->glDepthStencil);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  }
}

int MC_GL_DEVICE::fSetTexture(int stage, MC_DEVICE_TEXTURE* texture) {
  if (stage != 0) return DEV_ERR_FAIL;
  mTexture = texture;
  return DEV_OK;
}

void MC_GL_DEVICE::fBindTarget(MC_DEVICE_TEXTURE* target) {
  mTarget = target;
  int w = mBackWidth, h = mBackHeight;
  if (target) {
    fUpload(target);
    glBindFramebuffer(GL_FRAMEBUFFER, target->glFramebuffer);
    w = target->width;
    h = target->height;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, mBackFramebuffer);
  }
  glViewport(0, 0, w, h);
  glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, target ? GL_LOWER_LEFT : GL_UPPER_LEFT);
  mTransformsDirty = true;
}

int MC_GL_DEVICE::fSetRenderTarget(MC_DEVICE_TEXTURE* target) {
  if (target && !(target->usage & USAGE_RENDERTARGET)) return DEV_ERR_FAIL;
  fBindTarget(target);
  return DEV_OK;
}

MC_DEVICE_TEXTURE* MC_GL_DEVICE::fGetRenderTarget() { return mTarget; }

// A framebuffer blit, nearest texel, one to one: no shader, no blending, and
// no change of rows, so the copy back gives the very pixels that were kept.
int MC_GL_DEVICE::fCopyLayer(MC_DEVICE_TEXTURE* layer, bool keep) {
  if (!layer || layer == mTarget || !(layer->usage & USAGE_LAYER) || mLostState != DEV_OK)
    return DEV_ERR_FAIL;
  const int w = mTarget ? mTarget->width : mBackWidth;
  const int h = mTarget ? mTarget->height : mBackHeight;
  if (layer->width != w || layer->height != h) return DEV_ERR_FAIL;
  fUpload(layer);
  const GLuint current = mTarget ? mTarget->glFramebuffer : mBackFramebuffer;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, keep ? current : layer->glFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keep ? layer->glFramebuffer : current);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, current);
  ++mDrawCount;
  return DEV_OK;
}

// Dynamic buffers live in the card's streams (see fLock); others keep a
// processor-side copy that each draw sends.
int MC_GL_DEVICE::fCreateVertexBuffer(unsigned bytes, unsigned usage, unsigned fvf,
                                      MC_DEVICE_BUFFER** buffer) {
  if (!buffer || bytes == 0) return DEV_ERR_FAIL;
  MC_DEVICE_BUFFER* made = new MC_DEVICE_BUFFER();
  made->usage = usage;
  made->fvf = fvf;
  made->size = bytes;
  if (!(usage & USAGE_DYNAMIC)) made->bytes.assign(bytes, 0);
  *buffer = made;
  return DEV_OK;
}

int MC_GL_DEVICE::fCreateIndexBuffer(unsigned bytes, unsigned usage, MC_DEVICE_BUFFER** buffer) {
  int result = fCreateVertexBuffer(bytes, usage, 0, buffer);
  if (result == DEV_OK) (*buffer)->isIndex = true;
  return result;
}

void MC_GL_DEVICE::fReleaseBuffer(MC_DEVICE_BUFFER* buffer) {
  if (!buffer) return;
  fDropMapping(buffer);
  if (mStream == buffer) mStream = nullptr;
  if (mIndices == buffer) mIndices = nullptr;
  delete buffer;
}

// A dynamic buffer's lock maps a fresh range of its stream, so what the
// caller writes is written once, straight where the card reads it; the next
// draw that reads the buffer takes the part it reads and the stream moves on
// past it (what is left of the range is used by the next lock). Other
// buffers' locks hand out their processor-side store, sent at each draw.
int MC_GL_DEVICE::fLock(MC_DEVICE_BUFFER* buffer, unsigned offset, unsigned size, void** data,
                        unsigned /*flags*/) {
  fRequireMainThread("MC_GL_DEVICE::fLock");
  if (!buffer || !data || buffer->locked) return DEV_ERR_FAIL;
  if (size == 0 && offset < buffer->size) size = buffer->size - offset;
  if (offset > buffer->size || size == 0 || size > buffer->size - offset) return DEV_ERR_FAIL;
  if (buffer->usage & USAGE_DYNAMIC) {
    if (!fMapStream(buffer, offset, size)) return DEV_ERR_FAIL;
    *data = buffer->mapped;
  } else {
    *data = buffer->bytes.data() + offset;
  }
  buffer->locked = true;
  return DEV_OK;
}

MC_GL_DEVICE::MS_STREAM& MC_GL_DEVICE::fStreamOf(const MC_DEVICE_BUFFER* buffer) {
  return buffer->isIndex ? mIndexStream : mVertexStream;
}

bool MC_GL_DEVICE::fMapStream(MC_DEVICE_BUFFER* buffer, unsigned offset, unsigned size) {
  MS_STREAM& stream = fStreamOf(buffer);
  // One mapping per stream: a lock left undrawn gives its range up.
  if (stream.mappedBy) fDropMapping(stream.mappedBy);
  const unsigned target = buffer->isIndex ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
  // Ranges start on a whole vertex, so a draw can name its first vertex.
  const unsigned unit = buffer->isIndex ? 4 : std::max(4u, fVertexBytes(buffer->fvf));
  if (size > stream.size) return false;
  const unsigned at = fReserve(stream, target, size, unit);
  void* mapped = glMapBufferRange(
      target, at, size,
      GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_FLUSH_EXPLICIT_BIT);
  if (!mapped) return false;
  buffer->mapped = mapped;
  buffer->mapAt = at;
  buffer->mapOffset = offset;
  buffer->mapSize = size;
  stream.mappedBy = buffer;
  return true;
}

void MC_GL_DEVICE::fDropMapping(MC_DEVICE_BUFFER* buffer) {
  if (!buffer || !buffer->mapped) return;
  MS_STREAM& stream = fStreamOf(buffer);
  glUnmapBuffer(buffer->isIndex ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER);
  buffer->mapped = nullptr;
  if (stream.mappedBy == buffer) stream.mappedBy = nullptr;
}

// The bytes [begin, begin + bytes) of the buffer's mapped range go to the
// card; answers where they lie in the stream.
bool MC_GL_DEVICE::fCommitMapped(MC_DEVICE_BUFFER* buffer, unsigned begin, unsigned bytes, unsigned& offset) {
  if (!buffer->mapped || begin < buffer->mapOffset || bytes > buffer->mapSize ||
      begin - buffer->mapOffset > buffer->mapSize - bytes) {
    return false;
  }
  const unsigned target = buffer->isIndex ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
  const unsigned relative = begin - buffer->mapOffset;
  if (bytes > 0) glFlushMappedBufferRange(target, relative, bytes);
  fDropMapping(buffer);
  offset = buffer->mapAt + relative;
  fStreamOf(buffer).used = offset + bytes;
  return true;
}

int MC_GL_DEVICE::fUnlock(MC_DEVICE_BUFFER* buffer) {
  if (!buffer || !buffer->locked) return DEV_ERR_FAIL;
  buffer->locked = false;
  return DEV_OK;
}

int MC_GL_DEVICE::fSetFVF(unsigned fvf) {
  mFvf = fvf;
  return DEV_OK;
}

int MC_GL_DEVICE::fSetStreamSource(MC_DEVICE_BUFFER* buffer, unsigned stride) {
  mStream = buffer;
  mStride = stride;
  return DEV_OK;
}

int MC_GL_DEVICE::fSetIndices(MC_DEVICE_BUFFER* buffer) {
  mIndices = buffer;
  return DEV_OK;
}

// Where the next bytes of a stream go, at a multiple of align; a full stream
// is orphaned (the driver keeps the old store for the draws that read it)
// and starts again at zero.
unsigned MC_GL_DEVICE::fReserve(MS_STREAM& stream, unsigned target, unsigned bytes, unsigned align) {
  const unsigned at = (stream.used + align - 1) / align * align;
  if (stream.stored && at + bytes <= stream.size) return at;
  glBufferData(target, stream.size, nullptr, GL_STREAM_DRAW);
  // The first store is no restart.
  if (stream.stored) ++stream.restarts;
  stream.stored = true;
  return 0;
}

// Appends bytes to a stream at a multiple of align and answers where they went.
// Appending never touches what queued draws still read, so the mapping skips
// the wait for them; a full stream is orphaned (the driver keeps the old store
// for the draws that read it) and starts again at zero.
bool MC_GL_DEVICE::fAppend(MS_STREAM& stream, unsigned target, const uint8_t* data, unsigned bytes,
                           unsigned align, unsigned& offset) {
  if (bytes > stream.size) return false;
  const unsigned at = fReserve(stream, target, bytes, align);
  void* mapped = glMapBufferRange(target, at, bytes,
                                  GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
  if (!mapped) return false;
  std::memcpy(mapped, data, bytes);
  glUnmapBuffer(target);
  stream.used = at + bytes;
  offset = at;
  return true;
}

// The vertices [first, first + count) of the bound buffer in the vertex
// stream (taken from the buffer's lock, or copied from its store); answers
// the stream's vertex number of the first one.
bool MC_GL_DEVICE::fStreamVertices(unsigned first, unsigned count, int& streamFirst) {
  unsigned begin = first * mStride;
  unsigned bytes = count * mStride;
  if (mStride == 0 || begin > mStream->size || bytes > mStream->size - begin) return false;
  unsigned offset = 0;
  if (mStream->usage & USAGE_DYNAMIC) {
    if (!fCommitMapped(mStream, begin, bytes, offset) || offset % mStride != 0) return false;
  } else if (!fAppend(mVertexStream, GL_ARRAY_BUFFER, mStream->bytes.data() + begin, bytes, mStride,
                      offset)) {
    return false;
  }
  streamFirst = static_cast<int>(offset / mStride);
  return true;
}

// The indices [first, first + count) of the bound index buffer in the index stream.
bool MC_GL_DEVICE::fStreamIndices(unsigned first, unsigned count, unsigned& offset) {
  if (first > mIndices->size / 2 || count > mIndices->size / 2 - first) return false;
  if (mIndices->usage & USAGE_DYNAMIC) return fCommitMapped(mIndices, first * 2, count * 2, offset);
  return fAppend(mIndexStream, GL_ELEMENT_ARRAY_BUFFER, mIndices->bytes.data() + first * 2, count * 2, 4,
                 offset);
}

void MC_GL_DEVICE::fSetupVertexLayout() {
  if (mLayoutFvf == mFvf && mLayoutStride == mStride) return;
  mLayoutFvf = mFvf;
  mLayoutStride = mStride;
  for (GLuint i = 0; i < 5; ++i) glDisableVertexAttribArray(i);
  GLsizei stride = static_cast<GLsizei>(mStride);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(2);
  if (mFvf == FVF_POINT) {
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
  } else if (mFvf == FVF_VERTEX2D) {
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
  } else {
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(28));
  }
}

// Sends GL only the states that differ from what it was last given (all of
// them the first time after the context was set up).
void MC_GL_DEVICE::fApplyStates() {
  if (!mStatesDirty) return;
  mStatesDirty = false;
  const unsigned* rs = mRenderStates;
  const bool all = !mStatesApplied;
  auto changed = [&](std::initializer_list<int> states) {
    bool differs = all;
    for (int state : states) {
      differs = differs || mAppliedStates[state] != rs[state];
      mAppliedStates[state] = rs[state];
    }
    return differs;
  };
  if (changed({RS_ALPHABLENDENABLE})) {
    if (rs[RS_ALPHABLENDENABLE])
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
  }
  if (changed({RS_SRCBLEND, RS_DESTBLEND}))
    glBlendFunc(fBlendFactor(rs[RS_SRCBLEND]), fBlendFactor(rs[RS_DESTBLEND]));
  if (changed({RS_ZENABLE})) {
    if (rs[RS_ZENABLE])
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
  }
  if (changed({RS_ZFUNC})) glDepthFunc(fCompare(rs[RS_ZFUNC]));
  if (changed({RS_ZWRITEENABLE})) glDepthMask(rs[RS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
  if (changed({RS_STENCILENABLE})) {
    if (rs[RS_STENCILENABLE])
      glEnable(GL_STENCIL_TEST);
    else
      glDisable(GL_STENCIL_TEST);
  }
  if (changed({RS_STENCILFUNC, RS_STENCILREF})) {
    glStencilFunc(fCompare(rs[RS_STENCILFUNC]), static_cast<GLint>(rs[RS_STENCILREF] & 0xff), 0xff);
  }
  if (changed({RS_STENCILFAIL, RS_STENCILPASS})) {
    glStencilOp(fStencilOp(rs[RS_STENCILFAIL]), GL_KEEP, fStencilOp(rs[RS_STENCILPASS]));
  }
  if (all) {
    glBlendEquation(GL_FUNC_ADD);
    glStencilMask(0xff);
  }
  mStatesApplied = true;
}

void MC_GL_DEVICE::fApplySampler() {
  if (!mSamplerDirty) return;
  mSamplerDirty = false;
  GLint mag = mSamplerStates[SAMP_MAGFILTER] >= TEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
  GLint min = mSamplerStates[SAMP_MINFILTER] >= TEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
  glSamplerParameteri(mSampler, GL_TEXTURE_MAG_FILTER, mag);
  glSamplerParameteri(mSampler, GL_TEXTURE_MIN_FILTER, min);
  auto wrap = [](unsigned mode) { return mode == TADDRESS_WRAP ? GL_REPEAT : GL_CLAMP_TO_EDGE; };
  glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_S, wrap(mSamplerStates[SAMP_ADDRESSU]));
  glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_T, wrap(mSamplerStates[SAMP_ADDRESSV]));
  glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_R, wrap(mSamplerStates[SAMP_ADDRESSW]));
}

bool MC_GL_DEVICE::fPrepareDraw(int type) {
  // GL draws from no stream while it is mapped: a lock given up unused goes.
  for (MS_STREAM* stream : {&mVertexStream, &mIndexStream})
    if (stream->mappedBy && !stream->mappedBy->locked) fDropMapping(stream->mappedBy);
  bool points = mFvf == FVF_POINT;
  if (!fProgramReady(points)) return false;
  fApplyStates();
  fApplySampler();
  unsigned program = points ? mProgramPoints : mProgramTriangles;
  const MS_UNIFORMS& u = points ? mUniformsPoints : mUniformsTriangles;
  if (program != mActiveProgram) {
    glUseProgram(program);
    mActiveProgram = program;
    mTransformsDirty = true;
  }
  if (mTransformsDirty) {
    // Both programs get the same values; the cheap way is to refresh the active one.
    mTransformsDirty = false;
    // World, view and projection are joined once here rather than for every
    // vertex in the shader: the software rasteriser pays per vertex.
    const MS_MATRIX4 transform =
        fMatrixMultiply(fMatrixMultiply(fMatrixFrom(mWorld), fMatrixFrom(mView)), fMatrixFrom(mProjection));
    glUniformMatrix4fv(u.transform, 1, GL_FALSE, static_cast<const float*>(transform));
    int w = mTarget ? mTarget->width : mBackWidth;
    int h = mTarget ? mTarget->height : mBackHeight;
    glUniform2f(u.shift, 1.0f / static_cast<float>(w), -1.0f / static_cast<float>(h));
    glUniform1f(u.flip, mTarget ? -1.0f : 1.0f);
  }
  if (mTexture) fUpload(mTexture);
  bool textured = mTexture && mTexture->glTexture;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textured ? mTexture->glTexture : 0);
  glUniform1i(u.textured, textured ? 1 : 0);
  if (points) glUniform1i(u.sprite, (type == PT_POINTLIST && mRenderStates[RS_POINTSPRITEENABLE]) ? 1 : 0);
  fSetupVertexLayout();
  return true;
}

int MC_GL_DEVICE::fDrawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) {
  fRequireMainThread("MC_GL_DEVICE::fDrawPrimitive");
  if (!mStream || mLostState != DEV_OK) return DEV_ERR_FAIL;
  if (primitiveCount == 0) return DEV_OK;
  unsigned count = primitiveCount * fVerticesPer(type);
  int first = 0;
  if (!fStreamVertices(startVertex, count, first)) return DEV_ERR_FAIL;
  if (!fPrepareDraw(type)) return DEV_ERR_FAIL;
  ++mDrawCount;
  glDrawArrays(fPrimitive(type), first, static_cast<GLsizei>(count));
  return DEV_OK;
}

int MC_GL_DEVICE::fDrawIndexedPrimitive(int type, int baseVertex, unsigned minIndex, unsigned vertexCount,
                                        unsigned startIndex, unsigned primitiveCount) {
  fRequireMainThread("MC_GL_DEVICE::fDrawIndexedPrimitive");
  if (!mStream || !mIndices || mLostState != DEV_OK) return DEV_ERR_FAIL;
  if (primitiveCount == 0) return DEV_OK;
  unsigned count = primitiveCount * fVerticesPer(type);
  if (baseVertex < 0) return DEV_ERR_FAIL;
  // The indices name vertices baseVertex + minIndex onwards; only those vertices travel.
  unsigned firstVertex = static_cast<unsigned>(baseVertex) + minIndex;
  int streamFirst = 0;
  unsigned indexOffset = 0;
  if (!fStreamIndices(startIndex, count, indexOffset)) return DEV_ERR_FAIL;
  if (!fStreamVertices(firstVertex, vertexCount, streamFirst)) return DEV_ERR_FAIL;
  if (!fPrepareDraw(type)) return DEV_ERR_FAIL;
  ++mDrawCount;
  glDrawElementsBaseVertex(fPrimitive(type), static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(indexOffset)),
                           streamFirst - static_cast<GLint>(minIndex));
  return DEV_OK;
}

int MC_GL_DEVICE::fSetMaterial(const MS_DEVICE_MATERIAL& material) {
  // Lighting is kept as state only; the shaders draw unlit.
  mMaterial = material;
  return DEV_OK;
}

int MC_GL_DEVICE::fSetLight(int index, const MS_DEVICE_LIGHT& light) {
  if (index < 0 || index >= 8) return DEV_ERR_FAIL;
  mLights[index] = light;
  return DEV_OK;
}

int MC_GL_DEVICE::fLightEnable(int index, bool enable) {
  if (index < 0 || index >= 8) return DEV_ERR_FAIL;
  mLightEnabled[index] = enable;
  return DEV_OK;
}

void MC_GL_DEVICE::fSimulateDeviceLost() { mLostState = DEV_ERR_DEVICELOST; }

void MC_GL_DEVICE::fFailNextReset() { mFailReset = true; }

void MC_GL_DEVICE::fFinish() { glFinish(); }

void MC_GL_DEVICE::fReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) {
  fRequireMainThread("MC_GL_DEVICE::fReadPixels");
  glFinish();
  width = mTarget ? mTarget->width : mBackWidth;
  height = mTarget ? mTarget->height : mBackHeight;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    // GL's first row is the bottom one, except in render targets drawn flipped.
    int source = mTarget ? y : height - 1 - y;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(source) * width + x) * 4];
      pixels[static_cast<size_t>(y) * width + x] =
          (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
    }
  }
}

}  // namespace MRV
