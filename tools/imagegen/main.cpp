// imagegen: draws the game's visual kit, stages every picture where the game (or the
// archive tool, or the build of the program) expects it, packs the atlases (one with a
// font page the font tool has staged in <Resources>), and writes a list of the pictures
// and a contact sheet.
//
//   imagegen --out <Resources> --archive <archive staging> --program <program pictures>
//            --list <images.txt> --sheet <contact_sheet.png> --level-sheet <levels.png>
//            --cell-sizes <file> <pack source>...
#include "tools/ToolUsage.h"
#include "tools/levels/LevelRules.h"
#include "tools/imagegen/Atlas.h"
#include "tools/imagegen/Compose.h"
#include "tools/imagegen/Recipes.h"
#include "tools/levels/PackSource.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace fs = std::filesystem;
using namespace imagekit;

namespace {

const char* const kUsage =
    "imagegen --out DIR --archive DIR --program DIR [--list FILE] [--sheet FILE] [--level-sheet FILE] "
    "[--cell-sizes FILE] PACK...";

struct Options {
  std::string out, archive, program, list, sheet, levelSheet, cellSizes;
  std::vector<std::string> packs;
};

Options fParseArguments(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool value = i + 1 < argc;
    if (arg == "--out" && value)
      o.out = argv[++i];
    else if (arg == "--archive" && value)
      o.archive = argv[++i];
    else if (arg == "--program" && value)
      o.program = argv[++i];
    else if (arg == "--list" && value)
      o.list = argv[++i];
    else if (arg == "--sheet" && value)
      o.sheet = argv[++i];
    else if (arg == "--level-sheet" && value)
      o.levelSheet = argv[++i];
    else if (arg == "--cell-sizes" && value)
      o.cellSizes = argv[++i];
    else if (!arg.empty() && arg[0] == '-')
      throw std::runtime_error("unknown option " + arg);
    else
      o.packs.push_back(arg);
  }
  if (o.out.empty() || o.archive.empty() || o.program.empty() || o.packs.empty())
    throw std::runtime_error(std::string("usage: ") + kUsage);
  return o;
}

// Every level picture, pack by pack.
std::vector<std::vector<PuzzlePicture>> fLevelPictures(const std::vector<std::string>& sources) {
  std::vector<std::vector<PuzzlePicture>> packs;
  for (const std::string& source : sources) {
    packs.emplace_back();
    for (const levelkit::Level& level : levelkit::fReadPackFile(source).levels) {
      // Pictures larger than the boards the game shows are refused before drawing.
      const std::vector<std::string> refused = levelkit::fCheckBoardSize(level);
      if (!refused.empty()) throw std::runtime_error(refused.front());
      packs.back().push_back({level.name, level.columns, level.rows, level.cells});
    }
  }
  return packs;
}

// The second level of every pack: thumbnails and help pages draw these.
std::vector<PuzzlePicture> fKitPictures(const std::vector<std::vector<PuzzlePicture>>& packs) {
  std::vector<PuzzlePicture> pictures;
  for (const auto& pack : packs) {
    if (!pack.empty()) pictures.push_back(pack[pack.size() > 1 ? 1 : 0]);
  }
  if (pictures.size() < 2) throw std::runtime_error("need at least two packs for the thumbnails");
  return pictures;
}

// The cell sizes the level tool chose, one per line.
std::vector<int> fReadCellSizes(const std::string& path) {
  std::vector<int> sizes;
  if (path.empty()) return sizes;
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot read the cell sizes");
  for (int size = 0; in >> size;) {
    if (size < 1 || size > 256) throw std::runtime_error(path + ": cell size " + std::to_string(size));
    sizes.push_back(size);
  }
  return sizes;
}

// The folder a picture's own folder lies in.
const std::string& fRoot(Destination destination, const Options& options) {
  switch (destination) {
    case Destination::Archive:
      return options.archive;
    case Destination::Program:
      return options.program;
    case Destination::Resources:
      break;
  }
  return options.out;
}

// Writes only changed bytes, so that a rebuild keeps the time stamps.
void fWrite(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ifstream old(path, std::ios::binary);
  if (old && std::vector<std::uint8_t>(std::istreambuf_iterator<char>(old), {}) == bytes) return;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Every picture shrunk into a box with its name under it, on a checker board so that
// translucent parts show.
Canvas fContactSheet(const std::vector<std::pair<std::string, Canvas>>& pictures, int boxW, int boxH,
                     int columns) {
  const int labelH = 16;
  const int rows = int(pictures.size() + columns - 1) / columns;
  Canvas sheet(columns * boxW, rows * (boxH + labelH));
  sheet.fMap([](Rgba, int x, int y) { return ((x / 8 + y / 8) % 2) ? fHex(0xD0D0D0) : fHex(0xF0F0F0); });
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int x = int(i % columns) * boxW, y = int(i / columns) * (boxH + labelH);
    const Canvas thumb = fFit(pictures[i].second, boxW - 8, boxH - 6);
    sheet.fPaste(thumb, x + (boxW - thumb.fWidth()) / 2, y + 3 + (boxH - 6 - thumb.fHeight()) / 2);
    for (int j = 0; j < labelH; ++j) {
      for (int k = 0; k < boxW; ++k) sheet.fSet(x + k, y + boxH + j, fHex(0x263545));
    }
    fLabel(sheet, pictures[i].first, x + 4, y + boxH + 4, fHex(0xFFFFFF));
  }
  return sheet;
}

// An atlas of pictures drawn above and of font pages staged in the plain
// Resources, with its description, into the folder of its pictures (in the
// Resources, or in an archive's staging folder).
void fWriteAtlas(const AtlasRecipe& recipe, const std::map<std::string, Canvas>& drawn,
                 const Options& options, std::string& list) {
  std::vector<Atlas::Member> members;
  for (const std::string& font : recipe.fontPages)
    members.push_back(Atlas::Member::fFontPage(options.out, font));
  for (const std::string& file : recipe.files) {
    const auto found = drawn.find(recipe.folder + " " + file);
    if (found == drawn.end()) throw std::runtime_error("atlas " + recipe.texture + ": no picture " + file);
    members.push_back(Atlas::Member::fOf(file, found->second));
  }
  const Atlas atlas(members, recipe.maxWidth, recipe.orders);
  const fs::path folder = fs::path(fRoot(recipe.destination, options)) / recipe.folder;
  fWrite(folder / recipe.texture, atlas.fPng());
  const std::string description = atlas.fDescription(recipe.texture);
  fWrite(folder / recipe.description, std::vector<std::uint8_t>(description.begin(), description.end()));
  list += recipe.folder + " " + recipe.texture + " " + std::to_string(atlas.fWidth()) + "x" +
          std::to_string(atlas.fHeight()) + " atlas of " + std::to_string(members.size()) +
          " pictures, frames in " + recipe.description + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const int answered = tool_usage::fAnswerOptions(
      argc, argv, "imagegen", kUsage,
      {{"--out", "--archive", "--program", "--list", "--sheet", "--level-sheet", "--cell-sizes"}, {}});
  if (answered >= 0) return answered;
  try {
    const Options options = fParseArguments(argc, argv);
    std::string list;
    std::vector<std::pair<std::string, Canvas>> made;
    std::map<std::string, Canvas> drawn;
    const auto levels = fLevelPictures(options.packs);
    const std::vector<int> cellSizes = fReadCellSizes(options.cellSizes);
    const std::vector<PuzzlePicture> kit = fKitPictures(levels);
    std::vector<Recipe> recipes = fRecipes(kit);
    for (Recipe& board : fBoardRecipes(cellSizes)) recipes.push_back(std::move(board));
    for (const Recipe& recipe : recipes) {
      const Canvas canvas = recipe.make();
      if (canvas.fWidth() != recipe.width || canvas.fHeight() != recipe.height)
        throw std::runtime_error(recipe.file + " came out " + std::to_string(canvas.fWidth()) + "x" +
                                 std::to_string(canvas.fHeight()));
      fWrite(fs::path(fRoot(recipe.destination, options)) / recipe.folder / recipe.file, canvas.fPng());
      list += recipe.folder + " " + recipe.file + " " + std::to_string(recipe.width) + "x" +
              std::to_string(recipe.height) + " " + recipe.layout + "\n";
      made.emplace_back(recipe.file, canvas);
      drawn.emplace(recipe.folder + " " + recipe.file, canvas);
    }
    for (const AtlasRecipe& atlas : fAtlasRecipes(cellSizes, int(kit.size())))
      fWriteAtlas(atlas, drawn, options, list);
    if (!options.list.empty()) fWrite(options.list, std::vector<std::uint8_t>(list.begin(), list.end()));
    if (!options.sheet.empty()) fWrite(options.sheet, fContactSheet(made, 200, 150, 8).fPng());
    if (!options.levelSheet.empty()) {
      std::vector<std::pair<std::string, Canvas>> boards;
      for (size_t p = 0; p < levels.size(); ++p) {
        for (const PuzzlePicture& level : levels[p])
          boards.emplace_back("pack" + std::to_string(p + 1) + " " + level.name,
                              fBoardPicture(level, 160, 160, false));
      }
      fWrite(options.levelSheet, fContactSheet(boards, 168, 168, 12).fPng());
    }
    std::printf("imagegen: %zu pictures\n", made.size());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "imagegen: %s\n", error.what());
    return 1;
  }
}
