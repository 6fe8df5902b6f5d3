// Races that ThreadSanitizer must report under scripts/tsan.supp: a worker
// fills what the main thread then hands to OpenAL (a sound's samples, the
// listener's position) and raises a flag with relaxed order, which publishes
// nothing; the main thread, seeing the flag, hands the bytes over through the
// engine's hand-overs (engine/sound/MR_AL_HAND_OVER.h). OpenAL reads them
// only inside its calls, where the sanitizer sees nothing (plain reads of a
// library not built for it) or ignores what it sees (its memcpy, by the
// suppressions file); the engine declares what it hands over, so each race is
// reported at our line all the same. Built under ThreadSanitizer only;
// tests/scripts/tsan_race_test.py runs it and reads the report.
#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "engine/sound/MR_AL_HAND_OVER.h"

namespace {

constexpr int kRate = 48000;

// Not inlined, so that the reports name the writing side.
__attribute__((noinline)) void fFillSamples(std::vector<int16_t>& samples, std::atomic<bool>& filled) {
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i * 97) % 8000);
  filled.store(true, std::memory_order_relaxed);
}

__attribute__((noinline)) void fFillListener(std::array<ALfloat, 3>& position, std::atomic<bool>& filled) {
  position = {2.0f, 1.0f, 3.0f};
  filled.store(true, std::memory_order_relaxed);
}

// Runs the fill on a worker and, once its flag shows, the hand-over here.
template <class FILL, class HAND_OVER>
void fRace(FILL fill, HAND_OVER handOver) {
  std::atomic<bool> filled{false};
  std::thread worker([&] { fill(filled); });
  while (!filled.load(std::memory_order_relaxed)) std::this_thread::yield();
  handOver();
  worker.join();
}

}  // namespace

int main() {
  // OpenAL Soft's null backend, with no configuration of the machine's.
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("ALSOFT_CONF", "/dev/null", 0);
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    std::fprintf(stderr, "no OpenAL context\n");
    return 2;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  std::vector<int16_t> samples(kRate / 10);
  fRace([&](std::atomic<bool>& filled) { fFillSamples(samples, filled); },
        [&] {
          MRV::fBufferSamples(buffer, AL_FORMAT_MONO16, samples.data(),
                              static_cast<ALsizei>(samples.size() * 2), kRate);
        });
  const ALenum samplesError = alGetError();
  std::array<ALfloat, 3> position{};
  fRace([&](std::atomic<bool>& filled) { fFillListener(position, filled); },
        [&] { MRV::fSetListener(AL_POSITION, position.data(), position.size()); });
  const ALenum listenerError = alGetError();
  alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
  if (samplesError != AL_NO_ERROR || listenerError != AL_NO_ERROR) {
    std::fprintf(stderr, "OpenAL refused what it was handed: errors 0x%x, 0x%x\n", samplesError,
                 listenerError);
    return 3;
  }
  std::printf("handed over %zu samples and the listener's position the worker filled\n", samples.size());
  return 0;
}
