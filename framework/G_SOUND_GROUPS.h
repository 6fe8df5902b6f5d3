#pragma once

#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "framework/G_SOUND_GROUP.h"

namespace MRV_GF {

// The game's sounds by group and name, read from the sound-groups file: a volume
// per group and playlists that advance once per interval. One instance, owned by
// the game's accessor; filled on the loader's worker thread, used on the main
// thread afterwards. Owns its groups.
class G_SOUND_GROUPS {
 public:
  G_SOUND_GROUPS() = default;
  ~G_SOUND_GROUPS();
  G_SOUND_GROUPS(const G_SOUND_GROUPS&) = delete;
  G_SOUND_GROUPS& operator=(const G_SOUND_GROUPS&) = delete;

  // One group per child element of "sound" (a later name replaces an earlier
  // group), one record per child of a group; nothing is loaded yet. True.
  bool fLoad(pugi::xml_node sound);
  G_SOUND_GROUP* fFindGroup(const std::string& group) const;
  void fLoadGroup(const std::string& group);
  void fUnloadGroup(const std::string& group);
  // 1 after deleting every record of the group, 0 when there is no such group.
  int fClearGroup(const std::string& group);

  // -1 when the group or sound is missing, not loaded or cannot be heard for want
  // of a sound device; otherwise 1, having played nothing at volume 0.
  int fPlay(const std::string& group, const std::string& name);
  int fPlayDelayed(const std::string& group, const std::string& name, float delay);
  // -1 for a missing group, else 1.
  int fSetVolume(const std::string& group, float percent);
  // -1 for a missing or empty group, else 1 with its first sound playing.
  int fStartPlaylist(const std::string& group, float interval);
  // Once per frame: every interval, each running playlist moves on when its
  // current sound has ended.
  void fUpdate();
  // Seconds; 0 when the group or sound is missing or not loaded.
  float fGetLength(const std::string& group, const std::string& name) const;

 private:
  G_SOUND_RECORD* fFindRecord(const std::string& group, const std::string& name) const;

  std::map<std::string, std::unique_ptr<G_SOUND_GROUP>> groups;
  bool playlistOn = false;
  float playlistInterval = 1.0f;
  float playlistElapsed = 0.0f;
};

}  // namespace MRV_GF
