/*
 * Defines the delegate slots, each null at start, and the last-error text with the lock that
 * guards it.
 */
#include "engine/core/MR_GLOBALS.h"

#include <mutex>

namespace MRV {

MS_DELEGATE* DLG_UPDATE = nullptr;
MS_DELEGATE* DLG_DRAW = nullptr;
MS_DELEGATE* DLG_ON_INIT = nullptr;
MS_DELEGATE* DLG_FRAME = nullptr;
MS_DELEGATE* DLG_ON_DEACTIVATE = nullptr;
MS_DELEGATE* DLG_ON_ACTIVATE = nullptr;
MS_DELEGATE* DLG_KEY_DOWN = nullptr;
MS_DELEGATE* DLG_KEY_UP = nullptr;
MS_DELEGATE* DLG_MOUSE_MOVE = nullptr;
MS_DELEGATE* DLG_LET_GO = nullptr;
MS_DELEGATE* DLG_ENTRY = nullptr;
MS_DELEGATE* DLG_ON_START = nullptr;
MS_DELEGATE* DLG_ON_EXIT = nullptr;
MS_DELEGATE* DLG_ON_CLOSE = nullptr;
MS_DELEGATE* DLG_ERROR = nullptr;
MS_DELEGATE* DLG_RELEASE_RESOURCE = nullptr;

std::string gLastError = "Created with Morvane2 30.07.12";

namespace {
// Constant-initialised, so it is usable during any other global's start-up.
std::mutex gLastErrorLock;
}  // namespace

void fSetLastError(const std::string& text) {
  // Both accessors take the same lock; fGetLastError returns a copy, so a caller keeps a whole
  // text even if another thread sets a new one right after.
  std::lock_guard<std::mutex> guard(gLastErrorLock);
  gLastError = text;
}

std::string fGetLastError() {
  std::lock_guard<std::mutex> guard(gLastErrorLock);
  return gLastError;
}

}  // namespace MRV
