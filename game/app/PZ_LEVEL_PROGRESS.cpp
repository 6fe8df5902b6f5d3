/*
 * Keeps one level's record in a player's progress: its id, lock, stars, best time, file and index.
 * The record is read from and written to the XML template and the binary players file. The XML
 * read goes through the setters, so stars only rise and a best time only falls. The binary read
 * instead assigns each value and then clamps it.
 */
#include "game/app/PZ_LEVEL_PROGRESS.h"

#include <climits>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "framework/G_XML_VALUES.h"
#include "framework/gPlayer.h"
#include "game/app/XmlValues.h"

namespace game {

void PZ_LEVEL_PROGRESS::fSetStars(int stars) {
  if (stars > mStars) mStars = stars;
}

// A time of 0 means none recorded yet. For example, a first win in 42.5 s sets it, a later 50 s is
// ignored and 40 s replaces it.
void PZ_LEVEL_PROGRESS::fSetBestTime(float seconds) {
  if (mBestTime == 0.0f || seconds <= mBestTime) mBestTime = seconds;
}

bool PZ_LEVEL_PROGRESS::fReadXml(pugi::xml_node element) {
  const pugi::xml_attribute id = element.attribute("id");
  // An element without an id is refused and leaves the record untouched; other absent attributes
  // keep their current values.
  if (!element || !id) return false;
  mId = MRV_GF::fXmlBoundedInt(element, "id", 0, INT_MAX, 0, kPlayerTemplateName);
  fSetStars(MRV_GF::fXmlBoundedInt(element, "stars", 0, kMostStars, 0, kPlayerTemplateName));
  if (const pugi::xml_attribute lock = element.attribute("lock")) mLock = lock.as_bool();
  if (element.attribute("best_time"))
    fSetBestTime(
        MRV_GF::fXmlBoundedFloat(element, "best_time", 0.0f, kLongestTime, 0.0f, kPlayerTemplateName));
  if (const pugi::xml_attribute file = element.attribute("file")) mFile = file.value();
  return true;
}

void PZ_LEVEL_PROGRESS::fWriteXml(pugi::xml_node element) const {
  element.append_attribute("id").set_value(mId);
  element.append_attribute("stars").set_value(mStars);
  element.append_attribute("lock").set_value(fBoolText(mLock));
  fSetNumberAttribute(element, "best_time", mBestTime);
  element.append_attribute("file").set_value(mFile.c_str());
}

bool PZ_LEVEL_PROGRESS::fReadBinary(MRV_GF::G_BINARY_FILE& file) {
  // Fields are read in the order fWriteBinary writes them; mIndex exists only in this form.
  file.fReadInt(mIndex);
  file.fReadBool(mLock);
  file.fReadInt(mId);
  file.fReadInt(mStars);
  file.fReadFloat(mBestTime);
  file.fReadString(mFile);
  const char* stored = MRV_GF::gPlayer::kPlayersFileName;
  mStars = MRV::fClampedInt(mStars, 0, kMostStars, stored, "level stars");
  mBestTime =
      static_cast<float>(MRV::fClampedFloat(mBestTime, 0.0f, kLongestTime, 0.0f, stored, "best time"));
  // Values read after the stream fails are still assigned; only the return value reports the
  // failure.
  return file.fIsGood();
}

void PZ_LEVEL_PROGRESS::fWriteBinary(MRV_GF::G_BINARY_FILE& file) const {
  file.fWriteInt(mIndex);
  file.fWriteBool(mLock);
  file.fWriteInt(mId);
  file.fWriteInt(mStars);
  file.fWriteFloat(mBestTime);
  file.fWriteString(mFile);
}

}  // namespace game
