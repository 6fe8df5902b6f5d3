/*
 * Tests gShopItems, which reads a tree of gShopItem offers from an XML element. It answers which
 * offer of a name a player can buy next, given how many they already own. fFindAvailable searches
 * parents before children and returns the first offer of that name that is endless or has a value
 * above the owned count. fCountOf gives how many offers a name has, or -1 when an endless one is
 * among them. Prices and counts that no sum could use are reported on stderr and read as 0.
 */
#include "framework/gShopItems.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/HostileNumbers.h"

using namespace MRV_GF;

namespace {

class ShopTest : public ::testing::Test {
 protected:
  // Parses the fixture into the member document, then loads the shop from its root element; both
  // steps must succeed.
  void fLoad(const char* xml) {
    ASSERT_TRUE(document.load_string(xml));
    ASSERT_TRUE(shop.fLoad(document.document_element()));
  }
  // The price of the offer found, 0 for none.
  int fPrice(const char* name, int owned) {
    const gShopItem* offer = shop.fFindAvailable(name, owned);
    return offer ? offer->price : 0;
  }
  pugi::xml_document document;
  gShopItems shop;
};

TEST_F(ShopTest, AChainOfOffersMovesOnWithTheOwnedCount) {
  fLoad(R"(<shop>
    <item name="health" price="100" value="6" annotation="shop_health_6" image="img/h6.png"/>
    <item name="health" price="200" value="7" annotation="shop_health_7"/>
    <item name="start_hint" price="40"/>
  </shop>)");
  // Worked through: owned 5 is below the first offer's value 6, so its price is 100. Owned 6
  // reaches that value, so the second offer at value 7 applies. Owned 7 exhausts the chain.
  const struct {
    const char* name;
    int owned;
    int price;
  } cases[] = {
      {"health", 5, 100},
      {"health", 6, 200},
      {"health", 7, 0},
      {"health", -3, 100},
      // No value attribute: value 0, never offered.
      {"start_hint", 0, 0},
      {"start_hint", -1, 40},
      // Names are exact.
      {"Health", 0, 0},
      {"", 0, 0},
      {"refill_hint", 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(fPrice(c.name, c.owned), c.price) << c.name << " owned " << c.owned;

  // Besides the price, the found offer carries the optional text attributes as written, and
  // endless is false when not given.
  const gShopItem* first = shop.fFindAvailable("health", 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->annotation, "shop_health_6");
  EXPECT_EQ(first->image, "img/h6.png");
  EXPECT_FALSE(first->endless);
  // Counts the health offers, here two, and gives 0 for a name with none.
  EXPECT_EQ(shop.fCountOf("health"), 2);
  EXPECT_EQ(shop.fCountOf("refill_hint"), 0);
}

TEST_F(ShopTest, AnEndlessOfferStandsWhateverIsOwnedAndEndsTheCount) {
  fLoad(R"(<shop>
    <item name="refill_hint" price="10" value="1"/>
    <item name="refill_hint" price="30" endless="true"/>
    <item name="refill_hint" price="99" value="1"/>
  </shop>)");
  // For owned below 1, the first offer with value 1 still applies. From 1 on, the endless offer is
  // returned for every count up to INT_MAX, and the price 99 offer after it is never reached.
  for (int owned : {INT_MIN, -1, 0, 1, 5000, INT_MAX})
    EXPECT_EQ(fPrice("refill_hint", owned), owned < 1 ? 10 : 30) << owned;
  // The endless offer makes the count -1 rather than 3.
  EXPECT_EQ(shop.fCountOf("refill_hint"), -1);
}

// Parents come before their children, children in file order; the children are
// read from the first "item" on, whatever the later siblings are named.
TEST_F(ShopTest, NestedOffersAreSearchedDepthFirst) {
  fLoad(R"(<shop>
    <note name="errors" price="1" value="9"/>
    <item name="errors" price="1" value="2">
      <!-- a comment is no offer -->
      <label/>
      <item name="errors" price="2" value="4">
        <item name="errors" price="3" value="5"/>
      </item>
      <offer name="errors" price="4" value="6"/>
    </item>
    <item name="errors" price="5" value="9"/>
  </shop>)");
  const struct {
    int owned, price;
  } cases[] = {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {8, 5}, {9, 0}};
  for (const auto& c : cases) EXPECT_EQ(fPrice("errors", c.owned), c.price) << c.owned;
  ASSERT_EQ(shop.fGetRoots().size(), 2u);
  // The first root's children are the nested item and the later offer element; the comment and
  // label before the first item are skipped.
  EXPECT_EQ(shop.fGetRoots()[0]->children.size(), 2u);
  EXPECT_EQ(shop.fCountOf("errors"), 5);  // the "note" before the first item is not read
}

TEST(Shop, ANullRootIsRefusedAndARootWithoutOffersIsEmpty) {
  gShopItems shop;
  // A null node is refused. An element with no item child loads successfully as an empty shop.
  EXPECT_FALSE(shop.fLoad(pugi::xml_node()));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<store><other name=\"health\" value=\"9\"/></store>"));
  EXPECT_TRUE(shop.fLoad(document.document_element()));
  EXPECT_TRUE(shop.fGetRoots().empty());
  EXPECT_EQ(shop.fFindAvailable("health", 0), nullptr);
}

// An offer's price or count that no sum of coins or items can use (not
// finite, beyond an int or below none) is refused, named, and read as none.
TEST(ShopItem, HostilePricesAndCountsAreRefusedNamedAndReadAsNone) {
  // The shared hostile strings plus -1 are tried on price and on value in turn, through a member
  // pointer, so one loop covers both fields.
  std::vector<std::string> hostile = test::fHostileNumbers();
  hostile.push_back("-1");
  struct Case {
    const char* name;
    int gShopItem::*field;
  } cases[] = {{"price", &gShopItem::price}, {"value", &gShopItem::value}};
  for (const Case& c : cases) {
    for (const std::string& v : hostile) {
      const std::string xml = std::string("<item name='health' ") + c.name + "='" + v + "'/>";
      SCOPED_TRACE(xml);
      pugi::xml_document document;
      ASSERT_TRUE(document.load_string(xml.c_str()));
      // Stderr is captured around the constructor because the refusal is reported there. The
      // message must quote the attribute name and the raw text.
      testing::internal::CaptureStderr();
      const gShopItem item(document.document_element());
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_NE(said.find(std::string("store: item ") + c.name + " \"" + v + "\""), std::string::npos)
          << said;
      EXPECT_EQ(item.*c.field, 0);
    }
  }
}

}  // namespace
