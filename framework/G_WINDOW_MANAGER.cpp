/*
 * Owns every window made from a list of window files and keeps the stack of shown windows, topmost
 * first and ordered by layer. Showing puts a window at the front of the stack, and a window leaves
 * it when its update reports that its closing has ended. Update and input walk the stack from the
 * top down and stop early, while drawing walks it from the bottom up. Each pass walks a copy and
 * skips windows taken off during it, since window callbacks show and hide others. Every window
 * below the topmost modal one is deactivated.
 */
#include "framework/G_WINDOW_MANAGER.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "framework/G_WINDOW.h"

namespace MRV_GF {

G_WINDOW_MANAGER::G_WINDOW_MANAGER(MT_FACTORY factory) : mFactory(std::move(factory)) {}

G_WINDOW_MANAGER::~G_WINDOW_MANAGER() {
  // The stack is emptied and the list swapped out before any delete, so neither list holds a
  // deleted window while the deletes run.
  mShown.clear();
  std::vector<G_WINDOW*> all;
  all.swap(mAll);
  for (G_WINDOW* window : all) delete window;
}

bool G_WINDOW_MANAGER::fLoad(const std::string& listName) {
  MRV::MC_REPOSITORY* repository = MRV::mcREPOSITORY;
  const MRV::MC_BORROWED_XML scenes(repository, listName);
  // Only a list that does not load fails. An entry without a file attribute, a file that does not
  // load, a missing factory or a null result from the factory is skipped.
  if (!scenes) return false;
  for (pugi::xml_node child = scenes.fRoot().first_child(); child; child = child.next_sibling()) {
    const pugi::xml_attribute file = child.attribute("file");
    if (!file) continue;
    const MRV::MC_BORROWED_XML document(repository, file.value());
    if (!document) continue;
    if (G_WINDOW* window = mFactory ? mFactory(*document.fGet()) : nullptr) mAll.push_back(window);
  }
  return true;
}

// ---- finding ----

G_WINDOW* G_WINDOW_MANAGER::fFind(const std::string& name) const {
  for (G_WINDOW* window : mAll) {
    if (window->fGetName() == name) return window;
  }
  return nullptr;
}

G_WINDOW* G_WINDOW_MANAGER::fFindShown(const std::string& name) const {
  for (G_WINDOW* window : mShown) {
    if (window->fGetName() == name) return window;
  }
  return nullptr;
}

bool G_WINDOW_MANAGER::fIsShown(const std::string& name) const { return fFindShown(name) != nullptr; }

bool G_WINDOW_MANAGER::fIsModalShown() const {
  return std::any_of(mShown.begin(), mShown.end(), [](const G_WINDOW* window) { return window->fIsModal(); });
}

bool G_WINDOW_MANAGER::fOnStack(const G_WINDOW* window) const {
  return std::find(mShown.begin(), mShown.end(), window) != mShown.end();
}

// Removes every entry of the window; nothing happens when it is not listed.
void G_WINDOW_MANAGER::fTakeOffStack(const G_WINDOW* window) { std::erase(mShown, window); }

// ---- showing ----

G_WINDOW* G_WINDOW_MANAGER::fShow(const std::string& name, bool immediate) {
  G_WINDOW* window = fFind(name);
  if (!window) return nullptr;
  // A closing window still counts as shown: it is returned unchanged.
  if (window->fIsShown()) return window;
  if (!window->fIsLoaded()) window->fLoadResources();
  // A window whose closing ended in this very update may still be listed:
  // it goes back on top once, never twice.
  fTakeOffStack(window);
  mShown.insert(mShown.begin(), window);
  // Activation is worked out with the window at the front, before the layer sort and before its
  // opening starts.
  if (window->fIsModal()) fUpdateActivation();
  window->fShow(immediate);
  // Higher layers come first. Example: a layer-1 panel shown over a layer-5 dialog goes behind it,
  // and among equal layers the stable sort keeps the newest first.
  fSortByLayer();
  return window;
}

G_WINDOW* G_WINDOW_MANAGER::fHide(const std::string& name, bool immediate) {
  G_WINDOW* window = fFindShown(name);
  if (window) window->fHide(immediate);
  return window;
}

void G_WINDOW_MANAGER::fHideAll() {
  // A copy, since the hide hooks and callbacks may show windows and change the stack.
  const std::vector<G_WINDOW*> stack = mShown;
  for (G_WINDOW* window : stack) window->fHide(false);
}

void G_WINDOW_MANAGER::fCancelPresses() {
  // Every window is told, shown or not.
  for (G_WINDOW* window : mAll) window->fCancelPresses();
}

bool G_WINDOW_MANAGER::fCompareWindowLayer(const G_WINDOW* a, const G_WINDOW* b) {
  return a->fGetLayer() > b->fGetLayer();
}

void G_WINDOW_MANAGER::fSortByLayer() { std::stable_sort(mShown.begin(), mShown.end(), fCompareWindowLayer); }

void G_WINDOW_MANAGER::fUpdateActivation() {
  const std::vector<G_WINDOW*> stack = mShown;
  bool belowModal = false;
  // Example: with the stack [A, M (modal), B] from the top, A and M are activated and B is
  // deactivated; with no modal window, all are activated.
  for (G_WINDOW* window : stack) {
    if (belowModal) {
      window->fDeactivate();
    } else {
      window->fActivate();
      belowModal = window->fIsModal();
    }
  }
}

// ---- resources and messages ----

G_WINDOW* G_WINDOW_MANAGER::fLoadResources(const std::string& name) {
  G_WINDOW* window = fFind(name);
  if (window) window->fLoadResources();
  return window;
}

G_WINDOW* G_WINDOW_MANAGER::fUnloadResources(const std::string& name) {
  G_WINDOW* window = fFind(name);
  if (window) window->fUnloadResources(false);
  return window;
}

void G_WINDOW_MANAGER::fUnloadAll(bool force) {
  for (G_WINDOW* window : mAll) {
    if (window->fIsLoaded()) window->fUnloadResources(force);
  }
  // The repository's garbage collection runs once, after the loaded windows have unloaded, and
  // only when a repository exists.
  if (MRV::mcREPOSITORY) MRV::mcREPOSITORY->fCollectGarbage();
}

void G_WINDOW_MANAGER::fRefreshAll() {
  for (G_WINDOW* window : mAll) window->fRefresh();
}

void G_WINDOW_MANAGER::fSendMessage(const std::string& name, int a, int b) {
  if (G_WINDOW* window = fFind(name)) window->fSendMessage(a, b);
}

// ---- the frame ----

void G_WINDOW_MANAGER::fUpdate() {
  const std::vector<G_WINDOW*> stack = mShown;
  for (G_WINDOW* window : stack) {
    // Skips windows that an earlier window's update took off the stack.
    if (!fOnStack(window)) continue;
    const int result = window->fUpdate();
    // 0 means the closing has ended: the window leaves the stack, and the windows below it wait
    // for the next frame.
    if (result == 0) {
      fTakeOffStack(window);
      if (window->fIsModal()) fUpdateActivation();
      return;
    }
    // 1 also ends the pass; any other result, such as the base window's 2, lets the next window
    // update.
    if (result == 1) return;
  }
}

void G_WINDOW_MANAGER::fDraw() {
  const std::vector<G_WINDOW*> stack = mShown;
  // Bottom to top, so the topmost window is drawn last, over the others.
  for (auto at = stack.rbegin(); at != stack.rend(); ++at) {
    if (fOnStack(*at)) (*at)->fDraw();
  }
}

int G_WINDOW_MANAGER::fRouteInput(const std::function<int(G_WINDOW*)>& pass) {
  const std::vector<G_WINDOW*> stack = mShown;
  for (G_WINDOW* window : stack) {
    if (!fOnStack(window)) continue;
    const int answer = pass(window);
    // A modal window ends the routing even when it answers 0, so nothing below it gets the input.
    if (answer != 0 || window->fIsModal()) return answer;
  }
  return 0;
}

int G_WINDOW_MANAGER::fPointerMove() {
  return fRouteInput([](G_WINDOW* window) { return window->fPointerMove(); });
}

int G_WINDOW_MANAGER::fButtonDown(int button) {
  return fRouteInput([button](G_WINDOW* window) { return window->fButtonDown(button); });
}

int G_WINDOW_MANAGER::fButtonUp(int button) {
  return fRouteInput([button](G_WINDOW* window) { return window->fButtonUp(button); });
}

}  // namespace MRV_GF
