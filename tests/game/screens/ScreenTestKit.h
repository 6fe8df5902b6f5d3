#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

#include "game/app/GameServices.h"

namespace screentest {

// Fills the game's text table with these key and text pairs, as the loading
// task fills it from the spreadsheet.
inline void fLoadTexts(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string xml = "<Workbook><Worksheet><Table>";
  for (const auto& [key, text] : rows) {
    xml += "<Row><Cell><Data>" + key + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>";
  }
  xml += "</Table></Worksheet></Workbook>";
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(xml.c_str()));
  game::fGetStringTable()->fClear();
  game::fGetStringTable()->fLoad(document);
}

}  // namespace screentest
