/*
 * Runs the one-line text dialog. The constructor reads the colours and binds the line, OK and
 * error label by id, and each opening clears the line and disables OK. A press goes to the base
 * window first; Enter and Escape then answer like clicks, and other keys may mark a full line.
 * Each release re-checks the trimmed text through the validator, which sets OK, the error label
 * and the text colour. fOnControl reports the answer once and closes the window.
 */
#include "framework/G_WINDOW_EDITBOX.h"

#include "engine/core/MR_RESULTS.h"
#include "engine/core/MR_STRINGS.h"
#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_LINEBOX.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MR_VIRTUAL_KEYS.h"

namespace MRV_GF {

G_WINDOW_EDITBOX::G_WINDOW_EDITBOX(const pugi::xml_node& node) : G_WINDOW(node) {
  fReadSettings(node.child("SETTINGS"));
  fBindControls();
}

G_WINDOW_EDITBOX::~G_WINDOW_EDITBOX() = default;

void G_WINDOW_EDITBOX::fReadSettings(const pugi::xml_node& node) {
  // An absent attribute keeps the header's default colour.
  if (node.attribute("text_color")) mTextColor = MRV::fHexToColor(node.attribute("text_color").value());
  if (node.attribute("text_color_error")) {
    mTextColorError = MRV::fHexToColor(node.attribute("text_color_error").value());
  }
}

// A control missing from the layout, or of another type, leaves its pointer null, and every later
// use checks it.
void G_WINDOW_EDITBOX::fBindControls() {
  MRV::MC_GUI_ROOT* gui = fGetGuiRoot();
  mOk = dynamic_cast<MRV::MC_GUI_BUTTON5*>(gui->fFindById(ID_OK));
  mLine = dynamic_cast<MRV::MC_GUI_LINEBOX*>(gui->fFindById(ID_LINE));
  mError = dynamic_cast<MRV::MC_GUI_WLABEL*>(gui->fFindById(ID_ERROR));
}

void G_WINDOW_EDITBOX::fSetResultCallback(MT_RESULT_FN function, void* user) {
  mResultCallback = {user, function};
}

void G_WINDOW_EDITBOX::fSetValidator(MT_VALIDATOR_FN function, void* user) { mValidator = {user, function}; }

void G_WINDOW_EDITBOX::fSetMaxLength(int length) {
  if (mLine) mLine->fSetMaxLength(length);
}

std::wstring G_WINDOW_EDITBOX::fGetText() const { return mLine ? mLine->fGetText() : std::wstring(); }

std::wstring G_WINDOW_EDITBOX::fGetAnswer() const { return MRV::fTrimSpaces(fGetText()); }

void G_WINDOW_EDITBOX::fOnShowBegin() {
  // Without a line box the opening leaves OK and the colours as they were.
  if (!mLine) return;
  mLimitShown = false;
  mLine->textColor = mTextColor;
  mLine->fClearText();
  fSetOkState(false);
}

void G_WINDOW_EDITBOX::fOnShown() {
  if (mLine) mLine->fSetFocusTree(true);
}

int G_WINDOW_EDITBOX::fButtonDown(int button) {
  // Measured before the base pass so fShowLengthLimit can tell whether the key changed the text.
  const std::size_t lengthBefore = fGetText().size();
  const int result = G_WINDOW::fButtonDown(button);
  // When the base pass returns RC_HANDLED, the key is neither read as Enter or Escape nor checked
  // against the length limit.
  if (result == MRV::RC_HANDLED) return result;
  if (button == MRV::VK_RETURN || button == MRV::VK_ESCAPE) {
    fAnswerByKey(button == MRV::VK_RETURN ? ID_OK : ID_CANCEL);
    return 1;
  }
  if (mLine) fShowLengthLimit(lengthBefore);
  return result;
}

void G_WINDOW_EDITBOX::fAnswerByKey(int controlId) {
  // The hook gets an empty name when the control has no sound.
  if (clickSoundHook) clickSoundHook(fGetControlSound(controlId));
  fOnControl(controlId);
}

// The line refuses a character once it holds its maximum length; the refusal
// shows: the text takes the error colour until the line changes again.
void G_WINDOW_EDITBOX::fShowLengthLimit(std::size_t lengthBefore) {
  const std::size_t length = fGetText().size();
  // A key counts as typed only when the input's text for this press is not empty.
  const bool typed = MRV::gCurrentInput != nullptr && MRV::gCurrentInput->fGetText()[0] != L'\0';
  // Example: with a maximum of 10, a typed letter that leaves the length at 10 was refused, so the
  // error colour shows; the next change of length brings the normal colour back.
  if (typed && length == lengthBefore && length >= mLine->fGetMaxLength()) {
    mLimitShown = true;
    mLine->textColor = mTextColorError;
  } else if (mLimitShown && length != lengthBefore) {
    mLimitShown = false;
    mLine->textColor = mTextColor;
  }
}

int G_WINDOW_EDITBOX::fButtonUp(int button) {
  const int result = G_WINDOW::fButtonUp(button);
  if (mLine) fCheckText();
  return result;
}

bool G_WINDOW_EDITBOX::fHasText() const { return !fGetAnswer().empty(); }

bool G_WINDOW_EDITBOX::fCheckText() {
  const std::wstring text = fGetAnswer();
  // An empty answer disables OK but leaves the text colour as it was.
  if (text.empty()) {
    fSetOkState(false);
    return false;
  }
  if (!mValidator.function) {
    fSetOkState(true);
    return true;
  }
  const bool valid = mValidator.function(mValidator.user, text);
  fSetOkState(valid);
  // A full line that refused a key keeps showing it.
  if (mLine) mLine->textColor = valid && !mLimitShown ? mTextColor : mTextColorError;
  return valid;
}

void G_WINDOW_EDITBOX::fSetOkState(bool valid) {
  if (!mOk) return;
  // The label is hidden first, so a valid or blank text never shows it; without an OK button the
  // label is left as it is.
  if (mError) mError->fSetVisible(false);
  if (valid) {
    mOk->fEnable();
    return;
  }
  mOk->fDisable();
  if (fHasText() && mError) mError->fSetVisible(true);
}

void G_WINDOW_EDITBOX::fOnControl(int controlId) {
  if (controlId != ID_OK && controlId != ID_CANCEL) return;
  // OK is checked at the click itself: the text may have changed since the
  // last release re-checked it, and an empty or rejected name never leaves.
  if (controlId == ID_OK && !fCheckText()) return;
  // A copy, so a callback that registers another one still finishes with the one it started with.
  const MS_RESULT_CALLBACK onResult = mResultCallback;
  const bool ok = controlId == ID_OK;
  // OK reports the trimmed answer, cancel the text as typed.
  if (onResult.function) onResult.function(onResult.user, ok, ok ? fGetAnswer() : fGetText());
  fHide(false);
}

}  // namespace MRV_GF
