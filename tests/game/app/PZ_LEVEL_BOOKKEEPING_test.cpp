// What a level played to its end writes into the current player's progress,
// through the controller's bookkeeping: the level is started from the
// controller's catalogue and played through the message pump.
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/gTrophies.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_LEVEL_BOOKKEEPING.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/app/PZ_PLAYER.h"
#include "tests/game/app/RecordedStage.h"

using app_test::RecordedStage;

TEST_F(RecordedStage, AWinRecordsStarsBestTimeStatisticsAndOpensTheNextLevel) {
  ASSERT_NO_FATAL_FAILURE(fStartLevel(0));
  fClickCell(3, 0);  // one mistake
  fFrames(30);
  ASSERT_NO_FATAL_FAILURE(fWinTheSmallLevel());
  const game::PZ_LEVEL_PROGRESS* won = fRecord(0, 0);
  EXPECT_EQ(won->fGetStars(), 2);
  // The clock runs on until the result window pauses the scene.
  EXPECT_NEAR(won->fGetBestTime(), scene->fGetResult().time, 1.5f / 60.0f);
  EXPECT_GT(won->fGetBestTime(), 0.5f);
  EXPECT_TRUE(fRecord(0, 1)->fIsUnlocked());
  EXPECT_FALSE(fRecord(1, 0)->fIsUnlocked()) << "not the pack's last level";
  const game::PZ_PLAYER::sStatistics& statistics = player->fGetStatistics();
  EXPECT_EQ(statistics.score, 10u);
  EXPECT_EQ(statistics.without_error, 0u);
  EXPECT_EQ(statistics.without_hint, 1u);
  EXPECT_FLOAT_EQ(statistics.min_level_time, won->fGetBestTime());
  EXPECT_TRUE(manager()->fHoldsWinPopups()) << "pop-ups wait for the winning sweep";
}

TEST_F(RecordedStage, WinningThePacksLastLevelOpensTheNextPacksFirstLevel) {
  fRecord(0, 1)->fSetLock(false);
  ASSERT_NO_FATAL_FAILURE(fStartLevel(1));
  ASSERT_NO_FATAL_FAILURE(fWinTheSmallLevel());
  EXPECT_EQ(fRecord(0, 1)->fGetStars(), 3);
  EXPECT_TRUE(fRecord(1, 0)->fIsUnlocked());
}

TEST_F(RecordedStage, ALevelWithoutTheCurrentPlayersRecordDoesNotLoad) {
  game::fGetPlayerList()->fRemove(L"Tester");
  player = nullptr;
  EXPECT_FALSE(manager()->fStartLevel(0, 0));
  EXPECT_FALSE(scene->mLoaded);
}

// The third cross on an empty cell loses the level: the player's run of lost
// levels grows and the runs without a mistake or a hint end.
TEST_F(RecordedStage, ALossLengthensTheRunOfLostLevelsAndEndsTheOthers) {
  player->fGetStatistics().without_error = 4;
  player->fGetStatistics().without_hint = 2;
  ASSERT_NO_FATAL_FAILURE(fStartLevel(0));
  fDrag({{fX(0), fY(3)}, {fX(2), fY(3)}});
  ASSERT_TRUE(scene->fIsFinished());
  const game::PZ_PLAYER::sStatistics& statistics = player->fGetStatistics();
  EXPECT_EQ(statistics.bad_level, 1u);
  EXPECT_EQ(statistics.bad_level_max, 1u);
  EXPECT_EQ(statistics.without_error, 0u);
  EXPECT_EQ(statistics.without_hint, 0u);
}

// A hint that opens its cell counts with the player, and its trophy is
// awarded once the count reaches it.
TEST_F(RecordedStage, AHintThatOpensItsCellCountsTowardItsTrophy) {
  ASSERT_NO_FATAL_FAILURE(fLoadTrophy("tr_hint_use", 5, 1));
  ASSERT_NO_FATAL_FAILURE(fStartLevel(0));
  for (int column = 0; column < 3; ++column) fClickCell(0, column);
  ASSERT_EQ(scene->fGetResult().hintsAvailable, 1);
  fFrames(10);  // the earned hint's button slides in
  fClick(100, 600);
  fFrames(5);  // it slides away, then the hint flies
  ASSERT_TRUE(scene->fIsInputLocked()) << "the hint is on its way";
  for (int frame = 0; frame < 120 && scene->fIsInputLocked(); ++frame) fPump();
  ASSERT_FALSE(scene->fIsInputLocked()) << "the hint has landed";
  EXPECT_EQ(player->fGetStatistics().hint_use, 1u);
  EXPECT_TRUE(game::fGetTrophies()->fIsUnlocked("tr_hint_use"));
  EXPECT_EQ(player->fGetStatistics().score, 5u) << "the trophy's bonus";
}

// The coins still flying at the win count toward the win: a coin trophy
// that they reach comes with this win, not the next, and the purse gets
// every coin once.
TEST_F(RecordedStage, CoinsStillFlyingAtTheWinCountTowardItsTrophies) {
  ASSERT_NO_FATAL_FAILURE(fLoadTrophy("tr_bronze_coin", 20, 110));
  ASSERT_NO_FATAL_FAILURE(fStartLevel(0, app_test::kBonusPack));
  ASSERT_EQ(player->fGetStatistics().score, 0u);
  ASSERT_NO_FATAL_FAILURE(fWinTheSmallLevel());
  ASSERT_FALSE(scene->fGetBonuses().empty()) << "coins are still flying";
  // Ten cells at 1 and ten coins at 10.
  EXPECT_EQ(scene->fGetResult().earned, 110);
  EXPECT_TRUE(game::fGetTrophies()->fIsUnlocked("tr_bronze_coin")) << "the trophy waits for the next win";
  EXPECT_EQ(player->fGetStatistics().score, 130u);
  for (int frame = 0; frame < 300 && !windows->fIsShown("GP_Finish"); ++frame) fPump();
  ASSERT_TRUE(windows->fIsShown("GP_Finish"));
  EXPECT_EQ(player->fGetStatistics().score, 130u) << "a coin was paid twice";
}

TEST(LevelBookkeeping, StarsCountTheMistakes) {
  EXPECT_EQ(game::PZ_LEVEL_BOOKKEEPING::fStars(0), 3);
  EXPECT_EQ(game::PZ_LEVEL_BOOKKEEPING::fStars(1), 2);
  EXPECT_EQ(game::PZ_LEVEL_BOOKKEEPING::fStars(2), 1);
  EXPECT_EQ(game::PZ_LEVEL_BOOKKEEPING::fStars(5), 1);
}
