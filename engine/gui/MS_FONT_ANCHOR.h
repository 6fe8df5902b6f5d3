#pragma once

#include "engine/gui/MC_FONT.h"

namespace MRV {

// Sets a font's text anchor for one drawing and puts the old one back when it
// goes out of scope. Fonts are shared (the font library hands one object to
// every screen), so a drawing that needs an anchor must neither rely on nor
// leave behind another user's. Lives on the stack of the drawing code.
class MS_FONT_ANCHOR {
 public:
  MS_FONT_ANCHOR(MC_FONT& font, int anchor) : mFont(font), mSaved(font.anchor) { font.anchor = anchor; }
  ~MS_FONT_ANCHOR() { mFont.anchor = mSaved; }
  MS_FONT_ANCHOR(const MS_FONT_ANCHOR&) = delete;
  MS_FONT_ANCHOR& operator=(const MS_FONT_ANCHOR&) = delete;

 private:
  MC_FONT& mFont;
  int mSaved;
};

}  // namespace MRV
