// The game's icon, as a desktop shows it beside the game's windows in its
// task bar, its window switcher and its title bars: the built game started
// without a sound device on a screen of the test's own, under JWM with its
// task bar. The warning box carries the game's icon, and so does the game's
// window, given before the window first comes on the screen: each holds a
// picture of at least 16x16 that is not one flat colour. The task bar is
// kept as a picture, with the box and then with the game's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/PngBytes.h"
#include "support/ProgramOnAScreen.h"
#include "support/XvfbScreen.h"

namespace {

constexpr int kSmallestIcon = 16;
// JWM's task bar, along the screen's bottom.
constexpr int kTaskBarHeight = 32;

// A picture a window list can show: at least the smallest size, and more
// than one colour.
bool fHasAnIcon(const std::vector<XvfbScreen::sIcon>& icons) {
  return std::any_of(icons.begin(), icons.end(), [](const XvfbScreen::sIcon& icon) {
    return icon.width >= kSmallestIcon && icon.height >= kSmallestIcon &&
           std::adjacent_find(icon.argb.begin(), icon.argb.end(), std::not_equal_to<>()) != icon.argb.end();
  });
}

std::string fDescribe(const std::vector<XvfbScreen::sIcon>& icons) {
  std::string text = std::to_string(icons.size()) + " pictures:";
  for (const XvfbScreen::sIcon& icon : icons)
    text += " " + std::to_string(icon.width) + "x" + std::to_string(icon.height);
  return text;
}

class GameIconTest : public program::ProgramOnAScreenTest {
 protected:
  // The task bar as the screen shows it now, kept for a person to look at.
  void fKeepTaskBar(const std::string& name) {
    const XvfbScreen::sPicture shot = screen->fPicture(0);
    ASSERT_GE(shot.height, kTaskBarHeight);
    const auto bar = shot.rgb.begin() + static_cast<long>(shot.height - kTaskBarHeight) * shot.width;
    fKeepPicture(name, shot.width, kTaskBarHeight, std::vector<std::uint32_t>(bar, shot.rgb.end()));
  }
};

TEST_F(GameIconTest, TheWarningBoxAndTheGamesWindowCarryTheGamesIcon) {
  ASSERT_EQ(screen->fStartWindowManager(folder, XvfbScreen::eWindowManager::JwmWithTaskBar), "");
  pid_t game = -1;
  ASSERT_NO_FATAL_FAILURE(fStartWithoutSound("stderr.txt", game));
  // The box is named and given its icon once the window system has made it.
  ASSERT_NO_FATAL_FAILURE(fAwait(
      game, "stderr.txt", [&] { return fHasAnIcon(screen->fIcons(box.id)); }, "the warning's icon"));
  ASSERT_NO_FATAL_FAILURE(fKeepTaskBar("game_icon_task_bar_warning"));
  screen->fPressKey(box.id, "Return");
  ASSERT_NO_FATAL_FAILURE(fAwait(
      game, "stderr.txt", [&] { return fLoaded(game); }, "the title screen"));

  const std::vector<XvfbScreen::sWindow> windows = screen->fWindows();
  const auto window = std::find_if(windows.begin(), windows.end(), [game](const XvfbScreen::sWindow& w) {
    return w.pid == game && w.title == program::kGameTitle && !w.gone;
  });
  ASSERT_NE(window, windows.end()) << program::fDescribe(windows);
  const std::vector<XvfbScreen::sIcon> icons = screen->fIcons(window->id);
  EXPECT_TRUE(fHasAnIcon(icons)) << fDescribe(icons);
  EXPECT_EQ(window->iconsGivenShown, 0) << "the icon came only once the window was on the screen";
  ASSERT_NO_FATAL_FAILURE(fKeepTaskBar("game_icon_task_bar_game"));
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(game, "stderr.txt"));
}

}  // namespace
