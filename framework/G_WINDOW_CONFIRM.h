#pragma once

#include <string>

#include "framework/G_WINDOW.h"

namespace MRV {
class MC_GUI_WLABEL;
}

namespace MRV_GF {

// A question with up to three answers: a message (a wide label), yes, no and
// a third answer such as cancel. An answer calls the registered callbacks,
// then closes the window. Made by the game's window factory and owned by the
// window manager; the extended question derives from it.
class G_WINDOW_CONFIRM : public G_WINDOW {
 public:
  using MT_BOOL_FN = void (*)(void* user, bool yes);
  using MT_INT_FN = void (*)(void* user, int answer);

  // The controls of a question's layout.
  static constexpr int ID_MESSAGE = 2;
  static constexpr int ID_YES = 3;
  static constexpr int ID_NO = 4;
  // A third answer, such as cancel.
  static constexpr int ID_CANCEL = 5;

  explicit G_WINDOW_CONFIRM(const pugi::xml_node& node);
  ~G_WINDOW_CONFIRM() override;

  void fSetBoolCallback(void* user, MT_BOOL_FN function);
  void fSetIntCallback(void* user, MT_INT_FN function);
  // Fills the message with the text in place of the one "%s" of the message
  // as first loaded; a message whose conversions are not that one "%s" is
  // shown as it stands.
  void fSetMessageNumber(const std::wstring& text);
  // Shows the text as the whole message, in place of the one loaded; a later
  // fSetMessageNumber still fills the message as first loaded.
  void fSetMessage(const std::wstring& text);
  // A five-state button with that id shows its normal or disabled frame.
  void fEnableButton(int controlId, bool enable);
  // Yes (true, 1), no (false, -1), cancel (false, 0); other ids do nothing.
  void fAnswer(int controlId);

  // The longest filled message: 511 characters.
  static constexpr int MESSAGE_CAPACITY = 512;

 protected:
  void fOnControl(int controlId) override { fAnswer(controlId); }

 private:
  using MS_BOOL_CALLBACK = MT_USER_CALLBACK<MT_BOOL_FN>;
  using MS_INT_CALLBACK = MT_USER_CALLBACK<MT_INT_FN>;

  MS_BOOL_CALLBACK mBoolCallback;
  MS_INT_CALLBACK mIntCallback;
  MRV::MC_GUI_WLABEL* mMessage = nullptr;
  std::wstring mMessageFormat;
};

}  // namespace MRV_GF
