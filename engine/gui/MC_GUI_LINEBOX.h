#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/core/MS_COLOR.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MS_HIT_AREA.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

class MC_FONT;
class MC_TEXTURE;

// A one-line wide-text input: a centred background picture, an input area
// inside it (the background less its margins), a bitmap font and the text
// with a blinking caret. A left press inside the input area takes the
// keyboard focus (event 7); while focused, the press pass edits the text with
// Backspace, Left, Right and Delete and inserts the character the key typed
// (event 10), unless it is forbidden, the text is at its maximum length, the
// font has no glyph for it or it would not fit. Owns its background, input
// area, transforms and the font it made itself; a font handed in from outside
// stays its owner's.
class MC_GUI_LINEBOX : public MC_GUI_OBJECT {
 public:
  static constexpr unsigned UNLIMITED = 0x7fffffffu;

  // Built from resource names at the first acquisition; the font is made from
  // the BMFont document and belongs to the box.
  MC_GUI_LINEBOX(int id, const std::string& backgroundTexture, const std::string& fontTexture,
                 const std::string& fontDocument);
  // Built at once on textures and a font the caller keeps. Margins and
  // alignment wait for fSetMargins / fSetAlignment: until then the input area
  // is the whole background and the text is centred on it.
  MC_GUI_LINEBOX(int id, MC_TEXTURE* background, MC_FONT* font);
  ~MC_GUI_LINEBOX() override;

  // Blinks the caret while focused, hides it otherwise.
  MS_GUI_EVENT* fUpdate() override;
  MS_GUI_EVENT* fButtonUp() override { return nullptr; }
  // Focus by a left press, or editing and typing while focused.
  MS_GUI_EVENT* fButtonDown() override;
  // In the always-active mode every pointer move focuses the box (event 11).
  MS_GUI_EVENT* fPointerMove() override;
  void fDraw() override;
  float fGetWidth() const override;
  float fGetHeight() const override;
  void fAcquireResources() override;
  void fReleaseResources() override;

  // Owners write the colour directly; the text is always drawn in its
  // current value.
  MS_COLOR textColor{0xffffffffu};

  // Replaces the text only after the build and only when it fits both the
  // maximum length and the input area's width; the caret goes to 0.
  void fSetText(const std::wstring& text);
  const std::wstring& fGetText() const { return mText; }
  // The text as UTF-8.
  std::string fGetTextUtf8() const;
  void fClearText();
  bool fIsEmpty() const { return mText.empty(); }
  void fSetForbiddenChars(const std::wstring& chars) { mForbidden = chars; }
  const std::wstring& fGetForbiddenChars() const { return mForbidden; }
  bool fIsAllowed(wchar_t c) const;
  // 0 means unlimited; a text already longer stays as it is.
  void fSetMaxLength(int length);
  unsigned fGetMaxLength() const { return mMaxLength; }
  void fSetBlinkTime(float seconds);
  float fGetBlinkTime() const { return mBlinkPeriod; }
  void fRestartBlink();
  void fSetCaretVisible(bool visible) { mCaretVisible = visible; }
  bool fIsCaretVisible() const { return mCaretVisible; }
  // Clamped to 0..text length.
  void fSetCaret(int position);
  unsigned fGetCaret() const { return mCaret; }
  void fSetAlwaysActive(bool active) { mAlwaysActive = active; }
  // Hot-spot code 0..8; its column picks left (3), centre (4) or right (5).
  void fSetAlignment(int code);
  int fGetAlignment() const { return mAlignment; }
  void fSetMargins(float left, float top, float right, float bottom);
  void fSetMarginsAll(float margin) { fSetMargins(margin, margin, margin, margin); }
  // Copied into the font the box makes at its build.
  void fSetLetterSpacing(int pixels) { mLetterSpacing = pixels; }
  // Uses a font someone else owns from now on; a font the box made itself
  // gives its texture back and is deleted.
  void fSetFont(MC_FONT* font);
  MC_FONT* fGetFont() const { return mFont; }
  bool fOwnsFont() const { return mOwnsFont; }

  bool fIsBuilt() const { return mBuilt; }
  const MS_HIT_AREA* fGetInputArea() const { return mInputArea.get(); }
  MC_QUAD* fGetBackground() const { return mBackground.get(); }
  const MS_TRANSFORM3* fGetTextOrigin() const { return mTextOrigin.get(); }

 private:
  void fInitDefaults();
  void fBuild(const MS_ATLAS_FRAME& background, pugi::xml_node fontNode, const MS_ATLAS_FRAME& fontPage);
  void fMakeBackground(const MS_ATLAS_FRAME& background);
  void fMakeInputArea();
  void fEditKey(int key);
  MS_GUI_EVENT* fTypeCharacter(int key, wchar_t c);
  bool fCanDraw(wchar_t c) const;
  bool fFits(wchar_t c) const;
  void fDrawText();
  void fDrawTextLine();
  void fDropOwnedFont();

  float mMarginLeft = 4.0f;
  float mMarginTop = 4.0f;
  float mMarginRight = 4.0f;
  float mMarginBottom = 4.0f;
  int mLetterSpacing = 0;
  std::wstring mText;
  std::wstring mForbidden;
  std::unique_ptr<MS_HIT_AREA> mInputArea;
  MC_FONT* mFont = nullptr;
  std::unique_ptr<MC_QUAD> mBackground;
  std::string mBackgroundName;
  std::string mFontTextureName;
  std::string mFontDocumentName;
  std::unique_ptr<MS_TRANSFORM3> mTextOrigin;
  std::unique_ptr<MS_TRANSFORM3> mInputTransform;
  int mAlignment = HS_ML;
  unsigned mCaret = 0;
  unsigned mMaxLength = UNLIMITED;
  bool mCaretVisible = true;
  bool mAlwaysActive = false;
  float mBlinkPeriod = 0.5f;
  float mBlinkCountdown = 0.5f;
  bool mOwnsFont = false;
  bool mBuilt = false;
};

}  // namespace MRV
