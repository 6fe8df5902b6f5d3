#pragma once

// Helpers for the sound tests: the tones the sound tool writes for them, an OpenAL
// set-up isolated from the machine's configuration, and a reader for what OpenAL
// Soft's wave backend recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/platform/MC_TIMER.h"
#include "engine/platform/MS_THREAD.h"
#include "engine/sound/MC_SOUND.h"
#include "engine/sound/MC_SOUND_SYSTEM.h"

namespace sound_test {

inline std::vector<unsigned char> fReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

inline std::filesystem::path fTonePath(const std::string& name) {
  return std::filesystem::path(NONOGRAM_BINARY_DIR) / "test-data" / "sound" / (name + ".ogg");
}

inline std::filesystem::path fGameSoundPath(const std::string& name) {
  return std::filesystem::path(NONOGRAM_BINARY_DIR) / "Resources" / "data" / "share" / "sound" /
         (name + ".ogg");
}

inline std::vector<unsigned char> fTone(const std::string& name) {
  std::vector<unsigned char> bytes = fReadBytes(fTonePath(name));
  EXPECT_FALSE(bytes.empty()) << "missing tone " << fTonePath(name) << " (built by data_sound)";
  return bytes;
}

inline std::filesystem::path fMakeTempFolder(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  const char* made = mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr);
  return made ? std::filesystem::path(made) : std::filesystem::path();
}

// OpenAL Soft reads its configuration once per process, at its first call, so
// every case of a test program plays on the same one, whatever ran before it:
// the wave backend, a working device that mixes in real time as a sound card
// would, recording what it mixed (16-bit stereo at 44100 Hz) into one file.
// A case reads the recording (fRecordingPath) once it has closed its device;
// the next device opened starts it afresh. The configuration and the
// recording live in a folder of the program's own, removed at exit; no
// alsoft.conf of the user or beside the test binary takes part.
class OpenAlSetUp {
 public:
  static const OpenAlSetUp& fGet() {
    static const OpenAlSetUp setUp;
    return setUp;
  }
  ~OpenAlSetUp() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  const std::filesystem::path folder = fMakeTempFolder("nonogram-openal");
  const std::filesystem::path config = folder / "alsoft.conf";
  const std::filesystem::path recording = folder / "out.wav";

 private:
  OpenAlSetUp() {
    std::ofstream(config) << "[general]\ndrivers=wave\nsample-type=int16\nfrequency=44100\nchannels=stereo\n"
                          << "[wave]\nfile=" << recording.string() << "\n";
  }
};

inline const std::filesystem::path& fRecordingPath() { return OpenAlSetUp::fGet().recording; }

enum class Device { kPlaying, kMissing };

// Points OpenAL at the program's configuration before the case opens a device.
// With kMissing a folder stands where the recording goes: the wave backend
// cannot write its file, so no device opens, as on a machine without sound.
inline void fIsolateOpenAL(Device device = Device::kPlaying) {
  const OpenAlSetUp& setUp = OpenAlSetUp::fGet();
  setenv("HOME", setUp.folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", setUp.folder.c_str(), 1);
  setenv("ALSOFT_CONF", setUp.config.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_LOGLEVEL", "0", 1);
  std::error_code ignored;
  std::filesystem::remove_all(setUp.recording, ignored);
  if (device == Device::kMissing) std::filesystem::create_directory(setUp.recording, ignored);
}

// Runs step every 10 ms (as the sound thread does) until done() or the wall-clock
// limit; returns whether done() became true.
inline bool fPumpUntil(const std::function<void()>& step, const std::function<bool()>& done,
                       double limitSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (std::chrono::steady_clock::now() < end) {
    step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// The engine's sound thread as the application service runs it: started with
// fStartThread, a pass every 10 ms until asked to stop, then waited for.
class SoundThread {
 public:
  explicit SoundThread(std::function<void()> pass) : pass_(std::move(pass)) {
    record_ = MRV::fStartThread(&SoundThread::fBody, this);
  }
  ~SoundThread() { fStop(); }
  void fStop() {
    stop_ = true;
    if (record_) MRV::fWaitThread(record_);
    record_ = nullptr;
  }

 private:
  static int fBody(void* argument) {
    auto* self = static_cast<SoundThread*>(argument);
    while (!self->stop_) {
      self->pass_();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }
  std::function<void()> pass_;
  std::atomic<bool> stop_{false};
  MRV::MS_THREAD* record_ = nullptr;
};

// A sound system over the chosen OpenAL backend, with the file bytes of the sounds
// it makes held for their whole life; every sound is destroyed at the end, and the
// test's own folder (OpenAL's configuration, recordings) is removed.
class SoundFixture : public ::testing::Test {
 protected:
  // Sets up OpenAL's configuration in home before the system opens the device.
  virtual void fConfigure() = 0;

  void SetUp() override {
    home = fMakeTempFolder("nonogram-sound");
    fConfigure();
    MRV::gFrameStep = 0.01f;
    system = std::make_unique<MRV::MC_SOUND_SYSTEM>();
    opened = system->fOpen();
  }
  void TearDown() override {
    for (MRV::MC_SOUND* sound : created) system->fDestroySound(sound);
    created.clear();
    system.reset();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }
  MRV::MC_SOUND* fCreateFrom(std::vector<unsigned char> data, bool isStatic) {
    bytes.push_back(std::make_unique<std::vector<unsigned char>>(std::move(data)));
    MRV::MC_SOUND* sound =
        system->fCreateSound(bytes.back()->data(), static_cast<long>(bytes.back()->size()), 1, isStatic);
    if (sound) created.push_back(sound);
    return sound;
  }
  MRV::MC_SOUND* fCreate(const std::string& tone, bool isStatic) {
    MRV::MC_SOUND* sound = fCreateFrom(fTone(tone), isStatic);
    EXPECT_NE(sound, nullptr) << tone;
    return sound;
  }

  std::filesystem::path home;
  std::unique_ptr<MRV::MC_SOUND_SYSTEM> system;
  int opened = 0;
  std::vector<std::unique_ptr<std::vector<unsigned char>>> bytes;
  std::vector<MRV::MC_SOUND*> created;
};

// 16-bit PCM read back from a WAV file.
struct Recording {
  int channels = 0;
  int rate = 0;
  std::vector<int16_t> samples;  // interleaved

  long fFrames() const { return channels ? static_cast<long>(samples.size()) / channels : 0; }
  // Largest absolute sample over all channels of frames [first, last).
  int fPeak(long first, long last) const {
    int peak = 0;
    first = std::max(0L, first);
    last = std::min(fFrames(), last);
    for (long f = first; f < last; ++f)
      for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(int(samples[f * channels + c])));
    return peak;
  }
  bool fSounds(long frame, int threshold) const {
    for (int c = 0; c < channels; ++c)
      if (std::abs(int(samples[frame * channels + c])) > threshold) return true;
    return false;
  }
  // Stretches [first, last) of sound, split where at least minGap silent frames lie between.
  std::vector<std::pair<long, long>> fSpans(int threshold, long minGap) const {
    std::vector<std::pair<long, long>> spans;
    for (long f = 0; f < fFrames(); ++f) {
      if (!fSounds(f, threshold)) continue;
      if (!spans.empty() && f - spans.back().second < minGap)
        spans.back().second = f + 1;
      else
        spans.push_back({f, f + 1});
    }
    return spans;
  }
  // Frames in [first, last) whose level exceeds the threshold.
  long fSoundingFrames(long first, long last, int threshold) const {
    long count = 0;
    first = std::max(0L, first);
    last = std::min(fFrames(), last);
    for (long f = first; f < last; ++f)
      if (fSounds(f, threshold)) ++count;
    return count;
  }
};

inline uint32_t fLittle32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t fLittle16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Reads a RIFF/WAVE file of 16-bit PCM; the data chunk runs to the end of the file
// when its size was never written.
inline Recording fReadWave(const std::filesystem::path& path) {
  Recording recording;
  const std::vector<unsigned char> bytes = fReadBytes(path);
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
    return recording;
  size_t at = 12;
  int bits = 0;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = fLittle32(&bytes[at + 4]);
    const unsigned char* body = &bytes[at + 8];
    if (!std::memcmp(&bytes[at], "fmt ", 4) && at + 8 + 16 <= bytes.size()) {
      recording.channels = fLittle16(body + 2);
      recording.rate = static_cast<int>(fLittle32(body + 4));
      bits = fLittle16(body + 14);
    } else if (!std::memcmp(&bytes[at], "data", 4)) {
      size_t length = std::min<size_t>(size, bytes.size() - at - 8);
      if (size == 0) length = bytes.size() - at - 8;
      if (bits == 16) {
        recording.samples.resize(length / 2);
        std::memcpy(recording.samples.data(), body, recording.samples.size() * 2);
      }
      break;
    }
    at += 8 + size + (size & 1);
  }
  return recording;
}

}  // namespace sound_test
