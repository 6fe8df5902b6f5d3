#pragma once
#include "tools/levels/PackSource.h"

#include <string>
#include <vector>

namespace levelkit {

// Cell types of the level file's "gElements".
constexpr int kTypeFilled = 100;
constexpr int kTypeEmpty = 101;
constexpr int kTypeGiven = 103;

// Resource names of the board pictures every level uses.
constexpr const char* kBoardImageGroup = "data/share/image/game";

// The level file: "settings" with the geometry and the four board sprites, "gElements"
// with one child per cell, row-major.
std::string fLevelXml(const Level& level);

// The "packs" element of the player template: one "pack" per pack, one "level" per level
// with its id and file; only the first level of the first pack starts unlocked.
std::string fPacksXml(const std::vector<Pack>& packs);

}  // namespace levelkit
