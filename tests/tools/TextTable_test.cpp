// The text table source becomes the spreadsheet the game reads: escapes, skipped lines,
// refused lines, and rows read back the way the game reads them.
#include "tools/datagen/TextTable.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <stdexcept>

using datagen::fParseTextTable;
using datagen::fSpreadsheetXml;

TEST(TextTable, ReadsKeysValuesAndEscapes) {
  const auto rows =
      fParseTextTable("# a comment\n\nhello\tHello, %s!\r\ntwo\tfirst\\nsecond\nslash\ta\\\\n\nnone\t\n");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"hello", "Hello, %s!"}, {"two", "first\nsecond"}, {"slash", "a\\n"}, {"none", ""}};
  EXPECT_EQ(rows, expected);
}

TEST(TextTable, RefusesMalformedLinesNamingThem) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"ok\tyes\nno tab here\n", "line 2: expected KEY<TAB>VALUE"},
      {"\tvalue\n", "line 1: expected KEY<TAB>VALUE"},
      {"a\tone\nb\ttwo\na\tthree\n", "line 3: the key 'a' is listed twice"},
      {"two words\tx\n", "line 1: the key 'two words' holds a blank"},
      {"k\tends in \\\n", "line 1: a value ends in a lone backslash"},
      {"k\tbad \\t escape\n", "line 1: unknown escape \\t"},
  };
  for (const auto& c : cases) {
    try {
      fParseTextTable(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

// The game reads the first worksheet's rows: cell 1 the key, cell 2 the value, each the
// text of the cell's first child; unprefixed element names; line breaks kept.
TEST(TextTable, SpreadsheetRowsReadBackAsTheGameReadsThem) {
  const std::vector<std::pair<std::string, std::string>> rows = {{"title", "Pixel <Cross> & \"friends\""},
                                                                 {"two", "first\nsecond"},
                                                                 {"empty", ""},
                                                                 {"accent", "Caf\xC3\xA9"}};
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(fSpreadsheetXml(rows).c_str()));
  pugi::xml_node table = doc.child("Workbook").child("Worksheet").child("Table");
  ASSERT_TRUE(table);
  std::vector<std::pair<std::string, std::string>> read;
  for (pugi::xml_node row = table.child("Row"); row; row = row.next_sibling()) {
    pugi::xml_node key = row.first_child();
    read.emplace_back(key.first_child().text().get(), key.next_sibling().first_child().text().get());
  }
  EXPECT_EQ(read, rows);
}
