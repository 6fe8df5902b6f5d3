#include "framework/G_WINDOW_MANAGER.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/MR_RESULTS.h"
#include "tests/framework/WindowProbe.h"
#include "tests/framework/WindowTestKit.h"

using namespace MRV_GF;
using windowtest::ProbeWindow;

namespace {

// Window files: momental windows open and close in one update unless they
// say otherwise; "Skip" is a file the factory refuses.
class WindowManager : public windowtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    const char* const momental = R"( _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL")";
    files.fAdd("a.xml", std::string("<w _name=\"A\" layer=\"5\"") + momental + "/>")
        .fAdd("b.xml", std::string("<w _name=\"B\"") + momental +
                           R"(><GUI><BUTTON5 ID="3" TEXTURE="btn.png"/></GUI></w>)")
        .fAdd("c.xml", std::string("<w _name=\"C\"") + momental + "/>")
        .fAdd("m.xml", std::string("<w _name=\"M\" _modal=\"true\"") + momental + "/>")
        .fAdd("top.xml", std::string("<w _name=\"Top\" layer=\"4294967295\"") + momental + "/>")
        .fAdd("slow.xml", R"(<w _name="Slow" _typeOpen="SH_MOMENTAL" _timeHide="0.25"/>)")
        .fAdd("a2.xml", R"(<w _name="A" layer="9"/>)")
        .fAdd("skip.xml", R"(<w _name="Skip"/>)")
        .fAdd("scenes.xml", R"(<scenes>
            <w file="a.xml"/><w/><w file="missing.xml"/><w file="skip.xml"/><x file="b.xml"/>
            <w file="c.xml"/><w file="m.xml"/><w file="top.xml"/><w file="slow.xml"/><w file="a2.xml"/></scenes>)");
    ASSERT_NO_FATAL_FAILURE(files.fOpen());
    ASSERT_TRUE(manager.fLoad("scenes.xml"));
  }
  std::vector<std::string> fStack() const {
    std::vector<std::string> names;
    for (const G_WINDOW* window : manager.fGetShown()) names.push_back(window->fGetName());
    return names;
  }
  // Shows and runs updates until no window on the stack is busy.
  void fSettle(int limit = 20) {
    for (int i = 0; i < limit; ++i) {
      const auto& stack = manager.fGetShown();
      if (std::none_of(stack.begin(), stack.end(), [](const G_WINDOW* w) { return w->fIsBusy(); })) return;
      manager.fUpdate();
    }
  }
  int fCount(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }

  std::vector<std::string> log;
  G_WINDOW_MANAGER manager{[this](const pugi::xml_document& document) -> G_WINDOW* {
    const pugi::xml_node root = document.document_element();
    if (std::string(root.attribute("_name").value()) == "Skip") return nullptr;
    return new ProbeWindow(root, &log);
  }};
};

TEST_F(WindowManager, TheScenesFileListsTheWindowsInOrder) {
  std::vector<std::string> names;
  for (const G_WINDOW* window : manager.fGetAll()) names.push_back(window->fGetName());
  // No file, a missing file and a refused file are skipped.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "M", "Top", "Slow", "A"}));
  // The first of two equal names wins; names keep their case.
  EXPECT_EQ(manager.fFind("A"), manager.fGetAll()[0]);
  EXPECT_EQ(manager.fFind("a"), nullptr);
  EXPECT_EQ(manager.fShow("nobody", false), nullptr);
  EXPECT_EQ(manager.fHide("A", false), nullptr);  // not shown
  G_WINDOW_MANAGER empty{nullptr};
  EXPECT_FALSE(empty.fLoad("no-such-scenes.xml"));
  EXPECT_TRUE(empty.fLoad("scenes.xml"));
  EXPECT_TRUE(empty.fGetAll().empty());  // without a factory nothing is built
}

TEST_F(WindowManager, TheStackIsOrderedByLayerNewestFirstAmongEquals) {
  manager.fShow("B", false);
  manager.fShow("A", false);
  manager.fShow("C", false);
  EXPECT_EQ(fStack(), (std::vector<std::string>{"A", "C", "B"}));
  // Layers compare as unsigned 32-bit numbers.
  manager.fShow("Top", false);
  EXPECT_EQ(fStack(), (std::vector<std::string>{"Top", "A", "C", "B"}));
  EXPECT_TRUE(manager.fIsShown("C"));
  EXPECT_EQ(manager.fFindShown("C"), manager.fFind("C"));
  EXPECT_TRUE(manager.fFind("C")->fIsLoaded());
  EXPECT_FALSE(manager.fIsShown("M"));
}

TEST_F(WindowManager, ShowingAModalWindowRecomputesActivationBeforeSorting) {
  manager.fShow("B", false);
  manager.fShow("A", false);
  fSettle();
  // A window that is not modal is shown without activation.
  EXPECT_EQ(fCount("A:activated") + fCount("B:activated"), 0);
  manager.fShow("M", false);
  EXPECT_EQ(fStack(), (std::vector<std::string>{"A", "M", "B"}));
  // M came on top before the sort: A (moved above it later) stays inactive.
  EXPECT_EQ(fCount("M:activated"), 1);
  EXPECT_EQ(fCount("A:deactivated"), 1);
  EXPECT_EQ(fCount("B:deactivated"), 1);
  EXPECT_TRUE(manager.fFind("M")->fIsActive());
  EXPECT_FALSE(manager.fFind("A")->fIsActive());
  fSettle();
  // When the modal window's closing ends, the same update takes it off the
  // stack and activates everything below.
  log.clear();
  manager.fHide("M", false);
  manager.fUpdate();
  EXPECT_EQ(fStack(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(fCount("M:hidden"), 1);
  EXPECT_EQ(fCount("A:activated"), 1);
  EXPECT_EQ(fCount("B:activated"), 1);
}

TEST_F(WindowManager, InputStopsAtAnAnswerABusyWindowOrAModalOne) {
  manager.fShow("B", false);
  fSettle();
  auto click = [&] {
    input.fMoveTo(512, 384);
    manager.fPointerMove();
    input.fPress();
    const int down = manager.fButtonDown(1);
    input.fRelease();
    return std::make_pair(down, manager.fButtonUp(1));
  };
  EXPECT_EQ(click(), std::make_pair(1, 1));
  EXPECT_EQ(fCount("B:control3"), 1);
  EXPECT_FALSE(manager.fIsModalShown());
  // A modal window above takes the click on its empty area: B never sees it.
  manager.fShow("M", false);
  EXPECT_TRUE(manager.fIsModalShown()) << "from the start of its opening";
  EXPECT_EQ(click(), std::make_pair(MRV::RC_HANDLED, MRV::RC_HANDLED));  // still opening
  fSettle();
  EXPECT_EQ(click(), std::make_pair(0, 0));
  EXPECT_EQ(fCount("B:control3"), 1);
  // An ordinary window above with nothing under the pointer lets it through.
  manager.fHide("M", false);
  EXPECT_TRUE(manager.fIsModalShown()) << "until its closing has ended";
  fSettle();
  manager.fUpdate();
  EXPECT_FALSE(manager.fIsModalShown());
  manager.fShow("C", false);
  fSettle();
  EXPECT_EQ(click(), std::make_pair(1, 1));
  EXPECT_EQ(fCount("B:control3"), 2);
}

TEST_F(WindowManager, AtMostOneWindowLeavesTheStackPerUpdate) {
  manager.fShow("B", false);
  manager.fShow("C", false);
  fSettle();
  manager.fHide("C", false);
  manager.fHide("B", false);
  manager.fUpdate();
  EXPECT_EQ(fStack(), std::vector<std::string>{"B"});
  EXPECT_EQ(fCount("B:hidden"), 0);  // not updated in the update C left
  manager.fUpdate();
  EXPECT_TRUE(fStack().empty());
  EXPECT_EQ(fCount("B:hidden"), 1);
}

TEST_F(WindowManager, ShowingAClosingWindowChangesNothing) {
  manager.fShow("Slow", false);
  fSettle();
  manager.fHide("Slow", false);
  log.clear();
  EXPECT_EQ(manager.fShow("Slow", false), manager.fFind("Slow"));
  EXPECT_TRUE(log.empty());
  manager.fUpdate();
  manager.fUpdate();
  EXPECT_TRUE(fStack().empty());
}

// A screen hand-over: the curtain comes up, and from its own "shown"
// callback it hides the old screen, shows the new one and hides itself; the
// new screen, once shown, opens a panel from inside the same walk. Under
// AddressSanitizer this also proves no walk touches freed memory.
TEST_F(WindowManager, ACurtainHandsOverFromInsideItsOwnCallbacks) {
  manager.fFind("M")->fSetEventCallback(WE_SHOWN, &manager, [](void* user) {
    auto* windows = static_cast<G_WINDOW_MANAGER*>(user);
    windows->fHide("B", true);
    windows->fShow("C", false);
    windows->fHide("M", false);
  });
  manager.fFind("C")->fSetEventCallback(
      WE_SHOWN, &manager, [](void* user) { static_cast<G_WINDOW_MANAGER*>(user)->fShow("A", false); });
  manager.fShow("B", false);
  fSettle();
  manager.fShow("M", false);
  for (int i = 0; i < 10; ++i) {
    manager.fUpdate();
    manager.fDraw();
  }
  EXPECT_EQ(fStack(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(fCount("M:shown"), 1);
  EXPECT_EQ(fCount("M:hidden"), 1);
  EXPECT_EQ(fCount("B:hidden"), 1);
  // With the modal curtain gone, the screens below are active again.
  EXPECT_TRUE(manager.fFind("C")->fIsActive());
}

// A window whose closing ends and which is shown again in the same update
// (from its own "hidden" callback) is on the stack once.
TEST_F(WindowManager, AWindowReshownAsItLeavesIsListedOnce) {
  manager.fShow("C", false);
  fSettle();
  manager.fFind("C")->fSetEventCallback(
      WE_HIDDEN, &manager, [](void* user) { static_cast<G_WINDOW_MANAGER*>(user)->fShow("C", false); });
  manager.fHide("C", false);
  manager.fUpdate();
  EXPECT_EQ(fStack(), std::vector<std::string>{"C"});
  manager.fUpdate();
  EXPECT_EQ(fCount("C:shown"), 2);
  EXPECT_EQ(fStack(), std::vector<std::string>{"C"});
}

TEST_F(WindowManager, ResourcesRefreshAndMessagesReachWindowsByName) {
  EXPECT_EQ(manager.fLoadResources("B"), manager.fFind("B"));
  EXPECT_EQ(files.fReferences("btn.png"), 1);
  EXPECT_EQ(manager.fUnloadResources("B"), manager.fFind("B"));
  EXPECT_EQ(files.fReferences("btn.png"), 0);
  manager.fShow("B", false);
  manager.fShow("C", false);
  manager.fUnloadAll(false);  // both still opening: their unloads wait
  EXPECT_TRUE(manager.fFind("B")->fIsLoaded());
  manager.fUnloadAll(true);
  EXPECT_FALSE(manager.fFind("B")->fIsLoaded());
  fSettle();
  manager.fHideAll();
  EXPECT_TRUE(manager.fFind("B")->fIsBusy());
  EXPECT_TRUE(manager.fFind("C")->fIsBusy());
  EXPECT_EQ(manager.fLoadResources("nobody"), nullptr);
}

}  // namespace
