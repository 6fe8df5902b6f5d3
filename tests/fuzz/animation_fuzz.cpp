// libFuzzer target: any document read as a sprite animation description sets up
// an animation that plays for a number of frames without undefined arithmetic on
// the file's numbers.
#include "engine/objects/G_ANIMATION.h"
#include "engine/platform/MC_TIMER.h"

#include <pugixml.hpp>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  MRV_GF::G_ANIMATION animation;
  animation.fReadXml(document.first_child());
  MRV::gFrameStep = 0.5f;
  animation.fStart(0.0f);
  for (int frame = 0; frame < 64; ++frame) animation.fUpdate();
  MRV::gFrameStep = 0.0f;
  return 0;
}
