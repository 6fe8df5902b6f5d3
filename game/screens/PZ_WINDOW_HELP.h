#pragma once

#include <memory>

#include "framework/G_WINDOW.h"

namespace MRV_GF {
class G_PAGES_DOTS;
}

namespace game {

class gPages_Help;

// "Help": pages explaining the game from the page list its window file names
// ("gPages"), turned by the previous and next buttons, with page dots
// ("IOS_PAGE_NUMBER"), and a close button. The page list gets no frame
// update, so its turns must be momental. Made by the window factory, owned by
// the window manager; owns its page list and dots.
class PZ_WINDOW_HELP : public MRV_GF::G_WINDOW {
 public:
  static constexpr int ID_CLOSE = 2;
  static constexpr int ID_PREV = 3;
  static constexpr int ID_NEXT = 4;

  explicit PZ_WINDOW_HELP(const pugi::xml_node& node);
  ~PZ_WINDOW_HELP() override;

  void fDraw() override;
  void fUpdateButtons();

  gPages_Help* fGetPages() const { return mPages.get(); }
  MRV_GF::G_PAGES_DOTS* fGetDots() const { return mDots.get(); }

 protected:
  void fOnShowBegin() override;
  void fOnResourcesLoaded() override;
  void fOnResourcesUnloaded() override;
  void fOnControl(int controlId) override;

 private:
  void fReadPages(const pugi::xml_node& element);
  void fReadDots(const pugi::xml_node& element);
  void fEnableButton(int id, bool enable);
  MRV::MS_TRANSFORM3* fRootTransform();

  std::unique_ptr<gPages_Help> mPages;
  std::unique_ptr<MRV_GF::G_PAGES_DOTS> mDots;
};

}  // namespace game
