/*
 * Keeps the list box of profile names in step with the player list and turns the four buttons into
 * profile changes through the game manager. Every add or delete goes through fRefreshList, which
 * refills the list, picks a selection and then sets the New and Delete buttons from it; a save
 * follows. The name entry and the delete question answer through static callbacks that get this
 * window back as their user pointer. Whenever the window hides, by Select or by Close, the title
 * screen is opened again.
 */
#include "game/screens/PZ_WINDOW_PLAYERS.h"

#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_LISTBOX.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/ScreenHandOver.h"
#if __has_include("game/screens/PZ_WINDOW_CONFIRM_EX.h")
#include "game/screens/PZ_WINDOW_CONFIRM_EX.h"
// Defined only when the extended question's header is present, and it decides which dialog
// fAskDelete shows.
#define PZ_HAS_CONFIRM_EX 1
#endif

namespace game {

namespace {

// Looks a control up by id and returns it only when its kind matches, so a control of another kind
// under that id gives null instead of a wrong cast.
template <class T>
T* fFindControl(const MRV_GF::G_WINDOW& window, int id, int kind) {
  MRV::MC_GUI_OBJECT* control = window.fGetGuiRoot()->fFindById(id);
  return control != nullptr && control->fGetKind() == kind ? static_cast<T*>(control) : nullptr;
}

}  // namespace

PZ_WINDOW_PLAYERS::PZ_WINDOW_PLAYERS(const pugi::xml_node& node) : G_WINDOW(node) {
  mList = fFindControl<MRV::MC_GUI_LISTBOX>(*this, ID_LIST, MRV::GK_LISTBOX);
  // The buttons are checked with dynamic_cast; a missing control, or one of another type, leaves
  // the member null and its update is skipped.
  mNewButton = dynamic_cast<MRV::MC_GUI_BUTTON5*>(fGetGuiRoot()->fFindById(ID_NEW));
  mDeleteButton = dynamic_cast<MRV::MC_GUI_BUTTON5*>(fGetGuiRoot()->fFindById(ID_DELETE));
}

PZ_WINDOW_PLAYERS::~PZ_WINDOW_PLAYERS() = default;

void PZ_WINDOW_PLAYERS::fOnControl(int controlId) {
  switch (controlId) {
    case ID_NEW:
      fOnNew();
      break;
    case ID_DELETE:
      fAskDelete();
      break;
    case ID_SELECT:
      fOnSelect();
      break;
    case ID_CLOSE:
      // Close: the window goes without changing the current player.
      fHideWindow(fGetName());
      break;
    default:
      break;
  }
}

void PZ_WINDOW_PLAYERS::fOnShowStarted() { fRefreshList(nullptr); }

void PZ_WINDOW_PLAYERS::fOnHidden() { PZ_GAME_MANAGER::fGetGameManager()->fOpenTitleScreen(); }

void PZ_WINDOW_PLAYERS::fRefreshList(const std::wstring* select) {
  fFillList();
  if (select != nullptr)
    fSelectName(*select);
  else
    fSelectCurrent();
  fUpdateDeleteButton();
  fUpdateNewButton();
}

void PZ_WINDOW_PLAYERS::fFillList() {
  // The list is looked up again on every fill, so mList follows the control tree as it is now.
  mList = fFindControl<MRV::MC_GUI_LISTBOX>(*this, ID_LIST, MRV::GK_LISTBOX);
  if (mList == nullptr) return;
  mList->fClear();
  mList->fSetSelected(-1);
  for (const std::wstring& name : fGetPlayerList()->fGetNames()) mList->fAddItem(name);
}

bool PZ_WINDOW_PLAYERS::fSelectCurrent() {
  // With no profiles nothing is selected; with profiles but no current player, the first name in
  // the list is chosen.
  if (mList == nullptr || fGetPlayerList()->fGetCount() == 0) return false;
  const PZ_PLAYER* current = fGetPlayerList()->fGetCurrent();
  return fSelectName(current != nullptr ? current->fGetName() : mList->fGetItem(0));
}

bool PZ_WINDOW_PLAYERS::fSelectName(const std::wstring& name) {
  if (mList == nullptr) return false;
  mList->fSelectByText(name);
  return true;
}

void PZ_WINDOW_PLAYERS::fUpdateDeleteButton() {
  if (mDeleteButton == nullptr || mList == nullptr) return;
  if (mList->fGetSelectedText() != nullptr)
    mDeleteButton->fEnable();
  else
    mDeleteButton->fDisable();
}

void PZ_WINDOW_PLAYERS::fUpdateNewButton() {
  if (mNewButton == nullptr || mList == nullptr) return;
  // New stays enabled while the list holds fewer names than its maxItems; with maxItems 8, for
  // example, the eighth profile disables it.
  if (static_cast<std::uint32_t>(mList->fGetItemCount()) < mList->maxItems)
    mNewButton->fEnable();
  else
    mNewButton->fDisable();
}

void PZ_WINDOW_PLAYERS::fOnNew() {
  if (mList == nullptr) return;
  MRV_GF::G_WINDOW_EDITBOX* entry = fShowDialog<MRV_GF::G_WINDOW_EDITBOX>("Players_EditBox");
  if (entry == nullptr) return;
  // Both callbacks get this window as user; the validator refuses names that are already taken,
  // and the result arrives in fOnNewName.
  entry->fSetResultCallback(&PZ_WINDOW_PLAYERS::fOnNewName, this);
  entry->fSetValidator(&PZ_WINDOW_PLAYERS::fIsNameFree, this);
  entry->fSetMaxLength(MAX_NAME_LENGTH);
}

bool PZ_WINDOW_PLAYERS::fIsNameFree(void* /*user*/, std::wstring name) { return fIsPlayerNameFree(name); }

void PZ_WINDOW_PLAYERS::fOnNewName(void* user, bool ok, const std::wstring& name) {
  if (user != nullptr && ok) static_cast<PZ_WINDOW_PLAYERS*>(user)->fAddPlayer(name);
}

bool PZ_WINDOW_PLAYERS::fAddPlayer(const std::wstring& name) {
  if (PZ_GAME_MANAGER::fGetGameManager()->fCreatePlayer(name) == nullptr) return false;
  fRefreshList(&name);
  PZ_GAME_MANAGER::fGetGameManager()->fSave();
  return true;
}

void PZ_WINDOW_PLAYERS::fAskDelete() {
  if (mList == nullptr || mList->fGetSelectedText() == nullptr) return;
  const std::wstring name = mList->fGetSelectedText();
#ifdef PZ_HAS_CONFIRM_EX
  PZ_WINDOW_CONFIRM_EX* question = fShowDialog<PZ_WINDOW_CONFIRM_EX>("Players_Confirm_Del");
  if (question == nullptr) return;
  question->fSetExtraText(name);
#else
  // Until the extended question exists, a plain question asks without the name.
  MRV_GF::G_WINDOW_CONFIRM* question = fShowDialog<MRV_GF::G_WINDOW_CONFIRM>("Players_Confirm_Del");
  if (question == nullptr) return;
#endif
  question->fSetBoolCallback(this, &PZ_WINDOW_PLAYERS::fOnDeleteAnswer);
}

void PZ_WINDOW_PLAYERS::fOnDeleteAnswer(void* user, bool yes) {
  auto* window = static_cast<PZ_WINDOW_PLAYERS*>(user);
  if (window == nullptr || !yes || window->mList == nullptr) return;
  // The name is read from the selection at the moment the answer comes, not taken from the
  // question.
  const wchar_t* selected = window->mList->fGetSelectedText();
  if (selected != nullptr) window->fDeletePlayer(selected);
}

bool PZ_WINDOW_PLAYERS::fDeletePlayer(const std::wstring& name) {
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  const PZ_PLAYER* current = fGetPlayerList()->fGetCurrent();
  // This is checked before the removal, while the current profile can still be compared by name.
  const bool wasCurrent = current != nullptr && current->fGetName() == name;
  if (!fGetPlayerList()->fRemove(name)) return false;
  // The controller must not keep the deleted profile as its current player.
  if (wasCurrent) manager->fSelectPlayer(nullptr);
  fRefreshList(nullptr);
  manager->fSave();
  return true;
}

void PZ_WINDOW_PLAYERS::fOnSelect() {
  // The window is hidden in every case, even without a list; with nothing selected, the game
  // manager gets null as the current player.
  fHideWindow(fGetName());
  if (mList == nullptr) return;
  const wchar_t* selected = mList->fGetSelectedText();
  PZ_GAME_MANAGER::fGetGameManager()->fSelectPlayer(selected ? fGetPlayerList()->fFind(selected) : nullptr);
}

}  // namespace game
