#pragma once

#include <AL/al.h>

#include <cstddef>

namespace MRV {

// Every OpenAL call of the engine that reads or writes memory of ours: the
// samples it copies, the listener's values, the names of buffers and sources
// it makes, deletes or queues, and the states it answers with. OpenAL is not
// built for ThreadSanitizer and what it does through the calls the sanitizer
// intercepts is ignored (scripts/tsan.supp), so each of these declares the
// bytes it hands over (engine/core/MR_HAND_OVER.h): a race of ours on them is
// reported at our line. OpenAL's other calls take plain values. The error
// state is left for the caller to read or clear.

// Decoded 16-bit samples into a buffer, which copies them before it returns.
void fBufferSamples(ALuint buffer, ALenum format, const void* samples, ALsizei bytes, ALsizei sampleRate);
// AL_POSITION, AL_VELOCITY (3 values) or AL_ORIENTATION (6: "at", then "up").
void fSetListener(ALenum param, const ALfloat* values, std::size_t count);
void fGenBuffers(ALsizei count, ALuint* names);
void fDeleteBuffers(ALsizei count, const ALuint* names);
void fGenSources(ALsizei count, ALuint* names);
void fDeleteSources(ALsizei count, const ALuint* names);
void fQueueBuffers(ALuint source, ALsizei count, const ALuint* names);
void fUnqueueBuffers(ALuint source, ALsizei count, ALuint* names);
void fGetSourcei(ALuint source, ALenum param, ALint* value);

}  // namespace MRV
