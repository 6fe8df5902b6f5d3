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
#include <thread>
#include <vector>

#include "engine/resources/G_FILE_SYSTEM.h"

namespace MRV_GF {

namespace {

void (*sBeforeRename)() = nullptr;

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

bool fWriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Writes the bytes into the open file, puts them on the disk and closes it;
// on failure the file is removed again.
bool fFillAndClose(int fd, const std::string& path, const std::string& bytes) {
  bool ok = fWriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int error = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    fReport("cannot write", path, error != 0 ? error : errno);
    ::unlink(path.c_str());
  }
  return ok;
}

// A new file holding exactly the bytes, on the disk before this returns.
// On failure nothing of it remains.
bool fWriteSynced(const std::string& path, const std::string& bytes) {
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    fReport("cannot create", path, errno);
    return false;
  }
  return fFillAndClose(fd, path, bytes);
}

// A temporary file of this save's own, made exclusively under a unique name
// beside "players.save", holding the bytes on the disk; its path in `path`.
bool fWriteTemporary(const std::string& folder, const std::string& bytes, std::string& path) {
  const std::string pattern = G_PLAYERS_FILE::fTemporaryPrefix(folder) + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    fReport("cannot create", pattern, errno);
    return false;
  }
  path = name.data();
  return fFillAndClose(fd, path, bytes);
}

// Temporary files left by a save that was killed before its rename. Only the
// holder of the folder's lock writes one, so with the lock held every one
// found is stale.
void fRemoveStaleTemporaries(const std::string& folder) {
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return;
  const std::string older = std::string(G_PLAYERS_FILE::kFileName) + ".tmp";
  const std::string prefix = older + "-";
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (name == older || name.rfind(prefix, 0) == 0) ::unlink((folder + name).c_str());
  }
  ::closedir(directory);
}

// The folder's advisory lock, taken within kLockWaitMilliseconds; the open
// lock file, whose closing releases it, or -1. A lock file that cannot be
// opened for writing (a read-only folder or disk) is still locked read-only.
int fLockFolder(const std::string& folder) {
  const std::string path = G_PLAYERS_FILE::fLockPath(folder);
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0600);
  const int error = errno;
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | flags);
  if (fd < 0) {
    fReport("cannot lock", path, error);
    return -1;
  }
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
  const std::string next = G_PLAYERS_FILE::fBackupPath(folder) + ".tmp";
  ::unlink(next.c_str());
  // File systems without hard links get a copy.
  const bool ok = ::link(main.c_str(), next.c_str()) == 0 || fWriteSynced(next, bytes);
  if (ok && ::rename(next.c_str(), G_PLAYERS_FILE::fBackupPath(folder).c_str()) == 0) return;
  fReport("cannot keep a backup as", G_PLAYERS_FILE::fBackupPath(folder), errno);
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

void fSyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0 && errno != EINVAL) fReport("cannot sync", folder, errno);
  ::close(fd);
}

std::string fDamagedName(const std::string& main) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = main + ".damaged-" + stamp;
  std::string name = base;
  for (int n = 2; MRV::G_FILE_SYSTEM::fGetPathKind(name) != 0; ++n) name = base + "-" + std::to_string(n);
  return name;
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
  if (saved && sBeforeRename != nullptr) sBeforeRename();
  saved = saved && fSettleOldFile(folder, judge);
  if (saved && ::rename(temporary.c_str(), fMainPath(folder).c_str()) != 0) {
    fReport("cannot replace", fMainPath(folder), errno);
    saved = false;
  }
  if (saved) {
    fSyncFolder(folder);
  } else if (!temporary.empty()) {
    ::unlink(temporary.c_str());
  }
  ::close(lock);  // releases the lock
  return saved;
}

bool G_PLAYERS_FILE::fSetAside(const std::string& folder) {
  const std::string main = fMainPath(folder);
  const std::string aside = fDamagedName(main);
  if (::rename(main.c_str(), aside.c_str()) != 0) {
    fReport("cannot move the damaged file aside as", aside, errno);
    return false;
  }
  std::fprintf(stderr, "players file: %s was damaged; kept as %s\n", main.c_str(), aside.c_str());
  fSyncFolder(folder);
  return true;
}

void G_PLAYERS_FILE::fSetBeforeRenameHook(void (*hook)()) { sBeforeRename = hook; }

}  // namespace MRV_GF
