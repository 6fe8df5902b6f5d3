// libFuzzer target: the puzzle's state and rules alone, with nothing of the
// drawing. Any level document gives a board (its grid, bonuses and cell
// types), and any strokes are played on a board that loaded. The input is a
// level document, then a zero byte, then strokes of five bytes each (start
// row, start column, end row, end column, tool). Broken promises abort:
// progress outside 0..1, a clue number crossed before its run is revealed, a
// hint target that is not a filled cell still to open.
#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/core/MC_RANDOM.h"
#include "game/play/core/PZ_PUZZLE.h"
#include "tests/fuzz/support/PuzzleChecks.h"

namespace {

void fCheck(game::PZ_PUZZLE& puzzle, MRV::MC_RANDOM& random) {
  fuzzcheck::fCheckProgressAndHint(puzzle, puzzle.fPickHintTarget(&random));
  fuzzcheck::fCheckClues(puzzle);
}

void fPlay(game::PZ_PUZZLE& puzzle, MRV::MC_RANDOM& random, const uint8_t* strokes, size_t size) {
  fuzzcheck::fPlayStrokes(puzzle, puzzle.fGetHeight(), puzzle.fGetWidth(), strokes, size,
                          [&puzzle, &random] { fCheck(puzzle, random); });
  puzzle.fTakeFirstUnresolved();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzcheck::sLevelInput input = fuzzcheck::fSplitInput(data, size);
  pugi::xml_document document;
  if (!document.load_buffer(data, input.levelSize)) return 0;
  const pugi::xml_node level = document.document_element();
  std::istringstream grid(level.child("settings").attribute("grid").value());
  int width = 0;
  int height = 0;
  grid >> width >> height;
  std::vector<int> solutions;
  for (pugi::xml_node cell = level.child("gElements").first_child(); cell; cell = cell.next_sibling())
    if (cell.type() == pugi::node_element) solutions.push_back(cell.attribute("type").as_int(0));
  game::PZ_PUZZLE puzzle;
  if (!puzzle.fLoad(width, height, solutions)) return 0;
  MRV::MC_RANDOM random(static_cast<unsigned>(size));
  if (!puzzle.fPlaceBonuses(level.child("settings").attribute("bonuses").as_uint(), &random)) return 0;
  fPlay(puzzle, random, input.strokes, input.strokeSize);
  MRV::mcRANDOM = nullptr;
  return 0;
}
