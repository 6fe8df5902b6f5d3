// The real message pump fed with pushed platform events.
#include "engine/platform/MC_MESSAGE_QUEUE.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_SYSTEM.h"
#include "engine/platform/MR_VIDEO.h"
#include "engine/platform/MR_VIRTUAL_KEYS.h"
#include "support/DelegateRecorder.h"
#include "support/SdlEventPush.h"
#include "support/SignalsAsFromATerminal.h"

using namespace MRV;
using namespace sdltest;

namespace {

bool fNeverMinimised(uint32_t) { return false; }
bool fAlwaysMinimised(uint32_t) { return true; }

bool fShownWithFocus(uint32_t) { return true; }

// What SDL holds of the buttons and what the pointer device shows, as a case
// sets them; how often the queue asked the device.
struct FakePointer {
  static inline uint32_t held = 0;
  static inline MC_MESSAGE_QUEUE::MS_POINTER_DEVICE device;
  static inline int asks = 0;
  static uint32_t fHeld() { return held; }
  static MC_MESSAGE_QUEUE::MS_POINTER_DEVICE fDevice() {
    ++asks;
    return device;
  }
};

class PumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fInitVideo());
    fGetMessageQueue().fClear();
    fGetMessageQueue().fSetMinimisedQuery(fNeverMinimised);
  }
  void TearDown() override {
    fGetMessageQueue().fSetPointerQueries(nullptr, nullptr);
    fGetMessageQueue().fSetShownWithFocusQuery(nullptr);
  }

  // Each call to the pump is one frame's pump.
  void fPump(MC_WINDOW* window = nullptr) { fPumpMessages(&input, window); }

  std::vector<intptr_t> fArguments(const std::string& slot) const {
    std::vector<intptr_t> arguments;
    for (const auto& call : recorder.calls) {
      if (call.slot == slot) {
        arguments.push_back(call.argument);
      }
    }
    return arguments;
  }

  // Collects the input's text as each key-down handler sees it.
  const std::vector<std::wstring>& fRecordTextAtKeyDown() {
    recorder.onCall = [this](const std::string& slot) {
      if (slot == "key_down") {
        textSeen.push_back(gCurrentInput->fGetText());
      }
    };
    return textSeen;
  }

  MC_INPUT input;
  DelegateRecorder recorder;
  std::vector<std::wstring> textSeen;
};

TEST_F(PumpTest, KeysArriveAsVirtualKeysWithRepeatsInOrder) {
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE, true);
  fPushKey(SDL_KEYUP, SDL_SCANCODE_A);
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_F13);  // no number: not delivered
  fPump();
  EXPECT_EQ(recorder.fSlots(), (std::vector<std::string>{"key_down", "key_down", "key_up", "key_down"}));
  EXPECT_EQ(fArguments("key_down"), (std::vector<intptr_t>{VK_A, VK_A, VK_LEFT}));
  EXPECT_EQ(input.fGetKeyState(VK_A), MC_INPUT::KEY_RELEASED);
  EXPECT_TRUE(input.fIsKeyPressed(VK_LEFT));
  EXPECT_EQ(input.fGetLastKey(), VK_LEFT);
}

TEST_F(PumpTest, TypedTextIsReadyDuringItsKeyDown) {
  fRecordTextAtKeyDown();
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
  fPushText("a");
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_1, KMOD_LSHIFT);
  fPushText("!");
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_E);
  fPushText("\xc3\xa9");  // é
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_Q);
  fPushText("abcdefgh");  // more than the buffer holds
  fPump();
  ASSERT_EQ(textSeen.size(), 4u);
  EXPECT_EQ(textSeen[0], L"a");
  EXPECT_EQ(textSeen[1], L"!");
  EXPECT_EQ(textSeen[2], L"\u00e9");
  EXPECT_EQ(textSeen[3], L"abcde");
}

TEST_F(PumpTest, KeysWithoutTextSeeNoTextEvenAfterATypedKey) {
  fRecordTextAtKeyDown();
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_B);
  fPushText("b");
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_F1);  // no text: the earlier key's text must not leak
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
  fPushText("\b");  // control keys never translate
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_C);
  fPushText("c");
  fPump();
  EXPECT_EQ(textSeen, (std::vector<std::wstring>{L"b", L"", L"", L"c"}));
  input.fEndFrame();
  EXPECT_EQ(std::wstring(input.fGetText()), L"");
}

// Text no numbered key carried (a letter composed with a dead key, an input
// method's text, a key the table has no number for) is typed all the same:
// each character a press and release of its own with that character as its
// text. What a system key typed stays untyped.
TEST_F(PumpTest, TextWithoutAKeyOfItsOwnIsTypedCharacterByCharacter) {
  fRecordTextAtKeyDown();
  fPushText("\xc3\xab");                               // ë, composed
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_INTERNATIONAL1);  // no number
  fPushText("\xc5\x81");                               // Ł
  fPushText("ab");
  fPushText("\t");  // control characters are keys, not text
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_X, KMOD_LALT);
  fPushText("x");
  fPump();
  EXPECT_EQ(fArguments("key_down"), (std::vector<intptr_t>{VK_PACKET, VK_PACKET, VK_PACKET, VK_PACKET}));
  EXPECT_EQ(fArguments("key_up"), (std::vector<intptr_t>{VK_PACKET, VK_PACKET, VK_PACKET, VK_PACKET}));
  EXPECT_EQ(textSeen, (std::vector<std::wstring>{L"\u00eb", L"\u0141", L"a", L"b"}));
}

// A key that types nothing (Shift, an arrow) read in the same pump as text
// no numbered key carried (a letter a remapping tool typed on a spare key,
// with Shift held or after an arrow): the text is typed, as its own press.
TEST_F(PumpTest, TextAfterAKeyThatTypesNothingIsTypedAsItsOwnPress) {
  fRecordTextAtKeyDown();
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
  fPushText("\xc3\x89");  // É
  fPushKey(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  fPushText("\xc3\xa9");  // é
  fPump();
  EXPECT_EQ(fArguments("key_down"), (std::vector<intptr_t>{VK_SHIFT, VK_PACKET, VK_LEFT, VK_PACKET}));
  EXPECT_EQ(textSeen, (std::vector<std::wstring>{L"", L"\u00c9", L"", L"\u00e9"}));
}

TEST_F(PumpTest, AltCombinationsAreSystemKeysAndAltF4Closes) {
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT);
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_X, KMOD_LALT);
  fPushKey(SDL_KEYUP, SDL_SCANCODE_X, KMOD_LALT);
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_F10);
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_RALT | KMOD_LCTRL);  // AltGr types characters
  fPushKey(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT);
  fPump();
  EXPECT_EQ(recorder.fSlots(), (std::vector<std::string>{"key_down", "close"}));
  EXPECT_EQ(fArguments("key_down"), (std::vector<intptr_t>{VK_A + ('Q' - 'A')}));
  EXPECT_EQ(input.fGetKeyState(VK_MENU), 0);
  EXPECT_EQ(input.fGetKeyState(VK_F10), 0);
}

TEST_F(PumpTest, MouseButtonsAreKeysOneTwoAndFour) {
  fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 11, 21);
  fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 12, 22);
  fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 13, 23);
  fPushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 14, 24);
  for (int frame = 0; frame < 4; ++frame) fPump();  // one button change a frame
  EXPECT_EQ(fArguments("key_down"), (std::vector<intptr_t>{VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}));
  EXPECT_EQ(fArguments("key_up"), (std::vector<intptr_t>{VK_LBUTTON}));
  EXPECT_TRUE(input.fIsKeyReleased(VK_LBUTTON));
  EXPECT_TRUE(input.fIsKeyPressed(VK_RBUTTON));
  EXPECT_TRUE(input.fIsKeyPressed(VK_MBUTTON));
  EXPECT_EQ(input.fGetKeyState(3), 0);
  EXPECT_EQ(fGetCursorPos(), MS_POINT2I(14, 24));  // buttons move the known pointer too
}

// Each move, and each button change, is seen at the position its message
// carries, not where the pointer went after it.
TEST_F(PumpTest, PointerMovesAndButtonsReportTheirOwnPositions) {
  std::vector<MS_POINT2I> seen;
  recorder.onCall = [&seen](const std::string&) { seen.push_back(gCurrentInput->fGetPointer()); };
  fPushMotion(100, 200);
  fPushMotion(150, 250);
  fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 160, 260);  // no move came first
  fPump();
  EXPECT_EQ(recorder.fSlots(),
            (std::vector<std::string>{"mouse_move", "mouse_move", "mouse_move", "key_down"}));
  EXPECT_EQ(seen, (std::vector<MS_POINT2I>{{100, 200}, {150, 250}, {160, 260}, {160, 260}}));
  EXPECT_EQ(input.fGetPointer(), MS_POINT2I(160, 260));
}

// The frame that sees a button change sees the pointer where it changed: the
// pump ends the frame's messages there, and the moves after it come in the
// next frame. A press and its release in one batch are two frames' edges, so
// they make one press and one release, never a lost or a doubled click.
TEST_F(PumpTest, AButtonChangeEndsTheFramesMessages) {
  struct CASE {
    const char* name;
    Uint32 second;  // what follows the press at (40, 50)
    MS_POINT2I pointerAfterSecond;
    unsigned char leftAfterSecond;
  };
  const CASE cases[] = {
      {"press then a move", SDL_MOUSEMOTION, {300, 200}, 2},
      {"press then its release", SDL_MOUSEBUTTONUP, {40, 50}, MC_INPUT::KEY_RELEASED},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fGetMessageQueue().fClear();
    recorder.calls.clear();
    fPushMotion(40, 50);
    fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 50);
    if (c.second == SDL_MOUSEMOTION) {
      fPushMotion(300, 200);
    } else {
      fPushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 40, 50);
    }
    input.fEndFrame();
    fPump();
    EXPECT_EQ(input.fGetPointer(), MS_POINT2I(40, 50));
    EXPECT_TRUE(input.fIsKeyPressed(VK_LBUTTON));
    input.fEndFrame();
    fPump();
    EXPECT_EQ(input.fGetPointer(), c.pointerAfterSecond);
    EXPECT_EQ(input.fGetKeyState(VK_LBUTTON), c.leftAfterSecond);
    EXPECT_EQ(recorder.fCount("key_down"), 1);
    EXPECT_EQ(recorder.fCount("key_up"), c.second == SDL_MOUSEBUTTONUP ? 1 : 0);
    input.fLetGoOfHeldKeys();  // the next case starts with the button up
    input.fEndFrame();
  }
}

// The releases of whatever is held go elsewhere once the window loses the
// focus or goes out of sight: the held buttons and keys read as up at once,
// with no release handler, and the first press after is a fresh press.
TEST_F(PumpTest, LosingTheFocusOrTheWindowLetsGoOfHeldKeysWithoutReleases) {
  const SDL_WindowEventID losses[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN,
                                      SDL_WINDOWEVENT_MINIMIZED};
  for (const SDL_WindowEventID loss : losses) {
    SCOPED_TRACE(static_cast<int>(loss));
    fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    fPump();
    fPushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
    fPump();
    input.fEndFrame();
    ASSERT_EQ(input.fGetKeyState(VK_LBUTTON), 2);
    recorder.calls.clear();
    fPushWindowEvent(loss);
    fPump();
    EXPECT_EQ(input.fGetKeyState(VK_LBUTTON), MC_INPUT::KEY_UP);
    EXPECT_EQ(input.fGetKeyState(VK_A), MC_INPUT::KEY_UP);
    EXPECT_EQ(recorder.fCount("key_up"), 0);
    EXPECT_EQ(recorder.fSlots(), (std::vector<std::string>{"let_go", "deactivate"}));
    input.fEndFrame();
    fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    fPump();
    EXPECT_TRUE(input.fIsKeyPressed(VK_LBUTTON));
    fPushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);
    fPushKey(SDL_KEYUP, SDL_SCANCODE_A);
    fPump();
    input.fEndFrame();
  }
}

TEST_F(PumpTest, PointerIsMappedFromTheLetterboxToTheLogicalScreen) {
  gDesktopWidth = 1920;
  gDesktopHeight = 1080;
  MC_WINDOW window;
  window.fSetDisplayMode(1024, 768, true, true);
  const struct {
    bool fullscreen;
    bool desktopResolution;
    MS_POINT2I expected;
  } cases[] = {
      {true, true, {100, 50}},
      {true, false, {381, 71}},
      {false, true, {381, 71}},
  };
  for (const auto& c : cases) {
    gDesktopWidth = 1920;
    gDesktopHeight = 1080;
    window.fSetDisplayMode(1024, 768, c.fullscreen, c.desktopResolution);
    fPushMotion(381, 71);
    fPump(&window);
    EXPECT_EQ(input.fGetPointer(), c.expected) << c.fullscreen << c.desktopResolution;
  }
}

// Losing the focus, being hidden and being minimised each take the window
// away, alone or together (a window manager's minimise often brings all
// three): the game is told once. The focus back, minimised or not, brings
// it back, told once too.
TEST_F(PumpTest, TheWindowGoingAwayAndComingBackIsToldOnceEach) {
  struct CASE {
    const char* what;
    std::vector<SDL_WindowEventID> away;
    bool minimised;
  };
  const CASE cases[] = {
      {"the focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, false},
      {"hidden", {SDL_WINDOWEVENT_HIDDEN}, false},
      {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, true},
      {"minimised by a window manager",
       {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST},
       true},
      {"the focus lost, then hidden", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN}, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    fGetMessageQueue().fSetMinimisedQuery(c.minimised ? fAlwaysMinimised : fNeverMinimised);
    recorder.calls.clear();
    for (const SDL_WindowEventID event : c.away) {
      fPushWindowEvent(event);
      fPushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    }
    fPump();
    EXPECT_EQ(recorder.fSlots(), std::vector<std::string>{"deactivate"});
    recorder.calls.clear();
    fPushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    fPump();
    EXPECT_EQ(recorder.fSlots(), std::vector<std::string>{"activate"});
  }
}

// A window shown again without the focus: the first press in it is the
// player back, told before the press.
TEST_F(PumpTest, APressInAHiddenWindowShownAgainBringsItBack) {
  fPushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
  fPump();
  fPushWindowEvent(SDL_WINDOWEVENT_SHOWN);
  fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  fPump();
  EXPECT_EQ(recorder.fSlots(),
            (std::vector<std::string>{"deactivate", "mouse_move", "activate", "key_down"}));
  EXPECT_FALSE(input.fIsAway());
}

// Hidden or minimised with no focus event, the window keeps the focus: on the
// screen again, the player is back (the sound with them) before any press.
TEST_F(PumpTest, AWindowOnTheScreenAgainWithTheFocusItKeptIsBack) {
  fGetMessageQueue().fSetShownWithFocusQuery(fShownWithFocus);
  const SDL_WindowEventID returns[] = {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED,
                                       SDL_WINDOWEVENT_RESTORED};
  for (const SDL_WindowEventID back : returns) {
    SCOPED_TRACE(static_cast<int>(back));
    recorder.calls.clear();
    fPushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    fPump();
    fPushWindowEvent(back);
    fPump();
    EXPECT_EQ(recorder.fSlots(), (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_FALSE(input.fIsAway());
  }
}

TEST_F(PumpTest, CloseReachesTheGameOncePerPump) {
  fPushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  fPushQuit();
  fPushQuit();
  fPump();
  EXPECT_EQ(recorder.fCount("close"), 1);
  fPushQuit();
  fPump();
  EXPECT_EQ(recorder.fCount("close"), 2);
  fPump();
  EXPECT_EQ(recorder.fCount("close"), 2);
}

// A hang-up (the terminal the game was started from closed) as well. The
// video is set up afresh as in a game started from a terminal, whatever this
// test program was started with.
TEST_F(PumpTest, TerminationSignalBecomesAClose) {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  fTakeSignalsAsFromATerminal();
  ASSERT_TRUE(fInitVideo());
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    recorder.calls.clear();
    ASSERT_EQ(std::raise(signal), 0);
    fPump();
    EXPECT_EQ(recorder.fCount("close"), 1) << signal;
  }
}

// SDL keeps its own idea of the buttons: a release it missed (the window went
// off the screen with the button held) leaves the button down for it, and it
// drops the next press of that button. The queue compares its idea with the
// pointer device once a pump while it matters.
class MissedReleaseTest : public PumpTest {
 protected:
  void SetUp() override {
    PumpTest::SetUp();
    FakePointer::held = 0;
    FakePointer::device = {};
    FakePointer::asks = 0;
    fGetMessageQueue().fSetPointerQueries(FakePointer::fHeld, FakePointer::fDevice);
  }
  // The device shows the button pressed at that point of the window, or over
  // something else on the screen.
  static void fDeviceDown(uint32_t buttons, const MS_POINT2I& at, bool overWindow = true) {
    FakePointer::device.buttons = buttons;
    FakePointer::device.at = at;
    FakePointer::device.overWindow = overWindow;
  }
  // SDL holds the buttons, and the device lets go of them with SDL told
  // nothing: two looks find it out.
  void fMissReleases(uint32_t buttons) {
    FakePointer::held |= buttons;
    FakePointer::device.buttons &= ~buttons;
    fPump();
    fPump();
  }
  // SDL hears a release, and its idea of the button is put right.
  void fReleaseSeen(Uint8 button, int x, int y) {
    fPushButton(SDL_MOUSEBUTTONUP, button, x, y);
    FakePointer::held &= ~SDL_BUTTON(button);
  }
  // The case's pumps, until the queue has handed on everything.
  void fPumpAll() {
    for (int pump = 0; pump < 4; ++pump) fPump();
  }
  // Each handler the game runs from now on, with the pointer's place as the
  // game sees it then ("mouse_move 30,40").
  const std::vector<std::string>& fRecordPlaces() {
    recorder.onCall = [this](const std::string& slot) {
      const MS_POINT2I at = gCurrentInput->fGetPointer();
      places.push_back(slot + " " + std::to_string(at.x) + "," + std::to_string(at.y));
    };
    return places;
  }
  std::vector<std::string> places;
};

// The next press the device shows reaches the game then, where the pointer
// is, though SDL dropped it; the release SDL hears later is an ordinary one.
TEST_F(MissedReleaseTest, TheNextPressReachesTheGameWhereTheDeviceShowsIt) {
  std::vector<MS_POINT2I> pressedAt;
  recorder.onCall = [&pressedAt](const std::string& slot) {
    if (slot == "key_down") pressedAt.push_back(gCurrentInput->fGetPointer());
  };
  ASSERT_NO_FATAL_FAILURE(fMissReleases(SDL_BUTTON_LMASK));
  fDeviceDown(SDL_BUTTON_LMASK, {30, 40});
  fPump();
  EXPECT_TRUE(input.fIsKeyPressed(VK_LBUTTON));
  fPushMotion(200, 100);
  fReleaseSeen(SDL_BUTTON_LEFT, 200, 100);
  fPumpAll();
  EXPECT_EQ(pressedAt, std::vector<MS_POINT2I>{MS_POINT2I(30, 40)});
  EXPECT_EQ(recorder.fCount("key_up"), 1);
  EXPECT_TRUE(input.fIsKeyReleased(VK_LBUTTON));
}

// The release SDL hears with no press of the button made up before it: the
// whole click only when press and release fell between two looks, the
// release alone otherwise.
TEST_F(MissedReleaseTest, ALoneReleaseIsAWholeClickOnlyWhenItsPressFellBetweenTwoLooks) {
  struct CASE {
    const char* what;
    bool missed;            // two looks saw the device up; otherwise one, the release on its way
    bool pressedElsewhere;  // a look saw the press off the window (on another program's window)
    bool goneBefore;        // the window lost the focus before the release, in the same pump
    bool hiddenAndBack;     // hidden, then shown again with the focus it kept, before the release
    bool wholeClick;
  };
  const CASE cases[] = {
      {"a press and its release between two looks", true, false, false, false, true},
      {"a release on its way when the device was asked", false, false, false, false, false},
      {"a press made off the window, let go over it", true, true, false, false, false},
      {"a focus loss before the release, in the same pump", true, false, true, false, false},
      {"hidden and back with the focus before the release, in the same pump", true, false, false, true, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    fGetMessageQueue().fClear();
    recorder.calls.clear();
    input.fComeBack();
    FakePointer::held = SDL_BUTTON_LMASK;
    FakePointer::device = {};
    fPump();
    if (c.missed) fPump();
    if (c.pressedElsewhere) {
      fDeviceDown(SDL_BUTTON_LMASK, {-5, 40}, false);
      fPump();
      fDeviceDown(SDL_BUTTON_LMASK, {50, 60});
      fPump();
      FakePointer::device.buttons = 0;
    }
    if (c.goneBefore) fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    fGetMessageQueue().fSetShownWithFocusQuery(c.hiddenAndBack ? fShownWithFocus : nullptr);
    if (c.hiddenAndBack) {
      fPushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
      fPushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    }
    fReleaseSeen(SDL_BUTTON_LEFT, 70, 80);
    fPumpAll();
    EXPECT_EQ(recorder.fCount("key_down"), c.wholeClick ? 1 : 0);
    EXPECT_EQ(recorder.fCount("key_up"), 1);
    input.fEndFrame();
  }
}

// SDL reports a release and a new press of a button the device showed up at
// the last look (a quick click while SDL heard nothing of the pointer): a
// release and a press, not a missed release and a press let go of.
TEST_F(MissedReleaseTest, AReleaseAndANewPressBetweenTwoLooksStayAReleaseAndAPress) {
  fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  FakePointer::held = SDL_BUTTON_LMASK;
  fDeviceDown(SDL_BUTTON_LMASK, {10, 10});
  fPump();
  FakePointer::device.buttons = 0;  // let go of, SDL not told yet
  fPump();
  recorder.calls.clear();
  fPushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);
  fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  fDeviceDown(SDL_BUTTON_LMASK, {10, 10});
  for (int frame = 0; frame < 4; ++frame) {
    input.fEndFrame();
    fPump();
  }
  // The release lets go of the game's last held button, as any release does.
  EXPECT_EQ(recorder.fSlots(), (std::vector<std::string>{"key_up", "let_go", "key_down"}));
  EXPECT_TRUE(input.fHoldsAMouseButton());
}

// SDL's place of the pointer can go stale after a missed release (it does
// not take a move that enters the window while it still holds the button),
// even after a move of its own: until SDL has reported the button and then
// the pointer again, button messages and the pointer take the place the
// device gives, and a look that finds the pointer elsewhere over the window
// moves it there. A move SDL reports is where the pointer is, the device's
// answer at the same look included.
TEST_F(MissedReleaseTest, AfterAMissedReleaseTheDeviceGivesThePlaceUntilSdlReportsThePointer) {
  const std::vector<std::string>& seen = fRecordPlaces();
  ASSERT_NO_FATAL_FAILURE(fMissReleases(SDL_BUTTON_LMASK));
  recorder.calls.clear();
  fPushMotion(250, 150);  // heard while SDL still holds the button
  fDeviceDown(0, {260, 160});
  fPumpAll();
  fDeviceDown(0, {300, 200});  // jumped onto (300, 200), nothing heard
  fPump();
  fReleaseSeen(SDL_BUTTON_LEFT, 250, 150);  // SDL's whole click, at its old place
  fPumpAll();
  fDeviceDown(0, {310, 210});  // a move SDL did not take
  fPumpAll();
  fPushMotion(320, 220);  // the pointer reported: SDL's place is right again
  fDeviceDown(0, {330, 230});
  fPumpAll();
  EXPECT_EQ(seen, (std::vector<std::string>{"mouse_move 250,150", "mouse_move 260,160", "mouse_move 300,200",
                                            "key_down 300,200", "key_up 300,200", "let_go 300,200",
                                            "mouse_move 310,210", "mouse_move 320,220"}));
}

// SDL's global answer under X11 comes from a cache that only raw input
// refreshes, so a device read through it may give the place of the last
// click long after the pointer moved on. A move SDL reports is where the
// pointer is: the look of the same pump gives no move of its own over it,
// and a button change SDL reports after the move is placed there.
TEST_F(MissedReleaseTest, AMoveSdlReportsStandsOverTheDevicesAnswerAtTheSameLook) {
  const std::vector<std::string>& seen = fRecordPlaces();
  ASSERT_NO_FATAL_FAILURE(fMissReleases(SDL_BUTTON_LMASK));
  recorder.calls.clear();
  fDeviceDown(0, {10, 10});  // a stale answer: the place of the press whose release was missed
  fPushMotion(1000, 750);
  fPump();
  EXPECT_EQ(fGetCursorPos(), MS_POINT2I(1000, 750));
  fPushMotion(900, 700);
  fReleaseSeen(SDL_BUTTON_LEFT, 900, 700);  // SDL's whole click, after its move
  fPump();
  EXPECT_EQ(seen,
            (std::vector<std::string>{"mouse_move 1000,750", "mouse_move 900,700", "key_down 900,700"}));
}

// A press another program holds from its start over the window (a window
// manager's click on a window it watches) waits for that program: handed on
// to the window, it reaches the game where it was made; kept (the window
// dragged by its inside) and let go, it never does, and the drag does not
// move the game's pointer.
TEST_F(MissedReleaseTest, APressAnotherProgramHoldsWaitsForIt) {
  for (const bool handedOn : {true, false}) {
    SCOPED_TRACE(handedOn ? "handed on" : "kept");
    fGetMessageQueue().fClear();
    FakePointer::device = {};
    ASSERT_NO_FATAL_FAILURE(fMissReleases(SDL_BUTTON_LMASK));
    places.clear();
    const std::vector<std::string>& seen = fRecordPlaces();
    fDeviceDown(SDL_BUTTON_LMASK, {30, 40}, false);
    FakePointer::device.pressHeldElsewhere = true;
    fPumpAll();
    if (handedOn) {
      fDeviceDown(SDL_BUTTON_LMASK, {30, 40});
      FakePointer::device.pressHeldElsewhere = false;
    } else {
      fDeviceDown(SDL_BUTTON_LMASK, {90, 40}, false);
      FakePointer::device.pressHeldElsewhere = true;
      fPumpAll();
      FakePointer::device = {};
    }
    fPumpAll();
    const std::vector<std::string> handed{"mouse_move 30,40", "key_down 30,40"};
    EXPECT_EQ(seen, handedOn ? handed : std::vector<std::string>());
    input.fEndFrame();
  }
}

// The press came before the look, so before a focus loss among the same
// pump's events: the loss cuts it, and the press does not bring the window
// back after the player left it; the late release stays alone.
TEST_F(MissedReleaseTest, ThePressComesBeforeAFocusLossOfItsPump) {
  ASSERT_NO_FATAL_FAILURE(fMissReleases(SDL_BUTTON_LMASK));
  fDeviceDown(SDL_BUTTON_LMASK, {30, 40});
  fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  fPumpAll();
  EXPECT_EQ(recorder.fSlots(), (std::vector<std::string>{"mouse_move", "key_down", "let_go", "deactivate"}));
  recorder.calls.clear();
  fReleaseSeen(SDL_BUTTON_LEFT, 30, 40);
  fPumpAll();
  EXPECT_EQ(recorder.fSlots(), (std::vector<std::string>{"key_up", "let_go"}));
  EXPECT_TRUE(input.fIsAway());
}

// A release missed while the game still holds the press (SDL told nothing of
// it, nor of any going-away): the press ends without a release, as one cut,
// and the next press is a fresh one.
TEST_F(MissedReleaseTest, AReleaseMissedWhileThePressIsHeldLetsGoOfIt) {
  fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  FakePointer::held = SDL_BUTTON_LMASK;
  fDeviceDown(SDL_BUTTON_LMASK, {10, 10});
  fPump();
  input.fEndFrame();
  ASSERT_EQ(input.fGetKeyState(VK_LBUTTON), 2);
  recorder.calls.clear();
  ASSERT_NO_FATAL_FAILURE(fMissReleases(SDL_BUTTON_LMASK));
  EXPECT_EQ(recorder.fSlots(), std::vector<std::string>{"let_go"});
  EXPECT_EQ(input.fGetKeyState(VK_LBUTTON), MC_INPUT::KEY_UP);
  fDeviceDown(SDL_BUTTON_LMASK, {20, 20});
  fPump();
  EXPECT_TRUE(input.fIsKeyPressed(VK_LBUTTON));
}

// Each button is its own: the right button's missed release leaves the left
// one's held press alone, and the right button's next press reaches the game.
TEST_F(MissedReleaseTest, OneButtonsMissedReleaseLeavesAnotherHeldAlone) {
  fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  FakePointer::held = SDL_BUTTON_LMASK | SDL_BUTTON_RMASK;
  fDeviceDown(SDL_BUTTON_LMASK | SDL_BUTTON_RMASK, {10, 10});
  fPump();
  input.fEndFrame();
  ASSERT_NO_FATAL_FAILURE(fMissReleases(SDL_BUTTON_RMASK));
  fDeviceDown(SDL_BUTTON_LMASK | SDL_BUTTON_RMASK, {10, 10});
  fPump();
  EXPECT_EQ(recorder.fCount("let_go"), 0);
  EXPECT_EQ(input.fGetKeyState(VK_LBUTTON), 2);
  EXPECT_TRUE(input.fIsKeyPressed(VK_RBUTTON));
}

// The device is asked once a pump at most (a pump whose events fill the
// queue twice asks once), and only while it matters: SDL holds a button and
// hears nothing of the pointer, or a missed release is in question. A drag
// SDL hears, and a frame with no button held, ask nothing.
TEST_F(MissedReleaseTest, TheDeviceIsAskedOnceAPumpOnlyWhileItMatters) {
  struct CASE {
    const char* what;
    uint32_t held;
    bool missed;   // the device let go of the held button unheard before
    bool pointer;  // each pump brings a move of the pointer; otherwise a key
    int asks;      // in three pumps
  };
  const CASE cases[] = {
      {"no button held", 0, false, false, 0},
      {"a button held, the pointer still", SDL_BUTTON_LMASK, false, false, 3},
      {"a drag that SDL hears", SDL_BUTTON_LMASK, false, true, 0},
      {"a move after a missed release", SDL_BUTTON_LMASK, true, true, 3},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    fGetMessageQueue().fClear();
    FakePointer::held = c.held;
    FakePointer::device.buttons = c.held;
    if (c.missed) {
      ASSERT_NO_FATAL_FAILURE(fMissReleases(c.held));
    }
    FakePointer::asks = 0;
    for (int pump = 0; pump < 3; ++pump) {
      if (c.pointer) {
        fPushMotion(pump, pump);
      } else {
        fPushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
      }
      fPump();
    }
    EXPECT_EQ(FakePointer::asks, c.asks);
  }
}

// The queue keeps the rule itself: a caller that drains the queue without
// opening pumps (fStartPump) still gets one look each time.
TEST_F(MissedReleaseTest, ACallerThatDrainsTheQueueGetsALookEachTime) {
  FakePointer::held = SDL_BUTTON_LMASK;
  FakePointer::device.buttons = SDL_BUTTON_LMASK;
  MS_MESSAGE message;
  for (int drain = 0; drain < 3; ++drain) {
    fPushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
    while (fPeekMessage(message)) {
    }
  }
  EXPECT_EQ(FakePointer::asks, 3);
}

// Hidden or minimised, a window is off the screen, whichever of the two the
// platform says (some minimise a window without hiding it).
TEST(WindowOnTheScreenTest, HiddenOrMinimisedIsOffTheScreen) {
  const struct {
    uint32_t flags;
    bool onTheScreen;
  } cases[] = {
      {SDL_WINDOW_SHOWN | SDL_WINDOW_INPUT_FOCUS, true},
      {SDL_WINDOW_HIDDEN, false},
      {SDL_WINDOW_MINIMIZED | SDL_WINDOW_INPUT_FOCUS, false},
      {SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED, false},
  };
  for (const auto& c : cases) EXPECT_EQ(MC_MESSAGE_QUEUE::fIsOnTheScreen(c.flags), c.onTheScreen) << c.flags;
}

}  // namespace
