// The program's start: the static constructors have registered the game's
// entry; its result decides the process's status.
#include "engine/SERVICE/MC_ENTRY_POINT.h"

int main() { return MRV::fProcessStatus(MRV::fRunEntry()); }
