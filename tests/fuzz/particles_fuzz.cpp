// libFuzzer target: any document read as a particle effect description sets up a
// system that emits and moves its particles for a few frames and writes itself
// back, without undefined arithmetic on the file's numbers.
#include "engine/core/MS_POINT2I.h"
#include "engine/objects/MC_PARTICLE_SYSTEM_EX.h"
#include "engine/objects/MR_PARTICLES_XML.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/render/MC_TEXTURE.h"

#include <pugixml.hpp>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  static MRV::MC_TEXTURE texture(nullptr, MRV::MS_POINT2I(16, 16));
  MRV::MC_PARTICLE_SYSTEM_EX system(&texture, nullptr);
  MRV_GF::fReadParticlesXml(&system, document.first_child(), MRV::MS_POINT2I(1024, 768));
  if (system.fGetMaximum() > 2000)
    system.fSetMaximum(2000);  // the fuzzer looks for faults, not for long runs
  MRV::gFrameStep = 0.05f;
  system.fEmitCount(8);
  for (int frame = 0; frame < 8; ++frame) system.fUpdate();
  MRV::gFrameStep = 0.0f;
  pugi::xml_document written;
  MRV_GF::fWriteParticlesXml(&system, written, "t");
  return 0;
}
