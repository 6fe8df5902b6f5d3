#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MS_DELEGATE.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_RESOURCE.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"
#include "tests/engine/resources/ResourceTestTree.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

// What the window and layout tests share: a throw-away "Resources" folder
// whose pictures are size descriptions ("TEX w h", made into textures without
// a drawing device), a small bitmap font, the repository over it, an input
// state the controls read, and a fixed frame step.
namespace windowtest {

// Files go in with fAdd before fOpen registers the folder as the main
// repository (names without a blank).
class WindowFiles {
 public:
  WindowFiles() {
    for (const auto& [name, text] : std::map<std::string, std::string>{{"font.xml", guitest::fTinyFontXml()},
                                                                       {"font.png", "TEX 128 128"},
                                                                       {"btn.png", "TEX 100 40"},
                                                                       {"pic.png", "TEX 64 32"},
                                                                       {"box.png", "TEX 100 20"},
                                                                       {"line.png", "TEX 200 40"},
                                                                       {"list.png", "TEX 200 120"},
                                                                       {"sel.png", "TEX 180 20"},
                                                                       {"s13.png", "TEX 260 20"},
                                                                       {"s12.png", "TEX 240 20"},
                                                                       {"anim.png", "TEX 64 32"},
                                                                       {"bar.png", "TEX 100 10"},
                                                                       {"track.png", "TEX 80 20"},
                                                                       {"knob.png", "TEX 20 20"},
                                                                       {"shade.png", "TEX 1024 768"}}) {
      fAdd(name, text);
    }
  }
  ~WindowFiles() {
    if (MRV::mcREPOSITORY == repository.get()) MRV::mcREPOSITORY = nullptr;
    repository.reset();
    if (MRV::mcFILESYSTEM == files.get()) MRV::mcFILESYSTEM = nullptr;
    files.reset();
    delete MRV::DLG_RELEASE_RESOURCE;
    MRV::DLG_RELEASE_RESOURCE = nullptr;
  }
  WindowFiles(const WindowFiles&) = delete;
  WindowFiles& operator=(const WindowFiles&) = delete;

  WindowFiles& fAdd(const std::string& name, const std::string& text) {
    tree.fWrite("Resources/" + name, text);
    return *this;
  }
  void fOpen() {
    files = std::make_unique<MRV::G_FILE_SYSTEM>();
    MRV::mcFILESYSTEM = files.get();
    repository =
        std::make_unique<MRV::MC_REPOSITORY>(MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker());
    repository->fSetTextureMaker(&maker);
    MRV::mcREPOSITORY = repository.get();
    ASSERT_EQ(repository->fLoad(""), 1);
    MRV::DLG_RELEASE_RESOURCE = MRV::fNewDelegate(MRV::fReleaseResourceByObject);
  }
  // References counted for a resource; -1 when the repository has no record.
  int fReferences(const std::string& name) {
    MRV::MC_RESOURCE* record = repository->fFind(name);
    return record ? record->references : -1;
  }

  resources_test::ResourceTestTree tree;
  guitest::SizedTextureMaker maker;
  std::unique_ptr<MRV::G_FILE_SYSTEM> files;
  std::unique_ptr<MRV::MC_REPOSITORY> repository;
};

// The input state comes first: controls read the pointer of the state they
// find when they are made.
class WindowTest : public ::testing::Test {
 protected:
  // A binary fraction: a whole number of steps adds up to the times exactly.
  static constexpr float kStep = 0.125f;
  void SetUp() override { MRV::gFrameStep = kStep; }
  void TearDown() override { MRV::gFrameStep = 0.0f; }

  guitest::InputDriver input;
  WindowFiles files;
};

// The same with the repository open from the start.
class OpenWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(files.fOpen());
  }
};

}  // namespace windowtest
