// A race that ThreadSanitizer must report under scripts/tsan.supp: a worker
// fills a sound's samples and raises a flag with relaxed order, which
// publishes nothing, and the main thread, seeing the flag, hands the same
// samples to OpenAL through the engine's hand-over (fBufferSamples). OpenAL
// copies them inside alBufferData, whose copy the suppressions file has the
// sanitizer ignore (OpenAL is not built for the sanitizer); the engine
// declares what it hands over, so the race is reported at our line all the
// same. Built
// under ThreadSanitizer only; tests/scripts/tsan_race_test.py runs it and
// reads the report.
#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "engine/sound/MR_SOUND_BUFFER.h"

namespace {

constexpr int kRate = 48000;

// Not inlined, so that the report names both sides.
__attribute__((noinline)) void fFillSamples(std::vector<int16_t>& samples, std::atomic<bool>& filled) {
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i * 97) % 8000);
  filled.store(true, std::memory_order_relaxed);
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
  std::atomic<bool> filled{false};
  std::thread worker(fFillSamples, std::ref(samples), std::ref(filled));
  while (!filled.load(std::memory_order_relaxed)) std::this_thread::yield();
  MRV::fBufferSamples(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * 2),
                      kRate);
  const ALenum error = alGetError();
  worker.join();
  alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
  if (error != AL_NO_ERROR) {
    std::fprintf(stderr, "OpenAL refused the samples: error 0x%x\n", error);
    return 3;
  }
  std::printf("handed over %zu samples the worker filled\n", samples.size());
  return 0;
}
