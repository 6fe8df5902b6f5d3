#include "framework/G_PLAYERS_FILE.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <thread>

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

// A temporary file of this save's own beside "players.save", holding the
// bytes on the disk; its path in `path`.
bool fWriteTemporary(const std::string& folder, const std::string& bytes, std::string& path) {
  const int error = MRV::fWriteNewFile(G_PLAYERS_FILE::fTemporaryPrefix(folder), bytes, path);
  if (error != 0) fReport("cannot write", path, error);
  return error == 0;
}

// Temporary files left by a save that was killed before its rename (under
// the older fixed name too). Only the holder of the folder's lock writes one,
// so with the lock held every one found is stale.
void fRemoveStaleTemporaries(const std::string& folder) {
  ::unlink((G_PLAYERS_FILE::fMainPath(folder) + ".tmp").c_str());
  MRV::fRemoveStartingWith(folder, MRV::fReplacePrefix(G_PLAYERS_FILE::kFileName));
}

// A lock file of the folder, opened without following a link; a lock file
// that cannot be opened for writing (a read-only folder or disk) is still
// opened read-only, which is enough to lock it. -1 when it cannot be opened.
int fOpenLockFile(const std::string& path) {
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0600);
  const int error = errno;
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | flags);
  if (fd < 0) fReport("cannot lock", path, error);
  return fd;
}

// The folder's advisory lock, taken within kLockWaitMilliseconds; the open
// lock file, whose closing releases it, or -1.
int fLockFolder(const std::string& folder) {
  const std::string path = G_PLAYERS_FILE::fLockPath(folder);
  const int fd = fOpenLockFile(path);
  if (fd < 0) return -1;
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(G_PLAYERS_FILE::kLockWaitMilliseconds);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= end) {
      fReport("cannot lock (another copy of the game saving?)", path, errno);
      ::close(fd);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return fd;
}

// The file a save replaces, as it is now, becomes "players.save.bak",
// swapped in by a rename so an older backup stays until the new one is complete.
void fKeepBackup(const std::string& folder, const std::string& bytes) {
  const std::string main = G_PLAYERS_FILE::fMainPath(folder);
  const std::string backup = G_PLAYERS_FILE::fBackupPath(folder);
  std::string next = backup + ".tmp";
  ::unlink(next.c_str());
  // File systems without hard links get a copy.
  const bool ok = ::link(main.c_str(), next.c_str()) == 0 ||
                  MRV::fWriteNewFile(G_PLAYERS_FILE::fTemporaryPrefix(folder), bytes, next) == 0;
  if (ok && ::rename(next.c_str(), backup.c_str()) == 0) return;
  fReport("cannot keep a backup as", backup, errno);
  ::unlink(next.c_str());
}

// Does with the file about to be replaced what the judge says; a file that
// cannot be read is damaged. False when a damaged file could not be moved
// aside: the save must then not go over it.
bool fSettleOldFile(const std::string& folder, const G_PLAYERS_FILE::MT_JUDGE& judge) {
  std::string old;
  const G_PLAYERS_FILE::eRead read = G_PLAYERS_FILE::fRead(G_PLAYERS_FILE::fMainPath(folder), old);
  if (read == G_PLAYERS_FILE::READ_MISSING) return true;
  G_PLAYERS_FILE::eOld fate = G_PLAYERS_FILE::OLD_SET_ASIDE;
  if (read == G_PLAYERS_FILE::READ_WHOLE) {
    std::string backup;
    if (G_PLAYERS_FILE::fRead(G_PLAYERS_FILE::fBackupPath(folder), backup) != G_PLAYERS_FILE::READ_WHOLE)
      backup.clear();
    fate = judge(old, backup);
  }
  if (fate == G_PLAYERS_FILE::OLD_TO_BACKUP) fKeepBackup(folder, old);
  return fate != G_PLAYERS_FILE::OLD_SET_ASIDE || G_PLAYERS_FILE::fSetAside(folder);
}

void fSyncFolderOrSay(const std::string& folder) {
  const int error = MRV::fSyncFolder(folder);
  if (error != 0) fReport("cannot sync", folder, error);
}

constexpr const char* kDamagedInfix = ".damaged-";

std::string fDamagedName(const std::string& main) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = main + kDamagedInfix + stamp;
  std::string name = base;
  for (int n = 2; MRV::G_FILE_SYSTEM::fGetPathKind(name) != 0; ++n) name = base + "-" + std::to_string(n);
  return name;
}

// A copy of the file's bytes under the name, made as a save's temporary file
// is; false when the file cannot be read whole or the copy not written.
bool fCopyAside(const std::string& folder, const std::string& aside) {
  std::string bytes;
  if (G_PLAYERS_FILE::fRead(G_PLAYERS_FILE::fMainPath(folder), bytes) != G_PLAYERS_FILE::READ_WHOLE)
    return false;
  std::string copy;
  if (MRV::fWriteNewFile(G_PLAYERS_FILE::fTemporaryPrefix(folder), bytes, copy) != 0) return false;
  if (::rename(copy.c_str(), aside.c_str()) == 0) return true;
  ::unlink(copy.c_str());
  return false;
}

// Whether "players.save" is already linked under a damaged name, by a
// save that was killed before it could replace the file; that name in `aside`.
bool fIsKeptAside(const std::string& folder, std::string& aside) {
  struct stat main {};
  if (::lstat(G_PLAYERS_FILE::fMainPath(folder).c_str(), &main) != 0 || main.st_nlink < 2) return false;
  const std::string prefix = std::string(G_PLAYERS_FILE::kFileName) + kDamagedInfix;
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(directory)) {
    struct stat other {};
    const std::string name = entry->d_name;
    found = name.rfind(prefix, 0) == 0 && ::lstat((folder + name).c_str(), &other) == 0 &&
            other.st_dev == main.st_dev && other.st_ino == main.st_ino;
    if (found) {
      aside = folder + name;
      break;
    }
  }
  ::closedir(directory);
  return found;
}

// Locks the open file without waiting: HOLD_HELD, or else the file is
// closed and HOLD_TAKEN when another process holds it.
G_PLAYERS_FILE::eHold fLockOpenFile(int fd, const std::string& path) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return G_PLAYERS_FILE::HOLD_HELD;
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) return G_PLAYERS_FILE::HOLD_TAKEN;
  fReport("cannot lock", path, error);
  return G_PLAYERS_FILE::HOLD_UNAVAILABLE;
}

// The folder itself, opened as a directory: no file made, removed or
// replaced inside it can take this lock away. Some file systems cannot lock
// a directory; then HOLD_UNAVAILABLE.
G_PLAYERS_FILE::eHold fLockTheFolder(const std::string& folder, int& fd) {
  fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    fReport("cannot open", folder, errno);
    return G_PLAYERS_FILE::HOLD_UNAVAILABLE;
  }
  const G_PLAYERS_FILE::eHold hold = fLockOpenFile(fd, folder);
  if (hold != G_PLAYERS_FILE::HOLD_HELD) fd = -1;
  return hold;
}

// Whatever else has the name (a link, a pipe, an empty folder) goes, so a
// regular file of the game's own can be made there.
void fMakeRoomForRegularFile(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return;
  const int gone = S_ISDIR(status.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str());
  if (gone != 0) fReport("cannot replace what is not a regular file:", path, errno);
}

// The folder's "running.lock", a regular file; when `replace` (only the
// holder of the folder's own lock may, so two copies never replace each
// other's), anything else of that name is replaced first.
G_PLAYERS_FILE::eHold fLockRunningFile(const std::string& folder, bool replace, int& fd) {
  const std::string path = G_PLAYERS_FILE::fRunningLockPath(folder);
  if (replace) fMakeRoomForRegularFile(path);
  fd = fOpenLockFile(path);
  if (fd < 0) return G_PLAYERS_FILE::HOLD_UNAVAILABLE;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    std::fprintf(stderr, "players file: cannot lock %s: not a regular file\n", path.c_str());
    ::close(fd);
    fd = -1;
    return G_PLAYERS_FILE::HOLD_UNAVAILABLE;
  }
  const G_PLAYERS_FILE::eHold hold = fLockOpenFile(fd, path);
  if (hold != G_PLAYERS_FILE::HOLD_HELD) fd = -1;
  return hold;
}

}  // namespace

// Read without blocking, so a pipe of that name cannot stall the loading.
G_PLAYERS_FILE::eRead G_PLAYERS_FILE::fRead(const std::string& path, std::string& bytes) {
  const int error = MRV::G_FILE_SYSTEM::fReadRegularFile(path, kMaxSize, bytes);
  if (error == 0) return READ_WHOLE;
  if (error == ENOENT) return READ_MISSING;
  std::fprintf(stderr, "players file: cannot read %s: %s\n", path.c_str(),
               MRV::G_FILE_SYSTEM::fDescribeReadError(error).c_str());
  return READ_FAILED;
}

// The rename is the moment the save counts: before it the old file is whole
// in place, after it the new one.
bool G_PLAYERS_FILE::fReplace(const std::string& folder, const std::string& bytes, const MT_JUDGE& judge) {
  if (!fMakeFolder(folder)) return false;
  const int lock = fLockFolder(folder);
  if (lock < 0) return false;
  fRemoveStaleTemporaries(folder);
  std::string temporary;
  bool saved = fWriteTemporary(folder, bytes, temporary);
  if (saved) fStep();
  saved = saved && fSettleOldFile(folder, judge);
  if (saved) fStep();
  if (saved && ::rename(temporary.c_str(), fMainPath(folder).c_str()) != 0) {
    fReport("cannot replace", fMainPath(folder), errno);
    saved = false;
  }
  if (saved) {
    fSyncFolderOrSay(folder);
  } else if (!temporary.empty()) {
    ::unlink(temporary.c_str());
  }
  ::close(lock);  // releases the lock
  return saved;
}

// A hard link keeps the damaged bytes under the new name while
// "players.save" still holds them, so the file is never missing; a copy
// does the same where links cannot be made. Only what neither can keep (a
// folder of that name) is moved.
bool G_PLAYERS_FILE::fSetAside(const std::string& folder) {
  const std::string main = fMainPath(folder);
  std::string aside;
  const char* how = "kept as";
  if (!fIsKeptAside(folder, aside)) {
    aside = fDamagedName(main);
    if (::link(main.c_str(), aside.c_str()) != 0 && !fCopyAside(folder, aside)) {
      how = "moved to";
      if (::rename(main.c_str(), aside.c_str()) != 0) {
        fReport("cannot keep the damaged file aside as", aside, errno);
        return false;
      }
    }
    fSyncFolderOrSay(folder);
  }
  std::fprintf(stderr, "players file: %s was damaged; %s %s\n", main.c_str(), how, aside.c_str());
  return true;
}

// Both locks stay open, and so locked, until the process ends; they are
// closed on exec, so a program the game starts never holds them.
G_PLAYERS_FILE::eHold G_PLAYERS_FILE::fHoldFolder(const std::string& folder) {
  static std::mutex guard;
  static std::set<std::string> held;
  const std::lock_guard<std::mutex> lock(guard);
  if (held.count(folder) != 0) return HOLD_HELD;
  if (!fMakeFolder(folder)) return HOLD_READ_ONLY;
  int byFolder = -1;
  const eHold folderLock = fLockTheFolder(folder, byFolder);
  if (folderLock == HOLD_TAKEN) return HOLD_TAKEN;
  int byFile = -1;
  const eHold fileLock = fLockRunningFile(folder, folderLock == HOLD_HELD, byFile);
  if (fileLock == HOLD_TAKEN) {
    if (byFolder >= 0) ::close(byFolder);
    return HOLD_TAKEN;
  }
  if (folderLock != HOLD_HELD && fileLock != HOLD_HELD) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0 ? HOLD_UNAVAILABLE : HOLD_READ_ONLY;
  }
  held.insert(folder);
  return HOLD_HELD;
}

void G_PLAYERS_FILE::fSetStepHook(void (*hook)()) { sStepHook = hook; }

}  // namespace MRV_GF
