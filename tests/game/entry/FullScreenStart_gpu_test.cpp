// The built game started by a player who chose full screen in Options (the
// setting kept in the player folder's "game.xml"), on a screen of the test's
// own under a window manager (JWM, and Openbox, which frames a window as it
// first maps it): from the making of its window to its title screen, the
// game's window is on the screen at the screen's size and place only, never
// first as a window in a frame with a title bar, with a sound device and
// without one (whose warning the player answers first).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/PngBytes.h"
#include "support/ProgramOnAScreen.h"
#include "support/WaitUntil.h"
#include "support/XvfbScreen.h"

namespace fs = std::filesystem;

namespace {

// The test's screen, which the full-screen game covers.
const XvfbScreen::sPlace kWholeScreen{0, 0, 1280, 1024};
// What the game clears to: on this screen, taller than 4:3, the bands above
// and below the picture show it.
constexpr std::uint32_t kClearColour = 0x444444;

struct sStart {
  const char* name;
  bool sound;
  XvfbScreen::eWindowManager windowManager;
};

void PrintTo(const sStart& start, std::ostream* out) { *out << start.name; }

const sStart kStarts[] = {
    {"JwmWithSound", true, XvfbScreen::eWindowManager::Jwm},
    {"JwmWithoutSound", false, XvfbScreen::eWindowManager::Jwm},
    {"OpenboxWithSound", true, XvfbScreen::eWindowManager::Openbox},
    {"OpenboxWithoutSound", false, XvfbScreen::eWindowManager::Openbox},
};

std::string fDescribe(const std::vector<XvfbScreen::sPlace>& places) {
  std::string text;
  for (const XvfbScreen::sPlace& place : places) {
    text += "[" + std::to_string(place.width) + "x" + std::to_string(place.height) + " at " +
            std::to_string(place.left) + "," + std::to_string(place.top) + "] ";
  }
  return text;
}

// The first frame drawn covers the screen: the band above the picture and
// the one below it show the clear colour from edge to edge.
bool fFullScreenFrameShown(const XvfbScreen::sPicture& shot) {
  if (shot.width != kWholeScreen.width || shot.height != kWholeScreen.height) return false;
  for (const int row : {0, shot.height - 1})
    for (const int column : {0, shot.width / 2, shot.width - 1})
      if (shot.rgb[static_cast<std::size_t>(row) * shot.width + column] != kClearColour) return false;
  return true;
}

// The frame a window manager put the window in; the window itself when it has none.
const XvfbScreen::sWindow* fFrameOf(const std::vector<XvfbScreen::sWindow>& windows,
                                    const XvfbScreen::sWindow& window) {
  if (window.parent == 0) return &window;
  const auto found = std::find_if(windows.begin(), windows.end(),
                                  [&](const XvfbScreen::sWindow& w) { return w.id == window.parent; });
  return found != windows.end() ? &*found : nullptr;
}

void fExpectOnlyWholeScreen(const std::vector<XvfbScreen::sPlace>& places, const std::string& what) {
  ASSERT_FALSE(places.empty()) << what << " was never on the screen";
  EXPECT_TRUE(std::all_of(places.begin(), places.end(),
                          [](const XvfbScreen::sPlace& place) { return place == kWholeScreen; }))
      << what << " was on the screen at " << fDescribe(places);
}

class FullScreenStartTest : public program::ProgramOnAScreenTest,
                            public ::testing::WithParamInterface<sStart> {
 protected:
  // The player's own settings, as Options saves them.
  void fChooseFullScreen() const {
    fs::create_directories(fUserFolder());
    std::ofstream(fUserFolder() / "game.xml") << "<game>\n\t<fullscreen value=\"true\" />\n</game>\n";
  }
  // Starts the game; without a sound device the player answers its warning.
  void fStart(pid_t& game) {
    if (GetParam().sound) {
      screen->fMark();
      game = fLaunch(onScreen, "stderr.txt");
      return;
    }
    ASSERT_NO_FATAL_FAILURE(fStartWithoutSound("stderr.txt", game));
    screen->fPressKey(box.id, "Return");
  }
  // The game's window among those made since the start; null before it is made.
  const XvfbScreen::sWindow* fGameWindow(const std::vector<XvfbScreen::sWindow>& windows, pid_t game) const {
    const auto found = std::find_if(windows.begin(), windows.end(), [game](const XvfbScreen::sWindow& w) {
      return w.pid == game && w.title == program::kGameTitle;
    });
    return found != windows.end() ? &*found : nullptr;
  }
};

TEST_P(FullScreenStartTest, TheGamesWindowIsOnTheScreenOnlyFullScreenFromItsMakingToItsTitleScreen) {
  ASSERT_EQ(screen->fStartWindowManager(folder, GetParam().windowManager), "");
  fChooseFullScreen();
  pid_t game = -1;
  ASSERT_NO_FATAL_FAILURE(fStart(game));
  XvfbScreen::sPicture shot;
  ASSERT_NO_FATAL_FAILURE(fAwait(
      game, "stderr.txt",
      [&] {
        const std::vector<XvfbScreen::sWindow> windows = screen->fWindows();
        const XvfbScreen::sWindow* window = fGameWindow(windows, game);
        if (window == nullptr || !window->viewable) return false;
        shot = screen->fPicture(0);
        return fFullScreenFrameShown(shot);
      },
      "the game's first frame over the whole screen"));
  fKeepPicture(std::string("full_screen_start_first_frame_") + GetParam().name, shot.width, shot.height,
               shot.rgb);
  ASSERT_NO_FATAL_FAILURE(fAwait(
      game, "stderr.txt", [&] { return fLoaded(game); }, "the title screen"));

  const std::vector<XvfbScreen::sWindow> windows = screen->fWindows();
  const XvfbScreen::sWindow* window = fGameWindow(windows, game);
  ASSERT_NE(window, nullptr) << program::fDescribe(windows);
  const XvfbScreen::sWindow* frame = fFrameOf(windows, *window);
  ASSERT_NE(frame, nullptr) << "the frame around the game's window was not seen made";
  EXPECT_NO_FATAL_FAILURE(fExpectOnlyWholeScreen(frame->placesShown, "the window manager's frame"));
  // Inside its frame, the window is seen whole unless the window manager
  // took it in before this test came to watch it.
  if (!window->followedLate) {
    EXPECT_NO_FATAL_FAILURE(fExpectOnlyWholeScreen(window->placesShown, "the window"));
  }
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(game, "stderr.txt"));
}

INSTANTIATE_TEST_SUITE_P(Starts, FullScreenStartTest, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<sStart>& info) { return info.param.name; });

}  // namespace
