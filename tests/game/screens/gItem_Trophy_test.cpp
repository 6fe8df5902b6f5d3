// Trophy tiles bound by name to the game's trophy list, and the trophy list's
// page drawn in three passes.
#include "game/screens/gItem_Trophy.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/MC_BASE.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/gTrophies.h"
#include "framework/gTrophy.h"
#include "game/app/GameServices.h"
#include "game/screens/gPages_Trophy.h"
#include "tests/framework/WindowTestKit.h"

namespace {

constexpr const char* kTrophies = R"(<trophies>
 <tr name="tr_a" desc="tr_a_d" bonus="50" image_open="open.png" image_close="closed.png">
  <condition value_type="uint" operator="&gt;=" value="3"/>
 </tr>
</trophies>)";

constexpr const char* kTexts = R"(<Workbook><Worksheet><Table>
 <Row><Cell><Data>tr_a</Data></Cell><Cell><Data>Steady hand</Data></Cell></Row>
 <Row><Cell><Data>tr_a_d</Data></Cell><Cell><Data>Three in a row</Data></Cell></Row>
</Table></Worksheet></Workbook>)";

class TrophyTileTest : public windowtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    files.fAdd("open.png", "TEX 200 90").fAdd("closed.png", "TEX 180 96").fAdd("coin.png", "TEX 32 32");
    files.fAdd("trophies.xml", kTrophies).fAdd("list.xml", "<list cols='2' rows='1'><t/><t/><t/></list>");
    files.fAdd("overlapping.xml", "<list cols='2' rows='1' interval_x='-40'><t/><t/><t/></list>");
    ASSERT_NO_FATAL_FAILURE(files.fOpen());
    MRV_GF::gTrophies* trophies = game::fGetTrophies();
    if (trophies->fFind("tr_a") == nullptr) {
      ASSERT_TRUE(trophies->fLoad("trophies.xml"));
    }
    trophies->fResetAll();
    pugi::xml_document texts;
    ASSERT_TRUE(texts.load_string(kTexts));
    game::fGetStringTable()->fClear();
    game::fGetStringTable()->fLoad(texts);
  }

  std::unique_ptr<game::gItem_Trophy> fTile(const std::string& name) {
    const std::string xml = "<trophy name_tr='" + name + "'><sunime><FILE>coin.png</FILE></sunime></trophy>";
    EXPECT_TRUE(document.load_string(xml.c_str()));
    auto tile = std::make_unique<game::gItem_Trophy>(document.document_element(), 0);
    tile->fMessage(MRV::MSG_LOAD_RESOURCES, 0, 0, 0, nullptr);
    return tile;
  }
  static void fUnlock(const char* name) {
    MRV_GF::gTrophyEvent event;
    event.value = MRV_GF::gTrophyValue::fFromUInt(3);
    ASSERT_TRUE(game::fGetTrophies()->fCheck(name, event));
  }

  pugi::xml_document document;
};

TEST_F(TrophyTileTest, ALockedTileShowsItsRewardAndARefreshTakesTheUnlock) {
  auto tile = fTile("tr_a");
  EXPECT_EQ(tile->fGetTitle(), L"Steady hand");
  EXPECT_EQ(tile->fGetDescription(), L"Three in a row");
  EXPECT_EQ(tile->fGetReward(), 50);
  EXPECT_EQ(tile->fGetLockedImage().fGetFile(), "closed.png");
  EXPECT_EQ(tile->fGetUnlockedImage().fGetFile(), "open.png");
  // The larger of the two pictures each way.
  EXPECT_EQ(tile->fMessage(MRV::MSG_GET_WIDTH, 0, 0, 0, nullptr), 200);
  EXPECT_EQ(tile->fMessage(MRV::MSG_GET_HEIGHT, 0, 0, 0, nullptr), 96);
  EXPECT_FALSE(tile->fIsUnlocked());

  fUnlock("tr_a");
  EXPECT_FALSE(tile->fIsUnlocked());  // only a refresh takes the flag
  tile->fMessage(MRV::MSG_REFRESH, 0, 0, 0, nullptr);
  EXPECT_TRUE(tile->fIsUnlocked());

  tile->fMessage(MRV::MSG_UNLOAD_RESOURCES, 0, 0, 0, nullptr);
  for (const char* picture : {"open.png", "closed.png", "coin.png"}) EXPECT_EQ(files.fReferences(picture), 0);
}

TEST_F(TrophyTileTest, ATileOfAnUnknownTrophyKeepsEmptyTextsAndNoPictureFiles) {
  auto tile = fTile("tr_unknown");
  EXPECT_EQ(tile->fGetTitle(), L"");
  EXPECT_EQ(tile->fGetDescription(), L"");
  EXPECT_EQ(tile->fGetReward(), 0);
  EXPECT_EQ(tile->fGetLockedImage().fGetFile(), "");
  EXPECT_FALSE(tile->fGetLockedImage().fIsLoaded());
  tile->fMessage(MRV::MSG_REFRESH, 0, 0, 0, nullptr);
  EXPECT_FALSE(tile->fIsUnlocked());
}

// Trophy tiles that log the passes they are drawn in, and a whole draw.
class LOGGING_TILE : public game::gItem_Trophy {
 public:
  LOGGING_TILE(const pugi::xml_node& element, int index, std::vector<std::string>* log)
      : gItem_Trophy(element, index), mLog(log) {}
  void fDrawPass(int pass) override {
    mLog->push_back(std::to_string(pass) + ":" + std::to_string(fGetIndex()));
  }

 private:
  std::vector<std::string>* mLog;
};

class LOGGING_TROPHIES : public game::gPages_Trophy {
 public:
  MRV::MC_BASE* fCreateItem(const pugi::xml_node& element, int index) override {
    return new LOGGING_TILE(element, index, &log);
  }
  std::vector<std::string> log;
};

// Pictures, icons and texts are the tiles' passes in that order; a page
// draws every tile's picture, then every tile's icon, then every tile's
// texts, and keeps to it where its cells overlap, as the texts run past the
// pictures anyway. A tile drawn alone runs its own passes in order.
TEST_F(TrophyTileTest, APageDrawsAllPicturesThenAllIconsThenAllTexts) {
  for (const char* list : {"list.xml", "overlapping.xml"}) {
    SCOPED_TRACE(list);
    LOGGING_TROPHIES pages;
    pages.fLoad(list);
    ASSERT_EQ(pages.fGetPageCount(), 2);
    pages.fDrawPage(0);
    EXPECT_EQ(pages.log, (std::vector<std::string>{"0:0", "0:1", "1:0", "1:1", "2:0", "2:1"}));
    pages.log.clear();
    pages.fDrawPage(1);  // the last page stops at the last tile
    EXPECT_EQ(pages.log, (std::vector<std::string>{"0:2", "1:2", "2:2"}));
    pages.log.clear();
    pages.fDrawPage(2);
    pages.fDrawPage(-1);
    EXPECT_TRUE(pages.log.empty());
    pages.fGetItem(1)->fMessage(MRV::MSG_DRAW, 0, 0, 0, nullptr);
    EXPECT_EQ(pages.log, (std::vector<std::string>{"0:1", "1:1", "2:1"}));
  }
}

}  // namespace
