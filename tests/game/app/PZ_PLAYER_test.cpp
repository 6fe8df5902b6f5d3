#include "game/app/PZ_PLAYER.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/MC_TIMER.h"
#include "framework/G_PLAYER_LIST.h"
#include "support/ServiceTestFiles.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/HostileNumbers.h"

using game::PZ_PLAYER;
using record_test::fHex;
using record_test::fLittle32;
using record_test::fRecordBytes;

namespace {

// A template as the edition's player file gives it: the second pack lacks a
// level id and is dropped, the third follows it.
const char* kTemplate =
    "<player name='ab' sound_volume='50' music_volume='50' passed_tutorial='false' game_cursor='true'>"
    " <playeritems><item name='health' count='5'/></playeritems>"
    " <packs>"
    "  <pack id='0'><level id='0' lock='false' stars='3' best_time='12.5' file='a.xml'/></pack>"
    "  <pack id='1'><level id='100'/><level file='x.xml'/></pack>"
    "  <pack id='2'><level id='200' stars='3'/><level id='201' stars='1'/><level id='202'/></pack>"
    " </packs>"
    " <statisctic health='7' score='100' hint_use='2' without_hint_max='3' without_hint='4'"
    "  without_error_max='5' without_error='6' bad_level_max='8' bad_level='9' min_level_time='99999'/>"
    " <health increment='false' count='5' countdown='0' time_refill_heart='1800'/>"
    "</player>";

PZ_PLAYER fFromXml(const char* text) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(text));
  return PZ_PLAYER(document.document_element());
}

// The template's stars and hearts meet the players file's limits: stars of a
// level beyond 0..3 (once kept, so the star sums overflowed) and a heart
// count below none or beyond int (a count of INT_MIN once overflowed when a
// heart was bought) are refused and named; the level then has no stars and
// the player no hearts.
TEST(PZ_PLAYER, TemplateStarsAndHeartsOutOfRangeAreRefusedAndNamed) {
  std::vector<std::string> hostile = test::fHostileNumbers();
  hostile.insert(hostile.end(), {"-2147483648", "-1"});
  auto read = [](const std::string& stars, const std::string& hearts, std::string& said) {
    const std::string text =
        "<player><playeritems><item name='health' count='5'/></playeritems>"
        "<packs><pack id='0'><level id='1' stars='" +
        stars + "'/><level id='2' stars='" + stars + "'/></pack></packs><health count='" + hearts +
        "' time_refill_heart='1800'/></player>";
    testing::internal::CaptureStderr();
    PZ_PLAYER player = fFromXml(text.c_str());
    said = testing::internal::GetCapturedStderr();
    return player;
  };
  std::string said;
  for (const std::string& value : hostile) {
    SCOPED_TRACE(value);
    PZ_PLAYER player = read(value, value, said);
    EXPECT_NE(said.find("player template: level stars \"" + value + "\""), std::string::npos) << said;
    EXPECT_NE(said.find("player template: health count \"" + value + "\""), std::string::npos) << said;
    EXPECT_EQ(player.fFindLevel(0, 1)->fGetStars(), 0);
    EXPECT_EQ(player.fGetTotalStars(), 0);
    EXPECT_EQ(player.fGetHeartTimer().fGetHearts(), 0);
    EXPECT_TRUE(player.fGetHeartTimer().fBuyHeart());
    EXPECT_EQ(player.fGetHeartTimer().fGetHearts(), 1);
  }
  // Stars past three, as the players file's reader holds them; hearts to the
  // ends of int are kept.
  for (const char* stars : {"4", "2147483647"}) {
    PZ_PLAYER player = read(stars, "2147483647", said);
    EXPECT_NE(said.find(std::string("level stars \"") + stars + "\""), std::string::npos) << said;
    EXPECT_EQ(said.find("health count"), std::string::npos) << said;
    EXPECT_EQ(player.fGetTotalStars(), 0) << stars;
    EXPECT_EQ(player.fGetHeartTimer().fGetHearts(), 2147483647);
  }
  PZ_PLAYER edges = read("3", "0", said);
  EXPECT_EQ(said, "");
  EXPECT_EQ(edges.fGetTotalStars(), 6);
}

// The player template and the players file read each of these numbers
// within the same limits: the template refuses one outside them (not a
// number, not finite, out of range) and uses the default, the players file
// brings it to the nearer limit so a slightly damaged save keeps what it can
// (one that is not a number takes the default); both name it on stderr. The
// template once took a volume or a time as "nan", and a countdown of any size.
TEST(PZ_PLAYER, EachNumberMeetsTheSameLimitsInTheTemplateAndThePlayersFile) {
  // The stored forms of a value: a float, a double or an int32, little-endian.
  const auto f32 = [](double v) {
    const float f = static_cast<float>(v);
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &f, 4);
    return bytes;
  };
  const auto f64 = [](double v) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &v, 8);
    return bytes;
  };
  const auto i32 = [](double v) {
    return fLittle32(static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
  };
  // Hostile numbers and a value's own texts beyond its limits.
  const auto hostileAnd = [](std::vector<std::string> beyond) {
    std::vector<std::string> texts = test::fHostileNumbers();
    texts.insert(texts.end(), beyond.begin(), beyond.end());
    return texts;
  };
  // A time may be as long as a float holds, never negative.
  const std::vector<std::string> times = {"nan", "inf", "-inf", std::string(80, '9'), "1e39", "-1", "-3e9"};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Stored {
    double value, read;
  };
  struct Number {
    const char* attribute;  // the template's, standing in the text below as {}
    std::string good;       // its text there, whose stored form the record holds once
    const char* templateField;
    const char* fileField;
    std::function<std::string(double)> bytes;
    std::function<double(const PZ_PLAYER&)> read;
    double fallback;
    std::vector<std::string> refused;  // texts the template refuses
    std::vector<Stored> stored;        // damaged stored values and what the players file reads
  };
  const std::vector<Number> numbers = {
      {"sound_volume",
       "40",
       "player sound_volume",
       "sound volume",
       f32,
       [](const PZ_PLAYER& p) { return p.fGetSoundVolume(); },
       50.0,
       hostileAnd({"-1", "101"}),
       {{-0.5, 0.0}, {250.0, 100.0}, {nan, 50.0}}},
      {"music_volume",
       "60",
       "player music_volume",
       "music volume",
       f32,
       [](const PZ_PLAYER& p) { return p.fGetMusicVolume(); },
       50.0,
       hostileAnd({"-1", "101"}),
       {{-0.5, 0.0}, {250.0, 100.0}, {-inf, 50.0}}},
      {"best_time",
       "12.5",
       "level best_time",
       "best time",
       f32,
       [](const PZ_PLAYER& p) { return p.fFindLevel(0, 0)->fGetBestTime(); },
       0.0,
       times,
       {{-3.0, 0.0}, {inf, 0.0}, {nan, 0.0}}},
      {"min_level_time",
       "99999",
       "statisctic min_level_time",
       "min_level_time",
       f32,
       [](const PZ_PLAYER& p) { return p.fGetStatistics().min_level_time; },
       0.0,
       times,
       {{-3.0, 0.0}, {inf, 0.0}, {nan, 0.0}}},
      {"countdown",
       "1234",
       "health countdown",
       "health countdown",
       f64,
       [](const PZ_PLAYER& p) { return p.fGetHeartTimer().fGetCountdown(); },
       0.0,
       hostileAnd({"-1", "86401"}),
       {{-2.0, 0.0}, {1e300, 86400.0}, {nan, 0.0}}},
      {"time_refill_heart",
       "1800",
       "health time_refill_heart",
       "health refill period",
       i32,
       [](const PZ_PLAYER& p) { return p.fGetHeartTimer().fGetRefillPeriod(); },
       0.0,
       hostileAnd({"-1", "86401"}),
       {{-5.0, 0.0}, {100000.0, 86400.0}, {-2147483648.0, 0.0}}},
  };
  const auto templateWith = [&](const Number* hostile, const std::string& value) {
    std::string text =
        "<player name='ab' sound_volume='{sound_volume}' music_volume='{music_volume}'>"
        "<playeritems><item name='health' count='5'/></playeritems>"
        "<packs><pack id='0'><level id='0' best_time='{best_time}'/></pack></packs>"
        "<statisctic min_level_time='{min_level_time}'/>"
        "<health increment='true' count='3' countdown='{countdown}' "
        "time_refill_heart='{time_refill_heart}'/></player>";
    for (const Number& n : numbers) {
      const std::string mark = std::string("{") + n.attribute + "}";
      text.replace(text.find(mark), mark.size(), &n == hostile ? value : n.good);
    }
    return text;
  };
  // Every number within its limits reads as given, and nothing is said.
  testing::internal::CaptureStderr();
  const PZ_PLAYER good = fFromXml(templateWith(nullptr, "").c_str());
  const std::string record = fRecordBytes(good);
  PZ_PLAYER back;
  ASSERT_TRUE(record_test::fReadRecord(back, record));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  for (const Number& n : numbers) {
    SCOPED_TRACE(n.attribute);
    EXPECT_EQ(n.read(good), std::stod(n.good));
    EXPECT_EQ(n.read(back), std::stod(n.good));

    std::vector<std::string> hostile = n.refused;
    hostile.push_back("x");
    for (const std::string& value : hostile) {
      SCOPED_TRACE(value);
      testing::internal::CaptureStderr();
      const PZ_PLAYER player = fFromXml(templateWith(&n, value).c_str());
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_NE(said.find(std::string("player template: ") + n.templateField + " \"" + value + "\""),
                std::string::npos)
          << said;
      EXPECT_EQ(n.read(player), n.fallback);
    }

    const std::string held = n.bytes(std::stod(n.good));
    const std::size_t at = record.find(held);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(record.rfind(held), at) << "the value's bytes stand once in the record";
    for (const Stored& damaged : n.stored) {
      SCOPED_TRACE(damaged.value);
      std::string bytes = record;
      bytes.replace(at, held.size(), n.bytes(damaged.value));
      PZ_PLAYER player;
      testing::internal::CaptureStderr();
      ASSERT_TRUE(record_test::fReadRecord(player, bytes));
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_NE(said.find(std::string("players file: ") + n.fileField + " \""), std::string::npos) << said;
      EXPECT_EQ(n.read(player), damaged.read);
    }
  }
}

TEST(PZ_PLAYER, TemplateXmlGivesPacksStatisticsAndHearts) {
  const PZ_PLAYER player = fFromXml(kTemplate);
  EXPECT_EQ(player.fGetName(), L"ab");
  ASSERT_EQ(player.fGetPacks().size(), 2u);
  EXPECT_EQ(player.fFindPack(1), nullptr);
  EXPECT_EQ(player.fFindLevel(2, 201)->fGetStars(), 1);
  EXPECT_EQ(player.fFindLevel(2, 999), nullptr);
  EXPECT_EQ(player.fFindLevel(9, 200), nullptr);
  EXPECT_TRUE(player.fIsPackOpen(0));
  EXPECT_FALSE(player.fIsPackOpen(2));
  EXPECT_FALSE(player.fIsPackOpen(1));
  EXPECT_EQ(player.fGetTotalStars(), 7);
  EXPECT_EQ(player.fCountThreeStarLevels(), 2);

  const PZ_PLAYER::sStatistics& s = player.fGetStatistics();
  EXPECT_EQ(s.health, 7);
  EXPECT_EQ(s.score, 100u);
  EXPECT_EQ(s.hint_use, 2u);
  EXPECT_EQ(s.bad_level, 9u);
  EXPECT_EQ(s.min_level_time, 99999.0f);
  EXPECT_EQ(player.fGetHeartTimer().fGetHearts(), 5);
  EXPECT_EQ(player.fGetHeartTimer().fGetRefillPeriod(), 1800);

  // Without "statisctic" every statistic stays 0; without "health" no heart.
  const PZ_PLAYER bare = fFromXml("<player name='c'/>");
  EXPECT_EQ(bare.fGetStatistics().score, 0u);
  EXPECT_EQ(bare.fGetStatistics().min_level_time, 0.0f);
  EXPECT_EQ(bare.fGetHeartTimer().fGetHearts(), 0);
}

TEST(PZ_PLAYER, WrittenXmlReadsBackToTheSameRecord) {
  const PZ_PLAYER player = fFromXml(kTemplate);
  pugi::xml_document out;
  player.fWriteXml(out.append_child("player"));
  const pugi::xml_node root = out.first_child();
  EXPECT_STREQ(root.child("statisctic").attribute("min_level_time").value(), "99999");
  EXPECT_STREQ(root.child("packs").first_child().name(), "pack");
  const PZ_PLAYER again(root);
  EXPECT_EQ(fRecordBytes(again), fRecordBytes(player));
}

TEST(PZ_PLAYER, PlayersFileHoldsTheWholeRecordByteForByte) {
  const std::string template_ =
      "<player name='ab' game_cursor='true' sound_volume='50' music_volume='50'>"
      "<playeritems><item name='health' count='5'/></playeritems>"
      "<packs><pack id='0'><level id='1' lock='false' stars='3' best_time='12.5' "
      "file='a.xml'/></pack></packs>"
      "<statisctic score='100' min_level_time='99999'/>"
      "<health count='5' time_refill_heart='1800'/></player>";
  MRV_GF::G_PLAYER_LIST<PZ_PLAYER> list;
  ASSERT_TRUE(list.fAdd(new PZ_PLAYER(fFromXml(template_.c_str()))));
  const std::filesystem::path folder = fMakeServiceTestFolder("pz-player");
  ASSERT_EQ(MRV_GF::G_PLAYERS_FILE::fHoldFolder(folder.string() + "/"), MRV_GF::G_PLAYERS_FILE::HOLD_HELD);
  ASSERT_TRUE(list.fSave(folder.string() + "/"));
  const std::string bytes = fReadServiceTestFile(folder / "players.save");

  const std::string expected =
      // the list: a current player "ab", one record
      "01 02 00 00 00 61 62 01 00 00 00 "
      // the framework's part: name, volumes 50 and 50, tutorial, cursor, items {health 5}
      "02 00 00 00 61 62 00 00 48 42 00 00 48 42 00 01 01 00 00 00 06 00 00 00 68 65 61 6C 74 68 05 00 00 00 "
      // the heart timer: not refilling, 5 hearts, countdown 0, period 1800, nothing queued
      "00 05 00 00 00 00 00 00 00 00 00 00 00 08 07 00 00 00 00 00 00 "
      // health, score 100, seven counters, min_level_time 99999
      "00 00 00 00 64 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
      "00 00 00 00 80 4F C3 47 "
      // one pack: id 0, one level: index 0, unlocked, id 1, 3 stars, 12.5 s, "a.xml"
      "01 00 00 00 00 00 00 00 01 00 00 00 "
      "00 00 00 00 00 01 00 00 00 03 00 00 00 00 00 48 41 05 00 00 00 61 2E 78 6D 6C";
  EXPECT_EQ(fHex(bytes), expected);

  MRV_GF::G_PLAYER_LIST<PZ_PLAYER> read;
  ASSERT_TRUE(read.fLoad(folder.string() + "/"));
  ASSERT_NE(read.fGetCurrent(), nullptr);
  EXPECT_EQ(read.fSerialize(), bytes);
  std::filesystem::remove_all(folder);
}

// The pack whose levels the player opened last travels with the players file.
TEST(PZ_PLAYER, ThePackOpenedLastIsKeptInThePlayersFile) {
  PZ_PLAYER player = fFromXml(kTemplate);
  EXPECT_EQ(player.fGetLastOpenedPack(), -1);
  player.fSetLastOpenedPack(0);
  EXPECT_EQ(player.fGetLastOpenedPack(), 0);
  player.fSetLastOpenedPack(2);
  player.fSetLastOpenedPack(-1);  // no pack: the last one stays
  EXPECT_EQ(player.fGetLastOpenedPack(), 2);
  MRV_GF::G_PLAYER_LIST<PZ_PLAYER> list;
  ASSERT_TRUE(list.fAdd(new PZ_PLAYER(player)));
  const std::filesystem::path folder = fMakeServiceTestFolder("pz-player-last-pack");
  ASSERT_EQ(MRV_GF::G_PLAYERS_FILE::fHoldFolder(folder.string() + "/"), MRV_GF::G_PLAYERS_FILE::HOLD_HELD);
  ASSERT_TRUE(list.fSave(folder.string() + "/"));
  MRV_GF::G_PLAYER_LIST<PZ_PLAYER> read;
  ASSERT_TRUE(read.fLoad(folder.string() + "/"));
  ASSERT_NE(read.fGetCurrent(), nullptr);
  EXPECT_EQ(read.fGetCurrent()->fGetLastOpenedPack(), 2);
  std::filesystem::remove_all(folder);
}

// A players file or template storing a negative pack (the item one up below 0)
// reads as no pack opened yet, so the pack list never counts below -1.
TEST(PZ_PLAYER, ANegativeStoredLastPackReadsAsNone) {
  PZ_PLAYER player = fFromXml(kTemplate);
  player.fSetLastOpenedPack(2);
  const std::string whole = fRecordBytes(player);
  const std::string item = fLittle32(16) + "last_opened_pack";
  const std::size_t at = whole.find(item);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(whole.substr(at + item.size(), 4), fLittle32(3));
  for (const std::uint32_t stored : {0x80000000u, 0xFFFFFFFFu, 0xFFFFFFFEu}) {
    std::string bytes = whole;
    bytes.replace(at + item.size(), 4, fLittle32(stored));
    PZ_PLAYER read;
    ASSERT_TRUE(record_test::fReadRecord(read, bytes)) << stored;
    EXPECT_EQ(read.fGetLastOpenedPack(), -1) << stored;
    EXPECT_EQ(read.fGetItemCount("last_opened_pack"), 0) << stored;
    EXPECT_EQ(read.fGetItemCount("health"), 5) << stored;
  }
  const PZ_PLAYER fromTemplate = fFromXml(
      "<player><playeritems><item name='last_opened_pack' count='-2147483648'/></playeritems></player>");
  EXPECT_EQ(fromTemplate.fGetLastOpenedPack(), -1);
}

TEST(PZ_PLAYER, AProfileWithoutPacksIsTheSmallestRecord) {
  const PZ_PLAYER player;
  const std::string bytes = fRecordBytes(player);
  EXPECT_EQ(bytes.size(), PZ_PLAYER::kMinRecordSize);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), fLittle32(0));
  EXPECT_EQ(player.fGetTotalStars(), 0);
  EXPECT_EQ(player.fCountThreeStarLevels(), 0);
  for (int id : {-1, 0, 1, 65535}) EXPECT_FALSE(player.fIsPackOpen(id)) << id;
}

TEST(PZ_PLAYER, DamagedRecordsAreBoundedAndMended) {
  const PZ_PLAYER player = fFromXml(kTemplate);
  const std::string whole = fRecordBytes(player);
  std::size_t packBytes = 0;
  for (const auto& pack : player.fGetPacks()) packBytes += fRecordBytes(*pack).size();
  const std::size_t packCount = whole.size() - packBytes - 4;
  ASSERT_EQ(whole.substr(packCount, 4), fLittle32(2));

  // A pack count of four billion: no loop, no allocation, the record fails.
  PZ_PLAYER huge;
  EXPECT_FALSE(record_test::fReadRecord(huge, whole.substr(0, packCount) + fLittle32(0xFFFFFFFFu)));
  EXPECT_TRUE(huge.fGetPacks().empty());
  // Cut inside the last pack: the first pack is kept, the record fails.
  PZ_PLAYER cut;
  EXPECT_FALSE(record_test::fReadRecord(cut, whole.substr(0, whole.size() - 10)));
  EXPECT_EQ(cut.fGetPacks().size(), 1u);
  // A minimum level time that is not a number reads as 0.
  std::string nan = whole;
  nan.replace(packCount - 4, 4, std::string("\x00\x00\xc0\x7f", 4));
  PZ_PLAYER mended;
  ASSERT_TRUE(record_test::fReadRecord(mended, nan));
  EXPECT_EQ(mended.fGetStatistics().min_level_time, 0.0f);
  EXPECT_EQ(fRecordBytes(mended).size(), whole.size());
}

TEST(PZ_PLAYER, CopiesAreDeepAndTheirHeartsCountAgainstTheirOwnMaximum) {
  PZ_PLAYER original = fFromXml(kTemplate);
  ASSERT_TRUE(original.fGetHeartTimer().fSpendHeart());
  PZ_PLAYER copy(original);
  EXPECT_EQ(fRecordBytes(copy), fRecordBytes(original));

  copy.fFindLevel(2, 202)->fSetStars(2);
  copy.fGetStatistics().score = 5;
  EXPECT_EQ(original.fFindLevel(2, 202)->fGetStars(), 0);
  EXPECT_EQ(original.fGetStatistics().score, 100u);

  // The copy's timer reads the copy's maximum: lowered to 4, it is full.
  copy.fSetItemCount("health", 4);
  EXPECT_FALSE(copy.fGetHeartTimer().fAddHeart());
  EXPECT_TRUE(original.fGetHeartTimer().fAddHeart());
  EXPECT_EQ(original.fGetHeartTimer().fGetHearts(), 5);
}

TEST(PZ_PLAYER, TheFrameStepRunsTheHeartCountdown) {
  PZ_PLAYER player = fFromXml(kTemplate);
  ASSERT_TRUE(player.fGetHeartTimer().fSpendHeart());
  const double before = player.fGetHeartTimer().fGetCountdown();
  MRV::gFrameStep = 0.25f;
  player.fUpdateTimers();
  MRV::gFrameStep = 0.0f;
  EXPECT_DOUBLE_EQ(player.fGetHeartTimer().fGetCountdown(), before - 0.25);
}

}  // namespace
