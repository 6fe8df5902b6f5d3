#include "framework/G_PLAYERS_FILE.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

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

// A new file holding exactly the bytes, on the disk before this returns.
// On failure nothing of it remains.
bool fWriteSynced(const std::string& path, const std::string& bytes) {
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    fReport("cannot create", path, errno);
    return false;
  }
  bool ok = fWriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int error = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    fReport("cannot write", path, error != 0 ? error : errno);
    ::unlink(path.c_str());
  }
  return ok;
}

// The file as it is now becomes "players.save.bak", swapped in by a rename so
// an older backup stays until the new one is complete.
void fKeepBackup(const std::string& folder) {
  const std::string main = G_PLAYERS_FILE::fMainPath(folder);
  if (MRV::G_FILE_SYSTEM::fGetPathKind(main) != 1) return;
  const std::string next = G_PLAYERS_FILE::fBackupPath(folder) + ".tmp";
  ::unlink(next.c_str());
  bool ok = ::link(main.c_str(), next.c_str()) == 0;
  if (!ok) {
    // File systems without hard links get a copy.
    std::string bytes;
    ok = G_PLAYERS_FILE::fRead(main, bytes) == G_PLAYERS_FILE::READ_WHOLE && fWriteSynced(next, bytes);
  }
  if (ok && ::rename(next.c_str(), G_PLAYERS_FILE::fBackupPath(folder).c_str()) == 0) return;
  fReport("cannot keep a backup as", G_PLAYERS_FILE::fBackupPath(folder), errno);
  ::unlink(next.c_str());
}

void fSyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0 && errno != EINVAL) fReport("cannot sync", folder, errno);
  ::close(fd);
}

bool fReadAll(int fd, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (bytes.size() + static_cast<std::size_t>(got) > G_PLAYERS_FILE::kMaxSize) {
      errno = EFBIG;
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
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

G_PLAYERS_FILE::eRead G_PLAYERS_FILE::fRead(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Non-blocking, so a pipe of that name cannot stall the loading.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return READ_MISSING;
    fReport("cannot open", path, errno);
    return READ_FAILED;
  }
  struct stat status {};
  bool ok = ::fstat(fd, &status) == 0;
  if (ok && !S_ISREG(status.st_mode)) {
    std::fprintf(stderr, "players file: %s is not a plain file\n", path.c_str());
    ::close(fd);
    return READ_FAILED;
  }
  if (ok && static_cast<std::uint64_t>(status.st_size) > kMaxSize) {
    ok = false;
    errno = EFBIG;
  }
  ok = ok && fReadAll(fd, bytes);
  if (!ok) fReport("cannot read", path, errno);
  ::close(fd);
  if (!ok) bytes.clear();
  return ok ? READ_WHOLE : READ_FAILED;
}

bool G_PLAYERS_FILE::fReplace(const std::string& folder, const std::string& bytes) {
  if (!fMakeFolder(folder)) return false;
  const std::string temporary = fTemporaryPath(folder);
  if (!fWriteSynced(temporary, bytes)) return false;
  if (sBeforeRename != nullptr) sBeforeRename();
  fKeepBackup(folder);
  if (::rename(temporary.c_str(), fMainPath(folder).c_str()) != 0) {
    fReport("cannot replace", fMainPath(folder), errno);
    ::unlink(temporary.c_str());
    return false;
  }
  fSyncFolder(folder);
  return true;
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
