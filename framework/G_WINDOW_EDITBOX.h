#pragma once

#include <cstddef>
#include <string>

#include "engine/core/MS_COLOR.h"
#include "framework/G_WINDOW.h"

namespace MRV {
class MC_GUI_BUTTON5;
class MC_GUI_LINEBOX;
class MC_GUI_WLABEL;
}  // namespace MRV

namespace MRV_GF {

// A dialog asking for one line of text (the player's name): a line box, OK,
// cancel and a label shown while the text is rejected. Every opening starts
// with an empty line and OK disabled. The line takes every character its font
// can draw; a character refused because the line is full shows the line in
// its error colour. The answer is the text without the spaces at its ends
// (fGetAnswer): the validator judges it, and OK (or Enter) reports it only
// when it is not empty and the validator accepts it, checked at the answer
// itself; cancel (or Escape) reports the text as it is. Made by the game's window factory, owned
// by the manager.
class G_WINDOW_EDITBOX : public G_WINDOW {
 public:
  using MT_RESULT_FN = void (*)(void* user, bool ok, const std::wstring& text);
  using MT_VALIDATOR_FN = bool (*)(void* user, std::wstring text);

  // The controls of the dialog's layout.
  static constexpr int ID_LINE = 2;
  static constexpr int ID_OK = 3;
  static constexpr int ID_CANCEL = 4;
  static constexpr int ID_ERROR = 5;

  explicit G_WINDOW_EDITBOX(const pugi::xml_node& node);
  ~G_WINDOW_EDITBOX() override;

  int fButtonDown(int button) override;
  int fButtonUp(int button) override;

  void fSetResultCallback(MT_RESULT_FN function, void* user);
  void fSetValidator(MT_VALIDATOR_FN function, void* user);
  // 0 = unlimited.
  void fSetMaxLength(int length);
  // Empty without a line box.
  std::wstring fGetText() const;
  // The text without the spaces at its ends: a name that shows the same
  // whatever blanks were typed around it.
  std::wstring fGetAnswer() const;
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
  // A text of nothing but spaces names nothing.
  bool fHasText() const;
  // Enter and Escape answer as OK and cancel do, with their sounds.
  void fAnswerByKey(int controlId);
  // Shows, or takes back, the sign that the line is full.
  void fShowLengthLimit(std::size_t lengthBefore);

  MRV::MC_GUI_LINEBOX* mLine = nullptr;
  MRV::MC_GUI_BUTTON5* mOk = nullptr;
  MRV::MC_GUI_WLABEL* mError = nullptr;
  MRV::MS_COLOR mTextColor{0xffffffffu};
  MRV::MS_COLOR mTextColorError{0xffff0000u};
  MS_RESULT_CALLBACK mResultCallback;
  MS_VALIDATOR mValidator;
  bool mLimitShown = false;
};

}  // namespace MRV_GF
