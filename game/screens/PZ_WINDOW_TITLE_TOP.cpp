/*
 * Draws a greeting and, below it, a clickable line for changing or choosing the player, both
 * centred on a point taken from an anchor control plus a shift read from the SETTINGS node. The
 * texts come from the string table: the line texts when resources load, and the greeting format
 * and name on each refresh. Pointer moves give the line the highlight colour while the pointer is
 * inside the hit rectangle. A left press and release both on the highlighted line run
 * fOnChangePlayer, which shows the players list or, when there are no players, the name entry
 * first.
 */
#include "game/screens/PZ_WINDOW_TITLE_TOP.h"

#include <utility>

#include <pugixml.hpp>

#include "engine/gui/MC_FONT.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MR_GUI_INPUT.h"
#include "engine/gui/MS_FONT_ANCHOR.h"
#include "engine/render/MC_QUAD.h"
#include "engine/objects/G_MATH.h"
#include "framework/G_SAFE_FORMAT.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/G_XML_VALUES.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/ScreenHandOver.h"

namespace game {

namespace {
constexpr int kLeftButton = 1;
constexpr int kGreetingCapacity = 256;
}  // namespace

PZ_WINDOW_TITLE_TOP::PZ_WINDOW_TITLE_TOP(const pugi::xml_node& node) : G_WINDOW(node) {
  // Without an anchor control, mAnchor stays null and fCanDraw keeps the window from drawing its
  // texts.
  if (MRV::MC_GUI_OBJECT* anchor = fGetGuiRoot()->fFindById(ID_ANCHOR)) mAnchor = anchor->fGetTransform();
  fReadSettings(node.child("SETTINGS"));
}

PZ_WINDOW_TITLE_TOP::~PZ_WINDOW_TITLE_TOP() = default;

void PZ_WINDOW_TITLE_TOP::fReadSettings(const pugi::xml_node& settings) {
  if (!settings) return;
  if (const pugi::xml_attribute highlight = settings.attribute("text_color_highlight")) {
    // Read as a hex colour; without the attribute, the highlight keeps its initial value.
    mHighlightColor = MRV::MS_COLOR(MRV::fHexToColor(highlight.value()));
  }
  mShift = MRV_GF::fXmlPixelPair(settings, "shift", mShift, fDataName());
  mLineStyle.fReadXml(settings.child("font_med"), fGetFontLibrary());
  mGreetingStyle.fReadXml(settings.child("font_big"), fGetFontLibrary());
  // The colour that font_med gives the line is the one it returns to when not highlighted.
  mNormalColor = mLineStyle.color;
}

bool PZ_WINDOW_TITLE_TOP::fCanDraw() const {
  return mAnchor != nullptr && mLineStyle.font != nullptr && mGreetingStyle.font != nullptr;
}

MRV::MS_VECTOR2 PZ_WINDOW_TITLE_TOP::fAnchorPoint() const {
  const MRV::MS_VECTOR2 world = mAnchor->fGetWorld().fGetPosition();
  return MRV::MS_VECTOR2{}.fSet(world.x + mShift.x, world.y + mShift.y);
}

void PZ_WINDOW_TITLE_TOP::fApplyStyle(const MRV_GF::G_TEXT_STYLE& style) {
  style.font->fSetColor(style.color.fToARGB());
  style.font->fSetSpriteHotSpot(style.hotSpot);
}

void PZ_WINDOW_TITLE_TOP::fOnResourcesLoaded() {
  mChangePlayerText = fGetStringTable()->fGetWideText("label_change_player");
  mChoosePlayerText = fGetStringTable()->fGetWideText("label_choose_player");
  if (mLineStyle.font == nullptr) return;
  fApplyStyle(mLineStyle);
  // Half the line font's height, which the hit rectangle uses.
  mHalfHeight = static_cast<float>(mLineStyle.font->fGetLineHeight() / 2);
}

// "Not you?" needs someone the greeting names: with players but none chosen
// the line offers to choose one, and with no player at all there is no line
// (Play asks for a name).
const std::wstring* PZ_WINDOW_TITLE_TOP::fLineText() const {
  if (fGetPlayerList()->fGetCurrent() != nullptr) return &mChangePlayerText;
  return fGetPlayerList()->fGetCount() > 0 ? &mChoosePlayerText : nullptr;
}

bool PZ_WINDOW_TITLE_TOP::fHasLine() const { return fCanDraw() && fLineText() != nullptr; }

// Zero when there is no line, which shrinks the hit rectangle to no width.
float PZ_WINDOW_TITLE_TOP::fHalfWidth() const {
  const std::wstring* text = fLineText();
  if (text == nullptr) return 0.0f;
  fApplyStyle(mLineStyle);
  return static_cast<float>(mLineStyle.font->fGetLineWidthW(text->c_str()) / 2);
}

void PZ_WINDOW_TITLE_TOP::fOnRefresh() {
  const PZ_PLAYER* player = fGetPlayerList()->fGetCurrent();
  mGreetingFormat =
      fGetStringTable()->fGetWideText(player ? "label_hello_player_with_name" : "label_hello_player");
  mPlayerName = player ? player->fGetName() : std::wstring();
}

// The engine's font prints from the left edge of a line, while the hit
// rectangle is centred on the anchor: both lines are centred on it too.
void PZ_WINDOW_TITLE_TOP::fDraw() {
  G_WINDOW::fDraw();
  if (!fCanDraw()) return;
  // The colour chosen by the last pointer move is copied into the line style before drawing.
  mLineStyle.color = mLineColor;
  const MRV::MS_VECTOR2 p = fAnchorPoint();
  fApplyStyle(mGreetingStyle);
  const std::wstring greeting =
      MRV_GF::fFormatIfMatching(mGreetingFormat, "s", kGreetingCapacity, mPlayerName.c_str());
  fDrawCentred(*mGreetingStyle.font, p.x, p.y, greeting);
  const std::wstring* line = fLineText();
  if (line == nullptr) return;
  fApplyStyle(mLineStyle);
  // The line sits one greeting line height below the greeting.
  fDrawCentred(*mLineStyle.font, p.x, p.y + static_cast<float>(mGreetingStyle.font->fGetLineHeight()), *line);
}

// Fonts are shared, and other screens leave their own text anchor on them:
// the line is placed from its top left corner here, whatever was drawn before.
void PZ_WINDOW_TITLE_TOP::fDrawCentred(MRV::MC_FONT& font, float x, float y, const std::wstring& text) {
  const MRV::MS_FONT_ANCHOR anchor(font, MRV::HS_UL);
  // The left edge is x minus half the text width: a 200-pixel line at x = 400 starts at 300.
  font.fDrawTextW(static_cast<int>(x) - font.fGetLineWidthW(text.c_str()) / 2, static_cast<int>(y),
                  text.c_str());
}

void PZ_WINDOW_TITLE_TOP::fGetHitRect(int rect[4]) const {
  const MRV::MS_VECTOR2 p = fAnchorPoint();
  fApplyStyle(mGreetingStyle);
  const float lineHeight = static_cast<float>(mGreetingStyle.font->fGetLineHeight());
  // The rectangle is centred 0.7 half-heights below the anchor and reaches one greeting line
  // further down. With the anchor at y = 100, mHalfHeight 10 and a 30-pixel greeting line, y0 is
  // 107, the top is 97 and the bottom is 147.
  const float y0 = p.y + 0.7f * mHalfHeight;
  const float halfWidth = fHalfWidth();
  rect[0] = static_cast<int>(p.x - halfWidth);
  rect[1] = static_cast<int>(y0 - mHalfHeight);
  rect[2] = static_cast<int>(p.x + halfWidth);
  rect[3] = static_cast<int>(y0 + mHalfHeight + lineHeight);
}

int PZ_WINDOW_TITLE_TOP::fPointerMove() {
  G_WINDOW::fPointerMove();
  // With no line to click, the colour is reset so a stale highlight is not drawn.
  if (!fHasLine()) {
    mLineColor = mNormalColor;
    return 0;
  }
  int rect[4];
  fGetHitRect(rect);
  const MRV::MS_POINT2I& pointer = MRV::fGuiInputPointer();
  const int point[2] = {pointer.x, pointer.y};
  const bool inside = MRV_GF::fPointInRect(point, rect[0], rect[1], rect[2], rect[3]);
  mLineColor = inside ? mHighlightColor : mNormalColor;
  return 0;
}

// The line acts as a button does: a press slid onto it, or one cut by the
// window going away, opens nothing at its release.
int PZ_WINDOW_TITLE_TOP::fButtonDown(int button) {
  const int answer = G_WINDOW::fButtonDown(button);
  // Only the left button arms the line, and only while the line is highlighted.
  if (button == kLeftButton) mLinePressed = fHasLine() && fIsHighlighted();
  return answer;
}

int PZ_WINDOW_TITLE_TOP::fButtonUp(int button) {
  G_WINDOW::fButtonUp(button);
  if (button != kLeftButton) return 0;
  // The line is disarmed on every left release, so the next click must be pressed on the line
  // again.
  const bool pressed = std::exchange(mLinePressed, false);
  if (!pressed || !fHasLine() || !fIsHighlighted()) return 0;
  fOnControl(ID_CHANGE_PLAYER);
  // A release that opened the change of player reports 1; every other case returns 0.
  return 1;
}

void PZ_WINDOW_TITLE_TOP::fCancelPresses() {
  G_WINDOW::fCancelPresses();
  mLinePressed = false;
}

void PZ_WINDOW_TITLE_TOP::fOnControl(int controlId) {
  // Checked again, so the id alone does nothing unless the line is visible and highlighted.
  if (controlId == ID_CHANGE_PLAYER && fHasLine() && fIsHighlighted()) fOnChangePlayer();
}

// Losing activation drops the highlight.
void PZ_WINDOW_TITLE_TOP::fOnDeactivated() { mLineColor = mNormalColor; }

// With players to choose from the list opens; with none a name comes first.
void PZ_WINDOW_TITLE_TOP::fOnChangePlayer() {
  if (fGetPlayerList()->fGetCount() > 0) {
    fShowWindow("Players");
    return;
  }
  MRV_GF::G_WINDOW_EDITBOX* entry = fShowDialog<MRV_GF::G_WINDOW_EDITBOX>("Players_EditBox");
  if (entry == nullptr) return;
  entry->fSetResultCallback(&PZ_WINDOW_TITLE_TOP::fOnNewPlayerThenList, this);
  entry->fSetValidator(&PZ_WINDOW_TITLE_TOP::fIsNameFree, this);
}

bool PZ_WINDOW_TITLE_TOP::fIsNameFree(void* /*user*/, std::wstring name) { return fIsPlayerNameFree(name); }

void PZ_WINDOW_TITLE_TOP::fOnNewPlayerThenList(void* user, bool ok, const std::wstring& name) {
  if (user == nullptr || !ok) return;
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  PZ_PLAYER* player = manager->fCreatePlayer(name);
  // A taken name or a failed creation stops here, and the list is not shown.
  if (player == nullptr) return;
  manager->fSelectPlayer(player);
  manager->fSave();
  // Once the new player is current and saved, the list opens with it.
  fShowWindow("Players");
}

}  // namespace game
