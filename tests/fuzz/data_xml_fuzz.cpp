// libFuzzer target: any bytes as "data/data.xml", the side bars' description:
// the bars are read, take their pictures, are drawn beside a wide desktop's
// picture and give their pictures back, without crashing or leaking.
// Pictures it names exist as stand-ins.
#include <pugixml.hpp>

#include <cstdint>

#include "game/app/DisplaySetup.h"
#include "game/app/GameConfig.h"
#include "tests/fuzz/support/FuzzRepository.h"
#include "tests/fuzz/support/FuzzTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTree::fGet().fWrite("data/data.xml", data, size);
  pugi::xml_document document;
  document.load_buffer(data, size);
  FuzzRepository repository(document, {"data"});
  game::fLoadEars();
  game::fSetFullscreen(true);
  game::fDrawEars();
  game::fSetFullscreen(false);
  game::fReleaseEars();
  return 0;
}
