/*
 * Checks the stored progress of levels and packs: how it is read from XML, how it is written to
 * and read back from a little-endian binary record, and how it is mended or refused when the
 * record is damaged. PZ_LEVEL_PROGRESS keeps one level's lock, stars, best time and file.
 * PZ_PACK_PROGRESS holds an ordered list of levels, sums their stars, and opens its first level
 * through a PZ_PACK_DESCRIPTION's star threshold. fPackFromXml, fRecordBytes and fReadRecord take
 * each object through XML or bytes and back.
 */
#include "game/app/PZ_PACK_PROGRESS.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <string>

#include "game/app/PZ_PACK_DESCRIPTION.h"
#include "tests/support/RecordBytes.h"

using game::PZ_LEVEL_PROGRESS;
using game::PZ_PACK_DESCRIPTION;
using game::PZ_PACK_PROGRESS;
using record_test::fHex;
using record_test::fLittle32;
using record_test::fRecordBytes;

namespace {

// The pack is returned even when reading fails, so tests can check what a failed read left behind;
// the result goes out through read.
PZ_PACK_PROGRESS fPackFromXml(const char* text, bool* read = nullptr) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(text));
  PZ_PACK_PROGRESS pack;
  const bool ok = pack.fReadXml(document.document_element());
  if (read) *read = ok;
  return pack;
}

TEST(PZ_LEVEL_PROGRESS, StarsKeepTheMaximumAndBestTimeTheMinimumWithZeroUnset) {
  PZ_LEVEL_PROGRESS level(0);
  level.fSetStars(2);
  level.fSetStars(1);
  EXPECT_EQ(level.fGetStars(), 2);
  level.fSetStars(3);
  EXPECT_EQ(level.fGetStars(), 3);

  const struct {
    float given, kept;
  } times[] = {{42.5f, 42.5f}, {50.0f, 42.5f}, {30.0f, 30.0f}, {30.0f, 30.0f}};
  for (const auto& step : times) {
    level.fSetBestTime(step.given);
    EXPECT_EQ(level.fGetBestTime(), step.kept) << step.given;
  }
}

TEST(PZ_LEVEL_PROGRESS, XmlReadsIdLockStarsTimeAndFileWithLockedAsDefault) {
  pugi::xml_document document;
  ASSERT_TRUE(
      document.load_string("<p><level id='7' stars='2' best_time='12.5' file='a.xml'/>"
                           "<level id='8' lock='false'/><level stars='3'/></p>"));
  const pugi::xml_node first = document.first_child().first_child();
  // The number passed to the constructor is the level's index, which is separate from the id read
  // from XML.
  PZ_LEVEL_PROGRESS locked(0), open(1), noId(2);
  // The first level has no lock attribute, so it reads as locked.
  ASSERT_TRUE(locked.fReadXml(first));
  EXPECT_FALSE(locked.fIsUnlocked());
  EXPECT_EQ(locked.fGetId(), 7);
  EXPECT_EQ(locked.fGetStars(), 2);
  EXPECT_EQ(locked.fGetBestTime(), 12.5f);
  EXPECT_EQ(locked.fGetFile(), "a.xml");
  ASSERT_TRUE(open.fReadXml(first.next_sibling()));
  EXPECT_TRUE(open.fIsUnlocked());
  EXPECT_EQ(open.fGetFile(), "");
  // The third level has no id, and a level without an id is refused.
  EXPECT_FALSE(noId.fReadXml(first.next_sibling().next_sibling()));
  EXPECT_FALSE(noId.fReadXml(pugi::xml_node()));

  // Written back and read again, the level is the same.
  pugi::xml_document out;
  locked.fWriteXml(out.append_child("level"));
  PZ_LEVEL_PROGRESS again(0);
  ASSERT_TRUE(again.fReadXml(out.first_child()));
  // The levels are compared by their binary records, so every stored field is checked at once.
  EXPECT_EQ(fRecordBytes(again), fRecordBytes(locked));
}

TEST(PZ_LEVEL_PROGRESS, BinaryRecordIsByteExactAndReadsBack) {
  PZ_LEVEL_PROGRESS level(0);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<level id='1' lock='false' stars='3' best_time='12.5' file='a.xml'/>"));
  ASSERT_TRUE(level.fReadXml(document.first_child()));
  const std::string bytes = fRecordBytes(level);
  EXPECT_EQ(fHex(bytes), "00 00 00 00 00 01 00 00 00 03 00 00 00 00 00 48 41 05 00 00 00 61 2E 78 6D 6C");

  // Starting from index 9 and reading back 0 shows that the index comes from the record and not
  // from the constructor.
  PZ_LEVEL_PROGRESS read(9);
  ASSERT_TRUE(record_test::fReadRecord(read, bytes));
  EXPECT_EQ(read.fGetIndex(), 0);
  EXPECT_EQ(fRecordBytes(read), bytes);
}

TEST(PZ_LEVEL_PROGRESS, DamagedValuesFromTheFileAreMended) {
  // Stars 9 and -4, best times that are negative and not a number.
  const struct {
    std::uint32_t stars, time;
    int keptStars;
    float keptTime;
  } cases[] = {{9, 0x41480000u, 3, 12.5f}, {0xFFFFFFFCu, 0xC1480000u, 0, 0.0f}, {2, 0x7FC00000u, 2, 0.0f}};
  for (const auto& c : cases) {
    // The bytes follow the record's field order: index, one lock byte, id, stars, raw time bits,
    // then a file name of length 0. That makes 21 bytes.
    const std::string bytes = fLittle32(0) + std::string(1, '\0') + fLittle32(1) + fLittle32(c.stars) +
                              fLittle32(c.time) + fLittle32(0);
    PZ_LEVEL_PROGRESS level(0);
    ASSERT_TRUE(record_test::fReadRecord(level, bytes));
    EXPECT_EQ(level.fGetStars(), c.keptStars) << c.stars;
    EXPECT_EQ(level.fGetBestTime(), c.keptTime) << c.time;
  }
}

TEST(PZ_PACK_PROGRESS, XmlPackIsReadWholeOrNotAtAll) {
  bool read = false;
  const PZ_PACK_PROGRESS pack = fPackFromXml(
      "<pack id='2'><level id='20' lock='0'/><!-- a note --><anything id='21' file='b.xml'/></pack>", &read);
  ASSERT_TRUE(read);
  EXPECT_EQ(pack.fGetId(), 2);
  ASSERT_EQ(pack.fGetLevelCount(), 2);
  EXPECT_EQ(pack.fGetLevel(1)->fGetIndex(), 1);
  EXPECT_EQ(pack.fFindLevel(21)->fGetFile(), "b.xml");
  EXPECT_EQ(pack.fFindLevel(22), nullptr);
  EXPECT_EQ(pack.fGetLevel(-1), nullptr);
  EXPECT_EQ(pack.fGetLevel(2), nullptr);
  EXPECT_TRUE(pack.fIsLastLevel(pack.fGetLevel(1)));
  EXPECT_FALSE(pack.fIsLastLevel(pack.fGetLevel(0)));

  const PZ_PACK_PROGRESS broken =
      fPackFromXml("<pack id='3'><level id='30'/><level file='c.xml'/></pack>", &read);
  EXPECT_FALSE(read);
  EXPECT_EQ(broken.fGetLevelCount(), 0);
  // A pack without an id is refused as well.
  fPackFromXml("<pack><level id='30'/></pack>", &read);
  EXPECT_FALSE(read);
}

TEST(PZ_PACK_PROGRESS, StarsRatioAndOpenness) {
  std::string text = "<pack id='0'>";
  for (int i = 0; i < 90; ++i) text += "<level id='" + std::to_string(i) + "' stars='3'/>";
  // 90 levels of 3 stars: 270 stars, past what eight bits hold.
  const PZ_PACK_PROGRESS big = fPackFromXml((text + "</pack>").c_str());
  // The sum is held in more than eight bits, so 270 comes back whole. None of these levels has a
  // lock attribute, so all of them stay locked.
  EXPECT_EQ(big.fGetStars(), 270);
  EXPECT_FALSE(big.fHasUnlockedLevel());

  const PZ_PACK_PROGRESS four = fPackFromXml(
      "<pack id='1'><level id='0' stars='1'/><level id='1' stars='3' lock='y'/><level id='2'/>"
      "<level id='3' stars='2' lock='no'/></pack>");
  // Three of the four levels have stars, so the ratio is 3 / 4 = 0.75. The stars add up to 1 + 3 +
  // 0 + 2 = 6.
  EXPECT_FLOAT_EQ(four.fGetCompletedRatio(), 0.75f);
  EXPECT_EQ(four.fGetStars(), 6);
  EXPECT_TRUE(four.fHasUnlockedLevel());
  // With no levels the ratio is 0 / 0, which is not a number.
  EXPECT_TRUE(std::isnan(fPackFromXml("<pack id='2'/>").fGetCompletedRatio()));
  // Finished once every level is won, whether or not later ones are open.
  EXPECT_FALSE(four.fIsFinished());
  EXPECT_TRUE(big.fIsFinished());
  EXPECT_TRUE(fPackFromXml("<pack id='3'><level id='0' stars='1'/><level id='1' stars='1' lock='y'/></pack>")
                  .fIsFinished());
  EXPECT_TRUE(fPackFromXml("<pack id='2'/>").fIsFinished()) << "nothing left to play";
}

TEST(PZ_PACK_PROGRESS, StarsOnlyEverUnlockTheFirstLevel) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<d id='65541' key='k' stars2pass='20' price='0' path='p'/>"));
  PZ_PACK_DESCRIPTION description;
  ASSERT_TRUE(description.fLoad(document.first_child()));
  // The catalogue keeps only the id's low 16 bits: 65541 − 65536 = 5.
  ASSERT_EQ(description.fGetId(), 5);  // the low 16 bits

  PZ_PACK_PROGRESS pack = fPackFromXml("<pack id='5'><level id='0'/><level id='1'/></pack>");
  // 19 stars fall short of stars2pass 20. At 20 the first level opens, and only that one.
  pack.fApplyStarsLock(19, &description);
  EXPECT_FALSE(pack.fHasUnlockedLevel());
  pack.fApplyStarsLock(20, &description);
  EXPECT_TRUE(pack.fGetLevel(0)->fIsUnlocked());
  EXPECT_FALSE(pack.fGetLevel(1)->fIsUnlocked());
  // Bought or earned, an open pack stays open.
  pack.fApplyStarsLock(19, &description);
  EXPECT_TRUE(pack.fGetLevel(0)->fIsUnlocked());

  PZ_PACK_PROGRESS other = fPackFromXml("<pack id='6'><level id='0'/></pack>");
  // The description's id 5 does not match pack 6, so nothing opens. With no description at all,
  // nothing opens either.
  other.fApplyStarsLock(99, &description);
  other.fApplyStarsLock(99, nullptr);
  EXPECT_FALSE(other.fHasUnlockedLevel());
  PZ_PACK_PROGRESS empty = fPackFromXml("<pack id='5'/>");
  // A pack with no levels has nothing to open, and no level is added to it.
  empty.fApplyStarsLock(99, &description);
  EXPECT_EQ(empty.fGetLevelCount(), 0);
}

TEST(PZ_PACK_PROGRESS, BinaryRecordRoundTripsAndCopiesAreDeep) {
  const PZ_PACK_PROGRESS pack = fPackFromXml(
      "<pack id='4'><level id='40' lock='false' file='x.xml'/><level id='41' stars='2'/></pack>");
  const std::string bytes = fRecordBytes(pack);
  // The record begins with the pack id and then the level count, each as a little-endian 32-bit
  // value.
  EXPECT_EQ(bytes.substr(0, 8), fLittle32(4) + fLittle32(2));
  // Each level takes the minimum record size plus the length of its file name, and only "x.xml"
  // adds anything (5 bytes).
  EXPECT_EQ(bytes.size(), 8 + 2 * PZ_LEVEL_PROGRESS::kMinRecordSize + 5);

  PZ_PACK_PROGRESS read;
  ASSERT_TRUE(record_test::fReadRecord(read, bytes));
  EXPECT_EQ(fRecordBytes(read), bytes);

  // The copy gets its own levels, so raising its stars leaves the original's 2 unchanged.
  PZ_PACK_PROGRESS copy(pack);
  copy.fGetLevel(1)->fSetStars(3);
  EXPECT_EQ(pack.fGetLevel(1)->fGetStars(), 2);
  EXPECT_EQ(copy.fGetStars(), 3);
}

TEST(PZ_PACK_PROGRESS, DamagedLevelCountNeitherLoopsNorAllocates) {
  // A count of four billion levels with one level's bytes behind it, and a
  // record cut inside its second level.
  const PZ_PACK_PROGRESS pack = fPackFromXml("<pack id='4'><level id='40'/><level id='41'/></pack>");
  const std::string whole = fRecordBytes(pack);
  // The first case claims 0xFFFFFFFF levels but gives only one 21-byte level after the 8-byte
  // header. The second case stops 3 bytes short, inside the second level.
  const std::string cases[] = {fLittle32(4) + fLittle32(0xFFFFFFFFu) + whole.substr(8, 21),
                               whole.substr(0, whole.size() - 3)};
  for (const std::string& bytes : cases) {
    PZ_PACK_PROGRESS read;
    EXPECT_FALSE(record_test::fReadRecord(read, bytes));
    // Reading stops at the first level that is missing, so no more levels are kept than the bytes
    // actually hold.
    EXPECT_LE(read.fGetLevelCount(), 1);
  }
}

}  // namespace
