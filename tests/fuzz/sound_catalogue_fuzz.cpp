// libFuzzer target: any bytes as the sound catalogue ("sound.xml"): every
// group is read, its sounds are loaded (each Ogg file it names exists, a small
// sound of ours), played, delayed, measured, turned up and down, run as a
// playlist and given back, without crashing or leaking.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/MC_TIMER.h"
#include "framework/G_SOUND_GROUPS.h"
#include "tests/fuzz/support/FuzzGameData.h"
#include "tests/fuzz/support/FuzzRepository.h"
#include "tests/fuzz/support/FuzzTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  FuzzRepository repository(document);
  MRV_GF::G_SOUND_GROUPS groups;
  const pugi::xml_node sound = document.child("sound");
  groups.fLoad(sound);
  MRV::gFrameStep = 0.25f;
  for (pugi::xml_node element : sound.children()) {
    const std::string group = element.attribute("name").value();
    groups.fLoadGroup(group);
    groups.fSetVolume(group, static_cast<float>(size % 250) - 50.0f);
    for (pugi::xml_node record : element.children()) {
      const std::string name = record.attribute("name").value();
      groups.fPlay(group, name);
      groups.fPlayDelayed(group, name, 0.5f);
      groups.fGetLength(group, name);
    }
    groups.fStartPlaylist(group, 0.5f);
    for (int frame = 0; frame < 4; ++frame) groups.fUpdate();
    groups.fUnloadGroup(group);
    groups.fClearGroup(group);
  }
  MRV::gFrameStep = 0.0f;
  return 0;
}
