#pragma once

// The layer order of the sources, and the checker that reads every
// #include "..." of a source tree's engine, framework and game folders and
// names each include that runs against it. Tools, tests and benchmarks lie
// outside the layers and may include anything.

// gcc 12 under -fsanitize=address,undefined -O2 warns that the std::function
// inside the regex automaton's states "may be used uninitialized" where a
// state is moved; it is not (a false positive inside libstdc++). The warning
// is off for <regex> and the headers it brings in first, so <regex> comes
// first here and this header first in its test.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace layers {

// A folder of sources and its place in the order: a folder includes from its
// own folder and from folders of a lower rank; render and sound share a rank
// and so include neither the other. A folder with a list of its own includes
// only from the folders listed (the puzzle core: the engine's value types).
struct sLayer {
  std::string folder;
  int rank;
  std::vector<std::string> onlyBelow;
};

inline const std::vector<sLayer>& fLayers() {
  static const std::vector<sLayer> layers = {
      {"engine/core", 0, {}},
      {"engine/platform", 1, {}},
      {"engine/resources", 2, {}},
      {"engine/render", 3, {}},
      {"engine/sound", 3, {}},
      {"engine/objects", 4, {}},
      {"engine/gui", 5, {}},
      {"engine/SERVICE", 6, {}},
      {"framework", 7, {}},
      {"game/play", 8, {}},
      {"game/play/core", 8, {"engine/core"}},
      {"game/app", 9, {}},
      {"game/screens", 10, {}},
      // The one place the game is put together.
      {"game/entry", 11, {}},
  };
  return layers;
}

// The layer a path (relative to the tree's root, with '/') lies in: the
// longest folder it starts with; null for none.
inline const sLayer* fLayerOf(const std::string& path) {
  const sLayer* found = nullptr;
  for (const sLayer& layer : fLayers()) {
    const std::string prefix = layer.folder + "/";
    if (path.compare(0, prefix.size(), prefix) == 0 &&
        (found == nullptr || layer.folder.size() > found->folder.size()))
      found = &layer;
  }
  return found;
}

// Whether a file of one layer may include a file of the other: its own
// folder, a folder within it (the puzzle core within play), or a lower rank,
// narrowed by the layer's own list.
inline bool fMayInclude(const sLayer& from, const sLayer& to) {
  if (from.folder == to.folder) return true;
  if (!from.onlyBelow.empty())
    return std::find(from.onlyBelow.begin(), from.onlyBelow.end(), to.folder) != from.onlyBelow.end();
  if (to.folder.compare(0, from.folder.size() + 1, from.folder + "/") == 0) return true;
  return to.rank < from.rank;
}

// One include that runs against the order.
struct sBreach {
  std::string file;
  int line;
  std::string included;

  std::string fDescribe() const {
    const sLayer* from = fLayerOf(file);
    const sLayer* to = fLayerOf(included);
    return file + ":" + std::to_string(line) + " includes \"" + included + "\": " + from->folder +
           (to == nullptr ? " may include only the layers' folders"
                          : " may not include " + to->folder + ", which lies above it or beside it");
  }
};

struct sReport {
  int filesRead = 0;
  int includesRead = 0;
  std::vector<sBreach> breaches;
};

// Every .h and .cpp under the root's engine, framework and game folders that
// lies in a layer, in name order, each quoted include checked.
inline sReport fCheckLayers(const std::filesystem::path& root) {
  sReport report;
  std::vector<std::filesystem::path> files;
  for (const char* top : {"engine", "framework", "game"}) {
    if (!std::filesystem::is_directory(root / top)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
        files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const std::filesystem::path& path : files) {
    const std::string name = path.lexically_relative(root).generic_string();
    const sLayer* from = fLayerOf(name);
    if (from == nullptr) continue;
    ++report.filesRead;
    std::ifstream in(path);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch match;
      if (!std::regex_search(text, match, include)) continue;
      ++report.includesRead;
      const std::string included = match[1].str();
      const sLayer* to = fLayerOf(included);
      if (to == nullptr || !fMayInclude(*from, *to)) report.breaches.push_back({name, line, included});
    }
  }
  return report;
}

}  // namespace layers
