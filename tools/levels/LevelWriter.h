#pragma once
#include "tools/levels/BoardLayout.h"
#include "tools/levels/PackSource.h"

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace levelkit {

// Cell types of the level file's "gElements".
constexpr int kTypeFilled = 100;
constexpr int kTypeEmpty = 101;
constexpr int kTypeGiven = 103;

// The folder of the board pictures every level uses.
constexpr const char* kBoardImageGroup = "data/share/image/game";

// Board pictures drawn for one cell size, so that lines stay one pixel sharp: the block
// tile ("block5_48.png") and the stroke marks ("sel_yes_48.png", "sel_no_48.png").
std::string fBlockPicture(int blockCells, int cell);
std::string fSelectionPicture(bool fill, int cell);
constexpr const char* kSelectionPicture = "sel.png";  // required by the format, never drawn

// The level file: "settings" with the geometry (the level's planned cell size and centre)
// and the four board sprites, "gElements" with one child per cell, row-major.
std::string fLevelXml(const Level& level);

// A level file read back (its root element): the picture, grid, block and bonuses into
// `level`, the board's cell size, centre and block gap into `at`. Answers one message per
// thing the level tool would not have written (a missing attribute or picture, a pair
// that is not two numbers, a cell size that is not one whole number twice, a cell type
// other than 100, 101 and 103); `level` and `at` hold what could be read.
std::vector<std::string> fReadLevelXml(const pugi::xml_node& root, Level& level, Placement& at);

// The "packs" element of the player template: one "pack" per pack, one "level" per level
// with its id and file; only the first level of the first pack starts unlocked.
std::string fPacksXml(const std::vector<Pack>& packs);

}  // namespace levelkit
