// levelgen: turns pack sources (ASCII pictures) into the game's level files after proving
// that every level has one solution that line logic finds without guessing.
//
//   levelgen --out <Resources folder> [--packs <packs.xml>] <pack source>...
//   levelgen --check <pack source>...      (proof and report only, writes nothing)
#include "tools/levels/LevelRules.h"
#include "tools/levels/LevelWriter.h"
#include "tools/levels/PackSource.h"
#include "tools/ToolUsage.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace levelkit;

namespace {

const char* const kUsage = "levelgen (--out DIR [--packs FILE] | --check) PACK...";

struct Options {
  std::string out;
  std::string packsXml;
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
    else if (arg == "--check")
      options.check = true;
    else if (!arg.empty() && arg[0] == '-')
      throw std::runtime_error("unknown option " + arg);
    else
      options.sources.push_back(arg);
  }
  if (options.sources.empty() || (options.out.empty() && !options.check))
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

void fReport(const std::vector<Pack>& packs, const std::vector<Proof>& proofs) {
  std::vector<std::pair<std::string, int>> sizes;  // in order of first appearance
  double slowest = 0;
  std::string slowestName;
  size_t i = 0;
  for (const Pack& pack : packs) {
    for (const Level& level : pack.levels) {
      const std::string size = std::to_string(level.columns) + "x" + std::to_string(level.rows);
      auto found =
          std::find_if(sizes.begin(), sizes.end(), [&](const auto& entry) { return entry.first == size; });
      if (found == sizes.end())
        sizes.emplace_back(size, 1);
      else
        ++found->second;
      if (proofs[i].milliseconds > slowest) {
        slowest = proofs[i].milliseconds;
        slowestName = level.name;
      }
      ++i;
    }
  }
  std::printf("levelgen: %zu levels in %zu packs;", i, packs.size());
  for (const auto& [size, count] : sizes) std::printf(" %d of %s;", count, size.c_str());
  std::printf(" slowest proof %.3f ms (%s)\n", slowest, slowestName.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const int answered =
      tool_usage::fAnswerOptions(argc, argv, "levelgen", kUsage, {{"--out", "--packs"}, {"--check"}});
  if (answered >= 0) return answered;
  try {
    const Options options = fParseArguments(argc, argv);
    std::vector<Pack> packs;
    for (const std::string& source : options.sources) packs.push_back(fReadPackFile(source));
    std::vector<Proof> proofs;
    const std::vector<std::string> errors = fCheckPacks(packs, &proofs);
    for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
    if (!errors.empty()) return 1;
    fReport(packs, proofs);
    if (options.check) return 0;
    for (const Pack& pack : packs) {
      for (const Level& level : pack.levels)
        fWriteFile(fs::path(options.out) / pack.folder / level.file, fLevelXml(level));
    }
    if (!options.packsXml.empty()) fWriteFile(options.packsXml, fPacksXml(packs));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "levelgen: %s\n", error.what());
    return 1;
  }
}
