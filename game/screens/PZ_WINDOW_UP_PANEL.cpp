/*
 * Draws a play-screen panel over its window: the time read through the caller's float pointer as
 * minutes and seconds, and a name, each with its own font, colour and position from "settings".
 * The pause control pauses the scene and opens the menu window, and becoming active again resumes
 * the scene.
 */
#include "game/screens/PZ_WINDOW_UP_PANEL.h"

#include <cstdio>

#include <pugixml.hpp>

#include "engine/gui/MC_FONT.h"
#include "engine/render/MC_QUAD.h"
#include "framework/G_FONT_LIBRARY.h"
#include "framework/G_XML_VALUES.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/screens/ScreenHandOver.h"

namespace game {

namespace {
constexpr const char* kMenu = "GP_Menu";
}  // namespace

PZ_WINDOW_UP_PANEL::PZ_WINDOW_UP_PANEL(const pugi::xml_node& node)
    : G_WINDOW(node), mTimeColor(0xFFFFFFFFu), mNameColor(0xFFFFFFFFu) {
  fReadSettings(node.child("settings"));
}

void PZ_WINDOW_UP_PANEL::fReadSettings(const pugi::xml_node& settings) {
  // Without "settings" both fonts stay null, so neither text is drawn, and both colours keep
  // opaque white.
  if (!settings) return;
  const MRV_GF::G_FONT_LIBRARY* fonts = fGetFontLibrary();
  mTimeFont = fonts->fFind(settings.attribute("font_time").as_string());
  mNameFont = fonts->fFind(settings.attribute("font_name").as_string());
  mTimePosition = MRV_GF::fXmlPixelPair(settings, "pos_time", mTimePosition, fDataName());
  mNamePosition = MRV_GF::fXmlPixelPair(settings, "pos_name", mNamePosition, fDataName());
  mTimeColor.fSetARGB(MRV::fHexToColor(settings.attribute("fnt_time_color").as_string()));
  mNameColor.fSetARGB(MRV::fHexToColor(settings.attribute("fnt_name_color").as_string()));
}

std::wstring PZ_WINDOW_UP_PANEL::fMinutesText(float seconds) {
  const int whole = static_cast<int>(seconds);
  char text[32];
  // Minutes are not wrapped into hours: 3725 seconds gives 62 and 5, so "62:05".
  std::snprintf(text, sizeof text, "%0*i:%0*i", 2, whole / 60, 2, whole % 60);
  // Widens char by char; the formatted text holds only digits, a colon and perhaps a minus sign,
  // so each maps to the same wide character.
  return std::wstring(text, text + std::char_traits<char>::length(text));
}

void PZ_WINDOW_UP_PANEL::fDraw() {
  G_WINDOW::fDraw();
  // The time is drawn only once a source is set, and it is read afresh on every draw.
  if (mTimeFont != nullptr && mTimeSource != nullptr) {
    mTimeFont->fSetColor(mTimeColor.fToARGB());
    mTimeFont->anchor = MRV::HS_ML;
    mTimeFont->fDrawTextW(static_cast<int>(mTimePosition.x), static_cast<int>(mTimePosition.y),
                          fMinutesText(*mTimeSource).c_str());
  }
  if (mNameFont != nullptr) {
    mNameFont->fSetColor(mNameColor.fToARGB());
    mNameFont->anchor = MRV::HS_MID;
    mNameFont->fDrawTextW(static_cast<int>(mNamePosition.x), static_cast<int>(mNamePosition.y),
                          mName.c_str());
  }
}

void PZ_WINDOW_UP_PANEL::fOnActivated() { PZ_GAME_MANAGER::fGetGameManager()->fResumeScene(); }

void PZ_WINDOW_UP_PANEL::fOnControl(int controlId) {
  if (controlId != ID_PAUSE) return;
  PZ_GAME_MANAGER::fGetGameManager()->fPauseScene();
  fShowWindow(kMenu);
}

}  // namespace game
