/*
 * Owns one G_SOUND_GROUP per name and hands lookups, loading, playing and volume to the named
 * group. A missing group gives -1, or 0 from fClearGroup. fStartPlaylist resets one interval and
 * one elapsed time that every group shares, and fUpdate, called each frame, adds the frame step.
 * Once the interval is reached, each group whose playlist is on gets a chance to move on.
 */
#include "framework/G_SOUND_GROUPS.h"

#include "engine/platform/MC_TIMER.h"
#include "engine/sound/MC_SOUND.h"
#include "framework/G_XML_SIBLINGS.h"

namespace MRV_GF {

G_SOUND_GROUPS::~G_SOUND_GROUPS() = default;

bool G_SOUND_GROUPS::fLoad(pugi::xml_node sound) {
  for (pugi::xml_node element = fFirstElement(sound); element; element = fNextElement(element)) {
    auto group = std::make_unique<G_SOUND_GROUP>();
    group->fRead(element);
    // Repeating a group name replaces the earlier group, whose destructor gives back its loaded
    // sounds; an element without a name is stored under the empty name.
    groups[element.attribute("name").as_string()] = std::move(group);
  }
  return true;
}

G_SOUND_GROUP* G_SOUND_GROUPS::fFindGroup(const std::string& group) const {
  const auto found = groups.find(group);
  return found == groups.end() ? nullptr : found->second.get();
}

G_SOUND_RECORD* G_SOUND_GROUPS::fFindRecord(const std::string& group, const std::string& name) const {
  const G_SOUND_GROUP* found = fFindGroup(group);
  return found ? found->fFind(name) : nullptr;
}

void G_SOUND_GROUPS::fLoadGroup(const std::string& group) {
  if (G_SOUND_GROUP* found = fFindGroup(group)) found->fLoad();
}

void G_SOUND_GROUPS::fUnloadGroup(const std::string& group) {
  if (G_SOUND_GROUP* found = fFindGroup(group)) found->fUnload();
}

int G_SOUND_GROUPS::fClearGroup(const std::string& group) {
  G_SOUND_GROUP* found = fFindGroup(group);
  if (!found) return 0;
  found->fClear();
  return 1;
}

int G_SOUND_GROUPS::fPlay(const std::string& group, const std::string& name) {
  return fPlayDelayed(group, name, 0.0f);
}

int G_SOUND_GROUPS::fPlayDelayed(const std::string& group, const std::string& name, float delay) {
  G_SOUND_GROUP* found = fFindGroup(group);
  // A name the group lacks gives fPlay a null record, and fPlay answers -1.
  return found ? found->fPlay(found->fFind(name), delay) : -1;
}

int G_SOUND_GROUPS::fSetVolume(const std::string& group, float percent) {
  G_SOUND_GROUP* found = fFindGroup(group);
  if (!found) return -1;
  found->fSetVolume(percent);
  return 1;
}

int G_SOUND_GROUPS::fStartPlaylist(const std::string& group, float interval) {
  // This is set before the group lookup, so fUpdate keeps counting even after a -1. The interval
  // is shared, so starting another group's playlist resets the timing for all groups.
  playlistOn = true;
  G_SOUND_GROUP* found = fFindGroup(group);
  if (!found) return -1;
  playlistInterval = interval;
  playlistElapsed = 0.0f;
  return found->fStartPlaylist() ? 1 : -1;
}

void G_SOUND_GROUPS::fUpdate() {
  if (!playlistOn) return;
  // With an interval of 1.0 and a step of about 0.016, the playlists are checked roughly every 63
  // frames.
  playlistElapsed += MRV::gFrameStep.load();
  if (playlistElapsed < playlistInterval) return;
  playlistElapsed = 0.0f;
  // Each group still checks its current sound and moves on only when it has stopped.
  for (auto& [name, group] : groups)
    if (group->fIsPlaylistOn()) group->fAdvancePlaylist();
}

float G_SOUND_GROUPS::fGetLength(const std::string& group, const std::string& name) const {
  const G_SOUND_RECORD* record = fFindRecord(group, name);
  return record && record->sound ? record->sound->fGetTotalTime() : 0.0f;
}

}  // namespace MRV_GF
