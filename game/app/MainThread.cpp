#include "game/app/MainThread.h"

#include <thread>

namespace game {

namespace {

// Static objects are made on the main thread before main runs.
const std::thread::id gMainThread = std::this_thread::get_id();

}  // namespace

bool fIsMainThread() { return std::this_thread::get_id() == gMainThread; }

}  // namespace game
