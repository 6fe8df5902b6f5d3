#include "framework/G_PLAYERS_FILE.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <utility>

#include "engine/platform/MS_HELPERS_TIED.h"
#include "engine/platform/MS_OWNED_FD.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MR_FILE_REPLACE.h"

namespace MRV_GF {

namespace {

void fReport(const char* what, const std::string& path, int error) {
  std::fprintf(stderr, "players file: %s %s: %s\n", what, path.c_str(),
               G_PLAYERS_FILE::fDescribeError(error).c_str());
}

const std::string kMainName = G_PLAYERS_FILE::kFileName;
const std::string kBackupName = kMainName + ".bak";
const std::string kRunningName = "running.lock";
// Every save's temporary file is this followed by a unique suffix.
const std::string kTemporaryPrefix = MRV::fReplacePrefix(kMainName);
constexpr const char* kDamagedInfix = ".damaged-";

// A folder this process holds, or found read-only: the answer fHoldFolder
// gave, the folder opened as a directory (none when it could not be opened),
// through which every file step goes, and its "running.lock" while locked.
struct sHeldFolder {
  G_PLAYERS_FILE::eHold answer = G_PLAYERS_FILE::HOLD_READ_ONLY;
  MRV::MS_OWNED_FD folder;
  MRV::MS_OWNED_FD running;
  // Its removal has been said (under the save guard).
  bool toldRemoved = false;
};

// Kept until the process ends, so their descriptors stay valid once looked up.
std::mutex sHeldGuard;
std::map<std::string, sHeldFolder> sHeld;

// The entry of a folder this process holds (or found read-only), else null.
sHeldFolder* fFindHeld(const std::string& folder) {
  const std::lock_guard<std::mutex> lock(sHeldGuard);
  const auto found = sHeld.find(folder);
  return found == sHeld.end() ? nullptr : &found->second;
}

// The folder's descriptor when this process holds it, else -1.
int fHeldFolder(const std::string& folder) {
  const sHeldFolder* held = fFindHeld(folder);
  return held == nullptr ? -1 : held->folder.fGet();
}

// A folder removed keeps its descriptor, with no name left to it.
bool fIsRemoved(int dir) {
  struct stat status {};
  return dir >= 0 && ::fstat(dir, &status) == 0 && status.st_nlink == 0;
}

// One save at a time in this process: the loading thread's recovery and the
// main thread's saves go one after the other.
std::mutex sSaveGuard;

// The step's result, run in the held folder, or what kept it from running:
// the folder is not held, or was found read-only and could not be opened. A
// folder found removed is said once, and nothing more is tried in it.
template <class F>
int fInHeldFolder(const std::string& folder, F step) {
  const std::lock_guard<std::mutex> saving(sSaveGuard);
  sHeldFolder* held = fFindHeld(folder);
  if (held == nullptr) return G_PLAYERS_FILE::kFolderNotHeld;
  const int dir = held->folder.fGet();
  if (dir < 0) return EACCES;
  int error = fIsRemoved(dir) ? G_PLAYERS_FILE::kFolderRemoved : step(dir);
  // A step that failed as the folder went (no temporary file can be made in
  // it any more) failed for that reason.
  if (error != 0 && fIsRemoved(dir)) error = G_PLAYERS_FILE::kFolderRemoved;
  if (error == G_PLAYERS_FILE::kFolderRemoved && !held->toldRemoved) {
    held->toldRemoved = true;
    std::fprintf(stderr,
                 "players file: the folder %s was removed (or moved to another disk): nothing more is saved "
                 "in this run\n",
                 folder.c_str());
  }
  return error;
}

// Every missing folder along the path, private to the user.
bool fMakeFolder(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1)) {
    const std::string prefix = folder.substr(0, slash);
    if (MRV::G_FILE_SYSTEM::fGetPathKind(prefix) != 0) continue;
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      fReport("cannot create", prefix, errno);
      return false;
    }
  }
  return MRV::G_FILE_SYSTEM::fGetPathKind(folder) == 2;
}

// What a read's result (0 or the error) means for a players file; a file
// there that cannot be read is said.
G_PLAYERS_FILE::eRead fReadAnswer(int error, const std::string& path) {
  if (error == 0) return G_PLAYERS_FILE::READ_WHOLE;
  if (error == ENOENT) return G_PLAYERS_FILE::READ_MISSING;
  std::fprintf(stderr, "players file: cannot read %s: %s\n", path.c_str(),
               MRV::G_FILE_SYSTEM::fDescribeReadError(error).c_str());
  return G_PLAYERS_FILE::READ_FAILED;
}

G_PLAYERS_FILE::eRead fReadIn(int dir, const std::string& folder, const std::string& name,
                              std::string& bytes) {
  return fReadAnswer(MRV::G_FILE_SYSTEM::fReadRegularFileIn(dir, name, G_PLAYERS_FILE::kMaxSize, bytes),
                     folder + name);
}

// A players file of the folder, read as G_PLAYERS_FILE::fReadFileOf reads.
G_PLAYERS_FILE::eRead fReadOfFolder(const std::string& folder, const std::string& name, std::string& bytes) {
  return fReadAnswer(G_PLAYERS_FILE::fReadFileOf(folder, name, G_PLAYERS_FILE::kMaxSize, bytes),
                     folder + name);
}

void fRemoveStartingWith(int dir, const std::string& prefix) {
  MRV::fForEachName(dir, [dir, &prefix](const std::string& name) {
    if (name.rfind(prefix, 0) == 0) ::unlinkat(dir, name.c_str(), 0);
    return true;
  });
}

// Temporary files left by a save that was killed before its rename (under
// the older fixed name too). Only the holder of the folder's lock writes one,
// so with the lock held every one found is stale.
void fRemoveStaleTemporaries(int dir) {
  ::unlinkat(dir, (kMainName + ".tmp").c_str(), 0);
  fRemoveStartingWith(dir, kTemporaryPrefix);
}

// The file a save replaces, as it is now, becomes "players.save.bak",
// swapped in by a rename so an older backup stays until the new one is
// complete; file systems without hard links get a copy. A backup that
// cannot be kept is said, and the save goes on.
void fKeepBackup(int dir, const std::string& folder, const std::string& bytes) {
  const std::string next = kBackupName + ".tmp";
  ::unlinkat(dir, next.c_str(), 0);
  int error = MRV::fLinkIn(dir, kMainName, next);
  if (error == 0) {
    error = MRV::fRenameIn(dir, next, kBackupName);
    // Left by a failed rename, and by one between two names of one file,
    // which changes nothing: the backup already was the file replaced (a
    // save was killed between this swap and its own rename).
    ::unlinkat(dir, next.c_str(), 0);
  } else {
    error =
        MRV::fReplaceIn({dir, folder, kBackupName, kTemporaryPrefix, MRV::eFolderSync::BEST_EFFORT}, bytes);
  }
  if (error != 0) fReport("cannot keep a backup as", folder + kBackupName, error);
}

bool fExists(int dir, const std::string& name) {
  struct stat status {};
  return ::fstatat(dir, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string fDamagedName(int dir) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = kMainName + kDamagedInfix + stamp;
  std::string name = base;
  for (int n = 2; fExists(dir, name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// A copy of the file's bytes under the name, made as a save's file is and on
// the disk before it counts; 0 or the error, and then no copy remains.
int fCopyAside(int dir, const std::string& folder, const std::string& aside) {
  std::string bytes;
  int error = MRV::G_FILE_SYSTEM::fReadRegularFileIn(dir, kMainName, G_PLAYERS_FILE::kMaxSize, bytes);
  if (error != 0) return error;
  error = MRV::fReplaceIn({dir, folder, aside, kTemporaryPrefix, MRV::eFolderSync::REQUIRED}, bytes);
  // Renamed in, yet its name not on the disk: "players.save" stays the one copy.
  if (error != 0) ::unlinkat(dir, aside.c_str(), 0);
  return error;
}

// Whether "players.save" is already linked under a damaged name, by a
// save that was stopped before it could replace the file; that name in `aside`.
bool fIsKeptAside(int dir, std::string& aside) {
  struct stat main {};
  if (::fstatat(dir, kMainName.c_str(), &main, AT_SYMLINK_NOFOLLOW) != 0 || main.st_nlink < 2) return false;
  const std::string prefix = kMainName + kDamagedInfix;
  bool found = false;
  MRV::fForEachName(dir, [&](const std::string& name) {
    struct stat other {};
    found = name.rfind(prefix, 0) == 0 && ::fstatat(dir, name.c_str(), &other, AT_SYMLINK_NOFOLLOW) == 0 &&
            other.st_dev == main.st_dev && other.st_ino == main.st_ino;
    if (found) aside = name;
    return !found;
  });
  return found;
}

bool fIsRegularFile(int dir, const std::string& name) {
  struct stat status {};
  return ::fstatat(dir, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
}

// How the damaged file came to have its new name, which decides what is
// left to do before the save may replace it.
enum class eAside {
  LINKED,  // a second name of the file: the folder's names must go on the disk
  COPIED,  // a copy of its own, its name on the disk already (fCopyAside)
  MOVED,   // not a regular file: moved, and nothing is replaced
};

// Gives the damaged "players.save" the new name as well: a hard link, or a
// copy where links cannot be made. What is not a regular file (a folder of
// that name) holds no players and can be neither: it is moved. A regular
// file is never moved: until the save's rename the folder would have no
// "players.save", and a crash there would lose the players the save brings
// back. 0 or the error; how it was done in `how`.
int fGiveDamagedName(int dir, const std::string& folder, const std::string& aside, eAside& how) {
  how = eAside::LINKED;
  if (MRV::fLinkIn(dir, kMainName, aside) == 0) return 0;
  how = fIsRegularFile(dir, kMainName) ? eAside::COPIED : eAside::MOVED;
  if (how == eAside::COPIED) return fCopyAside(dir, folder, aside);
  return MRV::fRenameIn(dir, kMainName, aside);
}

// Puts the damaged file's new name on the disk, as `how` it was given needs:
// a copy's is there already, and once the thing is moved the rename replaces
// nothing, so a failed sync only is said.
int fSyncDamagedName(int dir, const std::string& folder, eAside how) {
  if (how == eAside::COPIED) return 0;
  return MRV::fSyncFolder(dir, folder,
                          how == eAside::MOVED ? MRV::eFolderSync::BEST_EFFORT : MRV::eFolderSync::REQUIRED);
}

// Keeps the folder's "players.save" as "players.save.damaged-YYYYMMDD-HHMMSS"
// (local time; a number is appended when that name is taken), by
// fGiveDamagedName. A file already linked under such a name is not kept
// twice. The new name must be on the disk before the save replaces
// "players.save", which holds the only other copy of the bytes: when the
// folder cannot be synced the save stops there. When the file cannot be
// kept aside it stays as it is and the save stops, so no save goes over it
// and the next start recovers again. A copy that could not be put on the
// disk is not left behind, so the next save makes the one copy; a link is,
// and the next save keeps the file under it. 0 with the name kept in
// `aside`, or the error.
int fSetAside(int dir, const std::string& folder, std::string& aside) {
  eAside how = eAside::LINKED;
  int error = 0;
  if (!fIsKeptAside(dir, aside)) {
    aside = fDamagedName(dir);
    error = fGiveDamagedName(dir, folder, aside, how);
  }
  if (error == 0) error = fSyncDamagedName(dir, folder, how);
  if (error != 0) {
    std::fprintf(stderr,
                 "players file: cannot keep the damaged file %s%s aside as %s%s: %s; it stays as it is, not "
                 "saved over\n",
                 folder.c_str(), kMainName.c_str(), folder.c_str(), aside.c_str(),
                 G_PLAYERS_FILE::fDescribeError(error).c_str());
    return error;
  }
  std::fprintf(stderr, "players file: %s%s was damaged; %s %s%s\n", folder.c_str(), kMainName.c_str(),
               how == eAside::MOVED ? "moved to" : "kept as", folder.c_str(), aside.c_str());
  return 0;
}

// Does with the file about to be replaced what the judge says; a file that
// cannot be read is damaged, and where it is kept goes to `keptAside`. The
// error when a damaged file could not be kept aside: the save must then not
// go over it.
int fSettleOldFile(int dir, const std::string& folder, const G_PLAYERS_FILE::MT_JUDGE& judge,
                   std::string& keptAside) {
  std::string old;
  const G_PLAYERS_FILE::eRead read = fReadIn(dir, folder, kMainName, old);
  if (read == G_PLAYERS_FILE::READ_MISSING) return 0;
  G_PLAYERS_FILE::eOld fate = G_PLAYERS_FILE::OLD_SET_ASIDE;
  if (read == G_PLAYERS_FILE::READ_WHOLE) {
    std::string backup;
    if (fReadIn(dir, folder, kBackupName, backup) != G_PLAYERS_FILE::READ_WHOLE) backup.clear();
    fate = judge(old, backup);
  }
  if (fate == G_PLAYERS_FILE::OLD_TO_BACKUP) fKeepBackup(dir, folder, old);
  if (fate != G_PLAYERS_FILE::OLD_SET_ASIDE) return 0;
  std::string aside;
  const int error = fSetAside(dir, folder, aside);
  if (error == 0) keptAside = folder + aside;
  return error;
}

// The rename is the moment the save counts: before it the old file is whole
// in place, after it the new one.
int fSaveIn(int dir, const std::string& folder, const std::string& bytes,
            const G_PLAYERS_FILE::MT_JUDGE& judge, std::string& keptAside) {
  fRemoveStaleTemporaries(dir);
  return MRV::fReplaceIn({dir, folder, kMainName, kTemporaryPrefix, MRV::eFolderSync::BEST_EFFORT}, bytes,
                         [&] { return fSettleOldFile(dir, folder, judge, keptAside); });
}

// fReplaceFileOf in the held folder.
int fReplaceOtherIn(int dir, const std::string& folder, const std::string& name, const std::string& bytes) {
  struct stat status {};
  if (::fstatat(dir, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(status.st_mode) &&
      !S_ISLNK(status.st_mode)) {
    return EINVAL;
  }
  const std::string prefix = MRV::fReplacePrefix(name);
  fRemoveStartingWith(dir, prefix);
  return MRV::fReplaceIn({dir, folder, name, prefix, MRV::eFolderSync::BEST_EFFORT}, bytes);
}

// Locks the open file without waiting: HOLD_HELD, or HOLD_TAKEN when another
// process holds it.
G_PLAYERS_FILE::eHold fLockOpenFile(int fd, const std::string& path) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return G_PLAYERS_FILE::HOLD_HELD;
  const int error = errno;
  if (error == EWOULDBLOCK) return G_PLAYERS_FILE::HOLD_TAKEN;
  fReport("cannot lock", path, error);
  return G_PLAYERS_FILE::HOLD_UNAVAILABLE;
}

// Whatever else has the name (a link, a pipe, an empty folder) goes, so a
// regular file of the game's own can be made there.
void fMakeRoomForRegularFile(int dir, const std::string& name, const std::string& path) {
  struct stat status {};
  if (::fstatat(dir, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(status.st_mode)) return;
  if (::unlinkat(dir, name.c_str(), S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0) != 0)
    fReport("cannot replace what is not a regular file:", path, errno);
}

// The folder's "running.lock", opened without following a link; a lock file
// that cannot be opened for writing (a read-only folder or disk) is still
// opened read-only, which is enough to lock it. None when it cannot be opened.
MRV::MS_OWNED_FD fOpenRunningFile(int dir, const std::string& path) {
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  MRV::MS_OWNED_FD fd(::openat(dir, kRunningName.c_str(), O_RDWR | O_CREAT | flags, 0600));
  const int error = errno;
  if (!fd) fd.fReset(::openat(dir, kRunningName.c_str(), O_RDONLY | flags));
  if (!fd) fReport("cannot lock", path, error);
  return fd;
}

// The folder's "running.lock", a regular file, locked and kept in `kept`
// for the process's life; when `replace` (only the holder of the folder's
// own lock may, so two copies never replace each other's), anything else of
// that name is replaced first.
G_PLAYERS_FILE::eHold fLockRunningFile(int dir, const std::string& folder, bool replace,
                                       MRV::MS_OWNED_FD& kept) {
  const std::string path = G_PLAYERS_FILE::fRunningLockPath(folder);
  if (replace) fMakeRoomForRegularFile(dir, kRunningName, path);
  MRV::MS_OWNED_FD fd = fOpenRunningFile(dir, path);
  if (!fd) return G_PLAYERS_FILE::HOLD_UNAVAILABLE;
  struct stat status {};
  if (::fstat(fd.fGet(), &status) != 0 || !S_ISREG(status.st_mode)) {
    std::fprintf(stderr, "players file: cannot lock %s: not a regular file\n", path.c_str());
    return G_PLAYERS_FILE::HOLD_UNAVAILABLE;
  }
  const G_PLAYERS_FILE::eHold hold = fLockOpenFile(fd.fGet(), path);
  if (hold == G_PLAYERS_FILE::HOLD_HELD) kept = std::move(fd);
  return hold;
}

bool fCanWriteIn(int dir) { return ::faccessat(dir, ".", W_OK, AT_EACCESS) == 0; }

// Locks the open folder itself (no file made, removed or replaced inside it
// can take this lock away) and its "running.lock"; either is enough to hold
// it, and either taken by another process means HOLD_TAKEN. Some file
// systems cannot lock a directory; the file's lock then holds it alone. A
// lock needs no write access: a folder held may still take no file.
G_PLAYERS_FILE::eHold fLockFolderAndRunningFile(int dir, const std::string& folder,
                                                MRV::MS_OWNED_FD& running) {
  const G_PLAYERS_FILE::eHold byFolder = fLockOpenFile(dir, folder);
  if (byFolder == G_PLAYERS_FILE::HOLD_TAKEN) return byFolder;
  const G_PLAYERS_FILE::eHold byFile =
      fLockRunningFile(dir, folder, byFolder == G_PLAYERS_FILE::HOLD_HELD, running);
  if (byFile == G_PLAYERS_FILE::HOLD_TAKEN) return byFile;
  const bool held = byFolder == G_PLAYERS_FILE::HOLD_HELD || byFile == G_PLAYERS_FILE::HOLD_HELD;
  if (!fCanWriteIn(dir)) return G_PLAYERS_FILE::HOLD_READ_ONLY;
  return held ? G_PLAYERS_FILE::HOLD_HELD : G_PLAYERS_FILE::HOLD_UNAVAILABLE;
}

// The folder made when missing, opened and locked. A folder that cannot be
// made or opened is read-only to the game: nothing could be saved there.
sHeldFolder fTakeHold(const std::string& folder) {
  sHeldFolder held;
  if (!fMakeFolder(folder)) return held;
  held.folder.fReset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!held.folder) {
    fReport("cannot open", folder, errno);
    return held;
  }
  held.answer = fLockFolderAndRunningFile(held.folder.fGet(), folder, held.running);
  return held;
}

}  // namespace

G_PLAYERS_FILE::eRead G_PLAYERS_FILE::fRead(const std::string& path, std::string& bytes) {
  return fReadAnswer(MRV::G_FILE_SYSTEM::fReadRegularFile(path, kMaxSize, bytes), path);
}

G_PLAYERS_FILE::eRead G_PLAYERS_FILE::fReadMain(const std::string& folder, std::string& bytes) {
  return fReadOfFolder(folder, kMainName, bytes);
}

G_PLAYERS_FILE::eRead G_PLAYERS_FILE::fReadBackup(const std::string& folder, std::string& bytes) {
  return fReadOfFolder(folder, kBackupName, bytes);
}

int G_PLAYERS_FILE::fReadFileOf(const std::string& folder, const std::string& name, std::uint64_t maxSize,
                                std::string& bytes) {
  const int held = fHeldFolder(folder);
  return held >= 0 ? MRV::G_FILE_SYSTEM::fReadRegularFileIn(held, name, maxSize, bytes)
                   : MRV::G_FILE_SYSTEM::fReadRegularFile(folder + name, maxSize, bytes);
}

int G_PLAYERS_FILE::fReplace(const std::string& folder, const std::string& bytes, const MT_JUDGE& judge,
                             std::string* keptAside) {
  std::string aside;
  const int error = fInHeldFolder(folder, [&](int dir) { return fSaveIn(dir, folder, bytes, judge, aside); });
  if (error != 0 && error != kFolderRemoved) fReport("cannot save", fMainPath(folder), error);
  if (keptAside != nullptr) *keptAside = aside;
  return error;
}

int G_PLAYERS_FILE::fReplaceFileOf(const std::string& folder, const std::string& name,
                                   const std::string& bytes) {
  return fInHeldFolder(folder, [&](int dir) { return fReplaceOtherIn(dir, folder, name, bytes); });
}

std::string G_PLAYERS_FILE::fDescribeError(int error) {
  switch (error) {
    case kFolderRemoved:
      return "the folder was removed (or moved to another disk)";
    case kFolderNotHeld:
      return "the folder is not one this game holds";
    default:
      return std::strerror(error);
  }
}

// The folder and its lock stay open, and so held, until the process ends;
// they are closed on exec, so a program the game starts never holds them,
// and a helper forked while the game shows a box itself closes them first.
G_PLAYERS_FILE::eHold G_PLAYERS_FILE::fHoldFolder(const std::string& folder) {
  const std::lock_guard<std::mutex> lock(sHeldGuard);
  const auto found = sHeld.find(folder);
  if (found != sHeld.end()) return found->second.answer;
  sHeldFolder held = fTakeHold(folder);
  const eHold answer = held.answer;
  if (answer != HOLD_HELD && answer != HOLD_READ_ONLY) return answer;
  MRV::MS_HELPERS_TIED::fKeepFromHelpers(held.folder.fGet());
  MRV::MS_HELPERS_TIED::fKeepFromHelpers(held.running.fGet());
  sHeld.emplace(folder, std::move(held));
  return answer;
}

}  // namespace MRV_GF
