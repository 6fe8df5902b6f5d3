#pragma once

// The players-file fuzz check shared by the framework's and the game's
// profiles: parsing never holds more players than the bytes can, each player
// passes `check` and holds no negative item count, and the players read,
// written back out, parse whole again into the same bytes.
#include "framework/G_BINARY_FILE.h"
#include "framework/G_PLAYER_LIST.h"
#include "framework/gPlayer.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// Reads the item counts back from the profile's base record as it writes it:
// whatever the file held, none is negative.
inline void fCheckItemCounts(const MRV_GF::gPlayer& player) {
  MRV_GF::G_BINARY_FILE file;
  file.fOpenMemory();
  player.MRV_GF::gPlayer::fWriteBinary(file);
  file.fOpenMemory(file.fGetMemory());
  std::string text;
  float volume = 0.0f;
  bool flag = false;
  std::uint32_t count = 0;
  file.fReadString(text);
  file.fReadFloat(volume);
  file.fReadFloat(volume);
  file.fReadBool(flag);
  file.fReadBool(flag);
  file.fReadUInt(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    int value = 0;
    file.fReadString(text);
    file.fReadInt(value);
    if (!file.fIsGood() || value < 0) std::abort();
  }
}

template <class T, class Check>
void fFuzzPlayersFile(const uint8_t* data, size_t size, Check check) {
  using List = MRV_GF::G_PLAYER_LIST<T>;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  typename List::sImage image = List::fParse(bytes);
  if (image.players.size() * T::kMinRecordSize > size) std::abort();
  for (const auto& player : image.players) {
    fCheckItemCounts(*player);
    check(*player);
  }
  List list;
  list.fTake(std::move(image));
  const std::string again = list.fSerialize();
  typename List::sImage reread = List::fParse(again);
  if (!reread.whole) std::abort();
  List second;
  second.fTake(std::move(reread));
  if (second.fSerialize() != again) std::abort();
}
