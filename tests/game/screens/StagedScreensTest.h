/*
 * Base fixture for the GPU screen tests: SetUp starts the renderer, moves into the build folder
 * and publishes a new file system and repository through the engine's global pointers. It then
 * loads the groups, the string table, the fonts and the window manager, in that order. TearDown
 * undoes these steps in reverse. Tests show windows, call fSettle, then use fShoot and
 * fColoursAcross.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MR_GLOBALS.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_STRING_TABLE.h"
#include "engine/resources/MR_ARCHIVE_PASSWORD.h"
#include "framework/G_FONT_LIBRARY.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameServices.h"
#include "tests/support/GpuRendererTest.h"
#include "tests/support/PngBytes.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

// Screens drawn from the game's staged data tree on an offscreen window: the
// groups, texts, fonts and every window of the scenes file are loaded as the
// game loads them, and each shot is saved under build/screenshots for review.
class StagedScreensTest : public GpuRendererTest {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    // The case is skipped, not failed, when the staged data tree has not been built.
    if (!fs::is_directory(fs::path(NONOGRAM_BINARY_DIR) / "Resources" / "data" / "en")) {
      GTEST_SKIP() << "the data tree is not built (target data_game)";
    }
    ASSERT_NO_FATAL_FAILURE(fStartRenderer());
    // Saved before the working folder changes. TearDown restores it only when files was made, so a
    // case skipped above leaves the working folder alone.
    previous = fs::current_path();
    fs::current_path(NONOGRAM_BINARY_DIR);
    files = std::make_unique<MRV::G_FILE_SYSTEM>();
    MRV::mcFILESYSTEM = files.get();
    repository =
        std::make_unique<MRV::MC_REPOSITORY>(MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker());
    MRV::mcREPOSITORY = repository.get();
    for (const char* group : {"", "data", "data/share/main/other", "data/share/image/gui", "data/share/font",
                              "data/share/sound", "data/en"}) {
      // A group that fails gives a non-fatal failure, so the remaining groups still load.
      EXPECT_NE(repository->fLoad(group, MRV::fGetArchivePassword()), -1) << group;
    }
    pugi::xml_document* strings = repository->fGetXml("data/en strings.xml");
    ASSERT_NE(strings, nullptr);
    game::fGetStringTable()->fLoad(*strings);
    repository->fReleaseXml(strings);
    ASSERT_TRUE(game::fGetFontLibrary()->fLoad("data/share/font fonts.xml"));
    ASSERT_TRUE(game::fGetWindowManager()->fLoad("data/share/main/other scenes.xml"));
    MRV::gFrameStep = 0.125f;
  }
  // The game's services hold pictures of this repository: they end first.
  void TearDown() override {
    game::fEndGameServices();
    // Each global pointer is cleared only if it still points at this fixture's object, so one set
    // by other code is left in place.
    if (MRV::mcREPOSITORY == repository.get()) MRV::mcREPOSITORY = nullptr;
    repository.reset();
    if (MRV::mcFILESYSTEM == files.get()) MRV::mcFILESYSTEM = nullptr;
    // The frame step set in SetUp is put back to 0 so later tests do not inherit it.
    MRV::gFrameStep = 0.0f;
    if (files) std::filesystem::current_path(previous);
    GpuRendererTest::TearDown();
  }

  static void fSettle() {
    // Forty manager updates, enough for the tests' opening and closing animations to finish before
    // a shot is taken.
    for (int i = 0; i < 40; ++i) game::fGetWindowManager()->fUpdate();
  }
  // Draws the shown windows, saves the picture and gives it back.
  GlPixels fShoot(const std::string& name) {
    GlPixels pixels = fDrawFrame([] { game::fGetWindowManager()->fDraw(); });
    std::vector<unsigned char> rgba;
    for (uint32_t argb : pixels.argb) {
      // Reorders each ARGB pixel into RGBA bytes and forces alpha to 255; for example 0xFF336699
      // becomes 0x33, 0x66, 0x99, 255.
      rgba.insert(rgba.end(), {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                               static_cast<unsigned char>(argb), 255});
    }
    const std::filesystem::path folder = std::filesystem::path(NONOGRAM_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (name + ".png"), std::ios::binary)
        << fEncodePng(pixels.width, pixels.height, rgba.data());
    return pixels;
  }
  // Distinct colours along a row: text and buttons make many.
  static int fColoursAcross(const GlPixels& pixels, float y) {
    std::vector<uint32_t> seen;
    // Samples every second pixel of a 1024-wide row, 512 samples in all. A flat background row
    // counts 1, while text and buttons raise the count.
    for (int x = 0; x < 1024; x += 2) {
      const uint32_t c = fAt(pixels, static_cast<float>(x), y);
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return static_cast<int>(seen.size());
  }

  std::filesystem::path previous;
  std::unique_ptr<MRV::G_FILE_SYSTEM> files;
  std::unique_ptr<MRV::MC_REPOSITORY> repository;
};
