#include "game/app/GameConfig.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/G_PLAYERS_FILE.h"
#include "game/app/DisplaySetup.h"
#include "support/ServiceTestFiles.h"
#include "tests/framework/FrameworkRepository.h"

namespace fs = std::filesystem;

namespace {

const char* kGame =
    "<config><company value='Acme'/><product value='Puzzle'/><edition value='pc'/><lang value='en'/>"
    "<resolution value='800 600'/></config>";

const char* kEditionBody =
    "<platform type='win'/><scenes file='o scenes.xml'/><store file='o store.xml'/>"
    "<tutorial file='o tutorial.xml'/><trophies file='o trophies.xml'/><ad file=''/>"
    "<player file='o player.xml'/><heart param='true'/><pack_logic_stars param='yes'/>"
    "<store_button param='0'/><free param='T'/><default_player param='false'/>"
    "<url_file param='https://example.org/'/><exe_file param=''/>";

std::string fEditions(const std::string& first) {
  return "<editions><edition type='mobile'>" + std::string(kEditionBody) + "</edition>" + first +
         "<edition type='pc'>" + kEditionBody + "<leaderboard file='o lb.xml'/></edition></editions>";
}

// A complete data set; a file given in `changes` replaces the standard one,
// and an empty text leaves it out.
std::unique_ptr<FrameworkRepository> fData(const std::map<std::string, std::string>& changes = {}) {
  std::map<std::string, std::string> files = {
      {"game.xml", kGame},
      {"data/data.xml", "<data><ear><ear_tile/><ear_line/></ear></data>"},
      {"data/share/main/other/editions.xml", fEditions("")},
      {"data/share/main/other/resource_list.xml",
       "<resources><r value='levels/pack0'/><r/><r value='levels/missing'/><r "
       "value='levels/pack1'/></resources>"},
      {"levels/pack0/l0.xml", "<level/>"},
      {"levels/pack1/l1.xml", "<level/>"},
      {"data/en/strings.xml", "<Workbook/>"},
  };
  for (const auto& [name, text] : changes) files[name] = text;
  auto data = std::make_unique<FrameworkRepository>();
  for (const auto& [name, text] : files)
    if (!text.empty()) data->tree.fWrite("Resources/" + name, text);
  data->repository.fLoad("");
  data->repository.fLoad("data");
  data->repository.fLoad("data/share/main/other");
  return data;
}

// Every test keeps its user files in a folder of its own.
class GameConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    userData = fMakeServiceTestFolder("pz-config");
    fSetEnv("XDG_DATA_HOME", userData.string());
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    fs::remove_all(userData);
  }
  // Changed for this test only; nullopt unsets.
  void fSetEnv(const std::string& name, std::optional<std::string> value) {
    if (!saved.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  void fWriteUserFile(const std::string& text) {
    fs::create_directories(userData / "Acme" / "Puzzle");
    std::ofstream(userData / "Acme" / "Puzzle" / "game.xml") << text;
  }
  // The per-user folder of kGame, held as the game's start holds it (made
  // when missing): the settings are saved only there.
  void fHoldUserFolder() {
    ASSERT_EQ(MRV_GF::G_PLAYERS_FILE::fHoldFolder(userData.string() + "/Acme/Puzzle/"),
              MRV_GF::G_PLAYERS_FILE::HOLD_HELD);
  }
  // The names in the per-user folder but its running lock.
  std::vector<std::string> fUserFiles() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(userData / "Acme" / "Puzzle"))
      if (entry.path().filename() != "running.lock") names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path userData;
  std::map<std::string, std::optional<std::string>> saved;
};

TEST_F(GameConfigTest, StartUpReadsGameFileEditionAndResourceList) {
  auto data = fData();
  ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
  EXPECT_EQ(game::fGetCompanyName(), "Acme");
  EXPECT_EQ(game::fGetProductName(), "Puzzle");
  EXPECT_EQ(game::fGetLanguage(), "en");
  EXPECT_FALSE(game::fIsFullscreen());
  EXPECT_EQ(game::fGetUserFolder(), userData.string() + "/Acme/Puzzle/");

  const game::PZ_EDITION& edition = game::fGetEdition();
  EXPECT_EQ(edition.platform, 0);
  EXPECT_EQ(edition.scenes, "o scenes.xml");
  EXPECT_EQ(edition.player, "o player.xml");
  EXPECT_EQ(edition.leaderboard, "o lb.xml");
  EXPECT_EQ(edition.url_file, "https://example.org/");
  EXPECT_TRUE(edition.heart);
  EXPECT_TRUE(edition.pack_logic_stars);
  EXPECT_FALSE(edition.store_button);
  EXPECT_TRUE(edition.free);
  EXPECT_FALSE(edition.default_player);

  // The entry without a value and the folder that is not there are skipped.
  ASSERT_TRUE(game::fLoadResourceList("data/share/main/other resource_list.xml"));
  EXPECT_EQ(game::fGetRegisteredGroups(), (std::vector<std::string>{"levels/pack0", "levels/pack1"}));
  EXPECT_NE(data->repository.fFindGroup("levels/pack1"), nullptr);
  EXPECT_NE(data->repository.fFindGroup("data/en"), nullptr);

  game::fUnloadResources();
  EXPECT_TRUE(game::fGetRegisteredGroups().empty());
  EXPECT_EQ(data->repository.fFindGroup("levels/pack0"), nullptr);
  EXPECT_EQ(data->repository.fFindGroup("data/en"), nullptr);
  EXPECT_NE(data->repository.fFindGroup("data"), nullptr);
}

// Each failing start names, on stderr, the file that stopped it and why.
TEST_F(GameConfigTest, StartUpFailsOnEveryMissingOrUnsafePartAndSaysWhichFileAndWhy) {
  const std::string editionWithoutHeart =
      "<edition type='pc'><platform type='win'/><scenes file='x'/></edition>";
  const std::string notAnEdition =
      "the edition \"pc\" is not an \"edition\" element with every required element";
  const struct {
    std::map<std::string, std::string> changes;
    const char* said;
  } cases[] = {
      {{{"game.xml", ""}}, "game.xml: no such file in the game's data"},
      {{{"game.xml", "<config><product value='P'/><edition value='pc'/><lang value='en'/></config>"}},
       "game.xml: no \"company\" element"},
      {{{"game.xml", "<config><company value='A'/><edition value='pc'/><lang value='en'/></config>"}},
       "game.xml: no \"product\" element"},
      {{{"game.xml", "<config><company value='A'/><product value='P'/><lang value='en'/></config>"}},
       "game.xml: no \"edition\" element"},
      {{{"game.xml", "<config><company value='A'/><product value='P'/><edition value='pc'/></config>"}},
       "game.xml: no \"lang\" element"},
      {{{"game.xml",
         "<config><company/><product value='P'/><edition value='pc'/><lang value='en'/></config>"}},
       "game.xml: company, product and lang must each be one plain folder name"},
      {{{"game.xml",
         "<config><company value='..'/><product value='P'/><edition value='pc'/><lang "
         "value='en'/></config>"}},
       "game.xml: company, product and lang"},
      {{{"game.xml",
         "<config><company value='A'/><product value='a/b'/><edition value='pc'/><lang "
         "value='en'/></config>"}},
       "game.xml: company, product and lang"},
      {{{"game.xml",
         "<config><company value='A'/><product value='P'/><edition value='pc'/><lang value='.'/></config>"}},
       "game.xml: company, product and lang"},
      {{{"game.xml",
         "<config><company value='A\\B'/><product value='P'/><edition value='pc'/><lang "
         "value='en'/></config>"}},
       "game.xml: company, product and lang"},
      {{{"game.xml", "<config><company value='A'/>"}}, "game.xml: not well-formed XML ("},
      {{{"data/share/main/other/editions.xml", ""}}, "editions.xml: no such file in the game's data"},
      {{{"game.xml",
         "<config><company value='A'/><product value='P'/><edition value='PC'/><lang value='en'/></config>"}},
       "editions.xml: no edition of type \"PC\""},
      // The first edition of the name lacks "heart": the complete one after it is never tried.
      {{{"data/share/main/other/editions.xml", fEditions(editionWithoutHeart)}}, notAnEdition.c_str()},
      {{{"data/share/main/other/editions.xml",
         fEditions("<variant type='pc'>" + std::string(kEditionBody) + "</variant>")}},
       notAnEdition.c_str()},
      {{{"data/data.xml", ""}}, "start-up stopped by data data.xml: no such file in the game's data"},
      {{{"data/data.xml", "<data><ear>"}}, "start-up stopped by data data.xml: not well-formed XML ("},
  };
  for (const auto& c : cases) {
    auto data = fData(c.changes);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(game::fLoadGameConfig("game.xml")) << c.said;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("start-up stopped by "), std::string::npos) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

TEST_F(GameConfigTest, ResourceListFailsWithoutTheListOrTheLanguageFolder) {
  {
    auto data = fData();
    ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(game::fLoadResourceList("data/share/main/other nothing.xml"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "start-up stopped by data/share/main/other nothing.xml: no such file in the game's data\n");
  }
  auto data = fData({{"data/en/strings.xml", ""}});
  ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(game::fLoadResourceList("data/share/main/other resource_list.xml"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "start-up stopped by data/en: no such language folder\n");
  game::fUnloadResources();
}

TEST_F(GameConfigTest, EditionReadsPlatformLettersFlagsAndOptionalLeaderboard) {
  const struct {
    const char* platform;
    int code;
  } platforms[] = {{"android", 3}, {"Apple", 3}, {"ios", 2}, {"Iphone", 2},
                   {"osx", 1},     {"O", 1},     {"win", 0}, {"", 0}};
  for (const auto& p : platforms) {
    std::string body = kEditionBody;
    body.replace(body.find("win"), 3, p.platform);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(("<edition>" + body + "</edition>").c_str()));
    game::PZ_EDITION edition;
    ASSERT_TRUE(edition.fRead(document.first_child()));
    EXPECT_EQ(edition.platform, p.code) << p.platform;
    EXPECT_EQ(edition.leaderboard, "");
  }
  EXPECT_EQ(game::fGetPlatformCode(), 0);
  EXPECT_FALSE(game::fIsMobilePlatform());
}

TEST_F(GameConfigTest, UserSettingDecidesFullScreen) {
  const std::string fullscreenGame =
      "<config><company value='Acme'/><product value='Puzzle'/><edition value='pc'/><lang value='en'/>"
      "<fullscreen value='true'/></config>";
  const struct {
    const char* userFile;  // null: no user file
    bool fullscreen;
  } cases[] = {
      {nullptr, true},
      {"<game><fullscreen value='yes'/></game>", true},
      {"<game><fullscreen value='0'/></game>", false},
      {"<game><fullscreen value='true'/>", false},
      {"<game/>", false},
  };
  for (const auto& c : cases) {
    fs::remove_all(userData / "Acme");
    if (c.userFile) fWriteUserFile(c.userFile);
    auto data = fData({{"game.xml", fullscreenGame}});
    ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
    EXPECT_EQ(game::fIsFullscreen(), c.fullscreen) << (c.userFile ? c.userFile : "no user file");
  }
}

TEST_F(GameConfigTest, SavedUserSettingHasMarkDeclarationAndTabsAndReadsBack) {
  auto data = fData();
  ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
  ASSERT_FALSE(fs::exists(userData / "Acme"));  // nothing is made at start-up
  ASSERT_NO_FATAL_FAILURE(fHoldUserFolder());
  game::fSetFullscreen(true);
  game::fSaveUserConfig();
  EXPECT_EQ(fReadServiceTestFile(userData / "Acme" / "Puzzle" / "game.xml"),
            "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<game>\n\t<fullscreen value=\"true\" />\n</game>\n");
  game::fSetFullscreen(false);
  ASSERT_TRUE(game::fLoadUserConfig("game.xml"));
  EXPECT_TRUE(game::fIsFullscreen());
  EXPECT_FALSE(game::fLoadUserConfig("other.xml"));
  EXPECT_TRUE(game::fIsFullscreen());
}

// Full screen for the run alone (a small desktop's) is not the player's
// choice: the file keeps the choice, which a later choice replaces.
TEST_F(GameConfigTest, FullScreenForTheRunAloneIsNotSaved) {
  auto data = fData();
  ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
  ASSERT_NO_FATAL_FAILURE(fHoldUserFolder());
  const fs::path saved = userData / "Acme" / "Puzzle" / "game.xml";
  for (const bool chosen : {false, true}) {
    game::fSetFullscreen(chosen);
    game::fSetFullscreenForThisRun(true);
    EXPECT_TRUE(game::fIsFullscreen());
    game::fSaveUserConfig();
    EXPECT_NE(fReadServiceTestFile(saved).find(chosen ? "value=\"true\"" : "value=\"false\""),
              std::string::npos)
        << "chosen " << chosen;
  }
}

// The user's settings file is read only when it is a regular file of a
// settings file's size: a pipe of that name (which would wait for a writer
// for ever), a folder or an oversized file start the game at once, windowed,
// saying why; the pipe is not written over either.
TEST_F(GameConfigTest, AUserSettingThatIsNoSmallRegularFileStartsWindowedAtOnce) {
  const std::string fullscreenGame =
      "<config><company value='Acme'/><product value='Puzzle'/><edition value='pc'/><lang value='en'/>"
      "<fullscreen value='true'/></config>";
  const fs::path user = userData / "Acme" / "Puzzle" / "game.xml";
  const std::string big = "<game><fullscreen value='true'/></game><!--" + std::string(70 * 1024, ' ') + "-->";
  const struct {
    const char* what;
    std::function<void()> make;
    const char* reason;
    int saved;  // what the save gives
  } cases[] = {
      {"a pipe", [&] { ASSERT_EQ(mkfifo(user.c_str(), 0600), 0); }, "not a regular file", EINVAL},
      {"a folder", [&] { fs::create_directory(user); }, "not a regular file", EINVAL},
      {"over 64 KiB", [&] { std::ofstream(user) << big; }, "too large", 0},
  };
  ASSERT_NO_FATAL_FAILURE(fHoldUserFolder());
  for (const auto& c : cases) {
    fs::remove_all(user);
    c.make();
    auto data = fData({{"game.xml", fullscreenGame}});
    alarm(120);  // a read that blocks fails the test instead of hanging it
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(game::fLoadGameConfig("game.xml")) << c.what;
    EXPECT_EQ(game::fSaveUserConfig(), c.saved) << c.what;
    const std::string said = ::testing::internal::GetCapturedStderr();
    alarm(0);
    EXPECT_FALSE(game::fIsFullscreen()) << c.what;
    EXPECT_NE(said.find(user.string()), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
  }
  EXPECT_TRUE(fs::is_regular_file(user));  // the oversized file was a regular one: saved over
}

// The user's settings file is written as the players are: a new file of its
// own beside the name, private to the user, renamed over the name. A symbolic
// link of that name is replaced by the file, never written through: its
// target, there or not, stays as it was. No temporary file stays behind.
TEST_F(GameConfigTest, TheUserSettingReplacesALinkOfItsNameAndNeverWritesThroughIt) {
  auto data = fData();
  ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
  const fs::path user = userData / "Acme" / "Puzzle" / "game.xml";
  const fs::path target = userData / "elsewhere.txt";
  const struct {
    const char* what;
    bool targetThere;
  } cases[] = {{"a link to a file", true}, {"a link to nothing", false}};
  ASSERT_NO_FATAL_FAILURE(fHoldUserFolder());
  for (const auto& c : cases) {
    fs::remove_all(user);
    fs::remove(target);
    if (c.targetThere) std::ofstream(target) << "not the game's";
    fs::create_symlink(target, user);
    game::fSetFullscreen(true);
    game::fSaveUserConfig();
    EXPECT_FALSE(fs::is_symlink(user)) << c.what;
    ASSERT_TRUE(fs::is_regular_file(user)) << c.what;
    EXPECT_EQ(fs::status(user).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << c.what;
    EXPECT_EQ(fs::exists(target), c.targetThere) << c.what;
    if (c.targetThere) {
      EXPECT_EQ(fReadServiceTestFile(target), "not the game's") << c.what;
    }
    EXPECT_EQ(fUserFiles(), std::vector<std::string>{"game.xml"}) << c.what;
    game::fSetFullscreen(false);
    ASSERT_TRUE(game::fLoadUserConfig("game.xml")) << c.what;
    EXPECT_TRUE(game::fIsFullscreen()) << c.what;
  }
}

// A save that fails while writing (here every file of this process may hold
// 8 bytes at most, as on a full disk) leaves the setting saved before whole;
// and a temporary file left by a save killed before its rename goes with the
// next save.
TEST_F(GameConfigTest, ASettingThatCannotBeWrittenWholeLeavesTheOneSavedBefore) {
  auto data = fData();
  ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
  const fs::path user = userData / "Acme" / "Puzzle" / "game.xml";
  ASSERT_NO_FATAL_FAILURE(fHoldUserFolder());
  game::fSetFullscreen(true);
  game::fSaveUserConfig();
  const std::string before = fReadServiceTestFile(user);
  ASSERT_NE(before.find("true"), std::string::npos);

  game::fSetFullscreen(false);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit full{8, limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  EXPECT_EQ(game::fSaveUserConfig(), EFBIG);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  EXPECT_EQ(fReadServiceTestFile(user), before);
  EXPECT_EQ(fUserFiles(), std::vector<std::string>{"game.xml"});

  std::ofstream(user.string() + ".tmp-Ab12Cd") << "<game>";
  game::fSaveUserConfig();
  EXPECT_FALSE(fs::exists(user.string() + ".tmp-Ab12Cd"));
  game::fSetFullscreen(true);
  ASSERT_TRUE(game::fLoadUserConfig("game.xml"));
  EXPECT_FALSE(game::fIsFullscreen());
}

// The player folder renamed between the start's hold and the reading of the
// settings, and another folder made at its old name: the settings come from
// the folder the game holds, as its players do and its saves go.
TEST_F(GameConfigTest, TheSettingsAreReadFromTheHeldFolderOnceItIsRenamed) {
  fWriteUserFile("<game><fullscreen value='true'/></game>");
  ASSERT_NO_FATAL_FAILURE(fHoldUserFolder());
  fs::rename(userData / "Acme" / "Puzzle", userData / "Acme" / "Renamed");
  fWriteUserFile("<game><fullscreen value='false'/></game>");
  auto data = fData();
  ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
  EXPECT_TRUE(game::fIsFullscreen());
}

TEST_F(GameConfigTest, UserFolderFollowsTheDataFolderRules) {
  auto data = fData();
  ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
  const std::string home = userData.string() + "/home";
  fSetEnv("HOME", home);
  const struct {
    std::optional<std::string> dataHome;
    std::string folder;
  } cases[] = {
      {userData.string() + "/", userData.string() + "/Acme/Puzzle/"},
      {std::nullopt, home + "/.local/share/Acme/Puzzle/"},
      {std::string("relative/data"), home + "/.local/share/Acme/Puzzle/"},
  };
  for (const auto& c : cases) {
    fSetEnv("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(game::fGetUserFolder(), c.folder);
  }
}

TEST_F(GameConfigTest, WithoutADataFolderNothingIsSavedAndOneLineSaysSo) {
  fSetEnv("XDG_DATA_HOME", std::nullopt);
  fSetEnv("HOME", std::nullopt);
  auto data = fData();
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
  ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "no user data folder (XDG_DATA_HOME/HOME unset): progress will not be saved\n");
  EXPECT_EQ(game::fGetUserFolder(), "");
  const fs::path root = data->tree.fRoot();
  std::size_t before = 0, after = 0;
  for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(root)) ++before;
  game::fSaveUserConfig();
  for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(root)) ++after;
  EXPECT_EQ(after, before);
  EXPECT_FALSE(fs::exists("/Acme"));
  EXPECT_FALSE(game::fLoadUserConfig("game.xml"));
}

}  // namespace
