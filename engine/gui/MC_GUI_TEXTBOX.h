#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MS_HIT_AREA.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

class MC_FONT;
class MC_TEXTURE;

// A simple one-line wide-text input built completely in code on textures the
// caller keeps. Everything happens in its per-frame pass: the caret blinks
// (half a second on, half off), a left press on the box focuses it and puts
// the caret under the pointer (event 7), a release on the focused box reports
// 8, and while focused it edits with Left, Right, Backspace and Delete and
// inserts typed characters up to a maximum length derived from its width.
// Owns its background and hit area, and the font when it made it.
class MC_GUI_TEXTBOX : public MC_GUI_OBJECT {
 public:
  // Makes its own font from the "font" element of a BMFont document, the
  // file `fontFile`.
  MC_GUI_TEXTBOX(int id, pugi::xml_node fontNode, std::string_view fontFile, MC_TEXTURE* fontTexture,
                 MC_TEXTURE* background);
  // Uses a font the caller keeps.
  MC_GUI_TEXTBOX(int id, MC_FONT* font, MC_TEXTURE* background);
  ~MC_GUI_TEXTBOX() override;

  MS_GUI_EVENT* fUpdate() override;
  void fDraw() override;
  // A 0 keeps that side. The picture and the maximum length follow; the hit
  // area keeps the size the box was built with.
  void fSetSize(int width, int height) override;
  float fGetWidth() const override;
  float fGetHeight() const override;

  void fClear();
  // 1 when the text is full (nothing added), else 0.
  int fAppendChar(wchar_t c);
  int fInsertChar(wchar_t c, int position);
  // 1 when there is nothing to delete on that side of the caret, else 0.
  int fDeleteChar(bool backward);
  // Removes blanks from the end of the text.
  void fTrimRight();
  // The text from UTF-8, cut to the maximum length; the caret stays, but not
  // past the new end.
  void fSetTextA(const char* text);
  // The text as UTF-8, or null when empty. One buffer serves every text box:
  // valid until the next call on any box.
  const char* fGetTextA() const;
  // The text, or null when empty, in one copy shared the same way.
  const wchar_t* fGetTextW() const;
  const std::wstring& fGetText() const { return mText; }
  void fSetLetterSpacing(int pixels);
  // The text start moves at once; the maximum length waits for the next
  // recomputation. A divisor below 1 counts as 1.
  void fSetMarginDivisor(int divisor) { mMarginDivisor = divisor; }
  // Uses a font someone else owns from now on; a font the box made itself
  // is deleted.
  void fSetFont(MC_FONT* font);
  MC_FONT* fGetFont() const { return mFont; }
  void fSetTextScale(float scale);
  // Kept for callers that set a text colour this way: no effect, -1.
  int fSetTextColor(int argb);

  int fGetMaxLength() const { return mMaxLength; }
  int fGetCaret() const { return mCaret; }
  void fSetCaret(int position);
  bool fIsCaretVisible() const { return mCaretVisible; }
  const MS_HIT_AREA* fGetHitArea() const { return mHitArea.get(); }
  MC_QUAD* fGetBackground() const { return mBackground.get(); }

 private:
  void fSetUp(MC_TEXTURE* background);
  void fBlink();
  int fStep() const;
  int fMargin() const;
  void fRecomputeMaxLength();
  void fCutToMaxLength();
  MS_GUI_EVENT* fPointerEdges();
  void fEditKeys();
  void fType();
  void fDrawCaret(float x, float y);

  std::wstring mText;
  MC_FONT* mFont = nullptr;
  bool mOwnsFont = false;
  std::unique_ptr<MC_QUAD> mBackground;
  std::unique_ptr<MS_HIT_AREA> mHitArea;
  int mWidth = 0;
  int mHeight = 0;
  int mCharWidth = 0;
  int mLetterSpacing = 0;
  int mMaxLength = 0;
  int mMarginDivisor = 20;
  bool mCaretVisible = true;
  int mCaret = 0;
  float mBlinkTimer = 0.0f;
};

}  // namespace MRV
