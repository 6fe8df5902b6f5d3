/*
 * Loads a small spreadsheet XML through MC_STRING_TABLE and checks lookups by key and by row, the
 * choice of columns, loads that append, and clearing. The fixture parses kSheet once in SetUp, and
 * each test calls fLoad before any lookup. A key or row that was not loaded yields the fallback
 * text "etwas", while a row with no value cell keeps the text "Value not loaded".
 */
#include "engine/resources/MC_STRING_TABLE.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace MRV;

namespace {
// A small sheet as a spreadsheet program saves it (namespace attributes
// included), with a duplicate key, a row without a value cell and a
// non-ASCII text.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
          xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="texts">
  <Table>
   <Row><Cell><Data>window_title</Data></Cell><Cell><Data>Picture Cross</Data></Cell><Cell><Data>k3</Data></Cell><Cell><Data>x</Data></Cell><Cell><Data>v5</Data></Cell></Row>
   <Row><Cell><Data>m_notification_health</Data></Cell><Cell><Data>Herzen voll – los geht’s!</Data></Cell></Row>
   <Row><Cell><Data>window_title</Data></Cell><Cell><Data>Second title</Data></Cell></Row>
   <Row><Cell><Data>only_key</Data></Cell></Row>
   <Row><Cell><Data>empty_value</Data></Cell><Cell><Data></Data></Cell></Row>
  </Table>
 </Worksheet>
 <Worksheet ss:Name="ignored">
  <Table><Row><Cell><Data>other_sheet</Data></Cell><Cell><Data>never read</Data></Cell></Row></Table>
 </Worksheet>
</Workbook>)";

// Each test gets a fresh document and an empty table, so counts and lookups never carry over
// between tests.
class StringTableTest : public ::testing::Test {
 protected:
  pugi::xml_document document;
  MC_STRING_TABLE table;
  void SetUp() override { ASSERT_TRUE(document.load_string(kSheet)); }
};
}  // namespace

TEST_F(StringTableTest, LooksTextsUpByKeyAndRow) {
  // 5 is one entry per row of the first worksheet alone: the duplicate window_title and the rows
  // with a missing or empty value cell all count, and the second worksheet adds nothing.
  EXPECT_EQ(table.fLoad(document), 5);
  struct {
    const char* key;
    const char* text;
  } cases[] = {
      {"window_title", "Picture Cross"},  // the first of two rows wins
      {"m_notification_health", "Herzen voll – los geht’s!"},
      {"only_key", "Value not loaded"},
      {"empty_value", ""},
      {"other_sheet", "etwas"},
      {"Window_Title", "etwas"},
      {"", "etwas"},
  };
  // Keys match exactly, so a change of case or an empty key gives the fallback, and other_sheet is
  // absent because only the first worksheet is read.
  for (const auto& c : cases) EXPECT_STREQ(table.fGetText(c.key), c.text) << c.key;
  // Rows are numbered from 1 in sheet order, so row 3 is the second window_title row, reachable
  // only this way because lookup by key returns the first.
  EXPECT_STREQ(table.fGetTextByRow(3), "Second title");
  EXPECT_STREQ(table.fGetTextByRow(1), "Picture Cross");
  // Row 6 lies past the 5 loaded rows and row 0 before the first, so both give the fallback.
  EXPECT_STREQ(table.fGetTextByRow(6), "etwas");
  EXPECT_STREQ(table.fGetTextByRow(0), "etwas");
  // The UTF-8 en dash and right quote in the sheet come back as the single wide characters U+2013
  // and U+2019.
  EXPECT_EQ(table.fGetWideText("m_notification_health"), L"Herzen voll \u2013 los geht\u2019s!");
  EXPECT_EQ(table.fGetWideText("nothing"), L"etwas");
}

TEST_F(StringTableTest, ColumnsAreCountedByPosition) {
  // Columns are 1-based cell positions: row 1 takes k3, its third cell, as the key and v5, its
  // fifth, as the value, skipping x, and every row still counts toward the 5.
  EXPECT_EQ(table.fLoad(document, 3, 5), 5);
  EXPECT_STREQ(table.fGetText("k3"), "v5");
  // Rows too short for either column keep the placeholder in both.
  EXPECT_STREQ(table.fGetText("Value not loaded"), "Value not loaded");
  // window_title sat in column 1, not 3, so under this load it is no key at all.
  EXPECT_STREQ(table.fGetText("window_title"), "etwas");
}

TEST_F(StringTableTest, LoadingAgainAppendsAndClearEmpties) {
  table.fLoad(document);
  pugi::xml_document second;
  ASSERT_TRUE(
      second.load_string("<Workbook><Worksheet><Table><Row><Cell><Data>window_title</Data></"
                         "Cell><Cell><Data>Later</Data></Cell></Row>"
                         "<Row><Cell><Data>new_key</Data></Cell><Cell><Data>new</Data></Cell></Row></Table></"
                         "Worksheet></Workbook>"));
  // The count is cumulative: 5 entries from the first load plus 2 from the second gives 7.
  EXPECT_EQ(table.fLoad(second), 7);
  // An appended duplicate does not override, because key lookup still finds the earliest entry.
  EXPECT_STREQ(table.fGetText("window_title"), "Picture Cross");
  EXPECT_STREQ(table.fGetText("new_key"), "new");
  // Row numbers start again at 1 for each load, so two entries carry row 1.
  EXPECT_STREQ(table.fGetTextByRow(1), "Later");  // the last entry of row 1
  EXPECT_EQ(table.fClear(), 0);
  EXPECT_STREQ(table.fGetText("new_key"), "etwas");
}

TEST(StringTable, DocumentsWithoutTheSheetStructureGiveNoEntries) {
  // Each document lacks a Workbook, Worksheet or Table level, or names its root ss:Workbook, which
  // does not match the plain name Workbook.
  const char* documents[] = {
      "<Other/>",
      "<Workbook/>",
      "<Workbook><Worksheet/></Workbook>",
      "<Workbook><Worksheet><Table/></Worksheet></Workbook>",
      "<ss:Workbook><Worksheet><Table><Row><Cell><Data>k</Data></Cell></Row></Table></Worksheet></"
      "ss:Workbook>",
  };
  for (const char* text : documents) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text)) << text;
    MC_STRING_TABLE table;
    EXPECT_EQ(table.fLoad(document), 0) << text;
    EXPECT_STREQ(table.fGetText("k"), "etwas");
  }
}
