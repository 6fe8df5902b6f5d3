/*
 * Fills the edition record from one "edition" element: it refuses any other element name or one
 * lacking a required child, then copies each data file's "file" attribute, the "param" text of the
 * url and exe entries, and each feature switch's "param" read as a boolean.
 */
#include "game/app/PZ_EDITION.h"

#include <cstring>

#include "engine/objects/G_TEXT_HELPERS.h"

namespace game {

namespace {

// "leaderboard" is not listed, so an edition without it still reads, with an empty leaderboard
// file.
constexpr const char* kRequired[] = {"scenes",       "store",    "tutorial", "trophies",
                                     "ad",           "platform", "heart",    "pack_logic_stars",
                                     "store_button", "player",   "free",     "default_player",
                                     "url_file",     "exe_file"};

std::string fFile(pugi::xml_node element, const char* child) {
  return element.child(child).attribute("file").value();
}

bool fParam(pugi::xml_node element, const char* child) {
  return element.child(child).attribute("param").as_bool();
}

}  // namespace

bool PZ_EDITION::fRead(pugi::xml_node element) {
  // Every check comes before any field is written, so a refused element leaves the record as it
  // was.
  if (std::strcmp(element.name(), "edition") != 0) return false;
  for (const char* child : kRequired)
    if (!element.child(child)) return false;
  platform = MRV_GF::fPlatformFromLetter(element.child("platform").attribute("type").value());
  scenes = fFile(element, "scenes");
  store = fFile(element, "store");
  tutorial = fFile(element, "tutorial");
  trophies = fFile(element, "trophies");
  ad = fFile(element, "ad");
  player = fFile(element, "player");
  leaderboard = fFile(element, "leaderboard");
  // These two take their "param" text, not a "file" attribute like the data files above.
  url_file = element.child("url_file").attribute("param").value();
  exe_file = element.child("exe_file").attribute("param").value();
  heart = fParam(element, "heart");
  pack_logic_stars = fParam(element, "pack_logic_stars");
  store_button = fParam(element, "store_button");
  free = fParam(element, "free");
  default_player = fParam(element, "default_player");
  return true;
}

}  // namespace game
