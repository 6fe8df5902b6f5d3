/*
 * Reads a file of sound groups into records without any sound system behind them, then checks
 * lookups, plays, volumes and playlists on records whose sounds were never loaded. The fixture
 * loads one fixed document in SetUp, so each test starts from the same groups. Until a sound
 * exists, plays answer -1 and lengths answer 0. Volumes are stored as gains. Playlists still step
 * from record to record by name.
 */
#include "framework/G_SOUND_GROUPS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/MC_TIMER.h"

using namespace MRV_GF;

namespace {

// The groups as read from the file, before any sound is loaded.
class SoundGroupsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The document carries the cases the tests need: a comment node, a non-"s" tag that reuses a
    // name, a record without a name, two groups both called "spare", and a group with no records.
    ASSERT_TRUE(document.load_string(R"(<root><sound>
      <group name="music">
        <s name="b_track" path="data/music b.ogg" streamed="true" cnt_buffers="4" looped="true"/>
        <s name="a_track" path="data/music a.ogg" streamed="yes"/>
        <!-- not a sound -->
        <track name="b_track" path="data/music b2.ogg" streamed="0"/>
      </group>
      <effects name="sounds">
        <s name="click" path="data/sound click.ogg" cnt_buffers="2"/>
        <s path="data/sound nameless.ogg"/>
      </effects>
      <group name="spare"><s name="x" path="x.ogg"/></group>
      <group name="spare"><s name="y" path="y.ogg"/></group>
      <group name="empty"/>
    </sound></root>)"));
    // fLoad is given the <sound> element itself, not the document root.
    ASSERT_TRUE(groups.fLoad(document.child("root").child("sound")));
  }
  pugi::xml_document document;
  G_SOUND_GROUPS groups;
};

TEST_F(SoundGroupsFileTest, EveryChildIsAGroupAndTheLaterNameWins) {
  G_SOUND_GROUP* music = groups.fFindGroup("music");
  ASSERT_NE(music, nullptr);
  ASSERT_EQ(music->fGetSounds().size(), 2u);
  const G_SOUND_RECORD* b = music->fFind("b_track");
  ASSERT_NE(b, nullptr);
  // The later "b_track" replaces the earlier one whole. streamed="0" reads false, and the unset
  // cnt_buffers and looped fall back to 0 and false instead of keeping 4 and true.
  EXPECT_EQ(b->path, "data/music b2.ogg");
  EXPECT_FALSE(b->streamed);
  EXPECT_EQ(b->cnt_buffers, 0);
  EXPECT_FALSE(b->looped);
  EXPECT_EQ(b->sound, nullptr);
  const G_SOUND_RECORD* a = music->fFind("a_track");
  ASSERT_NE(a, nullptr);
  // streamed="yes" reads as true.
  EXPECT_TRUE(a->streamed);
  // Name order, whatever the file order.
  EXPECT_EQ(music->fGetSounds().begin()->first, "a_track");

  G_SOUND_GROUP* effects = groups.fFindGroup("sounds");
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->fFind("click")->cnt_buffers, 2);
  // A record without a name attribute is kept under the empty name.
  ASSERT_NE(effects->fFind(""), nullptr);
  EXPECT_EQ(effects->fFind("")->path, "data/sound nameless.ogg");

  G_SOUND_GROUP* spare = groups.fFindGroup("spare");
  ASSERT_NE(spare, nullptr);
  // The second "spare" group replaced the first, so its "x" is gone.
  EXPECT_EQ(spare->fFind("x"), nullptr);
  EXPECT_NE(spare->fFind("y"), nullptr);
  // Group names are matched case-sensitively.
  EXPECT_EQ(groups.fFindGroup("Music"), nullptr);
}

TEST_F(SoundGroupsFileTest, NothingPlaysBeforeTheSoundsAreLoaded) {
  const struct {
    const char* group;
    const char* sound;
  } cases[] = {{"sounds", "click"}, {"sounds", "missing"}, {"nowhere", "click"}, {"music", "a_track"}};
  for (const auto& c : cases) {
    EXPECT_EQ(groups.fPlay(c.group, c.sound), -1) << c.group << " " << c.sound;
    EXPECT_EQ(groups.fPlayDelayed(c.group, c.sound, 0.5f), -1) << c.group << " " << c.sound;
    EXPECT_EQ(groups.fGetLength(c.group, c.sound), 0.0f) << c.group << " " << c.sound;
  }
  groups.fLoadGroup("nowhere");
  groups.fUnloadGroup("nowhere");
}

TEST_F(SoundGroupsFileTest, VolumesArePercentHeldBetweenNothingAndFull) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float percent, gain;
  } cases[] = {{50, 0.5f}, {100, 1}, {0, 0},    {-20, 0},       {150, 1},
               {nan, 0},   {inf, 1}, {-inf, 0}, {12.5f, 0.125f}};
  // A percent becomes gain percent / 100, clamped to [0, 1]. For example, 12.5 gives 0.125, 150
  // gives 1, and NaN gives 0.
  for (const auto& c : cases) {
    EXPECT_EQ(groups.fSetVolume("music", c.percent), 1);
    EXPECT_EQ(groups.fFindGroup("music")->fGetVolume(), c.gain) << c.percent;
  }
  EXPECT_EQ(groups.fSetVolume("nowhere", 50), -1);
  // Setting another group's volume leaves "sounds" at gain 1.
  EXPECT_EQ(groups.fFindGroup("sounds")->fGetVolume(), 1.0f);
}

TEST_F(SoundGroupsFileTest, PlaylistsNeedAGroupWithSounds) {
  EXPECT_EQ(groups.fStartPlaylist("nowhere", 2.5f), -1);
  EXPECT_EQ(groups.fStartPlaylist("empty", 2.5f), -1);
  EXPECT_FALSE(groups.fFindGroup("empty")->fIsPlaylistOn());
  MRV::gFrameStep = 5.0f;
  groups.fUpdate();  // the playlists run, but no group has one
  EXPECT_EQ(groups.fFindGroup("empty")->fGetCurrent(), nullptr);

  // A playlist over sounds that are not loaded still steps on by name.
  EXPECT_EQ(groups.fStartPlaylist("music", 1.0f), 1);
  // Starting a playlist picks the first record in name order.
  EXPECT_EQ(groups.fFindGroup("music")->fGetCurrent()->name, "a_track");
  // With a frame step of 5 and an interval of 1, each fUpdate reaches a check. Since nothing
  // plays, each check moves on by name: a_track, b_track, then back to a_track.
  groups.fUpdate();
  EXPECT_EQ(groups.fFindGroup("music")->fGetCurrent()->name, "b_track");
  groups.fUpdate();
  EXPECT_EQ(groups.fFindGroup("music")->fGetCurrent()->name, "a_track");

  // Clearing the group leaves a playlist with nothing to play.
  EXPECT_EQ(groups.fClearGroup("music"), 1);
  EXPECT_EQ(groups.fClearGroup("nowhere"), 0);
  EXPECT_TRUE(groups.fFindGroup("music")->fGetSounds().empty());
  // Clearing the records also drops the current track, and a later fUpdate leaves it null.
  EXPECT_EQ(groups.fFindGroup("music")->fGetCurrent(), nullptr);
  groups.fUpdate();
  EXPECT_EQ(groups.fFindGroup("music")->fGetCurrent(), nullptr);
}

}  // namespace
