#include "game/app/AppCallbacks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "support/ServiceTestFiles.h"

namespace fs = std::filesystem;

// Without a display the game's entry stores its handlers, fails to start and
// says so with the failed status.
TEST(GameEntry, ReportsAFailedStart) {
  const fs::path folder = fMakeServiceTestFolder("nonogram-entry");
  fs::current_path(folder);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  MRV::mcGAME = MRV::MC_GAME::fGetGame();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(game::fGameEntry(nullptr, nullptr), MRV::RC_EXIT_FAILED);
  ::testing::internal::GetCapturedStderr();
  EXPECT_NE(MRV::DLG_ON_CLOSE, nullptr);  // the game's handlers were stored
  EXPECT_NE(MRV::DLG_ON_ACTIVATE, nullptr);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(folder);
}
