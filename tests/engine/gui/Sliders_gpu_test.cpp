// A simple slider drawn through the real renderer on an offscreen OpenGL
// window, dragged with pointer events pushed into the input state: the thumb,
// the filled track and the empty track land where the value puts them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_SIMPLE_SLIDER.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"
#include "tests/support/GpuRendererTest.h"

using namespace MRV;

namespace {

constexpr uint32_t kClear = 0x444444;
constexpr uint32_t kEmpty = 0xff0000ffu, kFilled = 0xff00ff00u, kThumb = 0xffff0000u;

// Hands the repository the pictures the test painted: a file holding "track"
// or "thumb" becomes that texture. The test frees them with the renderer.
class PaintedMaker : public cTextureMaker {
 public:
  MC_TEXTURE* fLoadTextureFromMemory(const void* data, int size) override {
    const std::string text(static_cast<const char*>(data), static_cast<size_t>(size));
    if (text == "track") return track;
    if (text == "thumb") return thumb;
    return fGetDefaultTexture();
  }
  int fFreeTexture(MC_TEXTURE*) override { return 1; }
  MC_TEXTURE* fGetDefaultTexture() override { return mcRENDERER->fGetDefaultTexture(); }

  MC_TEXTURE* track = nullptr;
  MC_TEXTURE* thumb = nullptr;
};

class SlidersGpuTest : public GpuRendererTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(fStartRenderer());
    renderer->fSetClearColor(MS_COLOR(0xff000000u | kClear));
    // The track texture: the empty track on the left half, the filled one on the right.
    maker.track = fPaint(400, 30, [](int x, int) { return x < 200 ? kEmpty : kFilled; });
    maker.thumb = fPaint(20, 30, [](int, int) { return kThumb; });
    repository = std::make_unique<guitest::TextureRepository>(
        std::initializer_list<std::pair<const char*, const char*>>{{"track.tex", "track"},
                                                                   {"thumb.tex", "thumb"}});
    mcREPOSITORY->fSetTextureMaker(&maker);
  }
  void TearDown() override {
    gui.reset();
    repository.reset();
    if (renderer) {
      if (maker.track) renderer->fFreeTexture(maker.track);
      if (maker.thumb) renderer->fFreeTexture(maker.thumb);
    }
    fStopRenderer();
  }

  GlPixels fDraw() {
    return fDrawFrame([this] { gui->fDraw(); });
  }

  guitest::InputDriver driver;
  PaintedMaker maker;
  std::unique_ptr<guitest::TextureRepository> repository;
  std::unique_ptr<MC_GUI_ROOT> gui;
};

struct Probe {
  float x;
  uint32_t rgb;
};

TEST_F(SlidersGpuTest, DraggingTheSimpleSliderMovesItsThumbAndFill) {
  gui = std::make_unique<MC_GUI_ROOT>();
  auto* slider = new MC_GUI_SIMPLE_SLIDER(3, "track.tex", "thumb.tex");
  gui->fAddChild(slider);
  slider->fSetPosition(300, 100);  // track x 200..400, y 85..115; thumb centre 210..390
  gui->fAcquireResources();

  // Value 0: the thumb at the left end, the whole track empty.
  GlPixels before = fDraw();
  for (const Probe& p : {Probe{195, kClear}, Probe{205, kThumb}, Probe{215, kThumb}, Probe{260, kEmpty},
                         Probe{345, kEmpty}, Probe{395, kEmpty}, Probe{405, kClear}}) {
    EXPECT_EQ(fAt(before, p.x, 100), p.rgb & 0xffffff) << "before, x " << p.x;
  }
  EXPECT_EQ(fAt(before, 260, 80), kClear);

  // Press on the thumb, drag to x 345, let go.
  driver.fMoveTo(210, 100);
  gui->fPointerMove();
  driver.fPress();
  ASSERT_NE(gui->fButtonDown(), nullptr);
  driver.fMoveTo(300, 102);
  EXPECT_EQ(gui->fPointerMove()->type, GE_GRAB);
  driver.fMoveTo(345, 98);
  gui->fPointerMove();
  driver.fRelease();
  EXPECT_EQ(gui->fButtonUp()->type, GE_UP);
  EXPECT_FLOAT_EQ(slider->fGetValue(), 0.75f);

  GlPixels after = fDraw();
  for (const Probe& p : {Probe{205, kFilled}, Probe{260, kFilled}, Probe{330, kFilled}, Probe{340, kThumb},
                         Probe{350, kThumb}, Probe{360, kEmpty}, Probe{395, kEmpty}, Probe{405, kClear}}) {
    EXPECT_EQ(fAt(after, p.x, 100), p.rgb & 0xffffff) << "after, x " << p.x;
  }
  gui->fReleaseResources();
}

}  // namespace
