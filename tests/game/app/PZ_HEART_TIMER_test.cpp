#include "game/app/PZ_HEART_TIMER.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "framework/gPlayer.h"
#include "tests/support/RecordBytes.h"

using game::PZ_HEART_TIMER;

namespace {

constexpr std::int64_t T = 1000000;
std::int64_t gNow = T;

// A timer whose owner allows `max` hearts, on a clock the test turns by hand.
class HeartTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gNow = T;
    PZ_HEART_TIMER::fSetClock([] { return gNow; });
  }
  void TearDown() override { PZ_HEART_TIMER::fSetClock(nullptr); }

  void fStart(int max, const char* health) {
    owner.fSetItemCount("health", max);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(health));
    timer.fReadXml(document.first_child());
  }
  // A timer of its own, read from the template's form.
  std::unique_ptr<PZ_HEART_TIMER> fTimerOf(int max, const std::string& health) {
    owner.fSetItemCount("health", max);
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(health.c_str()));
    auto made = std::make_unique<PZ_HEART_TIMER>(&owner);
    made->fReadXml(document.first_child());
    return made;
  }
  // A timer of its own at `max` hearts of `max`, every `period` seconds.
  std::unique_ptr<PZ_HEART_TIMER> fFullTimer(int max, int period) {
    return fTimerOf(max, "<health count='" + std::to_string(max) + "' time_refill_heart='" +
                             std::to_string(period) + "'/>");
  }
  void fExpect(int hearts, std::deque<std::int32_t> queue, bool refilling, double countdown) {
    EXPECT_EQ(timer.fGetHearts(), hearts);
    EXPECT_EQ(timer.fGetQueue(), queue);
    EXPECT_EQ(timer.fIsRefilling(), refilling);
    EXPECT_EQ(timer.fGetCountdown(), countdown);
  }

  // The timer's part of a players file: not refilling, no countdown.
  static std::string fStored(int hearts, int period, const std::deque<std::int32_t>& queue) {
    std::string bytes = std::string(1, '\0') + record_test::fLittle32(static_cast<std::uint32_t>(hearts)) +
                        std::string(8, '\0') + record_test::fLittle32(static_cast<std::uint32_t>(period)) +
                        record_test::fLittle32(static_cast<std::uint32_t>(queue.size()));
    for (const std::int32_t start : queue) bytes += record_test::fLittle32(static_cast<std::uint32_t>(start));
    return bytes;
  }

  MRV_GF::gPlayer owner;
  PZ_HEART_TIMER timer{&owner};
};

TEST_F(HeartTimerTest, RefillsQueueBackToBackAndComeBackByTheWallClock) {
  ASSERT_NO_FATAL_FAILURE(fStart(5, "<health count='5' time_refill_heart='600'/>"));
  ASSERT_TRUE(timer.fSpendHeart());
  fExpect(4, {T}, true, 600);
  gNow = T + 100;
  ASSERT_TRUE(timer.fSpendHeart());
  fExpect(3, {T, T + 600}, true, 500);

  const struct {
    std::int64_t at;
    int hearts;
    std::deque<std::int32_t> queue;
    bool refilling;
    double countdown;
  } recomputes[] = {
      {T + 599, 3, {T, T + 600}, true, 1},
      {T + 700, 4, {T + 600}, true, 500},
      {T + 1300, 5, {}, false, 0},
  };
  for (const auto& r : recomputes) {
    gNow = r.at;
    EXPECT_EQ(timer.fUpdate(), r.refilling) << r.at - T;
    fExpect(r.hearts, r.queue, r.refilling, r.countdown);
  }
}

TEST_F(HeartTimerTest, LongAbsenceCreditsEveryEndedRefillAtOnce) {
  ASSERT_NO_FATAL_FAILURE(fStart(3, "<health count='3' time_refill_heart='600'/>"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(timer.fSpendHeart());
  EXPECT_FALSE(timer.fSpendHeart());
  fExpect(0, {T, T + 600, T + 1200}, true, 600);
  gNow = T + 86400;
  EXPECT_FALSE(timer.fUpdate());
  fExpect(3, {}, false, 0);
}

TEST_F(HeartTimerTest, TheCountdownTicksAndGivesTheHeartBack) {
  ASSERT_NO_FATAL_FAILURE(fStart(5, "<health count='5' time_refill_heart='2'/>"));
  ASSERT_TRUE(timer.fSpendHeart());
  timer.fTick(1.5f);
  fExpect(4, {T}, true, 0.5);
  gNow = T + 2;
  timer.fTick(0.5f);
  fExpect(5, {}, false, 0);
  timer.fTick(1.0f);
  fExpect(5, {}, false, 0);
}

TEST_F(HeartTimerTest, AtTheMaximumNothingRefillsAndTheQueueStays) {
  ASSERT_NO_FATAL_FAILURE(fStart(5, "<health count='5' time_refill_heart='600'/>"));
  ASSERT_TRUE(timer.fSpendHeart());
  ASSERT_TRUE(timer.fSpendHeart());
  // The maximum is lowered to what the player holds.
  owner.fSetItemCount("health", 3);
  EXPECT_FALSE(timer.fUpdate());
  fExpect(3, {T, T + 600}, false, 0);
  EXPECT_FALSE(timer.fAddHeart());
  fExpect(3, {T, T + 600}, false, 0);
  timer.fTick(1.0f);
  fExpect(3, {T, T + 600}, false, 0);
}

// Every heart below the maximum has its refill, one after another: hearts
// missing with no refill queued for them (a profile of an older game) get
// theirs from the first recompute, after the last refill queued, or from now
// when none is; refills that ended before are credited first.
TEST_F(HeartTimerTest, EveryMissingHeartGetsItsRefill) {
  constexpr int P = 600;
  const struct {
    const char* name;
    int max;
    int hearts;
    std::deque<std::int32_t> stored;
    int heartsAfter;
    std::deque<std::int32_t> queue;
  } cases[] = {
      {"one missing, nothing queued", 6, 5, {}, 5, {T}},
      {"three missing, nothing queued", 5, 2, {}, 2, {T, T + P, T + 2 * P}},
      {"one of three queued, running", 6, 3, {T - 100}, 3, {T - 100, T - 100 + P, T - 100 + 2 * P}},
      {"one of three queued, ended", 6, 3, {T - P - 5}, 4, {T, T + P}},
      {"at the maximum", 5, 5, {}, 5, {}},
      {"the second far after the first", 5, 3, {T - 100, T + 5000}, 3, {T - 100, T - 100 + P}},
  };
  for (const auto& c : cases) {
    owner.fSetItemCount("health", c.max);
    PZ_HEART_TIMER read(&owner);
    MRV_GF::G_BINARY_FILE file;
    file.fOpenMemory(fStored(c.hearts, P, c.stored));
    read.fReadBinary(file);
    ASSERT_TRUE(file.fIsGood()) << c.name;
    EXPECT_EQ(read.fUpdate(), !c.queue.empty()) << c.name;
    EXPECT_EQ(read.fGetHearts(), c.heartsAfter) << c.name;
    EXPECT_EQ(read.fGetQueue(), c.queue) << c.name;
    EXPECT_EQ(read.fGetCountdown(), c.queue.empty() ? 0.0 : c.queue.front() + P - T) << c.name;
  }
}

// The frame's tick finds hearts below the maximum with nothing counting down
// (a timer never recomputed, or one stored as refilling with nothing queued
// whose countdown runs out) and starts the refills from now: the countdown
// always runs, and no heart comes for a countdown the clock does not back.
TEST_F(HeartTimerTest, TheTickStartsTheRefillsOfMissingHearts) {
  const char* cases[] = {"<health count='2' time_refill_heart='600'/>",
                         "<health increment='true' count='2' countdown='0.5' time_refill_heart='600'/>"};
  for (const char* health : cases) {
    gNow = T;
    std::unique_ptr<PZ_HEART_TIMER> hearts = fTimerOf(5, health);
    for (int frame = 0; frame < 60; ++frame) hearts->fTick(1.0f / 60);
    EXPECT_EQ(hearts->fGetHearts(), 2) << health;
    EXPECT_EQ(hearts->fGetQueue(), (std::deque<std::int32_t>{T, T + 600, T + 1200})) << health;
    EXPECT_TRUE(hearts->fIsRefilling()) << health;
    EXPECT_LT(hearts->fGetCountdown(), 600) << health;
    EXPECT_GT(hearts->fGetCountdown(), 599) << health;
    gNow = T + 600;
    EXPECT_TRUE(hearts->fUpdate()) << health;
    EXPECT_EQ(hearts->fGetHearts(), 3) << health;
  }
}

// A maximum that only a damaged file gives, and refills that take no time:
// the queue stays small, and nothing loops over the missing hearts.
TEST_F(HeartTimerTest, AHugeMaximumQueuesABoundedNumberOfRefills) {
  constexpr int kHuge = 2147483647;
  std::unique_ptr<PZ_HEART_TIMER> hearts = fTimerOf(kHuge, "<health count='0' time_refill_heart='600'/>");
  EXPECT_TRUE(hearts->fUpdate());
  EXPECT_EQ(hearts->fGetHearts(), 0);
  const std::size_t queued = hearts->fGetQueue().size();
  EXPECT_GT(queued, 1u);
  EXPECT_LE(queued, 1024u);
  EXPECT_EQ(hearts->fGetQueue().back(), T + 600 * static_cast<std::int64_t>(queued - 1));
  gNow = T + 600;
  EXPECT_TRUE(hearts->fUpdate());
  EXPECT_EQ(hearts->fGetHearts(), 1);
  EXPECT_EQ(hearts->fGetQueue().size(), queued) << "the queue is topped up as refills end";

  hearts = fTimerOf(kHuge, "<health count='3' time_refill_heart='0'/>");
  EXPECT_FALSE(hearts->fUpdate());
  EXPECT_EQ(hearts->fGetHearts(), kHuge);
}

// A bought heart stands in for the refill queued last: the one counting down
// goes on. The clock is brought up to date first, and a heart the clock has
// already given back is not given (nor paid for) again.
TEST_F(HeartTimerTest, ABoughtHeartTakesTheLastQueuedRefill) {
  constexpr int P = 1800;
  const struct {
    const char* name;
    int max;
    int spent;     // at T, from full hearts
    int raisedTo;  // the maximum after the spending, as an older game raised it
    std::int64_t at;
    bool given;
    int hearts;
    std::deque<std::int32_t> queue;
    double countdown;
  } cases[] = {
      {"one of five missing", 5, 1, 5, T + 100, true, 5, {}, 0},
      {"two missing", 5, 2, 5, T + 100, true, 4, {T}, P - 100},
      {"none left", 5, 5, 5, T + 1000, true, 1, {T, T + P, T + 2 * P, T + 3 * P}, P - 1000},
      {"the second refill running", 5, 3, 5, T + P + 5, true, 4, {T + P}, P - 5},
      {"the clock gave it back", 5, 1, 5, T + P, false, 5, {}, 0},
      {"full", 5, 0, 5, T, false, 5, {}, 0},
      {"fewer refills than missing hearts", 5, 1, 6, T + 100, true, 5, {T}, P - 100},
  };
  for (const auto& c : cases) {
    gNow = T;
    std::unique_ptr<PZ_HEART_TIMER> hearts = fFullTimer(c.max, P);
    for (int i = 0; i < c.spent; ++i) ASSERT_TRUE(hearts->fSpendHeart()) << c.name;
    owner.fSetItemCount("health", c.raisedTo);
    gNow = c.at;
    EXPECT_EQ(hearts->fBuyHeart(), c.given) << c.name;
    EXPECT_EQ(hearts->fGetHearts(), c.hearts) << c.name;
    EXPECT_EQ(hearts->fGetQueue(), c.queue) << c.name;
    EXPECT_EQ(hearts->fIsRefilling(), !c.queue.empty()) << c.name;
    EXPECT_EQ(hearts->fGetCountdown(), c.countdown) << c.name;
  }
}

// A heart slot bought: full hearts fill the new slot at once; otherwise
// every missing heart gets its refill, one after another, so the hearts come
// back up to the new maximum.
TEST_F(HeartTimerTest, ARaisedMaximumIsFilled) {
  constexpr int P = 1800;
  const struct {
    const char* name;
    int spent;    // at T, from 5 of 5
    int stuckAt;  // the maximum an older game raised without a refill; 0: none
    int raisedTo;
    int hearts;
    std::deque<std::int32_t> queue;
  } cases[] = {
      {"full", 0, 0, 6, 6, {}},
      {"full, two slots", 0, 0, 7, 7, {}},
      {"one missing", 1, 0, 6, 4, {T, T + P}},
      {"two missing", 2, 0, 6, 3, {T, T + P, T + 2 * P}},
      {"a slot raised before without a refill", 0, 6, 7, 5, {T + 100, T + 100 + P}},
  };
  for (const auto& c : cases) {
    gNow = T;
    std::unique_ptr<PZ_HEART_TIMER> hearts = fFullTimer(5, P);
    for (int i = 0; i < c.spent; ++i) ASSERT_TRUE(hearts->fSpendHeart()) << c.name;
    if (c.stuckAt > 0) owner.fSetItemCount("health", c.stuckAt);
    gNow = T + 100;
    const int previous = hearts->fGetMaximum();
    owner.fSetItemCount("health", c.raisedTo);
    hearts->fFillRaisedMaximum(previous);
    EXPECT_EQ(hearts->fGetHearts(), c.hearts) << c.name;
    EXPECT_EQ(hearts->fGetQueue(), c.queue) << c.name;
    EXPECT_EQ(hearts->fIsRefilling(), !c.queue.empty()) << c.name;
    EXPECT_EQ(hearts->fIsFull(), c.queue.empty()) << c.name;
  }
  // The refills run out at the new maximum.
  gNow = T + 3 * P;
  std::unique_ptr<PZ_HEART_TIMER> hearts = fFullTimer(5, P);
  ASSERT_TRUE(hearts->fSpendHeart());
  owner.fSetItemCount("health", 6);
  hearts->fFillRaisedMaximum(5);
  gNow += 2 * P;
  EXPECT_FALSE(hearts->fUpdate());
  EXPECT_EQ(hearts->fGetHearts(), 6);
}

// A refill queued while the clock was ahead starts again once the clock is
// set right: no heart takes longer than one refill period, also when hearts
// are spent or bought after, and the refills after it follow one by one.
TEST_F(HeartTimerTest, ARefillQueuedAheadOfTheClockStartsAgainNow) {
  constexpr int P = 1800;
  constexpr std::int64_t kDay = 86400;
  enum eThen { UPDATE, SPEND, BUY };
  const struct {
    const char* name;
    std::int64_t spentAt;  // the clock when the hearts were spent, from 5 of 5
    int spent;
    std::int64_t at;  // the clock set right
    eThen then;
    int hearts;
    std::deque<std::int32_t> queue;
  } cases[] = {
      {"five minutes ahead", T + 300, 1, T, UPDATE, 4, {T}},
      {"a day ahead", T + kDay, 1, T, UPDATE, 4, {T}},
      {"a day ahead, three spent", T + kDay, 3, T, UPDATE, 2, {T, T + P, T + 2 * P}},
      {"a day ahead, then one spent", T + kDay, 1, T + 10, SPEND, 3, {T + 10, T + 10 + P}},
      {"a day ahead, then one bought", T + kDay, 2, T + 10, BUY, 4, {T + 10}},
  };
  for (const auto& c : cases) {
    gNow = c.spentAt;
    std::unique_ptr<PZ_HEART_TIMER> hearts = fFullTimer(5, P);
    for (int i = 0; i < c.spent; ++i) ASSERT_TRUE(hearts->fSpendHeart()) << c.name;
    gNow = c.at;
    const bool done = c.then == UPDATE  ? hearts->fUpdate()
                      : c.then == SPEND ? hearts->fSpendHeart()
                                        : hearts->fBuyHeart();
    EXPECT_TRUE(done) << c.name;
    EXPECT_EQ(hearts->fGetHearts(), c.hearts) << c.name;
    EXPECT_EQ(hearts->fGetQueue(), c.queue) << c.name;
    EXPECT_TRUE(hearts->fIsRefilling()) << c.name;
    EXPECT_EQ(hearts->fGetCountdown(), P) << c.name;
    // One period on, exactly one heart has come back.
    gNow = c.at + P;
    EXPECT_EQ(hearts->fUpdate(), c.hearts + 1 < 5) << c.name;
    EXPECT_EQ(hearts->fGetHearts(), c.hearts + 1) << c.name;
  }
}

TEST_F(HeartTimerTest, XmlAndBinaryForms) {
  ASSERT_NO_FATAL_FAILURE(
      fStart(5, "<health increment='false' count='5' countdown='0' time_refill_heart='1800.9'/>"));
  EXPECT_EQ(timer.fGetRefillPeriod(), 1800);
  EXPECT_EQ(record_test::fHex(record_test::fRecordBytes(timer)),
            "00 05 00 00 00 00 00 00 00 00 00 00 00 08 07 00 00 00 00 00 00");

  ASSERT_TRUE(timer.fSpendHeart());
  const std::string bytes = record_test::fRecordBytes(timer);
  EXPECT_EQ(bytes.substr(bytes.size() - 8), record_test::fLittle32(1) + record_test::fLittle32(T));
  PZ_HEART_TIMER read(&owner);
  MRV_GF::G_BINARY_FILE file;
  file.fOpenMemory(bytes);
  read.fReadBinary(file);
  ASSERT_TRUE(file.fIsGood());
  EXPECT_EQ(read.fGetQueue(), timer.fGetQueue());
  EXPECT_EQ(record_test::fRecordBytes(read), bytes);

  pugi::xml_document out;
  timer.fWriteXml(out.append_child("health"));
  EXPECT_STREQ(out.first_child().attribute("increment").value(), "true");
  EXPECT_STREQ(out.first_child().attribute("count").value(), "4");
  EXPECT_STREQ(out.first_child().attribute("countdown").value(), "1800");
  EXPECT_STREQ(out.first_child().attribute("time_refill_heart").value(), "1800");

  // Absent attributes read as false and 0, whatever was there before; the
  // queue is not part of the XML.
  timer.fReadXml(pugi::xml_node());
  fExpect(0, {T}, false, 0);
  EXPECT_EQ(timer.fGetRefillPeriod(), 0);
}

TEST_F(HeartTimerTest, DamagedStoredValuesAreMendedAndCountsBounded) {
  const std::string nan(8, '\xff');
  const std::string negative = std::string(7, '\0') + '\xc0';  // -2.0
  const struct {
    std::string bytes;
    bool good;
    int hearts;
    double countdown;
    std::size_t queued;
  } cases[] = {
      {std::string(1, '\1') + record_test::fLittle32(0xFFFFFFFEu) + nan + record_test::fLittle32(600) +
           record_test::fLittle32(0),
       true, 0, 0, 0},
      {std::string(1, '\1') + record_test::fLittle32(3) + negative + record_test::fLittle32(600) +
           record_test::fLittle32(1) + record_test::fLittle32(T),
       true, 3, 0, 1},
      // The fewest hearts an int holds, refused as the template's reader refuses it.
      {std::string(1, '\0') + record_test::fLittle32(0x80000000u) + std::string(8, '\0') +
           record_test::fLittle32(600) + record_test::fLittle32(0),
       true, 0, 0, 0},
      // A refill count far beyond the bytes left.
      {std::string(1, '\1') + record_test::fLittle32(3) + std::string(8, '\0') + record_test::fLittle32(600) +
           record_test::fLittle32(0x40000000u) + record_test::fLittle32(T),
       false, 3, 0, 0},
  };
  for (const auto& c : cases) {
    PZ_HEART_TIMER read(&owner);
    MRV_GF::G_BINARY_FILE file;
    file.fOpenMemory(c.bytes);
    read.fReadBinary(file);
    EXPECT_EQ(file.fIsGood(), c.good);
    EXPECT_EQ(read.fGetHearts(), c.hearts);
    EXPECT_EQ(read.fGetCountdown(), c.countdown);
    EXPECT_EQ(read.fGetQueue().size(), c.queued);
  }
}

}  // namespace
