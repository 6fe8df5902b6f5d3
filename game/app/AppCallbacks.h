#pragma once

namespace MRV {
class MC_LOADER;
}  // namespace MRV

// The game's side of the engine contract: the entry function that the static
// registration object hands to main, and the handlers it stores in the engine's
// delegate table. Every handler has the delegate form (target, argument) -> int;
// the key handlers receive the virtual-key code as their argument.
namespace game {

class G_LOADER_SCREEN;
class PZ_GAMEPLAY;

// Fills the delegate table, starts the engine, runs the frame loop:
// 100500 after a run, -100500 when start-up failed. The process ends with
// the status these stand for (MRV::fProcessStatus): 0 and 1.
int fGameEntry(void* target, void* argument);

// Stores the eleven handlers in the delegate table, in the engine's slot order.
void fRegisterHandlers();
// The start of fGameEntry up to the frame loop: the players' folder held (a
// second copy of the game ends here, before any window is made), the
// handlers registered, the splash pictures decoding on their own thread while
// the engine starts, the engine's init (its result) and, after a good init,
// the clear colour.
int fInitGame();

int fOnUpdate(void* target, void* argument);
int fOnFrame(void* target, void* argument);
int fOnInit(void* target, void* argument);
int fOnKeyDown(void* target, void* argument);
int fOnKeyUp(void* target, void* argument);
int fOnMouseMove(void* target, void* argument);
// No mouse button is held any more: presses still held lost their releases.
int fOnLetGo(void* target, void* argument);
int fOnExit(void* target, void* argument);
int fOnClose(void* target, void* argument);
int fOnDeactivate(void* target, void* argument);
int fOnActivate(void* target, void* argument);

// Runs once on the loader's worker: 1, or -112 when the game could not load.
int fLoadingTask(MRV::MC_LOADER* loader);
// The main thread takes over from the loading screen.
void fOnLoadingFinished();

// What the handlers share for the whole run, readable by tests.
G_LOADER_SCREEN* fGetLoaderScreen();
bool fIsLoadingFinished();
PZ_GAMEPLAY* fGetScene();

// The window title shown until the text table provides the translated one.
constexpr const char* kWindowTitle = "Nonogram";

}  // namespace game
