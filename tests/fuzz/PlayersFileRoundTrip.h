#pragma once

// The players-file fuzz check shared by the framework's and the game's
// profiles: parsing never holds more players than the bytes can, each player
// passes `check`, and the players read, written back out, parse whole again
// into the same bytes.
#include "framework/G_PLAYER_LIST.h"

#include <cstdint>
#include <cstdlib>
#include <string>

template <class T, class Check>
void fFuzzPlayersFile(const uint8_t* data, size_t size, Check check) {
  using List = MRV_GF::G_PLAYER_LIST<T>;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  typename List::sImage image = List::fParse(bytes);
  if (image.players.size() * T::kMinRecordSize > size) std::abort();
  for (const auto& player : image.players) check(*player);
  List list;
  list.fTake(std::move(image));
  const std::string again = list.fSerialize();
  typename List::sImage reread = List::fParse(again);
  if (!reread.whole) std::abort();
  List second;
  second.fTake(std::move(reread));
  if (second.fSerialize() != again) std::abort();
}
