#include "engine/SERVICE/MC_GAME.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/SERVICE/MC_ENTRY_POINT.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_MESSAGE_QUEUE.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_SYSTEM.h"
#include "engine/platform/MR_VIDEO.h"
#include "support/DelegateRecorder.h"
#include "support/SdlEventPush.h"
#include "support/ServiceTestFiles.h"

using namespace MRV;
namespace fs = std::filesystem;

namespace {

// A hand-driven millisecond clock; sleeping moves it on.
unsigned gNowMs = 5000;
std::vector<int> gSleeps;

unsigned fFakeNow() { return gNowMs; }
void fFakeSleep(int ms) {
  gSleeps.push_back(ms);
  gNowMs += static_cast<unsigned>(ms);
}

// The service on a hand-driven clock, started in a folder of its own. The
// service is one per process: each case starts it afresh, its file system in
// the case's folder and on the clock, and releases what it started, whatever
// ran before.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fMakeServiceTestFolder("nonogram-game");
    fs::current_path(folder);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    gNowMs = 5000;
    gSleeps.clear();
    fSetClockSource(fFakeNow);
    fSetSleepFunction(fFakeSleep);
    game = MC_GAME::fGetGame();
    fRestartFileSystem(folder.string());
    game->fReset();
    mcGAME = game;
    gFrameStep = 0.0f;
    fGetMessageQueue().fClear();
  }
  void TearDown() override {
    game->fRelease();
    fSetClockSource(nullptr);
    fSetSleepFunction(nullptr);
    fs::remove_all(folder);
  }

  fs::path folder;
  MC_GAME* game = nullptr;
};

TEST_F(GameTest, ServiceStartsWithItsDefaultsAndTheFileSystem) {
  EXPECT_EQ(MC_GAME::fGetGame(), game);
  EXPECT_EQ(game->windowSize, MS_POINT2I(1024, 768));
  EXPECT_EQ(game->targetDrawRate, 60);
  EXPECT_EQ(game->targetUpdateRate, 0);
  EXPECT_EQ(game->gameName, "Morvane Game");
  EXPECT_EQ(game->companyName, "Morvane");
  EXPECT_FALSE(game->running);
  EXPECT_NE(mcFILESYSTEM, nullptr);
  EXPECT_EQ(mcFILESYSTEM, fGetFileSystem());
  EXPECT_TRUE(fs::is_directory(folder / "Resources"));
  EXPECT_EQ(mcINPUT, nullptr);
  EXPECT_EQ(mcWINDOW, nullptr);
}

TEST_F(GameTest, UpdateLimiterSleepsOutTheRestOfEachStep) {
  game->fSetUpdateRate(60);
  // (clock before the call, result, sleep asked for or -1 for none)
  const struct {
    unsigned now;
    bool runs;
    int sleep;
  } steps[] = {
      {5000, false, 16},  // due 1/60 s, nothing accumulated yet
      {5016, false, 0},   // 16 ms of 16.67: a remainder below 1 ms sleeps 0 and asks again
      {5017, true, -1},
  };
  for (const auto& step : steps) {
    gNowMs = step.now;
    gSleeps.clear();
    EXPECT_EQ(game->fUpdateLimiter(), step.runs) << step.now;
    if (step.sleep < 0) {
      EXPECT_TRUE(gSleeps.empty()) << step.now;
    } else {
      EXPECT_EQ(gSleeps, std::vector<int>{step.sleep}) << step.now;
    }
  }
}

TEST_F(GameTest, EachUpdateWaitsForItsShareOfTheSecondAndTheRateIsMeasured) {
  DelegateRecorder recorder;
  std::vector<unsigned> updateTimes;
  recorder.onCall = [&](const std::string& slot) {
    if (slot == "update") {
      updateTimes.push_back(gNowMs - 5000);
    }
  };
  game->fSetUpdateRate(60);
  for (int pass = 0; pass < 400 && updateTimes.size() < 61; ++pass) {
    const unsigned before = gNowMs;
    game->fUpdateStep();
    if (gNowMs == before) {
      ++gNowMs;  // time passes between passes even when nothing slept
    }
  }
  ASSERT_EQ(updateTimes.size(), 61u);
  for (size_t n = 1; n <= 60; ++n) {
    const double due = 1000.0 * static_cast<double>(n) / 60.0;
    EXPECT_GE(updateTimes[n - 1] + 1.0, due) << n;  // float sums may land a hair early
    EXPECT_LE(updateTimes[n - 1], due + 2.0) << n;
  }
  EXPECT_EQ(game->updateRate, 60);
  EXPECT_EQ(game->fGetUpdateCounter(), 1);  // the count restarted with the new second
}

TEST_F(GameTest, UnlimitedUpdateRateNeverSleeps) {
  DelegateRecorder recorder;
  game->fSetUpdateRate(0);
  for (int pass = 0; pass < 5; ++pass) {
    game->fUpdateStep();
  }
  EXPECT_EQ(recorder.fCount("update"), 5);
  EXPECT_TRUE(gSleeps.empty());
}

TEST_F(GameTest, DrawLimiterSkipsUntilTheFrameIsDue) {
  game->fSetDrawRate(60);
  gFrameStep = 0.01f;
  EXPECT_FALSE(game->fDrawLimiter());  // 0.01 of 1/60
  EXPECT_TRUE(game->fDrawLimiter());   // 0.02
  EXPECT_FLOAT_EQ(game->fGetDrawAccumulator(), 0.02f);
  game->fSetDrawRate(0);
  EXPECT_FLOAT_EQ(game->fGetDrawAccumulator(), 0.0f);
  gFrameStep = 0.0f;
  EXPECT_TRUE(game->fDrawLimiter());
  EXPECT_TRUE(gSleeps.empty());  // drawing never sleeps
}

// Game time advances by the updates' steps only: a pass whose update slept
// shows its draw handler a step of 0, so time spent in draws adds up to the
// wall clock instead of counting the last step twice.
// The time past a full second carries into the next one, so the schedule
// does not slip a little every second; a stall of a frame or more (or no
// rate at all) starts the second afresh.
TEST_F(GameTest, TheTimePastEachSecondCarriesOverUnlessItIsAStall) {
  struct {
    float accumulator;
    int rate;
    float kept;
  } cases[] = {{1.004f, 60, 0.004f}, {1.0f, 60, 0.0f}, {1.016f, 60, 0.016f},
               {1.017f, 60, 0.0f},   {4.2f, 60, 0.0f}, {1.004f, 0, 0.0f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(MC_GAME::fCarryIntoNextSecond(c.accumulator, c.rate), c.kept, 1e-5f)
        << c.accumulator << " " << c.rate;
  }
  // A draw is due when its steps, counted in whole milliseconds, fall short
  // of its moment by less than one.
  game->fSetDrawRate(60);
  gFrameStep = 0.015f;
  EXPECT_FALSE(game->fDrawLimiter()) << "15 ms of a 16.7 ms frame";
  gFrameStep = 0.001f;
  EXPECT_TRUE(game->fDrawLimiter()) << "16 ms of a 16.7 ms frame";
  gFrameStep = 0.0f;
  game->fSetDrawRate(0);
}

TEST_F(GameTest, APassWhoseUpdateSleptGivesItsDrawNoStep) {
  DelegateRecorder recorder;
  game->fSetUpdateRate(60);
  game->running = true;
  gFrameStep = 0.02f;
  EXPECT_EQ(game->fFrame(), RC_OK);
  EXPECT_EQ(recorder.fCount("update"), 0);
  EXPECT_EQ(gSleeps, std::vector<int>{16});
  EXPECT_FLOAT_EQ(gFrameStep.load(), 0.0f);
  EXPECT_FLOAT_EQ(game->fGetDrawAccumulator(), 0.0f);
  EXPECT_EQ(game->fFrame(), RC_OK);
  EXPECT_FLOAT_EQ(game->fGetDrawAccumulator(), 0.0f);
}

TEST_F(GameTest, ClosingDuringThePumpEndsThePassBeforeItsDraw) {
  DelegateRecorder recorder;
  recorder.onCall = [&](const std::string& slot) {
    if (slot == "close") {
      game->running = false;
    }
  };
  game->fSetUpdateRate(0);
  game->running = true;
  gFrameStep = 1.0f;
  ASSERT_TRUE(fInitVideo());
  ASSERT_NO_FATAL_FAILURE(sdltest::fPushQuit());
  EXPECT_EQ(game->fFrame(), RC_HANDLED);
  EXPECT_EQ(recorder.fSlots(), (std::vector<std::string>{"update", "close"}));
  EXPECT_FLOAT_EQ(game->fGetDrawAccumulator(), 0.0f);  // the draw step never ran
  EXPECT_EQ(game->fFrame(), RC_HANDLED);
  EXPECT_EQ(recorder.fCount("update"), 1);
}

TEST_F(GameTest, RunWithoutEngineServicesStartsNothing) {
  DelegateRecorder recorder;
  game->fRun();
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_FALSE(game->running);
  EXPECT_EQ(game->fGetSoundThread(), nullptr);
}

TEST_F(GameTest, DisplayModeIsAppliedOnlyWhenItChanges) {
  MC_WINDOW window;
  mcWINDOW = &window;
  gDesktopWidth = 1920;
  gDesktopHeight = 1080;
  game->fSetDisplayMode(1024, 768, false, false);
  EXPECT_FALSE(window.fIsFullscreen());
  EXPECT_FLOAT_EQ(window.fGetLetterboxScale(), 1.0f);  // unchanged values: the window was not touched
  const struct {
    int width, height;
    bool fullscreen, desktopResolution;
  } modes[] = {
      {1024, 768, true, false}, {1024, 768, true, true}, {800, 600, true, true}, {800, 600, false, true}};
  for (const auto& mode : modes) {
    game->fSetDisplayMode(mode.width, mode.height, mode.fullscreen, mode.desktopResolution);
    EXPECT_EQ(window.fGetWidth(), mode.width);
    EXPECT_EQ(window.fIsFullscreen(), mode.fullscreen);
    EXPECT_EQ(window.fIsDesktopResolution(), mode.desktopResolution);
    EXPECT_EQ(game->windowSize, MS_POINT2I(mode.width, mode.height));
  }
  mcWINDOW = nullptr;
}

TEST_F(GameTest, SettingsFileIsWrittenWithSignatureAndReadBack) {
  EXPECT_EQ(game->fGetSettingsPath(), (folder / "data/Morvane/Morvane Game/config.xml").string());
  game->windowSize = MS_POINT2I(800, 600);
  ASSERT_TRUE(game->fSaveSettings());
  const std::string text = fReadServiceTestFile(game->fGetSettingsPath());
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<morvane_settings ", 0), 0u) << text;
  EXPECT_NE(text.find("game_name=\"Morvane Game\""), std::string::npos);
  EXPECT_NE(text.find("company_name=\"Morvane\""), std::string::npos);
  game->windowSize = MS_POINT2I(1, 1);
  ASSERT_TRUE(game->fLoadSettings());
  EXPECT_EQ(game->windowSize, MS_POINT2I(800, 600));
}

TEST_F(GameTest, MissingSettingsAreSavedFirstAndMissingAttributesReadEmpty) {
  ASSERT_TRUE(game->fLoadSettings());
  EXPECT_TRUE(fs::exists(game->fGetSettingsPath()));
  EXPECT_EQ(game->gameName, "Morvane Game");
  std::ofstream(game->fGetSettingsPath()) << "<morvane_settings resolution=\"640 480\"/>";
  ASSERT_TRUE(game->fLoadSettings());
  EXPECT_EQ(game->gameName, "");
  EXPECT_EQ(game->companyName, "");
  EXPECT_EQ(game->windowSize, MS_POINT2I(640, 480));
}

TEST_F(GameTest, NamesThatWouldLeaveTheSettingsFolderAreRefused) {
  for (const char* name : {"..", "a/b", "../x", ""}) {
    game->fSetCompanyName(name);
    EXPECT_FALSE(game->fSaveSettings()) << name;
    EXPECT_FALSE(game->fLoadSettings()) << name;
  }
  EXPECT_FALSE(fs::exists(folder / "x"));
}

TEST_F(GameTest, WithoutADisplayStartUpFailsWithAMessage) {
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  DelegateRecorder recorder;
  ::testing::internal::CaptureStderr();
  EXPECT_LT(game->fInit(""), 0);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("No display"), std::string::npos) << error;
  EXPECT_EQ(recorder.fCount("init"), 0);
  EXPECT_EQ(mcWINDOW, nullptr);
}

TEST(EntryPoint, MainRunsTheRegisteredEntry) {
  // This test program has no registration object of its own.
  EXPECT_EQ(fRunEntry(), RC_NO_DELEGATE);
  const MC_ENTRY_POINT entry([](void*, void*) { return 42; }, "", "");
  EXPECT_EQ(fRunEntry(), 42);
  EXPECT_NE(DLG_ON_CLOSE, nullptr);
}

TEST(EntryPoint, DefaultCloseEndsTheProcessWithTheFailedStatus) {
  EXPECT_EXIT(fDefaultClose(nullptr, nullptr), ::testing::ExitedWithCode(1), "");
}

}  // namespace
