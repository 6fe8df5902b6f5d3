// The players file through the real game when a run ends by a crash at the
// worst moment: each crashed session runs in a forked copy of this process and
// is killed at that point; what the next start loads comes from the files the
// real game left on the disk.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/G_PLAYERS_FILE.h"
#include "framework/G_PLAYER_LIST.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/PZ_WINDOW_PLAYERS.h"
#include "tests/support/RealGameTest.h"
#include "tests/support/ServiceTestFiles.h"

namespace fs = std::filesystem;

namespace {

using PLAYERS = MRV_GF::G_PLAYER_LIST<game::PZ_PLAYER>;

const std::vector<std::wstring> kThree = {L"Ann", L"Bob", L"Cid"};

class CrashedSessions : public RealGameTest {
 protected:
  std::string fUser() const { return fUserFolder().string() + "/"; }
  fs::path fMain() const { return fUserFolder() / "players.save"; }
  fs::path fBackup() const { return fUserFolder() / "players.save.bak"; }

  // Ann, Bob and Cid saved twice: in "players.save" and in its backup.
  void fSaveThree() {
    PLAYERS saved;
    for (const std::wstring& name : kThree) {
      auto player = std::make_unique<game::PZ_PLAYER>();
      player->fSetName(name);
      ASSERT_TRUE(saved.fAdd(player.release()));
    }
    ASSERT_TRUE(saved.fSave(fUser()));
    ASSERT_TRUE(saved.fSave(fUser()));
  }

  // The player names a whole file holds; none unless it is whole.
  static std::vector<std::wstring> fNamesIn(const fs::path& file) {
    const PLAYERS::sImage image = PLAYERS::fParse(fReadServiceTestFile(file));
    std::vector<std::wstring> names;
    if (!image.whole) return names;
    for (const auto& player : image.players) names.push_back(player->fGetName());
    return names;
  }

  // The session's end by a crash: nothing after this point runs, no exit
  // handler and no save. A check that failed before ends it with status 1.
  static void fCrash() {
    std::fflush(nullptr);
    if (::testing::Test::HasFailure()) _exit(1);
    std::raise(SIGKILL);
  }

  static game::PZ_GAME_MANAGER* fManager() { return game::PZ_GAME_MANAGER::fGetGameManager(); }
};

// "players.save" cut in the middle beside a whole backup: the start takes the
// backup's players and is killed at the title, before any save of its own;
// the players are on the disk all the same, and the next start has them.
TEST_F(CrashedSessions, PlayersTakenFromTheBackupOutliveACrashBeforeTheFirstSave) {
  ASSERT_NO_FATAL_FAILURE(fSaveThree());
  const std::string whole = fReadServiceTestFile(fMain());
  std::ofstream(fMain(), std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);

  EXPECT_EQ(fRunInChild([this] {
              ASSERT_NO_FATAL_FAILURE(fStart());
              EXPECT_EQ(game::fGetPlayerList()->fGetNames(), kThree);
              fCrash();
            }),
            128 + SIGKILL);
  EXPECT_EQ(fNamesIn(fMain()), kThree);
  EXPECT_EQ(fNamesIn(fBackup()), kThree);

  ASSERT_NO_FATAL_FAILURE(fStart());
  EXPECT_EQ(game::fGetPlayerList()->fGetNames(), kThree);
}

// Cid deleted in the players window, and the game killed right after that
// save. The next session plays on and ends normally; then "players.save" is
// damaged. The start after that brings back the last session's progress,
// not Cid with the progress the first session had.
TEST_F(CrashedSessions, ADeletionJustBeforeACrashDoesNotHoldTheBackupBack) {
  ASSERT_NO_FATAL_FAILURE(fSaveThree());
  EXPECT_EQ(fRunInChild([this] {
              ASSERT_NO_FATAL_FAILURE(fStart());
              auto* players = dynamic_cast<game::PZ_WINDOW_PLAYERS*>(fWindows()->fFind("Players"));
              ASSERT_NE(players, nullptr);
              EXPECT_TRUE(players->fDeletePlayer(L"Cid"));
              fCrash();
            }),
            128 + SIGKILL);
  const std::vector<std::wstring> two = {L"Ann", L"Bob"};
  ASSERT_EQ(fNamesIn(fMain()), two);
  ASSERT_EQ(fNamesIn(fBackup()), kThree);

  EXPECT_EQ(fRunInChild([this] {
              ASSERT_NO_FATAL_FAILURE(fStart());
              game::PZ_PLAYER* ann = game::fGetPlayerList()->fFind(L"Ann");
              ASSERT_NE(ann, nullptr);
              fManager()->fSelectPlayer(ann);
              for (int step = 1; step <= 5; ++step) {
                ann->fSetItemCount("progress", step);
                fManager()->fSave();
              }
            }),
            0);
  EXPECT_EQ(fNamesIn(fBackup()), two);

  std::ofstream(fMain(), std::ios::binary | std::ios::trunc) << std::string(64, '\0');
  ASSERT_NO_FATAL_FAILURE(fStart());
  EXPECT_EQ(game::fGetPlayerList()->fGetNames(), two);
  const game::PZ_PLAYER* ann = game::fGetPlayerList()->fFind(L"Ann");
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->fGetItemCount("progress"), 5);
}

}  // namespace
