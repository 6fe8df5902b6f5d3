#pragma once

#include <AL/al.h>

namespace MRV {

// Hands decoded 16-bit samples to an OpenAL buffer, which copies them before
// it returns: the one place where samples of ours go to OpenAL. The error
// state is left for the caller to read or clear.
void fBufferSamples(ALuint buffer, ALenum format, const void* samples, ALsizei bytes, ALsizei sampleRate);

}  // namespace MRV
