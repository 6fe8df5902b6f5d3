// libFuzzer target: any bytes as the game's "game.xml", read at start-up with
// the game's own editions, side bars and resource list around it: the
// configuration is taken or refused, never crashes, and whatever it takes
// names a user folder that stays inside the user's data folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/app/GameConfig.h"
#include "tests/fuzz/support/FuzzGameData.h"
#include "tests/fuzz/support/FuzzRepository.h"
#include "tests/fuzz/support/FuzzTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzdata::fStage();
  FuzzTree::fGet().fWrite("game.xml", data, size);
  FuzzRepository repository(pugi::xml_node(), {"data", fuzzdata::kOtherFolder});
  if (game::fLoadGameConfig("game.xml")) {
    const std::string folder = game::fGetUserFolder();
    const std::string data_home = FuzzTree::fGet().fFolder().string() + "/";
    if (!folder.empty() &&
        (folder.compare(0, data_home.size(), data_home) != 0 || folder.find("/../") != std::string::npos ||
         folder.find("/./") != std::string::npos))
      std::abort();
    game::fLoadResourceList(std::string(fuzzdata::kOtherFolder) + " resource_list.xml");
  }
  game::fUnloadResources();
  return 0;
}
