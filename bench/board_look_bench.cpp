// One frame of the largest board we ship (20 x 20, blocks of 5, with the cell
// size and block picture of the first staged level of that size) with
// everything the board's look draws: block tiles, rulers, highlight, the
// cells half solved, the clue numbers with their crossings, the frame, the
// mistake panel and the counter, from the game's staged look files. Reported
// per frame: the renderer's own draw-call count and the time. The reference
// draws the same board as plain SDL_Renderer rectangles (one per picture or
// number) on a software surface. Run with
// --benchmark_enable_random_interleaving=true to alternate the repetitions;
// the aggregates give the medians.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bench/BenchWindow.h"
#include "engine/core/MC_RANDOM.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "framework/G_FONT_LIBRARY.h"
#include "game/play/PZ_BOARD_AMBIENT.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/PZ_CLUE_PANEL.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_PROCESS.h"
#include "game/play/cProcessDelegate.h"
#include "bench/BenchBoard.h"
#include "tests/game/play/LevelText.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

namespace {

using bench_board::fPicture;
using bench_board::kSize;
using bench_board::QuietScene;

// The staged data tree of the build, its fonts and look files.
class StagedLook {
 public:
  StagedLook() {
    std::error_code error;
    std::filesystem::current_path(NONOGRAM_BINARY_DIR, error);
    files = std::make_unique<MRV::G_FILE_SYSTEM>();
    MRV::mcFILESYSTEM = files.get();
    repository =
        std::make_unique<MRV::MC_REPOSITORY>(MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker());
    MRV::mcREPOSITORY = repository.get();
    ok = !error && repository->fLoad("data/share/main/GameProcess") == 1 &&
         repository->fLoad("data/share/image/game") == 1 && repository->fLoad("data/share/font") == 1 &&
         fonts.fLoad("data/share/font fonts.xml") && fFindLargestBoard();
  }

  // The first staged level of 20 x 20 cells (levels are sized one by one).
  bool fFindLargestBoard() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    const std::filesystem::path levels = std::filesystem::path(NONOGRAM_BINARY_DIR) / "Resources/data/levels";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(levels, error))
      if (entry.path().extension() == ".xml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
      if (!largest.load_file(file.c_str())) continue;
      const pugi::xml_node settings = largest.document_element().child("settings");
      if (std::string(settings.attribute("grid").value()) == "20 20") return true;
    }
    return false;
  }
  pugi::xml_node fLargestSettings() const { return largest.document_element().child("settings"); }
  ~StagedLook() {
    fonts.fReleaseTextures();
    MRV::mcREPOSITORY = nullptr;
    MRV::mcFILESYSTEM = nullptr;
  }

  std::unique_ptr<MRV::G_FILE_SYSTEM> files;
  std::unique_ptr<MRV::MC_REPOSITORY> repository;
  MRV_GF::G_FONT_LIBRARY fonts;
  pugi::xml_document largest;
  bool ok = false;
};

// The board as the scene sets it up, half of it solved, two mistakes shown,
// the highlight on a cell and some currency earned.
class Board {
 public:
  explicit Board(StagedLook& look)
      : level(play_test::fLevelXml(fPicture(),
                                   {{"block", "5 5"},
                                    {"elSize", look.fLargestSettings().attribute("elSize").value()},
                                    {"position", look.fLargestSettings().attribute("position").value()}})),
        field(&scene),
        ambient(&look.fonts),
        blockPicture(look.fLargestSettings().child("block")) {
    field.fSetCluePanels(std::make_unique<game::PZ_CLUE_PANEL>(true, &look.fonts),
                         std::make_unique<game::PZ_CLUE_PANEL>(false, &look.fonts));
    ok = settings.fLoad(level.fSettings()) && fReadPictures() && field.fLoad(level.fCells(), &settings) &&
         ambient.fLoad(&settings);
    if (!ok) return;
    field.fLoadResources(&settings);
    ambient.fLoadResources();
    fPlay();
  }

  void fDraw() {
    ambient.fDrawBlocks();
    ambient.fDrawRulers();
    ambient.fDrawHighlight();
    field.fDraw();
    ambient.fDrawFrame();
    ambient.fDrawErrorPanel();
    ambient.fDrawCurrency();
  }

  MRV::MC_RANDOM generator{0};
  play_test::LevelDocument level;
  game::PZ_BOARD_SETTINGS settings;
  QuietScene scene;
  game::PZ_PROCESS field;
  game::PZ_BOARD_AMBIENT ambient;
  pugi::xml_node blockPicture;
  bool ok = false;

 private:
  bool fReadPictures() {
    pugi::xml_document* effects = MRV::mcREPOSITORY->fGetXml("data/share/main/GameProcess effects.xml");
    if (!effects) return false;
    const pugi::xml_node cells = effects->document_element().child("effect_open_cell");
    settings.openYes = MRV_GF::G_ANIMATION(cells.child("yes"));
    settings.openNo = MRV_GF::G_ANIMATION(cells.child("no"));
    settings.lockedSprite = MRV_GF::G_SPRITE(cells.child("locked"));
    MRV::mcREPOSITORY->fReleaseXml(effects);
    settings.blockSprite = MRV_GF::G_SPRITE(blockPicture);
    return true;
  }

  void fPlay() {
    for (int row = 0; row < kSize / 2; ++row) field.fStroke(row, 0, row, kSize - 1, true);
    ambient.fSetAllowedMistakes(3);
    ambient.fAddMistake();
    ambient.fAddMistake();
    const MRV::MS_VECTOR2 hovered = settings.fGetCellCenter(12, 7);
    ambient.fSetHighlight(hovered.x, hovered.y);
    ambient.fShowHighlight();
    ambient.fSetCurrency(120);
    MRV::gFrameStep = 1.0f / 60.0f;
    for (int frame = 0; frame < 120; ++frame) {
      field.fUpdate();
      field.fDraw();  // the panels start their crossings while drawing
      ambient.fUpdate();
    }
    MRV::gFrameStep = 0.0f;
  }
};

void BM_BoardLookFrame(benchmark::State& state) {
  bench::BenchRenderer renderer(state);
  if (!renderer.fOk()) return;
  StagedLook look;
  if (!look.ok) return state.SkipWithError("no staged data: build the data_game target");
  auto board = std::make_unique<Board>(look);
  if (!board->ok) return state.SkipWithError("the board or its look did not load");
  int drawCalls = 0;
  for (auto _ : state) {
    renderer->fBeginFrame();
    board->fDraw();
    renderer->fEndFrame();
    drawCalls = renderer->fGetDrawCallCount();
  }
  state.counters["draw_calls"] = drawCalls;
  board.reset();
}
BENCHMARK(BM_BoardLookFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The same board as rectangles: 16 block tiles, 2 ruler bands with 21 ticks
// each, 2 bars, 400 cells, one rectangle per clue number, 8 frame pieces,
// 6 mistake slots and 3 counter digits.
void BM_PlainRectanglesFrame(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* plain = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!plain) {
    if (surface) SDL_FreeSurface(surface);
    return state.SkipWithError("no software renderer");
  }
  std::vector<SDL_Rect> rects;
  for (int b = 0; b < 16; ++b) rects.push_back({272 + (b % 4) * 120, 160 + (b / 4) * 120, 120, 120});
  for (int ruler = 0; ruler < 2; ++ruler) {
    rects.push_back(ruler == 0 ? SDL_Rect{272, 30, 480, 130} : SDL_Rect{142, 160, 130, 480});
    for (int i = 0; i <= kSize; ++i)
      rects.push_back(ruler == 0 ? SDL_Rect{271 + 24 * i, 144, 2, 16} : SDL_Rect{256, 159 + 24 * i, 16, 2});
  }
  rects.push_back({272, 448, 480, 24});
  rects.push_back({440, 160, 24, 480});
  for (int cell = 0; cell < kSize * kSize; ++cell)
    rects.push_back({272 + (cell % kSize) * 24, 160 + (cell / kSize) * 24, 24, 24});
  for (int number = 0; number < 2 * kSize * 3; ++number)
    rects.push_back({250 - (number % 3) * 20, 165 + (number / 3) * 12, 10, 14});
  for (int piece = 0; piece < 8; ++piece)
    rects.push_back({264 + (piece % 3) * 240, 152 + (piece / 3) * 240, 16, 16});
  for (int slot = 0; slot < 6; ++slot) rects.push_back({460 + slot * 46, 716, 40, 40});
  for (int digit = 0; digit < 3; ++digit) rects.push_back({960 + digit * 12, 30, 10, 20});
  for (auto _ : state) {
    SDL_SetRenderDrawColor(plain, 0x44, 0x44, 0x44, 0xff);
    SDL_RenderClear(plain);
    for (size_t i = 0; i < rects.size(); ++i) {
      SDL_SetRenderDrawColor(plain, static_cast<Uint8>(i * 37), static_cast<Uint8>(i * 11), 0x80, 0xff);
      SDL_RenderFillRect(plain, &rects[i]);
    }
    SDL_RenderPresent(plain);
  }
  state.counters["rectangles"] = static_cast<double>(rects.size());
  SDL_DestroyRenderer(plain);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_PlainRectanglesFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
