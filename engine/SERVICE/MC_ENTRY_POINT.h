#pragma once

#include "engine/core/MS_DELEGATE.h"

namespace MRV {

// The game registers its entry function by defining one static MC_ENTRY_POINT:
// its constructor runs before main, which then invokes the entry and ends the
// process with the status its result stands for (fProcessStatus). The two
// texts are accepted and unused.
// The object must live in the executable itself (a static library would let the
// linker drop it, and main would find no entry).
class MC_ENTRY_POINT {
 public:
  MC_ENTRY_POINT(MT_DELEGATE_FN entry, const char* firstText, const char* secondText);
};

// The process's status for the entry's result, as a shell or a launcher reads
// it: 0 after a normal end (RC_EXIT_OK), 1 for anything else (RC_EXIT_FAILED
// after a failed start, no entry at all) and after a run whose window the
// window system took away (fIsDisplayLost). The entry's own values stay
// inside the program: on Linux a status keeps only its low 8 bits, so 100500
// would reach the shell as 148.
int fProcessStatus(int entryResult);

// The close handler until the game installs its own: ends the process at once
// with the failed start's status, without running static destructors while
// threads run.
int fDefaultClose(void* target, void* argument);

// What main does: invokes the registered entry (RC_NO_DELEGATE when there is
// none) and returns its result, unless the program was run afresh only to show
// a message box (fShowRequestedBox), a normal end.
int fRunEntry();

}  // namespace MRV
