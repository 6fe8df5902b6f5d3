// libFuzzer target: any document as one of the game screen's look files
// (data/share/main/GameProcess): it replaces the look file whose root element
// has its name (every one of them when none has), the game's own look files
// stay for the rest, and the gameplay scene is built, plays a small level
// (pointed at, clicked and typed at over the whole screen), is drawn, hidden
// and unloaded, without crashing or leaking. Pictures any look file names
// exist as stand-ins.
#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/core/MC_RANDOM.h"
#include "engine/platform/MC_TIMER.h"
#include "game/app/GameConfig.h"
#include "game/app/GameServices.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "tests/fuzz/support/FuzzGameData.h"
#include "tests/fuzz/support/FuzzPointer.h"
#include "tests/fuzz/support/FuzzRepository.h"
#include "tests/fuzz/support/FuzzTree.h"
#include "tests/game/play/StageScene.h"

namespace {

// Ten by ten cells of 40 pixels around the screen's centre, every other one
// filled, in blocks of five.
std::string fLevel() {
  std::string level =
      R"(<level><settings elSize="40 40" grid="10 10" block="5 5" shiftBlock="-2 -2" position="512 384" )"
      R"(bonuses="3"><block><FILE>data/share/image/game block5.png</FILE></block>)"
      R"(<selection><FILE>data/share/image/game sel.png</FILE></selection>)"
      R"(<selection_yes><FILE>data/share/image/game sel.png</FILE></selection_yes>)"
      R"(<selection_no><FILE>data/share/image/game sel.png</FILE></selection_no></settings><gElements>)";
  for (int cell = 0; cell < 100; ++cell)
    level += (cell * 7) % 3 ? R"(<c type="100"/>)" : R"(<c type="101"/>)";
  return level + "</gElements></level>";
}

// The look files by root element name, as the game ships them.
const std::map<std::string, std::string>& fLookFiles() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> byRoot;
    for (const char* file : {"ambient", "effects", "hint_button", "numbers", "pause", "reset_selection",
                             "settings", "store_button", "store_button_empty"}) {
      byRoot.emplace(std::string(file) + ".xml",
                     fuzzdata::fReadSource(std::string("data/GameProcess/") + file + ".xml"));
    }
    return byRoot;
  }();
  return files;
}

std::string fRootName(const std::string& text) {
  pugi::xml_document document;
  document.load_string(text.c_str());
  return document.document_element().name();
}

void fPlay(game::PZ_GAMEPLAY& scene, FuzzPointer& pointer) {
  if (!scene.fLoadLevel("levels fuzz.xml")) return;
  scene.fShow();
  const auto frame = [&scene] {
    scene.fUpdate();
    scene.fDraw();
  };
  pointer.fSweep({frame, [&scene] { scene.fPointerMove(); }, [&scene] { scene.fButtonDown(1); },
                  [&scene] { scene.fButtonUp(1); }});
  scene.fPause();
  scene.fResume();
  for (int i = 0; i < 8; ++i) frame();
  scene.fHide();
  scene.fUnloadLevel();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzdata::fStage();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string root = fRootName(input);
  bool matched = false;
  for (const auto& [file, text] : fLookFiles()) matched |= fRootName(text) == root;
  pugi::xml_document named;
  for (const auto& [file, text] : fLookFiles()) {
    const std::string& installed = !matched || fRootName(text) == root ? input : text;
    FuzzTree::fGet().fWrite(std::string(fuzzdata::kLookFolder) + "/" + file, installed);
    pugi::xml_document document;
    document.load_string(installed.c_str());
    named.append_copy(document.document_element());
  }
  FuzzTree::fGet().fWrite("levels/fuzz.xml", fLevel());
  pugi::xml_document level;
  level.load_string(fLevel().c_str());
  named.append_copy(level.document_element());

  FuzzRepository repository(named, {fuzzdata::kLookFolder, fuzzdata::kOtherFolder, "levels", "data"});
  if (!game::fLoadGameConfig("game.xml")) std::abort();
  game::fGetFontLibrary()->fLoad(FuzzTree::kFontLibrary);
  MRV::MC_RANDOM random(static_cast<unsigned>(size));
  FuzzPointer pointer;
  MRV::gFrameStep = 1.0f / 15.0f;
  {
    // The player allows three mistakes and holds two hints.
    play_test::StageScene stage(game::fGetWindowManager(), game::fGetFontLibrary(), game::fGetStringTable());
    stage.host.items["hint"] = 2;
    fPlay(stage.scene, pointer);
  }
  MRV::gFrameStep = 0.0f;
  MRV::mcRANDOM = nullptr;
  game::fGetFontLibrary()->fReleaseTextures();
  game::fUnloadResources();
  return 0;
}
