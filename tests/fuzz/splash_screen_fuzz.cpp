// libFuzzer target: any bytes as the loading screen's file
// ("screen_loading.xml"), drawn through the real renderer on a recording
// device: the background, logo, animation and splashes are read, their
// pictures loaded (every picture it names exists, a small PNG of ours), and the
// screen is updated, drawn, clicked through its splashes and unloaded without
// crashing or leaking.
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/platform/MC_TIMER.h"
#include "engine/render/MC_RENDERER.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "tests/fuzz/support/FuzzGameData.h"
#include "tests/fuzz/support/FuzzRepository.h"
#include "tests/fuzz/support/FuzzTree.h"
#include "tests/support/RecordingRendererScope.h"

namespace {
int fNoTask(MRV::MC_LOADER*) { return 0; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTree::fGet().fWrite(std::string(fuzzdata::kOtherFolder) + "/screen_loading.xml", data, size);
  pugi::xml_document document;
  document.load_buffer(data, size);
  RecordingRendererScope renderer;
  if (!renderer.fCreateDevice()) std::abort();
  FuzzRepository repository(document, {fuzzdata::kOtherFolder}, FuzzRepository::ePictures::PNG);
  MRV::gFrameStep = 0.1f;
  {
    game::G_LOADER_SCREEN screen(fNoTask, nullptr);
    screen.fLoadResources();
    for (int frame = 0; frame < 12; ++frame) {
      screen.fUpdate();
      renderer.renderer->fBeginFrame();
      screen.fDraw();
      renderer.renderer->fEndFrame();
      if (frame % 4 == 3) screen.fOnClick();
    }
    screen.fIsDone();
    screen.fUnloadResources();
  }
  MRV::gFrameStep = 0.0f;
  return 0;
}
