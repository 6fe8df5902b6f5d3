#pragma once

#include <string>

#include "framework/G_WINDOW.h"

namespace MRV {
class MC_GUI_BUTTON5;
class MC_GUI_LISTBOX;
}  // namespace MRV

namespace game {

// "Players": the names of every profile in a list box, New through the name
// entry, Delete after a question, Select, which closes the window and makes
// the selected profile current, and Close, which closes it and keeps the
// current player. The title screen comes back whenever the window has closed.
// Made by the window factory, owned by the window manager; the controls are
// the window's own.
class PZ_WINDOW_PLAYERS : public MRV_GF::G_WINDOW {
 public:
  static constexpr int ID_LIST = 4;
  static constexpr int ID_NEW = 5;
  static constexpr int ID_DELETE = 6;
  static constexpr int ID_SELECT = 8;
  static constexpr int ID_CLOSE = 9;

  explicit PZ_WINDOW_PLAYERS(const pugi::xml_node& node);
  ~PZ_WINDOW_PLAYERS() override;

  void fOnNew();
  void fAskDelete();
  void fOnSelect();
  bool fAddPlayer(const std::wstring& name);
  bool fDeletePlayer(const std::wstring& name);

  static bool fIsNameFree(void* user, std::wstring name);
  static void fOnNewName(void* user, bool ok, const std::wstring& name);
  static void fOnDeleteAnswer(void* user, bool yes);

  // The longest name the entry takes here.
  static constexpr int MAX_NAME_LENGTH = 15;

 protected:
  void fOnShowStarted() override;
  void fOnHidden() override;
  void fOnControl(int controlId) override;

 private:
  void fFillList();
  bool fSelectCurrent();
  bool fSelectName(const std::wstring& name);
  void fUpdateDeleteButton();
  void fUpdateNewButton();
  // Refill, select, then both buttons: after every change of the profiles.
  void fRefreshList(const std::wstring* select);

  MRV::MC_GUI_LISTBOX* mList = nullptr;
  MRV::MC_GUI_BUTTON5* mNewButton = nullptr;
  MRV::MC_GUI_BUTTON5* mDeleteButton = nullptr;
};

}  // namespace game
