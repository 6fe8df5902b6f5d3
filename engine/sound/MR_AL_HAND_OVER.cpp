/*
 * Wraps each OpenAL call that reads or writes engine memory and declares those bytes to the
 * hand-over checker before the call. Arrays that OpenAL reads are declared handed over, and arrays
 * it fills are declared handed back. Two helpers do this for arrays of buffer and source names,
 * sized as count names.
 */
#include "engine/sound/MR_AL_HAND_OVER.h"

#include "engine/core/MR_HAND_OVER.h"

namespace MRV {

namespace {

std::size_t fNameBytes(ALsizei count) {
  // A count of zero or less declares no bytes, so a negative ALsizei is never converted to a huge
  // size.
  return count > 0 ? static_cast<std::size_t>(count) * sizeof(ALuint) : 0;
}

// OpenAL's calls that make names into our array, and those that read them from it.
using MT_MAKE_NAMES = void (*)(ALsizei, ALuint*);
using MT_READ_NAMES = void (*)(ALsizei, const ALuint*);

void fMakeNames(MT_MAKE_NAMES make, ALsizei count, ALuint* names) {
  fDeclareHandBack(names, fNameBytes(count));
  make(count, names);
}

void fHandNames(MT_READ_NAMES read, ALsizei count, const ALuint* names) {
  fDeclareHandOver(names, fNameBytes(count));
  read(count, names);
}

}  // namespace

void fBufferSamples(ALuint buffer, ALenum format, const void* samples, ALsizei bytes, ALsizei sampleRate) {
  // Only a positive byte count is declared; alBufferData is still called when there are zero
  // bytes.
  if (bytes > 0) fDeclareHandOver(samples, static_cast<std::size_t>(bytes));
  alBufferData(buffer, format, samples, bytes, sampleRate);
}

void fSetListener(ALenum param, const ALfloat* values, std::size_t count) {
  // count is in floats, so AL_ORIENTATION declares six values of ALfloat each.
  fDeclareHandOver(values, count * sizeof(ALfloat));
  alListenerfv(param, values);
}

void fGenBuffers(ALsizei count, ALuint* names) { fMakeNames(alGenBuffers, count, names); }

void fDeleteBuffers(ALsizei count, const ALuint* names) { fHandNames(alDeleteBuffers, count, names); }

void fGenSources(ALsizei count, ALuint* names) { fMakeNames(alGenSources, count, names); }

void fDeleteSources(ALsizei count, const ALuint* names) { fHandNames(alDeleteSources, count, names); }

void fQueueBuffers(ALuint source, ALsizei count, const ALuint* names) {
  fDeclareHandOver(names, fNameBytes(count));
  alSourceQueueBuffers(source, count, names);
}

void fUnqueueBuffers(ALuint source, ALsizei count, ALuint* names) {
  fDeclareHandBack(names, fNameBytes(count));
  alSourceUnqueueBuffers(source, count, names);
}

void fGetSourcei(ALuint source, ALenum param, ALint* value) {
  fDeclareHandBack(value, sizeof(ALint));
  alGetSourcei(source, param, value);
}

}  // namespace MRV
