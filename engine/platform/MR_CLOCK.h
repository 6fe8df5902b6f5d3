#pragma once

// The engine's millisecond clock: a steadily rising count of milliseconds that
// wraps around after 2^32 ms (about 49.7 days), like the desktop timer it
// stands in for. Callers take unsigned differences, so a wrap still gives the
// true small difference.
namespace MRV {

unsigned fGetMilliseconds();

// Lets tests drive time by hand: while a source is set, fGetMilliseconds
// returns what it gives; null restores the real clock.
using MT_CLOCK_SOURCE = unsigned (*)();
void fSetClockSource(MT_CLOCK_SOURCE source);

}  // namespace MRV
