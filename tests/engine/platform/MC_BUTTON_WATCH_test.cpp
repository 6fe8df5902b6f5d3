// One button's watch through the looks at the pointer device and SDL's
// reports, case by case as a player's hand and the window system make them.
#include "engine/platform/MC_BUTTON_WATCH.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MRV;

namespace {

using W = MC_BUTTON_WATCH;

// One thing that happens to the button: a look (SDL holding it or not, and
// what the device shows), or a report of SDL's.
struct sEvent {
  enum eKind { LOOK, LOOK_SDL_LET_GO, PRESS_REPORTED, RELEASE_REPORTED, RELEASE_AFTER_A_GOING_AWAY } kind;
  W::eDevice device = W::UP;
};
constexpr sEvent kLookUp{sEvent::LOOK, W::UP};
constexpr sEvent kLookDownOver{sEvent::LOOK, W::DOWN_OVER_THE_WINDOW};
constexpr sEvent kLookDownElsewhere{sEvent::LOOK, W::DOWN_ELSEWHERE};
constexpr sEvent kLookSdlLetGo{sEvent::LOOK_SDL_LET_GO};
constexpr sEvent kPressReported{sEvent::PRESS_REPORTED};
constexpr sEvent kReleaseReported{sEvent::RELEASE_REPORTED};
constexpr sEvent kReleaseAfterAGoingAway{sEvent::RELEASE_AFTER_A_GOING_AWAY};

struct sCase {
  const char* what;
  std::vector<sEvent> events;  // from AGREED
  W::eState last;
  // What the game was told, in order: "let go", "press", "whole click".
  std::vector<std::string> told;
};

std::vector<std::string> fPlay(W& watch, const std::vector<sEvent>& events) {
  std::vector<std::string> told;
  for (const sEvent& event : events) {
    switch (event.kind) {
      case sEvent::LOOK:
      case sEvent::LOOK_SDL_LET_GO: {
        const W::sStep step = watch.fLook(event.kind == sEvent::LOOK, event.device);
        if (step.letGo) told.push_back("let go");
        if (step.press) told.push_back("press");
        break;
      }
      case sEvent::PRESS_REPORTED:
      case sEvent::RELEASE_REPORTED:
      case sEvent::RELEASE_AFTER_A_GOING_AWAY:
        if (watch.fReport(event.kind == sEvent::PRESS_REPORTED,
                          event.kind == sEvent::RELEASE_AFTER_A_GOING_AWAY))
          told.push_back("whole click");
        break;
    }
  }
  return told;
}

TEST(ButtonWatchTest, LooksAndReportsChangeTheStateAsAPlayersHandDoes) {
  const sCase cases[] = {
      {"a press held, SDL and the device agree", {kLookDownOver, kLookDownElsewhere}, W::AGREED, {}},
      {"a release on its way when the device was asked", {kLookUp, kReleaseReported}, W::AGREED, {}},
      {"a release SDL never heard", {kLookUp, kLookUp}, W::MISSED, {"let go"}},
      // SDL's reports between two looks keep a real click from being taken
      // for a missed release.
      {"a release and a new press between two looks",
       {kLookUp, kReleaseReported, kPressReported, kLookDownOver},
       W::AGREED,
       {}},
      {"the next press the device shows over the window",
       {kLookUp, kLookUp, kLookDownOver},
       W::HANDED_ON,
       {"let go", "press"}},
      {"pressed again before the look that finds the release missed",
       {kLookUp, kLookDownOver},
       W::HANDED_ON,
       {"let go", "press"}},
      {"the handed-on press let go of, SDL told",
       {kLookUp, kLookUp, kLookDownOver, kReleaseReported},
       W::AGREED,
       {"let go", "press"}},
      // The handed-on press's release may be on its way to SDL when the
      // device shows it up: the press stays the game's until the next look.
      {"the handed-on press let go of, SDL told after the look",
       {kLookUp, kLookUp, kLookDownOver, kLookUp, kReleaseReported},
       W::AGREED,
       {"let go", "press"}},
      {"the handed-on press's release missed again",
       {kLookUp, kLookUp, kLookDownOver, kLookUp, kLookUp},
       W::MISSED,
       {"let go", "press", "let go"}},
      {"a press made off the window is not the game's",
       {kLookUp, kLookUp, kLookDownElsewhere, kLookDownOver},
       W::PRESSED_ELSEWHERE,
       {"let go"}},
      {"pressed again off the window before the look that finds the release missed",
       {kLookUp, kLookDownElsewhere},
       W::PRESSED_ELSEWHERE,
       {"let go"}},
      {"a press made off the window, let go unheard",
       {kLookUp, kLookUp, kLookDownElsewhere, kLookUp},
       W::MISSED,
       {"let go"}},
      {"a press made off the window, let go over it and heard",
       {kLookUp, kLookUp, kLookDownElsewhere, kReleaseReported},
       W::AGREED,
       {"let go"}},
      {"a press and its release between two looks",
       {kLookUp, kLookUp, kReleaseReported},
       W::AGREED,
       {"let go", "whole click"}},
      {"a release after a going-away among the same events",
       {kLookUp, kLookUp, kReleaseAfterAGoingAway},
       W::AGREED,
       {"let go"}},
      {"SDL lets go of it whatever came before",
       {kLookUp, kLookUp, kLookDownElsewhere, kLookSdlLetGo},
       W::AGREED,
       {"let go"}},
  };
  for (const sCase& c : cases) {
    SCOPED_TRACE(c.what);
    W watch;
    EXPECT_EQ(fPlay(watch, c.events), c.told);
    EXPECT_EQ(watch.fGetState(), c.last);
  }
}

}  // namespace
