#include "engine/gui/MC_GUI_LABEL.h"

#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/gui/MC_FONT.h"

namespace MRV {

MC_GUI_LABEL::MC_GUI_LABEL(int id, pugi::xml_node fontNode, std::string_view fontFile, MC_TEXTURE* texture,
                           const char* text)
    : MC_GUI_OBJECT(id),
      mText(text ? text : ""),
      mFont(new MC_FONT(fontNode, fontFile, texture, MC_FONT::MIN_CAPACITY)) {
  mKind = GK_LABEL;
  mFont->anchor = HS_MID;
}

MC_GUI_LABEL::MC_GUI_LABEL(int id, MC_FONT* font, const char* text)
    : MC_GUI_OBJECT(id), mText(text ? text : ""), mFont(font) {
  mKind = GK_LABEL;
}

MC_GUI_LABEL::~MC_GUI_LABEL() {
  if (mFont) {
    if (MC_TEXTURE* texture = mFont->fGetTexture()) fInvokeDelegate(DLG_RELEASE_RESOURCE, texture);
    delete mFont;
  }
}

// The glyph sprite keeps no parent: fDraw passes the label's world position
// itself, so hanging the sprite below the label would place the text twice.
void MC_GUI_LABEL::fSetFont(MC_FONT* font) {
  mFont = font;
  if (mFont) mFont->anchor = HS_MID;
}

void MC_GUI_LABEL::fSetHotSpot(int code) {
  if (mFont) mFont->anchor = code;
}

void MC_GUI_LABEL::fSetScale(float s) {
  if (mFont && mFont->fGetSprite()) mFont->fGetSprite()->fSetScale(s, s, s);
}

int MC_GUI_LABEL::fLoadFont(pugi::xml_node fontNode, std::string_view fontFile, MC_TEXTURE* texture) {
  return mFont ? mFont->fLoad(fontNode, fontFile, texture) : RC_FAIL;
}

// The font's pen counts whole pixels: a label its parents place further off
// than a float counts them exactly (2^24), or nowhere (NaN), is off any
// screen and draws nothing.
void MC_GUI_LABEL::fDraw() {
  if (!mFont) return;
  const MS_TRANSFORM3 world = mTransform->fGetWorld(false, false, false);
  constexpr float kFarthest = 16777216.0f;
  const auto onAScreen = [](float v) { return v >= -kFarthest && v <= kFarthest; };
  if (!onAScreen(world.position.x) || !onAScreen(world.position.y)) return;
  mFont->fDrawText(static_cast<int>(world.position.x), static_cast<int>(world.position.y), mText.c_str());
}

}  // namespace MRV
