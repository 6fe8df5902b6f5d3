// The sound groups over real engine sounds: OpenAL Soft's wave backend for what
// plays when and for what is heard, and no device at all.
#include "framework/G_SOUND_GROUPS.h"

#include "engine/resources/MC_RESOURCE.h"
#include "framework/G_SOUND_BANK.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/MR_RESULTS.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/sound/MC_SOUND.h"
#include "engine/sound/MS_SOUND_LOCK.h"
#include "tests/engine/sound/SoundTestSupport.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

using namespace MRV;
using namespace MRV_GF;

namespace {

constexpr const char* kSoundFile = R"(<sound>
  <group name="music">
    <s name="a" path="data/sound a.ogg" streamed="true" cnt_buffers="2"/>
    <s name="c" path="data/sound c.ogg" streamed="true" cnt_buffers="2"/>
    <s name="b" path="data/sound b.ogg" streamed="true" cnt_buffers="2"/>
  </group>
  <group name="sounds">
    <s name="click" path="data/sound click.ogg"/>
    <s name="broken" path="data/sound broken.ogg"/>
  </group>
</sound>)";

// The sound bank's own list, the document's element "sounds": incomplete entries and a second "click" are
// skipped.
constexpr const char* kBankFile = R"(<sounds>
  <e name="click" path="data/sound click.ogg" buffcount="0" streamed="false"/>
  <e name="click" path="data/sound a.ogg" buffcount="0" streamed="false"/>
  <e name="no_path" buffcount="0" streamed="false"/>
  <e name="no_flag" path="data/sound c.ogg" buffcount="0"/>
  <e name="song" path="data/sound b.ogg" buffcount="2" streamed="true"/>
  <e name="bad" path="data/sound broken.ogg" buffcount="0" streamed="false"/>
</sounds>)";

// A resource tree of short tones, a repository making its sounds through the
// fixture's sound system, and the groups of kSoundFile, loaded.
class SoundGroupsTest : public sound_test::SoundFixture {
 protected:
  virtual void fIsolate() { sound_test::fIsolateOpenAL(); }
  void fConfigure() override {
    fIsolate();
    const std::filesystem::path folder = home / "Resources" / "data" / "sound";
    std::filesystem::create_directories(folder);
    for (const char* track : {"a", "b", "c"})
      std::filesystem::copy_file(sound_test::fTonePath("tone_stereo_100ms"),
                                 folder / (std::string(track) + ".ogg"));
    std::filesystem::copy_file(sound_test::fTonePath("tone_stereo_300ms"), folder / "click.ogg");
    std::ofstream(folder / "broken.ogg") << "OggS and nothing more";
    std::ofstream(folder / "bank.xml") << kBankFile;
    std::ofstream(folder / "nobank.xml") << "<bank><sounds/></bank>";
    previous = std::filesystem::current_path();
    std::filesystem::current_path(home);
  }
  void SetUp() override {
    SoundFixture::SetUp();
    files = std::make_unique<G_FILE_SYSTEM>();
    mcFILESYSTEM = files.get();
    repository =
        std::make_unique<MC_REPOSITORY>(MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker());
    mcREPOSITORY = repository.get();
    ASSERT_EQ(repository->fLoad("data/sound"), RC_OK);
    ASSERT_TRUE(document.load_string(kSoundFile));
    groups = std::make_unique<G_SOUND_GROUPS>();
    ASSERT_TRUE(groups->fLoad(document.child("sound")));
    groups->fLoadGroup("music");
    groups->fLoadGroup("sounds");
  }
  void TearDown() override {
    groups.reset();
    mcREPOSITORY = nullptr;
    repository.reset();
    mcFILESYSTEM = nullptr;
    files.reset();
    std::filesystem::current_path(previous);
    SoundFixture::TearDown();
  }

  MC_SOUND* fSound(const char* group, const char* name) {
    return groups->fFindGroup(group)->fFind(name)->sound;
  }
  std::string fCurrent() { return groups->fFindGroup("music")->fGetCurrent()->name; }
  // The sound thread's passes until the sound has ended.
  bool fPlayOut(MC_SOUND* sound) {
    return sound_test::fPumpUntil([this] { system->fUpdateAll(); }, [sound] { return !sound->fGetPlaying(); },
                                  10.0);
  }
  static float fSourceGain(MC_SOUND* sound) {
    MS_SOUND_LOCK lock;
    ALfloat gain = -1.0f;
    alGetSourcef(sound->fGetSource(), AL_GAIN, &gain);
    return gain;
  }

  std::filesystem::path previous;
  std::unique_ptr<G_FILE_SYSTEM> files;
  std::unique_ptr<MC_REPOSITORY> repository;
  pugi::xml_document document;
  std::unique_ptr<G_SOUND_GROUPS> groups;
};

// Tracks "a", "c", "b" play as a, b, c, a: a check while the current track still
// plays keeps it; the first check after its end starts the next by name.
TEST_F(SoundGroupsTest, ThePlaylistPlaysInNameOrderAndWrapsAround) {
  ASSERT_EQ(opened, RC_OK);
  gFrameStep = 0.5f;
  ASSERT_EQ(groups->fStartPlaylist("music", 1.0f), 1);
  std::vector<std::string> heard = {fCurrent()};
  for (int round = 0; round < 3; ++round) {
    MC_SOUND* playing = fSound("music", heard.back().c_str());
    ASSERT_TRUE(playing->fGetPlaying()) << heard.back();
    groups->fUpdate();
    groups->fUpdate();  // a whole interval: checked, still playing
    EXPECT_EQ(fCurrent(), heard.back());
    ASSERT_TRUE(fPlayOut(playing));
    groups->fUpdate();
    EXPECT_EQ(fCurrent(), heard.back());  // half an interval: not checked yet
    groups->fUpdate();
    heard.push_back(fCurrent());
    for (const char* track : {"a", "b", "c"})
      EXPECT_EQ(fSound("music", track)->fGetPlaying(), heard.back() == track) << track;
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c", "a"}));
}

// At volume 0 a play answers 1 and nothing sounds; the playlist still moves on
// by one track per check.
TEST_F(SoundGroupsTest, VolumeZeroPlaysNothing) {
  ASSERT_EQ(opened, RC_OK);
  EXPECT_EQ(groups->fSetVolume("sounds", 0), 1);
  EXPECT_EQ(groups->fPlay("sounds", "click"), 1);
  EXPECT_EQ(groups->fPlayDelayed("sounds", "click", 0.01f), 1);
  for (int i = 0; i < 5; ++i) system->fUpdateAll();
  EXPECT_FALSE(fSound("sounds", "click")->fGetPlaying());

  EXPECT_EQ(groups->fSetVolume("music", 0), 1);
  gFrameStep = 2.5f;
  ASSERT_EQ(groups->fStartPlaylist("music", 2.5f), 1);
  EXPECT_EQ(fCurrent(), "a");
  groups->fUpdate();
  EXPECT_EQ(fCurrent(), "b");
  groups->fUpdate();
  EXPECT_EQ(fCurrent(), "c");
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
}

// 50 percent is gain 0.5 on the source of a sound that plays, at once, and on
// every later start.
TEST_F(SoundGroupsTest, HalfVolumeIsGainOneHalfOnPlayingSources) {
  ASSERT_EQ(opened, RC_OK);
  MC_SOUND* click = fSound("sounds", "click");
  ASSERT_EQ(groups->fPlay("sounds", "click"), 1);
  ASSERT_TRUE(click->fGetPlaying());
  EXPECT_FLOAT_EQ(fSourceGain(click), 1.0f);
  EXPECT_EQ(groups->fSetVolume("sounds", 50), 1);
  EXPECT_FLOAT_EQ(fSourceGain(click), 0.5f);
  ASSERT_EQ(groups->fPlay("sounds", "click"), 1);  // restarted from the beginning
  EXPECT_EQ(click->fTell(), 0);
  EXPECT_FLOAT_EQ(fSourceGain(click), 0.5f);
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 1);
}

TEST_F(SoundGroupsTest, MissingAndBrokenSoundsAnswerMinusOne) {
  ASSERT_EQ(opened, RC_OK);
  EXPECT_EQ(fSound("sounds", "broken"), nullptr);
  EXPECT_EQ(groups->fPlay("sounds", "broken"), -1);
  EXPECT_EQ(groups->fPlay("sounds", "clack"), -1);
  EXPECT_EQ(groups->fPlay("effects", "click"), -1);
  EXPECT_EQ(groups->fGetLength("sounds", "broken"), 0.0f);
  EXPECT_NEAR(groups->fGetLength("sounds", "click"), 0.3f, 1e-3f);
  EXPECT_NEAR(groups->fGetLength("music", "b"), 0.1f, 1e-3f);
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
}

// Unloading gives the sounds back, so the repository's collection frees them;
// a group deleted while loaded gives its sounds back as well.
TEST_F(SoundGroupsTest, UnloadingAndClearingGiveTheSoundsBack) {
  ASSERT_EQ(opened, RC_OK);
  EXPECT_EQ(system->fGetSoundCount(), 4);
  ASSERT_EQ(groups->fPlay("sounds", "click"), 1);
  groups->fUnloadGroup("sounds");
  EXPECT_EQ(groups->fPlay("sounds", "click"), -1);
  repository->fCollectGarbage();
  EXPECT_EQ(system->fGetSoundCount(), 3);
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
  groups->fLoadGroup("sounds");
  EXPECT_EQ(groups->fPlay("sounds", "click"), 1);
  EXPECT_EQ(groups->fClearGroup("sounds"), 1);
  EXPECT_EQ(groups->fFindGroup("sounds")->fFind("click"), nullptr);
  groups.reset();
  repository->fCollectGarbage();
  EXPECT_EQ(system->fGetSoundCount(), 0);
}

// The bank holds one reference to each sound it listed and one to its document.
TEST_F(SoundGroupsTest, TheSoundBankLoadsItsCompleteEntriesByName) {
  ASSERT_EQ(opened, RC_OK);
  const auto references = [this](const char* name) { return repository->fFind(name)->references; };
  {
    G_SOUND_BANK bank;
    EXPECT_FALSE(bank.fOpen("data/sound missing.xml"));
    EXPECT_FALSE(bank.fOpen("data/sound nobank.xml"));
    EXPECT_EQ(references("data/sound nobank.xml"), 0);
    ASSERT_TRUE(bank.fOpen("data/sound bank.xml"));
    bank.fLoad();
    EXPECT_EQ(bank.fFind("click"), fSound("sounds", "click"));  // the repository's one sound
    EXPECT_EQ(references("data/sound click.ogg"), 2);
    EXPECT_EQ(references("data/sound a.ogg"), 1);  // only the groups'
    ASSERT_NE(bank.fFind("song"), nullptr);
    EXPECT_FALSE(bank.fFind("song")->fIsStatic());
    for (const char* absent : {"no_path", "no_flag", "bad", "Click"})
      EXPECT_EQ(bank.fFind(absent), nullptr) << absent;
    bank.fReleaseAll();
    EXPECT_EQ(bank.fFind("click"), nullptr);
    EXPECT_EQ(references("data/sound click.ogg"), 1);
    EXPECT_EQ(references("data/sound b.ogg"), 1);
    EXPECT_EQ(references("data/sound bank.xml"), 1);
  }
  EXPECT_EQ(references("data/sound bank.xml"), 0);
}

// Without a sound device the sounds load but cannot be heard: playing answers -1,
// the playlist and volumes run on without a crash.
class NoDeviceSoundGroupsTest : public SoundGroupsTest {
 protected:
  void fIsolate() override { sound_test::fIsolateOpenAL(sound_test::Device::kMissing); }
};

TEST_F(NoDeviceSoundGroupsTest, PlayingFailsQuietly) {
  ASSERT_EQ(opened, RC_FAIL);
  ASSERT_NE(fSound("sounds", "click"), nullptr);
  EXPECT_EQ(groups->fPlay("sounds", "click"), -1);
  EXPECT_EQ(groups->fPlayDelayed("sounds", "click", 0.1f), -1);
  EXPECT_EQ(groups->fSetVolume("sounds", 50), 1);
  EXPECT_NEAR(groups->fGetLength("sounds", "click"), 0.3f, 1e-3f);
  gFrameStep = 3.0f;
  EXPECT_EQ(groups->fStartPlaylist("music", 2.5f), 1);
  for (int i = 0; i < 4; ++i) {
    groups->fUpdate();
    system->fUpdateAll();
  }
  EXPECT_EQ(fCurrent(), "b");  // a, b, c, a, b: every check found nothing playing
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
}

// What is heard: a full play, a play at half volume at half the level, and
// nothing at all at volume 0.
class HeardSoundGroupsTest : public SoundGroupsTest {};

TEST_F(HeardSoundGroupsTest, TheGroupVolumeScalesWhatIsHeard) {
  ASSERT_EQ(opened, RC_OK);
  MC_SOUND* click = fSound("sounds", "click");
  sound_test::SoundThread thread([this] { system->fUpdateAll(); });
  const auto waitEnd = [click] {
    return sound_test::fPumpUntil([] {}, [click] { return !click->fGetPlaying(); }, 10.0);
  };
  ASSERT_EQ(groups->fPlay("sounds", "click"), 1);
  ASSERT_TRUE(waitEnd());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  groups->fSetVolume("sounds", 50);
  ASSERT_EQ(groups->fPlay("sounds", "click"), 1);
  ASSERT_TRUE(waitEnd());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  groups->fSetVolume("sounds", 0);
  ASSERT_EQ(groups->fPlay("sounds", "click"), 1);
  ASSERT_TRUE(waitEnd());  // played through, unheard
  thread.fStop();
  groups.reset();
  repository->fCollectGarbage();
  system->fClose();

  const sound_test::Recording recording = sound_test::fReadWave(sound_test::fRecordingPath());
  const auto spans = recording.fSpans(300, 2205);
  ASSERT_EQ(spans.size(), 2u);
  const double full = recording.fPeak(spans[0].first, spans[0].second);
  const double half = recording.fPeak(spans[1].first, spans[1].second);
  EXPECT_GT(full, 12000);
  EXPECT_NEAR(half / full, 0.5, 0.08);
}

}  // namespace
