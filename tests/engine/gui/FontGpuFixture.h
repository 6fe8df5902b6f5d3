#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "engine/gui/MC_FONT.h"
#include "engine/render/MC_TEXTURE.h"
#include "tests/support/GpuRendererTest.h"

namespace guitest {

// The grey the font tests clear the screen to.
inline constexpr uint32_t kClear = 0x444444;

// A rectangle on the logical screen; fHas widens it by a device pixel for
// rounding and filtering.
struct ScreenRect {
  float left, top, right, bottom;
  bool fHas(int x, int y) const {
    return x >= GpuRendererTest::fX(left) - 1 && x <= GpuRendererTest::fX(right) + 1 &&
           y >= GpuRendererTest::fY(top) - 1 && y <= GpuRendererTest::fY(bottom) + 1;
  }
};

// Text drawn through the real renderer with the game's generated 20-pixel
// sans font, over a grey clear colour. fOpenFont starts the renderer and loads
// the font's page; fNewFont makes a font the caller (or its control) owns.
// Controls that use the font must be gone before TearDown frees the page.
class FontGpuFixture : public GpuRendererTest {
 protected:
  void fOpenFont() {
    ASSERT_NO_FATAL_FAILURE(fStartRenderer());
    renderer->fSetClearColor(MRV::MS_COLOR(0xff000000u | kClear));
    const std::string folder = NONOGRAM_BINARY_DIR "/Resources/data/share/font/";
    page = renderer->fLoadTextureFromFile((folder + "sans_20.png").c_str());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(document.load_file((folder + "sans_20.xml").c_str()));
  }
  MRV::MC_FONT* fNewFont() { return new MRV::MC_FONT(document.child("font"), "font.xml", page, 600); }
  void TearDown() override {
    if (renderer && page) renderer->fFreeTexture(page);
    page = nullptr;
    fStopRenderer();
  }

  MRV::MC_TEXTURE* page = nullptr;
  pugi::xml_document document;
};

}  // namespace guitest
