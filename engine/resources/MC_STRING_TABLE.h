#pragma once

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace MRV {
// One row of the text table.
struct MS_STRING_ENTRY {
  int row = 0;
  std::string key = "Value not loaded";
  std::string value = "Value not loaded";
};

// The texts shown to the player, keyed by short names, read from a
// spreadsheet saved as SpreadsheetML ("strings.xml"): one column holds the
// keys, another the texts of one language. Owned by the game's accessor.
class MC_STRING_TABLE {
 public:
  MC_STRING_TABLE() = default;
  ~MC_STRING_TABLE();
  MC_STRING_TABLE(const MC_STRING_TABLE&) = delete;
  MC_STRING_TABLE& operator=(const MC_STRING_TABLE&) = delete;

  // Appends one entry per row of the first worksheet; columns are 1-based
  // (0 picks 1 for the key and 2 for the value). Returns the entry count.
  int fLoad(const pugi::xml_node& document, int keyColumn = 0, int valueColumn = 0);

  // The first entry's text for the key; "etwas" when no entry has it. The
  // text stays valid until fClear.
  const char* fGetText(const std::string& key) const;
  std::wstring fGetWideText(const std::string& key) const;
  // The last entry's text for the row; "etwas" when there is none.
  const char* fGetTextByRow(int row) const;

  int fClear();
  int fGetCount() const { return mCount; }

 private:
  std::vector<MS_STRING_ENTRY*> mEntries;
  int mCount = 0;
  int mKeyColumn = 0;
  int mValueColumn = 0;
};
}  // namespace MRV
