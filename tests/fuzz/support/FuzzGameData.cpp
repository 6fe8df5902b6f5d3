/*
 * Copies the game's configuration files and the other and GameProcess source folders into the fuzz
 * file tree, once per process, and reads any source file as raw bytes.
 */
#include "tests/fuzz/support/FuzzGameData.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/support/FuzzTree.h"

namespace fuzzdata {

namespace {

namespace fs = std::filesystem;

// Every file of the source folder into the resource folder.
void fCopyFolder(const std::string& source, const std::string& target) {
  std::error_code error;
  // The error_code overload makes a missing source folder give an empty loop instead of throwing,
  // so nothing is copied.
  for (const auto& entry : fs::directory_iterator(fs::path(NONOGRAM_SOURCE_DIR) / source, error)) {
    if (entry.is_regular_file())
      FuzzTree::fGet().fWrite(target + "/" + entry.path().filename().string(),
                              fReadSource(source + "/" + entry.path().filename().string()));
  }
}

}  // namespace

std::string fReadSource(const std::string& path) {
  // Opened in binary so bytes arrive unchanged; a stream that fails to open reads nothing, giving
  // an empty string.
  std::ifstream file(fs::path(NONOGRAM_SOURCE_DIR) / path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void fStage() {
  static bool staged = false;
  if (staged) return;
  staged = true;
  FuzzTree& tree = FuzzTree::fGet();
  tree.fWrite("game.xml", fReadSource("data/config/game.xml"));
  tree.fWrite("data/data.xml", fReadSource("data/config/data.xml"));
  tree.fWrite("data/en/strings.xml", "<Workbook/>");
  fCopyFolder("data/other", kOtherFolder);
  fCopyFolder("data/GameProcess", kLookFolder);
}

}  // namespace fuzzdata
