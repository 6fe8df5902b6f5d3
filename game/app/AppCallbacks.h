#pragma once

// The game's side of the engine contract: the entry function that the static
// registration object hands to main, and the handlers it stores in the engine's
// delegate table. Every handler has the delegate form (target, argument) -> int;
// the key handlers receive the virtual-key code as their argument.
namespace game {

// Fills the delegate table, starts the engine, runs the frame loop:
// 100500 after a run, -100500 when start-up failed.
int fGameEntry(void* target, void* argument);

int fOnUpdate(void* target, void* argument);
int fOnFrame(void* target, void* argument);
int fOnInit(void* target, void* argument);
int fOnKeyDown(void* target, void* argument);
int fOnKeyUp(void* target, void* argument);
int fOnMouseMove(void* target, void* argument);
int fOnExit(void* target, void* argument);
int fOnClose(void* target, void* argument);
int fOnDeactivate(void* target, void* argument);
int fOnActivate(void* target, void* argument);

// The window title shown until the text table provides the translated one.
constexpr const char* kWindowTitle = "Nonogram";

}  // namespace game
