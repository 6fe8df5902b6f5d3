#include "engine/SERVICE/MC_ENTRY_POINT.h"

#include <cstdlib>

#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/platform/MR_DISPLAY_LOSS.h"
#include "engine/platform/MR_SYSTEM.h"
#include "engine/SERVICE/MC_GAME.h"

namespace MRV {

MC_ENTRY_POINT::MC_ENTRY_POINT(MT_DELEGATE_FN entry, const char*, const char*) {
  DLG_ENTRY = fNewDelegate(entry);
  DLG_ON_CLOSE = fNewDelegate(fDefaultClose);
}

int fProcessStatus(int entryResult) {
  return entryResult == RC_EXIT_OK && !fIsDisplayLost() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int fDefaultClose(void*, void*) { std::_Exit(fProcessStatus(RC_EXIT_FAILED)); }

// The game's entry returns after its exit handler; the engine's services
// (sound device, renderer, window) are released after it.
int fRunEntry() {
  if (fShowRequestedBox()) return RC_EXIT_OK;
  const int result = fInvokeDelegate(DLG_ENTRY);
  MC_GAME::fGetGame()->fRelease();
  return result;
}

}  // namespace MRV
