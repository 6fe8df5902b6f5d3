/*
 * Reads a SpreadsheetML workbook's first table, row by row, into heap entries the table owns, and
 * answers texts by key or by row with linear scans over them.
 */
#include "engine/resources/MC_STRING_TABLE.h"

#include <pugixml.hpp>

namespace MRV {
namespace {
const char* const MISSING_TEXT = "etwas";
}

MC_STRING_TABLE::~MC_STRING_TABLE() { fClear(); }

int MC_STRING_TABLE::fLoad(const pugi::xml_node& document, int keyColumn, int valueColumn) {
  mValueColumn = valueColumn ? valueColumn : 2;
  mKeyColumn = keyColumn ? keyColumn : 1;
  pugi::xml_node row = document.child("Workbook").child("Worksheet").child("Table").child("Row");
  int rowNumber = 1;
  // Every sibling of the first Row counts as a row, numbered from 1 on each call; entries from an
  // earlier load stay, so after two loads row 3 exists twice.
  for (; row; row = row.next_sibling(), ++rowNumber) {
    auto* entry = new MS_STRING_ENTRY;
    entry->row = rowNumber;
    int column = 1;
    for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling(), ++column) {
      // The cell's first child is its Data element; its text is the value.
      if (column == mKeyColumn) entry->key = cell.first_child().child_value();
      if (column == mValueColumn) entry->value = cell.first_child().child_value();
    }
    mEntries.push_back(entry);
  }
  mCount = static_cast<int>(mEntries.size());
  return mCount;
}

const char* MC_STRING_TABLE::fGetText(const std::string& key) const {
  for (const MS_STRING_ENTRY* entry : mEntries)
    if (entry->key == key) return entry->value.c_str();
  return MISSING_TEXT;
}

std::wstring MC_STRING_TABLE::fGetWideText(const std::string& key) const {
  return pugi::as_wide(fGetText(key));
}

const char* MC_STRING_TABLE::fGetTextByRow(int row) const {
  // Scanning from the back lets the latest load win for a row, while fGetText returns the earliest
  // entry for a key.
  for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it)
    if ((*it)->row == row) return (*it)->value.c_str();
  return MISSING_TEXT;
}

int MC_STRING_TABLE::fClear() {
  for (MS_STRING_ENTRY* entry : mEntries) delete entry;
  mEntries.clear();
  mCount = 0;
  return 0;
}
}  // namespace MRV
