#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "framework/G_BINARY_FILE.h"

namespace MRV_GF {

// The framework's player profile: name, volumes, tutorial and cursor flags and
// the named item counts. The game's profile derives from it, overrides the four
// record operations (calling these first) and appends its own data to both
// forms. Profiles are owned by the player list, or by whoever copied one.
class gPlayer {
 public:
  // The smallest binary record: empty name, no items. A derived profile that
  // appends data declares its own, larger value under the same name; the
  // player list bounds the player count of a file with it.
  static constexpr std::uint32_t kMinRecordSize = 4 + 4 + 4 + 1 + 1 + 4;
  // The smallest item: empty name and its count.
  static constexpr std::uint32_t kMinItemSize = 4 + 4;
  // A volume in percent, within the same limits in both stored forms: the
  // template refuses one outside them (the default stands in), the players
  // file brings it within them.
  static constexpr float kQuietest = 0.0f;
  static constexpr float kLoudest = 100.0f;
  static constexpr float kDefaultVolume = 50.0f;
  // How the XML form names a refused number: it is read from the player
  // template alone.
  static constexpr const char* kTemplateName = "player template";
  // How the binary form names a number it brings within its limits.
  static constexpr const char* kPlayersFileName = "players file";

  gPlayer() = default;
  explicit gPlayer(const std::wstring& name);
  // Reads the base XML form, so absent attributes give 0 and false.
  explicit gPlayer(pugi::xml_node node);
  gPlayer(const gPlayer&) = default;
  gPlayer& operator=(const gPlayer&) = default;
  // Virtual so the list may delete any profile through its own type.
  virtual ~gPlayer() = default;

  // Every attribute is assigned: an absent one gives 0, false or "". A
  // volume outside 0..100 is refused and the default used.
  virtual void fReadXml(pugi::xml_node node);
  virtual void fWriteXml(pugi::xml_node node) const;
  // True when the whole record was read; the stream is then still good.
  // Volumes that are not numbers become 50, the rest are clamped to 0..100
  // (named on stderr).
  virtual bool fReadBinary(G_BINARY_FILE& file);
  virtual void fWriteBinary(G_BINARY_FILE& file) const;

  std::wstring fGetName() const { return mName; }
  void fSetName(const std::wstring& name) { mName = name; }
  std::string fGetNameUtf8() const;

  float fGetSoundVolume() const { return mSoundVolume; }
  void fSetSoundVolume(float volume) { mSoundVolume = volume; }
  float fGetMusicVolume() const { return mMusicVolume; }
  void fSetMusicVolume(float volume) { mMusicVolume = volume; }
  bool fGetGameCursor() const { return mGameCursor; }
  void fSetGameCursor(bool on) { mGameCursor = on; }
  bool fGetPassedTutorial() const { return mPassedTutorial; }
  // The tutorial marks itself done when it finishes.
  void fSetPassedTutorial(bool passed) { mPassedTutorial = passed; }

  // 0 for a name not in the map, which stays unchanged.
  int fGetItemCount(const std::string& name) const;
  // A negative count is ignored, here and when a profile is read, so no
  // count is ever negative.
  void fSetItemCount(const std::string& name, int count);

 private:
  std::map<std::string, int> mItems;
  bool mPassedTutorial = false;
  float mSoundVolume = kDefaultVolume;
  float mMusicVolume = kDefaultVolume;
  bool mGameCursor = true;
  std::wstring mName;
};

}  // namespace MRV_GF
