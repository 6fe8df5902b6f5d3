#pragma once

// Level files for the puzzle tests, written from pictures: each string is a
// row, X a filled cell, . an empty one, G a cell given from the start. The
// settings attributes default to a plain board and can be replaced one by one.

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace play_test {

using Attributes = std::map<std::string, std::string>;

inline const char* fCellType(char mark) { return mark == 'X' ? "100" : mark == 'G' ? "103" : "101"; }

// The grid follows the picture unless the attributes say otherwise; an
// attribute given as "-" is left out.
inline std::string fLevelXml(const std::vector<std::string>& picture, const Attributes& changes = {},
                             const std::vector<std::string>& pictures = {"block", "selection",
                                                                         "selection_yes", "selection_no"}) {
  const size_t columns = picture.empty() ? 0 : picture.front().size();
  Attributes attributes = {
      {"elSize", "24 24"},     {"grid", std::to_string(columns) + " " + std::to_string(picture.size())},
      {"block", "5 5"},        {"shiftBlock", "0 0"},
      {"position", "512 400"}, {"bonuses", "0"}};
  for (const auto& [name, value] : changes) attributes[name] = value;
  std::string text = "<level><settings";
  for (const char* name : {"elSize", "grid", "block", "shiftBlock", "position", "bonuses"})
    if (attributes[name] != "-") text += std::string(" ") + name + "=\"" + attributes[name] + "\"";
  text += ">";
  for (const std::string& name : pictures) text += "<" + name + "><HOT_SPOT>HS_MID</HOT_SPOT></" + name + ">";
  text += "</settings><gElements>";
  for (const std::string& row : picture)
    for (char mark : row) text += std::string("<c type=\"") + fCellType(mark) + "\"/>";
  return text + "</gElements></level>";
}

// A parsed level file that keeps its document alive.
struct LevelDocument {
  explicit LevelDocument(const std::string& text) { parsed = document.load_string(text.c_str()); }
  pugi::xml_node fSettings() const { return document.document_element().child("settings"); }
  pugi::xml_node fCells() const { return document.document_element().child("gElements"); }

  pugi::xml_document document;
  bool parsed = false;
};

}  // namespace play_test
