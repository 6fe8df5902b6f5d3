#include "tests/support/RealGameTest.h"

#include <SDL2/SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/platform/MC_MESSAGE_QUEUE.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_CLOCK.h"
#include "engine/platform/MR_SYSTEM.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/AppCallbacks.h"
#include "game/app/GameServices.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/PngBytes.h"
#include "tests/support/SdlEventPush.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/WindowAtRest.h"

namespace fs = std::filesystem;
using namespace MRV;

namespace {

unsigned gNowMs = 1000;
unsigned fFakeNow() { return gNowMs; }
void fFakeSleep(int ms) { gNowMs += static_cast<unsigned>(ms) + (ms == 0 ? 1u : 0u); }

}  // namespace

GameInThisProcess::GameInThisProcess() {
  const std::string start = fs::current_path().string();
  MC_GAME* service = MC_GAME::fGetGame();
  fRestartFileSystem(start);
  service->fReset();
}

// The engine leaves the video system up until the process ends; here it goes
// with the game, so that a case after this one (or a copy of the process
// forked for it) starts the way a new process does.
GameInThisProcess::~GameInThisProcess() {
  if (DLG_ON_EXIT != nullptr) fInvokeDelegate(DLG_ON_EXIT);
  MC_GAME::fGetGame()->fRelease();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RealGameTest::SetUp() {
  start = std::make_unique<GameStartFolder>("nonogram-game");
  folder = start->fRoot();
}

void RealGameTest::TearDown() {
  if (started) fClose();
  run.reset();
  fSetClockSource(nullptr);
  fSetSleepFunction(nullptr);
  start.reset();
}

fs::path RealGameTest::fUserFolder() const { return start->fUserFolder(); }

void RealGameTest::fLaunch() {
  gNowMs = 1000;
  fSetClockSource(fFakeNow);
  fSetSleepFunction(fFakeSleep);
  run = std::make_unique<GameInThisProcess>();
  ASSERT_EQ(game::fInitGame(), RC_OK);
  mcGAME->running = true;
  started = true;
}

void RealGameTest::fStart() {
  ASSERT_NO_FATAL_FAILURE(fLaunch());
  ASSERT_TRUE(fRunUntilLoaded()) << "the game never finished loading";
  ASSERT_TRUE(fRunUntil([] { return fIsIdleOn("Title"); }, 1500)) << "the title screen never took input";
}

// The loader's worker runs as fast as the machine lets it, not by the game's
// clock, so frames go on until it has handed over, however many that takes.
bool RealGameTest::fRunUntilLoaded() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!game::fIsLoadingFinished() && std::chrono::steady_clock::now() < end) {
    if (fPass() != 1) break;
  }
  return game::fIsLoadingFinished();
}

void RealGameTest::fClose() {
  started = false;
  fInvokeDelegate(DLG_ON_CLOSE);
  fPass();
  EXPECT_EQ(fInvokeDelegate(DLG_ON_EXIT), RC_OK);
}

int RealGameTest::fRunInChild(const std::function<void()>& session) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    session();
    if (started) fClose();
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = -1;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void RealGameTest::fLoseAndRegainFocus() {
  fInvokeDelegate(DLG_ON_DEACTIVATE);
  fInvokeDelegate(DLG_ON_ACTIVATE);
}

// The run of the case's own says nothing of its checks: what failed goes to
// its standard error, which the case shows.
void RealGameTest::fTellFailures() {
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int i = 0; i < result->total_part_count(); ++i) {
    const ::testing::TestPartResult& part = result->GetTestPartResult(i);
    if (part.failed())
      std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "", part.line_number(),
                   part.message());
  }
}

void RealGameTest::fInFreshProgram(const std::function<void()>& body) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        body();
        TearDown();
        fTellFailures();
        std::fflush(nullptr);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "")
      << "the case's checks failed in its own run of the program (its output is above)";
}

MRV_GF::G_WINDOW_MANAGER* RealGameTest::fWindows() { return game::fGetWindowManager(); }

// A pass draws at most one frame, and a frame left undrawn as still sends
// nothing: what the device counted over the pass is that frame's. Until the
// loading task has handed over, the windows are the task's (it opens the
// title on its thread), so a busiest frame then is named the loading screen.
int RealGameTest::fPass() {
  MC_DEVICE* device = mcRENDERER != nullptr ? mcRENDERER->fGetDevice() : nullptr;
  const long before = device != nullptr ? device->fGetCounts().draws : 0;
  const int result = mcGAME->fFrame();
  device = mcRENDERER != nullptr ? mcRENDERER->fGetDevice() : nullptr;
  const long draws = device != nullptr ? device->fGetCounts().draws - before : 0;
  if (draws > mBusiest.draws) {
    mBusiest = {draws, !game::fIsLoadingFinished() ? std::string("the loading screen")
                       : fWindows() != nullptr     ? fShownNames()
                                                   : std::string()};
  }
  return result;
}

const BusiestFrame& RealGameTest::fBusiestFrame() { return mBusiest; }

void RealGameTest::fForgetBusiestFrame() { mBusiest = {}; }

bool RealGameTest::fRunUntil(const std::function<bool()>& until, int budget) {
  for (int frame = 0; frame < budget; ++frame) {
    if (fPass() != 1) return until();
    if (until()) return true;
  }
  return false;
}

bool RealGameTest::fPassUntil(const std::function<bool()>& condition, double seconds) {
  return fWaitUntil(
      [&condition] {
        fPass();
        return condition();
      },
      seconds);
}

void RealGameTest::fRunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) fPass();
}

float RealGameTest::fSecondsUntil(const std::function<bool()>& until, int budget) {
  float seconds = 0.0f;
  for (int frame = 0; frame < budget; ++frame) {
    if (until()) return seconds;
    if (fPass() != 1) break;
    seconds += gFrameStep.load();
  }
  return until() ? seconds : -1.0f;
}

void RealGameTest::fRunSeconds(float seconds) {
  float passed = 0.0f;
  for (int frame = 0; frame < 100000 && passed < seconds; ++frame) {
    if (fPass() != 1) return;
    passed += gFrameStep.load();
  }
}

bool RealGameTest::fIsIdleOn(const char* name) {
  if (!game::fIsLoadingFinished()) return false;
  const MRV_GF::G_WINDOW* window = fWindows()->fFind(name);
  return window != nullptr && window->fIsShown() && fNothingMoves();
}

bool RealGameTest::fNothingMoves() {
  const auto& stack = fWindows()->fGetShown();
  return std::none_of(stack.begin(), stack.end(), [](const MRV_GF::G_WINDOW* w) { return w->fIsBusy(); }) &&
         !fWindows()->fIsShown("Fade_Transition");
}

// A window may still glide to its place after it reports being open: wait
// until it and its controls stand still, as a player's eye does before aiming.
void RealGameTest::fSettleOn(const char* name, int budget) {
  ASSERT_TRUE(fRunUntil([name] { return fIsIdleOn(name); }, budget)) << name << " among " << fShownNames();
  WindowAtRest rest(*fWindows()->fFind(name));
  ASSERT_TRUE(fRunUntil([&rest] { return rest.fAfterPass(); }, budget)) << name << " never came to rest";
}

std::string RealGameTest::fShownNames() {
  std::string names;
  for (const MRV_GF::G_WINDOW* window : fWindows()->fGetShown())
    names += window->fGetName() + (window->fIsBusy() ? "(busy) " : " ");
  return names;
}

// Passes of the loop until its message pump has handed on every pushed event,
// and one more so the update that follows the input runs: a pass whose update
// is not yet due sleeps and pumps nothing, so one pass is not always enough,
// and a pump ends at a button change, leaving what came after it queued.
void RealGameTest::fDeliver() {
  const auto pending = [] {
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 ||
           fGetMessageQueue().fHasMessages();
  };
  for (int pass = 0; pass < 30 && pending(); ++pass) fPass();
  ASSERT_FALSE(pending()) << "the game took no input";
  fPass();
}

// The window's pixel under a logical point: full screen at the desktop's
// resolution draws the logical screen scaled and centred between bars.
MS_POINT2I RealGameTest::fWindowPoint(int x, int y) {
  if (mcWINDOW == nullptr || !mcWINDOW->fIsFullscreen() || !mcWINDOW->fIsDesktopResolution())
    return MS_POINT2I(x, y);
  const float scale = mcWINDOW->fGetLetterboxScale();
  const MS_VECTOR2 offset = mcWINDOW->fGetLetterboxOffset();
  return MS_POINT2I(static_cast<int>(static_cast<float>(x) * scale + offset.x + 0.5f),
                    static_cast<int>(static_cast<float>(y) * scale + offset.y + 0.5f));
}

void RealGameTest::fMoveTo(int x, int y) {
  const MS_POINT2I at = fWindowPoint(x, y);
  sdltest::fPushMotion(at.x, at.y);
  fDeliver();
}

void RealGameTest::fPressButton(bool down, int button, int x, int y) {
  const MS_POINT2I at = fWindowPoint(x, y);
  sdltest::fPushButton(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP,
                       button == 1 ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT, at.x, at.y);
  fDeliver();
}

void RealGameTest::fClickAt(int x, int y, int button) {
  fMoveTo(x - 3, y - 2);
  fMoveTo(x, y);
  fPressButton(true, button, x, y);
  fPressButton(false, button, x, y);
}

void RealGameTest::fDrag(int fromX, int fromY, int toX, int toY, int button) {
  fMoveTo(fromX, fromY);
  fPressButton(true, button, fromX, fromY);
  // Several moves on the way, as a real hand gives them.
  constexpr int kSteps = 4;
  for (int step = 1; step <= kSteps; ++step)
    fMoveTo(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
  fPressButton(false, button, toX, toY);
}

MS_VECTOR2 RealGameTest::fControlCentre(const char* window, int id) {
  const MRV_GF::G_WINDOW* shown = fWindows()->fFind(window);
  EXPECT_NE(shown, nullptr) << window;
  if (shown == nullptr) return MS_VECTOR2();
  const MC_GUI_OBJECT* control = shown->fGetGuiRoot()->fFindById(id);
  EXPECT_NE(control, nullptr) << window << " " << id;
  if (control == nullptr) return MS_VECTOR2();
  const MS_TRANSFORM3 at = control->fGetTransform()->fGetWorld();
  return MS_VECTOR2(at.position.x, at.position.y);
}

void RealGameTest::fClickControl(const char* window, int id) {
  const MS_VECTOR2 at = fControlCentre(window, id);
  fClickAt(static_cast<int>(at.x), static_cast<int>(at.y));
}

void RealGameTest::fClickTile(const MS_TRANSFORM3& tile) {
  const MS_TRANSFORM3 at = tile.fGetWorld();
  fClickAt(static_cast<int>(at.position.x), static_cast<int>(at.position.y));
}

void RealGameTest::fGoAwayAndBack(int windowEvent) {
  const auto away = static_cast<SDL_WindowEventID>(windowEvent);
  sdltest::fPushWindowEvent(away);
  fDeliver();
  sdltest::fPushWindowEvent(away == SDL_WINDOWEVENT_FOCUS_LOST ? SDL_WINDOWEVENT_FOCUS_GAINED
                            : away == SDL_WINDOWEVENT_HIDDEN   ? SDL_WINDOWEVENT_SHOWN
                                                               : SDL_WINDOWEVENT_RESTORED);
  fDeliver();
}

const char* fWayAwayName(int windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return "FocusLost";
    case SDL_WINDOWEVENT_HIDDEN:
      return "Hidden";
    default:
      return "Minimised";
  }
}

void RealGameTest::fPressKey(int scancode, const char* text) {
  sdltest::fPushKey(SDL_KEYDOWN, static_cast<SDL_Scancode>(scancode));
  if (text != nullptr) sdltest::fPushText(text);
  fDeliver();
  sdltest::fPushKey(SDL_KEYUP, static_cast<SDL_Scancode>(scancode));
  fDeliver();
}

void RealGameTest::fType(const std::string& text) {
  for (const char c : text) {
    const char typed[2] = {c, 0};
    const int lower = std::tolower(static_cast<unsigned char>(c));
    if (lower >= 'a' && lower <= 'z') {
      fPressKey(SDL_SCANCODE_A + (lower - 'a'), typed);
    } else if (c >= '1' && c <= '9') {
      fPressKey(SDL_SCANCODE_1 + (c - '1'), typed);
    } else if (c == '0') {
      fPressKey(SDL_SCANCODE_0, typed);
    } else {
      ADD_FAILURE() << "no key types '" << c << "'";
    }
  }
}

void RealGameTest::fShot(const std::string& name, const std::string& subfolder) {
  fPass();
  const GlPixels pixels = GlPixels::fRead(mcRENDERER->fGetDevice());
  ASSERT_GT(pixels.width, 0);
  fKeepPicture(name, pixels.width, pixels.height, pixels.argb, subfolder);
}
