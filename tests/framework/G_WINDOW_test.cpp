#include "framework/G_WINDOW.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MR_RESULTS.h"
#include "engine/gui/MC_GUI_CHECKBOX_IOS.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/objects/G_SPRITE.h"
#include "tests/framework/WindowProbe.h"
#include "tests/framework/WindowTestKit.h"
#include "tests/support/HostileNumbers.h"

using namespace MRV_GF;
using windowtest::ProbeWindow;

namespace {

class Window : public windowtest::OpenWindowTest {
 protected:
  ProbeWindow& fMake(const std::string& xml) {
    documents.push_back(std::make_unique<pugi::xml_document>());
    EXPECT_TRUE(documents.back()->load_string(xml.c_str())) << xml;
    windows.push_back(std::make_unique<ProbeWindow>(documents.back()->document_element(), &log));
    return *windows.back();
  }
  // Updates until the window raises the event; the number of updates it
  // took, or -1 when it did not come within `limit`.
  int fUpdatesUntil(ProbeWindow& window, const std::string& entry, int limit = 40) {
    for (int n = 1; n <= limit; ++n) {
      log.clear();
      window.fUpdate();
      for (const std::string& seen : log)
        if (seen == window.fGetName() + ":" + entry) return n;
    }
    return -1;
  }
  static MRV::MS_VECTOR2 fAt(const G_WINDOW& window) { return window.fGetRootTransform().fGetPosition(); }
  // Presses and releases the left button at a screen point, as the frame's
  // input handlers would.
  std::pair<int, int> fClick(G_WINDOW& window, int x, int y) {
    input.fMoveTo(x, y);
    // A move pass stops at the first control that reports: the button left
    // behind takes one pass, the one entered the next.
    window.fPointerMove();
    window.fPointerMove();
    input.fPress();
    const int down = window.fButtonDown(1);
    input.fRelease();
    return {down, window.fButtonUp(1)};
  }

  std::vector<std::string> log;
  std::vector<std::unique_ptr<pugi::xml_document>> documents;
  std::vector<std::unique_ptr<ProbeWindow>> windows;
};

// With the fixed step of 1/8 s: where each opening starts and ends, how many
// updates it takes, where the closing goes (checked half-way: the window is
// put back at its start in the update its closing ends) and how many updates
// the closing takes.
TEST_F(Window, OpeningsAndClosingsByTheirTypes) {
  struct Case {
    const char* attributes;
    float timeShow, timeHide;
    MRV::MS_VECTOR2 start, base;
    int updatesToShown;
    MRV::MS_VECTOR2 hideEnd;
    int updatesToHidden;
    MRV::MS_VECTOR2 rest;
  } cases[] = {
      {"", 0.5f, 0.5f, {512, -384}, {512, 384}, 4, {512, 1152}, 4, {512, -384}},
      // A momental opening ignores its time; parked until the delay is over.
      {R"(_typeOpen="SH_MOMENTAL" _timeShow="2" _delayShow="0.25")",
       0.5f,
       0.5f,
       {-1000, -1000},
       {512, 384},
       2,
       {512, 1152},
       4,
       {512, 384}},
      {R"(_timeShow="1" _timeHide="0.25" _typeClose="SH_MOVE_UP")",
       1.0f,
       0.25f,
       {512, -384},
       {512, 384},
       8,
       {512, -384},
       2,
       {512, -384}},
      {R"(_timeShow="1" _typeClose="SH_MOVE_LEFT")",
       1.0f,
       1.0f,
       {512, -384},
       {512, 384},
       8,
       {-512, 384},
       8,
       {512, -384}},
      {R"(_typeOpen="SH_MOVE_UP" _typeClose="SH_MOVE_RIGHT" _delayHide="0.25")",
       0.5f,
       0.5f,
       {512, 1152},
       {512, 384},
       4,
       {1536, 384},
       6,
       {512, 1152}},
      {R"(_typeOpen="SH_MOVE_LEFT" _typeClose="SH_MOMENTAL" _timeHide="3")",
       0.5f,
       0.5f,
       {1536, 384},
       {512, 384},
       4,
       {512, 384},
       1,
       {1536, 384}},
      {R"(_typeOpen="SH_MOVE_RIGHT" _typePos="screen" _position="0.25 0.5")",
       0.5f,
       0.5f,
       {-256, 384},
       {256, 384},
       4,
       {256, 1152},
       4,
       {-256, 384}},
      // Pixel windows keep the fractions 0: their moves start from (0, 0).
      {R"(_typePos="POS_IN_PIX" _position="100 50" _delayShow="0.5")",
       0.5f,
       0.5f,
       {0, 0},
       {100, 50},
       8,
       {0, 0},
       4,
       {0, 0}},
      {R"(_typeOpen="SH_FADE" _typePos="POS_IN_PIX" _position="100 50")",
       0.5f,
       0.5f,
       {0, 0},
       {0, 0},
       4,
       {0, 0},
       4,
       {0, 0}},
      // Unknown names move from the base to the base; names keep their case.
      {R"(_typeOpen="sh_move_up" _typeClose="whatever")",
       0.5f,
       0.5f,
       {512, 384},
       {512, 384},
       4,
       {512, 384},
       4,
       {512, 384}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    ProbeWindow& window = fMake(std::string("<w _name=\"w\" ") + c.attributes + "/>");
    EXPECT_FLOAT_EQ(window.fGetTimeShow(), c.timeShow);
    EXPECT_FLOAT_EQ(window.fGetTimeHide(), c.timeHide);
    window.fShow(false);
    EXPECT_FLOAT_EQ(fAt(window).x, c.start.x);
    EXPECT_FLOAT_EQ(fAt(window).y, c.start.y);
    EXPECT_EQ(fUpdatesUntil(window, "shown"), c.updatesToShown);
    EXPECT_FALSE(window.fIsBusy());
    // The mover sets each position before it counts the step, so it lands
    // one update after the timer that reports the window shown.
    window.fUpdate();
    EXPECT_FLOAT_EQ(fAt(window).x, c.base.x);
    EXPECT_FLOAT_EQ(fAt(window).y, c.base.y);
    window.fHide(false);
    const float moving = c.timeHide / kStep;
    const float halfWay = static_cast<float>(c.updatesToHidden) - moving / 2 + 1;
    int updates = 1;
    for (; window.fUpdate() != 0 && updates <= 40; ++updates) {
      if (static_cast<float>(updates) == halfWay) {
        EXPECT_FLOAT_EQ(fAt(window).x, (c.base.x + c.hideEnd.x) / 2);
        EXPECT_FLOAT_EQ(fAt(window).y, (c.base.y + c.hideEnd.y) / 2);
      }
    }
    EXPECT_EQ(updates, c.updatesToHidden);
    EXPECT_TRUE(window.fIsHidden());
    EXPECT_FALSE(window.fIsShown());
    EXPECT_FLOAT_EQ(fAt(window).x, c.rest.x);
    EXPECT_FLOAT_EQ(fAt(window).y, c.rest.y);
  }
}

// A time or delay that is not a number, not finite, negative or past a day
// is refused and named with the window and the attribute; the window keeps
// its default and opens and closes in a few updates (a fade of NaN never
// ended, and turned a NaN into a colour channel).
TEST_F(Window, HostileTimesAndDelaysAreRefusedNamedAndTheDefaultsUsed) {
  std::vector<std::string> hostile = test::fHostileNumbers();
  hostile.push_back("-1");
  for (const char* name : {"_timeShow", "_timeHide", "_delayShow", "_delayHide"}) {
    for (const std::string& v : hostile) {
      SCOPED_TRACE(std::string(name) + "=" + v);
      testing::internal::CaptureStderr();
      ProbeWindow& window = fMake(std::string(R"(<w _name="w" _typeOpen="SH_FADE" _typeClose="SH_FADE" )") +
                                  name + "=\"" + v + "\"/>");
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_NE(said.find(std::string("window w: w ") + name + " \"" + v + "\""), std::string::npos) << said;
      EXPECT_FLOAT_EQ(window.fGetTimeShow(), 0.5f);
      EXPECT_FLOAT_EQ(window.fGetTimeHide(), 0.5f);
      EXPECT_FLOAT_EQ(window.fGetDelay(true), 0.0f);
      EXPECT_FLOAT_EQ(window.fGetDelay(false), 0.0f);
      window.fShow(false);
      EXPECT_NE(fUpdatesUntil(window, "shown"), -1);
      window.fHide(false);
      for (int updates = 0; window.fUpdate() != 0 && updates < 40; ++updates) {
      }
      EXPECT_TRUE(window.fIsHidden());
    }
  }
}

// A window placed or a backdrop sized by a number no screen can hold is
// refused and named, and takes 0: the place and the size become whole pixels.
TEST_F(Window, HostilePlacesAndBackdropSizesAreRefusedNamedAndReadAsZero) {
  for (const std::string& v : test::fHostileNumbers()) {
    SCOPED_TRACE(v);
    testing::internal::CaptureStderr();
    ProbeWindow& window = fMake(R"(<w _name="w" _typePos="POS_IN_PIX" _position=")" + v + " " + v +
                                R"("><background SIZE=")" + v + " " + v + R"(">shade.png</background></w>)");
    const std::string said = testing::internal::GetCapturedStderr();
    for (const char* field : {"_position x", "_position y", "background SIZE x", "background SIZE y"})
      EXPECT_NE(said.find(std::string("window w: ") + field + " \"" + v + "\""), std::string::npos) << said;
    EXPECT_EQ(window.fGetBaseTransform().position.x, 0.0f);
    EXPECT_EQ(window.fGetBaseTransform().position.y, 0.0f);
    ASSERT_TRUE(window.fGetBackground());
    EXPECT_EQ(window.fGetBackground()->fGetWidth(), 0.0f);
    EXPECT_EQ(window.fGetBackground()->fGetHeight(), 0.0f);
  }
}

TEST_F(Window, HooksAndEventsComeInTheirOrder) {
  ProbeWindow& window = fMake(R"(<w _name="w" _typeOpen="SH_MOMENTAL"/>)");
  window.fShow(false);
  window.fUpdate();
  window.fActivate();
  window.fDeactivate();
  window.fHide(false);
  while (window.fUpdate() != 0) {
  }
  EXPECT_EQ(log, (std::vector<std::string>{"w:showBegin", "w:e0", "w:showStarted", "w:e1", "w:shown", "w:e2",
                                           "w:activated", "w:e7", "w:deactivated", "w:e6", "w:hideBegin",
                                           "w:e3", "w:hideStarted", "w:e4", "w:hidden", "w:e5"}));
  // Showing a shown window, or hiding a closed one, does nothing.
  log.clear();
  window.fHide(false);
  EXPECT_TRUE(log.empty());
  window.fShow(false);
  log.clear();
  window.fShow(false);
  EXPECT_TRUE(log.empty());
}

TEST_F(Window, CallbacksAreReplacedAndOnlyTheirCodesTaken) {
  ProbeWindow& window = fMake(R"(<w _name="w" _typeOpen="SH_MOMENTAL"/>)");
  int calls = 0;
  auto count = [](void* user) { ++*static_cast<int*>(user); };
  EXPECT_EQ(window.fSetEventCallback(WE_SHOW_BEGIN, &calls, count), &window);
  window.fSetEventCallback(8, &calls, count);  // not an event: ignored
  window.fSetEventCallback(WE_SHOW_STARTED, nullptr, nullptr);
  window.fShow(false);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"w:showBegin", "w:showStarted"}));
}

// A window file with a button (id 3, with a click sound), a switch (id 4) and
// a button without sound (id 5); the middle of the screen is (512, 384).
const char* const kButtons = R"(<w _name="w" _timeShow="0.25">
  <GUI>
    <BUTTON5 ID="3" TEXTURE="btn.png"><POSITION>0 0</POSITION></BUTTON5>
    <CHECKBOX_IOS ID="4" TX_PANEL="track.png" TX_BTN="knob.png"><POSITION>0 100</POSITION></CHECKBOX_IOS>
    <BUTTON5 ID="5" TEXTURE="btn.png"><POSITION>-100 0</POSITION></BUTTON5>
  </GUI>
  <sounds><skip id="9" sound="never"/><item id="3" sound="pop"/><other id="3" sound="click"/><item sound="zero"/></sounds>
</w>)";

std::vector<std::string>* gSounds = nullptr;

TEST_F(Window, ClicksPlayTheSoundThenReachTheWindowThenTheCallback) {
  ProbeWindow& window = fMake(kButtons);
  std::vector<std::string> sounds;
  gSounds = &sounds;
  window.clickSoundHook = [](const std::string& name) { gSounds->push_back(name); };
  window.fSetControlCallback(WE_CONTROL, &log, [](void* user, int id) {
    static_cast<std::vector<std::string>*>(user)->push_back("callback" + std::to_string(id));
  });
  // Reading starts at the first "item" and takes every later sibling.
  EXPECT_EQ(window.fGetControlSound(3), "click");
  EXPECT_EQ(window.fGetControlSound(0), "zero");
  EXPECT_EQ(window.fGetControlSound(9), "");
  window.fLoadResources();
  window.fShow(false);
  // Opening: presses and releases are swallowed, no control sees them.
  EXPECT_EQ(fClick(window, 512, 384), std::make_pair(MRV::RC_HANDLED, MRV::RC_HANDLED));
  while (window.fIsBusy()) window.fUpdate();
  window.fUpdate();
  log.clear();
  EXPECT_EQ(fClick(window, 512, 384), std::make_pair(1, 1));
  EXPECT_EQ(fClick(window, 412, 384), std::make_pair(1, 1));
  EXPECT_EQ(sounds, (std::vector<std::string>{"click", ""}));
  EXPECT_EQ(log, (std::vector<std::string>{"w:control3", "callback3", "w:control5", "callback5"}));
  // The switch reports its click from the press: no sound, no callback.
  log.clear();
  auto* box = dynamic_cast<MRV::MC_GUI_CHECKBOX_IOS*>(window.fGetGuiRoot()->fFindById(4));
  ASSERT_TRUE(box);
  const bool before = box->fIsChecked();
  fClick(window, 512, 484);
  EXPECT_NE(box->fIsChecked(), before);
  EXPECT_EQ(log, std::vector<std::string>{"w:control4"});
  EXPECT_EQ(sounds.size(), 2u);
  // A click on nothing reports nothing.
  EXPECT_EQ(fClick(window, 900, 700), std::make_pair(0, 0));
  window.fHide(false);
  EXPECT_EQ(fClick(window, 512, 384), std::make_pair(MRV::RC_HANDLED, MRV::RC_HANDLED));
  gSounds = nullptr;
}

TEST_F(Window, UnloadingWaitsForTheClosingUnlessForced) {
  ProbeWindow& window = fMake(R"(<w _name="w"><GUI><BUTTON5 ID="3" TEXTURE="btn.png"/></GUI></w>)");
  window.fLoadResources();
  window.fLoadResources();
  EXPECT_EQ(files.fReferences("btn.png"), 1);
  window.fShow(true);
  window.fUpdate();
  window.fHide(false);
  window.fUnloadResources(false);
  EXPECT_TRUE(window.fIsLoaded());
  EXPECT_EQ(files.fReferences("btn.png"), 1);
  while (window.fUpdate() != 0) {
  }
  EXPECT_FALSE(window.fIsLoaded());
  EXPECT_EQ(files.fReferences("btn.png"), 0);
  EXPECT_EQ(log.back(), "w:unloaded");

  window.fLoadResources();
  window.fShow(false);
  window.fUnloadResources(true);
  EXPECT_FALSE(window.fIsLoaded());
}

TEST_F(Window, TheBackgroundFadesBetweenItsColoursAndStaysInTheMiddle) {
  ProbeWindow& window = fMake(R"(<w _name="w" _typeOpen="SH_FADE" _typeClose="SH_FADE">
    <background START_COLOR="0 0 0 0" END_COLOR="200 0 0 100" SIZE="1024 768">shade.png</background></w>)");
  G_SPRITE* back = window.fGetBackground();
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->fGetWidth(), 1024.0f);
  EXPECT_EQ(back->fGetColor(), 0x00000000u);
  window.fShow(false);
  EXPECT_EQ(fUpdatesUntil(window, "shown"), 4);
  window.fUpdate();
  EXPECT_EQ(back->fGetColor(), 0xc8000064u);
  window.fHide(false);
  window.fUpdate();
  window.fUpdate();
  window.fUpdate();
  const uint32_t halfWay = back->fGetColor() >> 24;
  EXPECT_GT(halfWay, 0u);
  EXPECT_LT(halfWay, 200u);
  // The backdrop stays centred however the window moves.
  EXPECT_FLOAT_EQ(back->fGetTransform()->position.x, 512.0f);
  EXPECT_FLOAT_EQ(back->fGetTransform()->position.y, 384.0f);
}

// A window shown or hidden from inside its own animators' callbacks: the
// running animator is never freed under itself (run under AddressSanitizer).
TEST_F(Window, ShowingAndHidingFromItsOwnCallbacksIsSafe) {
  ProbeWindow& window = fMake(R"(<w _name="w"/>)");
  window.fSetEventCallback(WE_SHOWN, &window, [](void* user) { static_cast<G_WINDOW*>(user)->fHide(false); });
  int reopenings = 0;
  struct Reopen {
    G_WINDOW* window;
    int* count;
  } reopen{&window, &reopenings};
  window.fSetEventCallback(WE_HIDDEN, &reopen, [](void* user) {
    auto* self = static_cast<Reopen*>(user);
    if (++*self->count < 3) self->window->fShow(false);
  });
  window.fShow(false);
  int updates = 0;
  while (window.fUpdate() != 0 && updates < 100) ++updates;
  EXPECT_EQ(reopenings, 3);
  EXPECT_TRUE(window.fIsHidden());
  // The last reopening ended hidden; every opening and closing ran through.
  EXPECT_EQ(std::count(log.begin(), log.end(), "w:shown"), 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "w:hidden"), 3);
}

}  // namespace

// A screen's background picture is held only while the screen is open:
// loading the window's resources leaves it, opening takes it, the end of the
// closing gives it back (and frees it), and opening again takes it anew.
TEST_F(Window, TheBackgroundIsHeldOnlyWhileTheWindowIsOpen) {
  ProbeWindow& window = fMake(R"(<w _name="w"><background SIZE="1024 768">shade.png</background>
    <GUI><BUTTON5 ID="3" TEXTURE="btn.png"/></GUI></w>)");
  G_SPRITE* back = window.fGetBackground();
  ASSERT_TRUE(back);
  window.fLoadResources();
  EXPECT_FALSE(back->fIsLoaded()) << "preloading a window leaves its background";
  EXPECT_EQ(files.fReferences("shade.png"), 0);
  for (int round = 0; round < 2; ++round) {
    window.fShow(false);
    EXPECT_TRUE(back->fIsLoaded()) << round;
    EXPECT_EQ(files.fReferences("shade.png"), 1) << round;
    fUpdatesUntil(window, "shown");
    window.fHide(false);
    window.fUpdate();
    EXPECT_TRUE(back->fIsLoaded()) << "still drawn while it closes";
    while (window.fUpdate() != 0) {
    }
    EXPECT_FALSE(back->fIsLoaded()) << round;
    EXPECT_EQ(files.fReferences("shade.png"), 0) << round;
    EXPECT_EQ(files.fReferences("btn.png"), 1) << "the controls keep theirs";
  }
}
