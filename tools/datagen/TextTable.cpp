/*
 * Turns a tab-separated text table into the XML spreadsheet text the game reads. fParseTextTable
 * reads the source line by line and unescapes each value through fUnescape. It keeps rows in file
 * order and throws at the first bad line. fSpreadsheetXml then writes those rows as one worksheet.
 */
#include "tools/datagen/TextTable.h"

#include <pugixml.hpp>

#include <set>
#include <sstream>
#include <stdexcept>

namespace datagen {

namespace {

// Only "\n" and "\\" are known escapes; e.g. "a\\nb" becomes 'a', a line break and 'b'. Any other
// escape, or a trailing lone backslash, throws with the line number.
std::string fUnescape(const std::string& value, int line) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    if (i + 1 == value.size())
      throw std::runtime_error("line " + std::to_string(line) + ": a value ends in a lone backslash");
    const char next = value[++i];
    if (next == 'n')
      out += '\n';
    else if (next == '\\')
      out += '\\';
    else
      throw std::runtime_error("line " + std::to_string(line) + ": unknown escape \\" + next);
  }
  return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> fParseTextTable(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> rows;
  std::set<std::string> keys;
  std::istringstream in(text);
  std::string line;
  // number counts skipped lines too, so error messages match the source file's lines.
  for (int number = 1; std::getline(in, line); ++number) {
    // Drops the '\r' of CRLF files before testing for blank or comment lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // Only the first tab splits, so a value may hold further tabs; a tab at position 0 would give
    // an empty key.
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0)
      throw std::runtime_error("line " + std::to_string(number) + ": expected KEY<TAB>VALUE");
    const std::string key = line.substr(0, tab);
    if (key.find_first_of(" \t") != std::string::npos)
      throw std::runtime_error("line " + std::to_string(number) + ": the key '" + key + "' holds a blank");
    if (!keys.insert(key).second)
      throw std::runtime_error("line " + std::to_string(number) + ": the key '" + key + "' is listed twice");
    rows.emplace_back(key, fUnescape(line.substr(tab + 1), number));
  }
  return rows;
}

std::string fSpreadsheetXml(const std::vector<std::pair<std::string, std::string>>& rows) {
  const char* ns = "urn:schemas-microsoft-com:office:spreadsheet";
  pugi::xml_document doc;
  pugi::xml_node book = doc.append_child("Workbook");
  // Both declarations carry the same namespace, so "Workbook" and the "ss:" prefixed names resolve
  // to it.
  book.append_attribute("xmlns") = ns;
  book.append_attribute("xmlns:ss") = ns;
  pugi::xml_node sheet = book.append_child("Worksheet");
  sheet.append_attribute("ss:Name") = "en";
  pugi::xml_node table = sheet.append_child("Table");
  for (const auto& [key, value] : rows) {
    pugi::xml_node row = table.append_child("Row");
    for (const std::string* cell : {&key, &value}) {
      pugi::xml_node data = row.append_child("Cell").append_child("Data");
      data.append_attribute("ss:Type") = "String";
      data.text() = cell->c_str();
    }
  }
  std::ostringstream out;
  doc.save(out, " ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  // The declaration is written by hand with an explicit UTF-8 encoding, in place of pugixml's own.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + out.str();
}

}  // namespace datagen
