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

using namespace MRV;
using namespace sdltest;

namespace {

bool fNeverMinimised(uint32_t) { return false; }
bool fAlwaysMinimised(uint32_t) { return true; }

class PumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fInitVideo());
    fGetMessageQueue().fClear();
    fGetMessageQueue().fSetMinimisedQuery(fNeverMinimised);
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

// A window shown again without the focus changing gets no message of its
// own: the first press in it is the player back, told before the press.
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

// A hang-up (the terminal the game was started from closed) as well.
TEST_F(PumpTest, TerminationSignalBecomesAClose) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    recorder.calls.clear();
    ASSERT_EQ(std::raise(signal), 0);
    fPump();
    EXPECT_EQ(recorder.fCount("close"), 1) << signal;
  }
}

}  // namespace
