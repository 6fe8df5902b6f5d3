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
#include <map>
#include <mutex>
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

// The lock file stays open, and so locked, until the process ends; it is
// closed on exec, so a program the game starts never holds it.
G_PLAYERS_FILE::eHold G_PLAYERS_FILE::fHoldFolder(const std::string& folder) {
  static std::mutex guard;
  static std::map<std::string, int> held;
  const std::lock_guard<std::mutex> lock(guard);
  if (held.count(folder) != 0) return HOLD_HELD;
  if (!fMakeFolder(folder)) return HOLD_UNAVAILABLE;
  const std::string path = fRunningLockPath(folder);
  const int fd = fOpenLockFile(path);
  if (fd < 0) return HOLD_UNAVAILABLE;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return HOLD_TAKEN;
    fReport("cannot lock", path, error);
    return HOLD_UNAVAILABLE;
  }
  held.emplace(folder, fd);
  return HOLD_HELD;
}

void G_PLAYERS_FILE::fSetStepHook(void (*hook)()) { sStepHook = hook; }

}  // namespace MRV_GF
