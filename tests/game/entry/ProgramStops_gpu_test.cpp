// The built game, started from a terminal with a player, closed the three
// ways a desktop or a terminal stops a program: SIGTERM (a logout), Ctrl-C
// typed in its terminal (SIGINT) and the terminal closed (a hang-up, SIGHUP,
// after which every write to the terminal fails). Each ends the game with its
// exit save and the normal status. Started under nohup (hang-ups ignored),
// the game plays on when its terminal closes, and a SIGTERM ends it so; its
// terminal closed while its no-sound warning is up, the box stays, and the
// game waits for its answer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "framework/G_PLAYER_LIST.h"
#include "game/app/PZ_PLAYER.h"
#include "support/ProgramOnAScreen.h"
#include "support/ServiceTestFiles.h"
#include "support/WaitUntil.h"

namespace fs = std::filesystem;

namespace {

using Players = MRV_GF::G_PLAYER_LIST<game::PZ_PLAYER>;

constexpr std::uint32_t kAnnsCoins = 345;

// A terminal of the test's own (a pseudo-terminal) for the game to start
// from: the game leads a session of its own with it as its controlling
// terminal, as from a terminal window; the test holds the other side.
class Terminal {
 public:
  Terminal() {
    // Closed on exec: the game must not hold the test's side of its terminal.
    mMain = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (mMain >= 0 && grantpt(mMain) == 0 && unlockpt(mMain) == 0) mSide = ptsname(mMain);
    if (mMain >= 0) fcntl(mMain, F_SETFL, O_NONBLOCK);
  }
  ~Terminal() { fClose(); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool fReady() const { return mMain >= 0 && !mSide.empty(); }
  // In the game's process, before it runs: the terminal becomes its
  // controlling terminal and its standard streams.
  void fTakeInChild() const {
    const int side = setsid() < 0 ? -1 : open(mSide.c_str(), O_RDWR);
    if (side < 0 || ioctl(side, TIOCSCTTY, 0) != 0) _exit(125);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(side, stream);
    if (side > STDERR_FILENO) close(side);
  }
  // What the game wrote so far, read off the terminal so that it never fills.
  const std::string& fRead() {
    char bytes[4096];
    for (ssize_t got; mMain >= 0 && (got = read(mMain, bytes, sizeof bytes)) > 0;) mShown.append(bytes, got);
    return mShown;
  }
  void fType(const std::string& keys) {
    ASSERT_EQ(write(mMain, keys.data(), keys.size()), ssize_t(keys.size()));
  }
  // The terminal window closed: the game's side is hung up.
  void fClose() {
    if (mMain >= 0) close(mMain);
    mMain = -1;
  }

 private:
  int mMain = -1;
  std::string mSide;
  std::string mShown;
};

struct sStop {
  const char* name;
  void (*stop)(pid_t game, Terminal& terminal);
  // Started with hang-ups ignored, as nohup starts a program.
  bool underNohup = false;
  // Stopped while its no-sound warning is up, before it has loaded.
  bool whileWarned = false;
};

void PrintTo(const sStop& stop, std::ostream* out) { *out << stop.name; }

const sStop kStops[] = {
    {"SIGTERM", [](pid_t game, Terminal&) { ASSERT_EQ(kill(game, SIGTERM), 0); }},
    {"CtrlC", [](pid_t, Terminal& terminal) { terminal.fType("\x03"); }},
    {"TerminalClosed", [](pid_t, Terminal& terminal) { terminal.fClose(); }},
    {"TerminalClosedUnderNohup", [](pid_t, Terminal& terminal) { terminal.fClose(); }, true},
    {"TerminalClosedUnderNohupWhileWarned", [](pid_t, Terminal& terminal) { terminal.fClose(); }, true, true},
};

class ProgramStopTest : public program::ProgramOnAScreenTest, public ::testing::WithParamInterface<sStop> {
 protected:
  fs::path fMain() const { return fUserFolder() / "players.save"; }
  // A players file of Ann, with her coins.
  void fWriteAnn() const {
    Players players;
    auto* ann = new game::PZ_PLAYER(L"Ann");
    ann->fGetStatistics().score = kAnnsCoins;
    players.fAdd(ann);
    fs::create_directories(fUserFolder());
    std::ofstream(fMain(), std::ios::binary) << players.fSerialize();
  }
  // The stop, taken in by now if the game waited for it, left the warning up
  // with its processes, and the game waits for its answer; answered, the
  // game loads.
  void fExpectTheWarningUpThrough(pid_t game, int stop) {
    ASSERT_TRUE(fWaitUntil([&] { return !program::fPending(game, stop); }));
    const std::vector<pid_t> groups = program::fGroupsOfChildrenApart(game);
    ASSERT_EQ(groups.size(), 1u) << "the warning's processes went";
    EXPECT_TRUE(program::fGroupRuns(groups[0])) << "the warning's processes went";
    EXPECT_FALSE(fLoaded(game)) << "the game went on without the warning's answer";
    screen->fPressKey(box.id, "Return");
    ASSERT_NO_FATAL_FAILURE(fAwait(
        game, "stderr.txt", [&] { return fLoaded(game); }, "the loaded game"));
  }
  // The game still reads its window's events some frames after the stop:
  // the first answer comes from a pass that read them after the stop, and
  // each further one from a later frame, which a game closed by the stop
  // (at that first pass's end) would never run.
  void fExpectPlayingOn(pid_t game) {
    const unsigned long window = screen->fFindWindow(game, program::kGameTitle);
    ASSERT_NE(window, 0u);
    for (int frame = 0; frame < 3; ++frame) {
      const long ping = screen->fPing(window);
      ASSERT_NO_FATAL_FAILURE(fAwait(
          game, "stderr.txt", [&] { return screen->fAnswered(ping); }, "the game's answer after the stop"));
    }
  }
};

// Once the game has loaded Ann, her file goes: the players file found at
// the end was written after the stop, by the exit save.
TEST_P(ProgramStopTest, TheGameSavesItsPlayersAndEndsWithTheNormalStatus) {
  ASSERT_NO_FATAL_FAILURE(fWriteAnn());
  Terminal terminal;
  ASSERT_TRUE(terminal.fReady());
  pid_t game = -1;
  const auto fromTerminal = [&] {
    terminal.fTakeInChild();
    if (GetParam().underNohup) signal(SIGHUP, SIG_IGN);
  };
  if (GetParam().whileWarned) {
    ASSERT_NO_FATAL_FAILURE(fStartWithoutSound("stderr.txt", game, fromTerminal));
  } else {
    ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "stderr.txt", game, fromTerminal));
    ASSERT_TRUE(fs::remove(fMain()));
  }
  terminal.fRead();
  GetParam().stop(game, terminal);
  if (GetParam().whileWarned) {
    ASSERT_NO_FATAL_FAILURE(fExpectTheWarningUpThrough(game, SIGHUP));
    ASSERT_TRUE(fs::remove(fMain()));
  }
  if (GetParam().underNohup) {
    ASSERT_NO_FATAL_FAILURE(fExpectPlayingOn(game));
    ASSERT_EQ(kill(game, SIGTERM), 0);
  }
  const int status = program::fWait(game);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ": "
                                 << terminal.fRead();
  EXPECT_EQ(WEXITSTATUS(status), 148) << terminal.fRead();  // 100500 mod 256
  const Players::sImage saved = Players::fParse(fReadServiceTestFile(fMain()));
  ASSERT_TRUE(saved.whole) << "no whole players file after the stop";
  ASSERT_EQ(saved.players.size(), 1u);
  EXPECT_EQ(saved.players[0]->fGetName(), L"Ann");
  EXPECT_EQ(saved.players[0]->fGetStatistics().score, kAnnsCoins);
}

INSTANTIATE_TEST_SUITE_P(Stops, ProgramStopTest, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<sStop>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
