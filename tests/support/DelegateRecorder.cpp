/*
 * Records handler calls for tests. Each slot in kSlots gets a delegate made from its own
 * instantiation fRecord<N>, so the handler finds its slot name through the index in its type.
 * Every handler writes to the one recorder held in gRecorder, which the constructor sets before
 * installing the delegates and the destructor clears after freeing them.
 */
#include "support/DelegateRecorder.h"

#include <algorithm>

#include "engine/core/MR_GLOBALS.h"

using namespace MRV;

namespace {

DelegateRecorder* gRecorder = nullptr;

struct Slot {
  const char* name;
  MS_DELEGATE** slot;
};

const Slot kSlots[] = {
    {"update", &DLG_UPDATE},        {"draw", &DLG_DRAW},
    {"init", &DLG_ON_INIT},         {"deactivate", &DLG_ON_DEACTIVATE},
    {"activate", &DLG_ON_ACTIVATE}, {"key_down", &DLG_KEY_DOWN},
    {"key_up", &DLG_KEY_UP},        {"mouse_move", &DLG_MOUSE_MOVE},
    {"start", &DLG_ON_START},       {"exit", &DLG_ON_EXIT},
    {"close", &DLG_ON_CLOSE},       {"let_go", &DLG_LET_GO},
};

template <int N>
int fRecord(void* target, void* argument) {
  const std::string name = kSlots[N].name;
  gRecorder->calls.push_back(
      {name, reinterpret_cast<intptr_t>(argument), reinterpret_cast<intptr_t>(target)});
  if (gRecorder->onCall) {
    gRecorder->onCall(name);
  }
  // Only the init slot answers with the configurable initResult; every other slot answers 1.
  return name == "init" ? gRecorder->initResult : 1;
}

template <int... N>
void fInstall(std::integer_sequence<int, N...>) {
  ((*kSlots[N].slot = fNewDelegate(&fRecord<N>)), ...);
}

}  // namespace

DelegateRecorder::DelegateRecorder() {
  gRecorder = this;
  fInstall(std::make_integer_sequence<int, std::size(kSlots)>());
}

DelegateRecorder::~DelegateRecorder() {
  for (const Slot& slot : kSlots) {
    // Each slot is emptied after its delegate is deleted, so no pointer to freed memory is left
    // behind.
    delete *slot.slot;
    *slot.slot = nullptr;
  }
  gRecorder = nullptr;
}

int DelegateRecorder::fCount(const std::string& slot) const {
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.slot == slot; }));
}

std::vector<std::string> DelegateRecorder::fSlots() const {
  std::vector<std::string> slots;
  for (const Call& call : calls) {
    slots.push_back(call.slot);
  }
  return slots;
}
