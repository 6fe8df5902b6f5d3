// libFuzzer target: any bytes as "resource_list.xml": every folder or archive
// it lists is registered or skipped, and unregistered again at exit, without
// crashing and without a group outside the resource root.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/resources/G_FILE_SYSTEM.h"
#include "game/app/GameConfig.h"
#include "tests/fuzz/support/FuzzGameData.h"
#include "tests/fuzz/support/FuzzRepository.h"
#include "tests/fuzz/support/FuzzTree.h"

namespace {
const std::string kListName = std::string(fuzzdata::kOtherFolder) + " resource_list.xml";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzdata::fStage();
  FuzzTree::fGet().fWrite(std::string(fuzzdata::kOtherFolder) + "/resource_list.xml", data, size);
  FuzzRepository repository(pugi::xml_node(), {"data", fuzzdata::kOtherFolder});
  if (!game::fLoadGameConfig("game.xml")) std::abort();
  game::fLoadResourceList(kListName);
  for (const std::string& group : game::fGetRegisteredGroups())
    if (!MRV::G_FILE_SYSTEM::fIsResourceName(group)) std::abort();
  game::fUnloadResources();
  return 0;
}
