#pragma once

#include "engine/core/MS_DELEGATE.h"

namespace MRV {

// The game registers its entry function by defining one static MC_ENTRY_POINT:
// its constructor runs before main, which then invokes the entry and returns its
// result as the process's exit code. The two texts are accepted and unused.
// The object must live in the executable itself (a static library would let the
// linker drop it, and main would find no entry).
class MC_ENTRY_POINT {
 public:
  MC_ENTRY_POINT(MT_DELEGATE_FN entry, const char* firstText, const char* secondText);
};

// The close handler until the game installs its own: ends the process at once
// with RC_EXIT_FAILED, without running static destructors while threads run.
int fDefaultClose(void* target, void* argument);

// What main does: invokes the registered entry (RC_NO_DELEGATE when there is none),
// unless the program was run afresh only to show a message box (fShowRequestedBox).
int fRunEntry();

}  // namespace MRV
