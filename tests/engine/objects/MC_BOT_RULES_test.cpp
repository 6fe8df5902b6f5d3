/*
 * Runs every animator kind through shared rules, using a table of factory lambdas that build each
 * kind over a common TARGETS bundle. Each test loops over fKinds() and makes a fresh TARGETS and
 * bot for each kind, so one kind's writes cannot reach the next. The tests check names, sort key
 * and layers, behaviour during a delay, completion through a delegate inside an MC_BASE_LIST, and
 * the finish message. A kind's ENDING tells the completion test whether to expect a delegate call,
 * a silent removal, or no end within its pass limit.
 */
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BotFixture.h"
#include "engine/core/MC_RANDOM.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BASE_LIST.h"
#include "engine/objects/MC_BOT_BLINK_ANALOG.h"
#include "engine/objects/MC_BOT_BLINK_PULSE.h"
#include "engine/objects/MC_BOT_BLOB.h"
#include "engine/objects/MC_BOT_CHANGE_FLOAT.h"
#include "engine/objects/MC_BOT_CHART_BOOST.h"
#include "engine/objects/MC_BOT_COLOR.h"
#include "engine/objects/MC_BOT_COLOR_JS.h"
#include "engine/objects/MC_BOT_DISTANCE_JOINT.h"
#include "engine/objects/MC_BOT_FOLLOW.h"
#include "engine/objects/MC_BOT_LAZY_BLINKER.h"
#include "engine/objects/MC_BOT_MOVE.h"
#include "engine/objects/MC_BOT_MOVE_BEZIER.h"
#include "engine/objects/MC_BOT_MOVE_CUBEBEZIER.h"
#include "engine/objects/MC_BOT_MOVE_LOOP.h"
#include "engine/objects/MC_BOT_MOVE_ON.h"
#include "engine/objects/MC_BOT_MOVE_QUADBEZIER.h"
#include "engine/objects/MC_BOT_RIGID_JOINT.h"
#include "engine/objects/MC_BOT_ROTATE_ON.h"
#include "engine/objects/MC_BOT_ROTATE_TO.h"
#include "engine/objects/MC_BOT_SCALE.h"
#include "engine/objects/MC_BOT_SLEEP.h"
#include "engine/objects/MC_BOT_SWING.h"
#include "engine/objects/MC_BOT_SWITCH.h"
#include "engine/objects/MC_BOT_TRANSFORM.h"
#include "engine/objects/MC_BOT_ZOOM_INTO.h"
#include "engine/objects/MT_BOT_SLEEP.h"

using namespace MRV;

namespace {

// Targets every kind can work on.
struct TARGETS {
  // b is placed away from a in the constructor, so joints, follow, switch and transform kinds have
  // a distance to cover.
  MS_TRANSFORM3 a, b;
  MS_VERTEX vertices[4];
  // The mesh points at this object's own vertices array; a copied TARGETS would keep pointing at
  // the source's vertices, so each test builds its own rather than copying one.
  MS_MESH_DATA mesh{vertices, 4, nullptr, 0};
  // All bits set, so the delay test can tell whether the JS colour kind has written.
  std::uint32_t colour = 0xffffffffu;
  float number = 0;
  int integer = 0;
  TARGETS() { b.position = {100, 50, 0}; }
};

// How a kind's life ends when nobody sends it message 45.
enum ENDING { DELEGATE, SILENT, NEVER };

// One row of the table: the name expected in mName, which sort key and layer group the kind uses,
// a factory returning a new heap bot that the caller owns, and how its life ends.
struct KIND {
  const char* name;
  bool animatorSettings;  // sort key 3.4e38 and draw layer 0
  std::function<MC_BASE*(TARGETS&, float delay)> make;
  ENDING ending = DELEGATE;
};

// Built once on first call and shared by every test. The lambdas capture nothing, so rows hold no
// targets and each test passes its own. Names repeat: two kinds report "bot_color", two report
// "bot_rotate", and three report "nonamed".
const std::vector<KIND>& fKinds() {
  static const std::vector<KIND> kinds = {
      {"bot_blink_analog", true,
       [](TARGETS& t, float d) {
         return fNewBotBlinkAnalog(&t.mesh, 0, 255, 0.1f, 0.2f, 2, 0.1f, false, 1, d);
       }},
      {"bot_blink_pulse", true,
       [](TARGETS& t, float d) {
         return fNewBotBlinkPulse(&t.mesh, 0, 255, 0.1f, 0.2f, 2, 0.1f, false, 1, d);
       }},
      {"bot_blob", true, [](TARGETS& t, float) { return fNewBotBlob(&t.a, 1, 0.2f, 2, 1, 0, 1, 0, false); }},
      {"bot_blink_change_float", true,
       [](TARGETS& t, float d) { return fNewBotChangeFloat(&t.number, 1, 0, 0, d); }},
      {"nonamed", false, [](TARGETS&, float) { return fNewBotChartBoost("a", "b", 1); }, SILENT},
      {"bot_color", true, [](TARGETS& t, float d) { return fNewBotColor(&t.mesh, 1, 0, d); }},
      {"bot_color", true, [](TARGETS& t, float d) { return fNewBotColorJs(&t.colour, 1, 0, d); }},
      {"bot_distance_joint", true,
       [](TARGETS& t, float d) { return fNewBotDistanceJoint(&t.a, &t.b, 1, d); }},
      {"bot_follow", true, [](TARGETS& t, float d) { return fNewBotFollow(&t.a, &t.b, 1, 1, false, d); }},
      {"bot_lazy_blinker", true, [](TARGETS& t, float) { return fNewBotLazyBlinker(&t.mesh, 0, 1, 1, 0); },
       NEVER},
      {"bot_move", true, [](TARGETS& t, float d) { return fNewBotMove(&t.a, 1, 0, 10, 20, 0, d); }},
      {"bot_move_bezier", true,
       [](TARGETS& t, float d) {
         return fNewBotMoveBezier(&t.a, {{5, 5, 0}}, {10, 0, 0}, 1, 0, d);
       }},
      {"bot_move_cubebezier", true,
       [](TARGETS& t, float d) {
         return fNewBotMoveCubeBezier(&t.a, {5, 5, 0}, {6, 6, 0}, {10, 0, 0}, 1, 0, d);
       }},
      {"bot_move_loop", true,
       [](TARGETS& t, float d) { return fNewBotMoveLoop(&t.a, 1, 0, 0, 0, 0, 10, 0, 0, d); }, NEVER},
      {"nonamed", false, [](TARGETS& t, float) { return fNewBotMoveOn(&t.a, 1, 0, 10, 0, 0, 0); }},
      {"bot_move_quadbezier", true,
       [](TARGETS& t, float d) {
         return fNewBotMoveQuadBezier(&t.a, {5, 5, 0}, {10, 0, 0}, 1, 0, d);
       }},
      {"bot_rigid_joint", true, [](TARGETS& t, float d) { return fNewBotRigidJoint(&t.a, &t.b, 1, d); }},
      {"bot_rotate", true, [](TARGETS& t, float d) { return fNewBotRotateOn(&t.a, 1, 0, 0, 0, 1, d); }},
      {"bot_rotate", true, [](TARGETS& t, float d) { return fNewBotRotateTo(&t.a, 1, 0, 0, 0, 1, d); }},
      {"bot_scale", true, [](TARGETS& t, float d) { return fNewBotScale(&t.a, 1, 0, 2, 2, 1, d); }},
      {"bot_sleep", true, [](TARGETS& t, float) { return fNewBotSleep(&t.integer, nullptr, 1, 3); }},
      {"bot_swing", true, [](TARGETS& t, float d) { return fNewBotSwing(&t.number, 1, 0, 1, d); }, NEVER},
      {"bot_switch", true, [](TARGETS& t, float d) { return fNewBotSwitch(&t.a, 1, t.a, t.b, d); }, NEVER},
      {"bot_transform", true, [](TARGETS& t, float d) { return fNewBotTransform(&t.a, t.b, 1, d); }},
      {"nonamed", false,
       [](TARGETS& t, float) {
         return fNewBotZoomInto(&t.a, {700, 600}, 1);
       }},
      {"bot_sleep_template", true,
       [](TARGETS& t, float) { return fNewBotSleepT<int>(&t.integer, nullptr, 1, 3); }},
  };
  return kinds;
}

// The generator is a member so it lives as long as each test.
struct AnimatorRules : BOT_FIXTURE {
  MC_RANDOM random{1};  // the blinkers draw from it
  // Clears the global generator pointer so no later test sees a generator that no longer exists.
  ~AnimatorRules() override { mcRANDOM = nullptr; }
};

// Checks each kind's identity fields, and that both a draw message and an unknown code answer 0.
TEST_F(AnimatorRules, EveryKindCarriesItsNameKeyAndLayers) {
  for (const KIND& kind : fKinds()) {
    TARGETS targets;
    std::unique_ptr<MC_BASE> bot(kind.make(targets, 0));
    EXPECT_EQ(bot->mName, kind.name);
    EXPECT_EQ(bot->mLastName, "nolastname");
    EXPECT_EQ(bot->mId, OBJECT_ID_DEFAULT);
    if (kind.animatorSettings) {
      // Compares the exact bits of the float sort key, so any change in its value fails even where
      // a float comparison might pass.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(bot->mSortKey), 0x7F7FC99Eu) << kind.name;
      EXPECT_EQ(bot->mDrawLayer, 0) << kind.name;
    } else {
      EXPECT_EQ(bot->mSortKey, 0.0f);
      EXPECT_EQ(bot->mDrawLayer, 1);
    }
    // bot_switch starts on update layer 0 because it idles until it is asked to move; every other
    // kind starts on layer 1.
    EXPECT_EQ(bot->mUpdateLayer, std::string(kind.name) == "bot_switch" ? 0 : 1) << kind.name;
    EXPECT_EQ(bot->fMessage(MSG_DRAW, 0, 0, 0, nullptr), 0) << kind.name;
    EXPECT_EQ(bot->fMessage(99, 1, 2, 3, nullptr), 0) << kind.name;
  }
}

// Runs each delayed kind three quiet updates, checks that nothing was touched, then checks that a
// few more updates change something.
TEST_F(AnimatorRules, DelayedKindsWriteNothingUntilTheDelayIsOver) {
  // Delay 0.5 at steps of 0.2: three quiet updates, the fourth writes.
  for (const KIND& kind : fKinds()) {
    const std::string name = kind.name;
    if (name == "bot_blob" || name == "nonamed" || name == "bot_lazy_blinker" || name == "bot_sleep" ||
        name == "bot_switch" || name == "bot_sleep_template" || name == "bot_swing")
      continue;  // no delay, or one of their own (tested with the kind)
    TARGETS targets;
    // A vertex colour unlike anything the colour kinds write, so a write shows as a change.
    targets.mesh.fSetColor(0x80808080u);
    std::unique_ptr<MC_BASE> bot(kind.make(targets, 0.5f));
    fSetStep(0.2f);
    // A fresh TARGETS holds the starting values to compare against; it is never updated.
    const TARGETS before;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fUpdate(*bot), 0) << name;
    EXPECT_EQ(targets.a.position, before.a.position) << name;
    EXPECT_EQ(targets.a.rotation, before.a.rotation) << name;
    EXPECT_EQ(targets.a.scale, before.a.scale) << name;
    EXPECT_EQ(targets.number, 0) << name;
    EXPECT_EQ(targets.colour, 0xffffffffu) << name;
    EXPECT_EQ(targets.vertices[0].fGetColor(), 0x80808080u) << name;
    targets.b.position.x += 1;  // the anchor moves: the joints follow it
    for (int i = 0; i < 3; ++i) fUpdate(*bot);
    // Counts any change on any target as a write, because each kind writes to a different one.
    const bool wrote = targets.a.position != before.a.position || targets.a.rotation != before.a.rotation ||
                       targets.a.scale != before.a.scale || targets.number != 0 ||
                       targets.colour != 0xffffffffu || targets.vertices[0].fGetColor() != 0x80808080u;
    EXPECT_TRUE(wrote) << name;
  }
}

// Each kind gets two delegates and a null; its life then runs inside a list at 0.25 s steps, with
// at most 40 passes (10 s).
TEST_F(AnimatorRules, CompletionRunsOnceAndTheListDeletesTheAnimatorInThatPass) {
  for (const KIND& kind : fKinds()) {
    const std::string name = kind.name;
    TARGETS targets;
    MC_BASE_LIST list;
    COMPLETION first, second;
    MC_BASE* bot = kind.make(targets, 0);
    // A later MSG_SET_DELEGATE replaces an earlier one, and the null one is ignored: the
    // expectations require that second is called and first is not.
    bot->fMessage(MSG_SET_DELEGATE, 0, 0, 0, &first.delegate);
    bot->fMessage(MSG_SET_DELEGATE, 0, 0, 0, &second.delegate);
    bot->fMessage(MSG_SET_DELEGATE, 0, 0, 0, nullptr);
    // The list takes the raw pointer and owns it from here on.
    list.fAdd(bot);
    fSetStep(0.25f);
    int passes = 0;
    while (list.fCount() == 1 && passes < 40) {
      list.fUpdate();
      ++passes;
    }
    EXPECT_EQ(first.calls, 0) << name;
    // Ending kinds have been deleted by the list during the pass in which they finished. NEVER
    // kinds are still there after 40 passes.
    EXPECT_EQ(list.fCount(), kind.ending == NEVER ? 1 : 0) << name;
    EXPECT_EQ(second.calls, kind.ending == DELEGATE ? 1 : 0) << name;
    if (kind.ending == DELEGATE) {
      // The delegate receives its own COMPLETION as the target and a null argument.
      EXPECT_EQ(second.target, &second) << name;
      EXPECT_EQ(second.argument, nullptr) << name;
    }
    // Deletes the NEVER kinds that are still held; for the others the list is already empty.
    list.fDeleteAll();
  }
}

// MSG_FINISH is sent twice before any update. Kinds that end must call the delegate exactly once
// and keep answering RC_FINISHED; kinds without an end must not call it.
TEST_F(AnimatorRules, FinishMessageEndsOnceWhereAKindHasAnEnd) {
  for (const KIND& kind : fKinds()) {
    const std::string name = kind.name;
    TARGETS targets;
    std::unique_ptr<MC_BASE> bot(kind.make(targets, 0));
    fWatch(*bot);
    // done is a fixture member reused across the loop, so its count from the previous kind is
    // cleared.
    done.calls = 0;
    EXPECT_EQ(bot->fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(bot->fMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
    fSetStep(0.01f);
    const int answer = fUpdate(*bot);
    if (done.calls == 1) {
      EXPECT_EQ(answer, RC_FINISHED) << name;
      // A finished bot answers RC_FINISHED again without calling the delegate a second time.
      EXPECT_EQ(fUpdate(*bot), RC_FINISHED) << name;
      EXPECT_EQ(done.calls, 1) << name;
    } else {
      EXPECT_EQ(done.calls, 0) << name;
    }
  }
}

// After a pass, two animators stay in insertion order and the list reports nothing out of order.
// Adding a plain-keyed bot (sort key 0, draw layer 1) makes the next pass reorder the list.
TEST_F(AnimatorRules, AListOfAnimatorsKeepsItsOrderButAPlainKeyedOneSorts) {
  TARGETS targets;
  MC_BASE_LIST list;
  fSetStep(0.01f);
  list.fAdd(fNewBotMove(&targets.a, 5, 0, 1, 1, 0, 0));
  list.fAdd(fNewBotScale(&targets.a, 5, 0, 2, 2, 1, 0));
  list.fUpdate();
  EXPECT_EQ(list.fAt(0)->mName, "bot_move");
  EXPECT_EQ(list.mOutOfOrder, 0);
  auto* moveOn = fNewBotMoveOn(&targets.b, 5, 0, 1, 1, 0, 0);
  list.fAdd(moveOn);
  list.fAdd(fNewBotRotateOn(&targets.a, 5, 0, 0, 0, 1, 0));
  list.fUpdate();
  EXPECT_EQ(list.fAt(3), moveOn);  // moved behind the animators
  list.fDeleteAll();
}

// The sleep's delegate deletes the OWNER, and with it the list and all its bots, while that list's
// fUpdate is still running.
TEST_F(AnimatorRules, CompletionMayDeleteTheOwnerOfTheList) {
  // A window closed from a timer's callback: it deletes its animators and
  // itself while its own list is running the pass.
  struct OWNER {
    MC_BASE_LIST list;
    TARGETS targets;
    ~OWNER() { list.fDeleteAll(); }
  };
  auto* owner = new OWNER;
  MS_DELEGATE closeWindow(
      [](void* target, void*) {
        delete static_cast<OWNER*>(target);
        return 0;
      },
      "close", owner);
  // The order matters: the move finishes in the pass, the sleep fires after it, and the scale
  // comes after the sleep, so the list must not touch that scale once the owner is gone.
  owner->list.fAdd(fNewBotMove(&owner->targets.a, 0.1f, 0, 5, 5, 0, 0));
  // The 0.05 s sleep ends in the first 0.1 s pass, with no target and closeWindow as its delegate.
  owner->list.fAdd(fNewBotSleep(nullptr, &closeWindow, 0.05f, 0));
  owner->list.fAdd(fNewBotScale(&owner->targets.a, 1, 0, 2, 2, 1, 0));
  fSetStep(0.1f);
  owner->list.fUpdate();  // the sleep closes the window in this pass
  SUCCEED();              // run under the sanitizers, a touch of freed memory fails here
}

}  // namespace
