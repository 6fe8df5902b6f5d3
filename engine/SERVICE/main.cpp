// The program's start: the static constructors have registered the game's
// entry; its result is the exit code.
#include "engine/SERVICE/MC_ENTRY_POINT.h"

int main() { return MRV::fRunEntry(); }
