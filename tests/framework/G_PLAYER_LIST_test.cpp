#include "framework/G_PLAYER_LIST.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/MS_HELPERS_TIED.h"
#include "engine/resources/MR_FILE_REPLACE.h"
#include "framework/gPlayer.h"
#include "support/OpenPaths.h"
#include "support/ServiceTestFiles.h"
#include "support/WaitUntil.h"

#include "tests/support/RecordBytes.h"
#include "tests/support/SystemCallFilter.h"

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

// A folder of the test's own, ending in "/", held by this process (as the
// game holds its player folder; a save needs it) and removed at the end.
class PlayersFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    mRoot = fMakeServiceTestFolder("players");
    ASSERT_EQ(G_PLAYERS_FILE::fHoldFolder(fFolder()), G_PLAYERS_FILE::HOLD_HELD);
  }
  void TearDown() override {
    fs::permissions(mRoot, fs::perms::owner_all);
    fs::remove_all(mRoot);
  }

  std::string fFolder() const { return mRoot.string() + "/"; }
  // Everything in the folder goes; the folder itself, which this process
  // holds, stays.
  void fEmpty() const {
    for (const fs::directory_entry& entry : fs::directory_iterator(mRoot)) fs::remove_all(entry.path());
  }
  std::string fMain() const { return fFolder() + "players.save"; }
  std::string fBackup() const { return fFolder() + "players.save.bak"; }
  void fWrite(const std::string& path, const std::string& bytes) const {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string fRead(const std::string& path) const { return fReadServiceTestFile(path); }

  // Every file of the folder whose name begins with the prefix.
  std::vector<fs::path> fStartingWith(const std::string& prefix) const {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(mRoot)) {
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
  }
  // Every "players.save.damaged-YYYYMMDD-HHMMSS[...]".
  std::vector<fs::path> fDamaged() const { return fStartingWith("players.save.damaged-"); }
  // Every temporary file of a save ("players.save.tmp-" and a suffix, or the older fixed name).
  std::vector<fs::path> fTemporaries() const { return fStartingWith("players.save.tmp"); }

  // The names of the players a file holds; none unless it is whole.
  std::vector<std::wstring> fNamesIn(const std::string& path) const {
    const List::sImage image = List::fParse(fRead(path));
    std::vector<std::wstring> names;
    if (!image.whole) return names;
    for (const auto& player : image.players) names.push_back(player->fGetName());
    return names;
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
  ASSERT_EQ(G_PLAYERS_FILE::fHoldFolder(folder), G_PLAYERS_FILE::HOLD_HELD);
  ASSERT_TRUE(list.fSave(folder));
  // Missing folders are made private to the user; no temporary file remains.
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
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
    fEmpty();
    fWrite(fMain(), bytes.substr(0, cut));
    const std::unique_ptr<List> list = fLoaded();
    std::size_t whole = 0;
    while (whole + 1 < ends.size() && ends[whole + 1] <= cut) ++whole;
    const std::vector<std::wstring> all = saved.fGetNames();
    ASSERT_EQ(list->fGetNames(), std::vector<std::wstring>(all.begin(), all.begin() + whole)) << cut;
    const std::vector<fs::path> damaged = fDamaged();
    ASSERT_EQ(damaged.size(), 1u) << cut;
    EXPECT_EQ(fRead(damaged[0].string()), bytes.substr(0, cut)) << cut;
    // What was read whole is in "players.save" again, and nothing else.
    EXPECT_EQ(fRead(fMain()), list->fSerialize()) << cut;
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
    fEmpty();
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

// A file that parses yet runs on past its last record is damaged: 64 KiB of
// zeros (read alone: no current player, no players, then zeros) and a good
// file with bytes after it are both moved aside, the backup's players are
// taken, and the next save leaves every player in both files.
TEST_F(PlayersFolder, BytesAfterTheLastRecordMakeTheFileDamaged) {
  List saved;
  saved.fAdd(fPlayer(L"Ann"));
  saved.fAdd(fPlayer(L"Bob"));
  saved.fAdd(fPlayer(L"Cid"));
  const std::string three = saved.fSerialize();
  const std::vector<std::wstring> names = saved.fGetNames();
  const struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"64 KiB of zeros", std::string(64 * 1024, '\0')},
      {"garbage after the records", three + "\x7fgarbage"},
      {"one zero after the records", three + std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    fEmpty();
    ASSERT_TRUE(saved.fSave(fFolder()));
    ASSERT_TRUE(saved.fSave(fFolder()));  // the first save's file is now the backup
    ASSERT_EQ(fRead(fBackup()), three);
    fWrite(fMain(), c.bytes);
    const std::unique_ptr<List> list = fLoaded();
    EXPECT_EQ(list->fGetNames(), names) << c.what;
    ASSERT_EQ(fDamaged().size(), 1u) << c.what;
    EXPECT_EQ(fRead(fDamaged()[0].string()), c.bytes) << c.what;
    ASSERT_TRUE(list->fSave(fFolder())) << c.what;
    EXPECT_EQ(fNamesIn(fMain()), names) << c.what;
    EXPECT_EQ(fNamesIn(fBackup()), names) << c.what;
  }
}

// A save makes the file it replaces the backup only when that file is whole
// and lacks no player of the backup but those deleted in this run.
TEST_F(PlayersFolder, OnlyAWholeFileWithEveryPlayerBecomesTheBackup) {
  List three;
  three.fAdd(fPlayer(L"Ann"));
  three.fAdd(fPlayer(L"Bob"));
  three.fAdd(fPlayer(L"Cid"));
  ASSERT_TRUE(three.fSave(fFolder()));
  ASSERT_TRUE(three.fSave(fFolder()));
  const std::string threeBytes = three.fSerialize();

  // Damaged after it was read: moved aside, not kept as the backup.
  fWrite(fMain(), threeBytes + "junk");
  ASSERT_TRUE(three.fSave(fFolder()));
  EXPECT_EQ(fRead(fBackup()), threeBytes);
  ASSERT_EQ(fDamaged().size(), 1u);
  EXPECT_EQ(fRead(fDamaged()[0].string()), threeBytes + "junk");
  EXPECT_EQ(fRead(fMain()), threeBytes);

  // Another list of fewer players, none deleted: its file never replaces
  // the backup of three.
  List two;
  two.fAdd(fPlayer(L"Ann"));
  two.fAdd(fPlayer(L"Bob"));
  ASSERT_TRUE(two.fSave(fFolder()));  // the file of three becomes the backup
  ASSERT_TRUE(two.fSave(fFolder()));
  EXPECT_EQ(fRead(fBackup()), threeBytes);
  EXPECT_EQ(fRead(fMain()), two.fSerialize());

  // Players deleted in this run may leave the backup with them.
  const std::string twoBytes = two.fSerialize();
  two.fRemove(L"Bob");
  ASSERT_TRUE(two.fSave(fFolder()));
  EXPECT_EQ(fRead(fBackup()), twoBytes);
  ASSERT_TRUE(two.fSave(fFolder()));
  EXPECT_EQ(fNamesIn(fBackup()), std::vector<std::wstring>{L"Ann"});
}

// Temporary files of saves that were killed before their rename (under the
// older fixed name too) go with the next save.
TEST_F(PlayersFolder, StaleTemporaryFilesAreRemoved) {
  fWrite(fFolder() + "players.save.tmp", std::string(500, 'x'));
  fWrite(fFolder() + "players.save.tmp-a1B2c3", std::string(500, 'y'));
  List list;
  list.fAdd(fPlayer(L"Ann"));
  ASSERT_TRUE(list.fSave(fFolder()));
  EXPECT_EQ(fRead(fMain()), list.fSerialize());
  EXPECT_TRUE(fTemporaries().empty());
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

// A save killed just before its rename leaves the old file whole, and the
// temporary file it wrote; the old file was already made the backup.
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
    MRV::fSetFileStepHook([](MRV::eFileStep step, const std::string& name) {
      if (step == MRV::eFileStep::RENAME && name == G_PLAYERS_FILE::kFileName) fStopHere();
      return 0;
    });
    list.fSave(fFolder());
    return 3;  // not reached: stopped and killed before the rename
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  // The child had written the whole temporary file of its own.
  List bob;
  bob.fAdd(fPlayer(L"Bob"));
  const std::vector<fs::path> temporaries = fTemporaries();
  ASSERT_EQ(temporaries.size(), 1u);
  EXPECT_EQ(fRead(temporaries[0].string()), bob.fSerialize());
  EXPECT_EQ(fRead(fMain()), before);
  const std::unique_ptr<List> list = fLoaded();
  EXPECT_EQ(list->fGetNames(), std::vector<std::wstring>{L"Ann"});
  EXPECT_TRUE(fDamaged().empty());

  // The child had made the old file the backup: one file under both names.
  // The next save keeps it as the backup, under that one name.
  ASSERT_EQ(fs::hard_link_count(fMain()), 2u);
  list->fAdd(fPlayer(L"Cid"));
  ASSERT_TRUE(list->fSave(fFolder()));
  EXPECT_EQ(fRead(fBackup()), before);
  EXPECT_EQ(fStartingWith("players.save.bak"), std::vector<fs::path>{fBackup()});
}

namespace {

// Ann, Bob and Cid, in that order.
void fAddThree(List& list) {
  for (const wchar_t* name : {L"Ann", L"Bob", L"Cid"}) list.fAdd(fPlayer(name));
}

// Sends this process's standard error to the file from now on.
void fSendStandardErrorTo(const std::string& path) {
  std::fflush(stderr);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
}

}  // namespace

// Players taken from the backup are in "players.save" again before the load
// returns: a run killed before its first save (here right after its load)
// leaves them on the disk, and the next start reads them from the file with
// nothing to recover. A "players.save" missing beside a whole backup is
// recovered the same way, and said so; beside a damaged backup it loads
// nothing and touches nothing.
TEST_F(PlayersFolder, PlayersTakenFromTheBackupAreWrittenBackBeforeAnySave) {
  List saved;
  fAddThree(saved);
  saved.fSelectByName(L"Bob");
  const std::string three = saved.fSerialize();
  const std::string said = mRoot.string() + "-stderr.txt";
  const struct Case {
    const char* what;
    bool missing;
    const char* why;
    std::size_t damaged;
  } cases[] = {
      {"cut in the middle", false, "was damaged", 1},
      {"missing", true, "is missing", 0},
  };
  for (const Case& c : cases) {
    fEmpty();
    ASSERT_TRUE(saved.fSave(fFolder()));
    ASSERT_TRUE(saved.fSave(fFolder()));  // the first save's file is now the backup
    if (c.missing) {
      fs::remove(fMain());
    } else {
      fWrite(fMain(), three.substr(0, three.size() / 2));
    }
    const int status = fInChild(true, [&] {
      fSendStandardErrorTo(said);
      List run;
      run.fLoad(fFolder());
      fStopHere();  // killed here: no save of its own follows
      return 3;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << c.what;
    const std::string message = fRead(said);
    fs::remove(said);
    EXPECT_NE(message.find(fMain() + " " + c.why + "; players taken from " + fBackup()), std::string::npos)
        << c.what << ": " << message;
    EXPECT_EQ(fRead(fMain()), three) << c.what;
    EXPECT_EQ(fRead(fBackup()), three) << c.what;
    EXPECT_EQ(fDamaged().size(), c.damaged) << c.what;

    ::testing::internal::CaptureStderr();
    const std::unique_ptr<List> next = fLoaded();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_EQ(next->fGetNames(), saved.fGetNames()) << c.what;
    ASSERT_NE(next->fGetCurrent(), nullptr) << c.what;
    EXPECT_EQ(next->fGetCurrent()->fGetName(), L"Bob") << c.what;
    EXPECT_EQ(fDamaged().size(), c.damaged) << c.what;
  }

  const std::string cutBackup = three.substr(0, 40);
  fs::remove(fMain());
  fWrite(fBackup(), cutBackup);
  List list;
  EXPECT_FALSE(list.fLoad(fFolder()));
  EXPECT_EQ(list.fGetCount(), 0);
  EXPECT_FALSE(fs::exists(fMain()));
  EXPECT_EQ(fRead(fBackup()), cutBackup);
}

// With no backup, the players read whole from a damaged file are written
// back before the load returns, as a backup's are: a run killed before its
// first save (here right after its load) leaves them in "players.save",
// beside the damaged file it set aside, and the next start reads them there.
TEST_F(PlayersFolder, PlayersSalvagedWithoutABackupAreWrittenBackBeforeAnySave) {
  List saved;
  fAddThree(saved);
  const std::string three = saved.fSerialize();
  const std::string header = "\x01" + fCount(3) + "Ann" + fCount(3);
  const std::string cut = three.substr(0, header.size() + fRecord(*saved.fFind(L"Ann")).size() + 10);
  fWrite(fMain(), cut);
  const int status = fInChild(true, [&] {
    List run;
    run.fLoad(fFolder());
    fStopHere();  // killed here: no save of its own follows
    return 3;
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(fNamesIn(fMain()), std::vector<std::wstring>{L"Ann"});
  EXPECT_FALSE(fs::exists(fBackup()));
  ASSERT_EQ(fDamaged().size(), 1u);
  EXPECT_EQ(fRead(fDamaged()[0].string()), cut);

  ::testing::internal::CaptureStderr();
  const std::unique_ptr<List> next = fLoaded();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(next->fGetNames(), std::vector<std::wstring>{L"Ann"});
  ASSERT_NE(next->fGetCurrent(), nullptr);
  EXPECT_EQ(next->fGetCurrent()->fGetName(), L"Ann");
  EXPECT_EQ(fDamaged().size(), 1u);
}

// A run deletes a player and ends without another save (killed right after
// the deletion's save), so the backup still holds the deleted player and
// "players.save" one player fewer. The next run's saves turn the file it
// read, and then its own, into the backup as before: a damaged
// "players.save" later brings back that run's progress, not the deleted
// player with the progress of the first run.
TEST_F(PlayersFolder, ACrashRightAfterADeletionLeavesTheBackupFreeToFollowTheSaves) {
  List first;
  fAddThree(first);
  ASSERT_TRUE(first.fSave(fFolder()));
  ASSERT_TRUE(first.fSave(fFolder()));
  const int status = fInChild(true, [&] {
    List run;
    run.fLoad(fFolder());
    run.fRemove(L"Cid");
    run.fSave(fFolder());
    fStopHere();  // killed here, right after the deletion's save
    return 3;
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::wstring> two = {L"Ann", L"Bob"};
  ASSERT_EQ(fNamesIn(fMain()), two);
  ASSERT_EQ(fNamesIn(fBackup()), (std::vector<std::wstring>{L"Ann", L"Bob", L"Cid"}));

  List next;
  ASSERT_TRUE(next.fLoad(fFolder()));
  for (int step = 1; step <= 5; ++step) {
    next.fFind(L"Ann")->fSetItemCount("progress", step);
    ASSERT_TRUE(next.fSave(fFolder()));
    EXPECT_EQ(fNamesIn(fBackup()), two) << step;
  }
  fWrite(fMain(), fRead(fMain()).substr(0, 30));
  const std::unique_ptr<List> list = fLoaded();
  EXPECT_EQ(list->fGetNames(), two);
  ASSERT_NE(list->fFind(L"Ann"), nullptr);
  EXPECT_EQ(list->fFind(L"Ann")->fGetItemCount("progress"), 4);  // the save before the last
}

namespace {

// A child process killed when this goes, whatever ends the test, unless it
// was killed before.
struct sKilledAtTheEnd {
  pid_t pid;
  void fKill() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~sKilledAtTheEnd() { fKill(); }
};

}  // namespace

// One process at a time holds a folder: while a second process holds it the
// folder is taken, whatever becomes of its "running.lock" (removed, or
// replaced by a folder, a link or a pipe); once that process has ended
// (killed, here) it can be held, and held again at once by the same process.
TEST_F(PlayersFolder, OneProcessAtATimeHoldsTheFolder) {
  const std::string folder = fFolder() + "held/";
  const std::string running = G_PLAYERS_FILE::fRunningLockPath(folder);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const char held = G_PLAYERS_FILE::fHoldFolder(folder) == G_PLAYERS_FILE::HOLD_HELD ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    ::pause();
    _exit(0);
  }
  ::close(ready[1]);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(held, 'y');
  sKilledAtTheEnd holding{holder};
  const std::vector<std::pair<const char*, std::function<void()>>> undoings = {
      {"as it was", [] {}},
      {"removed", [] {}},
      {"a folder", [&] { fs::create_directory(running); }},
      {"a link", [&] { fs::create_symlink(fFolder() + "elsewhere", running); }},
      {"a pipe", [&] { ::mkfifo(running.c_str(), 0600); }},
  };
  for (const auto& [what, undo] : undoings) {
    if (what != undoings[0].first) fs::remove_all(running);
    undo();
    EXPECT_EQ(G_PLAYERS_FILE::fHoldFolder(folder), G_PLAYERS_FILE::HOLD_TAKEN) << what;
  }
  holding.fKill();
  // The pipe left there is replaced by a lock file of the game's own.
  EXPECT_EQ(G_PLAYERS_FILE::fHoldFolder(folder), G_PLAYERS_FILE::HOLD_HELD);
  EXPECT_EQ(G_PLAYERS_FILE::fHoldFolder(folder), G_PLAYERS_FILE::HOLD_HELD);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(running)));
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

namespace {

// Whether the process has ended (or is only waiting to be reaped).
bool fHasEnded(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return true;
  return line[line.rfind(')') + 2] == 'Z';
}

}  // namespace

// The game holds its folder and shows a box itself, whose helper process
// (forked, and going on without running a program, as SDL's box does) is up
// until the box is answered. The helper holds nothing of the folder; killed,
// the game leaves the folder free at once for the next start, and the
// helper, its box with it, ends with the game.
TEST_F(PlayersFolder, AHelperForkedUnderTheGamesOwnBoxHoldsNothingOfTheFolderAndEndsWithTheGame) {
  const std::string folder = fFolder() + "held/";
  int told[2];
  ASSERT_EQ(::pipe(told), 0);
  const pid_t game = fork();
  if (game == 0) {
    if (G_PLAYERS_FILE::fHoldFolder(folder) != G_PLAYERS_FILE::HOLD_HELD) _exit(1);
    const MRV::MS_HELPERS_TIED boxUp;
    if (fork() == 0) {
      const pid_t helper = getpid();
      (void)!::write(told[1], &helper, sizeof helper);
      ::pause();
    }
    ::pause();
    _exit(0);
  }
  ::close(told[1]);
  sKilledAtTheEnd gameRuns{game};
  pid_t helper = 0;
  ASSERT_EQ(::read(told[0], &helper, sizeof helper), ssize_t(sizeof helper));
  ::close(told[0]);
  const struct sHelperGone {
    pid_t pid;
    ~sHelperGone() {
      if (!fHasEnded(pid)) kill(pid, SIGKILL);
    }
  } helperGone{helper};
  for (const std::string& path : fOpenPaths(helper))
    EXPECT_NE(path.rfind(fs::path(folder).parent_path().string(), 0), 0u) << "the helper holds " << path;

  gameRuns.fKill();
  EXPECT_EQ(G_PLAYERS_FILE::fHoldFolder(folder), G_PLAYERS_FILE::HOLD_HELD) << "the helper kept the folder";
  EXPECT_TRUE(fWaitUntil([&] { return fHasEnded(helper); })) << "the helper outlived the game";
}

// A folder the game cannot write, or cannot open to go through (it may not
// be read), is read-only to it: every save goes through the folder opened,
// so none could be made there, and no copy of the game can change anything
// there. A folder that can be read but not written is still locked, through
// the folder itself, and said to be read-only all the same.
TEST_F(PlayersFolder, AFolderThatCannotBeWrittenOrOpenedIsReadOnly) {
  const struct Case {
    const char* what;
    fs::perms mode;
    bool lockIsAFullFolder;
    G_PLAYERS_FILE::eHold hold;
  } cases[] = {
      {"read-only", fs::perms::owner_read | fs::perms::owner_exec, false, G_PLAYERS_FILE::HOLD_READ_ONLY},
      {"neither read nor written", fs::perms::owner_exec, false, G_PLAYERS_FILE::HOLD_READ_ONLY},
      {"written, not read, its lock a full folder", fs::perms::owner_write | fs::perms::owner_exec, true,
       G_PLAYERS_FILE::HOLD_READ_ONLY},
  };
  // The super-user reads and writes anywhere, so the children give that up.
  fs::permissions(mRoot, fs::perms::others_all, fs::perm_options::add);
  fs::permissions(mRoot.parent_path(), fs::perms::others_exec, fs::perm_options::add);
  for (const Case& c : cases) {
    const std::string folder = fFolder() + c.what + "/";
    fs::create_directory(folder);
    if (c.lockIsAFullFolder) {
      fs::create_directory(G_PLAYERS_FILE::fRunningLockPath(folder));
      fWrite(G_PLAYERS_FILE::fRunningLockPath(folder) + "/inside", "x");
    }
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    fs::permissions(folder, c.mode);
    const int status = fInChild(false, [&] {
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 2;
      return static_cast<int>(G_PLAYERS_FILE::fHoldFolder(folder)) + 10;
    });
    ASSERT_TRUE(WIFEXITED(status)) << c.what;
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(c.hold) + 10) << c.what;
    fs::permissions(folder, fs::perms::owner_all);
  }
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
  EXPECT_TRUE(fTemporaries().empty());
}

// A held folder that cannot be written is said to be read-only when it is
// held, and a save there names what failed: the write of its file, not a lock.
TEST_F(PlayersFolder, AHeldFolderThatCannotBeWrittenIsReadOnlyAndItsSavesSayWhy) {
  const std::string said = mRoot.string() + "-stderr.txt";
  const std::string folder = fFolder() + "read-only/";
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  fs::permissions(mRoot, fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(mRoot.parent_path(), fs::perms::others_exec, fs::perm_options::add);
  const int status = fInChild(false, [&] {
    fSendStandardErrorTo(said);
    // The super-user writes anywhere, so the child gives that up.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 2;
    if (G_PLAYERS_FILE::fHoldFolder(folder) != G_PLAYERS_FILE::HOLD_READ_ONLY) return 3;
    if (G_PLAYERS_FILE::fHoldFolder(folder) != G_PLAYERS_FILE::HOLD_READ_ONLY) return 4;
    List list;
    list.fAdd(fPlayer(L"Ann"));
    if (list.fSave(folder)) return 1;
    return list.fGetSaveError() == EACCES ? 0 : 5;
  });
  const std::string message = fRead(said);
  fs::remove(said);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << message;
  EXPECT_NE(message.find("cannot save " + folder + "players.save: " + std::strerror(EACCES)),
            std::string::npos)
      << message;
  EXPECT_EQ(message.find("cannot lock " + folder + "players.save"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(folder + "players.save"));
}

// A "players.save.lock" in the folder (an older version's, or planted) that
// is a symbolic link of any kind stops no save, the exit save of a run that
// holds the folder included, and what it points to is never touched.
TEST_F(PlayersFolder, ASaveLockLinkOfAnyKindStopsNoSave) {
  const std::string lock = fFolder() + "players.save.lock";
  const std::string elsewhere = mRoot.string() + "-elsewhere.txt";
  const struct Case {
    const char* what;
    std::string target;
  } cases[] = {
      {"a link to a file elsewhere", elsewhere},
      {"a dangling link", fFolder() + "nothing-here"},
      {"a loop", lock},
  };
  for (const Case& c : cases) {
    fEmpty();
    fWrite(elsewhere, "not the game's");
    fs::create_symlink(c.target, lock);
    List first;
    first.fAdd(fPlayer(L"Ann"));
    EXPECT_TRUE(first.fSave(fFolder())) << c.what;
    const int status = fInChild(false, [&] {
      if (G_PLAYERS_FILE::fHoldFolder(fFolder()) != G_PLAYERS_FILE::HOLD_HELD) return 2;
      List run;
      run.fLoad(fFolder());
      run.fAdd(fPlayer(L"Bob"));
      return run.fSave(fFolder()) ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << c.what;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.what;
    EXPECT_EQ(fNamesIn(fMain()), (std::vector<std::wstring>{L"Ann", L"Bob"})) << c.what;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(lock))) << c.what;
    EXPECT_EQ(fs::read_symlink(lock).string(), c.target) << c.what;
    EXPECT_EQ(fRead(elsewhere), "not the game's") << c.what;
  }
  fs::remove(elsewhere);
}

// A folder renamed while a process holds it: that process's saves and the
// recovery of its load go on in the renamed folder, where its lock is, and
// nothing is written in a new folder made at the old name (which another
// copy of the game may hold).
TEST_F(PlayersFolder, TheHeldFolderKeepsItsSavesOnceRenamed) {
  const std::string held = fFolder() + "held/";
  const std::string renamed = fFolder() + "renamed/";
  List two;
  two.fAdd(fPlayer(L"Ann"));
  two.fAdd(fPlayer(L"Bob"));
  const struct Case {
    const char* what;
    bool damaged;  // the file the run loads is cut, its backup whole
    std::vector<std::wstring> saved;
  } cases[] = {
      {"a save", false, {L"Ann", L"Bob", L"Cid"}},
      {"a recovery at the load", true, {L"Ann", L"Bob"}},
  };
  for (const Case& c : cases) {
    fs::remove_all(held);
    fs::remove_all(renamed);
    fs::create_directory(held);
    // As two saves leave them: the file and its backup.
    fWrite(held + "players.save", two.fSerialize());
    fWrite(held + "players.save.bak", two.fSerialize());
    if (c.damaged) fWrite(held + "players.save", two.fSerialize().substr(0, 30));
    const int status = fInChild(false, [&] {
      if (G_PLAYERS_FILE::fHoldFolder(held) != G_PLAYERS_FILE::HOLD_HELD) return 2;
      if (::rename(held.c_str(), renamed.c_str()) != 0 || ::mkdir(held.c_str(), 0700) != 0) return 3;
      List run;
      run.fLoad(held);
      if (c.damaged) return run.fGetNames() == c.saved ? 0 : 4;
      run.fAdd(fPlayer(L"Cid"));
      return run.fSave(held) ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << c.what;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.what;
    EXPECT_EQ(fNamesIn(renamed + "players.save"), c.saved) << c.what;
    EXPECT_TRUE(fs::is_empty(held)) << c.what;
  }
}

namespace {

// The file steps of the saves, "<step> <name>" each, with a temporary or
// damaged file's unique part written as "*"; the folder syncs, counted from
// 1, that the hook makes fail; and whether links fail, as on a file system
// without hard links.
std::vector<std::string> gSteps;
int gFolderSyncs = 0;
std::vector<int> gFailingFolderSyncs;
bool gWithoutLinks = false;

int fRecordStep(MRV::eFileStep step, const std::string& name) {
  static const char* const kSteps[] = {"sync", "link", "rename", "sync-folder"};
  std::string shown = name;
  for (const char* unique : {".tmp-", ".damaged-"}) {
    const std::size_t at = shown.find(unique);
    if (at != std::string::npos) shown = shown.substr(0, at + std::strlen(unique)) + "*";
  }
  gSteps.push_back(std::string(kSteps[static_cast<int>(step)]) + " " + shown);
  if (step == MRV::eFileStep::LINK && gWithoutLinks) return EPERM;
  if (step != MRV::eFileStep::SYNC_FOLDER) return 0;
  ++gFolderSyncs;
  return std::count(gFailingFolderSyncs.begin(), gFailingFolderSyncs.end(), gFolderSyncs) > 0 ? EIO : 0;
}

// Records the file steps while it lives, failing the folder syncs named,
// and every link when `withoutLinks`.
struct sRecordedSteps {
  explicit sRecordedSteps(std::vector<int> failing = {}, bool withoutLinks = false) {
    gSteps.clear();
    gFolderSyncs = 0;
    gFailingFolderSyncs = std::move(failing);
    gWithoutLinks = withoutLinks;
    MRV::fSetFileStepHook(fRecordStep);
  }
  ~sRecordedSteps() { MRV::fSetFileStepHook(nullptr); }
  sRecordedSteps(const sRecordedSteps&) = delete;
  sRecordedSteps& operator=(const sRecordedSteps&) = delete;
};

}  // namespace

// A "players.save" that is no file (a folder of that name) holds no players
// and can be neither linked nor copied: it is moved aside, and the recovery's
// save goes on, whether or not the folder's names can be put on the disk
// (once it is moved, the save replaces nothing).
TEST_F(PlayersFolder, UnreadableFileIsSetAside) {
  const struct Case {
    const char* what;
    std::vector<int> failingFolderSyncs;
  } cases[] = {
      {"the folder synced", {}},
      {"the folder's syncs failing", {1, 2}},
  };
  for (const Case& c : cases) {
    fEmpty();
    fs::create_directory(fMain());
    fWrite(fMain() + "/inside", "x");
    List list;
    {
      const sRecordedSteps recorded(c.failingFolderSyncs);
      EXPECT_TRUE(list.fLoad(fFolder())) << c.what;
    }
    EXPECT_EQ(list.fGetCount(), 0) << c.what;
    ASSERT_EQ(fDamaged().size(), 1u) << c.what;
    EXPECT_TRUE(fs::is_directory(fDamaged()[0])) << c.what;
    EXPECT_EQ(list.fGetLostPlayersFile(), fDamaged()[0].string()) << c.what;
    EXPECT_FALSE(list.fIsRecoveryUnsaved()) << c.what;
    EXPECT_TRUE(fs::is_regular_file(fMain())) << c.what;
    list.fAdd(fPlayer(L"Ann"));
    EXPECT_TRUE(list.fSave(fFolder())) << c.what;
    EXPECT_EQ(fNamesIn(fMain()), std::vector<std::wstring>{L"Ann"}) << c.what;
  }
}

// The order that makes every moment of a save safe to crash at: the new
// file's bytes on the disk before any name changes, the old file kept (as the
// backup, or aside when damaged) before the rename over it, the damaged
// file's new name on the disk before that rename (once: a copy made where
// links fail is on the disk with its name), and the folder synced after it.
TEST_F(PlayersFolder, SavesAndRecoveriesTakeTheirFileStepsInASafeOrder) {
  List three;
  fAddThree(three);
  const struct Case {
    const char* what;
    std::function<void()> before;
    std::vector<std::string> steps;
    bool withoutLinks = false;
  } cases[] = {
      {"the first save", [] {}, {"sync players.save.tmp-*", "rename players.save", "sync-folder ."}},
      {"a save over a whole file",
       [&] { fWrite(fMain(), three.fSerialize()); },
       {"sync players.save.tmp-*", "link players.save.bak.tmp", "rename players.save.bak",
        "rename players.save", "sync-folder ."}},
      {"a save over a damaged file",
       [&] { fWrite(fMain(), three.fSerialize().substr(0, 30)); },
       {"sync players.save.tmp-*", "link players.save.damaged-*", "sync-folder .", "rename players.save",
        "sync-folder ."}},
      {"a save over a damaged file without hard links",
       [&] { fWrite(fMain(), three.fSerialize().substr(0, 30)); },
       {"sync players.save.tmp-*", "link players.save.damaged-*", "sync players.save.tmp-*",
        "rename players.save.damaged-*", "sync-folder .", "rename players.save", "sync-folder ."},
       true},
  };
  for (const Case& c : cases) {
    fEmpty();
    c.before();
    const sRecordedSteps recorded({}, c.withoutLinks);
    EXPECT_TRUE(three.fSave(fFolder())) << c.what;
    EXPECT_EQ(gSteps, c.steps) << c.what;
  }
}

// The sync that puts a damaged file's new name on the disk guards the only
// other copy of its bytes: when it fails the recovery stops before the
// rename (the damaged file stays the players file, the players read are not
// written over it), and the next start recovers again, keeping the file
// aside once. A sync that fails after the rename counts: the save stands.
TEST_F(PlayersFolder, AFailedSyncBeforeTheRenameStopsTheRecoveryOnlyThere) {
  List three;
  fAddThree(three);
  const std::string cut =
      three.fSerialize().substr(0, 1 + 4 + 3 + 4 + fRecord(*three.fFind(L"Ann")).size() + 10);
  fWrite(fMain(), cut);
  {
    const sRecordedSteps recorded({1});
    List run;
    ASSERT_TRUE(run.fLoad(fFolder()));
    EXPECT_EQ(run.fGetNames(), std::vector<std::wstring>{L"Ann"});
    EXPECT_TRUE(run.fIsRecoveryUnsaved());
    EXPECT_EQ(run.fGetSaveError(), EIO);
    EXPECT_EQ(gSteps.back(), "sync-folder .");  // nothing after the failed sync
  }
  EXPECT_EQ(fRead(fMain()), cut);
  EXPECT_TRUE(fTemporaries().empty());
  ASSERT_EQ(fDamaged().size(), 1u);
  const fs::path aside = fDamaged()[0];

  const sRecordedSteps recorded({2});
  const std::unique_ptr<List> next = fLoaded();
  EXPECT_EQ(next->fGetNames(), std::vector<std::wstring>{L"Ann"});
  EXPECT_FALSE(next->fIsRecoveryUnsaved());
  EXPECT_EQ(fNamesIn(fMain()), std::vector<std::wstring>{L"Ann"});
  EXPECT_EQ(fDamaged(), std::vector<fs::path>{aside});
  EXPECT_EQ(fRead(aside.string()), cut);
}

// Without hard links a damaged file is copied aside, and whichever of the
// folder's syncs fails, what the save says is what the disk holds: a sync
// that fails before the rename over the file stops the save and leaves no
// copy (the file stays the players file, and the next save keeps one copy);
// one that fails after it counts, and the copy is kept and named.
TEST_F(PlayersFolder, WithoutHardLinksWhatTheSaveSaysOfTheCopyAsideIsWhatTheDiskHolds) {
  List three;
  fAddThree(three);
  const std::string cut = three.fSerialize().substr(0, 30);
  const struct Case {
    int failingFolderSync;
    bool saved;
  } cases[] = {{1, false}, {2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failingFolderSync);
    fEmpty();
    fWrite(fMain(), cut);
    List list;
    list.fAdd(fPlayer(L"Ann"));
    testing::internal::CaptureStderr();
    bool saved = false;
    {
      const sRecordedSteps recorded({c.failingFolderSync}, true);
      saved = list.fSave(fFolder());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(saved, c.saved);
    if (c.saved) {
      ASSERT_EQ(fDamaged().size(), 1u);
      EXPECT_EQ(fRead(fDamaged()[0].string()), cut);
      EXPECT_NE(said.find("was damaged; kept as " + fDamaged()[0].string() + "\n"), std::string::npos)
          << said;
    } else {
      EXPECT_TRUE(fDamaged().empty());
      EXPECT_EQ(fRead(fMain()), cut);
      EXPECT_NE(said.find("; it stays as it is, not saved over\n"), std::string::npos) << said;
    }
    {
      const sRecordedSteps recorded({}, true);
      EXPECT_TRUE(list.fSave(fFolder()));
    }
    ASSERT_EQ(fDamaged().size(), 1u);
    EXPECT_EQ(fRead(fDamaged()[0].string()), cut);
    EXPECT_EQ(fNamesIn(fMain()), std::vector<std::wstring>{L"Ann"});
  }
}

// A damaged file that a stopped recovery already linked aside is not kept
// a second time by the next one, whatever its name's time.
TEST_F(PlayersFolder, ADamagedFileAlreadyLinkedAsideIsNotKeptTwice) {
  const std::string cut =
      std::string(1, '\0') + fCount(2) + fRecord(*std::unique_ptr<gPlayer>(fPlayer(L"Ann")));
  fWrite(fMain(), cut);
  const std::string aside = fFolder() + "players.save.damaged-20200101-000000";
  fs::create_hard_link(fMain(), aside);
  const std::unique_ptr<List> list = fLoaded();
  EXPECT_EQ(list->fGetNames(), std::vector<std::wstring>{L"Ann"});
  EXPECT_EQ(list->fGetLostPlayersFile(), aside);
  EXPECT_EQ(fDamaged(), std::vector<fs::path>{aside});
  EXPECT_EQ(fRead(aside), cut);
  EXPECT_EQ(fNamesIn(fMain()), std::vector<std::wstring>{L"Ann"});
}

namespace {

// A file system without hard links whose copy of a damaged file fails: every
// link fails, and so does the copy made after it, at the step of the chosen
// kind that follows the failed link. The process stops at the chosen step
// after the copy's first failure (0: never).
MRV::eFileStep gCopyFailsAt = MRV::eFileStep::SYNC_FILE;
int gCopyFailsWith = 0;
int gStopAtStepAfterCopy = 0;
bool gLinkFailed = false;
int gStepsAfterCopy = -1;  // -1 until the copy has failed

int fWithoutLinksOrRoom(MRV::eFileStep step, const std::string&) {
  if (gStepsAfterCopy >= 0 && ++gStepsAfterCopy == gStopAtStepAfterCopy) fStopHere();
  if (step == MRV::eFileStep::LINK) {
    gLinkFailed = true;
    return EPERM;
  }
  if (!gLinkFailed || step != gCopyFailsAt) return 0;
  gLinkFailed = false;
  if (gStepsAfterCopy < 0) gStepsAfterCopy = 0;
  return gCopyFailsWith;
}

}  // namespace

// A damaged file that can be neither linked aside (a file system without
// hard links) nor copied aside (its copy cannot be written, or its new name
// not put on the disk) stays "players.save" as it is: the players read from
// it are used in the run, but neither the recovery nor a later save goes
// over it, and that is what the run tells. Killed at any step after the
// failed copy, or ending right after its load, the run leaves the damaged
// file where the next start reads its players again.
TEST_F(PlayersFolder, ADamagedFileThatCanBeNeitherLinkedNorCopiedStaysThePlayersFile) {
  List three;
  fAddThree(three);
  const std::string cut =
      three.fSerialize().substr(0, 1 + 4 + 3 + 4 + fRecord(*three.fFind(L"Ann")).size() + 10);
  const std::string said = mRoot.string() + "-stderr.txt";
  const std::string report = mRoot.string() + "-report.txt";
  const struct Case {
    const char* what;
    MRV::eFileStep failing;
    int error;
  } cases[] = {
      {"the copy cannot be written: a full disk", MRV::eFileStep::SYNC_FILE, ENOSPC},
      {"the copy's new name cannot be put on the disk", MRV::eFileStep::SYNC_FOLDER, EIO},
  };
  constexpr int kRanToItsEnd = 7;
  for (const Case& c : cases) {
    int status = 0;
    for (int stopAt = 1; stopAt <= 6; ++stopAt) {
      const std::string where = std::string(c.what) + ", stopped at step " + std::to_string(stopAt);
      fEmpty();
      fWrite(fMain(), cut);
      status = fInChild(true, [&] {
        fSendStandardErrorTo(said);
        gCopyFailsAt = c.failing;
        gCopyFailsWith = c.error;
        gStopAtStepAfterCopy = stopAt;
        MRV::fSetFileStepHook(fWithoutLinksOrRoom);
        List run;
        run.fLoad(fFolder());
        gStopAtStepAfterCopy = 0;
        const int recovery = run.fGetSaveError();
        const bool laterSave = run.fSave(fFolder());
        const bool ann = run.fGetNames() == std::vector<std::wstring>{L"Ann"};
        std::ofstream(report) << ann << ' ' << run.fIsRecoveryUnsaved() << ' ' << recovery << ' '
                              << run.fGetLostPlayersFile() << ' ' << laterSave << ' ' << run.fGetSaveError();
        return kRanToItsEnd;
      });
      EXPECT_EQ(fRead(fMain()), cut) << where;
      if (WIFEXITED(status)) break;
      ASSERT_TRUE(WIFSIGNALED(status)) << where;
      const std::unique_ptr<List> next = fLoaded();
      EXPECT_EQ(next->fGetNames(), std::vector<std::wstring>{L"Ann"}) << where;
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kRanToItsEnd) << c.what;
    EXPECT_TRUE(fDamaged().empty()) << c.what;
    EXPECT_TRUE(fTemporaries().empty()) << c.what;
    const std::string error = std::to_string(c.error);
    EXPECT_EQ(fRead(report), "1 1 " + error + " " + fMain() + " 0 " + error) << c.what;
    const std::string message = fRead(said);
    EXPECT_NE(message.find("cannot keep the damaged file " + fMain() + " aside as " + fFolder() +
                           "players.save.damaged-"),
              std::string::npos)
        << c.what << ": " << message;
    EXPECT_NE(message.find(std::string(std::strerror(c.error)) + "; it stays as it is, not saved over\n"),
              std::string::npos)
        << c.what << ": " << message;
    EXPECT_EQ(message.find("moved to"), std::string::npos) << c.what << ": " << message;
    fs::remove(said);
    fs::remove(report);

    const std::unique_ptr<List> next = fLoaded();
    EXPECT_EQ(next->fGetNames(), std::vector<std::wstring>{L"Ann"}) << c.what;
    EXPECT_EQ(fNamesIn(fMain()), std::vector<std::wstring>{L"Ann"}) << c.what;
    ASSERT_EQ(fDamaged().size(), 1u) << c.what;
    EXPECT_EQ(fRead(fDamaged()[0].string()), cut) << c.what;
  }
}

// Saves go only to a folder this process holds, named as it was held: any
// other folder, the held one spelled another way or reached through a link
// included, fails at once, says why and is left as it was.
TEST_F(PlayersFolder, ASaveToAFolderNotHeldFailsAtOnceAndSaysWhy) {
  const std::string other = fFolder() + "other/";
  fs::create_directory(other);
  fs::create_directory_symlink(mRoot, fFolder() + "link");
  for (const std::string& folder : {other, mRoot.string() + "//", fFolder() + "link/"}) {
    List list;
    list.fAdd(fPlayer(L"Ann"));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(list.fSave(folder)) << folder;
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        "players file: cannot save " + folder + "players.save: the folder is not one this game holds\n");
    EXPECT_EQ(list.fGetSaveError(), G_PLAYERS_FILE::kFolderNotHeld) << folder;
  }
  EXPECT_TRUE(fs::is_empty(other));
  EXPECT_FALSE(fs::exists(fMain()));
}

// A judge that throws (a players file too damaged to parse in memory) ends
// the save there: the exception reaches the caller, the old file is as it
// was, nothing of the save remains, and the next save goes through.
TEST_F(PlayersFolder, AJudgeThatThrowsLeavesTheFolderAsItWasAndFreeToSave) {
  List list;
  list.fAdd(fPlayer(L"Ann"));
  ASSERT_TRUE(list.fSave(fFolder()));
  const std::string before = fRead(fMain());
  const G_PLAYERS_FILE::MT_JUDGE throws = [](const std::string&, const std::string&) -> G_PLAYERS_FILE::eOld {
    throw std::bad_alloc();
  };
  EXPECT_THROW(G_PLAYERS_FILE::fReplace(fFolder(), "new bytes", throws), std::bad_alloc);
  EXPECT_EQ(fRead(fMain()), before);
  EXPECT_TRUE(fTemporaries().empty());
  list.fAdd(fPlayer(L"Bob"));
  EXPECT_TRUE(list.fSave(fFolder()));
  EXPECT_EQ(fNamesIn(fMain()), (std::vector<std::wstring>{L"Ann", L"Bob"}));
}

namespace {

// The folder the hook removes at the first file step it sees.
std::string gRemovedAtTheFirstStep;

int fRemoveTheFolder(MRV::eFileStep, const std::string&) {
  fs::remove_all(gRemovedAtTheFirstStep);
  MRV::fSetFileStepHook(nullptr);
  return 0;
}

}  // namespace

// The held folder removed while the game runs (or moved to another disk,
// which leaves it no name either), between two saves or in the middle of
// one, is taken as the player's wish: that save and every later one report
// the folder removed, stderr says it once, no file step is taken there
// again, and nothing is made at its old path.
TEST_F(PlayersFolder, AFolderRemovedWhileHeldIsSavedToNoMore) {
  const struct Case {
    const char* what;
    bool inASave;
  } cases[] = {
      {"between two saves", false},
      {"in the middle of a save", true},
  };
  for (const Case& c : cases) {
    const std::string folder = fFolder() + (c.inASave ? "in-a-save/" : "between-saves/");
    ASSERT_EQ(G_PLAYERS_FILE::fHoldFolder(folder), G_PLAYERS_FILE::HOLD_HELD) << c.what;
    List list;
    list.fAdd(fPlayer(L"Ann"));
    ASSERT_TRUE(list.fSave(folder)) << c.what;
    if (c.inASave) {
      gRemovedAtTheFirstStep = folder;
      MRV::fSetFileStepHook(fRemoveTheFolder);
    } else {
      fs::remove_all(folder);
    }

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(list.fSave(folder)) << c.what;
    MRV::fSetFileStepHook(nullptr);
    EXPECT_EQ(list.fGetSaveError(), G_PLAYERS_FILE::kFolderRemoved) << c.what;
    {
      const sRecordedSteps recorded;
      EXPECT_EQ(G_PLAYERS_FILE::fReplaceFileOf(folder, "game.xml", "<game/>"), G_PLAYERS_FILE::kFolderRemoved)
          << c.what;
      EXPECT_FALSE(list.fSave(folder)) << c.what;
      EXPECT_EQ(list.fGetSaveError(), G_PLAYERS_FILE::kFolderRemoved) << c.what;
      EXPECT_EQ(gSteps, std::vector<std::string>{}) << c.what;
    }
    // Nothing at all is tried in the removed folder, not even opening a file
    // there: a child that opens anything is ended by the system.
    constexpr int kNoFilter = 2;
    const int status = fInChild(false, [&] {
      if (kAuditArch == 0 || fFilterSystemCall(SYS_openat, SECCOMP_RET_KILL_PROCESS) != 0) return kNoFilter;
      const bool refused =
          !list.fSave(folder) && list.fGetSaveError() == G_PLAYERS_FILE::kFolderRemoved &&
          G_PLAYERS_FILE::fReplaceFileOf(folder, "game.xml", "<game/>") == G_PLAYERS_FILE::kFolderRemoved;
      return refused ? 0 : 1;
    });
    EXPECT_FALSE(WIFSIGNALED(status)) << c.what << ": the removed folder was opened again";
    if (WIFEXITED(status) && WEXITSTATUS(status) != kNoFilter) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << c.what;
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "players file: the folder " + folder +
                        " was removed (or moved to another disk): nothing more is saved in this run\n")
        << c.what;
    EXPECT_FALSE(fs::exists(folder)) << c.what;
  }
}

// What a load could not take back from a damaged file is told: the path of
// the damaged file when it held players that neither it nor the backup gave
// back, how many players that is when the file's count tells it, and whether
// the players recovered could not be written back.
TEST_F(PlayersFolder, PlayersTheRecoveryCouldNotTakeBackAreTold) {
  List three;
  fAddThree(three);
  List one;
  one.fAdd(fPlayer(L"Ann"));
  const std::string bytes = three.fSerialize();
  const std::string header = "\x01" + fCount(3) + "Ann" + fCount(3);
  const std::string ann = fRecord(*three.fFind(L"Ann"));
  const std::string insideBob = bytes.substr(0, header.size() + ann.size() + 10);
  const std::string noCountCanHold = std::string(1, '\0') + fCount(0xFFFFFFFFu) + ann;
  const struct Case {
    const char* what;
    std::string main;    // "" missing, "/" a folder
    std::string backup;  // "" none
    bool lost;
    std::uint32_t count;  // as told: 0 when the file does not tell it
    bool full;            // no file of the loading process may grow
  } cases[] = {
      {"cut inside the second player, no backup", insideBob, "", true, 2, false},
      {"cut inside the second player, a backup of all three", insideBob, bytes, false, 0, false},
      {"cut inside the second player, a backup of the first", insideBob, one.fSerialize(), true, 2, false},
      {"bytes after the last player", bytes + "junk", "", false, 0, false},
      {"missing beside a backup", "", bytes, false, 0, false},
      {"a folder of that name", "/", "", true, 0, false},
      {"a count no players file can hold", noCountCanHold, "", true, 0, false},
      {"cut, its players not written back", insideBob, "", true, 2, true},
  };
  for (const Case& c : cases) {
    fEmpty();
    if (c.main == "/") {
      fs::create_directory(fMain());
    } else if (!c.main.empty()) {
      fWrite(fMain(), c.main);
    }
    if (!c.backup.empty()) fWrite(fBackup(), c.backup);
    const std::string report = mRoot.string() + "-report.txt";
    const int status = fInChild(false, [&] {
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      if (c.full) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit full{8, limit.rlim_max};
        if (setrlimit(RLIMIT_FSIZE, &full) != 0) return 2;
      }
      List run;
      run.fLoad(fFolder());
      const std::string told = run.fGetLostPlayersFile() + "\n" +
                               (run.fIsRecoveryUnsaved() ? "unsaved" : "saved") + "\n" +
                               std::to_string(run.fGetLostPlayerCount());
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
      std::ofstream(report) << told;
      return 0;
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
    const std::string told = fRead(report);
    fs::remove(report);
    const std::string lostFile = told.substr(0, told.find('\n'));
    const std::vector<fs::path> damaged = fDamaged();
    if (!c.lost) {
      EXPECT_EQ(lostFile, "") << c.what;
    } else if (c.full) {
      EXPECT_EQ(lostFile, fMain()) << c.what;  // not kept aside: it is still there
      EXPECT_TRUE(damaged.empty()) << c.what;
    } else {
      ASSERT_EQ(damaged.size(), 1u) << c.what;
      EXPECT_EQ(lostFile, damaged[0].string()) << c.what;
    }
    EXPECT_EQ(told.substr(told.find('\n') + 1),
              std::string(c.full ? "unsaved" : "saved") + "\n" + std::to_string(c.count))
        << c.what;
  }
}

namespace {

long long fNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One save of a copy of the game, as its log line records it.
struct sSave {
  bool ok = false;
  long long began = 0;
  long long ended = 0;
  std::string read;  // the one player a load right after it found, "?" for none
};

// A copy of the game (or a thread of one) saving a list of one player, named
// the copy's letter and the save's number, again and again; after each save
// it loads the file. Logs "name ok began ended read" lines.
void fSaveInTurns(const std::string& folder, char copy, int saves, std::ostream& out) {
  for (int n = 0; n < saves; ++n) {
    const std::string name = copy + std::to_string(n);
    List list;
    list.fAdd(fPlayer(pugi::as_wide(name)));
    const long long began = fNanoseconds();
    const bool ok = list.fSave(folder);
    const long long ended = fNanoseconds();
    std::string bytes;
    G_PLAYERS_FILE::fRead(G_PLAYERS_FILE::fMainPath(folder), bytes);
    const List::sImage image = List::fParse(bytes);
    const bool one = image.whole && image.players.size() == 1;
    out << name << ' ' << ok << ' ' << began << ' ' << ended << ' '
        << (one ? image.players[0]->fGetNameUtf8() : std::string("?")) << '\n';
  }
}

std::map<std::string, sSave> fReadLog(std::istream& in) {
  std::map<std::string, sSave> saves;
  std::string name;
  sSave save;
  while (in >> name >> save.ok >> save.began >> save.ended >> save.read) saves[name] = save;
  return saves;
}

// Whether every save that reports success is what a load right after it
// read, unless a successful save of the other copy, ended after it began,
// had replaced it (each failure is named).
void fExpectOnlyLandedSavesReported(const std::map<std::string, sSave>& all) {
  for (const auto& [name, save] : all) {
    if (!save.ok || save.read == name) continue;
    const auto later = all.find(save.read);
    EXPECT_TRUE(later != all.end() && later->first[0] != name[0] && later->second.ok &&
                later->second.ended > save.began)
        << name << " reported saved, yet the file held " << save.read;
  }
}

}  // namespace

// Two copies of the game started on one folder at once: one holds it and
// every save of its lands; the other is told the folder is taken, and each
// of its saves fails, says so and leaves the file alone.
TEST_F(PlayersFolder, TwoCopiesStartedOnOneFolderAtOnceLeaveItToTheOneThatHoldsIt) {
  constexpr int kSaves = 120;
  const std::string folder = fFolder() + "shared/";
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  const std::string logs[2] = {mRoot.parent_path() / (mRoot.filename().string() + "-A.log"),
                               mRoot.parent_path() / (mRoot.filename().string() + "-B.log")};
  pid_t children[2];
  for (int copy = 0; copy < 2; ++copy) {
    children[copy] = fork();
    if (children[copy] == 0) {
      ::close(start[1]);
      char go = 0;
      (void)!::read(start[0], &go, 1);
      const bool holds = G_PLAYERS_FILE::fHoldFolder(folder) == G_PLAYERS_FILE::HOLD_HELD;
      {
        std::ofstream out(logs[copy]);
        fSaveInTurns(folder, static_cast<char>('A' + copy), kSaves, out);
      }
      _exit(holds ? 10 : 11);
    }
  }
  ::close(start[0]);
  ::close(start[1]);  // both copies begin together
  int holders = 0;
  char holder = 0;
  for (int copy = 0; copy < 2; ++copy) {
    int status = 0;
    ASSERT_EQ(waitpid(children[copy], &status, 0), children[copy]);
    ASSERT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 10 || WEXITSTATUS(status) == 11));
    if (WEXITSTATUS(status) == 10) {
      ++holders;
      holder = static_cast<char>('A' + copy);
    }
  }
  ASSERT_EQ(holders, 1);
  std::map<std::string, sSave> all;
  for (const std::string& log : logs) {
    std::ifstream in(log);
    const std::map<std::string, sSave> saves = fReadLog(in);
    EXPECT_EQ(saves.size(), static_cast<std::size_t>(kSaves)) << log;
    all.insert(saves.begin(), saves.end());
    fs::remove(log);
  }
  for (const auto& [name, save] : all) {
    EXPECT_EQ(save.ok, name[0] == holder) << name;
    if (name[0] == holder) {
      EXPECT_EQ(save.read, name) << name;
    }
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// Two threads of the process that holds the folder saving at once (the
// loading thread's recovery and the main thread's saves may meet): every
// save lands whole, and each reports the truth.
TEST_F(PlayersFolder, TwoThreadsSavingAtOnceInTheHeldFolderAllLand) {
  constexpr int kSaves = 200;
  std::stringstream logs[2];
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int copy = 0; copy < 2; ++copy) {
    threads.emplace_back([&, copy] {
      while (!go) std::this_thread::yield();
      fSaveInTurns(fFolder(), static_cast<char>('A' + copy), kSaves, logs[copy]);
    });
  }
  go = true;
  for (std::thread& thread : threads) thread.join();
  std::map<std::string, sSave> all;
  for (std::stringstream& log : logs) {
    const std::map<std::string, sSave> saves = fReadLog(log);
    EXPECT_EQ(saves.size(), static_cast<std::size_t>(kSaves));
    all.insert(saves.begin(), saves.end());
  }
  int failed = 0;
  for (const auto& [name, save] : all) failed += save.ok ? 0 : 1;
  EXPECT_EQ(failed, 0);
  fExpectOnlyLandedSavesReported(all);
  EXPECT_TRUE(fTemporaries().empty());
  EXPECT_EQ(fNamesIn(fMain()).size(), 1u);
}
