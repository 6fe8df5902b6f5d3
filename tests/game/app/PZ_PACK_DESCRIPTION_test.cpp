/*
 * Checks how a pack catalogue entry is read from its XML and written back. The packs element goes
 * through PZ_PACK_DESCRIPTION::fLoadAll, with pack names looked up by key in the shared string
 * table. One test checks which entries are kept and which are skipped. One checks that
 * out-of-range numbers are reported on stderr and read as 0. One checks what fWriteXml puts out.
 */
#include "game/app/PZ_PACK_DESCRIPTION.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "game/app/GameServices.h"
#include "support/HostileNumbers.h"

using game::PZ_PACK_DESCRIPTION;

namespace {

// A text table with one row: key "pack_a", text "Animals".
void fLoadStrings() {
  // One worksheet row is one entry: the first cell is the key and the second is the text. fLoad
  // returns how many rows it took, so 1 shows the row was read.
  pugi::xml_document table;
  ASSERT_TRUE(
      table.load_string("<Workbook><Worksheet><Table><Row><Cell><Data>pack_a</Data></"
                        "Cell><Cell><Data>Animals</Data></Cell></Row>"
                        "</Table></Worksheet></Workbook>"));
  ASSERT_EQ(game::fGetStringTable()->fLoad(table), 1);
}

// The string table is loaded first because each pack's name comes from looking up its key there.
TEST(PZ_PACK_DESCRIPTION, CatalogueSkipsIncompleteEntriesAndKeepsTheirNeighbours) {
  ASSERT_NO_FATAL_FAILURE(fLoadStrings());
  pugi::xml_document document;
  // Three entries each lack a required attribute: pack_b has no price, pack_d has no id and pack_e
  // has no path. The expected catalogue of two shows that a missing required attribute drops the
  // entry and the loader goes on with the next one.
  ASSERT_TRUE(
      document.load_string("<packs>"
                           "<pack id='0' key='pack_a' stars2pass='0' price='0' path='data/levels/pack0'>"
                           "<background><FILE>data/share/image/back bg0.png</FILE></background></pack>"
                           "<pack id='1' key='pack_b' stars2pass='10' path='data/levels/pack1'/>"
                           "<pack id='2' key='pack_c' stars2pass='20' price='150' path='data/levels/pack2'/>"
                           "<pack key='pack_d' stars2pass='20' price='150' path='p'/>"
                           "<pack id='3' key='pack_e' stars2pass='20' price='150'/>"
                           "</packs>"));
  // The catalogue holds pointers, so each entry is dereferenced before it is checked.
  const auto catalogue = PZ_PACK_DESCRIPTION::fLoadAll(document.document_element());
  ASSERT_EQ(catalogue.size(), 2u);
  const PZ_PACK_DESCRIPTION& first = *catalogue[0];
  EXPECT_EQ(first.fGetId(), 0);
  EXPECT_EQ(first.fGetName(), L"Animals");
  EXPECT_EQ(first.fGetPath(), "data/levels/pack0");
  ASSERT_NE(first.fGetBackground(), nullptr);
  EXPECT_EQ(first.fGetBackground()->fGetFile(), "data/share/image/back bg0.png");
  // The background sprite only names its file; loading the picture is left for later.
  EXPECT_FALSE(first.fGetBackground()->fIsLoaded());

  const PZ_PACK_DESCRIPTION& second = *catalogue[1];
  EXPECT_EQ(second.fGetId(), 2);
  EXPECT_EQ(second.key, "pack_c");
  EXPECT_EQ(second.stars2pass, 20);
  EXPECT_EQ(second.price, 150);
  // A pack without a background still has a sprite, with no picture named.
  ASSERT_NE(second.fGetBackground(), nullptr);
  EXPECT_EQ(second.fGetBackground()->fGetFile(), "");
  // A null node has nothing to read, so fLoad fails.
  EXPECT_FALSE(PZ_PACK_DESCRIPTION().fLoad(pugi::xml_node()));
}

// A pack's stars to pass or price that no sum of stars or coins can use (not
// finite, beyond an int or below none) is refused, named, and read as none.
TEST(PZ_PACK_DESCRIPTION, HostileStarsToPassAndPricesAreRefusedNamedAndReadAsNone) {
  // "-1" is added because it parses as a number but lies below zero stars or coins.
  std::vector<std::string> hostile = test::fHostileNumbers();
  hostile.push_back("-1");
  struct Case {
    const char* name;
    const char* other;  // the pack's other required number, in range
    // A pointer to member lets the same loop check either field, with the other field held in
    // range.
    int PZ_PACK_DESCRIPTION::*field;
  } cases[] = {{"stars2pass", "price='9'", &PZ_PACK_DESCRIPTION::stars2pass},
               {"price", "stars2pass='7'", &PZ_PACK_DESCRIPTION::price}};
  for (const Case& c : cases) {
    for (const std::string& v : hostile) {
      const std::string xml =
          std::string("<pack id='1' key='k' path='p' ") + c.other + " " + c.name + "='" + v + "'/>";
      SCOPED_TRACE(xml);
      pugi::xml_document document;
      ASSERT_TRUE(document.load_string(xml.c_str()));
      PZ_PACK_DESCRIPTION description;
      testing::internal::CaptureStderr();
      // A bad number does not fail the load. The value is reported as "packs description: pack
      // <field> \"<text>\"" and then read as 0.
      ASSERT_TRUE(description.fLoad(document.first_child()));
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_NE(said.find(std::string("packs description: pack ") + c.name + " \"" + v + "\""),
                std::string::npos)
          << said;
      EXPECT_EQ(description.*c.field, 0);
    }
  }
}

TEST(PZ_PACK_DESCRIPTION, WritesIdKeyAndPath) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<pack id='70000' key='k' stars2pass='1' price='2' path='data/p'/>"));
  PZ_PACK_DESCRIPTION description;
  ASSERT_TRUE(description.fLoad(document.first_child()));
  pugi::xml_document out;
  description.fWriteXml(out.append_child("pack"));
  // Ids keep only their low 16 bits, as the 65541 → 5 case in the pack progress tests also shows:
  // 70000 − 65536 = 4464.
  EXPECT_STREQ(out.first_child().attribute("id").value(), "4464");
  EXPECT_STREQ(out.first_child().attribute("key").value(), "k");
  EXPECT_STREQ(out.first_child().attribute("path").value(), "data/p");
}

}  // namespace
