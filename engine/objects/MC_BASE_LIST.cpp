#include "engine/objects/MC_BASE_LIST.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/MR_RESULTS.h"

namespace MRV {

// Registers a walk with the list for as long as it runs. When the list is
// destroyed during the walk the scope leaves the list alone.
struct MC_BASE_LIST::PASS_SCOPE {
  MC_BASE_LIST* list;
  PASS& pass;
  PASS_SCOPE(MC_BASE_LIST* owner, PASS& running) : list(owner), pass(running) {
    pass.outer = list->mPass;
    // The walk is unregistered by the destructor below, or the list is gone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
    list->mPass = &pass;
#pragma GCC diagnostic pop
  }
  ~PASS_SCOPE() {
    if (!pass.listGone) list->mPass = pass.outer;
  }
  PASS_SCOPE(const PASS_SCOPE&) = delete;
  PASS_SCOPE& operator=(const PASS_SCOPE&) = delete;
};

MC_BASE_LIST::~MC_BASE_LIST() {
  for (PASS* pass = mPass; pass != nullptr; pass = pass->outer) pass->listGone = true;
}

bool MC_BASE_LIST::fPasses(std::uint8_t layer, std::uint8_t value, int mode) {
  switch (mode) {
    case FILTER_LESS_EQUAL:
      return layer <= value;
    case FILTER_EQUAL:
      return layer == value;
    case FILTER_GREATER_EQUAL:
      return layer >= value;
    case FILTER_NOT_EQUAL:
      return layer != value;
    default:
      return true;
  }
}

bool MC_BASE_LIST::fMatches(const MC_BASE* object, const char* name, const char* lastName, int id, bool testA,
                            bool testB) {
  if (testA || testB) return false;
  if (name != nullptr && object->mName != name) return false;
  if (lastName != nullptr && object->mLastName != lastName) return false;
  if (id != 0 && object->mId != static_cast<std::uint32_t>(id)) return false;
  return true;
}

void MC_BASE_LIST::fAdd(MC_BASE* object) {
  // A null entry would break the ordering used by the sort.
  if (object != nullptr) mObjects.push_back(object);
}

MC_BASE* MC_BASE_LIST::fAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= mObjects.size()) return nullptr;
  return mObjects[static_cast<std::size_t>(index)];
}

// Removes entry `index` and corrects every walk in progress so that each
// remaining object is still visited exactly once.
void MC_BASE_LIST::fRemoveAt(std::size_t index) {
  MC_BASE* object = mObjects[index];
  mObjects.erase(mObjects.begin() + static_cast<std::ptrdiff_t>(index));
  if (mCurrent == object) mCurrent = nullptr;
  if (mPrevious == object) mPrevious = nullptr;
  for (PASS* pass = mPass; pass != nullptr; pass = pass->outer) {
    if (index < pass->index) {
      --pass->index;
    } else if (index == pass->index) {
      pass->currentGone = true;
    }
  }
}

void MC_BASE_LIST::fUpdate() {
  if (mObjects.empty()) return;
  PASS pass;
  PASS_SCOPE scope(this, pass);
  mCurrent = nullptr;
  while (pass.index < mObjects.size()) {
    MC_BASE* object = mObjects[pass.index];
    mPrevious = mCurrent != nullptr ? mCurrent : object;
    mCurrent = object;
    if (object->mSortKey > mPrevious->mSortKey) ++mOutOfOrder;
    if (fPasses(object->mUpdateLayer, mUpdateFilterValue, mUpdateFilterMode)) {
      pass.currentGone = false;
      const int answer = object->fMessage(MSG_UPDATE, 0, 0, 0, nullptr);
      if (pass.listGone) return;
      if (pass.currentGone) continue;  // the handler removed it; the index already moved on
      if (answer == RC_FINISHED) {
        fRemoveAt(pass.index);
        delete object;
        if (pass.listGone) return;
        continue;
      }
      if (answer == RC_HANDLED) return;
    }
    ++pass.index;
  }
  // A walk nested in another walk leaves the reordering to the outer one.
  if (pass.outer != nullptr) return;
  if (mOutOfOrder != 0 || mSortPending) fSortNow();
  mOutOfOrder = 0;
}

void MC_BASE_LIST::fDraw() {
  if (mObjects.empty()) return;
  PASS pass;
  PASS_SCOPE scope(this, pass);
  pass.index = mObjects.size() - 1;
  while (!pass.cleared && pass.index < mObjects.size()) {
    MC_BASE* object = mObjects[pass.index];
    if (fPasses(object->mDrawLayer, mDrawFilterValue, mDrawFilterMode)) {
      const int answer = object->fMessage(MSG_DRAW, 0, 0, 0, nullptr);
      if (pass.listGone || answer == RC_HANDLED) return;
    }
    if (pass.index == 0) return;
    --pass.index;
  }
}

void MC_BASE_LIST::fSort() {
  // Reordering under a running walk would make it skip or repeat objects:
  // the sort then waits for the end of the next update pass.
  if (mPass != nullptr) {
    mSortPending = true;
    return;
  }
  fSortNow();
}

void MC_BASE_LIST::fSortNow() {
  // NaN keys sort last so that the comparison stays a strict weak ordering.
  auto key = [](const MC_BASE* object) {
    const float k = object->mSortKey;
    return std::isnan(k) ? -std::numeric_limits<float>::infinity() : k;
  };
  std::sort(mObjects.begin(), mObjects.end(),
            [&key](const MC_BASE* a, const MC_BASE* b) { return key(a) > key(b); });
  mSortPending = false;
}

void MC_BASE_LIST::fClear() {
  mObjects.clear();
  mCurrent = nullptr;
  mPrevious = nullptr;
  for (PASS* pass = mPass; pass != nullptr; pass = pass->outer) {
    pass->index = 0;
    pass->currentGone = true;
    pass->cleared = true;
  }
}

void MC_BASE_LIST::fDeleteAll() {
  // Detach first: destructors that look at the list see it empty.
  std::deque<MC_BASE*> objects;
  objects.swap(mObjects);
  fClear();
  for (MC_BASE* object : objects) delete object;
}

MC_BASE* MC_BASE_LIST::fFindById(int id) const {
  for (MC_BASE* object : mObjects) {
    if (object->mId == static_cast<std::uint32_t>(id)) return object;
  }
  return nullptr;
}

MC_BASE* MC_BASE_LIST::fFindByName(const char* name) const {
  if (name == nullptr) return nullptr;
  for (MC_BASE* object : mObjects) {
    if (object->mName == name) return object;
  }
  return nullptr;
}

void MC_BASE_LIST::fDeleteByNameAndId(const char* name, int id) {
  if (name == nullptr) return;
  for (std::size_t i = 0; i < mObjects.size(); ++i) {
    MC_BASE* object = mObjects[i];
    if (object->mName == name && object->mId == static_cast<std::uint32_t>(id)) {
      fRemoveAt(i);
      delete object;
      return;
    }
  }
}

MC_BASE* MC_BASE_LIST::fTakeOut(const char* name, const std::string& lastName, int id) {
  if (name == nullptr) return nullptr;
  for (std::size_t i = 0; i < mObjects.size(); ++i) {
    MC_BASE* object = mObjects[i];
    if (object->mName != name) continue;
    if (!lastName.empty() && object->mLastName != lastName) continue;
    if (id != 0 && object->mId != static_cast<std::uint32_t>(id)) continue;
    fRemoveAt(i);
    object->mListTag = 0;
    return object;
  }
  return nullptr;
}

// The walk behind both filtered sends. With `reap` an answer of -113 deletes
// the object and -109 ends the walk; without it answers are only passed back.
MC_BASE_LIST::SEND_RESULT MC_BASE_LIST::fSendWalk(const MESSAGE& message, const char* name,
                                                  const char* lastName, int id, bool testA, bool testB,
                                                  bool reap) {
  SEND_RESULT result;
  PASS pass;
  PASS_SCOPE scope(this, pass);
  while (!pass.cleared && pass.index < mObjects.size()) {
    MC_BASE* object = mObjects[pass.index];
    if (fMatches(object, name, lastName, id, testA, testB)) {
      ++result.addressed;
      pass.currentGone = false;
      result.last = object->fMessage(message.code, message.a, message.b, message.c, message.param);
      if (pass.listGone) return result;
      if (pass.currentGone) continue;
      if (reap && result.last == RC_FINISHED) {
        fRemoveAt(pass.index);
        delete object;
        if (pass.listGone) return result;
        continue;
      }
      if (reap && result.last == RC_HANDLED) return result;
    }
    ++pass.index;
  }
  return result;
}

int MC_BASE_LIST::fSendFiltered(int code, int a, int b, int c, void* param, const char* name,
                                const char* lastName, int id, bool testA, bool testB) {
  return fSendWalk({code, a, b, c, param}, name, lastName, id, testA, testB, false).last;
}

int MC_BASE_LIST::fSendFilteredAndReap(int code, int a, int b, int c, void* param, const char* name,
                                       const char* lastName, int id, bool testA, bool testB) {
  return fSendWalk({code, a, b, c, param}, name, lastName, id, testA, testB, true).addressed;
}

int MC_BASE_LIST::fCount() {
  mCurrent = mObjects.empty() ? nullptr : mObjects.back();
  return static_cast<int>(mObjects.size());
}

void MC_BASE_LIST::fResetFilterValues() {
  mUpdateFilterValue = 1;
  mDrawFilterValue = 1;
}

}  // namespace MRV
