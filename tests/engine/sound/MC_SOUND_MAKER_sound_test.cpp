// Sounds through the repository: its sound records are made and freed by the sound
// system, from the file bytes the repository loaded.
#include <gtest/gtest.h>

#include "engine/core/MR_RESULTS.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/sound/MC_SOUND.h"
#include "engine/sound/MC_SOUND_SYSTEM.h"
#include "tests/engine/sound/SoundTestSupport.h"
#include "engine/sound/MC_SOUND_MAKER.h"

using namespace MRV;

namespace {

// Fixture that builds a sound folder under the fixture's home, points the global file system at a
// fresh instance, and loads a repository whose sounds are made by the fixture's sound system.
class RepositorySoundTest : public sound_test::SoundFixture {
 protected:
  // Puts one real tone and one file that begins with the Ogg tag but holds no stream into the
  // folder, then makes home the current directory so the repository's relative path resolves
  // there; the old directory is kept for TearDown.
  void fConfigure() override {
    sound_test::fIsolateOpenAL();
    const std::filesystem::path folder = home / "Resources" / "data" / "share" / "sound";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(sound_test::fTonePath("tone_stereo_300ms"), folder / "tone.ogg");
    std::ofstream(folder / "broken.ogg") << "OggS but nothing after it";
    previous = std::filesystem::current_path();
    std::filesystem::current_path(home);
  }
  // The repository is built only after the device opened, and the folder load must succeed before
  // any test asks for a sound.
  void SetUp() override {
    SoundFixture::SetUp();
    ASSERT_EQ(opened, RC_OK);
    files = std::make_unique<G_FILE_SYSTEM>();
    mcFILESYSTEM = files.get();
    repository = std::make_unique<MC_REPOSITORY>(nullptr, fGetSoundSystemMaker());  // sounds through mcSOUND
    ASSERT_EQ(repository->fLoad("data/share/sound"), RC_OK);
  }
  // Teardown runs in reverse order: the repository goes before the file system it uses, and the
  // directory is restored before the base fixture tears down.
  void TearDown() override {
    repository.reset();
    mcFILESYSTEM = nullptr;
    files.reset();
    std::filesystem::current_path(previous);
    SoundFixture::TearDown();
  }

  std::filesystem::path previous;
  std::unique_ptr<G_FILE_SYSTEM> files;
  std::unique_ptr<MC_REPOSITORY> repository;
};

TEST_F(RepositorySoundTest, RecordsBecomeSoundsOfTheSystemAndLeaveWithTheirLastReference) {
  // The repository's flag says "streamed"; the sound's says "static".
  MC_SOUND* effect = repository->fGetSound("data/share/sound tone.ogg", 2, false);
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->fIsStatic());
  EXPECT_EQ(effect->fGetOption(), 2);
  // The bare file name finds the record that the folder-qualified name made, so the second lookup
  // adds a reference and two releases are needed.
  EXPECT_EQ(repository->fGetSound("tone.ogg", 2, false), effect);  // one record, two references
  EXPECT_EQ(system->fGetSoundCount(), 1);
  EXPECT_TRUE(effect->fStart());

  repository->fReleaseSound(effect);
  repository->fCollectGarbage();
  EXPECT_EQ(system->fGetSoundCount(), 1);  // still referenced once
  repository->fReleaseSound(effect);
  repository->fCollectGarbage();
  EXPECT_EQ(system->fGetSoundCount(), 0);
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);

  // After the record was collected, asking again makes a fresh sound, this time streamed.
  MC_SOUND* music = repository->fGetSound("data/share/sound tone.ogg", 2, true);
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->fIsStatic());
  EXPECT_TRUE(music->fStart());
  EXPECT_EQ(system->fGetSoundCount(), 1);
  repository->fReleaseSound(music);
  repository->fCollectGarbage();
  EXPECT_EQ(system->fGetSoundCount(), 0);
  EXPECT_EQ(MC_SOUND::fGetSourcesInUse(), 0);
}

TEST_F(RepositorySoundTest, BytesThatAreNoSoundGiveNull) {
  // A file whose bytes do not decode and a name not in the folder both give null, and neither
  // leaves a sound in the system.
  EXPECT_EQ(repository->fGetSound("data/share/sound broken.ogg", 1, false), nullptr);
  EXPECT_EQ(repository->fGetSound("data/share/sound missing.ogg", 1, true), nullptr);
  EXPECT_EQ(system->fGetSoundCount(), 0);
}

}  // namespace
