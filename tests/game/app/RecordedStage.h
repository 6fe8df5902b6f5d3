#pragma once

// The play stage with the real controller as the scene's host: the level is
// started through the controller's catalogue, and what the scene reports
// reaches the controller's bookkeeping of the current player's progress.
// The windows are the stage's, read through the game's window manager.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "framework/gTrophies.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/GameplayStage.h"

namespace app_test {

// The player who plays: three mistakes allowed, no starting hint, the
// level's pack with two levels (the first open), a second pack and a third
// pack whose one level is the board of bonus cells.
inline const char* const kPlayer =
    "<player name=\"Tester\" music_volume=\"80\"><playeritems><item name=\"errors\" count=\"3\"/>"
    "<item name=\"start_hint\" count=\"0\"/></playeritems><packs><pack id=\"0\"><level id=\"0\" "
    "lock=\"false\"/>"
    "<level id=\"1\"/></pack><pack id=\"1\"><level id=\"0\"/></pack>"
    "<pack id=\"2\"><level id=\"0\" lock=\"false\"/></pack></packs>"
    "<statisctic min_level_time=\"100000\"/><health count=\"3\"/></player>";

// The level catalogue: the packs and levels above, with their level files.
inline const char* const kCatalogue =
    "<player><packs><pack id=\"0\"><level id=\"0\" file=\"small.xml\"/><level id=\"1\" file=\"small.xml\"/>"
    "</pack><pack id=\"1\"><level id=\"0\" file=\"small.xml\"/></pack>"
    "<pack id=\"2\"><level id=\"0\" file=\"bonus.xml\"/></pack></packs></player>";

// The three packs, their levels in the stage's "levels" folder.
inline const char* const kPacks =
    "<packs><p id=\"0\" key=\"pack0\" stars2pass=\"0\" price=\"0\" path=\"levels\"/>"
    "<p id=\"1\" key=\"pack1\" stars2pass=\"0\" price=\"0\" path=\"levels\"/>"
    "<p id=\"2\" key=\"pack2\" stars2pass=\"0\" price=\"0\" path=\"levels\"/></packs>";

constexpr int kBonusPack = 2;

class RecordedStage : public play_test::GameplayStage {
 protected:
  static game::PZ_GAME_MANAGER* manager() { return game::PZ_GAME_MANAGER::fGetGameManager(); }

  MRV_GF::G_WINDOW_MANAGER* fStageWindows() override {
    game::fSetWindowFactory(&play_test::fStageWindow);
    MRV_GF::G_WINDOW_MANAGER* gameWindows = game::fGetWindowManager();
    EXPECT_TRUE(gameWindows->fLoad("windows scenes.xml"));
    return gameWindows;
  }
  game::cSceneHost& fHost() override { return *manager(); }
  void fPrepareGame() override {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(kPlayer));
    auto* tester = new game::PZ_PLAYER(document.document_element());
    ASSERT_TRUE(game::fGetPlayerList()->fAdd(tester));
    player = game::fGetPlayerList()->fGetCurrent();
    ASSERT_EQ(player, tester);
    ASSERT_TRUE(document.load_string(kCatalogue));
    manager()->fGetPlayerTemplate()->fReadXml(document.document_element());
    look.tree.fWrite("Resources/data/share/main/other/packs_description.xml", kPacks);
    ASSERT_EQ(look.repository->fLoad("data/share/main/other"), 1);
    ASSERT_TRUE(manager()->fLoadPackDescriptions());
    manager()->fSetScene(scene.get());
  }
  void fEndGame() override {
    manager()->fSetScene(nullptr);
    game::fGetPlayerList()->fRemove(L"Tester");
  }

  // The level as the level list starts it, then the controls settle.
  void fStartLevel(int levelId, short packId = 0) {
    ASSERT_TRUE(manager()->fStartLevel(levelId, packId));
    fFrames(10);
  }
  void fWinTheSmallLevel() {
    fDrag({{fX(0), fY(0)}, {fX(4), fY(0)}});
    fDrag({{fX(0), fY(1)}, {fX(4), fY(1)}});
    ASSERT_TRUE(scene->fIsFinished());
  }
  game::PZ_LEVEL_PROGRESS* fRecord(int pack, int level) const { return player->fFindLevel(pack, level); }
  // The game's one trophy: unlocked once its value reaches the threshold.
  void fLoadTrophy(const std::string& name, int bonus, unsigned threshold) {
    look.tree.fWrite("Resources/trophies/trophies.xml",
                     "<trophies><tr name='" + name + "' bonus='" + std::to_string(bonus) +
                         "'><condition value_type='uint' operator='&gt;=' value='" +
                         std::to_string(threshold) + "'/></tr></trophies>");
    ASSERT_EQ(look.repository->fLoad("trophies"), 1);
    ASSERT_TRUE(game::fGetTrophies()->fLoad("trophies trophies.xml"));
  }

  game::PZ_PLAYER* player = nullptr;
};

}  // namespace app_test
