#include "game/app/AppCallbacks.h"

#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/core/MS_COLOR.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/SERVICE/MC_GAME.h"

using namespace MRV;

namespace game {

namespace {

constexpr int kRate = 60;
constexpr float kLargestStep = 1.0f / 30.0f;
constexpr uint32_t kClearColor = 0xff444444u;

// The slots this game fills, in the order it fills them; the activation pair
// stays registered after exit.
struct MS_HANDLER {
  MS_DELEGATE** slot;
  MT_DELEGATE_FN function;
  bool releasedOnExit;
};

const MS_HANDLER kHandlers[] = {
    {&DLG_UPDATE, fOnUpdate, true},          {&DLG_DRAW, fOnFrame, true},
    {&DLG_ON_INIT, fOnInit, true},           {&DLG_KEY_DOWN, fOnKeyDown, true},
    {&DLG_KEY_UP, fOnKeyUp, true},           {&DLG_MOUSE_MOVE, fOnMouseMove, true},
    {&DLG_ON_EXIT, fOnExit, true},           {&DLG_ON_CLOSE, fOnClose, true},
    {&DLG_ON_DEACTIVATE, fOnDeactivate, false}, {&DLG_ON_ACTIVATE, fOnActivate, false},
};

void fReplace(MS_DELEGATE*& slot, MS_DELEGATE* replacement) {
  delete slot;
  slot = replacement;
}

}  // namespace

int fGameEntry(void*, void*) {
  mcGAME = MC_GAME::fGetGame();
  for (const MS_HANDLER& handler : kHandlers) {
    fReplace(*handler.slot, fNewDelegate(handler.function));
  }
  if (mcGAME->fInit("") < 0) {
    return RC_EXIT_FAILED;
  }
  mcRENDERER->fSetClearColor(MS_COLOR(kClearColor));
  mcGAME->fRun();
  return RC_EXIT_OK;
}

int fOnUpdate(void*, void*) {
  return RC_OK;  // the game advances in its frame handler
}

int fOnFrame(void*, void*) {
  return RC_OK;
}

int fOnInit(void*, void*) {
  mcGAME->fSetUpdateRate(kRate);
  mcGAME->fSetDrawRate(kRate);
  mcTIMER->largestStep = kLargestStep;
  mcWINDOW->fSetTitle(kWindowTitle);
  return RC_OK;
}

int fOnKeyDown(void*, void*) {
  return RC_OK;
}

int fOnKeyUp(void*, void*) {
  return RC_OK;
}

int fOnMouseMove(void*, void*) {
  return RC_OK;
}

int fOnExit(void*, void*) {
  // The engine invokes none of these after exit; this handler's own record goes
  // too, which is safe because the invocation no longer reads it.
  for (const MS_HANDLER& handler : kHandlers) {
    if (handler.releasedOnExit) {
      fReplace(*handler.slot, nullptr);
    }
  }
  return RC_OK;
}

int fOnClose(void*, void*) {
  mcGAME->running = false;
  return RC_OK;
}

int fOnDeactivate(void*, void*) {
  return 0;
}

int fOnActivate(void*, void*) {
  return 0;
}

}  // namespace game
