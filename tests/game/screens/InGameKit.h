#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "framework/G_GAMEPLAY.h"
#include "framework/G_PLAYER_LIST.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "tests/support/GamePerCase.h"

namespace ingametest {

// A gameplay scene that only counts what the screens ask of it through the
// controller, and keeps the paused flag as the real scene does.
class CountingScene : public MRV_GF::G_GAMEPLAY {
 public:
  bool fLoadLevel(const std::string&) override { return mLoaded = true; }
  bool fUnloadLevel() override {
    ++unloads;
    mLoaded = false;
    return true;
  }
  int fUpdate() override { return 0; }
  int fDraw() override { return 0; }
  int fButtonUp(int) override { return 0; }
  int fButtonDown(int) override { return 0; }
  int fPointerMove() override { return 0; }
  void fOnEvent(const std::string&, const std::string&) override {}
  void fReserved() override {}
  void fPause() override { mPaused = true; }
  void fResume() override { mPaused = false; }
  void fRestartLevel() override { ++restarts; }
  void fShow() override { hidden = false; }
  void fHide() override { hidden = true; }

  int unloads = 0;
  int restarts = 0;
  bool hidden = false;
};

// A level being played: the scene is set on the controller, loaded and
// paused, as the pause button leaves it. One scene per test case.
inline CountingScene& fPlayingScene() {
  CountingScene& scene = gametest::PerCase<CountingScene>::fGet([] { return new CountingScene(); });
  scene.mLoaded = true;
  scene.mPaused = true;
  game::PZ_GAME_MANAGER::fGetGameManager()->fSetScene(&scene);
  return scene;
}

// A player profile made current, read from the players file's element; null
// when the element does not read or the list refuses the profile.
inline game::PZ_PLAYER* fSelectPlayer(const std::string& xml) {
  pugi::xml_document document;
  if (!document.load_string(xml.c_str())) return nullptr;
  auto player = std::make_unique<game::PZ_PLAYER>(document.document_element());
  if (!game::fGetPlayerList()->fAdd(player.get())) return nullptr;
  game::fGetPlayerList()->fSelect(player.get());
  return player.release();
}

}  // namespace ingametest
