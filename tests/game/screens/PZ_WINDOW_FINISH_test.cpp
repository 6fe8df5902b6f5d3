#include "framework/G_WINDOW_CONFIRM.h"
#include "game/screens/PZ_WINDOW_FINISH.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/MC_GUI_WLABEL.h"
#include "game/app/PZ_PACK_PROGRESS.h"
#include "game/play/PZ_LEVEL_RESULT.h"
#include "tests/game/screens/InGameKit.h"
#include "tests/game/screens/ScreenTestKit.h"

namespace {

using screentest::ScreenWorld;

std::string fLabel(int id, const std::string& key) {
  return "<WLABEL ID=\"" + std::to_string(id) + "\" " + screentest::kLabel + " TEXT=\"" + key + "\"/>";
}

// "GP_Finish" over its curtain and restart question; stars are cells of
// pic.png (64x32: two 32x32 cells), each blob lasting half a second.
game::PZ_WINDOW_FINISH& fLoadFinish() {
  screentest::fLoadTexts(
      {{"lbl_zero", "0"}, {"fin_level", "Picture %i"}, {"msg", "Again?"}, {"pic_heart", "Heart"}});
  ScreenWorld& world = ScreenWorld::fGet();
  std::string gui =
      screentest::fButton(1, 200, 200) + screentest::fButton(2, 0, 200) + screentest::fButton(3, -200, 200);
  for (int id : {4, 5, 6, 7, 8, 10}) gui += fLabel(id, "lbl_zero");
  gui += fLabel(9, "fin_level");
  world.fAdd("finish.xml", screentest::fWindowFile(
                               "PZ_WINDOW_FINISH", "GP_Finish", gui,
                               R"(<settings><star_sprite shift="-40 -90"><FILE>pic.png</FILE></star_sprite>
                                        <star_effect time="0.5" amplitude="0.3" frequency="3" decay="2"/></settings>)",
                               R"(_typeOpen="SH_MOMENTAL" _typeClose="SH_MOVE_UP" _timeHide="0.5")"));
  world.fAdd("fade.xml", screentest::fWindowFile("G_WINDOW_SIMPLE", "Fade_Transition", ""));
  world.fAdd("restart.xml", screentest::fWindowFile("G_WINDOW_CONFIRM", "Confirm_Restart_Level",
                                                    fLabel(2, "msg") + screentest::fButton(3, -100, 100) +
                                                        screentest::fButton(4, 100, 100)));
  EXPECT_NO_FATAL_FAILURE(world.fLoad({"finish.xml", "fade.xml", "restart.xml"}));
  auto* finish = dynamic_cast<game::PZ_WINDOW_FINISH*>(world.fWindow("GP_Finish"));
  EXPECT_NE(finish, nullptr);
  return *finish;
}

std::wstring fText(const game::PZ_WINDOW_FINISH& finish, int id) {
  return static_cast<MRV::MC_GUI_WLABEL*>(finish.fGetGuiRoot()->fFindById(id))->fGetText();
}

// Pack 3 with levels 30, 31 and 32 (the second has a best time).
const char* kPlayer =
    "<player name='ann'><packs><pack id='3'><level id='30' lock='false'/>"
    "<level id='31' lock='false' best_time='83.5'/><level id='32'/></pack></packs>"
    "<statisctic score='1234567'/></player>";

TEST(FinishWindow, LabelsShowTheWholeFiguresThePictureNameAndTheLevelNumberKeepsItsSentence) {
  game::PZ_WINDOW_FINISH& finish = fLoadFinish();
  ASSERT_NE(ingametest::fSelectPlayer(kPlayer), nullptr);
  game::PZ_LEVEL_RESULT result;
  result.packId = 3;
  result.levelId = 31;
  result.time = 125.7f;
  result.hintsUsed = 12;
  result.mistakes = 1;
  result.earned = 12345;
  finish.fSetResult(&result);
  EXPECT_EQ(fText(finish, game::PZ_WINDOW_FINISH::ID_TIME), L"02:05");
  EXPECT_EQ(fText(finish, game::PZ_WINDOW_FINISH::ID_HINTS), L"12");
  EXPECT_EQ(fText(finish, game::PZ_WINDOW_FINISH::ID_MISTAKES), L"1");
  EXPECT_EQ(fText(finish, game::PZ_WINDOW_FINISH::ID_EARNED), L"12345");
  EXPECT_EQ(fText(finish, game::PZ_WINDOW_FINISH::ID_BEST_TIME), L"01:23");
  EXPECT_EQ(fText(finish, game::PZ_WINDOW_FINISH::ID_LEVEL), L"Picture 2");
  EXPECT_EQ(fText(finish, game::PZ_WINDOW_FINISH::ID_SCORE), L"1234567");

  // The next result prints into the kept sentence, not into "Picture 2".
  result.levelId = 30;
  finish.fSetResult(&result);
  EXPECT_EQ(fText(finish, game::PZ_WINDOW_FINISH::ID_LEVEL), L"Picture 1");
  EXPECT_EQ(finish.fGetLevelFormat(), L"Picture %i");
  // A level missing from the profile leaves number and best time as they were.
  result.levelId = 99;
  finish.fSetResult(&result);
  EXPECT_EQ(fText(finish, game::PZ_WINDOW_FINISH::ID_LEVEL), L"Picture 1");
  EXPECT_EQ(fText(finish, game::PZ_WINDOW_FINISH::ID_BEST_TIME), L"00:00");
  // A level whose file names its picture is named by that name's text; a
  // level without a name after it still prints into the kept sentence.
  result.levelId = 31;
  result.picture = "heart";
  finish.fSetResult(&result);
  EXPECT_EQ(fText(finish, game::PZ_WINDOW_FINISH::ID_LEVEL), L"Heart");
  result.picture.clear();
  finish.fSetResult(&result);
  EXPECT_EQ(fText(finish, game::PZ_WINDOW_FINISH::ID_LEVEL), L"Picture 2");
}

// Frames drawn until the next star appears; the window animates its stars
// only while it is drawn.
std::vector<int> fFramesBetweenStars(game::PZ_WINDOW_FINISH& finish) {
  std::vector<int> gaps;
  int frames = 0;
  std::size_t shown = finish.fGetShownStars().size();
  while (frames < 40 && finish.fGetStarAnimators().fCount() > 0) {
    finish.fDraw();
    ++frames;
    if (finish.fGetShownStars().size() != shown) {
      shown = finish.fGetShownStars().size();
      gaps.push_back(frames);
      frames = 0;
    }
  }
  return gaps;
}

TEST(FinishWindow, EarnedStarsPopInAndTheFirstUnearnedOneWaitsASecond) {
  game::PZ_WINDOW_FINISH& finish = fLoadFinish();
  game::PZ_LEVEL_RESULT result;
  // What comes before the second and the third star: a blob of half a
  // second (4 to 6 frames of 1/8 s, as the blob ends a frame or two after its
  // time) or the one-second pause (7 to 9 frames).
  enum Wait { BLOB, PAUSE };
  struct Case {
    int mistakes;
    Wait second, third;
  } cases[] = {
      {0, BLOB, BLOB},   // three blobs
      {1, BLOB, BLOB},   // two blobs, then the third at once with the pause
      {2, BLOB, PAUSE},  // one blob, the second at once with the pause, then a blob
      {7, BLOB, PAUSE},
  };
  auto fits = [](int frames, Wait wait) {
    return wait == BLOB ? frames >= 4 && frames <= 6 : frames >= 7 && frames <= 9;
  };
  ScreenWorld& world = ScreenWorld::fGet();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mistakes);
    result.mistakes = c.mistakes;
    finish.fSetResult(&result);
    game::fGetWindowManager()->fShow("GP_Finish", true);
    world.fSettle(2);
    ASSERT_EQ(finish.fGetShownStars().size(), 1u);
    EXPECT_EQ(finish.fGetPendingStars().size(), 2u);
    const std::vector<int> gaps = fFramesBetweenStars(finish);
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_TRUE(fits(gaps[0], c.second)) << gaps[0];
    EXPECT_TRUE(fits(gaps[1], c.third)) << gaps[1];
    EXPECT_EQ(finish.fGetShownStars().size(), 3u);
    EXPECT_EQ(finish.fGetStarAnimators().fCount(), 0);
    EXPECT_EQ(finish.fShowNextStar(), 0);
    // Side by side, one cell apart, from the window's position plus the shift.
    const float x0 = finish.fGetRootTransform().fGetWorld().fGetPosition().x - 40.0f;
    for (int i = 0; i < 3; ++i)
      EXPECT_FLOAT_EQ(
          finish.fGetShownStars()[static_cast<std::size_t>(i)]->fGetTransform()->fGetWorld().fGetPosition().x,
          x0 + 32.0f * static_cast<float>(i));
    // Closing, the stars leave with the window.
    const float y0 = finish.fGetShownStars()[0]->fGetTransform()->fGetWorld().fGetPosition().y;
    game::fGetWindowManager()->fHide("GP_Finish", false);
    world.fSettle(2);  // half way up
    const float rootMoved = finish.fGetRootTransform().fGetWorld().fGetPosition().y - (y0 + 90.0f);
    EXPECT_NE(rootMoved, 0.0f) << "the window moves as it closes";
    EXPECT_FLOAT_EQ(finish.fGetShownStars()[0]->fGetTransform()->fGetWorld().fGetPosition().y,
                    y0 + rootMoved);
    game::fGetWindowManager()->fHide("GP_Finish", true);
    world.fSettle(2);
  }
}

TEST(FinishWindow, StarSettingsAreOptional) {
  struct Case {
    const char* settings;
    std::size_t stars;
    float time, amplitude, frequency, decay;
  } cases[] = {
      {"", 0, 1.0f, 2.0f, 4.0f, 1.0f},
      {R"(<settings><star_effect time="0.7"/></settings>)", 0, 0.7f, 0.0f, 0.0f, 0.0f},
      {R"(<settings><star_sprite><FILE>pic.png</FILE></star_sprite></settings>)", 3, 1.0f, 2.0f, 4.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        screentest::fWindowFile("PZ_WINDOW_FINISH", "GP_Finish", "", c.settings).c_str()));
    game::PZ_WINDOW_FINISH finish(document.document_element());
    EXPECT_EQ(finish.fGetPendingStars().size(), c.stars);
    EXPECT_FLOAT_EQ(finish.fGetStarTime(), c.time);
    EXPECT_FLOAT_EQ(finish.fGetStarAmplitude(), c.amplitude);
    EXPECT_FLOAT_EQ(finish.fGetStarFrequency(), c.frequency);
    EXPECT_FLOAT_EQ(finish.fGetStarDecay(), c.decay);
    if (c.stars == 0) {
      EXPECT_EQ(finish.fShowNextStar(), 0);
    }
  }
}

TEST(FinishWindow, NextLevelIsFoundByItsPlaceInThePack) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<pack id='1'><level id='10'/><level id='12'/><level id='13'/></pack>"));
  game::PZ_PACK_PROGRESS pack;
  ASSERT_TRUE(pack.fReadXml(document.document_element()));
  EXPECT_EQ(game::PZ_WINDOW_FINISH::fNextLevel(pack, pack.fFindLevel(10)), pack.fFindLevel(12));
  EXPECT_EQ(game::PZ_WINDOW_FINISH::fNextLevel(pack, pack.fFindLevel(12)), pack.fFindLevel(13));
  EXPECT_EQ(game::PZ_WINDOW_FINISH::fNextLevel(pack, pack.fFindLevel(13)), nullptr);
  EXPECT_EQ(game::PZ_WINDOW_FINISH::fNextLevel(pack, nullptr), nullptr);
}

TEST(FinishWindow, RestartAsksAndOnlyYesRestarts) {
  game::PZ_WINDOW_FINISH& finish = fLoadFinish();
  ingametest::CountingScene& scene = ingametest::fPlayingScene();
  ScreenWorld& world = ScreenWorld::fGet();
  game::fGetWindowManager()->fShow("GP_Finish", true);
  world.fSettle(2);
  world.fClick("GP_Finish", game::PZ_WINDOW_FINISH::ID_RESTART);
  world.fSettle(2);
  ASSERT_TRUE(world.fShown("Confirm_Restart_Level"));
  world.fClick("Confirm_Restart_Level", MRV_GF::G_WINDOW_CONFIRM::ID_NO);
  world.fSettle();
  EXPECT_TRUE(world.fShown("GP_Finish"));
  EXPECT_EQ(scene.restarts, 0);
  EXPECT_EQ(finish.fGetShownStars().size(), 1u);

  world.fClick("GP_Finish", game::PZ_WINDOW_FINISH::ID_RESTART);
  world.fSettle(2);
  world.fClick("Confirm_Restart_Level", MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  world.fSettle();
  EXPECT_EQ(scene.restarts, 1);
  EXPECT_FALSE(world.fShown("GP_Finish"));
  EXPECT_EQ(finish.fGetStarAnimators().fCount(), 0);
}

// The level list, and the next level when it cannot be found or started:
// under the curtain the level closes and the lists come back; the curtain
// then lifts, so the screen is never left empty.
TEST(FinishWindow, LevelListAndAFailedNextLevelCloseTheLevelUnderTheCurtain) {
  fLoadFinish();
  ingametest::CountingScene& scene = ingametest::fPlayingScene();
  ScreenWorld& world = ScreenWorld::fGet();
  for (int button : {game::PZ_WINDOW_FINISH::ID_LEVELS, game::PZ_WINDOW_FINISH::ID_NEXT}) {
    SCOPED_TRACE(button);
    scene.unloads = 0;
    scene.hidden = false;
    game::fGetWindowManager()->fShow("GP_Finish", true);
    world.fSettle(2);
    world.fClick("GP_Finish", button);
    EXPECT_TRUE(world.fShown("Fade_Transition"));
    world.fSettle();
    EXPECT_GE(scene.unloads, 1);
    EXPECT_TRUE(scene.hidden);
    EXPECT_FALSE(world.fShown("GP_Finish"));
    EXPECT_FALSE(world.fShown("Fade_Transition"));
  }
}

}  // namespace
