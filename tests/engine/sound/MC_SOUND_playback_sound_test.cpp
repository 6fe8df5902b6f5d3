// What the sounds actually play: OpenAL Soft's wave backend records the mixed output
// to a file in real time, and the tests read the recording back.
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

constexpr int kSilence = 300;  // 16-bit level counted as silence (dither, codec noise)
constexpr long kGap = 2205;    // 50 ms of silence separates two sounds
constexpr double kRate = 44100.0;

class PlaybackTest : public sound_test::SoundFixture {
 protected:
  void fConfigure() override { sound_test::fIsolateOpenAL(); }
  void SetUp() override {
    SoundFixture::SetUp();
    ASSERT_EQ(opened, RC_OK);
    thread = std::make_unique<sound_test::SoundThread>([this] { system->fUpdateAll(); });
  }
  void TearDown() override {
    thread.reset();
    SoundFixture::TearDown();
  }

  static bool fWaitEnd(MC_SOUND* sound, double limit = 30.0) {
    return sound_test::fPumpUntil([] {}, [sound] { return !sound->fGetPlaying(); }, limit);
  }
  static void fWait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
  void fSetGain(MC_SOUND* sound, float gain) {
    MS_SOUND_LOCK lock;
    alSourcef(sound->fGetSource(), AL_GAIN, gain);
  }
  // Stops the thread and closes the device, which completes the recording.
  sound_test::Recording fFinish() {
    fWait(0.1);
    thread.reset();
    {
      MS_SOUND_LOCK lock;
      EXPECT_EQ(alGetError(), AL_NO_ERROR);
    }
    for (MC_SOUND* sound : created) system->fDestroySound(sound);
    created.clear();
    system->fClose();
    sound_test::Recording recording = sound_test::fReadWave(sound_test::fRecordingPath());
    EXPECT_EQ(recording.channels, 2);
    EXPECT_EQ(recording.rate, 44100);
    return recording;
  }

  std::unique_ptr<sound_test::SoundThread> thread;
};

struct LengthCase {
  const char* tone;
  bool isStatic;
  double seconds;
};

void PrintTo(const LengthCase& c, std::ostream* out) {
  *out << c.tone << (c.isStatic ? " static" : " streamed");
}

class LengthTest : public PlaybackTest, public ::testing::WithParamInterface<LengthCase> {};

// The whole sound is heard, once, without gaps: a streamed one across its buffer refills.
TEST_P(LengthTest, PlaysTheWholeSoundOnce) {
  const LengthCase& c = GetParam();
  MC_SOUND* sound = fCreate(c.tone, c.isStatic);
  ASSERT_TRUE(sound->fStart());
  ASSERT_TRUE(fWaitEnd(sound));
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
  const sound_test::Recording recording = fFinish();
  const auto spans = recording.fSpans(kSilence, kGap);
  ASSERT_EQ(spans.size(), 1u);
  const long length = spans[0].second - spans[0].first;
  EXPECT_NEAR(length / kRate, c.seconds, 0.02);
  EXPECT_GT(recording.fSoundingFrames(spans[0].first, spans[0].second, kSilence), length * 95 / 100);
  EXPECT_GT(recording.fPeak(spans[0].first, spans[0].second), 12000);  // the tones peak at half scale
}

INSTANTIATE_TEST_SUITE_P(Tones, LengthTest,
                         ::testing::Values(LengthCase{"tone_stereo_300ms", true, 0.3},
                                           LengthCase{"tone_stereo_300ms", false, 0.3},
                                           LengthCase{"tone_stereo_1500ms", false, 1.5},
                                           LengthCase{"tone_stereo_100ms", false, 0.1}),
                         [](const auto& info) {
                           return std::string(info.param.tone) +
                                  (info.param.isStatic ? "_static" : "_streamed");
                         });

// Three plays: gain set on the source once it plays (as the sound groups do), then
// the sound's own gain, which holds from the start of the next play on.
TEST_F(PlaybackTest, GainScalesTheLevel) {
  MC_SOUND* sound = fCreate("tone_stereo_300ms", true);
  ASSERT_TRUE(sound->fStart());
  ASSERT_TRUE(fWaitEnd(sound));
  fWait(0.1);
  ASSERT_TRUE(sound->fStart());
  fSetGain(sound, 0.5f);
  ASSERT_TRUE(fWaitEnd(sound));
  fWait(0.1);
  sound->fSetGain(0.25f);
  ASSERT_TRUE(sound->fStart());
  ASSERT_TRUE(fWaitEnd(sound));
  const sound_test::Recording recording = fFinish();
  const auto spans = recording.fSpans(kSilence, kGap);
  ASSERT_EQ(spans.size(), 3u);
  const long settle = 4410;  // the level set after the start holds from 100 ms on
  const double full = recording.fPeak(spans[0].first, spans[0].second);
  EXPECT_NEAR(recording.fPeak(spans[1].first + settle, spans[1].second) / full, 0.5, 0.05);
  EXPECT_NEAR(recording.fPeak(spans[2].first, spans[2].second) / full, 0.25, 0.04);
}

// A delayed sound is counted down by the sound thread: it is heard after the one
// started at once, about the delay later.
TEST_F(PlaybackTest, DelayedStartIsHeardLater) {
  MC_SOUND* now = fCreate("tone_stereo_100ms", true);
  MC_SOUND* later = fCreate("tone_stereo_100ms", true);
  later->fPlay(0.4f);
  now->fPlay(0.0f);
  EXPECT_TRUE(later->fGetStartDelay() > 0.0f);
  EXPECT_FALSE(later->fGetPlaying());
  ASSERT_TRUE(sound_test::fPumpUntil([] {}, [later] { return later->fGetPlaying(); }, 30.0));
  ASSERT_TRUE(fWaitEnd(later));
  const sound_test::Recording recording = fFinish();
  const auto spans = recording.fSpans(kSilence, kGap);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_GE((spans[1].first - spans[0].first) / kRate, 0.35);
}

// A looping stream goes on across its end without a gap until it is stopped.
TEST_F(PlaybackTest, LoopingStreamPlaysOnWithoutGaps) {
  MC_SOUND* sound = fCreate("tone_stereo_300ms", false);
  sound->fSetLoop(true);
  ASSERT_TRUE(sound->fStart());
  fWait(1.2);
  EXPECT_TRUE(sound->fIsPlaying());
  sound->fStop();
  const sound_test::Recording recording = fFinish();
  const auto spans = recording.fSpans(kSilence, kGap);
  ASSERT_EQ(spans.size(), 1u);
  const long length = spans[0].second - spans[0].first;
  EXPECT_GT(length / kRate, 1.0);
  EXPECT_GT(recording.fSoundingFrames(spans[0].first, spans[0].second, kSilence), length * 95 / 100);
}

// The game's music plays as a stream and is heard from its first bar.
TEST_F(PlaybackTest, GameMusicStreams) {
  MC_SOUND* music = fCreateFrom(sound_test::fReadBytes(sound_test::fGameSoundPath("music_calm")), false);
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->fStart());
  fWait(0.8);
  EXPECT_TRUE(music->fIsPlaying());
  const sound_test::Recording recording = fFinish();
  const auto spans = recording.fSpans(kSilence, kGap);
  ASSERT_FALSE(spans.empty());
  EXPECT_GT((spans.back().second - spans.front().first) / kRate, 0.6);
  EXPECT_GT(recording.fPeak(0, recording.fFrames()), 3000);
}

}  // namespace
