#pragma once

// Drawing tests of the board's look: the sprite fixture's pictures folder
// "pics" with a font library made here. The font "digits" draws each digit
// as a 6 x 12 block of its own colour (1 red, 2 green, 3 blue, 4 yellow, the
// others white), so a test can tell which number was printed where; look
// files are written by each test under "pics" too.

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/objects/SpriteGpuFixture.h"
#include "engine/platform/MC_TIMER.h"
#include "framework/G_FONT_LIBRARY.h"

namespace play_test {

constexpr uint32_t kRed = 0xff0000u;
constexpr uint32_t kGreen = 0x00ff00u;
constexpr uint32_t kBlue = 0x0000ffu;
constexpr uint32_t kYellow = 0xffff00u;
constexpr uint32_t kWhite = 0xffffffu;

class BoardLookFixture : public sprite_test::SpriteGpuFixture {
 protected:
  static constexpr int kGlyphWidth = 6;

  void SetUp() override {
    tree.fWrite("Resources/pics/digits.png",
                sprite_test::fStripPng(kGlyphWidth, 12,
                                       {0xffffffffu, 0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffff00u,
                                        0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu}));
    std::string font =
        R"(<font><common lineHeight="12" base="12" scaleW="60" scaleH="12" pages="1"/><chars>)";
    for (int digit = 0; digit < 10; ++digit)
      font += "<char id=\"" + std::to_string('0' + digit) + "\" x=\"" + std::to_string(digit * kGlyphWidth) +
              "\" y=\"0\" width=\"6\" height=\"12\" xoffset=\"0\" yoffset=\"0\" xadvance=\"6\"/>";
    tree.fWrite("Resources/pics/digits.xml", font + "</chars></font>");
    tree.fWrite("Resources/pics/fonts.xml",
                R"(<fonts><f name="digits" texture="pics digits.png" xml="pics digits.xml"/></fonts>)");
    fWritePictures();
    ASSERT_NO_FATAL_FAILURE(fOpen());
    fonts = std::make_unique<MRV_GF::G_FONT_LIBRARY>();
    ASSERT_TRUE(fonts->fLoad("pics fonts.xml"));
  }
  void TearDown() override {
    MRV::gFrameStep = 0.0f;
    fonts.reset();
    sprite_test::SpriteGpuFixture::TearDown();
  }

  // The test's own pictures, written before the folder is registered.
  virtual void fWritePictures() {}

  // The root element of a look text, kept alive by the fixture.
  pugi::xml_node fLook(const std::string& text) {
    documents.push_back(std::make_unique<pugi::xml_document>());
    EXPECT_TRUE(documents.back()->load_string(text.c_str())) << text;
    return documents.back()->document_element();
  }

  // Runs `frames` updates of `seconds` each.
  template <typename Update>
  static void fRun(int frames, float seconds, Update update) {
    MRV::gFrameStep = seconds;
    for (int frame = 0; frame < frames; ++frame) update();
    MRV::gFrameStep = 0.0f;
  }

  std::unique_ptr<MRV_GF::G_FONT_LIBRARY> fonts;
  std::vector<std::unique_ptr<pugi::xml_document>> documents;
};

}  // namespace play_test
