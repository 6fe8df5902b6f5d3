#pragma once

#include <string>

#include "engine/core/MS_COLOR.h"
#include "engine/core/MS_VECTOR2.h"
#include "framework/G_WINDOW.h"

namespace MRV {
class MC_FONT;
}

namespace game {

// A panel for the top of the play screen: an elapsed time as MM:SS and a
// name, in the "settings" fonts, and a button that pauses the level and opens
// "GP_Menu"; the level resumes when the panel is active again. No window file
// type builds it: the game draws its time and name itself. The fonts belong
// to the font library, the time source to the caller.
class PZ_WINDOW_UP_PANEL : public MRV_GF::G_WINDOW {
 public:
  static constexpr int ID_PAUSE = 2;

  explicit PZ_WINDOW_UP_PANEL(const pugi::xml_node& node);

  void fDraw() override;
  void fSetTimeSource(const float* seconds) { mTimeSource = seconds; }
  void fSetName(const std::wstring& name) { mName = name; }

  // Whole minutes and seconds, two digits each: 125.7 is "02:05".
  static std::wstring fMinutesText(float seconds);

 protected:
  void fOnActivated() override;
  void fOnControl(int controlId) override;

 private:
  void fReadSettings(const pugi::xml_node& settings);

  MRV::MC_FONT* mTimeFont = nullptr;
  MRV::MC_FONT* mNameFont = nullptr;
  MRV::MS_VECTOR2 mTimePosition;
  MRV::MS_VECTOR2 mNamePosition;
  MRV::MS_COLOR mTimeColor;
  MRV::MS_COLOR mNameColor;
  const float* mTimeSource = nullptr;
  std::wstring mName;
};

}  // namespace game
