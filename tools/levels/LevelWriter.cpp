/*
 * Converts levels and packs to and from the game's XML with pugixml. fLevelXml writes a level's
 * settings, its four sprites with picture names derived from the cell size, and one element per
 * cell. fReadLevelXml reads that layout back into a Level and a Placement, collecting every
 * problem rather than stopping at the first. fPacksXml writes the pack list with lock flags, and
 * cell marks and numeric types are mapped both ways through shared constants.
 */
#include "tools/levels/LevelWriter.h"

#include "tools/levels/LevelRules.h"

#include <pugixml.hpp>

#include <cstdio>
#include <sstream>
#include <tuple>

namespace levelkit {

namespace {

// Numbers are written as the game reads them, in the "C" locale: "%g" for floats.
std::string fFloats(float x, float y) {
  char text[64];
  // For example, 12.5 and 3 are written "12.5 3", since %g drops trailing zeros.
  std::snprintf(text, sizeof text, "%g %g", x, y);
  return text;
}

std::string fInts(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// HOT_SPOT is written only for a non-null hotSpot and SIZE only for a non-empty size, so a sprite
// can carry its FILE alone.
void fAddSprite(pugi::xml_node settings, const char* name, const std::string& file, const char* hotSpot,
                const std::string& size) {
  pugi::xml_node sprite = settings.append_child(name);
  sprite.append_child("FILE").text() = (std::string(kBoardImageGroup) + " " + file).c_str();
  if (hotSpot) sprite.append_child("HOT_SPOT").text() = hotSpot;
  if (!size.empty()) sprite.append_child("SIZE").text() = size.c_str();
}

int fCellType(char mark) {
  if (mark == kMarkFilled) return kTypeFilled;
  // Any mark other than filled or given is written as an empty cell.
  return mark == kMarkGiven ? kTypeGiven : kTypeEmpty;
}

std::string fToText(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, " ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

}  // namespace

std::string fBlockPicture(int blockCells, int cell) {
  // For 5-cell blocks and 24-pixel cells this gives "block5_24.png", so each cell size names a
  // different picture.
  return "block" + std::to_string(blockCells) + "_" + std::to_string(cell) + ".png";
}

std::string fSelectionPicture(bool fill, int cell) {
  return std::string(fill ? "sel_yes_" : "sel_no_") + std::to_string(cell) + ".png";
}

std::string fLevelXml(const Level& level) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("level");
  // The picture's name: the game names the picture with the text of its key.
  root.append_attribute("name") = level.name.c_str();
  pugi::xml_node settings = root.append_child("settings");
  const int cell = level.cell;
  settings.append_attribute("elSize") = fInts(cell, cell).c_str();
  settings.append_attribute("grid") = fInts(level.columns, level.rows).c_str();
  settings.append_attribute("block") = fInts(level.blockX, level.blockY).c_str();
  settings.append_attribute("shiftBlock") = fInts(BoardRules::kShiftBlock, BoardRules::kShiftBlock).c_str();
  settings.append_attribute("position") = fFloats(level.positionX, level.positionY).c_str();
  settings.append_attribute("bonuses") = std::to_string(level.bonuses).c_str();
  // The block tile covers its block plus the gap on each side.
  const int tileW = level.blockX * cell - 2 * BoardRules::kShiftBlock;
  const int tileH = level.blockY * cell - 2 * BoardRules::kShiftBlock;
  fAddSprite(settings, "block", fBlockPicture(level.blockX, cell), "HS_UL", fInts(tileW, tileH));
  fAddSprite(settings, "selection", kSelectionPicture, nullptr, "");
  fAddSprite(settings, "selection_yes", fSelectionPicture(true, cell), "HS_MID", "");
  fAddSprite(settings, "selection_no", fSelectionPicture(false, cell), "HS_MID", "");
  pugi::xml_node cells = root.append_child("gElements");
  // One <c> per cell in the order of level.cells; fReadLevelXml rebuilds level.cells in this same
  // order.
  for (char mark : level.cells) cells.append_child("c").append_attribute("type") = fCellType(mark);
  return fToText(doc);
}

namespace {

// Whole numbers separated by blanks, or nothing when a word is not one.
std::vector<int> fWholeNumbers(const char* text) {
  std::vector<int> numbers;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    size_t used = 0;
    try {
      // std::stoi throws on a word with no leading number or one out of int range, and any such
      // word empties the whole answer.
      numbers.push_back(std::stoi(word, &used));
    } catch (...) {
      return {};
    }
    // A word with trailing characters such as "24px" is refused too, so "24 24" gives {24, 24} and
    // "24 x" gives nothing.
    if (used != word.size()) return {};
  }
  return numbers;
}

}  // namespace

std::vector<std::string> fReadLevelXml(const pugi::xml_node& root, Level& level, Placement& at) {
  std::vector<std::string> problems;
  const pugi::xml_node settings = root.child("settings");
  for (const char* attribute : {"elSize", "grid", "block", "shiftBlock", "position", "bonuses"}) {
    if (!settings.attribute(attribute)) problems.push_back(std::string("settings lacks ") + attribute);
  }
  for (const char* sprite : {"block", "selection", "selection_yes", "selection_no"}) {
    if (!settings.child(sprite)) problems.push_back(std::string("settings lacks <") + sprite + ">");
  }
  // A missing attribute reads as an empty value, which gives an empty list that fails the size
  // checks below.
  const std::vector<int> grid = fWholeNumbers(settings.attribute("grid").value());
  const std::vector<int> block = fWholeNumbers(settings.attribute("block").value());
  const std::vector<int> cell = fWholeNumbers(settings.attribute("elSize").value());
  const std::vector<int> shift = fWholeNumbers(settings.attribute("shiftBlock").value());
  if (grid.size() != 2 || block.size() != 2 || shift.size() != 2)
    problems.push_back("grid, block and shiftBlock need two whole numbers each");
  if (cell.size() != 2 || cell[0] != cell[1] || cell[0] < 1)
    problems.push_back("elSize needs one whole number of pixels twice");
  std::istringstream(settings.attribute("position").value()) >> level.positionX >> level.positionY;
  // Fields are assigned only from well-formed values; otherwise they keep what the caller's Level
  // already held.
  if (grid.size() == 2) std::tie(level.columns, level.rows) = std::tie(grid[0], grid[1]);
  if (block.size() == 2) std::tie(level.blockX, level.blockY) = std::tie(block[0], block[1]);
  level.bonuses = settings.attribute("bonuses").as_uint();
  level.cell = cell.size() == 2 ? cell[0] : 0;
  // The Placement takes the cell size, the position and the block shift; a malformed shift gives 0
  // on both axes.
  at = {level.cell, level.positionX, level.positionY, shift.size() == 2 ? shift[0] : 0,
        shift.size() == 2 ? shift[1] : 0};
  level.cells.clear();
  for (pugi::xml_node element : root.child("gElements").children()) {
    const int type = element.attribute("type").as_int();
    // An unknown type still adds a cell, as empty, so the cell count matches the number of
    // elements, and it is also reported.
    level.cells += type == kTypeFilled ? kMarkFilled : type == kTypeGiven ? kMarkGiven : kMarkEmpty;
    if (type != kTypeFilled && type != kTypeEmpty && type != kTypeGiven)
      problems.push_back("cell type " + std::to_string(type) + " is none of 100, 101, 103");
  }
  return problems;
}

std::string fPacksXml(const std::vector<Pack>& packs) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("packs");
  bool first = true;
  for (const Pack& pack : packs) {
    pugi::xml_node node = root.append_child("pack");
    node.append_attribute("id") = pack.id;
    for (const Level& level : pack.levels) {
      pugi::xml_node entry = node.append_child("level");
      entry.append_attribute("id") = level.id;
      // Only the first level of the first pack that has levels is unlocked; every later level,
      // including those opening other packs, is written locked.
      entry.append_attribute("lock") = first ? "false" : "true";
      entry.append_attribute("file") = level.file.c_str();
      first = false;
    }
  }
  return fToText(doc);
}

}  // namespace levelkit
