/*
 * Draws one wide text with a font that is either built lazily from named resources or handed over
 * at construction. fAcquireResources makes the font on its first call and only rebinds the font's
 * page later, copying colour, spacings and scale onto it; fReleaseResources swaps the page for the
 * default texture and keeps the font, so the two calls alternate with the window's visibility.
 */
#include "engine/gui/MC_GUI_WLABEL.h"

#include <pugixml.hpp>

#include "engine/gui/MC_FONT.h"
#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"

namespace MRV {

MC_GUI_WLABEL::MC_GUI_WLABEL(int id) : MC_GUI_OBJECT(id) { mKind = GK_WLABEL; }

MC_GUI_WLABEL::MC_GUI_WLABEL(int id, const std::string& fontDocument, const std::string& fontTexture,
                             const std::wstring& text)
    : MC_GUI_OBJECT(id), mText(text), mFontDocument(fontDocument), mFontTexture(fontTexture) {
  mKind = GK_WLABEL;
}

MC_GUI_WLABEL::MC_GUI_WLABEL(int id, MC_FONT* font, const std::wstring& text)
    : MC_GUI_OBJECT(id), mText(text), mFont(font), mFontMade(font != nullptr) {
  mKind = GK_WLABEL;
}

MC_GUI_WLABEL::~MC_GUI_WLABEL() { delete mFont; }

void MC_GUI_WLABEL::fSetColor(uint32_t argb) {
  mColor = MS_COLOR(argb);
  if (mFont) mFont->fSetColor(argb);
}

void MC_GUI_WLABEL::fSetLetterSpacing(int pixels) {
  mLetterSpacing = pixels;
  if (mFont) mFont->letterSpacing = pixels;
}

void MC_GUI_WLABEL::fSetLineSpacing(int pixels) {
  mLineSpacing = pixels;
  if (mFont) mFont->lineSpacing = pixels;
}

// The font's page comes from an atlas when the repository has a frame for
// it, so the label goes to the card with the pictures drawn beside it.
void MC_GUI_WLABEL::fAcquireResources() {
  // One reference is taken here on every call; each branch below either hands it to the font or
  // gives it back.
  const MS_ATLAS_FRAME page = fGuiAcquireFrame(mFontTexture);
  MC_TEXTURE* texture = page.texture;
  if (mFontMade && mFont) {
    if (mFont->fGetSprite()) mFont->fGetSprite()->fRebindFrame(&page);
  } else if (const MC_BORROWED_XML document(mFontDocument); document) {
    mFont = new MC_FONT(document.fChild("font"), mFontDocument, page, static_cast<int>(mText.size()) + 1);
    mFontMade = true;
    // Settings stored before the font existed are copied onto it, so setters called earlier still
    // take effect.
    mFont->fSetColor(mColor.fToARGB());
    mFont->letterSpacing = mLetterSpacing;
    mFont->lineSpacing = mLineSpacing;
  } else {
    // No font could be made, so nothing will ever give this reference back.
    fGuiReleaseTexture(texture);
  }
  if (mFont && mFont->fGetSprite()) mFont->fGetSprite()->fSetScale(mScale, mScale, mScale);
}

void MC_GUI_WLABEL::fReleaseResources() {
  // A font already on the default texture holds no reference, so a second release in a row gives
  // nothing back.
  if (!mFont || mFont->fGetTexture() == fGuiDefaultTexture()) return;
  fGuiReleaseTexture(mFont->fGetTexture());
  mFont->fSetTexture(fGuiDefaultTexture());
}

void MC_GUI_WLABEL::fDraw() {
  if (mFont) mFont->fPrintWAnchored(mTransform, mHotSpot, mText.c_str());
}

float MC_GUI_WLABEL::fGetWidth() const {
  return mFont ? static_cast<float>(mFont->fGetLineWidthW(mText.c_str())) : 0.0f;
}

float MC_GUI_WLABEL::fGetHeight() const { return mFont ? static_cast<float>(mFont->fGetLineHeight()) : 0.0f; }

}  // namespace MRV
