/*
 * Owns effects and updates them in passes that survive changes made by the effects themselves.
 * Each running fUpdate keeps a PASS on its stack, chained through mPass. fRemoveAt, fDeleteAll and
 * the destructor correct every pass's index, or mark the pass's effect or the whole list gone.
 */
#include "engine/objects/G_EFFECT_LIST.h"

#include "engine/objects/G_EFFECT_BASE.h"

namespace MRV_GF {

G_EFFECT_LIST::~G_EFFECT_LIST() {
  // Tells every running pass that the list is gone, so each returns without touching members.
  for (PASS* pass = mPass; pass != nullptr; pass = pass->outer) pass->listGone = true;
  std::vector<G_EFFECT_BASE*> effects;
  // Emptied before the deletes, so an effect's destructor that reaches the list finds nothing in
  // it.
  effects.swap(mEffects);
  for (G_EFFECT_BASE* effect : effects) delete effect;
}

void G_EFFECT_LIST::fAdd(G_EFFECT_BASE* effect) {
  if (effect != nullptr) mEffects.push_back(effect);
}

G_EFFECT_BASE* G_EFFECT_LIST::fAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= mEffects.size()) return nullptr;
  return mEffects[static_cast<std::size_t>(index)];
}

void G_EFFECT_LIST::fUpdate() {
  PASS pass;
  pass.outer = mPass;
  mPass = &pass;
  // The size is read on each turn, so effects added by a handler are updated in this pass.
  while (pass.index < mEffects.size()) {
    G_EFFECT_BASE* effect = mEffects[pass.index];
    pass.currentGone = false;
    const bool finished = effect->fUpdate();
    if (pass.listGone) return;
    if (pass.currentGone) continue;  // deleted by a handler; index already names the next
    if (!finished) {
      ++pass.index;
      continue;
    }
    // Removed before the delete, so the index of every pass is corrected first.
    fRemoveAt(pass.index);
    delete effect;
  }
  mPass = pass.outer;
}

void G_EFFECT_LIST::fDeleteAll() {
  std::vector<G_EFFECT_BASE*> effects;
  effects.swap(mEffects);
  for (PASS* pass = mPass; pass != nullptr; pass = pass->outer) {
    // Running passes restart at index 0 of the emptied list and skip their current effect.
    pass->index = 0;
    pass->currentGone = true;
  }
  for (G_EFFECT_BASE* effect : effects) delete effect;
}

void G_EFFECT_LIST::fRemoveAt(std::size_t index) {
  mEffects.erase(mEffects.begin() + static_cast<std::ptrdiff_t>(index));
  for (PASS* pass = mPass; pass != nullptr; pass = pass->outer) {
    // Removing index 2 while a pass stands at 5 moves that pass to 4.
    if (pass->index > index)
      --pass->index;
    else if (pass->index == index)
      pass->currentGone = true;
  }
}

}  // namespace MRV_GF
