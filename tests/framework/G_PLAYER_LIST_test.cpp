#include "framework/G_PLAYER_LIST.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/gPlayer.h"
#include "support/ServiceTestFiles.h"

#include "tests/support/RecordBytes.h"

using namespace MRV_GF;
namespace fs = std::filesystem;

using record_test::fHex;

namespace {

using List = G_PLAYER_LIST<gPlayer>;

gPlayer* fPlayer(const std::wstring& name, float soundVolume = 50.0f) {
  auto* player = new gPlayer(name);
  player->fSetSoundVolume(soundVolume);
  player->fSetItemCount("errors", 6);
  player->fSetItemCount("health", 5);
  return player;
}

std::string fRecord(const gPlayer& player) {
  G_BINARY_FILE file;
  file.fOpenMemory();
  player.fWriteBinary(file);
  return file.fGetMemory();
}

std::string fCount(std::uint32_t n) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(n >> (8 * i));
  return bytes;
}

// A folder of the test's own, ending in "/", removed at the end.
class PlayersFolder : public ::testing::Test {
 protected:
  void SetUp() override { mRoot = fMakeServiceTestFolder("players"); }
  void TearDown() override {
    fs::permissions(mRoot, fs::perms::owner_all);
    fs::remove_all(mRoot);
  }

  std::string fFolder() const { return mRoot.string() + "/"; }
  std::string fMain() const { return fFolder() + "players.save"; }
  void fWrite(const std::string& path, const std::string& bytes) const {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string fRead(const std::string& path) const { return fReadServiceTestFile(path); }

  // Every "players.save.damaged-YYYYMMDD-HHMMSS[...]" in the folder.
  std::vector<fs::path> fDamaged() const {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(mRoot)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("players.save.damaged-", 0) == 0) found.push_back(entry.path());
    }
    return found;
  }

  std::unique_ptr<List> fLoaded() const {
    auto list = std::make_unique<List>();
    list->fLoad(fFolder());
    return list;
  }

  fs::path mRoot;
};

}  // namespace

TEST(PlayerList, AddSelectRemove) {
  List list;
  EXPECT_EQ(list.fGetCurrent(), nullptr);
  gPlayer* ann = fPlayer(L"Ann");
  ASSERT_TRUE(list.fAdd(ann));
  EXPECT_EQ(list.fGetCurrent(), ann);
  ASSERT_TRUE(list.fAdd(fPlayer(L"Bob")));
  ASSERT_TRUE(list.fAdd(fPlayer(L"ann")));  // case matters
  EXPECT_EQ(list.fGetCurrent(), ann);

  std::unique_ptr<gPlayer> twin(fPlayer(L"Ann"));
  EXPECT_FALSE(list.fAdd(twin.get()));  // refused; the caller keeps it
  EXPECT_FALSE(list.fAdd(nullptr));
  EXPECT_EQ(list.fGetNames(), (std::vector<std::wstring>{L"Ann", L"Bob", L"ann"}));
  EXPECT_EQ(list.fGetCount(), 3);

  EXPECT_TRUE(list.fSelectByName(L"Bob"));
  EXPECT_EQ(list.fGetCurrent(), list.fFind(L"Bob"));
  EXPECT_FALSE(list.fSelectByName(L"BOB"));
  EXPECT_FALSE(list.fSelect(nullptr));
  EXPECT_EQ(list.fGetCurrent(), list.fFind(L"Bob"));
  // Selecting by a profile means selecting the list's player of its name.
  EXPECT_TRUE(list.fSelect(twin.get()));
  EXPECT_EQ(list.fGetCurrent(), ann);

  EXPECT_TRUE(list.fRemove(L"Bob"));
  EXPECT_EQ(list.fGetCurrent(), ann);
  EXPECT_TRUE(list.fRemove(L"Ann"));
  EXPECT_EQ(list.fGetCurrent(), nullptr);
  EXPECT_FALSE(list.fRemove(L"Ann"));
  EXPECT_EQ(list.fGetNames(), std::vector<std::wstring>{L"ann"});
  EXPECT_EQ(list.fGetCurrent(), nullptr);
}

TEST(PlayerList, FileBytes) {
  List list;
  EXPECT_EQ(fHex(list.fSerialize()), "00 00 00 00 00");
  gPlayer* abc = fPlayer(L"abc");
  list.fAdd(abc);
  EXPECT_EQ(fHex(list.fSerialize()), "01 03 00 00 00 61 62 63 01 00 00 00 " + fHex(fRecord(*abc)));
  list.fAdd(fPlayer(L"d"));
  list.fRemove(L"abc");
  EXPECT_EQ(fHex(list.fSerialize()), "00 01 00 00 00 " + fHex(fRecord(*list.fFind(L"d"))));
}

TEST_F(PlayersFolder, SaveAndLoadRoundTrip) {
  List list;
  list.fAdd(fPlayer(L"Ann"));
  list.fAdd(fPlayer(L"\u00c9lodie", 20.0f));
  list.fSelectByName(L"\u00c9lodie");
  const std::string folder = fFolder() + "a/b/";
  ASSERT_TRUE(list.fSave(folder));
  // Missing folders are made private to the user; no temporary file remains.
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(folder + "players.save.tmp"));
  EXPECT_EQ(fRead(folder + "players.save"), list.fSerialize());

  List back;
  ASSERT_TRUE(back.fLoad(folder));
  EXPECT_EQ(back.fGetNames(), list.fGetNames());
  ASSERT_NE(back.fGetCurrent(), nullptr);
  EXPECT_EQ(back.fGetCurrent()->fGetName(), L"\u00c9lodie");
  EXPECT_EQ(back.fGetCurrent()->fGetSoundVolume(), 20.0f);
  EXPECT_EQ(back.fSerialize(), list.fSerialize());
}

TEST_F(PlayersFolder, MissingFileLoadsNothing) {
  List list;
  list.fAdd(fPlayer(L"Ann"));
  EXPECT_FALSE(list.fLoad(fFolder()));
  EXPECT_EQ(list.fGetCount(), 1);
  EXPECT_TRUE(fDamaged().empty());
}

TEST_F(PlayersFolder, LoadingKeepsFirstNamesAndFallsBackToTheFirstPlayer) {
  const std::string ann = fRecord(*std::unique_ptr<gPlayer>(fPlayer(L"Ann", 10.0f)));
  const std::string ann2 = fRecord(*std::unique_ptr<gPlayer>(fPlayer(L"Ann", 90.0f)));
  const std::string bob = fRecord(*std::unique_ptr<gPlayer>(fPlayer(L"Bob")));
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::wstring> names;
    std::wstring current;
  } cases[] = {
      {"current name matches no record",
       "\x01" + fCount(3) + "Zed" + fCount(2) + bob + ann,
       {L"Bob", L"Ann"},
       L"Bob"},
      {"second of a name dropped",
       "\x01" + fCount(3) + "Ann" + fCount(3) + bob + ann + ann2,
       {L"Bob", L"Ann"},
       L"Ann"},
      {"no current", std::string(1, '\0') + fCount(2) + ann + bob, {L"Ann", L"Bob"}, L"Ann"},
      {"bytes after the last record",
       "\x01" + fCount(3) + "Bob" + fCount(2) + ann + bob + "junk",
       {L"Ann", L"Bob"},
       L"Bob"},
  };
  for (const Case& c : cases) {
    fWrite(fMain(), c.bytes);
    const std::unique_ptr<List> list = fLoaded();
    EXPECT_EQ(list->fGetNames(), c.names) << c.what;
    ASSERT_NE(list->fGetCurrent(), nullptr) << c.what;
    EXPECT_EQ(list->fGetCurrent()->fGetName(), c.current) << c.what;
    EXPECT_EQ(list->fFind(L"Ann")->fGetSoundVolume(), 10.0f) << c.what;
    EXPECT_TRUE(fDamaged().empty()) << c.what;
    EXPECT_EQ(fRead(fMain()), c.bytes) << c.what;
  }
}

TEST_F(PlayersFolder, LoadingIntoAFilledListDropsNamesItHolds) {
  List saved;
  saved.fAdd(fPlayer(L"Ann", 10.0f));
  saved.fAdd(fPlayer(L"Bob"));
  ASSERT_TRUE(saved.fSave(fFolder()));
  List list;
  list.fAdd(fPlayer(L"Ann", 70.0f));
  ASSERT_TRUE(list.fLoad(fFolder()));
  EXPECT_EQ(list.fGetNames(), (std::vector<std::wstring>{L"Ann", L"Bob"}));
  EXPECT_EQ(list.fFind(L"Ann")->fGetSoundVolume(), 70.0f);
}

// Cut at every byte: nothing but the whole records before the cut is kept,
// and the cut file is moved aside, byte for byte.
TEST_F(PlayersFolder, EveryTruncationKeepsOnlyWholePlayers) {
  List saved;
  saved.fAdd(fPlayer(L"Ann"));
  saved.fAdd(fPlayer(L"\u00c9lodie \u6f22"));
  saved.fAdd(fPlayer(L"Bob"));
  saved.fSelectByName(L"Bob");
  const std::string bytes = saved.fSerialize();
  std::vector<std::size_t> ends = {1 + 4 + 3 + 4};
  for (const std::wstring& name : saved.fGetNames())
    ends.push_back(ends.back() + fRecord(*saved.fFind(name)).size());
  ASSERT_EQ(ends.back(), bytes.size());

  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    fs::remove_all(mRoot);
    fs::create_directory(mRoot);
    fWrite(fMain(), bytes.substr(0, cut));
    const std::unique_ptr<List> list = fLoaded();
    std::size_t whole = 0;
    while (whole + 1 < ends.size() && ends[whole + 1] <= cut) ++whole;
    const std::vector<std::wstring> all = saved.fGetNames();
    ASSERT_EQ(list->fGetNames(), std::vector<std::wstring>(all.begin(), all.begin() + whole)) << cut;
    const std::vector<fs::path> damaged = fDamaged();
    ASSERT_EQ(damaged.size(), 1u) << cut;
    EXPECT_EQ(fRead(damaged[0].string()), bytes.substr(0, cut)) << cut;
    EXPECT_FALSE(fs::exists(fMain())) << cut;
  }
}

TEST_F(PlayersFolder, ImpossibleCountsAndGarbageValues) {
  const std::string ann = fRecord(*std::unique_ptr<gPlayer>(fPlayer(L"Ann")));
  const std::string bob = fRecord(*std::unique_ptr<gPlayer>(fPlayer(L"Bob")));
  std::string bobItems = bob;
  bobItems.replace(4 + 3 + 10, 4, fCount(0xFFFFFFFFu));
  std::string bobName = bob;
  bobName.replace(0, 4, fCount(0xFFFFFFFFu));
  std::string nanBob = bob;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(nanBob.data() + 7, &nan, 4);
  std::memcpy(nanBob.data() + 11, &nan, 4);
  const std::string header = std::string(1, '\0');
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::wstring> names;
    bool damaged;
  } cases[] = {
      {"player count", header + fCount(0xFFFFFFFFu) + ann + bob, {L"Ann", L"Bob"}, true},
      {"item count", header + fCount(3) + ann + bobItems + ann, {L"Ann"}, true},
      {"name length", header + fCount(2) + ann + bobName, {L"Ann"}, true},
      {"current name length", "\x01" + fCount(0xFFFFFFFFu) + fCount(1) + ann, {}, true},
      {"not a number volumes", header + fCount(2) + ann + nanBob, {L"Ann", L"Bob"}, false},
  };
  for (const Case& c : cases) {
    fs::remove_all(mRoot);
    fs::create_directory(mRoot);
    fWrite(fMain(), c.bytes);
    const std::unique_ptr<List> list = fLoaded();
    EXPECT_EQ(list->fGetNames(), c.names) << c.what;
    EXPECT_EQ(fDamaged().size(), c.damaged ? 1u : 0u) << c.what;
    if (gPlayer* bobRead = list->fFind(L"Bob")) {
      EXPECT_EQ(bobRead->fGetSoundVolume(), 50.0f) << c.what;
    }
  }
}

// The damaged original survives the next save, and the last good save's
// backup brings back the players that were in it.
TEST_F(PlayersFolder, DamagedFileIsSetAsideAndTheBackupUsed) {
  List first;
  first.fAdd(fPlayer(L"Ann"));
  first.fAdd(fPlayer(L"Bob"));
  ASSERT_TRUE(first.fSave(fFolder()));
  EXPECT_FALSE(fs::exists(fFolder() + "players.save.bak"));
  // Each save keeps the file it replaces.
  const std::string twoPlayers = fRead(fMain());
  first.fAdd(fPlayer(L"Cid"));
  ASSERT_TRUE(first.fSave(fFolder()));
  EXPECT_EQ(fRead(fFolder() + "players.save.bak"), twoPlayers);
  const std::string threePlayers = fRead(fMain());
  first.fSelectByName(L"Bob");
  first.fRemove(L"Ann");
  ASSERT_TRUE(first.fSave(fFolder()));
  EXPECT_EQ(fRead(fFolder() + "players.save.bak"), threePlayers);
  // A shorter list leaves nothing of the longer file after its end.
  EXPECT_EQ(fRead(fMain()), first.fSerialize());

  const std::string damagedBytes = fRead(fMain()).substr(0, 20);
  fWrite(fMain(), damagedBytes);
  const std::unique_ptr<List> list = fLoaded();
  EXPECT_EQ(list->fGetNames(), (std::vector<std::wstring>{L"Ann", L"Bob", L"Cid"}));
  ASSERT_EQ(fDamaged().size(), 1u);

  ASSERT_TRUE(list->fSave(fFolder()));
  ASSERT_EQ(fDamaged().size(), 1u);
  EXPECT_EQ(fRead(fDamaged()[0].string()), damagedBytes);
  EXPECT_EQ(fRead(fMain()), list->fSerialize());
}

TEST_F(PlayersFolder, UnreadableFileIsSetAside) {
  fs::create_directory(fMain());
  fWrite(fMain() + "/inside", "x");
  List list;
  EXPECT_TRUE(list.fLoad(fFolder()));
  EXPECT_EQ(list.fGetCount(), 0);
  ASSERT_EQ(fDamaged().size(), 1u);
  EXPECT_TRUE(fs::is_directory(fDamaged()[0]));
  list.fAdd(fPlayer(L"Ann"));
  EXPECT_TRUE(list.fSave(fFolder()));
  EXPECT_TRUE(fs::is_regular_file(fMain()));
}

TEST_F(PlayersFolder, StaleTemporaryFileIsReplaced) {
  fWrite(fFolder() + "players.save.tmp", std::string(500, 'x'));
  List list;
  list.fAdd(fPlayer(L"Ann"));
  ASSERT_TRUE(list.fSave(fFolder()));
  EXPECT_EQ(fRead(fMain()), list.fSerialize());
  EXPECT_FALSE(fs::exists(fFolder() + "players.save.tmp"));
}

namespace {

void fStopHere() { raise(SIGSTOP); }

// Runs the step in a child process and gives its wait status once it has
// exited, or, when `killWhenStopped`, once it stopped and was killed.
int fInChild(bool killWhenStopped, const std::function<int()>& step) {
  const pid_t pid = fork();
  if (pid == 0) _exit(step());
  int status = 0;
  waitpid(pid, &status, killWhenStopped ? WUNTRACED : 0);
  if (killWhenStopped && WIFSTOPPED(status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return status;
}

}  // namespace

TEST_F(PlayersFolder, KilledBeforeTheRenameLeavesTheOldFile) {
  List old;
  old.fAdd(fPlayer(L"Ann"));
  ASSERT_TRUE(old.fSave(fFolder()));
  const std::string before = fRead(fMain());

  std::string newBytes;
  const int status = fInChild(true, [&] {
    List list;
    list.fAdd(fPlayer(L"Bob"));
    newBytes = list.fSerialize();
    G_PLAYERS_FILE::fSetBeforeRenameHook(fStopHere);
    list.fSave(fFolder());
    return 3;  // not reached: stopped and killed before the rename
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  // The child had written the whole temporary file.
  List bob;
  bob.fAdd(fPlayer(L"Bob"));
  EXPECT_EQ(fRead(fFolder() + "players.save.tmp"), bob.fSerialize());
  EXPECT_EQ(fRead(fMain()), before);
  const std::unique_ptr<List> list = fLoaded();
  EXPECT_EQ(list->fGetNames(), std::vector<std::wstring>{L"Ann"});
  EXPECT_TRUE(fDamaged().empty());
}

TEST_F(PlayersFolder, SaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
  List old;
  old.fAdd(fPlayer(L"Ann"));
  ASSERT_TRUE(old.fSave(fFolder()));
  const std::string before = fRead(fMain());
  fs::permissions(mRoot, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(mRoot.parent_path(), fs::perms::others_exec, fs::perm_options::add);

  const int status = fInChild(false, [&] {
    // The super-user writes anywhere, so the child gives that up.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 2;
    List list;
    list.fAdd(fPlayer(L"Bob"));
    return list.fSave(fFolder()) ? 1 : 0;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fRead(fMain()), before);
  EXPECT_FALSE(fs::exists(fFolder() + "players.save.tmp"));
}
