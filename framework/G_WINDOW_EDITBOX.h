#pragma once

#include <string>

#include "engine/core/MS_COLOR.h"
#include "framework/G_WINDOW.h"

namespace MRV {
class MC_GUI_BUTTON5;
class MC_GUI_LINEBOX;
class MC_GUI_WLABEL;
}  // namespace MRV

namespace MRV_GF {

// A dialog asking for one line of text (the player's name): control 2 is the
// line box, 3 OK, 4 cancel and 5 the label shown while the text is rejected.
// Every opening starts with an empty line and OK disabled. OK reports only a
// text that is not empty and that the validator accepts, checked at the
// click itself. Made by the game's window factory, owned by the manager.
class G_WINDOW_EDITBOX : public G_WINDOW {
 public:
  using MT_RESULT_FN = void (*)(void* user, bool ok, const std::wstring& text);
  using MT_VALIDATOR_FN = bool (*)(void* user, std::wstring text);

  // Characters a name may not hold.
  static constexpr const wchar_t* FORBIDDEN_CHARS = L" \\*/.-+=_?&^!@#$%(){}[]|><,`~;:";

  explicit G_WINDOW_EDITBOX(const pugi::xml_node& node);
  ~G_WINDOW_EDITBOX() override;

  int fButtonUp(int button) override;

  void fSetResultCallback(MT_RESULT_FN function, void* user);
  void fSetValidator(MT_VALIDATOR_FN function, void* user);
  // 0 = unlimited.
  void fSetMaxLength(int length);
  // Empty without a line box.
  std::wstring fGetText() const;
  // OK enabled or disabled; the error label shows for a rejected text.
  void fSetOkState(bool valid);
  const MRV::MS_COLOR& fGetTextColor() const { return mTextColor; }
  const MRV::MS_COLOR& fGetTextColorError() const { return mTextColorError; }

 protected:
  void fOnShowBegin() override;
  void fOnShown() override;
  void fOnControl(int controlId) override;

 private:
  using MS_RESULT_CALLBACK = MT_USER_CALLBACK<MT_RESULT_FN>;
  using MS_VALIDATOR = MT_USER_CALLBACK<MT_VALIDATOR_FN>;

  void fReadSettings(const pugi::xml_node& node);
  void fBindControls();
  // Empty text, then the validator; sets the OK state and the text colour.
  bool fCheckText();

  MRV::MC_GUI_LINEBOX* mLine = nullptr;
  MRV::MC_GUI_BUTTON5* mOk = nullptr;
  MRV::MC_GUI_WLABEL* mError = nullptr;
  MRV::MS_COLOR mTextColor{0xffffffffu};
  MRV::MS_COLOR mTextColorError{0xffff0000u};
  MS_RESULT_CALLBACK mResultCallback;
  MS_VALIDATOR mValidator;
};

}  // namespace MRV_GF
