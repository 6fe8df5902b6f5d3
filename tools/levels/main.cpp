// levelgen: turns pack sources (ASCII pictures) into the game's level files after proving
// that every level has one solution that line logic finds without guessing, and sizes and
// places every board for the game screen with the clue look the game prints with.
//
//   levelgen --look <numbers.xml> --fonts <staged font folder> [--tutorial <tutorial.xml>]
//            --out <Resources folder> [--packs <packs.xml>] [--cell-sizes <file>] <pack source>...
//   levelgen --look ... --fonts ... --check <pack source>...   (report only, writes nothing)
#include "tools/levels/BoardPlan.h"
#include "tools/levels/LevelRules.h"
#include "tools/levels/LevelWriter.h"
#include "tools/levels/PackSource.h"
#include "tools/ToolUsage.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace levelkit;

namespace {

const char* const kUsage =
    "levelgen --look NUMBERS.xml --fonts DIR [--tutorial FILE] (--out DIR [--packs FILE] [--cell-sizes FILE] "
    "| --check) PACK...";

struct Options {
  std::string out;
  std::string packsXml;
  std::string look;
  std::string fonts;
  std::string tutorial;
  std::string cellSizes;
  bool check = false;
  std::vector<std::string> sources;
};

Options fParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc)
      options.out = argv[++i];
    else if (arg == "--packs" && i + 1 < argc)
      options.packsXml = argv[++i];
    else if (arg == "--look" && i + 1 < argc)
      options.look = argv[++i];
    else if (arg == "--fonts" && i + 1 < argc)
      options.fonts = argv[++i];
    else if (arg == "--tutorial" && i + 1 < argc)
      options.tutorial = argv[++i];
    else if (arg == "--cell-sizes" && i + 1 < argc)
      options.cellSizes = argv[++i];
    else if (arg == "--check")
      options.check = true;
    else if (!arg.empty() && arg[0] == '-')
      throw std::runtime_error("unknown option " + arg);
    else
      options.sources.push_back(arg);
  }
  if (options.sources.empty() || (options.out.empty() && !options.check) || options.look.empty() ||
      options.fonts.empty())
    throw std::runtime_error(std::string("usage: ") + kUsage);
  return options;
}

// Writes a file only when its bytes change, so that rebuilding keeps the time stamps.
void fWriteFile(const fs::path& path, const std::string& bytes) {
  std::ifstream old(path, std::ios::binary);
  if (old) {
    std::string current((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (current == bytes) return;
  }
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Gives every level its cell size and place; one message per level that fits nowhere.
std::vector<std::string> fPlanPacks(std::vector<Pack>& packs, const ClueLook& look,
                                    const std::set<int>& taught) {
  std::vector<std::string> errors;
  for (Pack& pack : packs) {
    for (Level& level : pack.levels) {
      const BoardPlan plan = fPlanBoard(level, look, fGameScreen(), taught.count(level.id) != 0);
      if (!plan.placed) {
        errors.push_back(level.source + ": level '" + level.name + "': " + plan.why);
        continue;
      }
      level.cell = plan.at.cell;
      level.positionX = plan.at.x;
      level.positionY = plan.at.y;
    }
  }
  return errors;
}

// One line per cell size the levels use, for the image generator's board pictures.
std::string fCellSizes(const std::vector<Pack>& packs) {
  std::set<int> sizes;
  for (const Pack& pack : packs) {
    for (const Level& level : pack.levels) sizes.insert(level.cell);
  }
  std::string text;
  for (int size : sizes) text += std::to_string(size) + "\n";
  return text;
}

void fReport(const std::vector<Pack>& packs, const std::vector<Proof>& proofs) {
  std::vector<std::pair<std::string, std::set<int>>> sizes;  // in order of first appearance
  double slowest = 0;
  std::string slowestName;
  size_t i = 0;
  for (const Pack& pack : packs) {
    for (const Level& level : pack.levels) {
      const std::string size = std::to_string(level.columns) + "x" + std::to_string(level.rows);
      auto found =
          std::find_if(sizes.begin(), sizes.end(), [&](const auto& entry) { return entry.first == size; });
      if (found == sizes.end()) found = sizes.insert(sizes.end(), {size, {}});
      found->second.insert(level.cell);
      if (proofs[i].milliseconds > slowest) {
        slowest = proofs[i].milliseconds;
        slowestName = level.name;
      }
      ++i;
    }
  }
  std::printf("levelgen: %zu levels in %zu packs;", i, packs.size());
  for (const auto& [size, cells] : sizes)
    std::printf(" %s in cells of %d..%d px;", size.c_str(), *cells.begin(), *cells.rbegin());
  std::printf(" slowest proof %.3f ms (%s)\n", slowest, slowestName.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const int answered = tool_usage::fAnswerOptions(
      argc, argv, "levelgen", kUsage,
      {{"--out", "--packs", "--look", "--fonts", "--tutorial", "--cell-sizes"}, {"--check"}});
  if (answered >= 0) return answered;
  try {
    const Options options = fParseArguments(argc, argv);
    std::vector<Pack> packs;
    for (const std::string& source : options.sources) packs.push_back(fReadPackFile(source));
    std::vector<Proof> proofs;
    std::vector<std::string> errors = fCheckPacks(packs, &proofs);
    if (errors.empty())
      errors = fPlanPacks(packs, fReadClueLookFiles(options.look, options.fonts),
                          options.tutorial.empty() ? std::set<int>() : fReadTutorialLevels(options.tutorial));
    for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
    if (!errors.empty()) return 1;
    fReport(packs, proofs);
    if (options.check) return 0;
    for (const Pack& pack : packs) {
      for (const Level& level : pack.levels)
        fWriteFile(fs::path(options.out) / pack.folder / level.file, fLevelXml(level));
    }
    if (!options.packsXml.empty()) fWriteFile(options.packsXml, fPacksXml(packs));
    if (!options.cellSizes.empty()) fWriteFile(options.cellSizes, fCellSizes(packs));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "levelgen: %s\n", error.what());
    return 1;
  }
}
