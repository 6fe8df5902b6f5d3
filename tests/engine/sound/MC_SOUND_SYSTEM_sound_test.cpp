// MC_SOUND_SYSTEM: the device, the list of sounds and the sound thread's passes.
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

class SoundSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = sound_test::fMakeTempFolder("nonogram-sound");
    sound_test::fIsolateOpenAL();
    gFrameStep = 0.01f;
    tone = sound_test::fTone("tone_stereo_300ms");
  }
  MC_SOUND* fCreate(MC_SOUND_SYSTEM& system, bool isStatic) {
    return system.fCreateSound(tone.data(), static_cast<long>(tone.size()), 2, isStatic);
  }
  void TearDown() override { std::filesystem::remove_all(home); }

  std::filesystem::path home;
  std::vector<unsigned char> tone;
};

TEST_F(SoundSystemTest, OpensTheDeviceAndPlacesTheListener) {
  MC_SOUND_SYSTEM system;
  EXPECT_EQ(mcSOUND, &system);
  ASSERT_EQ(system.fOpen(), RC_OK);
  EXPECT_TRUE(system.fIsOpen());
  EXPECT_EQ(fGetSoundError(), ALC_NO_ERROR);
  MS_SOUND_LOCK lock;
  ALfloat position[3] = {}, orientation[6] = {};
  alGetListenerfv(AL_POSITION, position);
  alGetListenerfv(AL_ORIENTATION, orientation);
  EXPECT_EQ(position[0], 1.0f);
  EXPECT_EQ(position[1], 1.0f);
  EXPECT_EQ(position[2], 1.0f);
  EXPECT_EQ(orientation[2], 2.0f);
  EXPECT_EQ(orientation[5], 0.0f);
}

TEST_F(SoundSystemTest, KeepsEverySoundItMadeUntilItIsDestroyed) {
  MC_SOUND_SYSTEM system;
  ASSERT_EQ(system.fOpen(), RC_OK);
  MC_SOUND* effect = fCreate(system, true);
  MC_SOUND* music = fCreate(system, false);
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(effect->fGetOption(), 2);
  EXPECT_EQ(system.fGetSoundCount(), 2);

  ASSERT_TRUE(music->fStart());
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 1);
  EXPECT_EQ(system.fDestroySound(music), RC_OK);  // a playing sound gives its source back
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
  EXPECT_EQ(system.fGetSoundCount(), 1);

  MC_SOUND stranger;
  EXPECT_EQ(system.fDestroySound(&stranger), RC_FAIL);
  EXPECT_EQ(system.fDestroySound(music), RC_FAIL);  // already gone
  EXPECT_EQ(system.fDestroySound(effect), RC_OK);
  EXPECT_EQ(system.fGetSoundCount(), 0);
}

// Closing frees every sound it made, playing or not, before the device goes
// (the leak check of the sanitizer run sees any sound left behind); the
// closed system answers as empty.
TEST_F(SoundSystemTest, CloseFreesEverySound) {
  auto system = std::make_unique<MC_SOUND_SYSTEM>();
  ASSERT_EQ(system->fOpen(), RC_OK);
  MC_SOUND* effect = fCreate(*system, true);
  MC_SOUND* music = fCreate(*system, false);
  ASSERT_TRUE(effect->fStart());
  ASSERT_TRUE(music->fStart());
  system->fClose();
  EXPECT_FALSE(system->fIsOpen());
  EXPECT_EQ(system->fGetSoundCount(), 0);
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
  EXPECT_EQ(system->fDestroySound(effect), RC_FAIL);  // no longer its own
  system->fUpdateAll();
  system.reset();
  EXPECT_EQ(mcSOUND, nullptr);
}

// The main thread makes, plays, stops and destroys sounds while the sound thread
// updates the list: the list and the pool stay consistent.
TEST_F(SoundSystemTest, MainThreadAndSoundThreadShareTheSounds) {
  MC_SOUND_SYSTEM system;
  ASSERT_EQ(system.fOpen(), RC_OK);
  sound_test::SoundThread thread([&system] { system.fUpdateAll(); });
  for (int round = 0; round < 24; ++round) {
    MC_SOUND* effect = fCreate(system, true);
    MC_SOUND* music = fCreate(system, false);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(music, nullptr);
    music->fSetLoop(round % 2 == 0);
    effect->fPlay(round % 3 == 0 ? 0.02f : 0.0f);
    music->fStart();
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    EXPECT_LE(MC_SOUND::fGetSourcesInUse(), 2);
    if (round % 2) music->fRestart();
    effect->fIsPlaying();
    music->fStop();
    EXPECT_EQ(system.fDestroySound(effect), RC_OK);
    EXPECT_EQ(system.fDestroySound(music), RC_OK);
  }
  thread.fStop();
  EXPECT_EQ(system.fGetSoundCount(), 0);
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
}

}  // namespace
