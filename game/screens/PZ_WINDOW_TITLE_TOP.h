#pragma once

#include <string>

#include "engine/core/MS_COLOR.h"
#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR2.h"
#include "framework/G_TEXT_STYLE.h"
#include "framework/G_WINDOW.h"

namespace game {

// "Title_Top", over the title screen: greets the current player by name and
// offers a second line, lit under the pointer, that leads to the players
// window ("Not you? Change player", or "Choose a player" while players exist
// but none is chosen; no line while there is no player). Both lines hang from
// the position of the anchor control plus a shift. Made by the window
// factory, owned by the window manager. Without the anchor or without either
// font it draws no text and has no line to click.
class PZ_WINDOW_TITLE_TOP : public MRV_GF::G_WINDOW {
 public:
  // Any control: the lines are placed from its position.
  static constexpr int ID_ANCHOR = 1;
  // Answered only while the line is lit.
  static constexpr int ID_CHANGE_PLAYER = 2;

  explicit PZ_WINDOW_TITLE_TOP(const pugi::xml_node& node);
  ~PZ_WINDOW_TITLE_TOP() override;

  void fDraw() override;
  int fButtonDown(int button) override;
  int fButtonUp(int button) override;
  int fPointerMove() override;
  void fCancelPresses() override;

  void fOnChangePlayer();
  static bool fIsNameFree(void* user, std::wstring name);
  static void fOnNewPlayerThenList(void* user, bool ok, const std::wstring& name);

  bool fIsHighlighted() const { return mLineColor == mHighlightColor; }
  const std::wstring& fGetGreetingFormat() const { return mGreetingFormat; }
  const std::wstring& fGetPlayerName() const { return mPlayerName; }
  const MRV::MS_COLOR& fGetLineColor() const { return mLineColor; }
  // The change-player line's hit rectangle: left, top, right, bottom.
  void fGetHitRect(int rect[4]) const;

 protected:
  void fOnDeactivated() override;
  void fOnRefresh() override;
  void fOnResourcesLoaded() override;
  void fOnControl(int controlId) override;

 private:
  void fReadSettings(const pugi::xml_node& settings);
  bool fCanDraw() const;
  // The second line's text for the players there are; null for no line.
  const std::wstring* fLineText() const;
  bool fHasLine() const;
  float fHalfWidth() const;
  // Shift plus the anchor's world position.
  MRV::MS_VECTOR2 fAnchorPoint() const;
  static void fApplyStyle(const MRV_GF::G_TEXT_STYLE& style);
  static void fDrawCentred(MRV::MC_FONT& font, float x, float y, const std::wstring& text);

  MRV_GF::G_TEXT_STYLE mLineStyle;
  MRV_GF::G_TEXT_STYLE mGreetingStyle;
  MRV::MS_COLOR mHighlightColor{0xffffffffu};
  MRV::MS_COLOR mNormalColor{0xffffffffu};
  MRV::MS_VECTOR2 mShift;
  MRV::MS_TRANSFORM3* mAnchor = nullptr;
  std::wstring mGreetingFormat;
  std::wstring mPlayerName;
  // The left button went down on the lit line, and no release or lost press
  // has ended that press yet: only its release opens the players.
  bool mLinePressed = false;
  std::wstring mChangePlayerText;
  std::wstring mChoosePlayerText;
  MRV::MS_COLOR mLineColor{0xffffffffu};
  float mHalfHeight = 0.0f;
};

}  // namespace game
