// The service with the real window, device, sound system and repository on
// the offscreen driver, its frame loop driven by a hand-driven clock.
#include "engine/SERVICE/MC_GAME.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/MC_RANDOM.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/platform/MC_GL_DEVICE.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_MESSAGE_QUEUE.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_SYSTEM.h"
#include "engine/platform/MS_THREAD.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/sound/MC_SOUND.h"
#include "engine/sound/MC_SOUND_SYSTEM.h"
#include "support/DelegateRecorder.h"
#include "support/GlTestContext.h"
#include "support/ProcessLimit.h"
#include "support/SdlEventPush.h"
#include "support/ServiceTestFiles.h"

using namespace MRV;
namespace fs = std::filesystem;

namespace {

unsigned gNowMs = 1000;
unsigned fFakeNow() { return gNowMs; }
void fFakeSleep(int ms) { gNowMs += static_cast<unsigned>(ms) + (ms == 0 ? 1u : 0u); }

class GameGpuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fMakeServiceTestFolder("nonogram-run");
    fs::current_path(folder);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("NONOGRAM_HEADLESS", "1", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("ALSOFT_CONF", "/dev/null", 1);
    gNowMs = 1000;
    fSetClockSource(fFakeNow);
    fSetSleepFunction(fFakeSleep);
    game = MC_GAME::fGetGame();
    fRestartFileSystem(folder.string());
    game->fReset();
    mcGAME = game;
    gFrameStep = 0.0f;
  }
  // The service is one per process: what a case started goes with it.
  void TearDown() override {
    game->fRelease();
    fSetClockSource(nullptr);
    fSetSleepFunction(nullptr);
    fs::remove_all(folder);
  }

  // Start-up as the game does it: 60 updates and draws, largest step 1/30 s.
  void fInitAt60() {
    ASSERT_EQ(game->fInit(""), 1);
    game->fSetUpdateRate(60);
    game->fSetDrawRate(60);
    mcTIMER->largestStep = 1.0f / 30.0f;
    fGetMessageQueue().fClear();
  }

  fs::path folder;
  MC_GAME* game = nullptr;
};

TEST_F(GameGpuTest, InitCreatesTheEngineServicesAndAnswersWithTheGamesInit) {
  DelegateRecorder recorder;
  recorder.initResult = 7;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(game->fInit("Nonogram"), 7);
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find("Warning"), std::string::npos);
  EXPECT_EQ(recorder.fSlots(), std::vector<std::string>{"init"});
  ASSERT_NE(mcWINDOW, nullptr);
  EXPECT_NE(mcWINDOW->fGetHandle(), nullptr);
  EXPECT_EQ(mcWINDOW->fGetTitle(), "Nonogram");
  EXPECT_EQ(game->gameName, "Nonogram");
  EXPECT_EQ(mcWINDOW->fGetWidth(), 1024);
  EXPECT_EQ(game->desktopSize, fGetDesktopSize());
  EXPECT_NE(mcINPUT, nullptr);
  ASSERT_NE(mcRENDERER, nullptr);
  EXPECT_NE(mcRENDERER->fGetDevice(), nullptr);
  ASSERT_NE(mcTIMER, nullptr);
  EXPECT_EQ(mcTIMER->output, &gFrameStep);
  ASSERT_NE(mcRANDOM, nullptr);
  EXPECT_EQ(mcRANDOM->fGetState(), 0u);
  ASSERT_NE(mcSOUND, nullptr);
  EXPECT_TRUE(mcSOUND->fIsOpen());
  EXPECT_NE(mcREPOSITORY, nullptr);
  EXPECT_NE(DLG_RELEASE_RESOURCE, nullptr);
  ASSERT_NE(DLG_FRAME, nullptr);
  EXPECT_EQ(game->fRelease(), 1);
  EXPECT_EQ(mcINPUT, nullptr);
  EXPECT_EQ(mcRENDERER, nullptr);
  EXPECT_EQ(mcSOUND, nullptr);
  EXPECT_EQ(DLG_FRAME, nullptr);
}

TEST_F(GameGpuTest, WithoutAnInitHandlerStartUpAnswersNoDelegate) {
  EXPECT_EQ(game->fInit(""), RC_NO_DELEGATE);
}

// OpenAL chooses its backends once per process, at the first device any case
// opens: the start without a sound device runs in a process of its own.
TEST_F(GameGpuTest, NoSoundDeviceWarnsAndStartsSilently) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "wave", 1);  // the wave backend without a file opens nothing
        DelegateRecorder recorder;
        const bool started = game->fInit("") == 1;
        std::exit(started && !mcSOUND->fIsOpen() && recorder.fCount("init") == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "Warning: No sound device has been detected. The game will continue without audio.");
}

// At the limit of processes the sound thread cannot start and the frames do
// its work: a sound that has played out on the device is seen to stop.
// Runs in a process of its own, which takes the limit once the device plays.
TEST_F(GameGpuTest, WithoutItsSoundThreadTheFramesUpdateTheSounds) {
  if (!fCanTakeAnotherUser()) GTEST_SKIP() << "only the super-user can run a process at the limit here";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        DelegateRecorder recorder;
        const std::string tone =
            fReadServiceTestFile(fs::path(NONOGRAM_BINARY_DIR) / "test-data/sound/tone_stereo_100ms.ogg");
        if (game->fInit("") != 1 || !mcSOUND->fIsOpen()) std::_Exit(2);
        game->fSetUpdateRate(60);
        game->fSetDrawRate(60);
        MC_SOUND* sound = mcSOUND->fCreateSound(tone.data(), static_cast<long>(tone.size()), 1, true);
        if (sound == nullptr || !sound->fStart() || !fTakeProcessLimitHere(0)) std::_Exit(3);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // The frames run on the hand-driven clock, as fast as they can.
        recorder.onCall = [&](const std::string& slot) {
          recorder.calls.clear();
          if (slot == "draw" && (!sound->fGetPlaying() || std::chrono::steady_clock::now() > deadline))
            game->running = false;
        };
        game->fRun();
        std::_Exit(!fThreadStarted(game->fGetSoundThread()) && !sound->fGetPlaying() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(GameGpuTest, LoopRunsUntilCloseThenExitsOnceAndStopsTheSoundThread) {
  DelegateRecorder recorder;
  fInitAt60();
  recorder.calls.clear();
  std::vector<float> drawSteps;
  recorder.onCall = [&](const std::string& slot) {
    if (slot == "draw") {
      drawSteps.push_back(gFrameStep.load());
      if (drawSteps.size() == 5) {
        sdltest::fPushQuit();
      }
    } else if (slot == "close") {
      game->running = false;
    }
  };
  game->fRun();
  const std::vector<std::string> slots = recorder.fSlots();
  ASSERT_FALSE(slots.empty());
  EXPECT_EQ(slots.front(), "start");
  EXPECT_EQ(slots.back(), "exit");
  EXPECT_EQ(recorder.fCount("exit"), 1);
  EXPECT_EQ(recorder.fCount("close"), 1);
  // Passes whose update slept still draw; the quit is seen by the next executed
  // update, and nothing is drawn after it: that pass ended before its draw.
  EXPECT_GE(drawSteps.size(), 5u);
  const auto close = std::find(slots.begin(), slots.end(), "close");
  EXPECT_EQ(std::find(close, slots.end(), "draw"), slots.end());
  // The first frame shows the start at once (its step may be 0); every
  // later one moves the game on.
  for (size_t i = 0; i < drawSteps.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(drawSteps[i], 0.0f) << i;
    }
    EXPECT_LE(drawSteps[i], 1.0f / 30.0f) << i;
  }
  EXPECT_FALSE(game->running);
  EXPECT_EQ(fGetThreadExitCode(game->fGetSoundThread()), 0);  // stopped and waited for
  EXPECT_EQ(game->fGetDrawCounter(), static_cast<int>(drawSteps.size()));
}

// The first pass draws at once, without waiting for its share of the
// second; the passes after it keep the 60 Hz schedule, the first counted in it.
TEST_F(GameGpuTest, TheFirstFrameIsDrawnAtOnceAndTheScheduleFollows) {
  DelegateRecorder recorder;
  fInitAt60();
  game->running = true;
  const unsigned start = gNowMs;
  ASSERT_EQ(game->fFrame(), RC_OK);
  EXPECT_EQ(recorder.fCount("draw"), 1);
  EXPECT_EQ(gNowMs, start) << "nothing waited before the first frame";
  while (recorder.fCount("draw") < 3) ASSERT_EQ(game->fFrame(), RC_OK);
  EXPECT_GE(gNowMs - start, 33u) << "the next two frames keep the schedule";
  EXPECT_LE(gNowMs - start, 36u);
}

TEST_F(GameGpuTest, ALostDeviceSkipsDrawsWithoutCountingThem) {
  DelegateRecorder recorder;
  fInitAt60();
  game->fSetDrawRate(0);
  game->fDrawStep();
  EXPECT_EQ(recorder.fCount("draw"), 1);
  mcRENDERER->fGetDevice()->fSimulateDeviceLost();
  game->fDrawStep();  // lost: the frame does not begin
  game->fDrawStep();  // reset now: -110, still no frame
  EXPECT_EQ(recorder.fCount("draw"), 1);
  EXPECT_EQ(game->fGetDrawCounter(), 1);
  game->fDrawStep();
  EXPECT_EQ(recorder.fCount("draw"), 2);
  EXPECT_EQ(game->fGetDrawCounter(), 2);
}

TEST_F(GameGpuTest, MeasuredDrawRateCountsTheDrawsOfOneSecond) {
  DelegateRecorder recorder;
  fInitAt60();
  game->fSetUpdateRate(0);
  game->running = true;
  // Every pass advances the clock by 10 ms: 100 updates a second, at most 60 draws.
  for (int pass = 0; pass < 90; ++pass) {
    gNowMs += 10;
    ASSERT_EQ(game->fFrame(), RC_OK);
  }
  EXPECT_EQ(game->drawRate, 0);  // measured only once a full second has accumulated
  EXPECT_EQ(game->updateRate, 0);
  for (int pass = 0; pass < 60; ++pass) {
    gNowMs += 10;
    ASSERT_EQ(game->fFrame(), RC_OK);
  }
  EXPECT_GE(game->drawRate, 59);
  EXPECT_LE(game->drawRate, 61);
  EXPECT_GE(game->updateRate, 99);
  EXPECT_LE(game->updateRate, 101);
  // 1.5 s at 60 draws a second after the first one (drawn at once), give or
  // take the rounding of the float sums.
  EXPECT_GE(recorder.fCount("draw"), 89);
  EXPECT_LE(recorder.fCount("draw"), 91);
}

}  // namespace
