/*
 * PROBE objects record each message and their own destruction in a journal owned by the test, and
 * answer a set code. An optional hook lets one object change the list in the middle of a pass. The
 * tests show the rules of the list. An update pass sends message 1 front to back, deletes objects
 * that answer RC_FINISHED, stops on RC_HANDLED, and sorts by descending mSortKey only after a full
 * pass. A draw pass sends message 2 back to front under a layer filter. The tests also cover the
 * finders, filtered sends, and passes whose visited objects add to, remove from, empty or destroy
 * the list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BASE_LIST.h"
#include "engine/objects/MR_OBJECT_ARRAY.h"

using namespace MRV;

namespace {

// A list member that records what it is sent, in a journal shared by the test,
// and answers what the test tells it to.
struct PROBE : MC_BASE {
  // The journal is borrowed. It must outlive every probe, because the destructor writes to it.
  std::vector<std::string>* journal;
  int answer = 0;
  std::function<void()> onMessage;
  // This optional flag is set by the destructor, so a test can see the deletion without touching
  // the freed object.
  bool* destroyed = nullptr;

  PROBE(std::vector<std::string>* log, const std::string& name, float key = 0.0f) : journal(log) {
    mName = name;
    mSortKey = key;
  }
  ~PROBE() override {
    if (destroyed) *destroyed = true;
    journal->push_back("~" + mName);
  }
  int fMessage(int code, int, int, int, void*) override {
    journal->push_back(mName + ":" + std::to_string(code));
    // The hook may delete this object: nothing is read after it.
    const int result = answer;
    if (onMessage) {
      // The hook is copied because it may delete this object, and the member std::function along
      // with it.
      const std::function<void()> hook = onMessage;
      hook();
    }
    return result;
  }
};

struct ListTest : ::testing::Test {
  // The journal is declared before the list, and fDeleteAll runs in the destructor body, so every
  // probe is deleted while the journal still exists.
  std::vector<std::string> journal;
  MC_BASE_LIST list;

  // The list takes the new probe, and the fixture deletes whatever is left at teardown.
  PROBE* add(const std::string& name, float key = 0.0f, int answer = 0) {
    auto* p = new PROBE(&journal, name, key);
    p->answer = answer;
    list.fAdd(p);
    return p;
  }
  // The list is walked until fAt returns null past its end.
  std::vector<std::string> order() {
    std::vector<std::string> names;
    for (int i = 0; list.fAt(i) != nullptr; ++i) names.push_back(list.fAt(i)->mName);
    return names;
  }
  ~ListTest() override { list.fDeleteAll(); }
};

using V = std::vector<std::string>;

// mId holds four character bytes in memory order.
TEST(BaseObject, DefaultsAreTheDocumentedOnes) {
  std::vector<std::string> journal;
  PROBE fresh(&journal, "y");
  const unsigned char* idBytes = reinterpret_cast<const unsigned char*>(&fresh.mId);
  EXPECT_EQ(std::string(idBytes, idBytes + 4), "noid");
  EXPECT_EQ(fresh.mLastName, "nolastname");
  EXPECT_EQ(fresh.mUpdateLayer, 1);
  EXPECT_EQ(fresh.mDrawLayer, 1);
  EXPECT_EQ(fresh.mSortKey, 0.0f);
  EXPECT_EQ(fresh.mListTag, 0);
}

// The finished object is deleted right after its own message and before the next object is
// visited. mCurrent ends on c, now at index 1.
TEST_F(ListTest, FinishedObjectIsDeletedAndTheNextStillUpdated) {
  add("a");
  add("b", 0, RC_FINISHED);
  add("c");
  list.fUpdate();
  EXPECT_EQ(journal, (V{"a:1", "b:1", "~b", "c:1"}));
  EXPECT_EQ(order(), (V{"a", "c"}));
  EXPECT_EQ(list.mCurrent, list.fAt(1));
}

// The keys 0, 5 and 9 are not in descending order. The pass that stopped early only records this
// in mOutOfOrder. The next full pass sorts the list to c, b, a and clears the count.
TEST_F(ListTest, StopAnswerEndsThePassAndPostponesTheSort) {
  add("a", 0);
  PROBE* stopper = add("b", 5, RC_HANDLED);  // out of order and stops the pass
  add("c", 9);
  list.fUpdate();
  EXPECT_EQ(journal, (V{"a:1", "b:1"}));
  EXPECT_EQ(order(), (V{"a", "b", "c"}));
  EXPECT_EQ(list.mOutOfOrder, 1);

  stopper->answer = 0;
  journal.clear();
  list.fUpdate();
  EXPECT_EQ(journal, (V{"a:1", "b:1", "c:1"}));
  EXPECT_EQ(order(), (V{"c", "b", "a"}));
  EXPECT_EQ(list.mOutOfOrder, 0);
}

// An object moves ahead only on a strictly greater key, so equal keys keep their insertion order.
// The keys 0, 3.4e38 and 2 become o1, o2, o0.
TEST_F(ListTest, SortHappensOnlyForAStrictlyGreaterKey) {
  struct CASE {
    std::vector<float> keys;
    V expected;
  };
  const std::vector<CASE> cases = {
      {{1, 1, 1}, {"o0", "o1", "o2"}},  // equal keys: never re-sorted
      {{3, 2, 1}, {"o0", "o1", "o2"}},  // already descending
      {{0, 3.4e38f, 2}, {"o1", "o2", "o0"}},
      {{NAN, 1, 2}, {"o2", "o1", "o0"}},  // a NaN key goes to the back
  };
  for (const CASE& c : cases) {
    list.fDeleteAll();
    for (std::size_t i = 0; i < c.keys.size(); ++i) add("o" + std::to_string(i), c.keys[i]);
    list.fUpdate();
    EXPECT_EQ(order(), c.expected);
  }
}

// Layer 0 on both counters means the object gets no message, but its key 0 still places it behind
// the key 7.
TEST_F(ListTest, LayerZeroIsSkippedButStillCountsForOrdering) {
  PROBE* hidden = add("hidden", 0);
  hidden->mUpdateLayer = 0;
  hidden->mDrawLayer = 0;
  PROBE* shown = add("shown", 7);
  list.fUpdate();
  list.fDraw();
  EXPECT_EQ(journal, (V{"shown:1", "shown:2"}));
  EXPECT_EQ(order(), (V{"shown", "hidden"}));
  (void)shown;
}

// Each pass draws back to front, from l3 to l0. Mode 4 sends to every layer, and resetting gives
// value 1 with mode 4.
TEST_F(ListTest, FilterModesCompareTheLayerWithTheValue) {
  struct CASE {
    int mode;
    V drawn;
  };
  // layers 0, 1, 2 and 3 against the value 2
  const std::vector<CASE> cases = {
      {FILTER_LESS_EQUAL, {"l2:2", "l1:2", "l0:2"}}, {FILTER_EQUAL, {"l2:2"}},
      {FILTER_GREATER_EQUAL, {"l3:2", "l2:2"}},      {FILTER_NOT_EQUAL, {"l3:2", "l1:2", "l0:2"}},
      {4, {"l3:2", "l2:2", "l1:2", "l0:2"}},
  };
  for (int layer = 0; layer < 4; ++layer)
    add("l" + std::to_string(layer))->mDrawLayer = static_cast<std::uint8_t>(layer);
  list.mDrawFilterValue = 2;
  for (const CASE& c : cases) {
    journal.clear();
    list.mDrawFilterMode = c.mode;
    list.fDraw();
    EXPECT_EQ(journal, c.drawn) << "mode " << c.mode;
  }
  list.fResetFilterValues();
  EXPECT_EQ(list.mDrawFilterValue, 1);
  EXPECT_EQ(list.mDrawFilterMode, 4);
}

// The draw pass starts at the back. It ignores c's RC_FINISHED, so nothing is deleted, and b's
// RC_HANDLED stops the pass before a.
TEST_F(ListTest, DrawRunsBackToFrontAndStopsOnHandled) {
  add("a");
  add("b", 0, RC_HANDLED);
  add("c", 0, RC_FINISHED);
  list.fDraw();
  EXPECT_EQ(journal, (V{"c:2", "b:2"}));
  EXPECT_EQ(list.fCount(), 3);
}

// Each finder returns the first match in list order. The id 0 matches b before "other".
TEST_F(ListTest, FindersAndTakeOut) {
  PROBE* a = add("item");
  a->mLastName = "first";
  a->mId = 7;
  PROBE* b = add("item");
  b->mLastName = "second";
  b->mId = 0;
  add("other")->mId = 0;

  EXPECT_EQ(list.fFindById(0), b);
  EXPECT_EQ(list.fFindById(7), a);
  EXPECT_EQ(list.fFindById(8), nullptr);
  EXPECT_EQ(list.fFindByName("other"), list.fAt(2));
  EXPECT_EQ(list.fFindByName("none"), nullptr);

  // lastName and id narrow the search only when given
  a->mListTag = 3;
  // An empty last name and id 0 do not narrow the search. Taking an object out clears its mListTag
  // and does not delete it, so the test deletes a and b itself.
  EXPECT_EQ(list.fTakeOut("item", "second", 0), b);
  EXPECT_EQ(list.fTakeOut("item", "", 99), nullptr);
  EXPECT_EQ(list.fTakeOut("item", "", 0), a);
  EXPECT_EQ(a->mListTag, 0);
  EXPECT_EQ(order(), (V{"other"}));
  delete a;
  delete b;
}

// Both the name and the id must match, and only the first match is deleted. One of the two id-2
// objects is left, at index 1.
TEST_F(ListTest, DeleteByNameAndIdNeedsBoth) {
  add("x")->mId = 1;
  add("x")->mId = 2;
  add("x")->mId = 2;
  list.fDeleteByNameAndId("x", 3);
  list.fDeleteByNameAndId("y", 2);
  EXPECT_EQ(list.fCount(), 3);
  list.fDeleteByNameAndId("x", 2);
  EXPECT_EQ(list.fCount(), 2);
  EXPECT_EQ(list.fAt(1)->mId, 2u);
  EXPECT_EQ(journal, (V{"~x"}));
}

TEST_F(ListTest, SendFilteredSelectsAndIgnoresAnswers) {
  PROBE* a = add("a", 0, RC_FINISHED);
  a->mLastName = "one";
  add("b", 0, RC_HANDLED)->mLastName = "two";
  PROBE* c = add("a", 0, 42);
  c->mLastName = "two";

  // Every object gets the message. Neither RC_FINISHED nor RC_HANDLED changes the pass, and here
  // the result is 42, the answer of the last object sent to.
  EXPECT_EQ(list.fSendFiltered(49, 0, 0, 0, nullptr, nullptr, nullptr, 0, false, false), 42);
  EXPECT_EQ(journal, (V{"a:49", "b:49", "a:49"}));
  EXPECT_EQ(list.fCount(), 3);

  journal.clear();
  EXPECT_EQ(list.fSendFiltered(50, 0, 0, 0, nullptr, "a", "two", 0, false, false), 42);
  EXPECT_EQ(journal, (V{"a:50"}));
  // With either of the last two flags set, no object is sent the message and the result is 0.
  for (bool flagA : {true, false}) {
    journal.clear();
    EXPECT_EQ(list.fSendFiltered(50, 0, 0, 0, nullptr, nullptr, nullptr, 0, flagA, !flagA), 0);
    EXPECT_TRUE(journal.empty());
  }
}

// Here a is deleted after answering RC_FINISHED and c's RC_HANDLED ends the send, so d is never
// reached. The result is 3.
TEST_F(ListTest, SendFilteredAndReapDeletesAndStops) {
  add("a", 0, RC_FINISHED);
  add("b", 0, 0);
  add("c", 0, RC_HANDLED);
  add("d", 0, 0);
  EXPECT_EQ(list.fSendFilteredAndReap(56, 0, 0, 0, nullptr, nullptr, nullptr, 0, false, false), 3);
  EXPECT_EQ(journal, (V{"a:56", "~a", "b:56", "c:56"}));
  EXPECT_EQ(order(), (V{"b", "c", "d"}));
}

// Destroying or clearing the list deletes none of its objects, and a null pointer is not added.
TEST(BaseList, DestroyingAFullListDeletesNothing) {
  std::vector<std::string> journal;
  bool destroyed = false;
  auto* p = new PROBE(&journal, "kept");
  p->destroyed = &destroyed;
  {
    MC_BASE_LIST list;
    list.fAdd(p);
    list.fAdd(nullptr);
    EXPECT_EQ(list.fCount(), 1);
    list.fClear();
    list.fAdd(p);
  }
  EXPECT_FALSE(destroyed);
  delete p;
}

// What a pass sees when the objects it visits change the list.

TEST_F(ListTest, ObjectsAppendedDuringAPassAreVisitedInTheSamePass) {
  PROBE* a = add("a");
  // The count guard limits the hook to a single append, and the new object is still reached in the
  // running pass.
  a->onMessage = [&] {
    if (list.fCount() < 3) add("late");
  };
  add("b");
  list.fUpdate();
  EXPECT_EQ(journal, (V{"a:1", "b:1", "late:1"}));
}

TEST_F(ListTest, RemovingOtherObjectsDuringAPassVisitsEachSurvivorOnce) {
  // b removes one object while it is visited, then answers -113.
  struct CASE {
    std::string removed;
    V journal;
  };
  // If a is removed, b still finishes and is deleted while c and d are visited. If d is removed,
  // the pass ends after c. If b removes itself, its later RC_FINISHED does not delete it a second
  // time.
  const std::vector<CASE> cases = {
      {"a", {"a:1", "b:1", "~a", "~b", "c:1", "d:1"}},  // already visited, in front
      {"d", {"a:1", "b:1", "~d", "~b", "c:1"}},         // not yet visited
      {"b", {"a:1", "b:1", "~b", "c:1", "d:1"}},        // itself: deleted once only
  };
  for (const CASE& c : cases) {
    list.fDeleteAll();
    for (const char* n : {"a", "b", "c", "d"}) add(n)->mId = 5;
    journal.clear();
    static_cast<PROBE*>(list.fAt(1))->onMessage = [&, name = c.removed] {
      list.fDeleteByNameAndId(name.c_str(), 5);
    };
    static_cast<PROBE*>(list.fAt(1))->answer = RC_FINISHED;
    list.fUpdate();
    EXPECT_EQ(journal, c.journal) << c.removed;
  }
}

// Once taken out, the list no longer holds a, so its RC_FINISHED answer does not delete it.
TEST_F(ListTest, TakingOutTheVisitedObjectHandsItOverEvenWhenItFinishes) {
  PROBE* a = add("a", 0, RC_FINISHED);
  bool destroyed = false;
  a->destroyed = &destroyed;
  MC_BASE* taken = nullptr;
  a->onMessage = [&] { taken = list.fTakeOut("a", "", 0); };
  add("b");
  list.fUpdate();
  EXPECT_EQ(taken, a);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(journal, (V{"a:1", "b:1"}));
  delete a;
}

// After the hook empties the list, the update pass ends and the draw sends nothing.
TEST_F(ListTest, EmptyingTheListDuringAPassEndsIt) {
  PROBE* a = add("a", 0, RC_FINISHED);
  a->onMessage = [&] { list.fDeleteAll(); };
  add("b");
  list.fUpdate();
  list.fDraw();
  EXPECT_EQ(journal, (V{"a:1", "~a", "~b"}));
  EXPECT_EQ(list.fCount(), 0);
}

TEST(BaseList, OwnerDeletedByAnObjectDuringAPass) {
  // The owner deletes its objects and then itself, as a window closed from a
  // completion callback would. The pass must touch neither afterwards.
  struct OWNER {
    MC_BASE_LIST list;
    ~OWNER() { list.fDeleteAll(); }
  };
  // The same case runs for an update pass, a draw pass and a reaping send with code 7. The draw
  // pass reaches b first because it runs back to front.
  for (int code : {MSG_UPDATE, MSG_DRAW, 0}) {
    std::vector<std::string> journal;
    auto* owner = new OWNER;
    auto* a = new PROBE(&journal, "a");
    a->answer = RC_FINISHED;
    a->onMessage = [&] { delete owner; };
    owner->list.fAdd(a);
    owner->list.fAdd(new PROBE(&journal, "b"));
    if (code == MSG_UPDATE)
      owner->list.fUpdate();
    else if (code == MSG_DRAW)
      owner->list.fDraw();
    else
      owner->list.fSendFilteredAndReap(7, 0, 0, 0, nullptr, nullptr, nullptr, 0, false, false);
    V expected = {code == 0 ? "a:7" : "a:" + std::to_string(code), "~a", "~b"};
    if (code == MSG_DRAW) expected.insert(expected.begin(), "b:2");  // drawn back to front
    EXPECT_EQ(journal, expected) << code;
  }
}

// The draw pass does not sort. The sort asked for inside the update pass is held until the pass
// ends, and with keys a=0, b=2 and c=1 it then gives b, c, a.
TEST_F(ListTest, SortRequestedDuringAPassWaitsForItsEnd) {
  PROBE* a = add("a", 3);
  add("b", 2);
  PROBE* c = add("c", 1);
  // The last object lowers the key of one already compared, so only the
  // requested sort can reorder the list.
  V seenDuringPass;
  c->onMessage = [&] {
    a->mSortKey = 0;
    list.fSort();
    seenDuringPass = order();
  };
  list.fDraw();
  EXPECT_EQ(order(), (V{"a", "b", "c"}));  // a draw pass never sorts
  list.fUpdate();
  EXPECT_EQ(seenDuringPass, (V{"a", "b", "c"}));
  EXPECT_EQ(order(), (V{"b", "c", "a"}));
}

// fUpdateArray deletes p1 and also takes it out of the vector, so the closing loop deletes only p0
// and p2. The broadcast calls ignore answers, and a null array does nothing.
TEST(ObjectArray, UpdateDeletesFinishedAndBroadcastReachesAll) {
  std::vector<std::string> journal;
  std::vector<MC_BASE*> objects;
  for (int i = 0; i < 3; ++i) {
    auto* p = new PROBE(&journal, "p" + std::to_string(i));
    p->answer = i == 1 ? RC_FINISHED : RC_HANDLED;
    objects.push_back(p);
  }
  fUpdateArray(&objects);
  EXPECT_EQ(journal, (V{"p0:1", "p1:1", "~p1", "p2:1"}));
  journal.clear();
  fBroadcastArray(&objects, 9);
  fBroadcastArrayCode4(&objects);
  fBroadcastArray(nullptr, 9);
  fUpdateArray(nullptr);
  EXPECT_EQ(journal, (V{"p0:9", "p2:9", "p0:4", "p2:4"}));
  for (MC_BASE* o : objects) delete o;
}

}  // namespace
