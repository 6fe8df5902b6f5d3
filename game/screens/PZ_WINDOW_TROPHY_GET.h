#pragma once

#include <string>

#include "engine/core/MS_VECTOR2.h"
#include "framework/G_TEXT_STYLE.h"
#include "framework/G_WINDOW.h"
#include "game/app/cTrophyPopup.h"

namespace MRV {
class MC_GUI_IMAGE;
class MC_GUI_WLABEL;
}  // namespace MRV

namespace game {

// "Trophy_Get": the pop-up announcing a newly won trophy with its translated
// title and description (drawn in the "settings" styles), its icon (an image)
// and its reward (a label, whose first text is kept as the reward sentence).
// A button closes it. The controller keeps the queue of won trophies and
// fills this window one trophy at a time. Made by the window factory, owned
// by the window manager.
class PZ_WINDOW_TROPHY_GET : public MRV_GF::G_WINDOW, public cTrophyPopup {
 public:
  static constexpr int ID_CLOSE = 1;
  static constexpr int ID_ICON = 2;
  static constexpr int ID_REWARD = 3;

  explicit PZ_WINDOW_TROPHY_GET(const pugi::xml_node& node);
  ~PZ_WINDOW_TROPHY_GET() override;

  // Null does nothing.
  void fSetTrophy(MRV_GF::gTrophy* trophy) override;

  const std::wstring& fGetTitle() const { return mTitle; }
  const std::wstring& fGetDescription() const { return mDescription; }
  const std::wstring& fGetRewardFormat() const { return mRewardFormat; }
  const MRV_GF::G_TEXT_STYLE& fGetTitleStyle() const { return mTitleStyle; }
  const MRV::MS_VECTOR2& fGetTitleShift() const { return mTitleShift; }
  const MRV::MS_VECTOR2& fGetDescriptionShift() const { return mDescriptionShift; }

 protected:
  void fOnDraw() override;
  void fOnControl(int controlId) override;

 private:
  void fReadSettings(const pugi::xml_node& settings);
  static void fReadStyle(const pugi::xml_node& element, MRV_GF::G_TEXT_STYLE& style, MRV::MS_VECTOR2& shift);
  static void fDrawText(const MRV_GF::G_TEXT_STYLE& style, float x, float y, const std::wstring& text);

  std::wstring mTitle;
  std::wstring mDescription;
  std::wstring mRewardFormat;
  MRV_GF::G_TEXT_STYLE mTitleStyle;
  MRV_GF::G_TEXT_STYLE mDescriptionStyle;
  MRV::MS_VECTOR2 mTitleShift;
  MRV::MS_VECTOR2 mDescriptionShift;
  MRV::MC_GUI_WLABEL* mReward = nullptr;
  MRV::MC_GUI_IMAGE* mIcon = nullptr;
};

}  // namespace game
