#pragma once

#include <string>

#include <pugixml.hpp>

namespace game {

// The selected edition: one packaging of the game, naming the data files the
// game loads and switching features on and off. One global record, filled at
// start-up from "editions.xml" and read through fGetEdition.
class PZ_EDITION {
 public:
  // False unless the element is named "edition" and holds every required
  // child; "leaderboard" is optional. Absent attributes give "" or false.
  bool fRead(pugi::xml_node element);

  int platform = 0;
  std::string scenes;
  std::string store;
  std::string tutorial;
  std::string trophies;
  std::string ad;
  std::string player;
  std::string leaderboard;
  std::string url_file;
  std::string exe_file;
  bool heart = false;
  bool pack_logic_stars = false;
  bool store_button = false;
  bool free = false;
  bool default_player = false;
};

}  // namespace game
