// libFuzzer target: any bytes as a window file, built as the game builds its
// windows (the window manager reads a scenes file naming it, the game's
// factory picks the class by "_type"): the window loads its resources, opens,
// is updated, drawn, pointed at, clicked and typed into, closes and unloads,
// without crashing or leaking. Pictures it names exist as stand-ins.
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/platform/MC_TIMER.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/screens/GameWindowFactory.h"
#include "tests/fuzz/support/FuzzPointer.h"
#include "tests/fuzz/support/FuzzRepository.h"
#include "tests/fuzz/support/FuzzTree.h"
#include "tests/fuzz/support/FuzzWindowRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  FuzzTree::fGet().fWrite("windows/fuzzed.xml", data, size);
  FuzzTree::fGet().fWrite("windows/scenes.xml", R"(<scenes><w file="windows fuzzed.xml"/></scenes>)");
  FuzzRepository repository(document, {"windows"});
  FuzzPointer pointer;
  MRV::gFrameStep = 0.125f;
  {
    MRV_GF::G_WINDOW_MANAGER windows(game::fCreateGameWindow);
    windows.fLoad("windows scenes.xml");
    fRunFuzzWindow(windows, document.document_element().attribute("_name").value(), pointer);
  }
  MRV::gFrameStep = 0.0f;
  return 0;
}
