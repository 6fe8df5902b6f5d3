// Runs the real program the way a player or a script does, and reads its exit
// status; on a screen of the test's own, it also watches the program's windows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/PngBytes.h"
#include "support/ProcessLimit.h"
#include "support/ProgramOnAScreen.h"
#include "support/ServiceTestFiles.h"
#include "support/WaitUntil.h"
#include "support/WindowFlood.h"
#include "support/XvfbScreen.h"

namespace fs = std::filesystem;

namespace {

using namespace program;

// Keeps what the screen shows in the build's "screens" folder, to be looked at.
void fKeepShot(XvfbScreen& screen, const std::string& name) {
  const XvfbScreen::sPicture shot = screen.fPicture(0);
  fKeepPicture(name, shot.width, shot.height, shot.rgb);
}

// The middle of a box's one button: the lowest block drawn on the box's
// plain ground, below the text, in the middle of the box's width. False
// while the box is not drawn yet (it shows what lay under it then).
bool fFindButton(const XvfbScreen::sPicture& box, int& x, int& y) {
  if (box.rgb.empty()) return false;
  const std::uint32_t ground = box.rgb[0];
  int left = box.width;
  int right = -1;
  int bottom = -1;
  for (int row = box.height - 1; row >= 0; --row) {
    int rowLeft = box.width;
    int rowRight = -1;
    for (int column = 0; column < box.width; ++column) {
      if (box.rgb[static_cast<std::size_t>(row) * box.width + column] == ground) continue;
      rowLeft = std::min(rowLeft, column);
      rowRight = column;
    }
    if (rowRight >= 0) {
      if (bottom < 0) bottom = row;
      left = std::min(left, rowLeft);
      right = std::max(right, rowRight);
    } else if (bottom >= 0) {
      x = (left + right) / 2;
      y = (row + 1 + bottom) / 2;
      return right - left < box.width / 2 && std::abs(x - box.width / 2) <= 2;
    }
  }
  return false;
}

// What a player at the limit of processes runs with: no sound device (the
// wave output without a file), and no drawing threads. The test's folder is
// opened to the user of its own that the program runs as there.
std::vector<std::string> fSilentAtTheLimit(const fs::path& folder, const std::vector<std::string>& onScreen) {
  std::vector<std::string> environment = onScreen;
  std::replace(environment.begin(), environment.end(), std::string("ALSOFT_DRIVERS=null"),
               std::string("ALSOFT_DRIVERS=wave"));
  environment.push_back("LP_NUM_THREADS=0");
  fOpenToEveryone(folder);
  fs::create_directories(folder / "data");
  fs::permissions(folder / "data", fs::perms::all);
  return environment;
}

// Whether the window is up on the screen still.
bool fStillUp(XvfbScreen& screen, unsigned long shown) {
  const std::vector<XvfbScreen::sWindow> windows = screen.fWindows();
  return std::any_of(windows.begin(), windows.end(),
                     [shown](const XvfbScreen::sWindow& w) { return w.id == shown && !w.gone; });
}

// A click of the left button, as the player's hand makes it.
void fClick(XvfbScreen& screen, unsigned long window, int x, int y) {
  screen.fMovePointer(window, x, y);
  screen.fSetButton(1, true);
  screen.fSetButton(1, false);
}

// The game's own window among the windows seen: of the game's size, made
// by its process.
std::vector<XvfbScreen::sWindow>::const_iterator fGameWindowIn(
    const std::vector<XvfbScreen::sWindow>& windows, pid_t game) {
  return std::find_if(windows.begin(), windows.end(),
                      [&](const XvfbScreen::sWindow& w) { return w.pid == game && w.width == 1024; });
}

// Waits until the window carries the class.
bool fCarriesTheClass(XvfbScreen& screen, unsigned long shown, const std::string& windowClass) {
  return screen.fWaitFor(
      [&](const std::vector<XvfbScreen::sWindow>& seen) {
        return std::any_of(seen.begin(), seen.end(), [&](const XvfbScreen::sWindow& w) {
          return w.id == shown && w.windowClass == windowClass;
        });
      },
      kDeadline);
}

// Windows another program makes while the game's warning is up, before it
// is answered: seconds of its events, were they queued for the box.
constexpr long kBurstUnderTheBox = WindowFlood::kPaced ? 50000 : 1000000;

// It loads behind its loading screen, hands over to the title screen and,
// closed by a signal, saves the players and ends with the normal status.
TEST_F(ProgramOnAScreenTest, ClosedByASignalAfterLoadingItSavesAndEndsWithTheNormalStatus) {
  std::vector<std::string> environment = onScreen;
  environment.push_back("ALSOFT_LOGLEVEL=2");  // OpenAL warns of devices left open at exit
  pid_t pid = -1;
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(environment, "stderr.txt", pid));
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(pid, "stderr.txt"));
  const std::string error = fErrors("stderr.txt");
  EXPECT_EQ(error.find("not closed"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_regular_file(fUserFolder() / "players.save"));
  for (const fs::directory_entry& entry : fs::directory_iterator(fUserFolder())) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();  // written whole, then renamed
  }
}

// One copy of the game per player folder. A second copy started while the
// first runs says that the game is already running (on standard error when
// told it has no screen), titled as the game's window, and ends at once with
// the failed status: it makes no window and leaves every file of the player
// folder as it was. The first copy plays on and saves at its end; after that
// the game starts again.
TEST_F(ProgramOnAScreenTest, ASecondCopyOnTheSamePlayersSaysTheGameIsRunningAndEndsWithoutWriting) {
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "first.txt", first));
  before = fFilesBelow(folder / "data");
  screen->fMark();
  std::vector<std::string> headless = onScreen;
  headless.push_back("NONOGRAM_HEADLESS=1");
  const int status = fWait(fLaunch(headless, "second.txt"));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(fErrors("second.txt").find(std::string(kGameTitle) + ": " + kRunningText), std::string::npos)
      << fErrors("second.txt");
  EXPECT_EQ(fFilesBelow(folder / "data"), before);
  const std::vector<XvfbScreen::sWindow> made = screen->fWindows();
  EXPECT_TRUE(made.empty()) << fDescribe(made);

  ASSERT_NO_FATAL_FAILURE(fCloseNormally(first, "first.txt"));
  EXPECT_TRUE(fs::is_regular_file(fUserFolder() / "players.save"));
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "third.txt", second));
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(second, "third.txt"));
}

// On the desktop the refused copy shows its message box and nothing else,
// titled as the game's window; a signal takes the box down and ends the
// copy, which has written nothing.
TEST_F(ProgramOnAScreenTest, TheRefusedCopyShowsOnlyItsBoxAndASignalEndsIt) {
  ASSERT_NO_FATAL_FAILURE(fRefuse());
  EXPECT_EQ(box.title, kGameTitle);
  ASSERT_EQ(kill(second, SIGTERM), 0);
  const int status = fWait(second);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
  fExpectTheBoxGoneAndNothingWritten();
}

// Answered with its OK (the Return key), the box goes and the refused copy
// ends with the failed status, having written nothing: also when it was
// started with SIGCHLD ignored, so that it is never told of its children's end.
TEST_F(ProgramOnAScreenTest, TheRefusedCopyEndsWithTheFailedStatusOnceItsBoxIsAnswered) {
  ASSERT_NO_FATAL_FAILURE(fRefuse());
  for (const bool ignoreChildren : {false, true}) {
    const std::string what = ignoreChildren ? "SIGCHLD ignored" : "SIGCHLD as usual";
    if (ignoreChildren) {
      ASSERT_NO_FATAL_FAILURE(fStartRefused("ignoring.txt", true));
    }
    screen->fPressKey(box.id, "Return");
    const int status = fWait(second);
    ASSERT_TRUE(WIFEXITED(status)) << what << ": wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 1) << what;
    fExpectTheBoxGone(what);
  }
  fExpectTheBoxGoneAndNothingWritten();
}

// However the refused copy ends, killed or by a signal it does not wait for,
// its box ends with it: the window goes, and so does every process of the
// box (a process group of its own, under the copy).
TEST_F(ProgramOnAScreenTest, TheRefusedCopysBoxEndsWithTheCopyHoweverItEnds) {
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "first.txt", first));
  before = fFilesBelow(folder / "data");
  for (const int signal : {SIGKILL, SIGUSR1, SIGALRM, SIGPIPE}) {
    const std::string what = std::string("ended by ") + strsignal(signal);
    ASSERT_NO_FATAL_FAILURE(fStartRefused("second.txt"));
    const std::vector<pid_t> groups = fGroupsOfChildrenApart(second);
    ASSERT_EQ(groups.size(), 1u) << what << ": the box should run in a group of its own";
    ASSERT_EQ(kill(second, signal), 0);
    const int status = fWait(second);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << what << ": wait status " << status;
    fExpectTheBoxGone(what);
    EXPECT_TRUE(fWaitUntil([&] { return !fGroupRuns(groups[0]); }, kDeadline))
        << what << ": the box's processes run on";
  }
  fExpectTheBoxGoneAndNothingWritten();
}

// Without a sound device the game warns in a box while it starts, a box
// apart from the game that holds nothing of the players' folder; answered,
// it goes, and the game loads and plays on silently.
TEST_F(ProgramOnAScreenTest, TheSoundWarningHoldsNothingOfThePlayersAndTheGameGoesOnOnceItIsAnswered) {
  ASSERT_NO_FATAL_FAILURE(fStartWithoutSound("first.txt", first));
  pid_t group = 0;
  ASSERT_NO_FATAL_FAILURE(fExpectTheBoxApartFromThePlayers(first, group));
  screen->fPressKey(box.id, "Return");
  EXPECT_TRUE(fWaitUntil([&] { return !fGroupRuns(group); }, kDeadline)) << "the box's processes run on";
  const fs::path lock = fUserFolder() / "running.lock";
  ASSERT_NO_FATAL_FAILURE(fAwait(
      first, "first.txt", [&] { return fLoaded(first); }, "the loaded game"));
  EXPECT_TRUE(fHoldsLock(first, lock));
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(first, "first.txt"));
}

// Under a window manager that raises a window clicked on, as a desktop's
// does, the game's window never covers its sound warning: the player's
// first click, on the game's window (away from the box), leaves the box
// above it, and the click on the box's OK closes it. The game's window is
// titled from the start and comes on the screen once the box is answered.
TEST_F(ProgramOnAScreenTest, UnderAWindowManagerTheGamesWindowNeverCoversItsSoundWarning) {
  ASSERT_EQ(screen->fStartWindowManager(folder), "");
  ASSERT_NO_FATAL_FAILURE(fStartWithoutSound("first.txt", first));
  int okX = 0;
  int okY = 0;
  ASSERT_TRUE(fWaitUntil([&] { return fFindButton(screen->fPicture(box.id), okX, okY); }, kDeadline))
      << "the box's OK was never drawn";
  fKeepShot(*screen, "sound_warning_up");
  const std::vector<XvfbScreen::sWindow> windows = screen->fWindows();
  const auto game = fGameWindowIn(windows, first);
  ASSERT_NE(game, windows.end()) << "no game window: " << fDescribe(windows);
  EXPECT_EQ(game->title, kGameTitle);
  const int clickX = game->left + 10;
  const int clickY = game->top + 10;
  ASSERT_FALSE(clickX >= box.left && clickX < box.left + box.width && clickY >= box.top &&
               clickY < box.top + box.height)
      << "the game window's corner lies under the box";

  fClick(*screen, game->id, 10, 10);
  // The window manager has taken the click once the game's window is
  // above the box, unless it is not on the screen at all.
  ASSERT_TRUE(fWaitUntil(
      [&] {
        for (const XvfbScreen::sWindow& w : screen->fWindows())
          if (w.id == game->id) return !w.viewable || screen->fIsAbove(game->id, box.id);
        return false;
      },
      kDeadline));
  fClick(*screen, box.id, okX, okY);
  EXPECT_TRUE(screen->fWaitFor(
      [&](const std::vector<XvfbScreen::sWindow>& seen) {
        return std::any_of(seen.begin(), seen.end(),
                           [&](const XvfbScreen::sWindow& w) { return w.id == box.id && w.gone; });
      },
      kDeadline))
      << "the click on OK did not close the box: " << fDescribe(screen->fWindows());
  EXPECT_TRUE(screen->fWaitFor(
      [&](const std::vector<XvfbScreen::sWindow>& seen) {
        return std::any_of(seen.begin(), seen.end(), [&](const XvfbScreen::sWindow& w) {
          return w.id == game->id && w.viewable && w.title == kGameTitle;
        });
      },
      kDeadline))
      << "the game's window did not come on the screen: " << fDescribe(screen->fWindows());
  fKeepShot(*screen, "sound_warning_answered");
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(first, "first.txt"));
}

// Killed while its sound warning is up, the game takes the box with it, and
// nothing is left holding the players' folder: the next start runs.
TEST_F(ProgramOnAScreenTest, AGameKilledUnderItsSoundWarningLeavesThePlayersFree) {
  ASSERT_NO_FATAL_FAILURE(fStartWithoutSound("first.txt", first));
  ASSERT_NO_FATAL_FAILURE(fKillAndExpectTheBoxGone(first));
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "second.txt", second));
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(second, "second.txt"));
}

// The box's keeper ended first, killed or by a stop signal of its own (a
// logout sends one to every program), then the game: the box goes with its
// keeper, and nothing of it is left on the screen or running.
TEST_F(ProgramOnAScreenTest, ABoxGoesWithItsKeeperEndedBeforeTheGame) {
  for (const int signal : {SIGKILL, SIGTERM}) {
    const std::string what = std::string("keeper ended by ") + strsignal(signal);
    ASSERT_NO_FATAL_FAILURE(fStartWithoutSound(what + ".txt", first));
    const std::vector<pid_t> groups = fGroupsOfChildrenApart(first);
    ASSERT_EQ(groups.size(), 1u) << what << ": the box should run in a group of its own";
    const pid_t keeper = groups[0];  // the keeper leads the box's group
    ASSERT_EQ(kill(keeper, signal), 0);
    EXPECT_TRUE(fWaitUntil([&] { return !fStillUp(*screen, box.id); }, kDeadline))
        << what << ": the box stayed";
    ASSERT_NO_FATAL_FAILURE(fKillAndExpectTheBoxGone(first));
    EXPECT_TRUE(fWaitUntil([&] { return !fGroupRuns(keeper); }, kDeadline))
        << what << ": the box's processes run on";
  }
}

// A refused copy at the limit of processes, with room for its keeper and
// none for the box's own process: the keeper says so, and the copy shows
// its box itself. Answered, the box goes and the copy ends with the failed
// status, having written nothing.
TEST_F(ProgramOnAScreenTest, ABoxWhoseProcessCannotStartIsShownByTheProgramItself) {
  if (!fCanTakeAnotherUser()) GTEST_SKIP() << "only the super-user can run a process at the limit here";
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "first.txt", first));
  // The second copy runs as a user of its own: it reads the game's data and
  // finds the players taken.
  fOpenToEveryone(folder);
  before = fFilesBelow(folder / "data");
  ASSERT_NO_FATAL_FAILURE(fStartRefused("second.txt", false, [] {
    if (!fTakeProcessLimit(1)) _exit(126);
  }));
  EXPECT_EQ(box.title, kGameTitle);
  screen->fPressKey(box.id, "Return");
  const int status = fWait(second);
  ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 1) << fErrors("second.txt");
  fExpectTheBoxGoneAndNothingWritten();
}

// A player at the limit of processes, with room for no thread at all or for
// one: the game starts, loads and closes normally all the same. The threads
// it cannot start leave their work to the thread that asked (the splash
// pictures, the loading, the sounds' updates); its no-sound warning, up
// while it starts, is answered. The libraries start no threads of their own
// here, which they handle badly at this limit: OpenAL finds no device (its
// wave output without a file), as its context would join a thread it could
// not start, and Mesa's software driver, which would wait for ever for
// threads it did not get, draws on the calling thread.
TEST_F(ProgramOnAScreenTest, AtTheLimitOfProcessesTheGameLoadsAndClosesNormally) {
  if (!fCanTakeAnotherUser()) GTEST_SKIP() << "only the super-user can run a process at the limit here";
  const std::vector<std::string> environment = fSilentAtTheLimit(folder, onScreen);
  for (const int room : {0, 1}) {
    const std::string errors = "room " + std::to_string(room) + ".txt";
    screen->fMark();
    const pid_t pid = fLaunch(environment, errors, false, [room] {
      if (!fTakeProcessLimit(room)) _exit(126);
    });
    const auto warned = [&] {
      const std::vector<XvfbScreen::sWindow> windows = screen->fWindows();
      return std::any_of(windows.begin(), windows.end(), [&](const XvfbScreen::sWindow& w) {
        if (w.gone || w.title != kSoundWarningTitle) return false;
        box = w;
        return true;
      });
    };
    ASSERT_NO_FATAL_FAILURE(fAwait(pid, errors, warned, "the no-sound warning"));
    screen->fPressKey(box.id, "Return");
    ASSERT_NO_FATAL_FAILURE(fAwait(
        pid, errors, [&] { return fLoaded(pid); }, "the loaded game"));
    ASSERT_NO_FATAL_FAILURE(fCloseNormally(pid, errors));
  }
}

// At the limit of processes with room for one more, the game shows its
// no-sound warning itself: the box's own process cannot start beside its
// keeper, and the window system's box forks a helper of its own once the
// keeper has gone. Killed under the box, the game takes the box with it,
// and nothing is left holding the players' folder: the next start runs.
TEST_F(ProgramOnAScreenTest, AtTheLimitAGameKilledUnderTheWarningItShowsItselfLeavesThePlayersFree) {
  if (!fCanTakeAnotherUser()) GTEST_SKIP() << "only the super-user can run a process at the limit here";
  const std::vector<std::string> environment = fSilentAtTheLimit(folder, onScreen);
  screen->fMark();
  first = fLaunch(environment, "first.txt", false, [] {
    if (!fTakeProcessLimit(1)) _exit(126);
  });
  ASSERT_NO_FATAL_FAILURE(fAwait(
      first, "first.txt",
      [&] {
        for (const XvfbScreen::sWindow& w : screen->fWindows())
          if (!w.gone && w.title == kSoundWarningTitle) box = w;
        return box.id != 0;
      },
      "the no-sound warning"));
  ASSERT_NO_FATAL_FAILURE(fKillAndExpectTheBoxGone(first));
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "second.txt", second));
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(second, "second.txt"));
}

// Every box names the game in its title and carries the class of the
// game's window, so that a window list shows it as the game's: the no-sound
// warning, and the box of a second copy refused beside the first.
TEST_F(ProgramOnAScreenTest, EveryBoxNamesTheGameAndCarriesTheClassOfItsWindow) {
  ASSERT_NO_FATAL_FAILURE(fStartWithoutSound("first.txt", first));
  const std::vector<XvfbScreen::sWindow> windows = screen->fWindows();
  const auto game = fGameWindowIn(windows, first);
  ASSERT_NE(game, windows.end()) << "no game window: " << fDescribe(windows);
  const std::string gameClass = game->windowClass;
  ASSERT_NE(gameClass, "");
  EXPECT_EQ(box.title, kSoundWarningTitle);
  EXPECT_TRUE(fCarriesTheClass(*screen, box.id, gameClass))
      << "the warning's class is not the game's \"" << gameClass << "\"";
  screen->fPressKey(box.id, "Return");
  ASSERT_NO_FATAL_FAILURE(fAwait(
      first, "first.txt", [&] { return fLoaded(first); }, "the loaded game"));

  before = fFilesBelow(folder / "data");
  ASSERT_NO_FATAL_FAILURE(fStartRefused("second.txt"));
  EXPECT_EQ(box.title, kGameTitle);
  EXPECT_TRUE(fCarriesTheClass(*screen, box.id, gameClass))
      << "the refused copy's box's class is not the game's";
  screen->fPressKey(box.id, "Return");
  const int status = fWait(second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
  fExpectTheBoxGoneAndNothingWritten();
}

// Another program makes windows in a loop, as fast as the server takes
// them, from the making of the game's window (hidden while the game asks
// for a sound device) until its no-sound warning has been up a while: the warning is found and carries
// the class of the game's window all the same, and once it is answered the
// game's window comes on the screen within a second: the box's end never
// waits for the other program's windows.
TEST_F(ProgramOnAScreenTest, AnotherProgramMakingWindowsNeitherLeavesTheWarningUntaggedNorHoldsUpTheGame) {
#if defined(__SANITIZE_THREAD__)
  // The box's helper is forked while the tagger's thread works through the
  // other program's windows; ThreadSanitizer's own allocator may be locked by
  // that thread at the fork, and the helper then waits for it for ever.
  GTEST_SKIP() << "ThreadSanitizer's allocator does not survive a fork taken amid another thread's work";
#endif
  ASSERT_NO_FATAL_FAILURE(fLaunchWithoutSound("first.txt", first));
  ASSERT_NO_FATAL_FAILURE(fAwait(
      first, "first.txt",
      [&] {
        const std::vector<XvfbScreen::sWindow> made = screen->fWindows();
        return fGameWindowIn(made, first) != made.end();
      },
      "the game's window"));
  WindowFlood flood(*screen);
  ASSERT_EQ(flood.fProblem(), "");
  ASSERT_NO_FATAL_FAILURE(fAwaitTheSoundWarning("first.txt", first));
  ASSERT_GT(box.leftOutMadeBefore, 0) << "the warning came before the other program's first window";
  const std::vector<XvfbScreen::sWindow> windows = screen->fWindows();
  const auto game = fGameWindowIn(windows, first);
  ASSERT_NE(game, windows.end()) << "no game window: " << fDescribe(windows);
  const unsigned long gameWindow = game->id;
  const std::string gameClass = game->windowClass;
  ASSERT_NE(gameClass, "");
  EXPECT_TRUE(fCarriesTheClass(*screen, box.id, gameClass))
      << "the warning's class is not the game's \"" << gameClass << "\"";
  fKeepShot(*screen, "sound_warning_amid_other_windows");
  ASSERT_TRUE(flood.fAwaitMore(kBurstUnderTheBox, kDeadline));
  flood.fStop();

  screen->fPressKey(box.id, "Return");
  const auto answered = std::chrono::steady_clock::now();
  EXPECT_TRUE(screen->fWaitFor(
      [&](const std::vector<XvfbScreen::sWindow>& seen) {
        return std::any_of(seen.begin(), seen.end(),
                           [&](const XvfbScreen::sWindow& w) { return w.id == gameWindow && w.viewable; });
      },
      kDeadline))
      << "the game's window did not come on the screen: " << fDescribe(screen->fWindows());
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - answered;
  EXPECT_LT(took.count(), 1.0) << "the game's window came " << took.count() << " s after the answer";
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(first, "first.txt"));
}

// A refused copy started with a stop signal ignored (hang-ups under nohup,
// Ctrl-C in a script's background job) ignores it under its box too: the
// signal sent leaves the box up, and the copy waits for the box's answer, or
// for a stop signal it does not ignore, and ends by that.
TEST_F(ProgramOnAScreenTest, ASignalTheRefusedCopyWasStartedIgnoringLeavesItsBoxUp) {
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "first.txt", first));
  before = fFilesBelow(folder / "data");
  const struct {
    const char* what;
    int ignored;
    int then;  // 0: the box answered
  } rows[] = {
      {"hang-ups ignored, then the box answered", SIGHUP, 0},
      {"Ctrl-C ignored, then SIGTERM", SIGINT, SIGTERM},
  };
  for (const auto& row : rows) {
    const int ignored = row.ignored;
    ASSERT_NO_FATAL_FAILURE(fStartRefused("second.txt", false, [ignored] { signal(ignored, SIG_IGN); }));
    ASSERT_EQ(kill(second, row.ignored), 0);
    // A signal the copy waits for stays pending until the copy takes it in.
    ASSERT_TRUE(fWaitUntil([&] { return !fPending(second, row.ignored); })) << row.what;
    EXPECT_TRUE(fStillUp(*screen, box.id)) << row.what << ": the box went";
    if (row.then == 0) {
      screen->fPressKey(box.id, "Return");
    } else {
      ASSERT_EQ(kill(second, row.then), 0);
    }
    const int status = fWait(second);
    if (row.then == 0) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << row.what << ": wait status " << status;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.then)
          << row.what << ": wait status " << status;
    }
    fExpectTheBoxGone(row.what);
  }
  fExpectTheBoxGoneAndNothingWritten();
}

// While the first copy runs, its "running.lock" removed, or replaced by a
// folder, a link or a pipe: a second copy finds the players taken all the
// same, says so and ends having written nothing. A link of that name planted
// before the first start keeps nobody out either: the first copy replaces it
// with a lock file of its own, and its target stays as it was.
TEST_F(ProgramOnAScreenTest, NoChangeToTheRunningLockLetsASecondCopyIn) {
  const fs::path lock = fUserFolder() / "running.lock";
  fs::create_directories(fUserFolder());
  std::ofstream(folder / "target") << "not the game's";
  fs::create_symlink(folder / "target", lock);
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "first.txt", first));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
  EXPECT_EQ(fReadServiceTestFile(folder / "target"), "not the game's");

  std::vector<std::string> headless = onScreen;
  headless.push_back("NONOGRAM_HEADLESS=1");
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"removed", [] {}},
      {"a folder", [&] { fs::create_directory(lock); }},
      {"a link", [&] { fs::create_symlink(folder / "target", lock); }},
      {"a pipe", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
  };
  for (const auto& [what, change] : changes) {
    fs::remove_all(lock);
    change();
    before = fFilesBelow(folder / "data");
    const std::string errors = std::string("second, running.lock ") + what + ".txt";
    const pid_t pid = fLaunch(headless, errors);
    // A copy that is let in catches the stop signals once its engine is up.
    bool ended = false;
    int status = 0;
    ASSERT_TRUE(fWaitUntil([&] {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      return ended || fCatches(pid, SIGTERM);
    }));
    ASSERT_TRUE(ended) << what << ": a second copy started: " << fErrors(errors);
    ASSERT_TRUE(WIFEXITED(status)) << what;
    EXPECT_EQ(WEXITSTATUS(status), 1) << what;
    EXPECT_NE(fErrors(errors).find(kRunningText), std::string::npos) << what << ": " << fErrors(errors);
    EXPECT_EQ(fFilesBelow(folder / "data"), before) << what;
  }
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(first, "first.txt"));
}

// Without the game's data the configuration is missing: the start fails.
TEST_F(ProgramTest, WithoutItsDataItEndsWithTheFailedStatus) {
  std::vector<std::string> environment = base;
  environment.push_back("NONOGRAM_HEADLESS=1");
  environment.push_back("SDL_VIDEODRIVER=offscreen");
  const int status = fWait(fLaunch(environment, "stderr.txt"));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(fs::is_directory(folder / "Resources"));
  EXPECT_FALSE(fs::exists(folder / "data" / "QuietGrid"));
}

TEST_F(ProgramTest, WithoutADisplayItRefusesToStart) {
  std::vector<std::string> environment = base;  // no DISPLAY, no WAYLAND_DISPLAY, no SDL_VIDEODRIVER
  environment.push_back("NONOGRAM_HEADLESS=1");
  const int status = fWait(fLaunch(environment, "stderr.txt"));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(fErrors("stderr.txt").find("No display found"), std::string::npos);
}

}  // namespace
