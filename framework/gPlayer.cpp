/*
 * Loads and saves a player profile in two forms: XML attributes with a "playeritems" list, or a
 * binary record holding the name, two volumes, two flags, an item count and then name and count
 * pairs. Each writer emits fields in the order its reader takes them back. Both readers pass item
 * counts through fSetItemCount, so negative counts are dropped on either path. Volumes are bounded
 * differently: the XML reader swaps an out-of-range value for the default, while the binary reader
 * clamps it.
 */
#include "framework/gPlayer.h"

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_NUMBER_TEXT.h"
#include "framework/G_XML_VALUES.h"

namespace MRV_GF {

namespace {

// pugixml's as_bool reads "true" back as true and "false" as false, so a written flag survives a
// round trip through fReadXml.
const char* fBoolText(bool value) { return value ? "true" : "false"; }

void fSetFloatAttribute(pugi::xml_node node, const char* name, float value) {
  char text[32];
  // %g keeps six significant digits: 50 is written as "50", but 33.333332 is written as "33.3333"
  // and reads back as a slightly different float.
  MRV::fFormatText(text, sizeof text, "%g", static_cast<double>(value));
  node.append_attribute(name).set_value(text);
}

// An absent volume reads as 0, as every absent number of the form does.
float fReadVolume(pugi::xml_node node, const char* name) {
  if (!node.attribute(name)) return 0.0f;
  // A template value of 150 therefore loads as 50, whereas the binary path would store 100.
  return fXmlBoundedFloat(node, name, gPlayer::kQuietest, gPlayer::kLoudest, gPlayer::kDefaultVolume,
                          gPlayer::kTemplateName);
}

float fStoredVolume(float volume, const char* field) {
  // Clamping example: -5 is stored as 0 and 120 as 100; field names the value in the message.
  return static_cast<float>(MRV::fClampedFloat(volume, gPlayer::kQuietest, gPlayer::kLoudest,
                                               gPlayer::kDefaultVolume, gPlayer::kPlayersFileName, field));
}

}  // namespace

// The other fields keep their initialisers: both volumes 50, cursor on, tutorial not passed.
gPlayer::gPlayer(const std::wstring& name) : mName(name) {}

// Every field is overwritten, so an empty node gives a cursor that is off even though the member
// defaults to on.
gPlayer::gPlayer(pugi::xml_node node) { gPlayer::fReadXml(node); }

std::string gPlayer::fGetNameUtf8() const { return pugi::as_utf8(mName); }

int gPlayer::fGetItemCount(const std::string& name) const {
  const auto found = mItems.find(name);
  // Uses find, not operator[], so a lookup never inserts a name.
  return found == mItems.end() ? 0 : found->second;
}

void gPlayer::fSetItemCount(const std::string& name, int count) {
  // A count of 0 is stored, so the name stays in the map and is written out again.
  if (count >= 0) mItems[name] = count;
}

void gPlayer::fReadXml(pugi::xml_node node) {
  mName = pugi::as_wide(node.attribute("name").value());
  mSoundVolume = fReadVolume(node, "sound_volume");
  mMusicVolume = fReadVolume(node, "music_volume");
  mPassedTutorial = node.attribute("passed_tutorial").as_bool(false);
  // An absent game_cursor attribute turns the cursor off.
  mGameCursor = node.attribute("game_cursor").as_bool(false);
  // The first "item", then every element after it whatever its name. A
  // negative count is ignored as the setter ignores it: counts are never
  // negative, whatever a file says.
  for (pugi::xml_node item = node.child("playeritems").child("item"); item; item = item.next_sibling()) {
    // Skips comments, text and other non-element siblings.
    if (item.type() != pugi::node_element) continue;
    // An item without a name is stored under the empty key, and a repeated name keeps its last
    // non-negative count.
    fSetItemCount(item.attribute("name").value(), MRV::fTextToInt(item.attribute("count").value()));
  }
}

void gPlayer::fWriteXml(pugi::xml_node node) const {
  node.append_attribute("name").set_value(fGetNameUtf8().c_str());
  fSetFloatAttribute(node, "sound_volume", mSoundVolume);
  fSetFloatAttribute(node, "music_volume", mMusicVolume);
  node.append_attribute("passed_tutorial").set_value(fBoolText(mPassedTutorial));
  node.append_attribute("game_cursor").set_value(fBoolText(mGameCursor));
  pugi::xml_node items = node.append_child("playeritems");
  // std::map orders entries by name, so items are written sorted whatever order they were read in.
  for (const auto& [name, count] : mItems) {
    pugi::xml_node item = items.append_child("item");
    item.append_attribute("name").set_value(name.c_str());
    item.append_attribute("count").set_value(count);
  }
}

bool gPlayer::fReadBinary(G_BINARY_FILE& file) {
  // The name is read into a local and converted from UTF-8 only after the rest of the record.
  std::string name;
  file.fReadString(name);
  file.fReadFloat(mSoundVolume);
  file.fReadFloat(mMusicVolume);
  mSoundVolume = fStoredVolume(mSoundVolume, "sound volume");
  mMusicVolume = fStoredVolume(mMusicVolume, "music volume");
  file.fReadBool(mPassedTutorial);
  file.fReadBool(mGameCursor);
  std::uint32_t count = 0;
  // kMinItemSize, 8 bytes, is the smallest space one counted item can take.
  file.fReadCount(count, kMinItemSize);
  // The loop stops as soon as the stream fails, so a large stored count cannot run past the data.
  for (std::uint32_t i = 0; i < count && file.fIsGood(); ++i) {
    std::string item;
    int value = 0;
    file.fReadString(item);
    file.fReadInt(value);
    // A pair is kept only when both its string and its int were read.
    if (file.fIsGood()) fSetItemCount(item, value);
  }
  mName = pugi::as_wide(name.c_str());
  return file.fIsGood();
}

void gPlayer::fWriteBinary(G_BINARY_FILE& file) const {
  file.fWriteString(fGetNameUtf8());
  file.fWriteFloat(mSoundVolume);
  file.fWriteFloat(mMusicVolume);
  file.fWriteBool(mPassedTutorial);
  file.fWriteBool(mGameCursor);
  // The count goes first so the reader knows how many pairs follow.
  file.fWriteUInt(static_cast<std::uint32_t>(mItems.size()));
  for (const auto& [name, count] : mItems) {
    file.fWriteString(name);
    file.fWriteInt(count);
  }
}

}  // namespace MRV_GF
