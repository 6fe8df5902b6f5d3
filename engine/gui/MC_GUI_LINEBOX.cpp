/*
 * Runs a one-line text box through two build paths. With resource names the box is empty until the
 * first fAcquireResources, which calls fBuild; later acquisitions only rebind textures. With a
 * texture and a font passed in, it is built at once. The transforms form a chain: the control
 * transform, then mInputTransform (offset by the margins), then mTextOrigin (offset by the
 * alignment), and during drawing only, the font's glyph sprite. On input, fButtonDown either sets
 * the focus or sends the key to fEditKey or fTypeCharacter. fUpdate blinks the caret using the
 * frame step, and fDraw draws the background and then the text with the caret.
 */
#include "engine/gui/MC_GUI_LINEBOX.h"

#include <algorithm>

#include "engine/gui/MC_FONT.h"
#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/platform/MR_VIRTUAL_KEYS.h"
#include "engine/render/MC_TEXTURE.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"

namespace MRV {

namespace {

constexpr int kFontCapacity = 600;
constexpr wchar_t kCaretGlyph = L'|';
// The caret stands this far left of the character it precedes.
constexpr int kCaretShift = 2;

// Returns 0 when there is no current input, which fButtonDown treats as no key at all.
int fLastKey() { return gCurrentInput ? gCurrentInput->fGetLastKey() : 0; }

// Only the first character of the input's text for this pass is used, and NUL is returned when
// there is no input.
wchar_t fTypedCharacter() { return gCurrentInput ? gCurrentInput->fGetText()[0] : L'\0'; }

}  // namespace

MC_GUI_LINEBOX::MC_GUI_LINEBOX(int id, const std::string& backgroundTexture, const std::string& fontTexture,
                               const std::string& fontDocument)
    : MC_GUI_OBJECT(id),
      mBackgroundName(backgroundTexture),
      mFontTextureName(fontTexture),
      mFontDocumentName(fontDocument) {
  // In this path only the names are stored. mOwnsFont is set before any font exists, so the font
  // fBuild makes later belongs to the box.
  fInitDefaults();
  mOwnsFont = true;
}

MC_GUI_LINEBOX::MC_GUI_LINEBOX(int id, MC_TEXTURE* background, MC_FONT* font) : MC_GUI_OBJECT(id) {
  fInitDefaults();
  mFont = font;
  mOwnsFont = false;
  // The whole texture serves as the background frame, and the input area is made from the
  // background's size.
  fMakeBackground(MS_ATLAS_FRAME::fWhole(background));
  fMakeInputArea();
  // Marking the box built makes fAcquireResources only rebind textures instead of loading a font
  // document.
  mBuilt = true;
}

MC_GUI_LINEBOX::~MC_GUI_LINEBOX() {
  if (mOwnsFont) delete mFont;
}

void MC_GUI_LINEBOX::fInitDefaults() {
  mKind = GK_LINEBOX;
  // The text origin must exist before fMakeInputArea, which parents it to the input transform.
  mTextOrigin = std::make_unique<MS_TRANSFORM3>();
}

void MC_GUI_LINEBOX::fMakeBackground(const MS_ATLAS_FRAME& background) {
  mBackground.reset(fGuiNewSprite(background, mTransform));
  // The size is taken from the frame only when the frame has a texture.
  if (background.texture) mBackground->fSetSize(background.width, background.height);
  mBackground->fSetHotSpot(HS_MID, 0.0f, 0.0f);
}

// The input area hangs on a copy of the control's transform (so it shares its
// centring pivot), placed relative to the control by the margins.
void MC_GUI_LINEBOX::fMakeInputArea() {
  // The copy starts from the control's own placement values, and its parent link is then set to
  // the control's transform.
  mInputTransform = std::make_unique<MS_TRANSFORM3>(*mTransform);
  mInputTransform->parent = mTransform;
  mInputArea = std::make_unique<MS_HIT_AREA>(HA_RECTANGLE, mInputTransform.get(), mBackground->fGetWidth(),
                                             mBackground->fGetHeight());
  // Text positions set by fSetAlignment are therefore relative to the centre of the input area.
  mTextOrigin->parent = mInputTransform.get();
}

void MC_GUI_LINEBOX::fBuild(const MS_ATLAS_FRAME& background, pugi::xml_node fontNode,
                            const MS_ATLAS_FRAME& fontPage) {
  mBuilt = true;
  // The font object is created here, before the background and input area it is placed against are
  // made.
  mFont = new MC_FONT(fontNode, mFontDocumentName, fontPage, kFontCapacity);
  mOwnsFont = true;
  mFont->fSetColor(textColor.fToARGB());
  mFont->letterSpacing = mLetterSpacing;
  fMakeBackground(background);
  fMakeInputArea();
  // This runs before fSetMargins, so the input area already exists. fSetMargins then resizes it
  // and aligns the text again.
  fSetAlignment(HS_ML);
  fSetMargins(mMarginLeft, mMarginTop, mMarginRight, mMarginBottom);
}

void MC_GUI_LINEBOX::fAcquireResources() {
  if (mBuilt) {
    fGuiBindSprite(mBackground.get(), mBackgroundName);
    // Only a font the box owns is rebound, because a borrowed font's texture belongs to its owner.
    if (mOwnsFont && mFont) fGuiBindSprite(mFont->fGetSprite(), mFontTextureName);
    return;
  }
  const MS_ATLAS_FRAME background = fGuiFrameForName(mBackgroundName);
  const MS_ATLAS_FRAME fontPage = fGuiFrameForName(mFontTextureName);
  // The font document is open only for the fBuild call that reads its "font" element.
  const MC_BORROWED_XML document(mFontDocumentName);
  fBuild(background, document.fChild("font"), fontPage);
}

void MC_GUI_LINEBOX::fReleaseResources() {
  // A font someone else owns keeps its texture.
  if (mOwnsFont && mFont) fGuiUnbindSprite(mFont->fGetSprite(), mFontTextureName);
  fGuiUnbindSprite(mBackground.get(), mBackgroundName);
}

void MC_GUI_LINEBOX::fDropOwnedFont() {
  if (!mOwnsFont || !mFont) return;
  // The font's texture is returned before the font is deleted. Setting mFont to null keeps the
  // destructor from deleting it a second time.
  fGuiUnbindSprite(mFont->fGetSprite(), mFontTextureName);
  delete mFont;
  mFont = nullptr;
}

void MC_GUI_LINEBOX::fSetFont(MC_FONT* font) {
  // Passing the font the box already holds keeps the font, but the next line hands its ownership
  // out, so the destructor will no longer delete it.
  if (font != mFont) fDropOwnedFont();
  mFont = font;
  mOwnsFont = false;
}

float MC_GUI_LINEBOX::fGetWidth() const { return mBackground ? mBackground->fGetWidth() : 0.0f; }

float MC_GUI_LINEBOX::fGetHeight() const { return mBackground ? mBackground->fGetHeight() : 0.0f; }

void MC_GUI_LINEBOX::fSetText(const std::wstring& text) {
  // A font and an input area exist only after the build, so before the build the call has no
  // effect.
  if (!mFont || !mInputArea || text.size() > mMaxLength) return;
  if (static_cast<float>(mFont->fGetLineWidthW(text.c_str())) > mInputArea->width) return;
  mText = text;
  mCaret = 0;
}

std::string MC_GUI_LINEBOX::fGetTextUtf8() const { return pugi::as_utf8(mText); }

void MC_GUI_LINEBOX::fClearText() {
  mText.clear();
  mCaret = 0;
}

bool MC_GUI_LINEBOX::fIsAllowed(wchar_t c) const { return mForbidden.find(c) == std::wstring::npos; }

void MC_GUI_LINEBOX::fSetMaxLength(int length) {
  // Zero maps to UNLIMITED. fTypeCharacter compares the text length against this value.
  mMaxLength = length == 0 ? UNLIMITED : static_cast<unsigned>(length);
}

void MC_GUI_LINEBOX::fSetBlinkTime(float seconds) {
  mBlinkPeriod = seconds;
  mBlinkCountdown = seconds;
  mCaretVisible = true;
}

void MC_GUI_LINEBOX::fRestartBlink() {
  mBlinkCountdown = mBlinkPeriod;
  mCaretVisible = true;
}

void MC_GUI_LINEBOX::fSetCaret(int position) {
  // Values below 0 become 0 and values past the end become the text length: -3 gives 0, and 10
  // with a 4-character text gives 4.
  mCaret = position < 0 ? 0u : std::min(static_cast<unsigned>(position), static_cast<unsigned>(mText.size()));
}

void MC_GUI_LINEBOX::fSetAlignment(int code) {
  // Codes outside 0..8 are ignored, and the current alignment stays.
  if (!mFont || !mInputArea || code < HS_UL || code > HS_DR) return;
  const float halfArea = 0.5f * mInputArea->width;
  const int halfNominal = mFont->fGetNominalWidth() / 2;
  float x = 0.0f;
  switch (code % 3) {
    case 0:
      // The text origin sits half a nominal character inside the left edge. With an area 200 wide
      // and a nominal width of 10, x is -100 + 5 = -95.
      x = -halfArea + static_cast<float>(halfNominal);
      mAlignment = HS_ML;
      break;
    case 2:
      // The text overhangs the right edge by half a nominal character.
      x = halfArea + static_cast<float>(halfNominal);
      mAlignment = HS_MR;
      break;
    default:
      // For the middle column x stays 0, which is the centre of the input area.
      mAlignment = HS_MID;
      break;
  }
  mTextOrigin->fSetPosition(x, 0.0f, 0.0f);
}

void MC_GUI_LINEBOX::fSetMargins(float left, float top, float right, float bottom) {
  mMarginLeft = left;
  mMarginTop = top;
  mMarginRight = right;
  mMarginBottom = bottom;
  // The margins are stored even before the build, so fBuild can apply them once the input area
  // exists.
  if (!mInputArea) return;
  mInputArea->fSetHeight(mBackground->fGetHeight() - top - bottom);
  mInputArea->fSetWidth(mBackground->fGetWidth() - left - right);
  // The area is moved by half the difference between opposite margins. A background 120 wide with
  // left 10 and right 4 gives an area 106 wide, centred 3 to the right.
  mInputTransform->position.x = (left - right) * 0.5f;
  mInputTransform->position.y = (top - bottom) * 0.5f;
  // Applied again because the area's new width moves the left and right text origins.
  fSetAlignment(mAlignment);
}

MS_GUI_EVENT* MC_GUI_LINEBOX::fUpdate() {
  if (!mFocused) {
    mCaretVisible = false;
  } else if (mBlinkCountdown > 0.0f) {
    // The countdown drops by the frame step until it reaches zero or below. The next pass then
    // toggles the caret and starts a new period.
    mBlinkCountdown -= gFrameStep.load();
  } else {
    mBlinkCountdown = mBlinkPeriod;
    mCaretVisible = !mCaretVisible;
  }
  return nullptr;
}

MS_GUI_EVENT* MC_GUI_LINEBOX::fButtonDown() {
  mEvent.type = GE_NONE;
  // A left press sets the focus from the input area alone, so a press outside the area takes the
  // focus away.
  if (fKeyPressed(VK_LBUTTON)) {
    // The press only moves the focus; nothing is typed in this pass.
    mFocused = fPointerIn(mInputArea.get());
    return mFocused ? fReport(GE_DOWN) : nullptr;
  }
  if (!mFocused) return nullptr;
  const int key = fLastKey();
  // Any key shows the caret and restarts its period, so the caret stays visible while the user
  // edits.
  if (key != 0) fRestartBlink();
  switch (key) {
    case VK_BACK:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_DELETE:
      // Editing keys change the text without reporting it.
      fEditKey(key);
      return nullptr;
    default:
      return fTypeCharacter(key, fTypedCharacter());
  }
}

void MC_GUI_LINEBOX::fEditKey(int key) {
  switch (key) {
    case VK_BACK:
      // Backspace removes the character before the caret and moves the caret back onto its place.
      if (mCaret > 0) mText.erase(--mCaret, 1);
      break;
    case VK_LEFT:
      if (mCaret > 0) --mCaret;
      break;
    case VK_RIGHT:
      if (mCaret != mText.size()) ++mCaret;
      break;
    case VK_DELETE:
      // Delete removes the character at the caret and leaves the caret where it is.
      if (mCaret < mText.size()) mText.erase(mCaret, 1);
      break;
    default:
      break;
  }
}

MS_GUI_EVENT* MC_GUI_LINEBOX::fTypeCharacter(int key, wchar_t c) {
  // Tab is never typed into the box, and a pass with no character typed reports nothing.
  if (c == L'\0' || c == static_cast<wchar_t>(VK_TAB)) return nullptr;
  if (mText.size() >= mMaxLength || MC_INPUT::fIsControlKey(key) || !fIsAllowed(c) || !fCanDraw(c) ||
      !fFits(c))
    return nullptr;
  // The character goes in at the caret, and the caret moves past it.
  mText.insert(mCaret, 1, c);
  ++mCaret;
  return fReport(GE_VALUE_CHANGED);
}

// A character the font has no glyph for would show as its stand-in; a font
// that could not be read (no glyph at all) refuses nothing.
bool MC_GUI_LINEBOX::fCanDraw(wchar_t c) const {
  // A null font accepts every character too, so only the width check can refuse a character.
  return mFont == nullptr || mFont->fGetGlyphCount() == 0 || mFont->fHasGlyph(static_cast<int>(c));
}

// Room is kept for the text plus two of the new character.
bool MC_GUI_LINEBOX::fFits(wchar_t c) const {
  if (!mInputArea) return false;
  if (!mFont) return true;
  // The advance includes letter spacing, matching how fDrawTextLine steps from glyph to glyph.
  const int advance = mFont->fGetAdvanceW(static_cast<int>(c)) + mFont->letterSpacing;
  const int needed = mFont->fGetLineWidthW(mText.c_str()) + 2 * advance;
  return mInputArea->width > static_cast<float>(needed);
}

MS_GUI_EVENT* MC_GUI_LINEBOX::fPointerMove() {
  mEvent.type = GE_NONE;
  // Outside the always-active mode a pointer move neither focuses nor reports.
  if (!mAlwaysActive) return nullptr;
  mFocused = true;
  return fReport(GE_FOCUS);
}

void MC_GUI_LINEBOX::fDraw() {
  if (mBackground) mBackground->fDrawWorld();
  if (mFont) fDrawText();
}

// The glyphs hang below the text origin's world placement, anchored by the
// box's alignment, for this call only.
void MC_GUI_LINEBOX::fDrawText() {
  // Without a glyph sprite there is nothing to hang the text on, so nothing is drawn.
  MS_TRANSFORM3* glyphTransform = mFont->fGetSprite() ? mFont->fGetSprite()->fGetTransform() : nullptr;
  if (!glyphTransform) return;
  MS_TRANSFORM3 world = mTextOrigin->fGetWorld(false, false, false);
  // The copy carries the origin's world placement already, so its parent is cut to keep it from
  // being applied twice.
  world.parent = nullptr;
  mFont->fSetColor(textColor.fToARGB());
  MS_TRANSFORM3* savedParent = glyphTransform->parent;
  const int savedAnchor = mFont->anchor;
  // The copy is a local, so the saved parent must be put back before returning. Otherwise the
  // sprite would keep a pointer to a transform that no longer exists, and a font shared with
  // others would keep the box's anchor.
  glyphTransform->parent = &world;
  mFont->anchor = mAlignment;
  fDrawTextLine();
  mFont->anchor = savedAnchor;
  glyphTransform->parent = savedParent;
}

void MC_GUI_LINEBOX::fDrawTextLine() {
  // Every glyph and the caret are placed from the font's starting offset for the whole text.
  const int x0 = mFont->fGetOffsetXW(mText.c_str());
  // The baseline is raised by the bottom margin.
  const int y = static_cast<int>(-mMarginBottom);
  int sum = 0;
  for (size_t i = 0; i < mText.size(); ++i) {
    // The caret is drawn before the character it precedes and kCaretShift pixels left of it, so it
    // falls between characters.
    if (i == mCaret && mCaretVisible) mFont->fDrawGlyph(kCaretGlyph, x0 + sum - kCaretShift, y);
    // fDrawGlyph returns the glyph's advance, and the running sum of advances plus spacing gives
    // the next pen position.
    sum += mFont->fDrawGlyph(static_cast<int>(mText[i]), x0 + sum, y) + mFont->letterSpacing;
  }
  // A caret past the last character is drawn here, which also covers an empty text.
  if (mCaret == mText.size() && mCaretVisible) mFont->fDrawGlyph(kCaretGlyph, x0 + sum - kCaretShift, y);
}

}  // namespace MRV
