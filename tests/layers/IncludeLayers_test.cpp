// The sources keep the layer order: engine/core, engine/platform,
// engine/resources, engine/render and engine/sound side by side,
// engine/objects, engine/gui, engine/SERVICE, the framework, game/play (with
// its puzzle core, which includes only the engine's core), game/app,
// game/screens and the game's entry. A folder includes only from its own
// layer and the layers below it.
#include "tests/layers/IncludeLayers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ServiceTestFiles.h"

namespace {

std::vector<std::string> fDescribe(const layers::sReport& report) {
  std::vector<std::string> lines;
  for (const layers::sBreach& breach : report.breaches) lines.push_back(breach.fDescribe());
  return lines;
}

// A throw-away source tree: each file holds the given lines.
class SourceTree {
 public:
  SourceTree() : root(fMakeServiceTestFolder("layer-tree")) {}
  ~SourceTree() { std::filesystem::remove_all(root); }
  SourceTree(const SourceTree&) = delete;
  SourceTree& operator=(const SourceTree&) = delete;

  void fWrite(const std::string& name, const std::vector<std::string>& lines) {
    std::filesystem::create_directories((root / name).parent_path());
    std::ofstream out(root / name);
    for (const std::string& line : lines) out << line << "\n";
  }

  const std::filesystem::path root;
};

}  // namespace

TEST(IncludeLayers, EverySourceIncludesOnlyItsOwnLayerAndTheLayersBelow) {
  const layers::sReport report = layers::fCheckLayers(NONOGRAM_SOURCE_DIR);
  // The whole tree was read, not an empty folder.
  EXPECT_GT(report.filesRead, 400);
  EXPECT_GT(report.includesRead, 1000);
  std::string breaches;
  for (const std::string& line : fDescribe(report)) breaches += line + "\n";
  EXPECT_TRUE(report.breaches.empty()) << breaches;
}

// A small tree with one include of every kind that breaks the order, among
// includes that keep it: each breach is named by its file and line.
TEST(IncludeLayers, AnIncludeAgainstTheOrderIsNamedByItsFileAndLine) {
  SourceTree tree;
  tree.fWrite("engine/core/MS_A.h",
              {"#pragma once", "#include \"engine/core/MS_B.h\"", "#include \"framework/G_X.h\""});
  tree.fWrite("engine/render/MC_R.cpp",
              {"#include \"engine/resources/MC_F.h\"", "  #  include \"engine/sound/MC_S.h\""});
  tree.fWrite("engine/sound/MC_S.h", {"#include <vector>", "// #include \"game/app/X.h\""});
  tree.fWrite("framework/G_F.cpp",
              {"#include \"engine/SERVICE/MC_G.h\"", "#include \"game/play/core/PZ_C.h\""});
  tree.fWrite("game/play/core/PZ_C.cpp",
              {"#include \"game/play/core/PZ_C.h\"", "#include \"engine/core/MS_A.h\"",
               "#include \"engine/platform/MC_P.h\"", "#include \"game/play/PZ_P.h\""});
  tree.fWrite("game/play/PZ_P.cpp", {"#include \"game/play/core/PZ_C.h\"", "#include \"game/app/PZ_M.h\""});
  tree.fWrite("game/app/PZ_M.cpp", {"#include \"game/play/PZ_P.h\"", "#include \"game/screens/PZ_W.h\"",
                                    "#include \"tests/support/X.h\""});
  tree.fWrite("game/screens/PZ_W.cpp", {"#include \"game/app/PZ_M.h\"", "#include \"game/entry/E.h\""});
  tree.fWrite("game/entry/E.cpp", {"#include \"game/screens/PZ_W.h\"", "#include \"game/play/core/PZ_C.h\""});
  tree.fWrite("tools/T.cpp", {"#include \"game/entry/E.h\""});

  const layers::sReport report = layers::fCheckLayers(tree.root);
  EXPECT_EQ(report.filesRead, 9) << "tools lie outside the layers";
  std::vector<std::string> places;
  for (const layers::sBreach& breach : report.breaches)
    places.push_back(breach.file + ":" + std::to_string(breach.line) + " " + breach.included);
  EXPECT_EQ(places, (std::vector<std::string>{
                        "engine/core/MS_A.h:3 framework/G_X.h",
                        "engine/render/MC_R.cpp:2 engine/sound/MC_S.h",
                        "framework/G_F.cpp:2 game/play/core/PZ_C.h",
                        "game/app/PZ_M.cpp:2 game/screens/PZ_W.h",
                        "game/app/PZ_M.cpp:3 tests/support/X.h",
                        "game/play/PZ_P.cpp:2 game/app/PZ_M.h",
                        "game/play/core/PZ_C.cpp:3 engine/platform/MC_P.h",
                        "game/play/core/PZ_C.cpp:4 game/play/PZ_P.h",
                        "game/screens/PZ_W.cpp:2 game/entry/E.h",
                    }));
  const std::vector<std::string> told = fDescribe(report);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(
      told.front(),
      "engine/core/MS_A.h:3 includes \"framework/G_X.h\": engine/core may not include framework, which lies "
      "above it or beside it");
  EXPECT_EQ(
      told[4],
      "game/app/PZ_M.cpp:3 includes \"tests/support/X.h\": game/app may include only the layers' folders");
}
