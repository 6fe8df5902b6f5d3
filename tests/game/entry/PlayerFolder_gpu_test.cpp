// The player folder as the real game meets it: a "players.save.lock" link of
// any kind stops no save, a folder renamed while the game holds it keeps the
// exit save, and players lost from a damaged players file, or a recovery
// that could not be written back, are told in the game window at the start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/MR_GLOBALS.h"
#include "engine/gui/MC_FONT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/G_PLAYER_LIST.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameConfig.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "engine/render/MC_RENDERER.h"
#include "tests/support/FullDisk.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/PngBytes.h"
#include "tests/support/RealGameTest.h"
#include "tests/support/ServiceTestFiles.h"

namespace fs = std::filesystem;

namespace {

using Players = MRV_GF::G_PLAYER_LIST<game::PZ_PLAYER>;

constexpr const char* kLostNotice = "Confirm_PlayersLost";
constexpr const char* kSaveFailedNotice = "Confirm_SaveFailed";

// The names of the players a players file holds; none unless it is whole.
std::vector<std::wstring> fNamesIn(const fs::path& file) {
  const Players::sImage image = Players::fParse(fReadServiceTestFile(file));
  std::vector<std::wstring> names;
  if (!image.whole) return names;
  for (const auto& player : image.players) names.push_back(player->fGetName());
  return names;
}

// Every damaged players file kept aside in the folder.
std::vector<fs::path> fDamagedFiles(const fs::path& folder) {
  std::vector<fs::path> damaged;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("players.save.damaged-", 0) == 0)
      damaged.push_back(entry.path());
  return damaged;
}

// The bytes of a players file of Ann, Bob and Cid, cut inside Bob's record.
std::string fThreeCutInsideTheSecond() {
  Players one;
  Players three;
  for (const wchar_t* name : {L"Ann", L"Bob", L"Cid"}) {
    auto* player = new game::PZ_PLAYER();
    player->fSetName(name);
    three.fAdd(player);
    if (one.fGetCount() == 0) {
      auto* first = new game::PZ_PLAYER();
      first->fSetName(name);
      one.fAdd(first);
    }
  }
  // Ann's file, one player fewer in its count, ends where Bob's record begins.
  const std::size_t bobBegins = one.fSerialize().size();
  return three.fSerialize().substr(0, bobBegins + 12);
}

class PlayerFolderTest : public RealGameTest {
 protected:
  void TearDown() override {
    mDisk.fEmpty();
    RealGameTest::TearDown();
  }
  fs::path fMain() const { return fUserFolder() / "players.save"; }
  static std::wstring fMessageOf(const char* notice) {
    const MRV_GF::G_WINDOW* window = fWindows()->fFind(notice);
    if (window == nullptr) return std::wstring();
    const auto* label = dynamic_cast<const MRV::MC_GUI_WLABEL*>(
        window->fGetGuiRoot()->fFindById(MRV_GF::G_WINDOW_CONFIRM::ID_MESSAGE));
    return label != nullptr ? label->fGetText() : std::wstring();
  }

  // Every line of a shown notice's message, measured in its label's font,
  // lies inside the notice's panel.
  static void fExpectTheMessageFitsItsPanel(const char* notice) {
    const MRV_GF::G_WINDOW* window = fWindows()->fFind(notice);
    ASSERT_NE(window, nullptr) << notice;
    const auto* label = dynamic_cast<const MRV::MC_GUI_WLABEL*>(
        window->fGetGuiRoot()->fFindById(MRV_GF::G_WINDOW_CONFIRM::ID_MESSAGE));
    const MRV::MC_GUI_OBJECT* panel = window->fGetGuiRoot()->fFindById(1);
    ASSERT_TRUE(label != nullptr && label->fGetFont() != nullptr && panel != nullptr) << notice;
    constexpr float kMargin = 24.0f;  // each side, clear of the panel's frame
    const float room = panel->fGetWidth() - 2.0f * kMargin;
    ASSERT_GT(room, 0.0f) << notice;
    std::wistringstream lines(label->fGetText());
    for (std::wstring line; std::getline(lines, line, L'\n');) {
      EXPECT_LE(static_cast<float>(label->fGetFont()->fGetLineWidthW(line.c_str())), room)
          << notice << ": " << pugi::as_utf8(line);
    }
  }

  FullDisk mDisk;
};

class SaveLockLinkTest : public PlayerFolderTest, public ::testing::WithParamInterface<const char*> {};

// Whatever a "players.save.lock" link in the folder points to, the exit save
// keeps the player, and the link and what it points to stay as they were.
TEST_P(SaveLockLinkTest, TheExitSaveKeepsThePlayers) {
  const std::string kind = GetParam();
  fs::create_directories(fUserFolder());
  const fs::path lock = fUserFolder() / "players.save.lock";
  const fs::path elsewhere = fUserFolder().parent_path() / "elsewhere.txt";
  std::ofstream(elsewhere) << "not the game's";
  const fs::path target = kind == "to a file elsewhere" ? elsewhere
                          : kind == "dangling"          ? fUserFolder() / "nothing-here"
                                                        : lock;
  fs::create_symlink(target, lock);

  ASSERT_NO_FATAL_FAILURE(fStart());
  game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
  manager->fSelectPlayer(manager->fCreatePlayer(L"Ann"));
  fClose();

  EXPECT_EQ(fNamesIn(fMain()), std::vector<std::wstring>{L"Ann"});
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(lock)));
  EXPECT_EQ(fs::read_symlink(lock), target);
  EXPECT_EQ(fReadServiceTestFile(elsewhere), "not the game's");
}

INSTANTIATE_TEST_SUITE_P(Links, SaveLockLinkTest,
                         ::testing::Values("to a file elsewhere", "dangling", "a loop"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// The folder renamed while the game runs: the exit save, players and
// settings, lands in the renamed folder, and nothing is made at the old name.
TEST_F(PlayerFolderTest, TheFolderRenamedWhileHeldKeepsTheExitSave) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  const fs::path renamed = fUserFolder().string() + "-renamed";
  fs::rename(fUserFolder(), renamed);
  game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
  manager->fSelectPlayer(manager->fCreatePlayer(L"Ann"));
  fClose();

  EXPECT_EQ(fNamesIn(renamed / "players.save"), std::vector<std::wstring>{L"Ann"});
  EXPECT_TRUE(fs::is_regular_file(renamed / "game.xml"));
  EXPECT_FALSE(fs::exists(fUserFolder()));
}

// A player folder that is there yet cannot be written (read-only to the
// start, which gives up the super-user's rights that write anywhere) is held,
// and the start says that progress will not be saved.
TEST_F(PlayerFolderTest, AnExistingFolderThatCannotBeWrittenIsSaidAtTheStart) {
  fs::create_directories(fUserFolder());
  for (fs::path up = fUserFolder().parent_path(); up != fs::temp_directory_path(); up = up.parent_path())
    fs::permissions(up, fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(fUserFolder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  const fs::path said = fUserFolder().parent_path() / "stderr.txt";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // The engine's files as a new run of the game finds them in the start folder.
    const GameInThisProcess run;
    game::fReadGameConfig("game.xml");
    if (std::freopen(said.c_str(), "w", stderr) == nullptr) _exit(3);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    const bool goesOn = game::fHoldUserFolder();
    std::fflush(stderr);
    _exit(goesOn ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  fs::permissions(fUserFolder(), fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string message = fReadServiceTestFile(said);
  EXPECT_NE(message.find("the player folder " + fUserFolder().string() +
                         "/ cannot be written: progress will not be saved"),
            std::string::npos)
      << message;
}

// A player folder that is there yet cannot be written: the game, run by a
// user who is not the super-user (whose rights write anywhere), tells the
// player as its title first shows, before any play can be lost unknowingly.
TEST_F(PlayerFolderTest, AFolderThatCannotBeWrittenIsToldAsTheTitleFirstShows) {
  fInFreshProgram([&] {
    fs::create_directories(fUserFolder());
    // Everything of the start folder open to that user, the player folder
    // only to be read.
    for (fs::path up = folder; up != fs::temp_directory_path(); up = up.parent_path())
      fs::permissions(up, fs::perms::others_exec, fs::perm_options::add);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      fs::permissions(
          entry.path(),
          entry.is_directory() ? fs::perms::others_read | fs::perms::others_exec : fs::perms::others_read,
          fs::perm_options::add);
    }
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(fUserFolder(), readOnly);
    const fs::path shot = fs::path(NONOGRAM_BINARY_DIR) / "screens" / "save_failed_read_only.png";
    fs::create_directories(shot.parent_path());
    EXPECT_EQ(fRunInChild([&] {
                std::ofstream png(shot, std::ios::binary);  // opened before the rights go
                ASSERT_TRUE(geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0));
                ASSERT_NO_FATAL_FAILURE(fLaunch());
                ASSERT_TRUE(fRunUntilLoaded());
                ASSERT_NO_FATAL_FAILURE(fSettleOn(kSaveFailedNotice));
                EXPECT_TRUE(fWindows()->fIsShown("Title")) << fShownNames();
                EXPECT_EQ(fMessageOf(kSaveFailedNotice),
                          L"Your progress cannot be saved:\nthe player folder cannot be written.");
                fExpectTheMessageFitsItsPanel(kSaveFailedNotice);
                fPass();
                const GlPixels pixels = GlPixels::fRead(MRV::mcRENDERER->fGetDevice());
                std::vector<unsigned char> rgba;
                for (const uint32_t argb : pixels.argb) {
                  rgba.insert(rgba.end(),
                              {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                               static_cast<unsigned char>(argb), 255});
                }
                png << fEncodePng(pixels.width, pixels.height, rgba.data());
              }),
              0);
    fs::permissions(fUserFolder(), fs::perms::owner_all);
  });
}

// A players file cut inside its second player, in a player folder whose path
// is far wider than any notice: the first player comes back, and the start
// tells that two players were lost and the name the damaged file is kept
// under beside the players file, every line within the notice's panel.
TEST_F(PlayerFolderTest, PlayersLostFromADamagedFileAreToldAtTheStart) {
  const fs::path data = folder / "home" / "a-user-with-a-long-name" / std::string(80, 'x');
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  const fs::path user = data / "QuietGrid" / "PixelCross";
  ASSERT_GT(user.string().size(), 150u);
  fs::create_directories(user);
  const std::string cut = fThreeCutInsideTheSecond();
  std::ofstream(user / "players.save", std::ios::binary) << cut;

  ASSERT_NO_FATAL_FAILURE(fLaunch());
  ASSERT_TRUE(fRunUntilLoaded());
  ASSERT_NO_FATAL_FAILURE(fSettleOn(kLostNotice));
  fShot("players_lost_notice");
  const std::vector<fs::path> damaged = fDamagedFiles(user);
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(fReadServiceTestFile(damaged[0]), cut);
  const std::wstring message = fMessageOf(kLostNotice);
  EXPECT_EQ(message.rfind(L"2 players could not be read:\n", 0), 0u) << pugi::as_utf8(message);
  EXPECT_NE(message.find(L"\n" + damaged[0].filename().wstring()), std::wstring::npos)
      << pugi::as_utf8(message);
  EXPECT_EQ(message.find(L"a-user-with-a-long-name"), std::wstring::npos) << pugi::as_utf8(message);
  fExpectTheMessageFitsItsPanel(kLostNotice);
  EXPECT_EQ(fNamesIn(user / "players.save"), std::vector<std::wstring>{L"Ann"});

  // Told once: answered, it does not come back.
  fClickControl(kLostNotice, MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  ASSERT_TRUE(fRunUntil([] { return !fWindows()->fIsShown(kLostNotice) && fNothingMoves(); }))
      << fShownNames();
  fRunFrames(30);
  EXPECT_FALSE(fWindows()->fIsShown(kLostNotice));
  EXPECT_FALSE(fWindows()->fIsShown(kSaveFailedNotice));
}

// The recovery of a damaged file whose players cannot be written back (a
// full disk) is a failed save: told in the game window once the game runs,
// after the notice of the players lost, which says the damaged file stays
// where it is. Once space is back, the next save keeps the file aside: its
// new name is told once, in the same notice as the start's.
TEST_F(PlayerFolderTest, ARecoveryThatCannotWriteItsPlayersBackIsToldAtTheStartAndTheFileKeptAsideLater) {
  fs::create_directories(fUserFolder());
  const std::string cut = fThreeCutInsideTheSecond();
  std::ofstream(fMain(), std::ios::binary) << cut;

  ASSERT_TRUE(mDisk.fFill());
  ASSERT_NO_FATAL_FAILURE(fLaunch());
  const bool loaded = fRunUntilLoaded();
  mDisk.fEmpty();
  ASSERT_TRUE(loaded);
  ASSERT_NO_FATAL_FAILURE(fSettleOn(kLostNotice));
  // Not kept aside: the damaged file is still the players file.
  EXPECT_EQ(fMessageOf(kLostNotice),
            L"2 players could not be read:\nthe players file was damaged. It stays as\n"
            L"it is and is read again at the next start.");
  fExpectTheMessageFitsItsPanel(kLostNotice);
  fClickControl(kLostNotice, MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  ASSERT_NO_FATAL_FAILURE(fSettleOn(kSaveFailedNotice));
  // A file size limit stopped it: the system's own word for it.
  EXPECT_EQ(fMessageOf(kSaveFailedNotice), L"Your progress could not be saved:\nFile too large.");
  fClickControl(kSaveFailedNotice, MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  ASSERT_TRUE(fRunUntil([] { return !fWindows()->fIsShown(kSaveFailedNotice) && fNothingMoves(); }))
      << fShownNames();

  fLoseAndRegainFocus();  // saves, with room on the disk again
  ASSERT_NO_FATAL_FAILURE(fSettleOn(kLostNotice));
  fShot("players_lost_kept_aside_later");
  const std::vector<fs::path> damaged = fDamagedFiles(fUserFolder());
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(fReadServiceTestFile(damaged[0]), cut);
  EXPECT_EQ(fMessageOf(kLostNotice),
            L"2 players could not be read:\nthe players file was damaged. It is kept\n"
            L"in the same folder, named\n" +
                damaged[0].filename().wstring());
  fExpectTheMessageFitsItsPanel(kLostNotice);
  EXPECT_EQ(fNamesIn(fMain()), std::vector<std::wstring>{L"Ann"});

  // Told once: answered, the saves after it say nothing more.
  fClickControl(kLostNotice, MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  ASSERT_TRUE(fRunUntil([] { return !fWindows()->fIsShown(kLostNotice) && fNothingMoves(); }))
      << fShownNames();
  fLoseAndRegainFocus();
  fRunFrames(30);
  EXPECT_FALSE(fWindows()->fIsShown(kLostNotice));
  EXPECT_FALSE(fWindows()->fIsShown(kSaveFailedNotice));
}

// Something other than a file named "game.xml" in the player folder (here a
// folder) keeps the settings from being saved, though the players are: the
// save-failed notice says the settings could not be saved, and why, once,
// until a save writes both again.
TEST_F(PlayerFolderTest, SettingsThatCannotBeSavedAreToldInTheSaveFailedNotice) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
  manager->fSelectPlayer(manager->fCreatePlayer(L"Ann"));
  const fs::path settings = fUserFolder() / "game.xml";
  fs::remove(settings);
  fs::create_directory(settings);

  manager->fSave();
  ASSERT_NO_FATAL_FAILURE(fSettleOn(kSaveFailedNotice));
  fShot("save_failed_settings");
  EXPECT_EQ(fMessageOf(kSaveFailedNotice),
            L"Your settings could not be saved:\ngame.xml in the player folder\nis not a file.");
  fExpectTheMessageFitsItsPanel(kSaveFailedNotice);
  EXPECT_EQ(fNamesIn(fMain()), std::vector<std::wstring>{L"Ann"});
  fClickControl(kSaveFailedNotice, MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  ASSERT_TRUE(fRunUntil([] { return !fWindows()->fIsShown(kSaveFailedNotice) && fNothingMoves(); }));
  manager->fSave();
  fRunFrames(30);
  EXPECT_FALSE(fWindows()->fIsShown(kSaveFailedNotice));

  // Saved whole again, a new failure is told again.
  fs::remove(settings);
  manager->fSave();
  EXPECT_TRUE(fs::is_regular_file(settings));
  fs::remove(settings);
  fs::create_directory(settings);
  manager->fSave();
  EXPECT_TRUE(fRunUntil([] { return fIsIdleOn(kSaveFailedNotice); })) << fShownNames();
}

// The player folder removed while the game runs: the player removed it, so
// the game saves nothing more in the run, and says so once, in the notice;
// the exit save makes nothing at the folder's path either.
TEST_F(PlayerFolderTest, TheFolderRemovedWhileHeldIsToldOnceAndSavedToNoMore) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
  manager->fSelectPlayer(manager->fCreatePlayer(L"Ann"));
  manager->fSave();
  ASSERT_EQ(fNamesIn(fMain()), std::vector<std::wstring>{L"Ann"});
  fs::remove_all(fUserFolder());

  ::testing::internal::CaptureStderr();
  fLoseAndRegainFocus();
  ASSERT_NO_FATAL_FAILURE(fSettleOn(kSaveFailedNotice));
  fShot("save_failed_folder_removed");
  EXPECT_EQ(fMessageOf(kSaveFailedNotice),
            L"The player folder was removed:\nthe game saves nothing more in this run.");
  fExpectTheMessageFitsItsPanel(kSaveFailedNotice);
  fClickControl(kSaveFailedNotice, MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  ASSERT_TRUE(fRunUntil([] { return !fWindows()->fIsShown(kSaveFailedNotice) && fNothingMoves(); }));
  manager->fSave();
  fRunFrames(30);
  EXPECT_FALSE(fWindows()->fIsShown(kSaveFailedNotice));
  fClose();
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::string removed = "the folder " + fUserFolder().string() + "/ was removed";
  EXPECT_NE(said.find(removed), std::string::npos) << said;
  EXPECT_EQ(said.find(removed), said.rfind(removed)) << said;
  EXPECT_FALSE(fs::exists(fUserFolder()));
}

}  // namespace
