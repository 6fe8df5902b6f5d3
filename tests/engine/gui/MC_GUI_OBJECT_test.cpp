/*
 * Tests how GUI controls behave as a tree: reparenting and transforms, insertion order, input
 * passes, focus along the reporting path, the enabled and visible flags, resource passes, lookup
 * and removal by id, and changes made to the tree while a pass is running. TreeTest builds a fixed
 * tree of MC_PROBE controls that all write their calls into one CallLog. Each probe's answer
 * fields choose the event type it reports in a given pass. kPasses lets the same assertions run
 * over all four dispatch methods through member pointers. The GuiRootTest cases check MC_GUI_ROOT,
 * which wraps a root object and remembers the last reported record until that record's control is
 * removed.
 */
#include "engine/gui/MC_GUI_OBJECT.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/gui/MC_GUI_ROOT.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;
using guitest::CallLog;
using guitest::MC_PROBE;

namespace {

using Dispatch = MS_GUI_EVENT* (MC_GUI_OBJECT::*)();
using Answer = int MC_PROBE::*;

// Describes one input pass for the table-driven tests: the member to dispatch on the root, the
// probe field that sets what a probe reports in that pass, the word that probes log, and whether a
// focusing report also unfocuses the branches after the reporter.
struct PassCase {
  const char* name;
  Dispatch dispatch;
  Answer answer;
  const char* logged;
  bool clearsLaterBranches;
};

// Only the per-frame update pass has clearsLaterBranches false, so the focus test expects branches
// after the reporter to keep their flags in that pass alone.
const PassCase kPasses[] = {
    {"update", &MC_GUI_OBJECT::fDispatchUpdate, &MC_PROBE::answerUpdate, "update", false},
    {"up", &MC_GUI_OBJECT::fDispatchPointerUp, &MC_PROBE::answerUp, "up", true},
    {"down", &MC_GUI_OBJECT::fDispatchPointerDown, &MC_PROBE::answerDown, "down", true},
    {"move", &MC_GUI_OBJECT::fDispatchPointerMove, &MC_PROBE::answerMove, "move", true},
};

// A tree of named probes under a root with id 0:
//   root
//   +- a (1)           +- b (2)          +- c (3)
//      +- a1 (11)         +- b1 (21)        +- c1 (31)
//      +- a2 (12)            +- b11 (211)
//      |  +- a21 (121)       +- b12 (212)
//      +- a3 (13)         +- b2 (22)
class TreeTest : public ::testing::Test {
 protected:
  // The order of the Add calls fixes the order of each node's children, and every expected log
  // below depends on that order; a parent must be added before its children because Add looks the
  // parent up by name.
  void SetUp() override {
    root = new MC_PROBE(0, "root", &log);
    Add("root", "a", 1);
    Add("a", "a1", 11);
    Add("a", "a2", 12);
    Add("a2", "a21", 121);
    Add("a", "a3", 13);
    Add("root", "b", 2);
    Add("b", "b1", 21);
    Add("b1", "b11", 211);
    Add("b1", "b12", 212);
    Add("b", "b2", 22);
    Add("root", "c", 3);
    Add("c", "c1", 31);
  }
  // Only the root is deleted here, so every probe a test adds or moves must still hang under the
  // root for the tree to free it.
  void TearDown() override { delete root; }

  // The name "root" is handled specially and is never stored in probes, so Focused() never lists
  // the root.
  void Add(const std::string& parent, const std::string& name, int id) {
    auto* probe = new MC_PROBE(id, name, &log);
    probes[name] = probe;
    (parent == "root" ? root : probes[parent])->fAddChild(probe);
  }
  // Calls through an MC_GUI_OBJECT pointer because the member pointers in PassCase are typed on
  // the base class.
  MS_GUI_EVENT* Run(const PassCase& pass) {
    MC_GUI_OBJECT* node = root;
    return (node->*pass.dispatch)();
  }
  // Uses at() instead of operator[], so a misspelt name throws and fails the test instead of
  // inserting a null entry.
  MC_PROBE* P(const std::string& name) { return name == "root" ? root : probes.at(name); }
  void FocusAll(bool focused) { root->fSetFocusTree(focused); }
  // std::map walks names in alphabetical order, so every expected vector of focused names must be
  // written sorted.
  std::vector<std::string> Focused() {
    std::vector<std::string> names;
    for (auto& [name, probe] : probes) {
      if (probe->fIsFocused()) names.push_back(name);
    }
    return names;
  }

  guitest::InputDriver driver;
  CallLog log;
  MC_PROBE* root = nullptr;
  std::map<std::string, MC_PROBE*> probes;
};

// a21 sits at its own origin, so its world position is the sum of its ancestors' offsets: x 100 +
// 10 + 0 = 110 and y 50 + 0 + 5 = 55.
TEST_F(TreeTest, AddingHangsTheTransformBelowTheParentsAndMovesWithIt) {
  EXPECT_EQ(P("a21")->fGetParent(), P("a2"));
  EXPECT_EQ(P("a21")->fGetTransform()->parent, P("a2")->fGetTransform());
  root->fSetPosition(100, 50);
  P("a")->fSetPosition(10, 0);
  P("a2")->fSetPosition(0, 5);
  MS_TRANSFORM3 world = P("a21")->fGetTransform()->fGetWorld();
  EXPECT_FLOAT_EQ(world.position.x, 110.0f);
  EXPECT_FLOAT_EQ(world.position.y, 55.0f);
}

// c starts as [c1]. Index -4 clamps to 0, giving [first, c1]. Index 99 clamps to the end, giving
// [first, c1, last]. Index 2 then inserts before last, giving [first, c1, middle, last].
TEST_F(TreeTest, InsertPlacesBeforeTheIndexAndClampsOutOfRangeIndices) {
  auto* first = new MC_PROBE(90, "first", &log);
  auto* last = new MC_PROBE(91, "last", &log);
  auto* middle = new MC_PROBE(92, "middle", &log);
  P("c")->fInsertChild(first, -4);
  P("c")->fInsertChild(last, 99);
  P("c")->fInsertChild(middle, 2);
  const auto& kids = P("c")->fGetChildren();
  ASSERT_EQ(kids.size(), 4u);
  EXPECT_EQ(kids[0], first);
  EXPECT_EQ(kids[1], P("c1"));
  EXPECT_EQ(kids[2], middle);
  EXPECT_EQ(kids[3], last);
}

// Adding a2 under c detaches it from a, so a drops from 3 children to 2, and its transform is
// re-hung under c's transform.
TEST_F(TreeTest, AddingAControlOwnedElsewhereMovesItAndCyclesAreRefused) {
  P("c")->fAddChild(P("a2"));
  EXPECT_EQ(P("a")->fGetChildCount(), 2);
  EXPECT_EQ(P("a2")->fGetParent(), P("c"));
  EXPECT_EQ(P("a2")->fGetTransform()->parent, P("c")->fGetTransform());
  P("a21")->fAddChild(P("c"));  // c is an ancestor of a21 now
  EXPECT_EQ(P("c")->fGetParent(), root);
  // Adding a control to itself is refused in the same way as adding an ancestor.
  P("a21")->fAddChild(P("a21"));
  EXPECT_EQ(P("a21")->fGetChildCount(), 0);
}

// Each pass is post-order: children in insertion order, every subtree finished before its parent,
// the root last. The result is nullptr when no probe reports.
TEST_F(TreeTest, EveryPassVisitsChildrenDepthFirstBeforeTheParent) {
  for (const PassCase& pass : kPasses) {
    SCOPED_TRACE(pass.name);
    log.clear();
    EXPECT_EQ(Run(pass), nullptr);
    const std::string w = std::string(":") + pass.logged;
    EXPECT_EQ(log, (CallLog{"a1" + w, "a21" + w, "a2" + w, "a3" + w, "a" + w, "b11" + w, "b12" + w, "b1" + w,
                            "b2" + w, "b" + w, "c1" + w, "c" + w, "root" + w}));
  }
}

// Once b11 reports, the pass stops, so b12, b1, b2, b, c, c1 and root are never called. The record
// returned is b11's own event object, not a copy.
TEST_F(TreeTest, TheDeepestFirstReporterWinsAndTheRestGetNothing) {
  for (const PassCase& pass : kPasses) {
    SCOPED_TRACE(pass.name);
    // Two overlapping siblings that both react: the earlier one reports, even
    // though the later one is drawn over it.
    P("b11")->*pass.answer = GE_ENTER;
    P("b12")->*pass.answer = GE_UP;
    P("b1")->*pass.answer = GE_DOWN;
    log.clear();
    MS_GUI_EVENT* record = Run(pass);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record, P("b11")->fGetEvent());
    EXPECT_EQ(record->id, 211);
    EXPECT_EQ(record->type, GE_ENTER);
    const std::string w = std::string(":") + pass.logged;
    EXPECT_EQ(log, (CallLog{"a1" + w, "a21" + w, "a2" + w, "a3" + w, "a" + w, "b11" + w}));
    // The answers are reset because the same tree is reused for the next pass in the loop.
    P("b11")->*pass.answer = 0;
    P("b12")->*pass.answer = 0;
    P("b1")->*pass.answer = 0;
  }
}

// a1 declines and a21 declines. Only then does a2 get its own pass, so a2 (id 12) reports before
// a3 or a are ever reached.
TEST_F(TreeTest, AParentGetsItsOwnPassOnlyWhenAllChildrenDeclined) {
  P("a2")->answerDown = GE_DOWN;
  MS_GUI_EVENT* record = root->fDispatchPointerDown();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->id, 12);
  EXPECT_EQ(P("a2")->fGetEventType(), GE_DOWN);
}

// Everything starts focused except root, b, b1 and b12. After b12 reports, the path root, b, b1
// must be focused and the branch before it (a and its children) cleared. Except in the update
// pass, the branches after it (b2, c, c1) are cleared too.
TEST_F(TreeTest, AFocusingEventFocusesThePathAndClearsTheBranchesBesideIt) {
  for (const PassCase& pass : kPasses) {
    for (int type : {GE_DOWN, GE_UP, GE_FOCUS}) {
      SCOPED_TRACE(std::string(pass.name) + " type " + std::to_string(type));
      FocusAll(true);
      P("b12")->fSetFocused(false);  // the reporter's own flag is its class's business
      root->fSetFocused(false);
      P("b")->fSetFocused(false);
      P("b1")->fSetFocused(false);
      P("b12")->*pass.answer = type;
      ASSERT_NE(Run(pass), nullptr);
      P("b12")->*pass.answer = 0;
      EXPECT_TRUE(root->fIsFocused());
      std::vector<std::string> expected = {"b", "b1"};
      // In the update pass, b2, c and c1 keep the focus they were given beforehand.
      if (!pass.clearsLaterBranches) expected = {"b", "b1", "b2", "c", "c1"};
      // The per-frame pass clears only the branches before the reporting one.
      EXPECT_EQ(Focused(), expected);
    }
  }
}

// These four event types must leave every focus flag as it was: the root stays unfocused, and a1
// and c1 stay focused even though they sit outside the reporting path.
TEST_F(TreeTest, NonFocusingEventsLeaveEveryFocusFlag) {
  for (const PassCase& pass : kPasses) {
    for (int type : {GE_ENTER, GE_LEAVE, GE_GRAB, GE_VALUE_CHANGED}) {
      SCOPED_TRACE(std::string(pass.name) + " type " + std::to_string(type));
      FocusAll(false);
      P("a1")->fSetFocused(true);
      P("c1")->fSetFocused(true);
      P("b12")->*pass.answer = type;
      ASSERT_NE(Run(pass), nullptr);
      P("b12")->*pass.answer = 0;
      EXPECT_FALSE(root->fIsFocused());
      EXPECT_EQ(Focused(), (std::vector<std::string>{"a1", "c1"}));
    }
  }
}

// b and b11 would both answer, but because b is disabled no pass reaches b or anything below it,
// and nobody else answers. Drawing still covers b's subtree, and it runs parent-first, unlike the
// input passes.
TEST_F(TreeTest, ADisabledControlTakesItsSubtreeOutOfInputButNotOutOfDrawing) {
  P("b")->fSetEnabled(false);
  P("b11")->fAnswerAll(GE_UP);
  P("b")->fAnswerAll(GE_UP);
  for (const PassCase& pass : kPasses) {
    SCOPED_TRACE(pass.name);
    log.clear();
    EXPECT_EQ(Run(pass), nullptr);
    // Every log entry starts with the probe's name, and only b's subtree has names beginning with
    // 'b'.
    for (const std::string& entry : log) EXPECT_NE(entry[0], 'b') << entry;
  }
  log.clear();
  root->fDrawTree();
  EXPECT_EQ(log, (CallLog{"root:draw", "a:draw", "a1:draw", "a2:draw", "a21:draw", "a3:draw", "b:draw",
                          "b1:draw", "b11:draw", "b12:draw", "b2:draw", "c:draw", "c1:draw"}));
}

// Hiding b1 drops b1, b11 and b12 from drawing, yet b12 still gets the up pass and reports with id
// 212.
TEST_F(TreeTest, AnInvisibleControlIsNotDrawnWithItsSubtreeYetStillReports) {
  P("b1")->fSetVisible(false);
  P("b12")->answerUp = GE_UP;
  log.clear();
  root->fDrawTree();
  EXPECT_EQ(log, (CallLog{"root:draw", "a:draw", "a1:draw", "a2:draw", "a21:draw", "a3:draw", "b:draw",
                          "b2:draw", "c:draw", "c1:draw"}));
  MS_GUI_EVENT* record = root->fDispatchPointerUp();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->id, 212);
}

// Acquisition reaches all 13 controls parent-first, even the disabled a and the invisible c.
// Release started at b1 covers only b1's subtree, also parent-first.
TEST_F(TreeTest, ResourcesGoToEveryControlParentsFirstWhateverTheFlags) {
  P("a")->fSetEnabled(false);
  P("c")->fSetVisible(false);
  log.clear();
  root->fAcquireTree();
  ASSERT_EQ(log.size(), 13u);
  EXPECT_EQ(log.front(), "root:acquire");
  EXPECT_EQ(log[1], "a:acquire");
  EXPECT_EQ(log.back(), "c1:acquire");
  log.clear();
  P("b1")->fReleaseTree();
  EXPECT_EQ(log, (CallLog{"b1:release", "b11:release", "b12:release"}));
}

// root->fFindChild(7) returns a21 rather than b1, so the search goes depth-first in child order,
// not level by level. The root's own id 0 is never matched, and b12 cannot find itself.
TEST_F(TreeTest, FindReturnsTheFirstDescendantInOrderAndNeverTheControlItself) {
  P("a21")->fSetId(7);
  P("b1")->fSetId(7);
  P("b12")->fSetId(0);
  EXPECT_EQ(root->fFindChild(7), P("a21"));
  EXPECT_EQ(P("b")->fFindChild(7), P("b1"));
  EXPECT_EQ(root->fFindChild(0), P("b12"));
  EXPECT_EQ(P("b12")->fFindChild(0), nullptr);
  EXPECT_EQ(root->fFindChild(4242), nullptr);
  P("a21")->answerUp = GE_UP;
  root->fDispatchPointerUp();
  // Reads the event type of the descendant found by id, here a21 after it reported GE_UP. An
  // unknown id gives GE_NONE.
  EXPECT_EQ(root->fGetChildEventType(7), GE_UP);
  EXPECT_EQ(root->fGetChildEventType(4242), GE_NONE);
}

TEST_F(TreeTest, RemoveByIdDeletesTheFirstMatchOfEachVisitedLevel) {
  // Same id on a2 (inside a), on b and on c: at the top level the first match
  // is b, so c is never reached; inside a (visited before b) a2 goes.
  P("a2")->fSetId(5);
  P("b")->fSetId(5);
  P("c")->fSetId(5);
  log.clear();
  // Each deleted subtree logs children before their parent.
  root->fRemoveById(5);
  EXPECT_EQ(log, (CallLog{"a21:deleted", "a2:deleted", "b11:deleted", "b12:deleted", "b1:deleted",
                          "b2:deleted", "b:deleted"}));
  ASSERT_EQ(root->fGetChildCount(), 2);
  EXPECT_EQ(root->fGetChildren()[1], P("c"));
  EXPECT_EQ(P("a")->fGetChildCount(), 2);
}

// a1 already has id 11. Setting a3 to 11 as well shows that only the first match among siblings is
// deleted, and a3 can still be found afterwards.
TEST_F(TreeTest, RemoveByIdWithTwoMatchingSiblingsRemovesOnlyTheFirst) {
  P("a3")->fSetId(11);
  log.clear();
  root->fRemoveById(11);
  EXPECT_EQ(log, (CallLog{"a1:deleted"}));
  EXPECT_EQ(root->fFindChild(11), P("a3"));
}

// Removal by pointer searches the whole subtree, so b1 is deleted from the root even though it is
// a grandchild.
TEST_F(TreeTest, RemoveChildDeletesTheTargetWhereverItIsAndIgnoresStrangers) {
  log.clear();
  root->fRemoveChild(P("b1"));
  EXPECT_EQ(log, (CallLog{"b11:deleted", "b12:deleted", "b1:deleted"}));
  EXPECT_EQ(P("b")->fGetChildCount(), 1);
  log.clear();
  // This probe has no log and is never attached, so removing it must change nothing.
  MC_PROBE stranger(77, "stranger", nullptr);
  root->fRemoveChild(&stranger);
  P("a")->fRemoveChild(P("c1"));  // not below a
  P("c")->fRemoveChild(P("c"));   // the control itself is not below itself
  EXPECT_TRUE(log.empty());
}

// The children are deleted post-order, a itself survives, and the root keeps its 3 children.
TEST_F(TreeTest, DeleteChildrenEmptiesTheSubtreeAndKeepsTheControl) {
  log.clear();
  P("a")->fDeleteChildren();
  EXPECT_EQ(log, (CallLog{"a1:deleted", "a21:deleted", "a2:deleted", "a3:deleted"}));
  EXPECT_EQ(P("a")->fGetChildCount(), 0);
  EXPECT_EQ(root->fGetChildCount(), 3);
}

// --- the tree changing under a running pass ---

TEST_F(TreeTest, AReporterThatRemovesItselfStaysReadableUntilThePassEnds) {
  // A separate MC_GUI_ROOT is used instead of the fixture tree. The hook runs right after button
  // logs its up call, inside the pass.
  MC_GUI_ROOT gui;
  auto* button = new MC_PROBE(44, "button", &log);
  auto* after = new MC_PROBE(45, "after", &log);
  gui.fAddChild(button);
  gui.fAddChild(after);
  button->answerUp = GE_UP;
  button->hook = [&] {
    gui.fRemove(button);
    log.push_back("hook done");
  };
  log.clear();
  MS_GUI_EVENT* record = gui.fButtonUp();
  // The control went only after the pass had finished with it; the caller
  // gets a copy of its record.
  EXPECT_EQ(log, (CallLog{"button:up", "hook done", "button:deleted"}));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->id, 44);
  EXPECT_EQ(record->type, GE_UP);
  // The wrapper still holds the last id and type after the control is gone, but lookup by id no
  // longer finds it.
  EXPECT_EQ(gui.fGetLastEventId(), 44);
  EXPECT_EQ(gui.fGetLastEventType(), GE_UP);
  EXPECT_EQ(gui.fFindById(44), nullptr);
  EXPECT_EQ(gui.fFindById(45), after);
}

// a1's hook removes a2 and c and adds late under a. a2 and c get no pass, late gets none, and the
// deletions only show after root has finished its move pass.
TEST_F(TreeTest, SiblingsRemovedOrAddedDuringAPassGetNoPassThisTime) {
  P("a1")->hook = [&] {
    root->fRemoveChild(P("a2"));
    root->fRemoveById(3);  // c
    P("a")->fAddChild(new MC_PROBE(14, "late", &log));
  };
  log.clear();
  EXPECT_EQ(root->fDispatchPointerMove(), nullptr);
  EXPECT_EQ(log, (CallLog{"a1:move", "a3:move", "a:move", "b11:move", "b12:move", "b1:move", "b2:move",
                          "b:move", "root:move", "a21:deleted", "a2:deleted", "c1:deleted", "c:deleted"}));
  // a's children end as a1, a3, late, with the new control appended last.
  ASSERT_EQ(P("a")->fGetChildCount(), 3);
  EXPECT_EQ(P("a")->fGetChildren()[2]->fGetId(), 14);
}

// inner reports first and its hook empties the whole GUI. The record is still returned, and the
// deletions follow the pass in the order inner, first, second.
TEST_F(TreeTest, AHandlerEmptyingTheWholeTreeEndsThePassSafely) {
  MC_GUI_ROOT gui;
  auto* first = new MC_PROBE(1, "first", &log);
  auto* inner = new MC_PROBE(2, "inner", &log);
  first->fAddChild(inner);
  gui.fAddChild(first);
  gui.fAddChild(new MC_PROBE(3, "second", &log));
  inner->answerDown = GE_DOWN;
  inner->hook = [&] { gui.fDeleteChildren(); };
  log.clear();
  MS_GUI_EVENT* record = gui.fButtonDown();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->id, 2);
  EXPECT_EQ(record->type, GE_DOWN);
  EXPECT_EQ(gui.fGetRoot()->fGetChildCount(), 0);
  EXPECT_EQ(log, (CallLog{"inner:down", "inner:deleted", "first:deleted", "second:deleted"}));
  // A nested pass during the outer one defers its removals to the outer end.
  EXPECT_EQ(gui.fPointerMove(), nullptr);
}

// The nested pass over b runs inside a1's hook during the outer pass over root. b2's removal of b
// must wait for the outer pass, so "nested done" comes first and b's deletion is the last log
// entry.
TEST_F(TreeTest, RemovalsInsideANestedPassWaitForTheOutermostPass) {
  P("a1")->hook = [&] {
    P("a1")->hook = nullptr;
    P("b2")->hook = [&] { root->fRemoveChild(P("b")); };
    P("b")->fDispatchPointerMove();  // nested: b2 removes its own parent
    log.push_back("nested done");
  };
  log.clear();
  root->fDispatchPointerMove();
  auto nestedDone = std::find(log.begin(), log.end(), "nested done");
  auto deleted = std::find(log.begin(), log.end(), "b:deleted");
  ASSERT_NE(deleted, log.end());
  EXPECT_LT(nestedDone, deleted);
  EXPECT_EQ(log.back(), "b:deleted");
}

// --- the wrapper ---

TEST(GuiRootTest, PassesAreRememberedAndForgottenOnRemoval) {
  // The wrapper's root has id 0, but fFindById(0) is null because the search covers only
  // descendants.
  guitest::InputDriver driver;
  CallLog log;
  MC_GUI_ROOT gui;
  EXPECT_EQ(gui.fGetRoot()->fGetId(), 0);
  auto* panel = new MC_PROBE(5, "panel", &log);
  auto* button = new MC_PROBE(6, "button", &log);
  panel->fAddChild(button);
  gui.fAddChild(panel);
  EXPECT_EQ(gui.fFindById(0), nullptr);
  button->answerDown = GE_DOWN;
  // The wrapper returns the reporter's own record and remembers its id and type. An update pass
  // with no reporter then resets both to 0.
  EXPECT_EQ(gui.fButtonDown(), button->fGetEvent());
  EXPECT_EQ(gui.fGetLastEventId(), 6);
  EXPECT_EQ(gui.fGetLastEventType(), GE_DOWN);
  EXPECT_EQ(gui.fGetEventTypeById(6), GE_DOWN);
  EXPECT_EQ(gui.fUpdate(), nullptr);
  EXPECT_EQ(gui.fGetLastEventId(), 0);
  EXPECT_EQ(gui.fGetLastEventType(), 0);

  // Removal through the wrapper forgets the record even of a control that stays.
  EXPECT_NE(gui.fButtonDown(), nullptr);
  // Id 99 matches nothing, yet removal through the wrapper still drops the remembered record.
  gui.fRemoveById(99);
  EXPECT_EQ(gui.fGetLastEvent(), nullptr);

  // Removal below the wrapper's back: the record's control is checked on reading.
  EXPECT_NE(gui.fButtonDown(), nullptr);
  panel->fDeleteChildren();
  EXPECT_EQ(gui.fGetLastEvent(), nullptr);
  EXPECT_EQ(gui.fGetLastEventId(), 0);
}

// Deleting a control other than the reporter, even one below it, leaves the remembered record
// readable.
TEST(GuiRootTest, RemovingAnotherControlKeepsARecordThatIsStillThere) {
  guitest::InputDriver driver;
  MC_GUI_ROOT gui;
  auto* keep = new MC_PROBE(1, "keep", nullptr);
  auto* drop = new MC_PROBE(2, "drop", nullptr);
  keep->answerUp = GE_UP;
  gui.fAddChild(keep);
  keep->fAddChild(drop);
  EXPECT_NE(gui.fButtonUp(), nullptr);
  gui.fGetRoot()->fRemoveChild(drop);
  EXPECT_EQ(gui.fGetLastEventId(), 1);
}

// 30 + 5 = 35 and 40 - 10 = 30. The child sits at its local origin, so its world x equals the
// root's 35.
TEST(GuiRootTest, PositionFlagsAndSizeReachTheRootObject) {
  guitest::InputDriver driver;
  MC_GUI_ROOT gui;
  gui.fSetPosition(30, 40);
  gui.fMoveBy(5, -10);
  EXPECT_FLOAT_EQ(gui.fGetPosition().x, 35.0f);
  EXPECT_FLOAT_EQ(gui.fGetPosition().y, 30.0f);
  auto* child = new MC_PROBE(1, "child", nullptr);
  child->answerMove = GE_ENTER;
  gui.fAddChild(child);
  // Disabling the wrapper keeps every pass away from the child, even though the child answers
  // moves with GE_ENTER.
  gui.fSetEnabled(false);
  EXPECT_FALSE(gui.fIsEnabled());
  EXPECT_EQ(gui.fPointerMove(), nullptr);
  gui.fSetEnabled(true);
  EXPECT_NE(gui.fPointerMove(), nullptr);
  EXPECT_FLOAT_EQ(child->fGetTransform()->fGetWorld().position.x, 35.0f);
}

// A control built while gCurrentInput is null reads the pointer as 0, 0. One built after an
// MC_INPUT exists reads that input's position, here 40, 50.
TEST(GuiObjectTest, AControlBuiltWithoutInputStateReadsTheOrigin) {
  ASSERT_EQ(gCurrentInput, nullptr);
  struct Reader : MC_GUI_OBJECT {
    Reader() : MC_GUI_OBJECT(1) {}
    int X() const { return fPointerX(); }
    int Y() const { return fPointerY(); }
  } reader;
  EXPECT_EQ(reader.X(), 0);
  EXPECT_EQ(reader.Y(), 0);
  MC_INPUT input;
  input.fOnMouseMove(40, 50);
  struct Reader later;
  EXPECT_EQ(later.X(), 40);
  EXPECT_EQ(later.Y(), 50);
}

}  // namespace
