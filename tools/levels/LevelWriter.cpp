#include "tools/levels/LevelWriter.h"

#include "tools/levels/LevelRules.h"

#include <pugixml.hpp>

#include <cstdio>
#include <sstream>

namespace levelkit {

namespace {

// Numbers are written as the game reads them, in the "C" locale: "%g" for floats.
std::string fFloats(float x, float y) {
  char text[64];
  std::snprintf(text, sizeof text, "%g %g", x, y);
  return text;
}

std::string fInts(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

void fAddSprite(pugi::xml_node settings, const char* name, const std::string& file, const char* hotSpot,
                const std::string& size) {
  pugi::xml_node sprite = settings.append_child(name);
  sprite.append_child("FILE").text() = (std::string(kBoardImageGroup) + " " + file).c_str();
  if (hotSpot) sprite.append_child("HOT_SPOT").text() = hotSpot;
  if (!size.empty()) sprite.append_child("SIZE").text() = size.c_str();
}

int fCellType(char mark) {
  if (mark == kMarkFilled) return kTypeFilled;
  return mark == kMarkGiven ? kTypeGiven : kTypeEmpty;
}

std::string fToText(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, " ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

}  // namespace

std::string fLevelXml(const Level& level) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("level");
  // The picture's name: the game names the picture with the text of its key.
  root.append_attribute("name") = level.name.c_str();
  pugi::xml_node settings = root.append_child("settings");
  const float cell = BoardRules::kCellSize;
  settings.append_attribute("elSize") = fFloats(cell, cell).c_str();
  settings.append_attribute("grid") = fInts(level.columns, level.rows).c_str();
  settings.append_attribute("block") = fInts(level.blockX, level.blockY).c_str();
  settings.append_attribute("shiftBlock") = fInts(BoardRules::kShiftBlock, BoardRules::kShiftBlock).c_str();
  settings.append_attribute("position") = fFloats(level.positionX, level.positionY).c_str();
  settings.append_attribute("bonuses") = std::to_string(level.bonuses).c_str();
  // The block tile covers its block plus the gap on each side.
  const int tileW = static_cast<int>(level.blockX * cell) - 2 * BoardRules::kShiftBlock;
  const int tileH = static_cast<int>(level.blockY * cell) - 2 * BoardRules::kShiftBlock;
  fAddSprite(settings, "block", "block" + std::to_string(level.blockX) + ".png", "HS_UL",
             fInts(tileW, tileH));
  fAddSprite(settings, "selection", "sel.png", nullptr, "");
  fAddSprite(settings, "selection_yes", "sel_yes.png", "HS_MID", "");
  fAddSprite(settings, "selection_no", "sel_no.png", "HS_MID", "");
  pugi::xml_node cells = root.append_child("gElements");
  for (char mark : level.cells) cells.append_child("c").append_attribute("type") = fCellType(mark);
  return fToText(doc);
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
      entry.append_attribute("lock") = first ? "false" : "true";
      entry.append_attribute("file") = level.file.c_str();
      first = false;
    }
  }
  return fToText(doc);
}

}  // namespace levelkit
