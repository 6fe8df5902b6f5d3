// The name box of a new player on a real X screen of the test's own (Xvfb),
// typed on through the server's own input while the keyboard's mapping
// changes as a remapping tool changes it (xdotool types a letter the
// keyboard lacks by mapping a spare key to it for the moment of its press):
// each press types the letter its key had when it was pressed, however the
// key is mapped when the game reads the press at its next frame. The picture
// of the name typed is kept in the build folder ("screens/").
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MC_X11_WINDOW_EVENTS.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/screens/PZ_WINDOW_TITLE.h"
#include "tests/support/RealGameTest.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XvfbScreen.h"

using namespace MRV;

namespace {

// What happens to the spare key.
enum class eStep {
  MAP,            // given the symbol (none for null), then the game's watch of the mapping has heard it
  PRESS,          // pressed and let go
  SHIFTED_PRESS,  // pressed and let go with Shift held around it
  MAP_AND_PRESS,  // given the symbol and pressed in one go, then the watch has heard the change
};

struct sStep {
  eStep step;
  const char* symbol = nullptr;
};

struct sRemapped {
  const char* name;
  const char* before;  // typed on the keyboard's own keys, and read by the game
  // Then, all between two of the game's frames: the spare key's changes
  // and presses, and more typed on the keyboard's own keys.
  std::vector<sStep> steps;
  const char* after;
  const wchar_t* typed;  // the name in the box once the game has read it all
};

void PrintTo(const sRemapped& row, std::ostream* out) { *out << row.name; }

class TheLetterOfAPress : public RealGameTest, public ::testing::WithParamInterface<sRemapped> {
 protected:
  static MRV_GF::G_WINDOW_EDITBOX* fEntry() {
    return dynamic_cast<MRV_GF::G_WINDOW_EDITBOX*>(fWindows()->fFind("Players_EditBox"));
  }
  static std::wstring fName() { return fEntry() != nullptr ? fEntry()->fGetText() : L"(no name box)"; }
  static bool fFocused() {
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(mcWINDOW->fGetHandle())) & SDL_WINDOW_INPUT_FOCUS) !=
           0;
  }

  // The game on the screen with the keyboard's focus, a new player's name
  // box open: Options, clicked with no player yet, asks for a name first.
  void fOpenTheNameBox(XvfbScreen& screen) {
    setenv("DISPLAY", screen.fDisplayName().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_NO_FATAL_FAILURE(fStart());
    mWindow = screen.fFindWindow(getpid(), mcWINDOW->fGetTitle());
    ASSERT_NE(mWindow, 0u) << "the game's window is not on the screen";
    screen.fFocus(mWindow);
    ASSERT_TRUE(fPassUntil(fFocused)) << "the game never had the keyboard's focus";
    const MS_VECTOR2 options = fControlCentre("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
    screen.fMovePointer(mWindow, static_cast<int>(options.x), static_cast<int>(options.y));
    screen.fSetButton(1, true);
    screen.fSetButton(1, false);
    ASSERT_TRUE(fPassUntil([] { return fIsIdleOn("Players_EditBox"); })) << "shown: " << fShownNames();
  }

  // The game's own watch of the keyboard's mapping has heard the key take
  // the symbol (the server fills the key's other places in from it): a
  // tool that maps a key for a press gives the server that long between the
  // change and its undoing.
  static bool fWatchHeard(int keycode, const char* symbol) {
    const auto expected = static_cast<std::uint32_t>(XStringToKeysym(symbol));
    return fWaitUntil(
        [&] {
          const std::vector<std::uint32_t> now =
              fGetX11WindowEvents().fKeySymbolsNow(static_cast<std::uint8_t>(keycode));
          return !now.empty() && now.front() == expected;
        },
        60.0);
  }

  static void fTake(XvfbScreen& screen, int spare, const sStep& step) {
    if (step.step == eStep::PRESS || step.step == eStep::SHIFTED_PRESS) {
      screen.fTypeKey(spare, step.step == eStep::SHIFTED_PRESS);
      return;
    }
    if (step.step == eStep::MAP_AND_PRESS) {
      screen.fMapAndTypeKey(spare, step.symbol);
    } else {
      screen.fMapKey(spare, step.symbol);
    }
    if (step.symbol != nullptr) {
      EXPECT_TRUE(fWatchHeard(spare, step.symbol))
          << "the key's change to " << step.symbol << " went unheard";
    }
  }

  unsigned long mWindow = 0;
};

TEST_P(TheLetterOfAPress, IsTheLetterItsKeyHadThen) {
  const sRemapped& row = GetParam();
  fInFreshProgram([this, &row] {
    XvfbScreen screen;
    ASSERT_EQ(screen.fProblem(), "");
    ASSERT_NO_FATAL_FAILURE(fOpenTheNameBox(screen));
    const int spare = screen.fSpareKey();
    ASSERT_NE(spare, 0) << "every key of the keyboard has a symbol";

    screen.fTypeText(row.before);
    const std::wstring before(row.before, row.before + std::string(row.before).size());
    ASSERT_TRUE(fPassUntil([&before] { return fName() == before; }, 30.0));
    for (const sStep& step : row.steps) fTake(screen, spare, step);
    screen.fTypeText(row.after);
    fPassUntil([&row] { return fName() == row.typed; }, 30.0);
    EXPECT_EQ(fName(), row.typed);
    fShot(std::string("remapped_key_") + row.name);
    TearDown();
  });
}

INSTANTIATE_TEST_SUITE_P(
    Presses, TheLetterOfAPress,
    ::testing::Values(
        // As `xdotool key eacute` types it: the key mapped, pressed, and mapped back.
        sRemapped{"MappedForItsPressOnly",
                  "Bo Ren",
                  {{eStep::MAP, "eacute"}, {eStep::PRESS}, {eStep::MAP}},
                  "e",
                  L"Bo Ren\u00e9e"},
        // The same with the press taken in before the game's watch heard of the change.
        sRemapped{"PressedAsItWasMapped",
                  "Bo Ren",
                  {{eStep::MAP_AND_PRESS, "eacute"}, {eStep::MAP}},
                  "e",
                  L"Bo Ren\u00e9e"},
        // With Shift held, read in the same frame as the Shift's press, which types nothing.
        sRemapped{"MappedForAPressWithShift",
                  "Bo ",
                  {{eStep::MAP, "eacute"}, {eStep::SHIFTED_PRESS}, {eStep::MAP}},
                  "mile",
                  L"Bo \u00c9mile"},
        // A layout switch, or a remapping left as it is, between two presses of a frame.
        sRemapped{"RemappedBetweenTwoPresses",
                  "Bo",
                  {{eStep::MAP, "x"}, {eStep::PRESS}, {eStep::MAP, "y"}, {eStep::PRESS}},
                  "",
                  L"Boxy"}),
    [](const ::testing::TestParamInfo<sRemapped>& row) { return row.param.name; });

}  // namespace
