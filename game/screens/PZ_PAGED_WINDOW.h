#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "framework/G_PAGES_DOTS.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameServices.h"
#include "game/screens/PZ_PAGED_SCREEN.h"

namespace game {

// A screen of the level-select frame that is one paged list (levels, packs,
// trophies): the list from the window file's "gPages", the page dots from its
// "settings", arrows to the previous and the next page, and optionally a
// title window shown and hidden with it. The list and the dots lie under the
// window's own controls, so a sliding page passes under the arrows, and take
// the pointer when no control does. PAGES is the list's class; the window
// owns both.
template <class PAGES>
class PZ_PAGED_WINDOW : public MRV_GF::G_WINDOW {
 public:
  static constexpr int ID_PREV = 1;
  static constexpr int ID_NEXT = 2;
  static constexpr sPageArrows PAGE_ARROWS{ID_PREV, ID_NEXT};

  PZ_PAGED_WINDOW(const pugi::xml_node& node, std::string companion)
      : G_WINDOW(node), mCompanion(std::move(companion)) {
    mPages = std::make_unique<PAGES>();
    if (!fLoadPages(*mPages, node.child("gPages"), *this)) mPages.reset();
    mDots = fReadPageDots(node.child("settings"), mPages.get(), *this);
  }
  ~PZ_PAGED_WINDOW() override {
    mDots.reset();
    mPages.reset();
  }

  int fButtonDown(int button) override {
    const int answer = G_WINDOW::fButtonDown(button);
    if (answer != 0 || !mPages) return answer;
    return mPages->fButtonDown(button);
  }
  int fButtonUp(int button) override {
    const int answer = G_WINDOW::fButtonUp(button);
    if (answer != 0 || !mPages) return answer;
    return mPages->fButtonUp(button);
  }
  // The tiles hold presses of their own.
  void fCancelPresses() override {
    G_WINDOW::fCancelPresses();
    if (mPages) mPages->fCancelPresses();
  }

  // Brings the arrows in step with the list's page.
  virtual void fUpdatePageButtons() = 0;
  // The list at that page at once, dots and arrows following.
  void fShowPage(int page) {
    fShowListPage(mPages.get(), mDots.get(), page);
    fUpdatePageButtons();
  }

  PAGES* fGetPages() const { return mPages.get(); }
  MRV_GF::G_PAGES_DOTS* fGetDots() const { return mDots.get(); }

 protected:
  void fOnShowBegin() override {
    if (!mCompanion.empty()) fGetWindowManager()->fShow(mCompanion, false);
    fUpdatePageButtons();
  }
  void fOnHideBegin() override {
    if (!mCompanion.empty()) fGetWindowManager()->fHide(mCompanion, false);
  }
  void fOnResourcesLoaded() override { fLoadListResources(mPages.get(), mDots.get()); }
  void fOnResourcesUnloaded() override { fUnloadListResources(mPages.get(), mDots.get()); }
  void fOnDrawUnderGui() override {
    if (mPages) mPages->fDraw();
    if (mDots) mDots->fDraw();
  }
  void fOnUpdate() override {
    if (mPages) mPages->fUpdate();
  }
  void fOnControl(int controlId) override {
    if (fTurnPage(mPages.get(), mDots.get(), controlId, PAGE_ARROWS)) fUpdatePageButtons();
  }

  std::unique_ptr<PAGES> mPages;
  std::unique_ptr<MRV_GF::G_PAGES_DOTS> mDots;

 private:
  std::string mCompanion;
};

}  // namespace game
