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

#include "engine/resources/MR_FILE_REPLACE.h"
#include "framework/G_PLAYERS_FILE.h"
#include "framework/G_PLAYER_LIST.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/PZ_WINDOW_PLAYERS.h"
#include "game/screens/PZ_WINDOW_TITLE_TOP.h"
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
    // Held as the game holds it; the sessions forked from here hold it too.
    ASSERT_EQ(MRV_GF::G_PLAYERS_FILE::fHoldFolder(fUser()), MRV_GF::G_PLAYERS_FILE::HOLD_HELD);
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

  // Every "players.save.damaged-..." the game set aside.
  std::vector<fs::path> fDamagedFiles() const {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(fUserFolder()))
      if (entry.path().filename().string().rfind("players.save.damaged-", 0) == 0)
        found.push_back(entry.path());
    return found;
  }
};

// "players.save" cut in the middle beside a whole backup: the start takes the
// backup's players and is killed at the title, before any save of its own;
// the players are on the disk all the same, and the next start has them.
TEST_F(CrashedSessions, PlayersTakenFromTheBackupOutliveACrashBeforeTheFirstSave) {
  fInFreshProgram([&] {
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
  });
}

// "players.save" cut inside Bob's record, the second of three, with no
// backup beside it: the start sets the damaged file aside and keeps Ann, the
// one player it read whole. Killed on the title ten seconds later, before any
// save of its own, the run leaves Ann in "players.save" all the same: the next
// start greets her, and its exit saves her again rather than an empty list.
TEST_F(CrashedSessions, PlayersSalvagedWithoutABackupOutliveACrashBeforeTheFirstSave) {
  fInFreshProgram([&] {
    ASSERT_NO_FATAL_FAILURE(fSaveThree());
    ASSERT_TRUE(fs::remove(fBackup()));
    const std::string whole = fReadServiceTestFile(fMain());
    const std::size_t bob = whole.find("Bob");
    ASSERT_NE(bob, std::string::npos);
    const std::string cut = whole.substr(0, bob + 10);
    ASSERT_EQ(PLAYERS::fParse(cut).players.size(), 1u);
    std::ofstream(fMain(), std::ios::binary | std::ios::trunc) << cut;
    const std::vector<std::wstring> ann = {L"Ann"};

    EXPECT_EQ(fRunInChild([this, &ann] {
                ASSERT_NO_FATAL_FAILURE(fStart());
                EXPECT_EQ(game::fGetPlayerList()->fGetNames(), ann);
                fRunSeconds(10.0f);
                fCrash();
              }),
              128 + SIGKILL);
    EXPECT_EQ(fNamesIn(fMain()), ann);
    EXPECT_FALSE(fs::exists(fBackup()));
    const std::vector<fs::path> damaged = fDamagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(fReadServiceTestFile(damaged[0]), cut);

    ASSERT_NO_FATAL_FAILURE(fStart());
    EXPECT_EQ(game::fGetPlayerList()->fGetNames(), ann);
    const game::PZ_PLAYER* current = fManager()->fGetCurrentPlayer();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->fGetName(), L"Ann");
    const auto* top = dynamic_cast<game::PZ_WINDOW_TITLE_TOP*>(fWindows()->fFind("Title_Top"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->fGetPlayerName(), L"Ann") << "the title greets no one";
    fClose();
    EXPECT_EQ(fNamesIn(fMain()), ann);
  });
}

namespace {

// The file step of a save at which a session is killed.
int gKillAtStep = 0;

int fKillAtTheChosenStep(MRV::eFileStep, const std::string&) {
  static int taken = 0;
  if (++taken != gKillAtStep) return 0;
  std::fflush(nullptr);
  std::raise(SIGKILL);
  return 0;
}

// A session's status when it reached the title before the chosen step.
constexpr int kEveryStepTaken = 7;

}  // namespace

// "players.save" cut inside Bob's record with no backup beside it, and the
// start killed at the first file step of its saves, then at the second, and
// so on, one start after the other, until a start reaches the title first.
// The first save is the one that writes Ann, the player salvaged, back over
// the damaged file. Whatever step the kill came at, the next start finds Ann:
// at every moment "players.save" held either the damaged file or Ann, and
// the damaged file is kept aside once, whole.
TEST_F(CrashedSessions, ARecoveryKilledAtAnyOfItsFileStepsLosesNoSalvagedPlayer) {
  fInFreshProgram([&] {
    ASSERT_NO_FATAL_FAILURE(fSaveThree());
    ASSERT_TRUE(fs::remove(fBackup()));
    const std::string whole = fReadServiceTestFile(fMain());
    const std::string cut = whole.substr(0, whole.find("Bob") + 10);
    ASSERT_EQ(PLAYERS::fParse(cut).players.size(), 1u);
    const std::vector<std::wstring> ann = {L"Ann"};
    int step = 1;
    for (; step <= 10; ++step) {
      for (const fs::path& damaged : fDamagedFiles()) fs::remove(damaged);
      std::ofstream(fMain(), std::ios::binary | std::ios::trunc) << cut;
      const int status = fRunInChild([this, step] {
        gKillAtStep = step;
        MRV::fSetFileStepHook(fKillAtTheChosenStep);
        ASSERT_NO_FATAL_FAILURE(fStart());
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : kEveryStepTaken);  // no save of its own
      });
      ASSERT_TRUE(status == 128 + SIGKILL || status == kEveryStepTaken) << "step " << step << ": " << status;
      EXPECT_EQ(fRunInChild([this, &ann] {
                  ASSERT_NO_FATAL_FAILURE(fStart());
                  EXPECT_EQ(game::fGetPlayerList()->fGetNames(), ann);
                  fCrash();
                }),
                128 + SIGKILL)
          << "killed at step " << step;
      EXPECT_EQ(fNamesIn(fMain()), ann) << "killed at step " << step;
      const std::vector<fs::path> damaged = fDamagedFiles();
      ASSERT_EQ(damaged.size(), 1u) << "killed at step " << step;
      EXPECT_EQ(fReadServiceTestFile(damaged[0]), cut) << "killed at step " << step;
      if (status == kEveryStepTaken) break;
    }
    // Killed before the damaged file is kept aside and before the rename, at least.
    EXPECT_GT(step, 2);
  });
}

// Cid deleted in the players window, and the game killed right after that
// save. The next session plays on and ends normally; then "players.save" is
// damaged. The start after that brings back the last session's progress,
// not Cid with the progress the first session had.
TEST_F(CrashedSessions, ADeletionJustBeforeACrashDoesNotHoldTheBackupBack) {
  fInFreshProgram([&] {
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
  });
}

}  // namespace
