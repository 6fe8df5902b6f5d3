#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/objects/MC_BASE.h"

namespace MRV {

// Filter modes that compare an object's layer byte L with a list's filter
// value V. Any other mode lets every object through.
constexpr int FILTER_LESS_EQUAL = 2;
constexpr int FILTER_EQUAL = 3;
constexpr int FILTER_GREATER_EQUAL = 5;
constexpr int FILTER_NOT_EQUAL = 6;

// Owning list of message-driven objects, held by value by windows, grids,
// effect queues and scenes. Once per frame its owner runs the update pass,
// which deletes the objects that answer -113 and keeps the objects in
// descending order of their sort keys. The destructor does not delete the
// objects: owners call fDeleteAll first.
//
// The list survives being changed by the objects it is visiting: a handler
// may append objects (they are visited in the same update pass), take out or
// delete other objects (the pass skips them and visits every remaining object
// exactly once), empty the list (the pass ends), or destroy the list itself
// (the pass returns without touching the list again).
class MC_BASE_LIST {
 public:
  MC_BASE_LIST() = default;
  ~MC_BASE_LIST();

  MC_BASE_LIST(const MC_BASE_LIST&) = delete;
  MC_BASE_LIST& operator=(const MC_BASE_LIST&) = delete;

  // Appends the object and takes ownership; a null pointer is ignored.
  void fAdd(MC_BASE* object);
  void fUpdate();
  void fDraw();
  void fSort();
  void fClear();
  void fDeleteAll();

  MC_BASE* fFindById(int id) const;
  MC_BASE* fFindByName(const char* name) const;
  void fDeleteByNameAndId(const char* name, int id);
  MC_BASE* fTakeOut(const char* name, const std::string& lastName, int id);

  int fSendFiltered(int code, int a, int b, int c, void* param, const char* name, const char* lastName,
                    int id, bool testA, bool testB);
  int fSendFilteredAndReap(int code, int a, int b, int c, void* param, const char* name, const char* lastName,
                           int id, bool testA, bool testB);

  int fCount();
  void fResetFilterValues();

  MC_BASE* fAt(int index) const;

  MC_BASE* mCurrent = nullptr;
  std::uint8_t mOutOfOrder = 0;
  MC_BASE* mPrevious = nullptr;
  std::uint8_t mUpdateFilterValue = 1;
  int mUpdateFilterMode = FILTER_GREATER_EQUAL;
  std::uint8_t mDrawFilterValue = 1;
  int mDrawFilterMode = FILTER_GREATER_EQUAL;

 private:
  // One running walk over the queue. Walks live on the stack of the
  // function that runs them and are chained so that changes made by a
  // handler can correct every walk in progress.
  struct PASS {
    std::size_t index = 0;
    bool currentGone = false;  // the visited object left the list
    bool cleared = false;      // the whole list was emptied
    bool listGone = false;     // the list itself was destroyed
    PASS* outer = nullptr;
  };
  struct PASS_SCOPE;
  struct MESSAGE {
    int code, a, b, c;
    void* param;
  };
  struct SEND_RESULT {
    int last = 0;
    int addressed = 0;
  };

  static bool fPasses(std::uint8_t layer, std::uint8_t value, int mode);
  static bool fMatches(const MC_BASE* object, const char* name, const char* lastName, int id, bool testA,
                       bool testB);
  SEND_RESULT fSendWalk(const MESSAGE& message, const char* name, const char* lastName, int id, bool testA,
                        bool testB, bool reap);
  void fRemoveAt(std::size_t index);
  void fSortNow();

  std::deque<MC_BASE*> mObjects;
  PASS* mPass = nullptr;
  bool mSortPending = false;
};

}  // namespace MRV
