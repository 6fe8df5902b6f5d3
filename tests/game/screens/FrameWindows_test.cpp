/*
 * Tests the hearts panel and the currency panel that frame the level lists. Each is loaded from a
 * small window file whose labels are string-table keys. A player profile is then made current, and
 * the window is hidden and shown again so its labels read that profile. The checks cover what each
 * label prints, how often labels follow the timer and the score, and the notice a click flashes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/MC_GUI_WLABEL.h"
#include "game/screens/PZ_WINDOW_HEALTH.h"
#include "game/screens/PZ_WINDOW_SUNIME.h"
#include "tests/game/screens/InGameKit.h"
#include "tests/game/screens/ScreenTestKit.h"

namespace {

using screentest::ScreenWorld;

// A wide label whose TEXT is a string-table key; loading translates it, so with the table below
// "lbl_zero" starts out reading 0.
std::string fLabel(int id, const std::string& key) {
  return "<WLABEL ID=\"" + std::to_string(id) + "\" " + screentest::kLabel + " TEXT=\"" + key + "\"/>";
}

// "Heart", "Sumie" and the heart notice, as the frame of the lists shows them.
void fLoadFrame() {
  screentest::fLoadTexts({{"heart_full", "Full"}, {"lbl_zero", "0"}, {"fb", "Wait"}});
  ScreenWorld& world = ScreenWorld::fGet();
  world.fAdd("heart.xml", screentest::fWindowFile("PZ_WINDOW_HEALTH", "Heart",
                                                  screentest::fButton(5, 300, 300) + fLabel(1, "lbl_zero") +
                                                      fLabel(2, "heart_full")));
  world.fAdd("sumie.xml", screentest::fWindowFile("PZ_WINDOW_SUNIME", "Sumie",
                                                  fLabel(1, "lbl_zero") + fLabel(2, "lbl_zero")));
  world.fAdd("fb.xml", screentest::fWindowFile("G_WINDOW_SIMPLE", "FeedBack_Heart", fLabel(1, "fb")));
  EXPECT_NO_FATAL_FAILURE(world.fLoad({"heart.xml", "sumie.xml", "fb.xml"}));
}

// The cast assumes the id names a wide label, as the window files above lay them out.
std::wstring fText(const std::string& window, int id) {
  return static_cast<MRV::MC_GUI_WLABEL*>(ScreenWorld::fGet().fWindow(window)->fGetGuiRoot()->fFindById(id))
      ->fGetText();
}

// Hides the window and lets two frames finish the hide, then shows it again; each case below needs
// this to see the newly selected profile on the labels.
void fReshow(const std::string& window) {
  game::fGetWindowManager()->fHide(window, true);
  ScreenWorld::fGet().fSettle(2);
  game::fGetWindowManager()->fShow(window, true);
}

// The name carries the score, so each case adds a distinct player. The two levels hold 3 and 2
// stars, 5 in all. `health` is spliced in as given, so an empty string leaves no health element.
std::string fPlayer(const std::string& health, const std::string& score) {
  return "<player name='p" + score +
         "'><playeritems><item name='health' count='5'/></playeritems>"
         "<packs><pack id='0'><level id='0' stars='3'/><level id='1' stars='2'/></pack></packs>"
         "<statisctic score='" +
         score + "'/>" + health + "</player>";
}

TEST(HeartWindow, ShowsHeartsAndTheCountdownOrTheFullText) {
  fLoadFrame();
  // No player: the labels stay as laid out (translated).
  game::fGetWindowManager()->fShow("Heart", true);
  EXPECT_EQ(fText("Heart", game::PZ_WINDOW_HEALTH::ID_HEARTS), L"0");
  EXPECT_EQ(fText("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN), L"Full");

  // Countdowns print as mm:ss, with hours in front once there are any: 299 gives 04:59, and 3725 =
  // 3600 + 120 + 5 gives 01:02:05.
  struct Case {
    const char* score;  // also makes the profile's name unique
    const char* health;
    const wchar_t* hearts;
    const wchar_t* countdown;
  } cases[] = {
      {"1", "<health count='5' countdown='0' time_refill_heart='1800'/>", L"5", L"Full"},
      {"2", "<health increment='true' count='3' countdown='299' time_refill_heart='1800'/>", L"3", L"04:59"},
      {"3", "<health increment='true' count='0' countdown='3725' time_refill_heart='7200'/>", L"0",
       L"01:02:05"},
      // Below the maximum with no refill counting down yet: no time that stands still.
      {"4", "<health count='3' countdown='0' time_refill_heart='1800'/>", L"3", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    ASSERT_NE(ingametest::fSelectPlayer(fPlayer(c.health, c.score)), nullptr);
    fReshow("Heart");
    EXPECT_EQ(fText("Heart", game::PZ_WINDOW_HEALTH::ID_HEARTS), c.hearts);
    EXPECT_EQ(fText("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN), c.countdown);
  }
}

TEST(HeartWindow, CountdownFollowsTheTimerOncePerSecond) {
  fLoadFrame();
  game::PZ_PLAYER* player = ingametest::fSelectPlayer(
      fPlayer("<health increment='true' count='3' countdown='299' time_refill_heart='1800'/>", "1"));
  ASSERT_NE(player, nullptr);
  game::fGetWindowManager()->fShow("Heart", true);
  EXPECT_EQ(fText("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN), L"04:59");
  // The timer loses a second at once, but the label is rewritten only on the window's own
  // once-per-second update, so it lags until a full second of frames has run.
  player->fGetHeartTimer().fTick(1.0f);
  // A frame is 1/8 s: the label changes at the eighth frame, not before.
  ScreenWorld::fGet().fSettle(7);
  EXPECT_EQ(fText("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN), L"04:59");
  ScreenWorld::fGet().fSettle(1);
  EXPECT_EQ(fText("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN), L"04:58");
  // A refresh of every window leaves the labels alone.
  player->fGetHeartTimer().fTick(1.0f);
  game::fGetWindowManager()->fRefreshAll();
  EXPECT_EQ(fText("Heart", game::PZ_WINDOW_HEALTH::ID_COUNTDOWN), L"04:58");
}

TEST(HeartWindow, AnyClickFlashesTheNotice) {
  fLoadFrame();
  ScreenWorld& world = ScreenWorld::fGet();
  game::fGetWindowManager()->fShow("Heart", true);
  world.fSettle(2);
  // Control 5 is the button laid out on the hearts panel.
  world.fClick("Heart", 5);
  EXPECT_TRUE(world.fShown("FeedBack_Heart"));
  world.fSettle();
  EXPECT_FALSE(world.fShown("FeedBack_Heart"));
  // The notice forgot the heart window: shown again by itself it stays.
  game::fGetWindowManager()->fShow("FeedBack_Heart", true);
  world.fSettle();
  EXPECT_TRUE(world.fShown("FeedBack_Heart"));
}

TEST(CurrencyWindow, StarsAndCurrencyAreWholeNumbers) {
  fLoadFrame();
  ScreenWorld& world = ScreenWorld::fGet();
  game::fGetWindowManager()->fShow("Sumie", true);
  EXPECT_EQ(fText("Sumie", game::PZ_WINDOW_SUNIME::ID_STARS), L"0");
  EXPECT_EQ(fText("Sumie", game::PZ_WINDOW_SUNIME::ID_CURRENCY), L"0");
  // Each score must print in full, digit for digit, while the stars stay at the profile's 3 + 2.
  const char* scores[] = {"999999", "1000000", "4294967295"};
  for (const char* score : scores) {
    ASSERT_NE(ingametest::fSelectPlayer(fPlayer("", score)), nullptr);
    fReshow("Sumie");
    EXPECT_EQ(fText("Sumie", game::PZ_WINDOW_SUNIME::ID_STARS), L"5");
    EXPECT_EQ(pugi::as_utf8(fText("Sumie", game::PZ_WINDOW_SUNIME::ID_CURRENCY)), score);
  }
  // The currency follows a purchase within a second; the stars wait for the next show.
  game::PZ_PLAYER* player = game::fGetPlayerList()->fGetCurrent();
  // The score changes straight on the profile with no window told. Eight frames, one second at an
  // eighth each, are enough for the currency label to follow.
  player->fGetStatistics().score = 120;
  world.fSettle(8);
  EXPECT_EQ(fText("Sumie", game::PZ_WINDOW_SUNIME::ID_CURRENCY), L"120");
  EXPECT_EQ(fText("Sumie", game::PZ_WINDOW_SUNIME::ID_STARS), L"5");
}

}  // namespace
