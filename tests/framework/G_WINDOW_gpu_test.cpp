// Windows drawn through the real renderer on an offscreen OpenGL window: a
// screen sliding in from the right, then a modal question over it whose
// backdrop darkens everything below.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/platform/MC_TIMER.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "tests/engine/objects/SpriteGpuFixture.h"
#include "tests/support/PngBytes.h"

using namespace MRV_GF;

namespace {

constexpr uint32_t kClear = 0x444444;  // the renderer's clear colour
constexpr uint32_t kGreen = 0x00ff00;
constexpr uint32_t kRed = 0xff0000;

class WindowDrawing : public sprite_test::SpriteGpuFixture {
 protected:
  void SetUp() override {
    fPicture("green.png", 200, 200, 0xff00ff00u);
    fPicture("red.png", 100, 100, 0xffff0000u);
    fPicture("white.png", 8, 8, 0xffffffffu);
    tree.fWrite("Resources/pics/screen.xml",
                R"(<w _type="G_WINDOW_SIMPLE" _name="Screen" _typeOpen="SH_MOVE_LEFT">
        <GUI><IMAGE ID="1" TEXTURE="green.png" ENABLE="false"/></GUI></w>)");
    tree.fWrite("Resources/pics/confirm.xml",
                R"(<w _type="G_WINDOW_CONFIRM" _name="Confirm_Exit" _typeOpen="SH_MOMENTAL"
        _modal="true" layer="10">
        <background START_COLOR="0 0 0 0" END_COLOR="128 0 0 0" SIZE="1024 768">white.png</background>
        <GUI><IMAGE ID="1" TEXTURE="red.png" ENABLE="false"/></GUI></w>)");
    tree.fWrite("Resources/pics/scenes.xml",
                R"(<scenes><w file="pics screen.xml"/><w file="pics confirm.xml"/></scenes>)");
    ASSERT_NO_FATAL_FAILURE(fOpen());
    manager = std::make_unique<G_WINDOW_MANAGER>([](const pugi::xml_document& document) -> G_WINDOW* {
      const pugi::xml_node root = document.document_element();
      const std::string type = root.attribute("_type").value();
      if (type == "G_WINDOW_CONFIRM") return new G_WINDOW_CONFIRM(root);
      if (type == "G_WINDOW_SIMPLE") return new G_WINDOW_SIMPLE(root);
      return nullptr;
    });
    ASSERT_TRUE(manager->fLoad("pics scenes.xml"));
    MRV::gFrameStep = 0.125f;
  }
  void TearDown() override {
    MRV::gFrameStep = 0.0f;
    manager.reset();
    SpriteGpuFixture::TearDown();
  }
  void fPicture(const char* name, int width, int height, uint32_t argb) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < width * height; ++i) {
      rgba.insert(rgba.end(), {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                               static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24)});
    }
    tree.fWrite(std::string("Resources/pics/") + name, fEncodePng(width, height, rgba.data()));
  }
  GlPixels fFrame() {
    return fDrawFrame([this] { manager->fDraw(); });
  }

  std::unique_ptr<G_WINDOW_MANAGER> manager;
};

TEST_F(WindowDrawing, AScreenSlidesInAndAModalQuestionDimsIt) {
  ASSERT_TRUE(manager->fShow("Screen", false));
  // It starts one screen to the right of its place: nothing on screen yet.
  GlPixels pixels = fFrame();
  fExpectAt(pixels, 512, 384, kClear);
  fExpectAt(pixels, 1000, 384, kClear);
  // Half-way the picture's centre is on the right edge.
  for (int i = 0; i < 3; ++i) manager->fUpdate();
  pixels = fFrame();
  fExpectAt(pixels, 980, 384, kGreen);
  fExpectAt(pixels, 512, 384, kClear);
  // In place: centred on the screen.
  for (int i = 0; i < 3; ++i) manager->fUpdate();
  pixels = fFrame();
  fExpectAt(pixels, 512, 384, kGreen);
  fExpectAt(pixels, 420, 300, kGreen);
  fExpectAt(pixels, 980, 384, kClear);

  ASSERT_TRUE(manager->fShow("Confirm_Exit", false));
  for (int i = 0; i < 2; ++i) manager->fUpdate();
  pixels = fFrame();
  // The question's picture on top; everything below it darkened by half.
  fExpectAt(pixels, 512, 384, kRed);
  fExpectAt(pixels, 600, 384, 0x007f00);
  fExpectAt(pixels, 100, 100, 0x222222);
}

}  // namespace
