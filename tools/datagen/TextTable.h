#pragma once
#include <string>
#include <utility>
#include <vector>

namespace datagen {

// The game's text table source: one "key TAB value" per line, "\n" in a value for a line
// break and "\\" for a backslash; blank lines and lines starting with '#' are skipped.
// Throws std::runtime_error naming the line of the first malformed or repeated key.
std::vector<std::pair<std::string, std::string>> fParseTextTable(const std::string& text);

// The table as the XML spreadsheet the game reads: the first worksheet, one row per
// key, cell 1 the key and cell 2 its value.
std::string fSpreadsheetXml(const std::vector<std::pair<std::string, std::string>>& rows);

}  // namespace datagen
