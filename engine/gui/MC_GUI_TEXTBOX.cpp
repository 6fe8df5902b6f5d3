#include "engine/gui/MC_GUI_TEXTBOX.h"

#include <algorithm>

#include "engine/gui/MC_FONT.h"
#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/platform/MR_VIRTUAL_KEYS.h"

namespace MRV {

namespace {

constexpr int kFontCapacity = 600;
constexpr float kBlinkOn = 0.5f;
constexpr float kBlinkCycle = 1.0f;
// The caret is printed this far left of the character it precedes.
constexpr float kCaretShift = 5.0f;

// One copy of each text form serves every text box.
std::string gNarrowText;
std::wstring gWideText;

bool fWentDown(int key) { return gCurrentInput && gCurrentInput->fGetKeyState(key) == MC_INPUT::KEY_PRESSED; }

}  // namespace

MC_GUI_TEXTBOX::MC_GUI_TEXTBOX(int id, pugi::xml_node fontNode, std::string_view fontFile,
                               MC_TEXTURE* fontTexture, MC_TEXTURE* background)
    : MC_GUI_OBJECT(id), mFont(new MC_FONT(fontNode, fontFile, fontTexture, kFontCapacity)), mOwnsFont(true) {
  mKind = GK_TEXTBOX;
  fSetUp(background);
}

MC_GUI_TEXTBOX::MC_GUI_TEXTBOX(int id, MC_FONT* font, MC_TEXTURE* background)
    : MC_GUI_OBJECT(id), mFont(font) {
  fSetUp(background);
}

MC_GUI_TEXTBOX::~MC_GUI_TEXTBOX() {
  if (mOwnsFont) delete mFont;
}

void MC_GUI_TEXTBOX::fSetUp(MC_TEXTURE* background) {
  mBackground.reset(fGuiNewSprite(background, mTransform));
  mBackground->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  mWidth = static_cast<int>(mBackground->fGetWidth());
  mHeight = static_cast<int>(mBackground->fGetHeight());
  mCharWidth = mFont ? mFont->fGetLineHeight() : 0;
  fRecomputeMaxLength();
  mHitArea = std::make_unique<MS_HIT_AREA>(HA_RECTANGLE, mTransform, static_cast<float>(mWidth),
                                           static_cast<float>(mHeight));
}

// Pixels per character slot; a font without a line height still counts one
// pixel, so the caret and length maths never divide by zero.
int MC_GUI_TEXTBOX::fStep() const { return std::max(1, mLetterSpacing + mCharWidth); }

int MC_GUI_TEXTBOX::fMargin() const { return mWidth / std::max(1, mMarginDivisor); }

// A box made narrower keeps only what still fits: the maximum holds for the
// text already in it too.
void MC_GUI_TEXTBOX::fRecomputeMaxLength() {
  mMaxLength = std::max(0, (mWidth - 2 * fMargin()) / fStep());
  fCutToMaxLength();
}

void MC_GUI_TEXTBOX::fCutToMaxLength() {
  if (static_cast<int>(mText.size()) > mMaxLength) mText.resize(static_cast<size_t>(mMaxLength));
  fSetCaret(mCaret);
}

void MC_GUI_TEXTBOX::fSetSize(int width, int height) {
  if (width != 0) mWidth = width;
  if (height != 0) mHeight = height;
  fRecomputeMaxLength();
  mBackground->fSetSize(static_cast<float>(mWidth), static_cast<float>(mHeight));
  mBackground->fSetHotSpot(HS_MID, 0.0f, 0.0f);
}

float MC_GUI_TEXTBOX::fGetWidth() const { return mBackground->fGetWidth(); }

float MC_GUI_TEXTBOX::fGetHeight() const { return mBackground->fGetHeight(); }

void MC_GUI_TEXTBOX::fClear() {
  mCaret = 0;
  mText.clear();
}

int MC_GUI_TEXTBOX::fAppendChar(wchar_t c) { return fInsertChar(c, static_cast<int>(mText.size())); }

int MC_GUI_TEXTBOX::fInsertChar(wchar_t c, int position) {
  if (static_cast<int>(mText.size()) >= mMaxLength) return 1;
  const int at = std::clamp(position, 0, static_cast<int>(mText.size()));
  mText.insert(static_cast<size_t>(at), 1, c);
  return 0;
}

int MC_GUI_TEXTBOX::fDeleteChar(bool backward) {
  if (backward) {
    if (mCaret <= 0) return 1;
    --mCaret;
  } else if (mText.empty() || mCaret >= static_cast<int>(mText.size())) {
    return 1;
  }
  mText.erase(static_cast<size_t>(mCaret), 1);
  return 0;
}

void MC_GUI_TEXTBOX::fTrimRight() {
  const size_t end = mText.find_last_not_of(L' ');
  mText.erase(end == std::wstring::npos ? 0 : end + 1);
  fSetCaret(mCaret);
}

void MC_GUI_TEXTBOX::fSetTextA(const char* text) {
  mText = text ? pugi::as_wide(text) : std::wstring();
  fCutToMaxLength();
}

const char* MC_GUI_TEXTBOX::fGetTextA() const {
  if (mText.empty()) return nullptr;
  gNarrowText = pugi::as_utf8(mText);
  return gNarrowText.c_str();
}

const wchar_t* MC_GUI_TEXTBOX::fGetTextW() const {
  if (mText.empty()) return nullptr;
  gWideText = mText;
  return gWideText.c_str();
}

void MC_GUI_TEXTBOX::fSetCaret(int position) {
  mCaret = std::clamp(position, 0, static_cast<int>(mText.size()));
}

void MC_GUI_TEXTBOX::fSetLetterSpacing(int pixels) {
  mLetterSpacing = pixels;
  fRecomputeMaxLength();
}

void MC_GUI_TEXTBOX::fSetFont(MC_FONT* font) {
  if (mOwnsFont && font != mFont) delete mFont;
  mFont = font;
  mOwnsFont = false;
  mCharWidth = mFont ? mFont->fGetLineHeight() : 0;
  fRecomputeMaxLength();
}

void MC_GUI_TEXTBOX::fSetTextScale(float scale) {
  if (mFont && mFont->fGetSprite()) mFont->fGetSprite()->fSetScale(scale, scale, scale);
}

int MC_GUI_TEXTBOX::fSetTextColor(int argb) { return mFont ? mFont->fSetColorIndex(argb) : -1; }

// Half a second on, half a second off; the pass that ends a cycle only
// restarts the timer.
void MC_GUI_TEXTBOX::fBlink() {
  mBlinkTimer += gFrameStep.load();
  if (mBlinkTimer < kBlinkOn) {
    mCaretVisible = true;
  } else if (mBlinkTimer < kBlinkCycle) {
    mCaretVisible = false;
  } else {
    mBlinkTimer = 0.0f;
  }
}

MS_GUI_EVENT* MC_GUI_TEXTBOX::fUpdate() {
  mEvent.type = GE_NONE;
  fBlink();
  if (MS_GUI_EVENT* pointerEvent = fPointerEdges()) return pointerEvent;
  if (!mFocused) return nullptr;
  fEditKeys();
  fType();
  return nullptr;
}

// A press on the box focuses it and puts the caret under the pointer; a
// release on the focused box is a click; a press elsewhere drops the focus.
MS_GUI_EVENT* MC_GUI_TEXTBOX::fPointerEdges() {
  const bool inside = fPointerIn(mHitArea.get());
  if (inside && fKeyPressed(VK_LBUTTON)) {
    mFocused = true;
    const MS_TRANSFORM3 world = mTransform->fGetWorld(false, false, false);
    const int fromLeft = mWidth / 2 + fPointerX() - static_cast<int>(world.position.x);
    fSetCaret(fromLeft / fStep());
    return fReport(GE_DOWN);
  }
  if (inside && fKeyReleased(VK_LBUTTON)) return mFocused ? fReport(GE_UP) : nullptr;
  if (!inside && fKeyPressed(VK_LBUTTON)) mFocused = false;
  return nullptr;
}

void MC_GUI_TEXTBOX::fEditKeys() {
  const int length = static_cast<int>(mText.size());
  if (fWentDown(VK_RIGHT) && mCaret < length && mCaret < mMaxLength) ++mCaret;
  if (fWentDown(VK_LEFT) && mCaret > 0) --mCaret;
  if (fWentDown(VK_BACK)) fDeleteChar(true);
  if (fWentDown(VK_DELETE)) fDeleteChar(false);
}

void MC_GUI_TEXTBOX::fType() {
  if (!gCurrentInput || mMaxLength <= static_cast<int>(mText.size())) return;
  const int key = gCurrentInput->fGetLastKey();
  const wchar_t c = gCurrentInput->fGetText()[0];
  if (key == 0 || MC_INPUT::fIsControlKey(key) || c == L'\0') return;
  // A character typed in the frame of a mouse press is not taken.
  if (fWentDown(VK_LBUTTON) || fWentDown(VK_RBUTTON)) return;
  if (fInsertChar(c, mCaret) == 0) ++mCaret;
}

void MC_GUI_TEXTBOX::fDraw() {
  mBackground->fDrawWorld();
  if (!mFont) return;
  const MS_TRANSFORM3 world = mTransform->fGetWorld(false, false, false);
  const float y = world.position.y;
  // The text starts one margin inside the left edge, its top on the centre line.
  const float x0 = world.position.x - static_cast<float>(mWidth / 2 - fMargin());
  const int savedAnchor = mFont->anchor;
  mFont->anchor = HS_UL;
  const bool showCaret = mFocused && mCaretVisible;
  float sum = 0.0f;
  for (size_t i = 0; i < mText.size(); ++i) {
    const int advance = mFont->fGetAdvanceW(static_cast<int>(mText[i]));
    mFont->fDrawGlyph(static_cast<int>(mText[i]), static_cast<int>(x0 + sum), static_cast<int>(y));
    if (showCaret && static_cast<int>(i) == mCaret) fDrawCaret(x0 + sum, y);
    sum += static_cast<float>(advance + mLetterSpacing);
  }
  if (showCaret && mCaret == static_cast<int>(mText.size())) fDrawCaret(x0 + sum, y);
  mFont->anchor = savedAnchor;
}

void MC_GUI_TEXTBOX::fDrawCaret(float x, float y) {
  mFont->fPrint(static_cast<int>(x - kCaretShift), static_cast<int>(y), "|");
}

}  // namespace MRV
