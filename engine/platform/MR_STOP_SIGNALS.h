#pragma once

#include <csignal>

// The stop signals (SIGTERM, SIGINT, SIGHUP) as the program's message boxes
// hear them. A process-wide signal reaches whichever of the program's threads
// does not block it, rarely the one waiting for a box: so each stop signal the
// program catches goes first to the program's own handler, as before, and is
// then noted here, whichever thread it reached. A box waiting in any thread is
// woken by the note, and no box after it waits for an answer.
namespace MRV {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Puts the note behind the handler of every stop signal the program catches
// now that has none yet. A signal left to its default ends the program anyway
// (a box's keeper takes the box down then), and one the program ignores
// (under nohup) stays ignored. Call it again where a handler may have been
// put back since: SDL's puts itself back each time it runs, without the note.
void fHearStopSignals();

// The first stop signal noted, 0 while none has come.
int fStopHeard();

// A descriptor that becomes readable once a stop has been noted and stays
// readable, for a box's wait to poll; -1 before fHearStopSignals, or when it
// found no descriptor to spare.
int fStopHeardDescriptor();

}  // namespace MRV
