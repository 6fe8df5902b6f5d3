#include "engine/sound/MR_SOUND_BUFFER.h"

#include <cstddef>

#include "engine/core/MR_HAND_OVER.h"

namespace MRV {

// OpenAL copies the samples inside the call, where a report of a race on them
// is suppressed with every other report inside OpenAL: they are declared read
// here, so a fill on another thread that nothing orders before the hand-over
// is reported all the same.
void fBufferSamples(ALuint buffer, ALenum format, const void* samples, ALsizei bytes, ALsizei sampleRate) {
  if (bytes > 0) fDeclareHandOver(samples, static_cast<size_t>(bytes));
  alBufferData(buffer, format, samples, bytes, sampleRate);
}

}  // namespace MRV
