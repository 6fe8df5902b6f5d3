#include "framework/G_WINDOW_CONFIRM.h"

#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/G_SAFE_FORMAT.h"

namespace MRV_GF {

G_WINDOW_CONFIRM::G_WINDOW_CONFIRM(const pugi::xml_node& node)
    : G_WINDOW(node), mMessage(dynamic_cast<MRV::MC_GUI_WLABEL*>(fGetGuiRoot()->fFindById(ID_MESSAGE))) {}

G_WINDOW_CONFIRM::~G_WINDOW_CONFIRM() = default;

void G_WINDOW_CONFIRM::fSetBoolCallback(void* user, MT_BOOL_FN function) { mBoolCallback = {user, function}; }

void G_WINDOW_CONFIRM::fSetIntCallback(void* user, MT_INT_FN function) { mIntCallback = {user, function}; }

void G_WINDOW_CONFIRM::fAnswer(int controlId) {
  bool yes = false;
  int answer = 0;
  switch (controlId) {
    case ID_YES:
      yes = true;
      answer = 1;
      break;
    case ID_NO:
      answer = -1;
      break;
    case ID_CANCEL:
      answer = 0;
      break;
    default:
      return;
  }
  // The callbacks run before the closing starts, so they may open other
  // windows or change this one; copies survive their re-registering.
  const MS_BOOL_CALLBACK onYesNo = mBoolCallback;
  const MS_INT_CALLBACK onAnswer = mIntCallback;
  if (onYesNo.function) onYesNo.function(onYesNo.user, yes);
  if (onAnswer.function) onAnswer.function(onAnswer.user, answer);
  fHide(false);
}

void G_WINDOW_CONFIRM::fSetMessageNumber(const std::wstring& text) {
  if (!mMessage) return;
  // The sentence as loaded (and translated) is kept, so each call replaces
  // the text inserted before instead of filling the filled sentence.
  if (mMessageFormat.empty()) mMessageFormat = mMessage->fGetText();
  mMessage->fSetText(fFormatIfMatching(mMessageFormat, "s", MESSAGE_CAPACITY, text.c_str()));
}

void G_WINDOW_CONFIRM::fSetMessage(const std::wstring& text) {
  if (!mMessage) return;
  if (mMessageFormat.empty()) mMessageFormat = mMessage->fGetText();
  mMessage->fSetText(text);
}

void G_WINDOW_CONFIRM::fEnableButton(int controlId, bool enable) {
  auto* button = dynamic_cast<MRV::MC_GUI_BUTTON5*>(fGetGuiRoot()->fFindById(controlId));
  if (!button) return;
  if (enable) {
    button->fEnable();
  } else {
    button->fDisable();
  }
}

}  // namespace MRV_GF
