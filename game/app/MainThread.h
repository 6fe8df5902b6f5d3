#pragma once

// The program's main thread, the one that may call SDL: known from before main
// runs, so code that also runs on the loader's worker can tell where it is.
namespace game {

bool fIsMainThread();

}  // namespace game
