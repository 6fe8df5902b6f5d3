#include "game/app/PZ_LEVEL_PROGRESS.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "engine/core/MR_NUMBER_TEXT.h"
#include "engine/objects/G_MATH.h"
#include "framework/G_XML_VALUES.h"
#include "game/app/XmlValues.h"

namespace game {

void PZ_LEVEL_PROGRESS::fSetStars(int stars) {
  if (stars > mStars) mStars = stars;
}

void PZ_LEVEL_PROGRESS::fSetBestTime(float seconds) {
  if (mBestTime == 0.0f || seconds <= mBestTime) mBestTime = seconds;
}

bool PZ_LEVEL_PROGRESS::fReadXml(pugi::xml_node element) {
  const pugi::xml_attribute id = element.attribute("id");
  if (!element || !id) return false;
  mId = MRV_GF::fXmlBoundedInt(element, "id", 0, INT_MAX, 0, kPlayerTemplateName);
  fSetStars(MRV_GF::fXmlBoundedInt(element, "stars", 0, kMostStars, 0, kPlayerTemplateName));
  if (const pugi::xml_attribute lock = element.attribute("lock")) mLock = lock.as_bool();
  if (const pugi::xml_attribute time = element.attribute("best_time"))
    fSetBestTime(MRV::fTextToFloat(time.value()));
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
  file.fReadInt(mIndex);
  file.fReadBool(mLock);
  file.fReadInt(mId);
  file.fReadInt(mStars);
  file.fReadFloat(mBestTime);
  file.fReadString(mFile);
  mStars = std::clamp(mStars, 0, kMostStars);
  mBestTime = MRV_GF::fFiniteClamp(mBestTime, 0.0f, std::numeric_limits<float>::max(), 0.0f);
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
