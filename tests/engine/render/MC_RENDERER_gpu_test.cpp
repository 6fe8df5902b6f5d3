/*
 * Runs the renderer on a real offscreen OpenGL window and checks the pixels it produces. Each test
 * starts the renderer through the GpuRendererTest fixture and paints, creates or loads textures.
 * It then draws quads, point sprites, layers or render targets between a begin and an end call.
 * Finally it reads the picture back with fDrawn or fDrawFrame and probes single pixels. Expected
 * colours are 24-bit, so ARGB constants are masked with 0xffffff before comparing, and blended
 * results go through fNearRgb with a small tolerance. Tests end each frame they begin before
 * starting the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/MR_RESULTS.h"
#include "engine/platform/MC_GL_DEVICE_FACTORY.h"
#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_RENDERER.h"
#include "tests/support/GpuRendererTest.h"
#include "tests/support/PngBytes.h"

using namespace MRV;

namespace {

// The grey that frames are cleared to, as the first test checks; it has no alpha byte, so it
// compares directly with 24-bit fRgb reads.
constexpr uint32_t kClear = 0x444444;
// Opaque ARGB colours whose top byte is alpha; probes drop that byte by masking with 0xffffff.
constexpr uint32_t kRed = 0xffff0000u, kGreen = 0xff00ff00u, kBlue = 0xff0000ffu, kWhite = 0xffffffffu;

// Draws through a real renderer on an offscreen OpenGL window and reads back.
class RendererGpuTest : public GpuRendererTest {
 protected:
  // 16x16: top-left red, top-right green, bottom-left blue, bottom-right white.
  MC_TEXTURE* fOrientationTexture() {
    // Each quadrant is 8x8 texels, so a 64x64 quad shows each colour over a 32x32 square whose
    // centre is 16 pixels in from two of the quad's edges.
    return fPaint(16, 16,
                  [](int x, int y) { return y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite); });
  }
  // A 4x4 texture of one colour, so any texel sampled, filtered or not, has that colour.
  MC_TEXTURE* fPlainTexture(uint32_t color) {
    return fPaint(4, 4, [color](int, int) { return color; });
  }
};

// One expected colour at a point given in logical coordinates; only the low 24 bits of rgb take
// part in the comparison.
struct Probe {
  float x, y;
  uint32_t rgb;
};

// Each probe's x and y go through the two given functions before the pixel lookup, so one list of
// logical points can be checked against the read-back picture; a failing probe reports its logical
// position.
void fExpectProbes(const GlPixels& pixels, const std::vector<Probe>& probes, int (*fx)(float),
                   int (*fy)(float)) {
  for (const Probe& p : probes) {
    EXPECT_EQ(pixels.fRgb(fx(p.x), fy(p.y)), p.rgb & 0xffffff) << "at logical " << p.x << "," << p.y;
  }
}

}  // namespace

TEST_F(RendererGpuTest, FrameStartsWithTheClearColour) {
  fStartRenderer();
  // A result of 1 means a frame opened; RC_FAIL and RC_RESET are the other results these tests
  // see.
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  GlPixels pixels = fDrawn();
  ASSERT_EQ(pixels.width, 1024);
  ASSERT_EQ(pixels.height, 768);
  // Steps of 37 and 41 sample 21 rows by 25 columns spread across the whole 1024x768 picture.
  for (int y = 0; y < 768; y += 37)
    for (int x = 0; x < 1024; x += 41) ASSERT_EQ(pixels.fRgb(x, y), kClear) << x << "," << y;
  // A successful end returns 0, unlike the begin's 1.
  EXPECT_EQ(renderer->fEndFrame(), 0);
}

TEST_F(RendererGpuTest, QuadOrientationAndRotationDirection) {
  fStartRenderer();
  MC_TEXTURE* texture = fOrientationTexture();
  MS_TRANSFORM3 transform;
  MC_QUAD quad(texture, &transform);
  quad.fSetSize(64, 64);
  // The upper-left hotspot puts the quad's top-left corner at the position, so it covers logical
  // 200..264 by 100..164 and red's centre lands at (216, 116).
  quad.fSetHotSpot(HS_UL, 0, 0);
  transform.fSetPosition(200, 100, 0);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  quad.fDraw();
  // The last four probes sit just outside the left, right, top and bottom edges and must show the
  // clear colour.
  fExpectProbes(fDrawn(),
                {{216, 116, kRed},
                 {248, 116, kGreen},
                 {216, 148, kBlue},
                 {248, 148, kWhite},
                 {190, 130, kClear},
                 {275, 130, kClear},
                 {230, 95, kClear},
                 {230, 170, kClear}},
                fX, fY);
  renderer->fEndFrame();

  // A positive angle turns clockwise on the screen.
  quad.fSetHotSpot(HS_MID, 0, 0);
  transform.fSetPosition(512, 384, 0);
  transform.fSetRotationZ(1.5707964f);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  quad.fDraw();
  // The middle hotspot centres the quad on (512, 384); with y pointing down, a quarter turn
  // clockwise carries red's centre from (496, 368) to (528, 368), green's from (528, 368) to (528,
  // 400), white's to (496, 400) and blue's to (496, 368).
  fExpectProbes(fDrawn(), {{528, 368, kRed}, {528, 400, kGreen}, {496, 400, kWhite}, {496, 368, kBlue}}, fX,
                fY);
  renderer->fEndFrame();
}

TEST_F(RendererGpuTest, VertexColourModulatesAndBlendsNormallyOrAdditively) {
  fStartRenderer();
  MC_TEXTURE* white = fPlainTexture(kWhite);
  MS_TRANSFORM3 transform;
  MC_QUAD quad(white, &transform);
  quad.fSetSize(100, 100);
  transform.fSetPosition(100, 100, 0);
  // Each case sets texture, vertex colour and the additive bit on the same quad and probes its
  // centre at logical (150, 150). Alpha 0x80 is about 0.502, so normal blending gives red
  // 255×0.502 + 68×0.498 ≈ 162 (0xa2) and green and blue 68×0.498 ≈ 34 (0x22). Additive drawing
  // adds 128 to the grey's 68 for red, giving 196 (0xc4), and leaves green and blue at 0x44. A
  // fully transparent vertex colour leaves the clear colour.
  struct Case {
    const char* name;
    uint32_t color;
    bool additive;
    bool textured;
    uint32_t expected;
    int tolerance;
  } cases[] = {
      {"half red over grey", 0x80ff0000u, false, true, 0xa22222, 1},
      {"half red added", 0x80ff0000u, true, true, 0xc44444, 1},
      {"opaque green", kGreen, false, true, 0x00ff00, 0},
      {"untextured green", kGreen, false, false, 0x00ff00, 0},
      {"transparent", 0x00ffffffu, false, true, kClear, 0},
  };
  for (const Case& c : cases) {
    // Untextured cases pass nullptr; with opaque green they must match the white texture modulated
    // by green.
    quad.fSetTexture(c.textured ? white : nullptr);
    quad.fSetColor(c.color);
    // The bit is written in every case, also to false, because the key stays on the quad from one
    // iteration to the next.
    quad.fGetKey().fSet(MS_RENDER_STATE::ADDITIVE, c.additive);
    ASSERT_EQ(renderer->fBeginFrame(), 1);
    quad.fDraw();
    GlPixels pixels = fDrawn();
    EXPECT_TRUE(fNearRgb(pixels.fRgb(fX(150), fY(150)), c.expected, c.tolerance))
        << c.name << ": " << std::hex << pixels.fRgb(fX(150), fY(150));
    renderer->fEndFrame();
  }
}

TEST_F(RendererGpuTest, WrapAndClampAddressing) {
  fStartRenderer();
  MC_TEXTURE* texture = fOrientationTexture();
  MS_TRANSFORM3 transform;
  MC_QUAD quad(texture, &transform);
  quad.fSetSize(64, 64);
  quad.fSetUvFromSize();
  transform.fSetPosition(200, 100, 0);
  struct Case {
    int mode;
    uint32_t expected;
  } cases[] = {{3, kRed}, {0, kGreen}, {1, kRed}, {2, kGreen}};
  for (const Case& c : cases) {
    quad.fSetAddressing(c.mode);
    ASSERT_EQ(renderer->fBeginFrame(), 1);
    quad.fDraw();
    EXPECT_EQ(fDrawn().fRgb(fX(236), fY(104)), c.expected & 0xffffff) << "mode " << c.mode;
    renderer->fEndFrame();
  }
}

TEST_F(RendererGpuTest, LetterboxOnAWideBackBufferKeepsTheSideBarsDrawable) {
  // A 1920x1080 desktop is forced for the full-screen letterboxed mode set below, then set back to
  // 0,0 once that mode is in place.
  MC_GL_DEVICE_FACTORY::fOverrideDesktopSize(1920, 1080);
  fStartRenderer(1920, 1080);
  renderer->fSetDisplayMode(1024, 768, true, true);
  MC_GL_DEVICE_FACTORY::fOverrideDesktopSize(0, 0);
  // The back buffer takes the desktop's size, not the 1024x768 asked for.
  ASSERT_EQ(renderer->fGetBackBufferSize(), MS_POINT2I(1920, 1080));
  MC_TEXTURE* white = fPlainTexture(kWhite);
  MS_TRANSFORM3 screenTransform, barTransform;
  MC_QUAD screen(white, &screenTransform), bar(white, &barTransform);
  screen.fSetSize(1024, 768);
  bar.fSetSize(50, 768);
  barTransform.fSetPosition(-100, 0, 0);
  bar.fSetColor(kBlue);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  screen.fDraw();
  bar.fDraw();
  GlPixels pixels = fDrawn();
  ASSERT_EQ(pixels.width, 1920);
  struct Case {
    int x, y;
    uint32_t rgb;
  } cases[] = {{230, 540, kClear},   {250, 540, 0xffffff},  {1670, 540, 0xffffff},
               {1690, 540, kClear},  {960, 1070, 0xffffff}, {960, 1079, kClear},
               {135, 540, 0x0000ff}, {90, 540, kClear},     {180, 540, kClear}};
  for (const Case& c : cases) EXPECT_EQ(pixels.fRgb(c.x, c.y), c.rgb) << c.x << "," << c.y;
  renderer->fEndFrame();
}

TEST_F(RendererGpuTest, PointSpritesShowTheWholeTextureAndStopAt64Pixels) {
  fStartRenderer();
  MC_TEXTURE* texture = fOrientationTexture();
  MS_POINT_SPRITE point;
  point.x = 512;
  point.y = 384;
  // A 16-pixel sprite centred on (512, 384) covers about 504..520 each way, so the probes a few
  // pixels from the centre hit each quadrant while 498 and 525 fall outside.
  point.size = 16;
  point.color = MS_COLOR(kWhite);
  MS_RENDER_STATE key(0x3412);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  renderer->fDrawPointSprites(&point, texture, &key);
  GlPixels pixels = fDrawn();
  struct Case {
    int x, y;
    uint32_t rgb;
  } small[] = {{507, 379, 0xff0000}, {515, 379, 0x00ff00}, {507, 387, 0x0000ff},
               {515, 387, 0xffffff}, {498, 383, kClear},   {525, 383, kClear}};
  for (const Case& c : small) EXPECT_EQ(pixels.fRgb(c.x, c.y), c.rgb) << c.x << "," << c.y;
  renderer->fEndFrame();

  MC_TEXTURE* white = fPlainTexture(kWhite);
  // A 64-pixel sprite reaches x 544, so 539 is white and 551 clear; a 100-pixel one would reach
  // 562.
  point.size = 100;
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  renderer->fDrawPointSprites(&point, white, &key);
  pixels = fDrawn();
  EXPECT_EQ(pixels.fRgb(539, 383), 0xffffffu);
  EXPECT_EQ(pixels.fRgb(551, 383), kClear) << "a 100-pixel sprite is drawn at 64";
  renderer->fEndFrame();
}

TEST_F(RendererGpuTest, DrawsCorrectlyAfterALostDeviceIsReset) {
  fStartRenderer();
  MC_TEXTURE* white = fPlainTexture(kWhite);
  MS_TRANSFORM3 transform;
  MC_QUAD quad(white, &transform);
  quad.fSetSize(100, 100);
  quad.fSetColor(0x80ff0000u);
  transform.fSetPosition(100, 100, 0);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  quad.fDraw();
  renderer->fEndFrame();

  // After the simulated loss the first begin reports the failure, the second resets and returns
  // RC_RESET, and only the third opens a frame.
  device->fSimulateDeviceLost();
  EXPECT_EQ(renderer->fBeginFrame(), RC_FAIL);
  EXPECT_EQ(renderer->fBeginFrame(), RC_RESET);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  quad.fDraw();
  // 0xa22222 is the half-red-over-grey result worked out in the vertex colour test.
  EXPECT_TRUE(fNearRgb(fDrawn().fRgb(fX(150), fY(150)), 0xa22222, 1))
      << "blending and the texture are set again";
  renderer->fEndFrame();
}

TEST_F(RendererGpuTest, TexturesMadeOnAnotherThreadDrawOnTheMainThread) {
  fStartRenderer();
  MC_TEXTURE* made = nullptr;
  MC_TEXTURE* freed = nullptr;
  // Creating, filling and freeing all run on the worker, which is joined before anything is drawn,
  // so the main thread only uses finished textures.
  std::thread worker([&] {
    made = renderer->fCreateTexture(4, 4);
    uint32_t pixels[16];
    // Every texel is opaque 0xff2080c0, so the quad's centre must read exactly 0x2080c0 with no
    // blending against the grey.
    for (uint32_t& p : pixels) p = 0xff2080c0u;
    made->fSetPixels(pixels);
    freed = renderer->fCreateTexture(8, 8);
    renderer->fFreeTexture(freed);
  });
  worker.join();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->fGetSize(), MS_POINT2I(4, 4));
  MS_TRANSFORM3 transform;
  MC_QUAD quad(made, &transform);
  transform.fSetPosition(300, 300, 0);
  quad.fSetSize(40, 40);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  quad.fDraw();
  EXPECT_EQ(fDrawn().fRgb(fX(320), fY(320)), 0x2080c0u);
  renderer->fEndFrame();
}

TEST_F(RendererGpuTest, ImageFilesDecodeWithTheirColoursAndBrokenOnesShowNothing) {
  fStartRenderer();
  // A 2x2 PNG: red, green / blue, half-transparent white.
  const unsigned char rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  const std::string png = fEncodePng(2, 2, rgba);
  // A failed decode returns the default texture rather than null, so differing from the default is
  // how a successful load shows.
  MC_TEXTURE* image = renderer->fLoadTextureFromMemory(png.data(), static_cast<int>(png.size()));
  ASSERT_NE(image, renderer->fGetDefaultTexture());
  EXPECT_EQ(image->fGetSize(), MS_POINT2I(2, 2));
  // The string begins like an image header but is not decodable, so the loader falls back to the
  // default texture.
  const char garbage[] = "GIF89a but not really";
  MC_TEXTURE* broken = renderer->fLoadTextureFromMemory(garbage, sizeof garbage);
  EXPECT_EQ(broken, renderer->fGetDefaultTexture());

  MS_TRANSFORM3 imageTransform, brokenTransform;
  MC_QUAD quad(image, &imageTransform), missing(broken, &brokenTransform);
  quad.fSetSize(100, 100);
  // With filter 0 the 2x2 image stretched to 100x100 is expected to read pure texel colours at
  // each quadrant's centre.
  quad.fSetFilter(0);
  imageTransform.fSetPosition(100, 100, 0);
  missing.fSetSize(100, 100);
  brokenTransform.fSetPosition(400, 100, 0);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  quad.fDraw();
  missing.fDraw();
  GlPixels pixels = fDrawn();
  EXPECT_EQ(pixels.fRgb(fX(125), fY(125)), 0xff0000u);
  EXPECT_EQ(pixels.fRgb(fX(175), fY(125)), 0x00ff00u);
  EXPECT_EQ(pixels.fRgb(fX(125), fY(175)), 0x0000ffu);
  // Half-transparent white over grey gives about 255×0.502 + 68×0.498 ≈ 162 per channel, within 1
  // of 0xa1.
  EXPECT_TRUE(fNearRgb(pixels.fRgb(fX(175), fY(175)), 0xa1a1a1, 1));
  EXPECT_EQ(pixels.fRgb(fX(450), fY(150)), kClear) << "the default texture is transparent";
  renderer->fEndFrame();
}

TEST_F(RendererGpuTest, RenderTargetKeepsThePictureUpright) {
  fStartRenderer();
  MC_TEXTURE* texture = fOrientationTexture();
  MS_RENDER_TARGET* target = renderer->fCreateRenderTarget(64, 64);
  ASSERT_NE(target, nullptr);
  MS_TRANSFORM3 transform;
  MC_QUAD quad(texture, &transform);
  quad.fSetSize(64, 64);
  quad.fSetFilter(0);
  // Inside a render target fDrawn reads the target itself; red at (16, 16) and white at (48, 48)
  // show the picture is not stored upside down.
  ASSERT_EQ(renderer->fBeginRenderTarget(target), 1);
  quad.fDraw();
  GlPixels inside = fDrawn();
  EXPECT_EQ(inside.fRgb(16, 16), 0xff0000u);
  EXPECT_EQ(inside.fRgb(48, 48), 0xffffffu);
  ASSERT_EQ(renderer->fEndRenderTarget(), 0);

  // Wraps the target's texture in a stack texture object of size 64x64 so a quad can draw it; the
  // probes expect it on screen at 64x64.
  MC_TEXTURE picture(target->texture, MS_POINT2I(64, 64));
  MS_TRANSFORM3 shown;
  MC_QUAD onScreen(&picture, &shown);
  onScreen.fSetFilter(0);
  shown.fSetPosition(300, 200, 0);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  onScreen.fDraw();
  fExpectProbes(fDrawn(), {{316, 216, kRed}, {348, 216, kGreen}, {316, 248, kBlue}, {348, 248, kWhite}}, fX,
                fY);
  renderer->fEndFrame();
  renderer->fFreeRenderTarget(target);
}

// Pixel centres sit on whole coordinates, as on the device the engine was made
// for: a quad drawn 1:1 from x = 10 samples its left texel edge at pixel 10 and
// the boundary between its two texels at pixel 11, so linear filtering mixes them.
TEST_F(RendererGpuTest, PixelCentresSitOnWholeCoordinates) {
  fStartRenderer();
  MC_TEXTURE* texture = renderer->fCreateTexture(2, 2);
  // Row by row the left column is red and the right one blue, so horizontal filtering between them
  // mixes to about 0x800080.
  const uint32_t pixels[4] = {kRed, kBlue, kRed, kBlue};
  texture->fSetPixels(pixels);
  MS_RENDER_TARGET* target = renderer->fCreateRenderTarget(32, 32);
  MS_TRANSFORM3 transform;
  MC_QUAD quad(texture, &transform);
  transform.fSetPosition(10, 10, 0);
  quad.fSetFilter(2);
  ASSERT_EQ(renderer->fBeginRenderTarget(target), 1);
  quad.fDraw();
  GlPixels drawn = fDrawn();
  // The target is cleared to 0, so untouched pixels read 0 with alpha included; fAt compares the
  // full ARGB value.
  EXPECT_EQ(drawn.fAt(9, 10), 0u) << "nothing left of the quad";
  EXPECT_EQ(drawn.fAt(10, 10), kRed) << "the left edge samples the first texel only";
  EXPECT_TRUE(fNearRgb(drawn.fRgb(11, 10), 0x800080, 2)) << std::hex << drawn.fRgb(11, 10);
  EXPECT_EQ(drawn.fAt(12, 10), 0u) << "nothing right of the quad";
  EXPECT_EQ(drawn.fAt(10, 12), 0u) << "nothing below the quad";
  renderer->fEndRenderTarget();
  renderer->fFreeRenderTarget(target);
}

// Frames of ten thousand small quads in runs of sixteen per texture: hundreds
// of batches a frame, enough to fill the device's vertex and index streams
// several times over, mid-frame included. Every quad must show its own
// texture each frame; the texture of a run changes from frame to frame, so a
// draw reading a previous frame's or a previous batch's vertices shows.
TEST_F(RendererGpuTest, ManyBatchesOverManyFramesKeepEveryQuadInItsPlace) {
  fStartRenderer();
  const uint32_t colours[4] = {kRed, kGreen, kBlue, kWhite};
  MC_TEXTURE* textures[4];
  for (int i = 0; i < 4; ++i) textures[i] = fPlainTexture(colours[i]);
  // 10240 quads in 128 columns make 80 rows; at 8-pixel spacing they fill 1024x640 logical pixels,
  // and each 6x6 quad leaves a 2-pixel gap to its neighbours.
  constexpr int kColumns = 128, kQuads = 10240, kRun = 16;
  std::vector<MS_TRANSFORM3> places(kQuads);
  std::vector<std::unique_ptr<MC_QUAD>> quads;
  for (int i = 0; i < kQuads; ++i) {
    places[i].fSetPosition(static_cast<float>(i % kColumns * 8), static_cast<float>(i / kColumns * 8), 0);
    quads.push_back(std::make_unique<MC_QUAD>(textures[0], &places[i]));
    quads.back()->fSetSize(6, 6);
  }
  // Colours rotate per run of 16 and per frame: quad 40 in frame 1 is in run 2, and (2 + 1) % 4 =
  // 3 selects white.
  auto textureOf = [](int quad, int frame) { return (quad / kRun + frame) % 4; };
  constexpr int kFrames = 9;
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int i = 0; i < kQuads; ++i) quads[i]->fSetTexture(textures[textureOf(i, frame)]);
    GlPixels pixels = fDrawFrame([&] {
      for (auto& quad : quads) quad->fDraw();
    });
    int wrong = 0;
    for (int i = 0; i < kQuads; ++i) {
      // Offset 3 is the quad's centre; offset 7 lies in the gap, which must stay clear, so a quad
      // drawn out of place is also caught.
      float x = places[i].position.x + 3, y = places[i].position.y + 3;
      if (fAt(pixels, x, y) != (colours[textureOf(i, frame)] & 0xffffff)) ++wrong;
      if (fAt(pixels, x + 4, y + 4) != kClear) ++wrong;
    }
    ASSERT_EQ(wrong, 0) << "frame " << frame;
  }
  // The restart counters show the device streams really filled during the frames.
  EXPECT_GE(device->fGetCounts().vertexStreamRestarts, 2);
  EXPECT_GE(device->fGetCounts().indexStreamRestarts, 1);
}

// A layer keeps what the frame holds and gives back the very same pixels in
// a later frame, blended edges and all, as one copy (keeping it is a copy
// too, counted as a draw); the device is reset and the layer's picture is
// gone, which the reset count tells.
TEST_F(RendererGpuTest, ALayerGivesBackTheVeryPixelsItKept) {
  fStartRenderer();
  // Alpha varies across texels, so the filtered, scaled edges blend against the grey in many
  // different ways, which any inexact copy would change.
  MC_TEXTURE* texture = fPaint(37, 23, [](int x, int y) {
    return (static_cast<uint32_t>((x * 7 + y * 13) % 256) << 24) | ((x * 11) % 256) << 16 |
           ((y * 5) % 256) << 8 | 0x40;
  });
  MS_TRANSFORM3 transform;
  MC_QUAD quad(texture, &transform);
  quad.fSetFilter(2);
  // A fractional position and non-integer scale put the quad's edges between pixel centres.
  transform.fSetPosition(200.5f, 100.25f, 0);
  transform.fSetScale(3.3f, 2.7f, 1.0f);
  MS_RENDER_TARGET* layer = renderer->fCreateLayer();
  ASSERT_NE(layer, nullptr);
  // Taken before any drawing so the later reset can be checked as exactly one more.
  const int resets = renderer->fGetResetCount();
  long copies = 0;
  long kept = 0;
  const GlPixels drawn = fDrawFrame([&] {
    const long before = device->fGetCounts().draws;
    quad.fDraw();
    EXPECT_EQ(renderer->fKeepLayer(layer), 1);
    renderer->fDrawHeld();
    // Counts the device draws of this frame for the quad and for keeping the layer.
    kept = device->fGetCounts().draws - before;
  });
  EXPECT_EQ(kept, 2) << "the quad's draw and the copy keeping it both count";
  const GlPixels shown = fDrawFrame([&] {
    const long before = device->fGetCounts().draws;
    EXPECT_EQ(renderer->fShowLayer(layer), 1);
    renderer->fDrawHeld();
    copies = device->fGetCounts().draws - before;
    // The frame that shows the layer is one renderer draw call.
    EXPECT_EQ(renderer->fGetDrawCallCount(), 1);
  });
  EXPECT_EQ(copies, 1);
  ASSERT_EQ(drawn.argb.size(), shown.argb.size());
  // The whole picture is compared value for value, not just probes.
  EXPECT_TRUE(drawn.argb == shown.argb) << "the layer's copy differs from the frame it kept";
  EXPECT_NE(drawn.fRgb(fX(230), fY(120)), kClear) << "the quad was drawn";
  // Outside a begin and end pair the layer cannot be shown.
  EXPECT_EQ(renderer->fShowLayer(layer), RC_FAIL) << "only inside a frame";

  renderer->fResetDevice();
  EXPECT_EQ(renderer->fGetResetCount(), resets + 1);
  renderer->fFreeRenderTarget(layer);
}
