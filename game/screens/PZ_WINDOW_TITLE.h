#pragma once

#include <string>

#include "framework/G_WINDOW.h"

namespace game {

// The title screen "Title": play, options and exit. Without a player the
// first two ask for a name first. Made by the window factory, owned by the
// window manager; shown and hidden with "Title_Top".
class PZ_WINDOW_TITLE : public MRV_GF::G_WINDOW {
 public:
  static constexpr int ID_PLAY = 1;
  static constexpr int ID_OPTIONS = 2;
  static constexpr int ID_EXIT = 3;

  explicit PZ_WINDOW_TITLE(const pugi::xml_node& node);
  ~PZ_WINDOW_TITLE() override;

  void fOnPlay();
  void fOnOptions();
  void fAskExit();
  // Starts the hand-over to the packs screen under the curtain.
  void fFadeToPacks();
  // The curtain has covered the screen: the title goes, the packs come.
  void fOnFadeToPacks();

  // Dialog answers, registered with this window as user.
  static bool fIsNameFree(void* user, std::wstring name);
  static void fOnNewPlayerForPlay(void* user, bool ok, const std::wstring& name);
  static void fOnNewPlayerForOptions(void* user, bool ok, const std::wstring& name);
  static void fOnExitAnswer(void* user, bool yes);

 protected:
  void fOnShowStarted() override {}
  void fOnHideStarted() override {}
  void fOnControl(int controlId) override;

 private:
  void fAskName(void (*onName)(void*, bool, const std::wstring&));
  // Makes the named player current and saves; false when the name is taken.
  static bool fMakePlayer(const std::wstring& name);
};

}  // namespace game
