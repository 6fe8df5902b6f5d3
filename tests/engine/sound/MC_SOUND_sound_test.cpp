// MC_SOUND on a working device (OpenAL Soft's wave backend, whose recording these
// cases do not read) and with no device at all.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/MR_RESULTS.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/sound/MC_SOUND.h"
#include "engine/sound/MC_SOUND_SYSTEM.h"
#include "engine/sound/MS_SOUND_LOCK.h"
#include "tests/engine/sound/SoundTestSupport.h"

using namespace MRV;

namespace {

class SoundTest : public sound_test::SoundFixture {
 protected:
  void fConfigure() override { sound_test::fIsolateOpenAL(fDevice()); }
  virtual sound_test::Device fDevice() const { return sound_test::Device::kPlaying; }

  // Runs the sound thread's pass every 10 ms until the sound has stopped by itself.
  bool fPlaysOut(MC_SOUND* sound, double limitSeconds = 30.0) {
    return sound_test::fPumpUntil([this] { system->fUpdateAll(); }, [sound] { return !sound->fGetPlaying(); },
                                  limitSeconds);
  }
  void fPumpFor(double seconds) {
    sound_test::fPumpUntil([this] { system->fUpdateAll(); }, [] { return false; }, seconds);
  }
  ALint fSourceState(MC_SOUND* sound) {
    MS_SOUND_LOCK lock;
    ALint state = 0;
    alGetSourcei(sound->fGetSource(), AL_SOURCE_STATE, &state);
    return state;
  }
};

struct StaticCase {
  const char* tone;
  int channels;
  int rate;
  long frames;
};

void PrintTo(const StaticCase& c, std::ostream* out) { *out << c.tone; }

class StaticSizeTest : public SoundTest, public ::testing::WithParamInterface<StaticCase> {};

TEST_P(StaticSizeTest, DecodesTheWholeStreamIntoOneBuffer) {
  const StaticCase& c = GetParam();
  ASSERT_EQ(opened, RC_OK);
  MC_SOUND* sound = fCreate(c.tone, true);
  ASSERT_NE(sound, nullptr);
  // Four bytes per sample whatever the channel count: a mono sound fills half.
  EXPECT_EQ(sound->fGetPcmSize(), c.frames * 4);
  EXPECT_EQ(sound->fGetDecodedBytes(), c.frames * 2 * c.channels);
  EXPECT_EQ(sound->fGetChannels(), c.channels);
  EXPECT_EQ(sound->fGetSampleRate(), c.rate);
  EXPECT_NEAR(sound->fGetTotalTime(), double(c.frames) / c.rate, 1e-3);
  MS_SOUND_LOCK lock;
  ALint size = 0, frequency = 0, channels = 0;
  alGetBufferi(sound->fGetBuffer(0), AL_SIZE, &size);
  alGetBufferi(sound->fGetBuffer(0), AL_FREQUENCY, &frequency);
  alGetBufferi(sound->fGetBuffer(0), AL_CHANNELS, &channels);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  EXPECT_EQ(size, c.frames * 2 * c.channels);
  EXPECT_EQ(frequency, c.rate);
  EXPECT_EQ(channels, c.channels);
}

INSTANTIATE_TEST_SUITE_P(Tones, StaticSizeTest,
                         ::testing::Values(StaticCase{"tone_stereo_300ms", 2, 44100, 13230},
                                           StaticCase{"tone_mono_300ms", 1, 44100, 13230},
                                           StaticCase{"tone_mono_22050_200ms", 1, 22050, 4410}),
                         [](const auto& info) { return std::string(info.param.tone); });

// Bytes that cannot be played give -112 and never reach the list, static or streamed.
TEST_F(SoundTest, RejectsBytesThatAreNotAPlayableOggVorbisStream) {
  ASSERT_EQ(opened, RC_OK);
  const std::vector<unsigned char> tone = sound_test::fTone("tone_stereo_300ms");
  const std::string text = "RIFF....WAVEfmt this is not an Ogg Vorbis stream at all";
  struct Case {
    const char* what;
    std::vector<unsigned char> data;
    bool nullData;
  };
  const Case cases[] = {
      {"text", std::vector<unsigned char>(text.begin(), text.end()), false},
      {"zero length", {}, false},
      {"null data", {}, true},
      {"cut inside the headers", std::vector<unsigned char>(tone.begin(), tone.begin() + 120), false},
      {"three channels", sound_test::fTone("tone_3ch_200ms"), false},
  };
  for (const Case& c : cases) {
    for (bool isStatic : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (isStatic ? " static" : " streamed"));
      std::vector<unsigned char> data = c.data;
      data.reserve(1);
      MC_SOUND direct;
      EXPECT_EQ(direct.fLoad(c.nullData ? nullptr : data.data(), static_cast<long>(data.size()), 1, isStatic),
                RC_STARTUP_FAILED);
      EXPECT_EQ(system->fCreateSound(c.nullData ? nullptr : data.data(), static_cast<long>(data.size()), 1,
                                     isStatic),
                nullptr);
      EXPECT_EQ(system->fGetSoundCount(), 0);
      EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
    }
  }
}

// A stream cut or damaged in the middle of its audio still plays what it can and
// then stops: nothing hangs on to a source.
TEST_F(SoundTest, DamagedStreamPlaysWhatItCanAndStops) {
  ASSERT_EQ(opened, RC_OK);
  // The first 13 kB of the music: its headers and about a second of audio in two pages.
  const std::vector<unsigned char> music = sound_test::fReadBytes(sound_test::fGameSoundPath("music_calm"));
  ASSERT_GT(music.size(), 13000u);
  const std::vector<unsigned char> cut(music.begin(), music.begin() + 13000);
  std::vector<unsigned char> scrambled = cut;
  for (size_t i = 5000; i < 5200; ++i) scrambled[i] ^= 0x5a;  // inside the first audio page
  for (const std::vector<unsigned char>* damaged :
       {&cut, static_cast<const std::vector<unsigned char>*>(&scrambled)}) {
    for (bool isStatic : {true, false}) {
      SCOPED_TRACE(std::string(damaged == &cut ? "cut" : "scrambled") + (isStatic ? " static" : " streamed"));
      MC_SOUND* sound =
          system->fCreateSound(damaged->data(), static_cast<long>(damaged->size()), 1, isStatic);
      ASSERT_NE(sound, nullptr);
      EXPECT_GT(sound->fGetTotalTime(), 0.3f);
      EXPECT_TRUE(sound->fStart());
      EXPECT_TRUE(fPlaysOut(sound));
      EXPECT_EQ(sound->fGetSource(), 0u);
      EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
      EXPECT_EQ(system->fDestroySound(sound), RC_OK);
    }
  }
}

// An OpenAL error seen by a sound's check stops that sound and returns its source.
TEST_F(SoundTest, OpenAlErrorStopsTheSound) {
  ASSERT_EQ(opened, RC_OK);
  MC_SOUND* music = fCreate("tone_stereo_1500ms", false);
  ASSERT_TRUE(music->fStart());
  {
    MS_SOUND_LOCK lock;
    ALint state = 0;
    alGetSourcei(0x7fffffff, AL_SOURCE_STATE, &state);  // no such source: AL_INVALID_NAME is pending
  }
  system->fUpdateAll();
  EXPECT_FALSE(music->fGetPlaying());
  EXPECT_EQ(music->fGetSource(), 0u);
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
  MS_SOUND_LOCK lock;
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(SoundTest, SeekMovesTheDecoderOfAPlayingSound) {
  ASSERT_EQ(opened, RC_OK);
  MC_SOUND* music = fCreate("tone_stereo_1500ms", false);
  music->fSeek(30000);  // not playing: nothing to seek
  EXPECT_EQ(music->fTell(), 0);
  ASSERT_TRUE(music->fStart());
  music->fSeek(30000);
  EXPECT_EQ(music->fTell(), 30000);
  EXPECT_TRUE(music->fIsPlaying());
}

TEST_F(SoundTest, SixteenSourcesAtMost) {
  ASSERT_EQ(opened, RC_OK);
  std::vector<MC_SOUND*> sounds;
  for (int i = 0; i < MC_SOUND::MAX_SOURCES + 1; ++i) sounds.push_back(fCreate("tone_stereo_1500ms", true));
  for (int i = 0; i < MC_SOUND::MAX_SOURCES; ++i) EXPECT_TRUE(sounds[i]->fStart()) << i;
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), MC_SOUND::MAX_SOURCES);

  MC_SOUND* extra = sounds.back();
  EXPECT_FALSE(extra->fStart());
  EXPECT_FALSE(extra->fGetPlaying());
  EXPECT_EQ(extra->fGetSource(), 0u);

  EXPECT_EQ(sounds[3]->fStop(), 1);
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), MC_SOUND::MAX_SOURCES - 1);
  EXPECT_TRUE(extra->fStart());
  EXPECT_TRUE(extra->fIsPlaying());
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), MC_SOUND::MAX_SOURCES);
}

struct DelayCase {
  float delay;
  float step;
  int updates;  // the update that starts the sound
};

void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.delay << " s by " << c.step; }

class DelayTest : public SoundTest, public ::testing::WithParamInterface<DelayCase> {};

// The sound thread counts the delay down by the frame step on every pass and starts
// the sound on the pass where it runs out.
TEST_P(DelayTest, StartsOnThePassWhereTheDelayRunsOut) {
  const DelayCase& c = GetParam();
  ASSERT_EQ(opened, RC_OK);
  gFrameStep = c.step;
  for (bool isStatic : {true, false}) {
    MC_SOUND* sound = fCreate("tone_stereo_1500ms", isStatic);
    ASSERT_NE(sound, nullptr);
    sound->fPlay(c.delay);
    for (int i = 1; i < c.updates; ++i) {
      system->fUpdateAll();
      EXPECT_FALSE(sound->fGetPlaying()) << "pass " << i;
      EXPECT_EQ(sound->fGetSource(), 0u);
    }
    system->fUpdateAll();
    EXPECT_TRUE(sound->fIsPlaying());
    EXPECT_EQ(sound->fGetStartDelay(), 0.0f);
    sound->fStop();
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, DelayTest,
                         ::testing::Values(DelayCase{0.5f, 0.125f, 4}, DelayCase{0.5f, 0.25f, 2},
                                           DelayCase{0.05f, 1.0f / 60.0f, 3}, DelayCase{0.1f, 0.2f, 1}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SoundTest, PlayWithoutDelayStartsAtOnce) {
  ASSERT_EQ(opened, RC_OK);
  MC_SOUND* sound = fCreate("tone_stereo_1500ms", false);
  sound->fPlay(0.0f);
  EXPECT_TRUE(sound->fIsPlaying());
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 1);
}

// A stream that ends without the loop flag plays out its queued buffers, stops,
// gives its source back and is rewound; started again it plays from the start.
TEST_F(SoundTest, StreamThatEndsStopsAndRewinds) {
  ASSERT_EQ(opened, RC_OK);
  for (const char* tone : {"tone_stereo_300ms", "tone_stereo_100ms"}) {
    SCOPED_TRACE(tone);
    MC_SOUND* sound = fCreate(tone, false);
    ASSERT_TRUE(sound->fStart());
    EXPECT_TRUE(sound->fIsPlaying());
    ASSERT_TRUE(fPlaysOut(sound));
    EXPECT_EQ(sound->fGetSource(), 0u);
    EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
    EXPECT_EQ(sound->fTell(), 0);
  }
  MC_SOUND* longer = fCreate("tone_stereo_1500ms", false);
  ASSERT_TRUE(longer->fStart());
  // Two buffers of 48000 bytes are queued at the start: 24000 stereo samples.
  EXPECT_EQ(longer->fTell(), 2 * MC_SOUND::STREAM_BUFFER_BYTES / 4);
  longer->fStop();
  EXPECT_EQ(longer->fTell(), 0);
  ASSERT_TRUE(longer->fStart());
  EXPECT_EQ(longer->fTell(), 2 * MC_SOUND::STREAM_BUFFER_BYTES / 4);
}

// With the loop flag both kinds keep playing past their end until the flag goes.
TEST_F(SoundTest, LoopingSoundsPlayOnUntilTheLoopEnds) {
  ASSERT_EQ(opened, RC_OK);
  for (bool isStatic : {true, false}) {
    SCOPED_TRACE(isStatic ? "static" : "streamed");
    MC_SOUND* sound = fCreate("tone_stereo_100ms", isStatic);
    sound->fSetLoop(true);
    ASSERT_TRUE(sound->fStart());
    fPumpFor(0.5);
    EXPECT_TRUE(sound->fGetPlaying());
    EXPECT_NE(sound->fGetSource(), 0u);
    sound->fSetLoop(false);
    EXPECT_TRUE(fPlaysOut(sound));
    EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
  }
}

TEST_F(SoundTest, PausedSoundKeepsItsSourceAndGoesOn) {
  ASSERT_EQ(opened, RC_OK);
  for (bool isStatic : {true, false}) {
    SCOPED_TRACE(isStatic ? "static" : "streamed");
    MC_SOUND* sound = fCreate("tone_stereo_300ms", isStatic);
    ASSERT_TRUE(sound->fStart());
    sound->fPause(true);
    EXPECT_EQ(fSourceState(sound), AL_PAUSED);
    fPumpFor(0.5);  // longer than the sound: paused, it neither ends nor restarts
    EXPECT_TRUE(sound->fGetPlaying());
    EXPECT_FALSE(sound->fIsPlaying());
    EXPECT_EQ(fSourceState(sound), AL_PAUSED);
    sound->fPause(false);
    EXPECT_TRUE(sound->fIsPlaying());
    EXPECT_TRUE(fPlaysOut(sound));
  }
}

TEST_F(SoundTest, RestartTakesAFreshSourceFromTheStart) {
  ASSERT_EQ(opened, RC_OK);
  MC_SOUND* sound = fCreate("tone_stereo_1500ms", false);
  ASSERT_TRUE(sound->fStart());
  fPumpFor(0.4);  // a buffer or more has been refilled
  EXPECT_GT(sound->fTell(), 2 * MC_SOUND::STREAM_BUFFER_BYTES / 4);
  sound->fRestart();
  EXPECT_TRUE(sound->fIsPlaying());
  EXPECT_EQ(sound->fTell(), 2 * MC_SOUND::STREAM_BUFFER_BYTES / 4);
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 1);
}

// The game's own sounds load both ways and report their length.
TEST_F(SoundTest, GameSoundsLoadStaticAndStreamed) {
  ASSERT_EQ(opened, RC_OK);
  for (const char* name : {"click", "levelwin", "music_calm"}) {
    const auto data = sound_test::fReadBytes(sound_test::fGameSoundPath(name));
    ASSERT_FALSE(data.empty()) << name;
    for (bool isStatic : {true, false}) {
      MC_SOUND sound;
      ASSERT_EQ(sound.fLoad(data.data(), static_cast<long>(data.size()), 1, isStatic), RC_OK) << name;
      EXPECT_GT(sound.fGetTotalTime(), 0.03f);
      EXPECT_TRUE(sound.fStart());
      EXPECT_TRUE(sound.fIsPlaying());
    }
  }
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
}

// An effect holds no decoder once its samples are in OpenAL's buffer (music
// keeps one to go on decoding), and still plays as before: its length is the
// stream's, it plays out and gives its source back, and a seek, a restart or
// a loop starts it again from its beginning.
TEST_F(SoundTest, AStaticSoundLetsItsDecoderGoAndPlaysAsBefore) {
  ASSERT_EQ(opened, RC_OK);
  for (const char* name : {"click", "levelwin"}) {
    SCOPED_TRACE(name);
    const auto data = sound_test::fReadBytes(sound_test::fGameSoundPath(name));
    MC_SOUND* music = system->fCreateSound(data.data(), static_cast<long>(data.size()), 1, false);
    MC_SOUND* effect = system->fCreateSound(data.data(), static_cast<long>(data.size()), 1, true);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(music->fHoldsDecoder());
    EXPECT_FALSE(effect->fHoldsDecoder());
    EXPECT_FLOAT_EQ(effect->fGetTotalTime(), music->fGetTotalTime());
    // A short effect may have played out by the time its state is read, so
    // what is checked is the sound's own flag and its source.
    ASSERT_TRUE(effect->fStart());
    effect->fSeek(100);
    EXPECT_TRUE(effect->fGetPlaying());
    EXPECT_NE(effect->fGetSource(), 0u);
    effect->fRestart();
    EXPECT_TRUE(effect->fGetPlaying());
    EXPECT_EQ(effect->fTell(), 0);
    effect->fSetLoop(true);
    fPumpFor(effect->fGetTotalTime() + 0.2);
    EXPECT_TRUE(effect->fGetPlaying());
    EXPECT_NE(effect->fGetSource(), 0u);
    effect->fSetLoop(false);
    EXPECT_TRUE(fPlaysOut(effect));
    EXPECT_EQ(effect->fGetSource(), 0u);
    system->fDestroySound(music);
    system->fDestroySound(effect);
  }
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
}

// No device: sounds still load and decode, every call is a harmless no-op.
class NoDeviceTest : public SoundTest {
 protected:
  sound_test::Device fDevice() const override { return sound_test::Device::kMissing; }
};

TEST_F(NoDeviceTest, SoundsLoadButNeverPlay) {
  EXPECT_EQ(opened, RC_FAIL);
  EXPECT_FALSE(system->fIsOpen());
  MC_SOUND* effect = fCreate("tone_stereo_300ms", true);
  MC_SOUND* music = fCreate("tone_stereo_1500ms", false);
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(effect->fHasContext());
  EXPECT_EQ(effect->fGetDecodedBytes(), 13230 * 4);
  EXPECT_NEAR(music->fGetTotalTime(), 1.5, 1e-3);
  for (MC_SOUND* sound : {effect, music}) {
    EXPECT_FALSE(sound->fStart());
    sound->fPlay(0.05f);
    for (int i = 0; i < 10; ++i) system->fUpdateAll();
    sound->fPause(true);
    sound->fSetGain(0.5f);
    sound->fSeek(100);
    sound->fRestart();
    EXPECT_FALSE(sound->fIsPlaying());
    EXPECT_FALSE(sound->fGetPlaying());
    EXPECT_EQ(sound->fGetSource(), 0u);
    EXPECT_EQ(sound->fStop(), 0);
  }
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
}

}  // namespace
