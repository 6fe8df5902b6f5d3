// libFuzzer target: any bytes as "editions.xml": the configured edition is
// selected or refused without crashing, and every element of the file read as
// an edition is taken or refused whole.
#include <pugixml.hpp>

#include <cstdint>

#include "game/app/GameConfig.h"
#include "game/app/PZ_EDITION.h"
#include "tests/fuzz/support/FuzzGameData.h"
#include "tests/fuzz/support/FuzzRepository.h"
#include "tests/fuzz/support/FuzzTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzdata::fStage();
  FuzzTree::fGet().fWrite(std::string(fuzzdata::kOtherFolder) + "/editions.xml", data, size);
  {
    FuzzRepository repository(pugi::xml_node(), {"data", fuzzdata::kOtherFolder});
    game::fLoadGameConfig("game.xml");
    game::fSelectEdition();
    game::fUnloadResources();
  }
  pugi::xml_document document;
  document.load_buffer(data, size);
  for (pugi::xml_node element : document.document_element().children()) {
    game::PZ_EDITION edition;
    edition.fRead(element);
  }
  return 0;
}
