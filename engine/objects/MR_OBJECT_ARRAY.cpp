/*
 * Drives a caller-owned vector of objects by message: the update pass deletes and erases each
 * object that answers finished, and broadcasts send one code to all.
 */
#include "engine/objects/MR_OBJECT_ARRAY.h"

#include "engine/core/MR_RESULTS.h"

namespace MRV {

void fUpdateArray(std::vector<MC_BASE*>* objects) {
  if (objects == nullptr) return;
  std::size_t i = 0;
  while (i < objects->size()) {
    MC_BASE* object = (*objects)[i];
    if (object->fMessage(MSG_UPDATE, 0, 0, 0, nullptr) == RC_FINISHED) {
      // Erasing shifts later objects down, so i stays put to reach the next one.
      objects->erase(objects->begin() + static_cast<std::ptrdiff_t>(i));
      delete object;
      continue;
    }
    ++i;
  }
}

void fBroadcastArray(std::vector<MC_BASE*>* objects, int code) {
  if (objects == nullptr) return;
  for (std::size_t i = 0; i < objects->size(); ++i) (*objects)[i]->fMessage(code, 0, 0, 0, nullptr);
}

void fBroadcastArrayCode4(std::vector<MC_BASE*>* objects) { fBroadcastArray(objects, 4); }

}  // namespace MRV
