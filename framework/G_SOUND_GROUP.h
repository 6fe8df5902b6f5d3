#pragma once

#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "framework/G_SOUND_RECORD.h"

namespace MRV_GF {

// A named set of sounds sharing one volume, such as the game's "music" and
// "sounds", with a playlist that plays its sounds one after another in name
// order. Owned by G_SOUND_GROUPS.
class G_SOUND_GROUP {
 public:
  using SOUNDS = std::map<std::string, std::unique_ptr<G_SOUND_RECORD>>;

  G_SOUND_GROUP() = default;
  // Gives back the sounds still loaded.
  ~G_SOUND_GROUP();
  G_SOUND_GROUP(const G_SOUND_GROUP&) = delete;
  G_SOUND_GROUP& operator=(const G_SOUND_GROUP&) = delete;

  // Adds a record for every child element; a later name replaces an earlier one.
  void fRead(pugi::xml_node element);
  G_SOUND_RECORD* fFind(const std::string& name) const;
  // Takes a sound from the repository for every record that has none.
  void fLoad();
  // Gives every sound back to the repository; the records stay.
  void fUnload();
  // Deletes every record (their sounds given back first).
  void fClear();

  // Restarts the record's sound at the group's volume, or, at volume 0, plays
  // nothing. -1 when the sound is not loaded or no device can play it, else 1.
  int fPlay(G_SOUND_RECORD* record, float delay);
  // percent / 100, held to 0..1, applied at once to every sound holding a source.
  void fSetVolume(float percent);
  float fGetVolume() const { return volume; }

  // Starts the playlist at the first sound in name order; false when empty.
  bool fStartPlaylist();
  // Moves on to the next sound (after the last, the first) unless the current
  // one still plays.
  void fAdvancePlaylist();
  bool fIsPlaylistOn() const { return playlistOn; }
  const G_SOUND_RECORD* fGetCurrent() const;

  const SOUNDS& fGetSounds() const { return sounds; }

 private:
  SOUNDS sounds;
  float volume = 1.0f;
  bool playlistOn = false;
  SOUNDS::iterator current = sounds.end();
};

}  // namespace MRV_GF
