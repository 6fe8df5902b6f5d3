#pragma once

#include <cstddef>
#include <vector>

namespace MRV_GF {

class G_EFFECT_BASE;

// The running effects of the puzzle scene (hint and bonus flights). The list
// owns them, updates each once per frame and deletes every effect that
// reports it has finished.
//
// An effect's step handler may change the list while it is being updated:
// effects added then are updated in the same pass, and fDeleteAll or the
// list's own destruction end the pass without touching freed memory.
class G_EFFECT_LIST {
 public:
  G_EFFECT_LIST() = default;
  ~G_EFFECT_LIST();

  G_EFFECT_LIST(const G_EFFECT_LIST&) = delete;
  G_EFFECT_LIST& operator=(const G_EFFECT_LIST&) = delete;

  // Takes ownership; null is ignored.
  void fAdd(G_EFFECT_BASE* effect);
  // Updates every effect once, deleting those that finish; the effect that
  // moves into a freed place is still updated in the same pass.
  void fUpdate();
  // Deletes every effect (a level being unloaded or restarted). Deleted
  // effects call no handlers.
  void fDeleteAll();

  bool fIsEmpty() const { return mEffects.empty(); }
  int fCount() const { return static_cast<int>(mEffects.size()); }
  G_EFFECT_BASE* fAt(int index) const;

 private:
  // One update pass in progress, on the stack of fUpdate; chained so that a
  // nested pass started by a handler keeps the outer ones right.
  struct PASS {
    std::size_t index = 0;
    bool currentGone = false;  // the effect being updated has left the list
    bool listGone = false;     // the list itself was destroyed
    PASS* outer = nullptr;
  };

  void fRemoveAt(std::size_t index);

  std::vector<G_EFFECT_BASE*> mEffects;
  PASS* mPass = nullptr;
};

}  // namespace MRV_GF
