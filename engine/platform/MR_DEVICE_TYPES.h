#pragma once

#include <cstdint>

// Values shared by the renderer and the drawing device: result codes, render
// and sampler states, blend factors, primitive types and the small records the
// device is created and reset with. The numbers follow the classic fixed-function
// device the renderer was designed against, so state tables stay readable.
namespace MRV {

// Results of device operations.
constexpr int DEV_OK = 0;
constexpr int DEV_ERR_FAIL = -1;
constexpr int DEV_ERR_DEVICELOST = -2;
constexpr int DEV_ERR_DEVICENOTRESET = -3;

// Device kinds and vertex-processing choices tried at creation.
constexpr int DEVTYPE_HAL = 1;
constexpr int DEVTYPE_REF = 2;
constexpr unsigned CREATE_MULTITHREADED = 0x4;
constexpr unsigned CREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr unsigned CREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr unsigned CREATE_MIXED_VERTEXPROCESSING = 0x80;

// Render states.
enum MR_RENDER_STATE_ID : int {
  RS_ZENABLE = 7,
  RS_ZWRITEENABLE = 14,
  RS_SRCBLEND = 19,
  RS_DESTBLEND = 20,
  RS_CULLMODE = 22,
  RS_ZFUNC = 23,
  RS_ALPHABLENDENABLE = 27,
  RS_SPECULARENABLE = 29,
  RS_STENCILENABLE = 52,
  RS_STENCILFAIL = 53,
  RS_STENCILPASS = 55,
  RS_STENCILFUNC = 56,
  RS_STENCILREF = 57,
  RS_LIGHTING = 137,
  RS_NORMALIZENORMALS = 143,
  RS_POINTSIZE = 154,
  RS_POINTSIZE_MIN = 155,
  RS_POINTSPRITEENABLE = 156,
  RS_POINTSCALEENABLE = 157,
  RS_POINTSCALE_A = 158,
  RS_POINTSCALE_B = 159,
  RS_POINTSCALE_C = 160,
  RS_MULTISAMPLEANTIALIAS = 161,
  RS_POINTSIZE_MAX = 166,
  RS_ANTIALIASEDLINEENABLE = 176,
};

// Sampler states of stage 0.
enum MR_SAMPLER_STATE_ID : int {
  SAMP_ADDRESSU = 1,
  SAMP_ADDRESSV = 2,
  SAMP_ADDRESSW = 3,
  SAMP_MAGFILTER = 5,
  SAMP_MINFILTER = 6,
  SAMP_MIPFILTER = 7,
  SAMP_MAXANISOTROPY = 10,
};

// Texture-stage states.
enum MR_STAGE_STATE_ID : int {
  TSS_COLOROP = 1,
  TSS_COLORARG1 = 2,
  TSS_COLORARG2 = 3,
  TSS_ALPHAOP = 4,
  TSS_ALPHAARG1 = 5,
  TSS_ALPHAARG2 = 6,
};

constexpr unsigned TOP_DISABLE = 1;
constexpr unsigned TOP_MODULATE = 4;
constexpr unsigned TA_DIFFUSE = 0;
constexpr unsigned TA_TEXTURE = 2;

constexpr unsigned TEXF_NONE = 0;
constexpr unsigned TEXF_POINT = 1;
constexpr unsigned TEXF_LINEAR = 2;
constexpr unsigned TEXF_ANISOTROPIC = 3;

constexpr unsigned TADDRESS_WRAP = 1;
constexpr unsigned TADDRESS_CLAMP = 3;

constexpr unsigned BLEND_ZERO = 1;
constexpr unsigned BLEND_ONE = 2;
constexpr unsigned BLEND_SRCALPHA = 5;
constexpr unsigned BLEND_INVSRCALPHA = 6;

constexpr unsigned CULL_NONE = 1;
constexpr unsigned CULL_CCW = 3;

constexpr unsigned CMP_LESS = 2;
constexpr unsigned CMP_LESSEQUAL = 4;
constexpr unsigned CMP_ALWAYS = 8;

constexpr unsigned STENCILOP_KEEP = 1;
constexpr unsigned STENCILOP_REPLACE = 3;

// Clear flags.
constexpr unsigned CLEAR_TARGET = 1;
constexpr unsigned CLEAR_ZBUFFER = 2;
constexpr unsigned CLEAR_STENCIL = 4;

// Transform slots.
enum MR_TRANSFORM_ID : int { TS_VIEW = 2, TS_PROJECTION = 3, TS_WORLD = 256 };

// Primitive types.
enum MR_PRIMITIVE_TYPE : int { PT_POINTLIST = 1, PT_LINELIST = 2, PT_TRIANGLELIST = 4 };

// The vertices one primitive of the type takes.
inline unsigned fVerticesPer(int type) { return type == PT_POINTLIST ? 1u : type == PT_LINELIST ? 2u : 3u; }

// Vertex formats: position, normal, colour, one texture coordinate (36 bytes);
// position, colour, one texture coordinate (24 bytes, the renderer's batches);
// position, point size, colour (20 bytes).
constexpr unsigned FVF_VERTEX = 0x152;
constexpr unsigned FVF_VERTEX2D = 0x142;
constexpr unsigned FVF_POINT = 0x62;

// Buffer and lock flags.
constexpr unsigned USAGE_WRITEONLY = 0x8;
constexpr unsigned USAGE_POINTS = 0x40;
constexpr unsigned USAGE_DYNAMIC = 0x200;
constexpr unsigned USAGE_RENDERTARGET = 0x1;
// A layer: a texture that holds a copy of the back buffer's pixels and is
// copied back onto it (never drawn into or with).
constexpr unsigned USAGE_LAYER = 0x2;
constexpr unsigned LOCK_DISCARD = 0x2000;
constexpr unsigned LOCK_NOOVERWRITE = 0x1000;

// Texture filter capabilities.
constexpr unsigned PTFILTERCAPS_MINFANISOTROPIC = 0x400;
constexpr unsigned PTFILTERCAPS_MAGFANISOTROPIC = 0x4000000;

struct MS_DEVICE_CAPS {
  unsigned maxAnisotropy = 1;
  unsigned textureFilterCaps = 0;
};

// How the back buffer is made: its size (0 takes the window's size), windowed
// or full screen, and whether presenting waits for one display refresh. The
// window's size, where the window system's word on it is known (0: the
// platform's record), is what presenting fills.
struct MS_PRESENT_PARAMS {
  bool windowed = true;
  int backBufferWidth = 0;
  int backBufferHeight = 0;
  int windowWidth = 0;
  int windowHeight = 0;
  bool autoDepthStencil = true;
  bool presentIntervalOne = true;
};

struct MS_DEVICE_MATERIAL {
  float diffuse[4] = {0, 0, 0, 0};
  float ambient[4] = {0, 0, 0, 0};
  float specular[4] = {0, 0, 0, 0};
  float emissive[4] = {0, 0, 0, 0};
  float power = 0;
};

struct MS_DEVICE_LIGHT {
  int type = 1;
  float diffuse[4] = {0, 0, 0, 0};
  float ambient[4] = {0, 0, 0, 0};
  float specular[4] = {0, 0, 0, 0};
  float position[3] = {0, 0, 0};
  float direction[3] = {0, 0, 0};
  float range = 0;
  float falloff = 0;
  float theta = 0;
  float phi = 0;
  float attenuation[3] = {0, 0, 0};
};

// What a device counted of its own work so far, for tests and benchmarks.
struct MS_DEVICE_COUNTS {
  // Draw calls (triangles, lines and point sprites alike) and copies into or
  // out of a layer.
  long draws = 0;
  long presents = 0;
  // How often the whole vertex or index stream was used up and started over.
  int vertexStreamRestarts = 0;
  int indexStreamRestarts = 0;
};

struct MS_DISPLAY_MODE {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
};

}  // namespace MRV
