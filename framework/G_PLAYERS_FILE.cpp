#include "framework/G_PLAYERS_FILE.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MR_FILE_REPLACE.h"

namespace MRV_GF {

namespace {

void (*sStepHook)() = nullptr;

void fStep() {
  if (sStepHook != nullptr) sStepHook();
}

void fReport(const char* what, const std::string& path, int error) {
  std::fprintf(stderr, "players file: %s %s: %s\n", what, path.c_str(), std::strerror(error));
}

const std::string kMainName = G_PLAYERS_FILE::kFileName;
const std::string kBackupName = kMainName + ".bak";
const std::string kRunningName = "running.lock";
// Every save's temporary file is this followed by a unique suffix.
const std::string kTemporaryPrefix = MRV::fReplacePrefix(kMainName);
constexpr const char* kDamagedInfix = ".damaged-";

// The folders this process holds: for each, the answer fHoldFolder gave and
// the folder opened as a directory, through which every file step goes.
std::mutex sHeldGuard;
std::map<std::string, std::pair<G_PLAYERS_FILE::eHold, int>> sHeld;

// The folder's descriptor when this process holds it, else -1.
int fHeldFolder(const std::string& folder) {
  const std::lock_guard<std::mutex> lock(sHeldGuard);
  const auto found = sHeld.find(folder);
  return found == sHeld.end() ? -1 : found->second.second;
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

// A folder that cannot be listed (no read access) is still opened as a path,
// which is enough to make, rename and remove files in it.
int fOpenFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int error = errno;
  if (fd < 0) fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fReport("cannot open", folder, error);
  return fd;
}

// The folder, locked for one save of a process that does not hold it: the
// lock orders the saves of such processes, and keeps a save out of a folder
// that another copy of the game holds. Waits kLockWaitMilliseconds at most;
// the descriptor, whose closing releases the lock, or -1.
int fLockForOneSave(const std::string& folder) {
  if (!fMakeFolder(folder)) return -1;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    fReport("cannot open", folder, errno);
    return -1;
  }
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(G_PLAYERS_FILE::kLockWaitMilliseconds);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= end) {
      fReport("cannot lock (another copy of the game running on it?)", folder, errno);
      ::close(fd);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return fd;
}

// The folder a save works in, and whether it was opened for this save (and
// is to be closed after it) rather than held; -1 when it cannot be used.
int fEnterFolder(const std::string& folder, bool& opened) {
  const int held = fHeldFolder(folder);
  opened = held < 0;
  return opened ? fLockForOneSave(folder) : held;
}

// One save at a time in this process: the loading thread's recovery and the
// main thread's saves go one after the other.
std::mutex sSaveGuard;

// The step's result, run in the folder a save works in, or `failed` when
// that folder cannot be used (said on stderr).
template <class T, class F>
T fInSaveFolder(const std::string& folder, T failed, F step) {
  const std::lock_guard<std::mutex> saving(sSaveGuard);
  bool opened = false;
  const int dir = fEnterFolder(folder, opened);
  if (dir < 0) return failed;
  const T result = step(dir);
  if (opened) ::close(dir);  // releases the save's lock
  return result;
}

G_PLAYERS_FILE::eRead fReadIn(int dir, const std::string& folder, const std::string& name,
                              std::string& bytes) {
  const int error = MRV::G_FILE_SYSTEM::fReadRegularFileIn(dir, name, G_PLAYERS_FILE::kMaxSize, bytes);
  if (error == 0) return G_PLAYERS_FILE::READ_WHOLE;
  if (error == ENOENT) return G_PLAYERS_FILE::READ_MISSING;
  std::fprintf(stderr, "players file: cannot read %s%s: %s\n", folder.c_str(), name.c_str(),
               MRV::G_FILE_SYSTEM::fDescribeReadError(error).c_str());
  return G_PLAYERS_FILE::READ_FAILED;
}

// A file of the folder, read through the folder this process holds, or by
// its path when it holds none.
G_PLAYERS_FILE::eRead fReadOfFolder(const std::string& folder, const std::string& name, std::string& bytes) {
  const int held = fHeldFolder(folder);
  return held >= 0 ? fReadIn(held, folder, name, bytes)
                   : fReadIn(AT_FDCWD, std::string(), folder + name, bytes);
}

// A temporary file of this save's own beside "players.save", holding the
// bytes on the disk; its name in `name`.
bool fWriteTemporary(int dir, const std::string& folder, const std::string& bytes, std::string& name) {
  const int error = MRV::fWriteNewFileIn(dir, kTemporaryPrefix, bytes, name);
  if (error != 0) fReport("cannot write", folder + name, error);
  if (error != 0) name.clear();
  return error == 0;
}

// Temporary files left by a save that was killed before its rename (under
// the older fixed name too). Only the holder of the folder's lock writes one,
// so with the lock held every one found is stale.
void fRemoveStaleTemporaries(int dir) {
  ::unlinkat(dir, (kMainName + ".tmp").c_str(), 0);
  MRV::fRemoveStartingWith(dir, kTemporaryPrefix);
}

// The file a save replaces, as it is now, becomes "players.save.bak",
// swapped in by a rename so an older backup stays until the new one is complete.
void fKeepBackup(int dir, const std::string& folder, const std::string& bytes) {
  std::string next = kBackupName + ".tmp";
  ::unlinkat(dir, next.c_str(), 0);
  // File systems without hard links get a copy.
  const bool ok = ::linkat(dir, kMainName.c_str(), dir, next.c_str(), 0) == 0 ||
                  MRV::fWriteNewFileIn(dir, kTemporaryPrefix, bytes, next) == 0;
  if (ok && ::renameat(dir, next.c_str(), dir, kBackupName.c_str()) == 0) return;
  fReport("cannot keep a backup as", folder + kBackupName, errno);
  ::unlinkat(dir, next.c_str(), 0);
}

void fSyncFolderOrSay(int dir, const std::string& folder) {
  const int error = MRV::fSyncFolder(dir);
  if (error != 0) fReport("cannot sync", folder, error);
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

// A copy of the file's bytes under the name, made as a save's temporary file
// is; false when the file cannot be read whole or the copy not written.
bool fCopyAside(int dir, const std::string& folder, const std::string& aside) {
  std::string bytes;
  if (fReadIn(dir, folder, kMainName, bytes) != G_PLAYERS_FILE::READ_WHOLE) return false;
  std::string copy;
  if (MRV::fWriteNewFileIn(dir, kTemporaryPrefix, bytes, copy) != 0) return false;
  if (::renameat(dir, copy.c_str(), dir, aside.c_str()) == 0) return true;
  ::unlinkat(dir, copy.c_str(), 0);
  return false;
}

// Whether "players.save" is already linked under a damaged name, by a
// save that was killed before it could replace the file; that name in `aside`.
bool fIsKeptAside(int dir, std::string& aside) {
  struct stat main {};
  if (::fstatat(dir, kMainName.c_str(), &main, AT_SYMLINK_NOFOLLOW) != 0 || main.st_nlink < 2) return false;
  const std::string prefix = kMainName + kDamagedInfix;
  const int listed = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* directory = listed < 0 ? nullptr : ::fdopendir(listed);
  if (directory == nullptr) {
    if (listed >= 0) ::close(listed);
    return false;
  }
  bool found = false;
  while (const dirent* entry = ::readdir(directory)) {
    struct stat other {};
    const std::string name = entry->d_name;
    found = name.rfind(prefix, 0) == 0 && ::fstatat(dir, name.c_str(), &other, AT_SYMLINK_NOFOLLOW) == 0 &&
            other.st_dev == main.st_dev && other.st_ino == main.st_ino;
    if (found) {
      aside = name;
      break;
    }
  }
  ::closedir(directory);
  return found;
}

// Keeps the folder's "players.save" as "players.save.damaged-YYYYMMDD-HHMMSS"
// (local time; a number is appended when that name is taken). A hard link
// keeps the damaged bytes under the new name while "players.save" still
// holds them, so the file is never missing; a copy does the same where links
// cannot be made. Only what neither can keep (a folder of that name) is
// moved. A file already linked under such a name is not kept twice. The path
// it is kept under, or empty when it could not be kept.
std::string fSetAside(int dir, const std::string& folder) {
  std::string aside;
  const char* how = "kept as";
  if (!fIsKeptAside(dir, aside)) {
    aside = fDamagedName(dir);
    if (::linkat(dir, kMainName.c_str(), dir, aside.c_str(), 0) != 0 && !fCopyAside(dir, folder, aside)) {
      how = "moved to";
      if (::renameat(dir, kMainName.c_str(), dir, aside.c_str()) != 0) {
        fReport("cannot keep the damaged file aside as", folder + aside, errno);
        return std::string();
      }
    }
    fSyncFolderOrSay(dir, folder);
  }
  std::fprintf(stderr, "players file: %s%s was damaged; %s %s%s\n", folder.c_str(), kMainName.c_str(), how,
               folder.c_str(), aside.c_str());
  return folder + aside;
}

// Does with the file about to be replaced what the judge says; a file that
// cannot be read is damaged, and where it is kept goes to `keptAside`. False
// when a damaged file could not be kept aside: the save must then not go
// over it.
bool fSettleOldFile(int dir, const std::string& folder, const G_PLAYERS_FILE::MT_JUDGE& judge,
                    std::string& keptAside) {
  std::string old;
  const G_PLAYERS_FILE::eRead read = fReadIn(dir, folder, kMainName, old);
  if (read == G_PLAYERS_FILE::READ_MISSING) return true;
  G_PLAYERS_FILE::eOld fate = G_PLAYERS_FILE::OLD_SET_ASIDE;
  if (read == G_PLAYERS_FILE::READ_WHOLE) {
    std::string backup;
    if (fReadIn(dir, folder, kBackupName, backup) != G_PLAYERS_FILE::READ_WHOLE) backup.clear();
    fate = judge(old, backup);
  }
  if (fate == G_PLAYERS_FILE::OLD_TO_BACKUP) fKeepBackup(dir, folder, old);
  if (fate != G_PLAYERS_FILE::OLD_SET_ASIDE) return true;
  keptAside = fSetAside(dir, folder);
  return !keptAside.empty();
}

// The rename is the moment the save counts: before it the old file is whole
// in place, after it the new one.
bool fReplaceIn(int dir, const std::string& folder, const std::string& bytes,
                const G_PLAYERS_FILE::MT_JUDGE& judge, std::string& keptAside) {
  fRemoveStaleTemporaries(dir);
  std::string temporary;
  bool saved = fWriteTemporary(dir, folder, bytes, temporary);
  if (saved) fStep();
  saved = saved && fSettleOldFile(dir, folder, judge, keptAside);
  if (saved) fStep();
  if (saved && ::renameat(dir, temporary.c_str(), dir, kMainName.c_str()) != 0) {
    fReport("cannot replace", folder + kMainName, errno);
    saved = false;
  }
  if (saved) {
    fSyncFolderOrSay(dir, folder);
  } else if (!temporary.empty()) {
    ::unlinkat(dir, temporary.c_str(), 0);
  }
  return saved;
}

// fReplaceFileOf in the folder the save works in.
int fReplaceOtherIn(int dir, const std::string& name, const std::string& bytes) {
  struct stat status {};
  if (::fstatat(dir, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(status.st_mode) &&
      !S_ISLNK(status.st_mode)) {
    return EINVAL;
  }
  const std::string prefix = MRV::fReplacePrefix(name);
  MRV::fRemoveStartingWith(dir, prefix);
  std::string temporary;
  if (const int error = MRV::fWriteNewFileIn(dir, prefix, bytes, temporary)) return error;
  if (::renameat(dir, temporary.c_str(), dir, name.c_str()) != 0) {
    const int error = errno;
    ::unlinkat(dir, temporary.c_str(), 0);
    return error;
  }
  MRV::fSyncFolder(dir);
  return 0;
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
// opened read-only, which is enough to lock it. -1 when it cannot be opened.
int fOpenRunningFile(int dir, const std::string& path) {
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::openat(dir, kRunningName.c_str(), O_RDWR | O_CREAT | flags, 0600);
  const int error = errno;
  if (fd < 0) fd = ::openat(dir, kRunningName.c_str(), O_RDONLY | flags);
  if (fd < 0) fReport("cannot lock", path, error);
  return fd;
}

// The folder's "running.lock", a regular file, locked and left open for the
// process's life; when `replace` (only the holder of the folder's own lock
// may, so two copies never replace each other's), anything else of that
// name is replaced first.
G_PLAYERS_FILE::eHold fLockRunningFile(int dir, const std::string& folder, bool replace) {
  const std::string path = G_PLAYERS_FILE::fRunningLockPath(folder);
  if (replace) fMakeRoomForRegularFile(dir, kRunningName, path);
  const int fd = fOpenRunningFile(dir, path);
  if (fd < 0) return G_PLAYERS_FILE::HOLD_UNAVAILABLE;
  struct stat status {};
  G_PLAYERS_FILE::eHold hold = G_PLAYERS_FILE::HOLD_UNAVAILABLE;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    std::fprintf(stderr, "players file: cannot lock %s: not a regular file\n", path.c_str());
  } else {
    hold = fLockOpenFile(fd, path);
  }
  if (hold != G_PLAYERS_FILE::HOLD_HELD) ::close(fd);
  return hold;
}

// Without a lock: whether anything can be written in the folder at all.
G_PLAYERS_FILE::eHold fWithoutLock(const std::string& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0 ? G_PLAYERS_FILE::HOLD_UNAVAILABLE
                                                                      : G_PLAYERS_FILE::HOLD_READ_ONLY;
}

// Locks the open folder itself (no file made, removed or replaced inside it
// can take this lock away) and its "running.lock"; either is enough to hold
// it, and either taken by another process means HOLD_TAKEN. Some file
// systems cannot lock a directory; the file's lock then holds it alone.
G_PLAYERS_FILE::eHold fLockFolderAndRunningFile(int dir, const std::string& folder) {
  const G_PLAYERS_FILE::eHold byFolder = fLockOpenFile(dir, folder);
  if (byFolder == G_PLAYERS_FILE::HOLD_TAKEN) return byFolder;
  const G_PLAYERS_FILE::eHold byFile = fLockRunningFile(dir, folder, byFolder == G_PLAYERS_FILE::HOLD_HELD);
  if (byFile == G_PLAYERS_FILE::HOLD_TAKEN) return byFile;
  if (byFolder == G_PLAYERS_FILE::HOLD_HELD || byFile == G_PLAYERS_FILE::HOLD_HELD)
    return G_PLAYERS_FILE::HOLD_HELD;
  return fWithoutLock(folder);
}

}  // namespace

G_PLAYERS_FILE::eRead G_PLAYERS_FILE::fRead(const std::string& path, std::string& bytes) {
  return fReadIn(AT_FDCWD, std::string(), path, bytes);
}

G_PLAYERS_FILE::eRead G_PLAYERS_FILE::fReadMain(const std::string& folder, std::string& bytes) {
  return fReadOfFolder(folder, kMainName, bytes);
}

G_PLAYERS_FILE::eRead G_PLAYERS_FILE::fReadBackup(const std::string& folder, std::string& bytes) {
  return fReadOfFolder(folder, kBackupName, bytes);
}

bool G_PLAYERS_FILE::fReplace(const std::string& folder, const std::string& bytes, const MT_JUDGE& judge,
                              std::string* keptAside) {
  std::string aside;
  const bool saved =
      fInSaveFolder(folder, false, [&](int dir) { return fReplaceIn(dir, folder, bytes, judge, aside); });
  if (keptAside != nullptr) *keptAside = aside;
  return saved;
}

int G_PLAYERS_FILE::fReplaceFileOf(const std::string& folder, const std::string& name,
                                   const std::string& bytes) {
  return fInSaveFolder(folder, EIO, [&](int dir) { return fReplaceOtherIn(dir, name, bytes); });
}

// The folder and its lock stay open, and so held, until the process ends;
// they are closed on exec, so a program the game starts never holds them.
G_PLAYERS_FILE::eHold G_PLAYERS_FILE::fHoldFolder(const std::string& folder) {
  const std::lock_guard<std::mutex> lock(sHeldGuard);
  const auto found = sHeld.find(folder);
  if (found != sHeld.end()) return found->second.first;
  if (!fMakeFolder(folder)) return HOLD_READ_ONLY;
  const int dir = fOpenFolder(folder);
  if (dir < 0) return fWithoutLock(folder);
  const eHold hold = fLockFolderAndRunningFile(dir, folder);
  if (hold != HOLD_HELD) {
    ::close(dir);
    return hold;
  }
  // A lock needs no write access: a folder held may still take no file.
  const eHold answer = ::faccessat(dir, ".", W_OK, AT_EACCESS) == 0 ? HOLD_HELD : HOLD_READ_ONLY;
  sHeld.emplace(folder, std::make_pair(answer, dir));
  return answer;
}

void G_PLAYERS_FILE::fSetStepHook(void (*hook)()) { sStepHook = hook; }

}  // namespace MRV_GF
