// libFuzzer target: any bytes as a page list (cols, rows, gaps, turns and the
// items), read by each of the game's windows that shows one (help, levels,
// packs, shop, trophies) in place of its own list: each window loads, opens,
// is updated, drawn, pointed at and clicked while it turns its pages, closes
// and unloads, without crashing or leaking. Pictures the list or the windows
// name exist as stand-ins.
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/platform/MC_TIMER.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/screens/GameWindowFactory.h"
#include "tests/fuzz/support/FuzzGameData.h"
#include "tests/fuzz/support/FuzzPointer.h"
#include "tests/fuzz/support/FuzzRepository.h"
#include "tests/fuzz/support/FuzzTree.h"
#include "tests/fuzz/support/FuzzWindowRun.h"

namespace {

// The windows with a page list, by file, and the list each names.
struct sListWindow {
  const char* file;
  const char* list;
};
constexpr sListWindow kWindows[] = {{"w_help.xml", "pl_help.xml"},
                                    {"w_levels.xml", "pl_levels.xml"},
                                    {"w_packs.xml", "pl_packs.xml"},
                                    {"w_shop.xml", "pl_shop.xml"},
                                    {"w_trophy.xml", "pl_trophy.xml"}};
constexpr const char* kFuzzedList = "pl_fuzzed.xml";

// Each window's file with its list replaced by the fuzzed one, written once,
// and the scenes file naming them all.
void fStageWindows() {
  static bool staged = false;
  if (staged) return;
  staged = true;
  fuzzdata::fStage();
  std::string scenes = "<scenes>";
  for (const sListWindow& window : kWindows) {
    std::string text = fuzzdata::fReadSource(std::string("data/windows/") + window.file);
    const std::string list = std::string("other ") + window.list;
    if (const std::size_t at = text.find(list); at != std::string::npos)
      text.replace(at, list.size(), std::string("other ") + kFuzzedList);
    FuzzTree::fGet().fWrite(std::string("windows/") + window.file, text);
    scenes += std::string("<w file=\"windows ") + window.file + "\"/>";
  }
  FuzzTree::fGet().fWrite("windows/scenes.xml", scenes + "</scenes>");
}

// One document holding the list and every window, so each picture either
// names gets its stand-in.
void fGatherNames(pugi::xml_document& all, const pugi::xml_document& list) {
  pugi::xml_node root = all.append_child("all");
  root.append_copy(list.document_element());
  for (const sListWindow& window : kWindows) {
    pugi::xml_document document;
    const std::string text = fuzzdata::fReadSource(std::string("data/windows/") + window.file);
    if (document.load_string(text.c_str())) root.append_copy(document.document_element());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document list;
  if (!list.load_buffer(data, size)) return 0;
  fStageWindows();
  FuzzTree::fGet().fWrite(std::string(fuzzdata::kOtherFolder) + "/" + kFuzzedList, data, size);
  pugi::xml_document names;
  fGatherNames(names, list);
  FuzzRepository repository(names.document_element(), {"windows", fuzzdata::kOtherFolder});
  FuzzPointer pointer;
  MRV::gFrameStep = 0.125f;
  {
    MRV_GF::G_WINDOW_MANAGER windows(game::fCreateGameWindow);
    windows.fLoad("windows scenes.xml");
    for (const sListWindow& window : kWindows) {
      pugi::xml_document document;
      document.load_string(fuzzdata::fReadSource(std::string("data/windows/") + window.file).c_str());
      fRunFuzzWindow(windows, document.document_element().attribute("_name").value(), pointer);
    }
  }
  MRV::gFrameStep = 0.0f;
  return 0;
}
