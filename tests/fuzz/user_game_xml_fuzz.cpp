// libFuzzer target: any bytes as the user's own "game.xml" in the per-user
// folder: the full-screen setting is read (a damaged file means windowed)
// without crashing, and what is saved afterwards reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/G_PLAYERS_FILE.h"
#include "game/app/GameConfig.h"
#include "tests/fuzz/support/FuzzGameData.h"
#include "tests/fuzz/support/FuzzRepository.h"
#include "tests/fuzz/support/FuzzTree.h"

namespace {

// The game's own "game.xml" names the per-user folder, once per process.
std::string fUserFile() {
  static const std::string file = [] {
    fuzzdata::fStage();
    FuzzRepository repository(pugi::xml_node(), {"data", fuzzdata::kOtherFolder});
    // Held as the game's start holds it: the settings are saved only there.
    if (!game::fLoadGameConfig("game.xml") ||
        MRV_GF::G_PLAYERS_FILE::fHoldFolder(game::fGetUserFolder()) != MRV_GF::G_PLAYERS_FILE::HOLD_HELD)
      std::abort();
    game::fUnloadResources();
    return game::fGetUserFolder() + game::kUserConfigFile;
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fUserFile();
  FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) std::abort();
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  if (!game::fLoadUserConfig(game::kUserConfigFile)) std::abort();
  const bool fullscreen = game::fIsFullscreen();
  game::fSaveUserConfig();
  game::fSetFullscreen(!fullscreen);
  if (!game::fLoadUserConfig(game::kUserConfigFile) || game::fIsFullscreen() != fullscreen) std::abort();
  return 0;
}
