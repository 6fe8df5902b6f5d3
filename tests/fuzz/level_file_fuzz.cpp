// libFuzzer target: any bytes handed to the level file's readers (the board
// settings and the cells, with their pictures and timing), and any strokes
// played on a board that loaded and drawn, run without crashing. The input is a level
// document, then a zero byte, then strokes of five bytes each (start row,
// start column, end row, end column, tool). Broken promises of the field
// abort: progress outside 0..1, a clue number crossed before its run is
// revealed, a hint target that is opened or blocked.
#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>

#include "engine/core/MC_RANDOM.h"
#include "engine/platform/MC_TIMER.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_PROCESS.h"
#include "game/play/cProcessDelegate.h"
#include "tests/fuzz/support/PuzzleChecks.h"

namespace {

class QuietScene : public game::cProcessDelegate {
 public:
  void fOnCellOpened(game::PZ_ELEMENT*) override {}
  void fOnMistake(game::PZ_ELEMENT*) override {}
  void fCheckSolved() override {}
  void fPlaySound(const char* name) override {
    if (!name) std::abort();
  }
};

void fPlay(game::PZ_PROCESS& field, const game::PZ_BOARD_SETTINGS& settings, const uint8_t* strokes,
           size_t size) {
  field.fSetRevealStep(0.02f);
  MRV::gFrameStep = 1.0f / 60.0f;
  fuzzcheck::fPlayStrokes(field, settings.grid.y, settings.grid.x, strokes, size, [&field] {
    field.fUpdate();
    fuzzcheck::fCheckProgressAndHint(field.fGetPuzzle(), field.fGetHintTarget());
    fuzzcheck::fCheckClues(field.fGetPuzzle());
  });
  field.fTakeFirstUnresolved();
  field.fStartWinSweep(static_cast<float>(size % 700) - 50.0f, nullptr);
  for (int frame = 0; frame < 8; ++frame) field.fUpdate();
  field.fDraw();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzcheck::sLevelInput input = fuzzcheck::fSplitInput(data, size);
  pugi::xml_document document;
  if (!document.load_buffer(data, input.levelSize)) return 0;
  MRV::MC_RANDOM generator(static_cast<unsigned>(size));
  game::PZ_BOARD_SETTINGS settings;
  if (!settings.fLoad(document.document_element().child("settings"))) return 0;
  QuietScene scene;
  game::PZ_PROCESS field(&scene);
  if (field.fLoad(document.document_element().child("gElements"), &settings))
    fPlay(field, settings, input.strokes, input.strokeSize);
  MRV::mcRANDOM = nullptr;
  return 0;
}
