/*
 * Edits the current player's music and sound volumes, game cursor and full screen while the window
 * is open. Each control change applies every value to the profile at once, and slider drags apply
 * as they move. A copy of the profile taken at each show lets Restore put the values back. Keep
 * only saves, because the changes are already live. On mobile platforms the cursor and full screen
 * are neither shown nor applied nor restored.
 */
#include "game/screens/PZ_WINDOW_OPTIONS.h"

#include "engine/gui/MC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_SIMPLE_SLIDER.h"
#include "game/app/GameConfig.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/ScreenHandOver.h"

namespace game {

namespace {
// Sliders run from 0 to 1 and the profile keeps percent, so a slider at 0.5 means a volume of 50.
constexpr float kPercent = 100.0f;
}  // namespace

PZ_WINDOW_OPTIONS::PZ_WINDOW_OPTIONS(const pugi::xml_node& node) : G_WINDOW(node) {
  // These defaults stand only until a show finds a player and overwrites them.
  fSetSlider(ID_SOUND, 0.5f);
  fSetSlider(ID_MUSIC, 0.5f);
  fSetCheckBox(ID_FULLSCREEN, false);
  fSetCheckBox(ID_CURSOR, true);
}

PZ_WINDOW_OPTIONS::~PZ_WINDOW_OPTIONS() = default;

MRV::MC_GUI_SIMPLE_SLIDER* PZ_WINDOW_OPTIONS::fSlider(int id) const {
  return dynamic_cast<MRV::MC_GUI_SIMPLE_SLIDER*>(fGetGuiRoot()->fFindById(id));
}

MRV::MC_GUI_CHECKBOX_INTERFACE* PZ_WINDOW_OPTIONS::fCheckBox(int id) const {
  return dynamic_cast<MRV::MC_GUI_CHECKBOX_INTERFACE*>(fGetGuiRoot()->fFindById(id));
}

void PZ_WINDOW_OPTIONS::fSetSlider(int id, float value) {
  if (MRV::MC_GUI_SIMPLE_SLIDER* slider = fSlider(id)) slider->fSetValue(value);
}

void PZ_WINDOW_OPTIONS::fSetCheckBox(int id, bool checked) {
  if (MRV::MC_GUI_CHECKBOX_INTERFACE* box = fCheckBox(id)) box->fSetChecked(checked, true);
}

bool PZ_WINDOW_OPTIONS::fIsChecked(int id) const {
  const MRV::MC_GUI_CHECKBOX_INTERFACE* box = fCheckBox(id);
  return box != nullptr && box->fIsChecked();
}

float PZ_WINDOW_OPTIONS::fSliderValue(int id) const {
  const MRV::MC_GUI_SIMPLE_SLIDER* slider = fSlider(id);
  return slider != nullptr ? slider->fGetValue() : 0.0f;
}

void PZ_WINDOW_OPTIONS::fOnShowBegin() {
  // With no current player, the controls keep their last values and both apply and restore do
  // nothing.
  mProfile = fGetPlayerList()->fGetCurrent();
  if (mProfile == nullptr) return;
  // The backup is taken again at every show, so Restore returns to the values from this opening
  // only.
  mBackup = std::make_unique<PZ_PLAYER>(*mProfile);
  mFullscreenAtShow = fIsFullscreen();
  mFullscreenChosenAtShow = fIsFullscreenChosen();
  // A stored music volume of 80 puts the slider at 0.8.
  fSetSlider(ID_MUSIC, mProfile->fGetMusicVolume() / kPercent);
  fSetSlider(ID_SOUND, mProfile->fGetSoundVolume() / kPercent);
  // On mobile the cursor and full screen boxes keep whatever they last showed.
  if (fIsMobilePlatform()) return;
  fSetCheckBox(ID_CURSOR, mProfile->fGetGameCursor());
  // Full screen scales the picture to any desktop: offered on every one.
  fSetCheckBox(ID_FULLSCREEN, fIsFullscreen());
}

// A change of another control leaves full screen as the run has it: where
// the window has no room the run is full screen without the player having
// chosen it.
void PZ_WINDOW_OPTIONS::fChooseFullscreen(bool fullscreen) {
  // Full screen is switched only when the box differs from the run, so applying a volume change
  // does not switch it again.
  if (fullscreen != fIsFullscreen()) fSetFullscreen(fullscreen);
}

// Taking back puts both as they were at opening: the run's full screen and
// the player's saved choice, which differ where the window has no room.
void PZ_WINDOW_OPTIONS::fRestoreFullscreen() {
  fSetFullscreen(mFullscreenChosenAtShow);
  fSetFullscreenForThisRun(mFullscreenAtShow);
}

void PZ_WINDOW_OPTIONS::fApply() {
  // No player was found at show, so there is nothing to change.
  if (mProfile == nullptr) return;
  if (!fIsMobilePlatform()) {
    mProfile->fSetGameCursor(fIsChecked(ID_CURSOR));
    fChooseFullscreen(fIsChecked(ID_FULLSCREEN));
  }
  mProfile->fSetMusicVolume(fSliderValue(ID_MUSIC) * kPercent);
  mProfile->fSetSoundVolume(fSliderValue(ID_SOUND) * kPercent);
  // Every applied change ends by selecting the edited profile again through the manager, and so
  // does a restore.
  PZ_GAME_MANAGER::fGetGameManager()->fSelectPlayer(mProfile);
}

void PZ_WINDOW_OPTIONS::fRestore() {
  // Both are needed: a restore takes back only the values copied at the last show.
  if (mProfile == nullptr || mBackup == nullptr) return;
  if (!fIsMobilePlatform()) {
    mProfile->fSetGameCursor(mBackup->fGetGameCursor());
    fRestoreFullscreen();
  }
  mProfile->fSetMusicVolume(mBackup->fGetMusicVolume());
  mProfile->fSetSoundVolume(mBackup->fGetSoundVolume());
  PZ_GAME_MANAGER::fGetGameManager()->fSelectPlayer(mProfile);
}

void PZ_WINDOW_OPTIONS::fOnControl(int controlId) {
  switch (controlId) {
    case ID_KEEP:
      // The values were already applied as they changed, so keeping only saves them and closes the
      // window.
      PZ_GAME_MANAGER::fGetGameManager()->fSave();
      fHideWindow(fGetName());
      break;
    case ID_RESTORE:
      fRestore();
      fHideWindow(fGetName());
      break;
    case ID_HELP:
      fShowWindow("Help");
      break;
    case ID_CREDITS:
      fOpenCredits();
      break;
    // Any of these four controls applies all current values at once, not only the one that
    // changed.
    case ID_FULLSCREEN:
    case ID_CURSOR:
    case ID_SOUND:
    case ID_MUSIC:
      fApply();
      break;
    default:
      break;
  }
}

int PZ_WINDOW_OPTIONS::fPointerMove() {
  G_WINDOW::fPointerMove();
  const MRV::MS_GUI_EVENT* event = fGetLastEvent();
  // While a slider is dragged, its last event carries the slider's id, so the volume follows the
  // drag before the button is released.
  if (event != nullptr && (event->id == ID_SOUND || event->id == ID_MUSIC) && event->type != MRV::GE_NONE)
    fApply();
  // The base result is dropped and 0 is returned.
  return 0;
}

int PZ_WINDOW_OPTIONS::fButtonDown(int button) {
  G_WINDOW::fButtonDown(button);
  return 0;
}

int PZ_WINDOW_OPTIONS::fButtonUp(int button) {
  G_WINDOW::fButtonUp(button);
  return 0;
}

void PZ_WINDOW_OPTIONS::fOpenCredits() {
  // The control callback is set again each time the credits window is opened.
  MRV_GF::G_WINDOW* credits = fShowWindow("Credits");
  if (credits != nullptr)
    credits->fSetControlCallback(MRV_GF::WE_CONTROL, this, &PZ_WINDOW_OPTIONS::fOnCreditsControl);
}

void PZ_WINDOW_OPTIONS::fOnCreditsControl(void* /*user*/, int controlId) {
  // Only the credits close control hides the window; every other credits control is ignored here.
  if (controlId == ID_CREDITS_CLOSE) fHideWindow("Credits");
}

}  // namespace game
