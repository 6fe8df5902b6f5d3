#include "framework/G_SOUND_GROUP.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/sound/MC_SOUND.h"
#include "framework/G_XML_SIBLINGS.h"
#include "framework/G_XML_VALUES.h"

namespace MRV_GF {

G_SOUND_GROUP::~G_SOUND_GROUP() { fUnload(); }

void G_SOUND_GROUP::fRead(pugi::xml_node element) {
  for (pugi::xml_node child = fFirstElement(element); child; child = fNextElement(child)) {
    auto record = std::make_unique<G_SOUND_RECORD>();
    record->name = child.attribute("name").as_string();
    record->path = child.attribute("path").as_string();
    record->looped = child.attribute("looped").as_bool();
    record->streamed = child.attribute("streamed").as_bool();
    record->cnt_buffers = fXmlBoundedInt(child, "cnt_buffers", 0, MRV::kLargestDataCount, 0, "sound group");
    std::unique_ptr<G_SOUND_RECORD>& slot = sounds[record->name];
    if (slot && slot->sound && MRV::mcREPOSITORY) MRV::mcREPOSITORY->fReleaseSound(slot->sound);
    slot = std::move(record);
  }
}

G_SOUND_RECORD* G_SOUND_GROUP::fFind(const std::string& name) const {
  const auto found = sounds.find(name);
  return found == sounds.end() ? nullptr : found->second.get();
}

void G_SOUND_GROUP::fLoad() {
  if (!MRV::mcREPOSITORY) return;
  for (auto& [name, record] : sounds)
    if (!record->sound)
      record->sound = MRV::mcREPOSITORY->fGetSound(record->path, record->cnt_buffers, record->streamed);
}

// Releasing only counts down; the repository's collection takes a sound out of
// the sound thread's list under the engine's lock before it frees it.
void G_SOUND_GROUP::fUnload() {
  for (auto& [name, record] : sounds) {
    if (record->sound && MRV::mcREPOSITORY) MRV::mcREPOSITORY->fReleaseSound(record->sound);
    record->sound = nullptr;
  }
}

void G_SOUND_GROUP::fClear() {
  fUnload();
  sounds.clear();
  current = sounds.end();
}

// The gain is set on the sound before it starts, so it never begins at another
// level; the engine applies it to the source under its lock.
int G_SOUND_GROUP::fPlay(G_SOUND_RECORD* record, float delay) {
  MRV::MC_SOUND* sound = record ? record->sound : nullptr;
  if (!sound || !sound->fHasContext()) return -1;
  if (volume <= 0.0f) return 1;
  sound->fSetGain(volume);
  if (delay > 0.0f)
    sound->fPlay(delay);
  else
    sound->fRestart();
  return 1;
}

void G_SOUND_GROUP::fSetVolume(float percent) {
  const float gain = percent / 100.0f;
  volume = std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
  for (auto& [name, record] : sounds)
    if (record->sound) record->sound->fSetGain(volume);
}

bool G_SOUND_GROUP::fStartPlaylist() {
  if (sounds.empty()) return false;
  current = sounds.begin();
  fPlay(current->second.get(), 0.0f);
  playlistOn = true;
  return true;
}

// A record without a loaded sound counts as not playing.
void G_SOUND_GROUP::fAdvancePlaylist() {
  if (sounds.empty()) return;
  if (current != sounds.end() && current->second->sound && current->second->sound->fGetPlaying()) return;
  if (current == sounds.end() || ++current == sounds.end()) current = sounds.begin();
  fPlay(current->second.get(), 0.0f);
}

const G_SOUND_RECORD* G_SOUND_GROUP::fGetCurrent() const {
  return current == sounds.end() ? nullptr : current->second.get();
}

}  // namespace MRV_GF
