// The built game, started from a terminal with a player, closed the three
// ways a desktop or a terminal stops a program: SIGTERM (a logout), Ctrl-C
// typed in its terminal (SIGINT) and the terminal closed (a hang-up, SIGHUP,
// after which every write to the terminal fails). Each ends the game with its
// exit save and the normal status. Started under nohup (hang-ups ignored),
// the game plays on when its terminal closes, and a SIGTERM ends it so; its
// terminal closed while its no-sound warning is up, the box stays, and the
// game waits for its answer. A stop signal that reaches the game while it
// shows a box once its threads run, whichever thread it reaches, takes the
// box down and ends the game so too. The window system lost under the game
// (its connection killed, its window destroyed by another program, the X
// server ended) ends it with its exit save and the failed status. Every row
// starts the game with no signal ignored, however the test program was
// started (under nohup, as a script's background job), and ignores itself
// what it means to: hang-ups under nohup.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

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

// The game plays Ann, whose players file the test writes before the start.
class AnnsGameTest : public program::ProgramOnAScreenTest {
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
  // Waits for the game's end, which must be its own, with the status; what
  // the game wrote tells why when it is not.
  void fExpectEndWith(pid_t game, int expected, const std::function<std::string()>& written) {
    const int status = program::fWait(game);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                   << ": " << written();
    EXPECT_EQ(WEXITSTATUS(status), expected) << written();
  }
  void fExpectEndWith(pid_t game, int expected) {
    fExpectEndWith(game, expected, [this] { return fErrors(kErrors); });
  }
  static constexpr const char* kErrors = "stderr.txt";
  void fExpectAnnSaved() {
    const Players::sImage saved = Players::fParse(fReadServiceTestFile(fMain()));
    ASSERT_TRUE(saved.whole) << "no whole players file after the end: " << fErrors(kErrors);
    ASSERT_EQ(saved.players.size(), 1u);
    EXPECT_EQ(saved.players[0]->fGetName(), L"Ann");
    EXPECT_EQ(saved.players[0]->fGetStatistics().score, kAnnsCoins);
  }
  // The game's window once Ann is loaded, whose file then goes: the file
  // found at the end was written by the exit save.
  void fStartAndLoadAnn(pid_t& game, unsigned long& window) {
    ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, kErrors, game));
    ASSERT_TRUE(fs::remove(fMain()));
    window = screen->fFindWindow(game, program::kGameTitle);
    ASSERT_NE(window, 0u);
  }
};

class ProgramStopTest : public AnnsGameTest, public ::testing::WithParamInterface<sStop> {
 protected:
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
  ASSERT_NO_FATAL_FAILURE(fExpectEndWith(game, 0, [&] { return terminal.fRead(); }));
  fExpectAnnSaved();
}

INSTANTIATE_TEST_SUITE_P(Stops, ProgramStopTest, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<sStop>& info) {
                           return std::string(info.param.name);
                         });

// A stop signal while the game shows a box once its threads run: a GL too
// old for the renderer leaves the game without pictures, and it shows an
// error box for each it cannot make. The signal goes to the process, or to
// one of the game's threads that is not the box's.
struct sStopUnderABox {
  const char* name;
  int signal;
  bool toAnotherThread;
};

void PrintTo(const sStopUnderABox& stop, std::ostream* out) { *out << stop.name; }

const sStopUnderABox kStopsUnderABox[] = {
    {"SIGTERM", SIGTERM, false},
    {"SIGINT", SIGINT, false},
    {"SIGHUP", SIGHUP, false},
    {"SIGTERMToAnotherThread", SIGTERM, true},
    {"SIGHUPToAnotherThread", SIGHUP, true},
};

constexpr const char* kErrorBoxTitle = "Pixel Cross: error";
// How an error box's text goes to stderr in its place: its caption first.
constexpr const char* kErrorBoxLine = "error: ";

// The game's threads that would take the signal (they do not block it) and
// do not wait in a poll, as the thread showing the box does.
std::vector<pid_t> fThreadsAwayFromTheBox(pid_t game, int signal) {
  std::vector<pid_t> threads;
  for (const fs::directory_entry& task : fs::directory_iterator("/proc/" + std::to_string(game) + "/task")) {
    std::ifstream status(task.path() / "status");
    std::string line;
    unsigned long long blocked = ~0ull;
    while (std::getline(status, line))
      if (line.rfind("SigBlk:", 0) == 0) blocked = std::stoull(line.substr(7), nullptr, 16);
    std::string call;
    std::ifstream(task.path() / "syscall") >> call;
    const bool polls = call == std::to_string(SYS_poll) || call == std::to_string(SYS_ppoll);
    if (((blocked >> (signal - 1)) & 1u) == 0 && !polls) threads.push_back(std::stoi(task.path().filename()));
  }
  return threads;
}

class StopUnderABoxTest : public AnnsGameTest, public ::testing::WithParamInterface<sStopUnderABox> {
 protected:
  bool fErrorBoxUp() {
    const std::vector<XvfbScreen::sWindow> windows = screen->fWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [](const XvfbScreen::sWindow& w) { return !w.gone && w.title == kErrorBoxTitle; });
  }
  // The error boxes that came on the screen, up or gone.
  std::vector<unsigned long> fErrorBoxesShown() {
    std::vector<unsigned long> boxes;
    for (const XvfbScreen::sWindow& window : screen->fWindows())
      if (window.title == kErrorBoxTitle) boxes.push_back(window.id);
    return boxes;
  }
  void fStop(pid_t game) {
    const int signal = GetParam().signal;
    if (!GetParam().toAnotherThread) {
      ASSERT_EQ(kill(game, signal), 0);
      return;
    }
    // A thread may end between the look and the signal.
    for (const pid_t thread : fThreadsAwayFromTheBox(game, signal))
      if (syscall(SYS_tgkill, game, thread, signal) == 0) return;
    FAIL() << "no thread of the game but the box's took the signal";
  }
};

// The players file found at the end is another than the one there at the
// stop: the exit save wrote it. No box that comes after the stop waits for
// an answer, or the game would never end: the game goes on meeting pictures
// it cannot make on its way to its end, and each of those boxes' texts goes
// to stderr, none of them on the screen.
TEST_P(StopUnderABoxTest, TheBoxGoesAndTheGameSavesAndEndsWithTheNormalStatus) {
  ASSERT_NO_FATAL_FAILURE(fWriteAnn());
  std::vector<std::string> oldGl = onScreen;
  oldGl.push_back("MESA_GL_VERSION_OVERRIDE=2.1");
  oldGl.push_back("MESA_GLSL_VERSION_OVERRIDE=120");
  screen->fMark();
  const pid_t game = fLaunch(oldGl, kErrors);
  ASSERT_NO_FATAL_FAILURE(fAwait(
      game, kErrors, [&] { return program::fCatches(game, GetParam().signal) && fErrorBoxUp(); },
      "the error box"));
  struct stat before {};
  ASSERT_EQ(stat(fMain().c_str(), &before), 0);
  const std::vector<unsigned long> boxesBefore = fErrorBoxesShown();
  const std::size_t writtenBefore = fErrors(kErrors).size();
  ASSERT_NO_FATAL_FAILURE(fStop(game));
  ASSERT_NO_FATAL_FAILURE(fExpectEndWith(game, 0));
  struct stat after {};
  ASSERT_EQ(stat(fMain().c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "the players were not saved after the stop";
  fExpectAnnSaved();
  const std::string writtenAfter = fErrors(kErrors).substr(writtenBefore);
  EXPECT_NE(("\n" + writtenAfter).find(std::string("\n") + kErrorBoxLine), std::string::npos)
      << "no box's text went to stderr after the stop: " << writtenAfter;
  EXPECT_EQ(fErrorBoxesShown(), boxesBefore) << "a box came on the screen after the stop";
}

INSTANTIATE_TEST_SUITE_P(Stops, StopUnderABoxTest, ::testing::ValuesIn(kStopsUnderABox),
                         [](const ::testing::TestParamInfo<sStopUnderABox>& info) {
                           return std::string(info.param.name);
                         });

// The window system lost under the game: its connection ended by another
// program (XKillClient), its window destroyed from another connection, the
// X server ended. Each ends the game without an abort, with its exit save and
// the failed status; each is tried several times over, as such an end went
// wrong in some runs only. The server ended while the no-sound warning is up,
// before the game has shown its window, ends the game as well, Ann's file
// kept as it was: the game would wait for its window to come on the screen.
struct sLoss {
  const char* name;
  void (*lose)(XvfbScreen& screen, unsigned long window);
  bool whileWarned = false;
};

void PrintTo(const sLoss& loss, std::ostream* out) { *out << loss.name; }

// The ways the window system goes from under the game.
void fKillTheClient(XvfbScreen& screen, unsigned long window) { screen.fKillClientOf(window); }
void fDestroyTheWindow(XvfbScreen& screen, unsigned long window) { screen.fDestroyWindow(window); }
void fEndTheServer(XvfbScreen& screen, unsigned long) { screen.fEndServer(); }

const sLoss kLosses[] = {
    {"ClientKilled", fKillTheClient},
    {"WindowDestroyed", fDestroyTheWindow},
    {"ServerEnded", fEndTheServer},
    {"ServerEndedUnderTheSoundWarning", fEndTheServer, true},
};
constexpr int kLossRounds = 3;

class WindowSystemLossTest : public AnnsGameTest,
                             public ::testing::WithParamInterface<std::tuple<sLoss, int>> {};

TEST_P(WindowSystemLossTest, TheGameSavesAndEndsWithTheFailedStatus) {
  const sLoss& loss = std::get<0>(GetParam());
  ASSERT_NO_FATAL_FAILURE(fWriteAnn());
  pid_t game = -1;
  unsigned long window = 0;
  if (loss.whileWarned) {
    ASSERT_NO_FATAL_FAILURE(fStartWithoutSound(kErrors, game));
  } else {
    ASSERT_NO_FATAL_FAILURE(fStartAndLoadAnn(game, window));
  }
  loss.lose(*screen, window);
  ASSERT_NO_FATAL_FAILURE(fExpectEndWith(game, 1));
  EXPECT_NE(fErrors(kErrors).find("The game's window is gone"), std::string::npos) << fErrors(kErrors);
  fExpectAnnSaved();
}

INSTANTIATE_TEST_SUITE_P(Losses, WindowSystemLossTest,
                         ::testing::Combine(::testing::ValuesIn(kLosses),
                                            ::testing::Range(1, kLossRounds + 1)),
                         [](const ::testing::TestParamInfo<std::tuple<sLoss, int>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

// The window system lost as the player switches to full screen in Options,
// under Openbox: the game's window destroyed by another program, or the X
// server ended, at once after the click on the box, or 150 ms or 400 ms
// after it, while the switch is under way. Each ends the game within
// seconds, by itself, with its exit save (the full screen chosen saved with
// it) and the failed status, and leaves nothing of its run behind; each is
// tried several times over, as such an end went wrong in some runs only.
struct sLossAtASwitch {
  const char* name;
  void (*lose)(XvfbScreen& screen, unsigned long window);
  std::chrono::milliseconds after;
};

void PrintTo(const sLossAtASwitch& loss, std::ostream* out) { *out << loss.name; }

const sLossAtASwitch kLossesAtASwitch[] = {
    {"WindowDestroyedAtOnce", fDestroyTheWindow, std::chrono::milliseconds(0)},
    {"WindowDestroyed150ms", fDestroyTheWindow, std::chrono::milliseconds(150)},
    {"WindowDestroyed400ms", fDestroyTheWindow, std::chrono::milliseconds(400)},
    {"ServerEndedAtOnce", fEndTheServer, std::chrono::milliseconds(0)},
    {"ServerEnded150ms", fEndTheServer, std::chrono::milliseconds(150)},
    {"ServerEnded400ms", fEndTheServer, std::chrono::milliseconds(400)},
};
constexpr int kLossAtASwitchRounds = 3;
// The longest the game may take to end once its window system is gone.
constexpr std::chrono::seconds kEndAfterALoss{10};

// Where the title's Options button and Options' boxes for full screen and
// for the game's own pointer (ticked for a new player) are in the game's
// 1024x768 picture, which a new player's window shows at its own size
// (data/windows/w_title.xml and w_options.xml: each screen centred).
constexpr int kOptionsButtonX = 512;
constexpr int kOptionsButtonY = 524;
constexpr int kFullScreenBoxX = 236;
constexpr int kFullScreenBoxY = 424;
constexpr int kGamePointerBoxX = 236;
constexpr int kGamePointerBoxY = 359;
// The square the game's own pointer covers below and right of its point.
constexpr int kPointerSide = 12;

class LossAtASwitchTest : public AnnsGameTest,
                          public ::testing::WithParamInterface<std::tuple<sLossAtASwitch, int>> {
 protected:
  // The hand puts the pointer there, and clicks once the game shows its own
  // pointer there, as a hand clicks once it sees the pointer where it wants.
  void fClickAt(pid_t game, unsigned long window, int x, int y) {
    const XvfbScreen::sPicture before = screen->fPicture(window);
    screen->fMovePointer(window, x, y);
    ASSERT_NO_FATAL_FAILURE(fAwait(
        game, kErrors, [&] { return fChangedAt(before, screen->fPicture(window), x, y); },
        "the game's pointer at the place"));
    screen->fSetButton(1, true);
    screen->fSetButton(1, false);
  }
  // The processes still running with the run's own home: the game and
  // whatever it started.
  std::vector<pid_t> fProcessesOfTheRun() const {
    const std::string home = "HOME=" + folder.string();
    std::vector<pid_t> running;
    for (const program::sProcess& process : program::fProcesses()) {
      std::ifstream environment("/proc/" + std::to_string(process.pid) + "/environ", std::ios::binary);
      std::string entry;
      while (process.state != 'Z' && std::getline(environment, entry, '\0'))
        if (entry == home) running.push_back(process.pid);
    }
    return running;
  }
  // Whether the square below and right of the point shows something else
  // than before.
  static bool fChangedAt(const XvfbScreen::sPicture& before, const XvfbScreen::sPicture& now, int x, int y) {
    if (now.width != before.width || now.height != before.height) return true;
    for (int row = y; row < std::min(y + kPointerSide, now.height); ++row)
      for (int column = x; column < std::min(x + kPointerSide, now.width); ++column) {
        const std::size_t at = static_cast<std::size_t>(row) * now.width + column;
        if (now.rgb[at] != before.rgb[at]) return true;
      }
    return false;
  }
  // The screen stands still (two pictures alike one after the other) with
  // what it must show: a screen's controls take no click while it comes on.
  void fAwaitStill(pid_t game, unsigned long window,
                   const std::function<bool(const XvfbScreen::sPicture&)>& shows, const std::string& what) {
    XvfbScreen::sPicture last;
    ASSERT_NO_FATAL_FAILURE(fAwait(
        game, kErrors,
        [&] {
          XvfbScreen::sPicture shot = screen->fPicture(window);
          const bool still = shot.width == last.width && shot.rgb == last.rgb;
          last = std::move(shot);
          return still && shows(last);
        },
        what));
  }
  // A box's tick is green.
  static bool fTicked(const XvfbScreen::sPicture& shot, int x, int y) {
    if (x >= shot.width || y >= shot.height) return false;
    const std::uint32_t rgb = shot.rgb[static_cast<std::size_t>(y) * shot.width + x];
    const int red = static_cast<int>(rgb >> 16);
    const int green = static_cast<int>((rgb >> 8) & 0xff);
    return green > red + 80;
  }
};

TEST_P(LossAtASwitchTest, TheGameSavesAndEndsWithTheFailedStatusWithinSeconds) {
  const sLossAtASwitch& loss = std::get<0>(GetParam());
  ASSERT_EQ(screen->fStartWindowManager(folder, XvfbScreen::eWindowManager::Openbox), "");
  ASSERT_NO_FATAL_FAILURE(fWriteAnn());
  pid_t game = -1;
  unsigned long window = 0;
  ASSERT_NO_FATAL_FAILURE(fStartAndLoadAnn(game, window));
  ASSERT_NO_FATAL_FAILURE(fAwaitStill(
      game, window,
      [](const XvfbScreen::sPicture& shot) { return !fTicked(shot, kGamePointerBoxX, kGamePointerBoxY); },
      "the title screen"));
  ASSERT_NO_FATAL_FAILURE(fClickAt(game, window, kOptionsButtonX, kOptionsButtonY));
  ASSERT_NO_FATAL_FAILURE(fAwaitStill(
      game, window,
      [](const XvfbScreen::sPicture& shot) { return fTicked(shot, kGamePointerBoxX, kGamePointerBoxY); },
      "Options"));
  ASSERT_NO_FATAL_FAILURE(fClickAt(game, window, kFullScreenBoxX, kFullScreenBoxY));
  std::this_thread::sleep_for(loss.after);
  const auto lost = std::chrono::steady_clock::now();
  loss.lose(*screen, window);
  ASSERT_NO_FATAL_FAILURE(fExpectEndWith(game, 1));
  EXPECT_LE(std::chrono::steady_clock::now() - lost, kEndAfterALoss) << fErrors(kErrors);
  fExpectAnnSaved();
  // At once, the loss may come before the game has read the click.
  if (loss.after.count() > 0) {
    EXPECT_NE(fReadServiceTestFile(fUserFolder() / "game.xml").find("<fullscreen value=\"true\""),
              std::string::npos)
        << "the click on the box switched nothing";
  }
  EXPECT_EQ(fProcessesOfTheRun(), std::vector<pid_t>()) << "left running";
}

INSTANTIATE_TEST_SUITE_P(Losses, LossAtASwitchTest,
                         ::testing::Combine(::testing::ValuesIn(kLossesAtASwitch),
                                            ::testing::Range(1, kLossAtASwitchRounds + 1)),
                         [](const ::testing::TestParamInfo<std::tuple<sLossAtASwitch, int>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
