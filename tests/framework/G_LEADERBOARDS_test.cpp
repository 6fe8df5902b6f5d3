/*
 * Checks two tables the framework fills from XML: leaderboard ids looked up by name, and ad
 * placements kept by name with a provider and a screen location. The leaderboard test loads a file
 * written into a registered folder, while the ad tests pass a parsed element straight to fLoad;
 * each checks what is kept, what is skipped, and what a failed or second load leaves.
 */
#include "framework/G_LEADERBOARDS.h"

#include <gtest/gtest.h>

#include "framework/G_AD_PLACEMENTS.h"
#include "tests/framework/FrameworkRepository.h"

using namespace MRV_GF;

namespace {

// Of the five children only the first has both a name and a non-empty id, so only Score resolves;
// a second Score under another tag does not replace it, and lookup is case-sensitive.
TEST(Leaderboards, ChildrenWithBothAttributesAddTheFirstIdOfAName) {
  FrameworkRepository files;
  files.fWrite("data", "leaderboard.xml", R"(<boards>
    <lb name="Score" leaderboard_id="com.example.score"/>
    <lb name="Stars"/>
    <lb leaderboard_id="lost"/>
    <other name="Score" leaderboard_id="second"/>
    <item name="Time" leaderboard_id=""/>
  </boards>)");
  files.fRegister("data");
  G_LEADERBOARDS boards;
  ASSERT_TRUE(boards.fLoad("data leaderboard.xml"));
  EXPECT_EQ(boards.fGetId("Score"), "com.example.score");
  EXPECT_EQ(boards.fGetId("Stars"), "");
  EXPECT_EQ(boards.fGetId("Time"), "");
  EXPECT_EQ(boards.fGetId("score"), "");
  // A failed load returns false and leaves the ids already loaded in place.
  EXPECT_FALSE(boards.fLoad("data missing.xml"));
  EXPECT_EQ(boards.fGetId("Score"), "com.example.score");
}

TEST(AdPlacements, ProvidersAndLocationsNameTheValidChildren) {
  const struct {
    const char* text;
    int provider;
  } providers[] = {{"apple", 0}, {"flurry", 1}, {"larkspire", 2}, {"Apple", 3}, {"", 3}, {"apple ", 3}};
  for (const auto& c : providers) EXPECT_EQ(fAdProviderFromName(c.text), c.provider) << c.text;

  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(R"(<ads>
    <p name="apple_top" provider="apple" location="top"/>
    <p name="flurry_top" provider="flurry" location="t"/>
    <p name="larkspire_fs" provider="larkspire" location="fullscreen"/>
    <p name="bottom_one" provider="flurry" location="banner-bottom"/>
    <p name="caps" provider="Apple" location="top"/>
    <p name="middle" provider="apple" location="middle"/>
    <p name="upper" provider="apple" location="Top"/>
    <p name="none" provider="apple"/>
    <p name="low" provider="larkspire" location="b"/>
  </ads>)"));
  G_AD_PLACEMENTS ads;
  // Before any load, no placement is ready or can be prepared.
  EXPECT_FALSE(ads.fIsReady("apple_top"));
  EXPECT_FALSE(ads.fPrepare("apple_top"));
  ASSERT_TRUE(ads.fLoad(document.document_element()));
  // Five of the nine survive: "Apple" is no provider, and "middle", "Top" and a missing location
  // are no location, while "t" and "b" count like "top" and "banner-bottom".
  EXPECT_EQ(ads.fGetCount(), 5);
  const struct {
    const char* name;
    int provider, location;
  } kept[] = {
      {"apple_top", 0, 1}, {"flurry_top", 1, 1}, {"larkspire_fs", 2, 3}, {"bottom_one", 1, 2}, {"low", 2, 2}};
  for (const auto& c : kept) {
    const G_AD_PLACEMENT* placement = ads.fFind(c.name);
    ASSERT_NE(placement, nullptr) << c.name;
    EXPECT_EQ(placement->provider, c.provider) << c.name;
    EXPECT_EQ(placement->location, c.location) << c.name;
    EXPECT_TRUE(ads.fPrepare(c.name));
  }
  for (const char* skipped : {"caps", "middle", "upper", "none", "unknown"}) {
    EXPECT_EQ(ads.fFind(skipped), nullptr) << skipped;
    EXPECT_FALSE(ads.fPrepare(skipped)) << skipped;
  }
  // Once loaded, readiness is answered true even for a name the list lacks.
  EXPECT_TRUE(ads.fIsReady("unknown"));
  EXPECT_EQ(ads.fFind(nullptr), nullptr);
  EXPECT_EQ(ads.fShow("larkspire_fs"), 0);

  // A second load is refused and keeps the first list.
  pugi::xml_document other;
  ASSERT_TRUE(other.load_string(R"(<ads><p name="x" provider="apple" location="top"/></ads>)"));
  EXPECT_FALSE(ads.fLoad(other.document_element()));
  EXPECT_EQ(ads.fGetCount(), 5);
  EXPECT_EQ(ads.fFind("x"), nullptr);
}

TEST(AdPlacements, ANullElementLeavesTheListUnloaded) {
  G_AD_PLACEMENTS ads;
  EXPECT_FALSE(ads.fLoad(pugi::xml_node()));
  EXPECT_FALSE(ads.fIsReady("apple_top"));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<ads/>"));
  EXPECT_TRUE(ads.fLoad(document.document_element()));
  EXPECT_EQ(ads.fGetCount(), 0);
  EXPECT_TRUE(ads.fIsReady(""));
}

}  // namespace
