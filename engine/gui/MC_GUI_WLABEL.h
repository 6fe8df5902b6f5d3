#pragma once

#include <cstdint>
#include <string>

#include "engine/core/MS_COLOR.h"
#include "engine/gui/MC_GUI_OBJECT.h"

namespace MRV {

class MC_FONT;

// A control showing one wide text. Its font is made on the first resource
// acquisition from a BMFont document and a texture named by resource names;
// releasing gives the texture back and keeps the font, so a hidden window
// holds no texture. The text is placed by the hot spot at the label's own
// transform (its parents, rotation and scale apply) and never read as a
// format. The game treats the texts of these labels as text-table keys.
class MC_GUI_WLABEL : public MC_GUI_OBJECT {
 public:
  explicit MC_GUI_WLABEL(int id);
  MC_GUI_WLABEL(int id, const std::string& fontDocument, const std::string& fontTexture,
                const std::wstring& text);
  // Takes the font over as the label's made font.
  MC_GUI_WLABEL(int id, MC_FONT* font, const std::wstring& text);
  // Deletes the font; its texture is given back by fReleaseResources, not here.
  ~MC_GUI_WLABEL() override;

  MS_GUI_EVENT* fUpdate() override { return nullptr; }
  void fDraw() override;
  // The first line's width with the font's scale; 0 before the font exists.
  float fGetWidth() const override;
  // One line height, whatever the number of lines; 0 before the font exists.
  float fGetHeight() const override;
  void fAcquireResources() override;
  void fReleaseResources() override;

  void fSetText(const std::wstring& text) { mText = text; }
  const std::wstring& fGetText() const { return mText; }
  void fSetColor(uint32_t argb);
  uint32_t fGetColor() const { return mColor.fToARGB(); }
  void fSetLetterSpacing(int pixels);
  void fSetLineSpacing(int pixels);
  void fSetHotSpot(int code) { mHotSpot = code; }
  int fGetHotSpot() const { return mHotSpot; }
  // Applied to the font's glyph sprite at each acquisition.
  void fSetScale(float scale) { mScale = scale; }
  float fGetScale() const { return mScale; }
  void fSetTextId(int id) { mTextId = id; }
  int fGetTextId() const { return mTextId; }
  MC_FONT* fGetFont() const { return mFont; }
  const std::string& fGetFontDocument() const { return mFontDocument; }
  const std::string& fGetFontTexture() const { return mFontTexture; }

 private:
  std::wstring mText;
  std::string mFontDocument;
  std::string mFontTexture;
  MS_COLOR mColor{0xffffffffu};
  int mHotSpot = 4;
  int mTextId = 0;
  MC_FONT* mFont = nullptr;
  float mScale = 1.0f;
  bool mFontMade = false;
  int mLetterSpacing = 0;
  int mLineSpacing = 0;
};

}  // namespace MRV
