/*
 * Tests trophy conditions, single trophies and the gTrophies list loaded through the resource
 * repository. A gTrophy is built from an XML element whose condition elements each hold a value
 * type, an operator and a threshold. fEvaluate returns 1 or 0 for an event's value. fCheck unlocks
 * a trophy only when it has exactly one condition and that condition is met, and it returns true
 * only on the check that unlocks. gTrophies loads every child element of a trophies root, finds
 * trophies by exact name, checks and resets them, and keeps its list unchanged when a load fails.
 */
#include "framework/gTrophies.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/resources/MC_RESOURCE.h"
#include "tests/framework/FrameworkRepository.h"

using namespace MRV_GF;

namespace {

// These build events as the game reports them, without a name, so only unnamed conditions can
// match them.
gTrophyEvent fInt(int32_t v) { return {"", gTrophyValue::fFromInt(v)}; }
gTrophyEvent fUInt(uint32_t v) { return {"", gTrophyValue::fFromUInt(v)}; }
gTrophyEvent fFloat(float v) { return {"", gTrophyValue::fFromFloat(v)}; }
gTrophyEvent fBool(bool v) { return {"", gTrophyValue::fFromBool(v)}; }

// A trophy of one condition element, as the file writes it.
gTrophy fTrophy(const std::string& condition) {
  // The document is destroyed when this returns, so the trophy must hold its own copies of what it
  // read.
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(("<t name=\"tr\">" + condition + "</t>").c_str())) << condition;
  return gTrophy(document.first_child());
}

// Building the element with pugixml escapes characters such as < and > in the operator, which a
// hand-written string would have to spell as entities.
std::string fCondition(const char* type, const char* op, const char* value) {
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("condition");
  node.append_attribute("value_type") = type;
  node.append_attribute("operator") = op;
  node.append_attribute("value") = value;
  std::ostringstream text;
  // Raw format without a declaration yields just the one element, ready to embed in the trophy
  // wrapper.
  document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  return text.str();
}

// One row holds the condition's three attribute strings, the event, and the progress fEvaluate
// must return.
struct CheckCase {
  const char* type;
  const char* op;
  const char* threshold;
  gTrophyEvent event;
  float progress;
};

// Every value type with every operator: the values are compared. "==" and ">="
// are met once the value has reached the threshold, whatever its sign, 0 and
// the extremes of int included; on bools they ask for the same byte.
TEST(TrophyCondition, MetByComparingTheValuesWithEveryTypeAndOperator) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN event meets only !=: it never reaches >= 1 but does differ from 1. Infinity exceeds the
  // finite threshold of >.
  const CheckCase cases[] = {
      {"int", ">=", "10", fInt(9), 0},
      {"int", ">=", "10", fInt(10), 1},
      {"int", ">=", "10", fInt(25), 1},
      {"int", "==", "10", fInt(15), 1},
      {"int", "==", "10", fInt(9), 0},
      {"int", "==", "10", fInt(-25), 0},
      {"int", ">", "3", fInt(4), 1},
      {"int", ">", "3", fInt(3), 0},
      {"int", "<", "-3", fInt(-4), 1},
      {"int", "<", "-3", fInt(-3), 0},
      {"int", "<=", "-3", fInt(-3), 1},
      {"int", "!=", "7", fInt(7), 0},
      {"int", "!=", "7", fInt(8), 1},
      // A threshold of 0 is reached by 0 and above.
      {"int", ">=", "0", fInt(5), 1},
      {"int", ">=", "0", fInt(0), 1},
      {"int", ">=", "0", fInt(-1), 0},
      {"int", "==", "0", fInt(0), 1},
      // Negative thresholds and the ends of int.
      {"int", ">=", "-1", fInt(INT_MIN), 0},
      {"int", ">=", "-2147483648", fInt(-1), 1},
      {"int", ">=", "-2147483648", fInt(INT_MIN), 1},
      {"int", ">=", "-1", fInt(-3), 0},
      {"int", ">=", "-5", fInt(-1), 1},
      {"int", ">=", "2147483647", fInt(INT_MAX), 1},
      // uint compares without sign: 0xFFFFFFFF is large, not -1.
      {"uint", ">=", "4", fUInt(9), 1},
      {"uint", ">", "4", fUInt(0xFFFFFFFFu), 1},
      {"uint", "<", "4", fUInt(0xFFFFFFFFu), 0},
      {"uint", "<=", "4", fUInt(4), 1},
      {"uint", "==", "0", fUInt(7), 1},
      {"uint", ">=", "0", fUInt(0), 1},
      {"uint", "!=", "4", fUInt(4), 0},
      {"uint", ">=", "3000000000", fUInt(4000000000u), 1},
      {"uint", ">=", "3000000000", fUInt(2999999999u), 0},
      {"float", ">=", "1", fFloat(0.5f), 0},
      {"float", ">=", "1", fFloat(1.0f), 1},
      {"float", "==", "0.5", fFloat(2.0f), 1},
      {"float", ">=", "0", fFloat(1.0f), 1},
      {"float", ">=", "0", fFloat(0.0f), 1},
      {"float", ">=", "0", fFloat(-1.0f), 0},
      {"float", ">=", "-0.5", fFloat(-0.25f), 1},
      {"float", ">=", "1", fFloat(nan), 0},
      {"float", "!=", "1", fFloat(nan), 1},
      {"float", "!=", "1", fFloat(1.0f), 0},
      {"float", ">", "1", fFloat(inf), 1},
      {"float", "<", "1", fFloat(0.5f), 1},
      {"float", "<=", "1", fFloat(1.5f), 0},
      {"bool", "==", "true", fBool(true), 1},
      {"bool", "==", "true", fBool(false), 0},
      {"bool", ">=", "yes", fBool(true), 1},
      {"bool", "==", "false", fBool(false), 1},
      {"bool", ">=", "true", fBool(false), 0},
      {"bool", "!=", "true", fBool(false), 1},
      {"bool", ">", "0", fBool(true), 1},
      {"bool", "<", "T", fBool(true), 0},
      {"bool", "<=", "1", fBool(false), 1},
      // Unknown value types read as bool; unknown operators as ">=".
      {"double", "==", "1", fBool(true), 1},
      {"INT", ">=", "no", fBool(true), 0},
      {"int", "=>", "10", fInt(20), 1},
      {"int", "", "10", fInt(9), 0},
      {"int", " >", "10", fInt(20), 1},
  };
  for (const CheckCase& c : cases) {
    // Each row builds its own one-condition trophy and asks that condition directly, so the result
    // is the raw progress and no unlock state is involved.
    const gTrophy trophy = fTrophy(fCondition(c.type, c.op, c.threshold));
    ASSERT_EQ(trophy.fGetConditions().size(), 1u) << c.type << c.op;
    const float progress = trophy.fGetConditions()[0].fEvaluate(c.event);
    EXPECT_EQ(progress, c.progress) << c.type << " " << c.op << " " << c.threshold;
  }
}

TEST(Trophy, UnlocksOnceAndOnlyThroughItsOneCondition) {
  gTrophy trophy = fTrophy(fCondition("int", ">=", "10"));
  // 9 is below 10, so nothing unlocks; 10 reaches the threshold, and that call reports the unlock.
  EXPECT_FALSE(trophy.fCheck(fInt(9)));
  EXPECT_FALSE(trophy.fIsUnlocked());
  EXPECT_TRUE(trophy.fCheck(fInt(10)));
  EXPECT_TRUE(trophy.fIsUnlocked());
  EXPECT_FALSE(trophy.fCheck(fInt(25)));  // already unlocked: this check did not unlock it
  EXPECT_TRUE(trophy.fIsUnlocked());

  // Two conditions, each met by any value from 1, still never unlock, even at INT_MAX.
  gTrophy two = fTrophy(fCondition("int", ">=", "1") + fCondition("int", ">=", "1"));
  EXPECT_EQ(two.fGetConditions().size(), 2u);
  for (int value : {0, 1, 100, INT_MAX}) EXPECT_FALSE(two.fCheck(fInt(value)));

  // A trophy with no conditions can never be unlocked.
  gTrophy none = fTrophy("");
  EXPECT_FALSE(none.fCheck(fInt(5)));

  // Thresholds of 0 and of the lowest int unlock as soon as they are reached.
  gTrophy zero = fTrophy(fCondition("uint", ">=", "0"));
  EXPECT_TRUE(zero.fCheck(fUInt(0)));
  gTrophy lowest = fTrophy(fCondition("int", ">=", "-2147483648"));
  EXPECT_TRUE(lowest.fCheck(fInt(-1)));

  // A threshold that is not a number is never reached.
  gTrophy undefined = fTrophy(fCondition("float", "==", "nan"));
  EXPECT_FALSE(undefined.fCheck(fFloat(1.0f)));
  EXPECT_FALSE(undefined.fIsUnlocked());
}

// The conditions run from the first "condition" on, every later element counting
// whatever its name; one missing a required attribute is left out.
TEST(Trophy, ReadsItsConditionsFromTheFirstConditionOn) {
  // Worked through: skipped comes before the first condition and is ignored. stars is kept, and
  // also counts despite its name. The last three each lack value, value_type or operator and are
  // dropped, which leaves two conditions.
  const gTrophy trophy = fTrophy(R"(
    <skipped value_type="int" operator="&gt;" value="1"/>
    <condition name="stars" value_type="uint" operator="&lt;=" value="7"/>
    <also value_type="float" operator="!=" value="0.25"/>
    <condition value_type="int" operator="&gt;"/>
    <condition value="3" operator="=="/>
    <condition value_type="int" value="3"/>)");
  const auto& conditions = trophy.fGetConditions();
  ASSERT_EQ(conditions.size(), 2u);
  EXPECT_EQ(conditions[0].name, "stars");
  EXPECT_EQ(conditions[0].value_type, TV_UINT);
  EXPECT_EQ(conditions[0].op, TO_LESS_EQUAL);
  EXPECT_EQ(conditions[0].value.fAsUInt(), 7u);
  EXPECT_EQ(conditions[1].name, "");
  EXPECT_EQ(conditions[1].value_type, TV_FLOAT);
  EXPECT_EQ(conditions[1].op, TO_NOT_EQUAL);
  EXPECT_EQ(conditions[1].value.fAsFloat(), 0.25f);
}

// The game reports values without a name: a named condition never matches them.
TEST(Trophy, ANamedConditionNeedsTheSameName) {
  gTrophy named = fTrophy(R"(<condition name="score" value_type="int" operator="&gt;=" value="1"/>)");
  EXPECT_FALSE(named.fCheck(fInt(50)));
  // Names must match exactly: a different case or a trailing space both fail to match, and only
  // the exact name unlocks.
  EXPECT_FALSE(named.fCheck({"Score", gTrophyValue::fFromInt(50)}));
  EXPECT_FALSE(named.fCheck({"score ", gTrophyValue::fFromInt(50)}));
  EXPECT_TRUE(named.fCheck({"score", gTrophyValue::fFromInt(50)}));
}

class TrophyFileTest : public ::testing::Test {
 protected:
  // Writes three files. The first is a list of four elements: one named trophy, one repeating a
  // name and one bare. The second has a different root, and the third is an empty list.
  // Registering data makes them loadable as "data" plus the file name.
  void SetUp() override {
    files.fWrite("data", "trophies.xml", R"(<?xml version="1.0"?>
<trophies>
  <t name="tr_stars_1" gc_id="gc.stars" desc="tr_stars_1_desc" image_open="open.png" image_close="closed.png" bonus="50">
    <condition value_type="int" operator="&gt;=" value="10"/>
  </t>
  <trophy name="tr_all_trophy" bonus="-5"><condition value_type="bool" operator="==" value="true"/></trophy>
  <t name="tr_stars_1" bonus="1"><condition value_type="int" operator="&gt;=" value="1"/></t>
  <t/>
</trophies>)");
    files.fWrite("data", "other.xml", "<achievements><t name=\"x\"/></achievements>");
    files.fWrite("data", "empty.xml", "<trophies/>");
    files.fRegister("data");
  }
  FrameworkRepository files;
  gTrophies trophies;
};

TEST_F(TrophyFileTest, ReadsEveryTrophyOfTheFile) {
  ASSERT_TRUE(trophies.fLoad("data trophies.xml"));
  // Every child element counts whatever its name, the bare <t/> included.
  ASSERT_EQ(trophies.fGetAll().size(), 4u);
  const gTrophy* stars = trophies.fFind("tr_stars_1");
  ASSERT_NE(stars, nullptr);
  // The repeated tr_stars_1 stays in the list, but lookups by name return the first one.
  EXPECT_EQ(stars, trophies.fGetAll()[0].get());  // the first of a name
  EXPECT_EQ(stars->fGetGcId(), "gc.stars");
  EXPECT_EQ(stars->fGetDesc(), "tr_stars_1_desc");
  EXPECT_EQ(stars->fGetImageOpen(), "open.png");
  EXPECT_EQ(stars->fGetImageClose(), "closed.png");
  EXPECT_EQ(stars->bonus, 50);
  // A negative bonus is kept as written.
  EXPECT_EQ(trophies.fFind("tr_all_trophy")->bonus, -5);
  const gTrophy* blank = trophies.fGetAll()[3].get();
  EXPECT_EQ(blank->fGetName(), "");
  EXPECT_EQ(blank->bonus, 0);
  EXPECT_TRUE(blank->fGetConditions().empty());
  // The load's reference on the document must be released once the trophies are read, leaving the
  // count at 0.
  EXPECT_EQ(files.repository.fFind("data trophies.xml")->references, 0);  // the document was given back
}

TEST_F(TrophyFileTest, ChecksByNameUnlockOnceUntilReset) {
  ASSERT_TRUE(trophies.fLoad("data trophies.xml"));
  EXPECT_FALSE(trophies.fCheck("tr_stars_1", fInt(9)));
  // 12 reaches 10 and unlocks; the same event again returns false because the trophy is already
  // unlocked.
  EXPECT_TRUE(trophies.fCheck("tr_stars_1", fInt(12)));
  EXPECT_FALSE(trophies.fCheck("tr_stars_1", fInt(12)));
  EXPECT_TRUE(trophies.fIsUnlocked("tr_stars_1"));
  EXPECT_TRUE(trophies.fCheck("tr_all_trophy", fBool(true)));
  // Matching is exact: a prefix, another case or a trailing space finds nothing, and checking an
  // unknown name returns false.
  for (const char* unknown : {"tr_stars", "TR_STARS_1", "tr_stars_1 "}) {
    EXPECT_FALSE(trophies.fCheck(unknown, fInt(100))) << unknown;
    EXPECT_FALSE(trophies.fIsUnlocked(unknown)) << unknown;
    EXPECT_EQ(trophies.fFind(unknown), nullptr) << unknown;
  }
  // fResetAll locks every trophy again, so the next met check reports an unlock anew.
  trophies.fResetAll();
  EXPECT_FALSE(trophies.fIsUnlocked("tr_stars_1"));
  EXPECT_FALSE(trophies.fIsUnlocked("tr_all_trophy"));
  EXPECT_TRUE(trophies.fCheck("tr_stars_1", fInt(10)));
}

TEST_F(TrophyFileTest, AMissingFileOrListLeavesTheTrophiesAsTheyWere) {
  // A missing file and a root other than trophies both fail. An empty trophies root succeeds with
  // no trophies.
  EXPECT_FALSE(trophies.fLoad("data missing.xml"));
  EXPECT_FALSE(trophies.fLoad("data other.xml"));
  EXPECT_TRUE(trophies.fGetAll().empty());
  EXPECT_TRUE(trophies.fLoad("data empty.xml"));
  EXPECT_TRUE(trophies.fGetAll().empty());
  ASSERT_TRUE(trophies.fLoad("data trophies.xml"));
  // A failed load after a good one keeps the four trophies already read rather than clearing them.
  EXPECT_FALSE(trophies.fLoad("data other.xml"));
  EXPECT_EQ(trophies.fGetAll().size(), 4u);
}

}  // namespace
