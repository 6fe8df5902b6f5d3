#pragma once

#include <string>

#include "framework/G_WINDOW_CONFIRM.h"

namespace MRV {
class MC_FONT;
}

namespace game {

// The stock question with one extra line drawn in a font of its own, for
// questions that name something (the profile to delete). The line is centred
// on the window's position, so it moves with the window. Made by the window
// factory, owned by the window manager; the font belongs to the font library.
class PZ_WINDOW_CONFIRM_EX : public MRV_GF::G_WINDOW_CONFIRM {
 public:
  explicit PZ_WINDOW_CONFIRM_EX(const pugi::xml_node& node);
  ~PZ_WINDOW_CONFIRM_EX() override;

  void fDraw() override;
  // Call after showing the dialog; kept until set again.
  void fSetExtraText(const std::wstring& text) { mExtraText = text; }
  const std::wstring& fGetExtraText() const { return mExtraText; }
  const std::string& fGetFontName() const { return mFontName; }
  MRV::MC_FONT* fGetFont() const { return mFont; }

 protected:
  void fOnResourcesLoaded() override;

 private:
  std::wstring mExtraText;
  std::string mFontName;
  MRV::MC_FONT* mFont = nullptr;
};

}  // namespace game
