/*
 * Drives a running game with random input. Each fStep call pushes one planned step's SDL events,
 * and when the queue is empty fPlanNext plans a new action first. fPlanNext rolls 0..99 against
 * fixed shares to choose a control click, a random left or right click, a board click, a drag,
 * Escape, typing, Return or a pause, then appends 0..kMostQuiet empty steps. Click targets come
 * from the shown windows' enabled controls and page tiles, and from the gameplay field's cells.
 * When none exist, it falls back to random points in the window.
 */
#include "tools/soak/SoakDriver.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/AppCallbacks.h"
#include "game/app/GameServices.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/screens/PZ_PAGE_ITEM.h"
#include "game/screens/PZ_WINDOW_LEVEL.h"
#include "game/screens/PZ_WINDOW_PACK.h"
#include "game/screens/PZ_WINDOW_SHOP.h"
#include "game/screens/PZ_WINDOW_TROPHY.h"
#include "game/screens/gPagesShop.h"
#include "game/screens/gPages_Level.h"
#include "tests/support/SdlEvents.h"
#include "game/screens/gPages_Pack.h"
#include "game/screens/gPages_Trophy.h"

namespace soak {

namespace {

// How often each action comes, out of 100.
constexpr int kControlClicks = 46;
// The shares add up to 98, so a pause gets the remaining 2 rolls of every 100.
constexpr int kRandomClicks = 16;
constexpr int kRightClicks = 4;
constexpr int kBoardClicks = 8;
constexpr int kDrags = 12;
constexpr int kEscapes = 5;
constexpr int kTyping = 5;
constexpr int kReturns = 2;
// The rest of the hundred: pauses that let animations and fades run.

// Steps of quiet after an action, so fades and windows move between actions.
constexpr int kMostQuiet = 12;
constexpr int kLongestPause = 90;
constexpr int kJitter = 4;
constexpr int kLongestWord = 8;
// Each tile is inserted this many times into the target list, making it four times as likely to be
// picked as one control.
constexpr int kTileWeight = 4;

template <class WINDOW>
MRV_GF::gPages* fPagesIn(MRV_GF::G_WINDOW* window) {
  // Any other window type casts to nullptr, which fListOf treats as "no list here".
  auto* list = dynamic_cast<WINDOW*>(window);
  return list != nullptr ? list->fGetPages() : nullptr;
}

// The list of a window whose tiles start levels, open packs or sell items.
MRV_GF::gPages* fListOf(MRV_GF::G_WINDOW* window) {
  // Tried in order; the first window type that matches supplies the pages.
  for (MRV_GF::gPages* (*find)(MRV_GF::G_WINDOW*) :
       {&fPagesIn<game::PZ_WINDOW_PACK>, &fPagesIn<game::PZ_WINDOW_LEVEL>, &fPagesIn<game::PZ_WINDOW_TROPHY>,
        &fPagesIn<game::PZ_WINDOW_SHOP>}) {
    if (MRV_GF::gPages* pages = find(window)) return pages;
  }
  return nullptr;
}

// Where a tile takes clicks: the middle of its picture.
const MRV::MS_TRANSFORM3* fTilePlace(MRV::MC_BASE* item) {
  if (auto* tile = dynamic_cast<MRV_GF::G_PAGES_ITEM*>(item)) return tile->fGetTransform();
  auto* level = dynamic_cast<game::PZ_PAGE_ITEM*>(item);
  // A level tile takes clicks at its background; with no background it yields nullptr and the tile
  // is skipped.
  return level != nullptr && level->fGetBackground() != nullptr ? level->fGetBackground()->fGetTransform()
                                                                : nullptr;
}

SDL_Event fMotion(SoakPoint at) { return sdltest::fMotionEvent(at.x, at.y); }

SDL_Event fButton(uint32_t type, uint8_t button, SoakPoint at) {
  return sdltest::fButtonEvent(type, button, at.x, at.y);
}

SDL_Event fKey(uint32_t type, int scancode) {
  return sdltest::fKeyEvent(type, static_cast<SDL_Scancode>(scancode));
}

}  // namespace

SoakDriver::SoakDriver(uint32_t seed) : mRandom(seed) {}

void SoakDriver::fStep() {
  // The queue is empty before the first step and after the last planned one.
  if (mSteps.empty()) fPlanNext();
  // Quiet steps hold no events, so they push nothing and only let a frame pass.
  for (SDL_Event& event : mSteps.front()) SDL_PushEvent(&event);
  mSteps.pop_front();
}

int SoakDriver::fUniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

void SoakDriver::fPlanNext() {
  ++mActions;
  int roll = fUniform(0, 99);
  // Each take subtracts a share and is true once the roll drops below zero; e.g. roll 50: 50-46=4
  // is not below zero, then 4-16=-12 picks a random click.
  auto take = [&roll](int share) {
    roll -= share;
    return roll < 0;
  };
  if (take(kControlClicks)) {
    fPlanClick(fControlPoint(), SDL_BUTTON_LEFT);
  } else if (take(kRandomClicks)) {
    fPlanClick(fRandomPoint(), SDL_BUTTON_LEFT);
  } else if (take(kRightClicks)) {
    fPlanClick(fRandomPoint(), SDL_BUTTON_RIGHT);
  } else if (take(kBoardClicks)) {
    // One board click in four uses the right button.
    fPlanClick(fCellPoint(), fUniform(0, 3) == 0 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
  } else if (take(kDrags)) {
    const SoakPoint from = fCellPoint();
    fPlanDrag(from, fLineEnd(from));
  } else if (take(kEscapes)) {
    fPlanKey(SDL_SCANCODE_ESCAPE, nullptr);
  } else if (take(kTyping)) {
    fPlanTyping();
  } else if (take(kReturns)) {
    fPlanKey(SDL_SCANCODE_RETURN, nullptr);
  } else {
    fPlanPause();
  }
  for (int quiet = fUniform(0, kMostQuiet); quiet > 0; --quiet) mSteps.emplace_back();
}

// The pointer arrives, then presses and lets go on later steps, as a mouse does.
void SoakDriver::fPlanClick(SoakPoint at, uint8_t button) {
  // Three separate steps, so the game sees the pointer move before the press and the press before
  // the release.
  mSteps.push_back({fMotion(at)});
  mSteps.push_back({fButton(SDL_MOUSEBUTTONDOWN, button, at)});
  mSteps.push_back({fButton(SDL_MOUSEBUTTONUP, button, at)});
}

void SoakDriver::fPlanDrag(SoakPoint from, SoakPoint to) {
  const uint8_t button = fUniform(0, 3) == 0 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
  mSteps.push_back({fMotion(from)});
  mSteps.push_back({fButton(SDL_MOUSEBUTTONDOWN, button, from)});
  // Drags also use the right button one time in four.
  const int moves = fUniform(2, 12);
  for (int i = 1; i <= moves; ++i) {
    // Integer interpolation whose last move lands exactly on `to`; e.g. x from 100 to 200 with 4
    // moves gives 125, 150, 175, 200.
    const SoakPoint at{from.x + (to.x - from.x) * i / moves, from.y + (to.y - from.y) * i / moves};
    mSteps.push_back({fMotion(at)});
  }
  mSteps.push_back({fButton(SDL_MOUSEBUTTONUP, button, to)});
}

// A key's text follows its press in the same step, as SDL sends it.
void SoakDriver::fPlanKey(int scancode, const char* text) {
  // The text event is appended to the key-down step, so both arrive in the same frame.
  MT_STEP press{fKey(SDL_KEYDOWN, scancode)};
  if (text != nullptr) press.push_back(sdltest::fTextEvent(text));
  mSteps.push_back(press);
  mSteps.push_back({fKey(SDL_KEYUP, scancode)});
}

void SoakDriver::fPlanTyping() {
  for (int letters = fUniform(1, kLongestWord); letters > 0; --letters) {
    const int index = fUniform(0, 25);
    // SDL's letter scancodes run A..Z in order, so index 0..25 matches 'a'..'z'.
    const char text[2] = {static_cast<char>('a' + index), '\0'};
    fPlanKey(SDL_SCANCODE_A + index, text);
  }
  // One word in four ends with a Backspace.
  if (fUniform(0, 3) == 0) fPlanKey(SDL_SCANCODE_BACKSPACE, nullptr);
}

void SoakDriver::fPlanPause() {
  // A pause is 1..kLongestPause empty steps, on top of the quiet steps fPlanNext adds.
  for (int quiet = fUniform(1, kLongestPause); quiet > 0; --quiet) mSteps.emplace_back();
}

SoakPoint SoakDriver::fRandomPoint() {
  const MRV::MS_POINT2I size = MRV::mcGAME->windowSize;
  return {fUniform(0, size.x - 1), fUniform(0, size.y - 1)};
}

// The windows that take input: from the top of the stack down to the first modal one.
SoakPoint SoakDriver::fControlPoint() {
  std::vector<SoakPoint> targets;
  // Windows are visited from the top down; the first modal window is still collected, then the
  // loop stops.
  for (MRV_GF::G_WINDOW* window : game::fGetWindowManager()->fGetShown()) {
    if (window->fGetGuiRoot() != nullptr) fCollectControls(window->fGetGuiRoot()->fGetRoot(), targets);
    if (MRV_GF::gPages* list = fListOf(window)) fCollectTiles(*list, targets);
    if (window->fIsModal()) break;
  }
  if (targets.empty()) return fRandomPoint();
  const SoakPoint at = targets[static_cast<size_t>(fUniform(0, static_cast<int>(targets.size()) - 1))];
  // The jitter of up to 4 px each way can land just outside a control.
  return {at.x + fUniform(-kJitter, kJitter), at.y + fUniform(-kJitter, kJitter)};
}

void SoakDriver::fCollectControls(const MRV::MC_GUI_OBJECT* control, std::vector<SoakPoint>& into) const {
  // A hidden or disabled control hides its whole subtree, children included.
  if (!control->fIsVisible() || !control->fIsEnabled()) return;
  // Only controls with a non-zero id become targets, but the children of id-0 controls are still
  // visited.
  if (control->fGetId() != 0) {
    const MRV::MS_VECTOR2 at = control->fGetTransform()->fGetWorld().fGetPosition();
    into.push_back({static_cast<int>(at.x), static_cast<int>(at.y)});
  }
  for (const MRV::MC_GUI_OBJECT* child : control->fGetChildren()) fCollectControls(child, into);
}

// Strokes mostly keep to a row or a column, as a player's do; some go astray.
SoakPoint SoakDriver::fLineEnd(SoakPoint from) {
  const SoakPoint other = fCellPoint();
  // Each stroke shape has a one-in-three chance: along the row, along the column, or to an
  // arbitrary cell.
  switch (fUniform(0, 2)) {
    case 0:
      return {other.x, from.y};
    case 1:
      return {from.x, other.y};
    default:
      return other;
  }
}

// The tiles of the page shown, several times each: they lead deeper into the
// game than the buttons of the frame, which are always there.
void SoakDriver::fCollectTiles(MRV_GF::gPages& list, std::vector<SoakPoint>& into) const {
  // Only the shown page's items are used; e.g. page 2 with 6 per page and 14 items gives indices
  // 12..13.
  const int first = list.fGetShownPage() * list.fGetItemsPerPage();
  const int end = std::min(list.fGetItemCount(), first + list.fGetItemsPerPage());
  for (int index = first; index < end; ++index) {
    const MRV::MS_TRANSFORM3* place = fTilePlace(list.fGetItem(index));
    if (place == nullptr) continue;
    const MRV::MS_VECTOR2 at = place->fGetWorld().fGetPosition();
    into.insert(into.end(), kTileWeight, SoakPoint{static_cast<int>(at.x), static_cast<int>(at.y)});
  }
}

SoakPoint SoakDriver::fCellPoint() {
  game::PZ_GAMEPLAY* scene = game::fGetScene();
  // Falls back to a random point when there is no scene, it is not loaded, or its field has no
  // cells.
  if (scene == nullptr || !scene->mLoaded || scene->fGetField().fGetCells().empty()) return fRandomPoint();
  const auto& cells = scene->fGetField().fGetCells();
  const game::PZ_ELEMENT* cell = cells[static_cast<size_t>(fUniform(0, static_cast<int>(cells.size()) - 1))];
  return {static_cast<int>(cell->fGetX()), static_cast<int>(cell->fGetY())};
}

}  // namespace soak
