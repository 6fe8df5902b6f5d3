/*
 * Checks gPlayer, the player profile, in three forms: the binary record that fWriteBinary puts
 * into an in-memory G_BINARY_FILE and fReadBinary reads back, the XML template read by the node
 * constructor, and the XML that fWriteXml writes. Records are compared as hex text from fHex, so
 * any change in field order or width shows up as a byte difference. Reading fills an existing
 * player. Fields the record holds are overwritten, and item names it lacks keep their counts.
 * Volumes that are not sane are brought back into range, and negative counts are ignored.
 */
#include "framework/gPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <pugixml.hpp>

#include "tests/support/RecordBytes.h"

using namespace MRV_GF;

using record_test::fHex;

namespace {

// Writes the whole player into a memory file and returns the bytes, which the tests compare whole
// or slice at fixed offsets.
std::string fRecord(const gPlayer& player) {
  G_BINARY_FILE file;
  file.fOpenMemory();
  player.fWriteBinary(file);
  return file.fGetMemory();
}

// Sets two items in reverse name order; the written record and XML both put errors before health,
// so output order is not the order the items were set.
gPlayer fTemplateLike(const std::wstring& name) {
  gPlayer player(name);
  player.fSetItemCount("health", 5);
  player.fSetItemCount("errors", 6);
  return player;
}

// Gives the raw bytes of a float in host order. These put values into a record that the setters
// would refuse, such as NaN or infinity.
std::string fFloatBytes(float value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

}  // namespace

TEST(PlayerProfile, RecordOfAbcIsByteExact) {
  const std::string example =
      "03 00 00 00 61 62 63 00 00 48 42 00 00 48 42 00 01 02 00 00 00 "
      "06 00 00 00 65 72 72 6F 72 73 06 00 00 00 06 00 00 00 68 65 61 6C 74 68 05 00 00 00";
  EXPECT_EQ(fHex(fRecord(fTemplateLike(L"abc"))), example);
  std::string bytes;
  // Parses each two-digit hex pair, spaced three characters apart, back into a byte, so the
  // expected text is also used as input.
  for (std::size_t at = 0; at < example.size(); at += 3)
    bytes.push_back(static_cast<char>(std::stoi(example.substr(at, 2), nullptr, 16)));
  G_BINARY_FILE file;
  file.fOpenMemory(bytes);
  // A non-default name, volume and cursor here prove that the read overwrites them rather than
  // leaving the earlier values.
  gPlayer back(L"old");
  back.fSetSoundVolume(1.0f);
  back.fSetGameCursor(false);
  ASSERT_TRUE(back.fReadBinary(file));
  EXPECT_EQ(back.fGetName(), L"abc");
  EXPECT_EQ(back.fGetSoundVolume(), 50.0f);
  EXPECT_EQ(back.fGetMusicVolume(), 50.0f);
  EXPECT_TRUE(back.fGetGameCursor());
  EXPECT_FALSE(back.fGetPassedTutorial());
  EXPECT_EQ(back.fGetItemCount("errors"), 6);
  EXPECT_EQ(back.fGetItemCount("health"), 5);
  // Without items the record ends with a zero count.
  EXPECT_EQ(fHex(fRecord(gPlayer(L""))), "00 00 00 00 00 00 48 42 00 00 48 42 00 01 00 00 00 00");
}

TEST(PlayerProfile, RecordRoundTripsWithANonAsciiName) {
  // The name mixes characters of two, three and four UTF-8 bytes, so the record's length prefix
  // counts bytes, not characters.
  gPlayer player = fTemplateLike(L"Zo\u00eb \u6f22\u5b57 \U0001F600");
  player.fSetSoundVolume(12.5f);
  player.fSetMusicVolume(100.0f);
  player.fSetGameCursor(false);
  player.fSetPassedTutorial(true);
  const std::string bytes = fRecord(player);
  // "Zo" + 2 + " " + 3 + 3 + " " + 4 bytes of UTF-8.
  EXPECT_EQ(fHex(bytes.substr(0, 4)), "10 00 00 00");

  G_BINARY_FILE file;
  file.fOpenMemory(bytes);
  gPlayer back;
  // This item is preset but not named in the record; it must survive the read.
  back.fSetItemCount("kept", 1);
  ASSERT_TRUE(back.fReadBinary(file));
  // Nothing left over shows that the reader consumed exactly what the writer produced.
  EXPECT_EQ(file.fGetRemaining(), 0u);
  EXPECT_EQ(back.fGetName(), player.fGetName());
  EXPECT_EQ(back.fGetSoundVolume(), 12.5f);
  EXPECT_EQ(back.fGetMusicVolume(), 100.0f);
  EXPECT_FALSE(back.fGetGameCursor());
  EXPECT_TRUE(back.fGetPassedTutorial());
  EXPECT_EQ(back.fGetItemCount("errors"), 6);
  EXPECT_EQ(back.fGetItemCount("health"), 5);
  // Items the file does not name stay.
  EXPECT_EQ(back.fGetItemCount("kept"), 1);
}

TEST(PlayerProfile, VolumesReadFromAFileAreMadeSane) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float stored, read;
  } cases[] = {{nan, 50.0f}, {inf, 50.0f}, {-inf, 50.0f}, {-3.0f, 0.0f}, {250.0f, 100.0f}, {33.0f, 33.0f}};
  for (const Case& c : cases) {
    // An empty name's zero length and the two volumes are followed by the same six bytes that end
    // the empty player's record above, closing with a zero item count.
    const std::string bytes = std::string("\0\0\0\0", 4) + fFloatBytes(c.stored) + fFloatBytes(c.stored) +
                              std::string("\0\1\0\0\0\0", 6);
    G_BINARY_FILE file;
    file.fOpenMemory(bytes);
    gPlayer player;
    ASSERT_TRUE(player.fReadBinary(file));
    EXPECT_EQ(player.fGetSoundVolume(), c.read) << c.stored;
    EXPECT_EQ(player.fGetMusicVolume(), c.read) << c.stored;
  }
}

TEST(PlayerProfile, ItemCounts) {
  gPlayer player;
  player.fSetItemCount("start_hint", 3);
  // A negative count is refused, so the earlier 3 stays; 0 is accepted and stored as a real count.
  player.fSetItemCount("start_hint", -1);
  EXPECT_EQ(player.fGetItemCount("start_hint"), 3);
  player.fSetItemCount("start_hint", 0);
  EXPECT_EQ(player.fGetItemCount("start_hint"), 0);
  player.fSetItemCount("refill_hint", -1);
  // With an empty name, the item count starts at byte 14, which is the 18-byte empty record less
  // its 4-byte count; 01 means only start_hint is stored.
  EXPECT_EQ(player.fGetItemCount("missing"), 0);
  // Neither a refused count nor a lookup inserted a name.
  EXPECT_EQ(fHex(fRecord(player).substr(14, 4)), "01 00 00 00");
}

// A stored negative count changes nothing, as the setter's refusal does: the
// count read before it stays, and a name without one is not inserted.
TEST(PlayerProfile, NegativeStoredCountsAreIgnored) {
  gPlayer stored;
  stored.fSetItemCount("errors", 6);
  stored.fSetItemCount("health", 5);
  std::string bytes = fRecord(stored);
  // Each item is stored as a 4-byte length of 6 followed by its letters. The 4 bytes right after
  // that prefix are the item's count, which the next two lines overwrite with values that read as
  // negative.
  const std::string errors = std::string("\x06\0\0\0errors", 10);
  const std::string health = std::string("\x06\0\0\0health", 10);
  bytes.replace(bytes.find(errors) + errors.size(), 4, std::string("\0\0\0\x80", 4));
  bytes.replace(bytes.find(health) + health.size(), 4, std::string("\xFF\xFF\xFF\xFF", 4));
  G_BINARY_FILE file;
  file.fOpenMemory(bytes);
  gPlayer read;
  // health is preset to 3 so that the ignored stored count can be seen to leave it untouched.
  read.fSetItemCount("health", 3);
  ASSERT_TRUE(read.fReadBinary(file));
  EXPECT_EQ(read.fGetItemCount("errors"), 0);
  EXPECT_EQ(read.fGetItemCount("health"), 3);
  // Only "health" is in the map: the refused "errors" was not inserted.
  EXPECT_EQ(fHex(fRecord(read).substr(14, 4)), "01 00 00 00");
}

TEST(PlayerProfile, DefaultsAndCopies) {
  gPlayer player(L"Ann");
  EXPECT_EQ(player.fGetSoundVolume(), 50.0f);
  EXPECT_EQ(player.fGetMusicVolume(), 50.0f);
  EXPECT_TRUE(player.fGetGameCursor());
  EXPECT_FALSE(player.fGetPassedTutorial());
  player.fSetItemCount("health", 5);
  // A copy must own its items: changing the original afterwards leaves the copy at 5.
  const gPlayer copy(player);
  player.fSetItemCount("health", 1);
  EXPECT_EQ(copy.fGetItemCount("health"), 5);
  EXPECT_EQ(copy.fGetName(), L"Ann");
}

TEST(PlayerProfile, XmlTemplateAssignsEveryAttribute) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<player name='\xC3\xA9mile' music_volume='75.5' passed_tutorial='yes' game_cursor='0'>"
      "<playeritems><other name='x' count='9'/><item name='errors' count='6'/><!-- note -->"
      "<anything name='health' count='-2'/><item name='errors' count='4'/></playeritems></player>"));
  // The name arrives as UTF-8 bytes and must come out as one wide character followed by mile.
  const gPlayer player(document.child("player"));
  EXPECT_EQ(player.fGetName(), L"\u00e9mile");
  // Absent: 0, not the constructor's 50.
  EXPECT_EQ(player.fGetSoundVolume(), 0.0f);
  EXPECT_EQ(player.fGetMusicVolume(), 75.5f);
  EXPECT_TRUE(player.fGetPassedTutorial());
  EXPECT_FALSE(player.fGetGameCursor());
  // From the first "item" on, whatever the element's name; the later entry
  // of a name wins and a negative count is ignored as the setter ignores it.
  EXPECT_EQ(player.fGetItemCount("x"), 0);
  EXPECT_EQ(player.fGetItemCount("errors"), 4);
  EXPECT_EQ(player.fGetItemCount("health"), 0);
  // The item count sits after the 6 UTF-8 bytes of the name: 4 + 6 + 10 bytes of volumes and flags
  // gives offset 20. Its value of one item means only errors was stored.
  EXPECT_EQ(fHex(fRecord(player).substr(20, 4)), "01 00 00 00");

  pugi::xml_document empty;
  // An element without attributes reads game_cursor as false and music volume as 0. A constructed
  // player's defaults are true and 50.
  const gPlayer bare(empty.append_child("player"));
  EXPECT_EQ(bare.fGetName(), L"");
  EXPECT_FALSE(bare.fGetGameCursor());
  EXPECT_EQ(bare.fGetMusicVolume(), 0.0f);
}

TEST(PlayerProfile, XmlWrittenFormReadsBack) {
  gPlayer player = fTemplateLike(L"\u00c5sa");
  player.fSetSoundVolume(12.25f);
  pugi::xml_document document;
  // Written attributes use the shortest decimal form, such as 12.25 and 50, and the words true and
  // false.
  player.fWriteXml(document.append_child("player"));
  const pugi::xml_node node = document.child("player");
  EXPECT_STREQ(node.attribute("sound_volume").value(), "12.25");
  EXPECT_STREQ(node.attribute("music_volume").value(), "50");
  EXPECT_STREQ(node.attribute("passed_tutorial").value(), "false");
  EXPECT_STREQ(node.attribute("game_cursor").value(), "true");
  // Items come out in the same order as in the binary record, errors first.
  EXPECT_STREQ(node.child("playeritems").first_child().attribute("name").value(), "errors");

  const gPlayer back(node);
  // Equal binary records show that the XML form loses nothing, the non-ASCII name included.
  EXPECT_EQ(fRecord(back), fRecord(player));
}
