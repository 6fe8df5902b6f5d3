#include "engine/resources/MR_FILE_REPLACE.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>

namespace MRV {

namespace {

// 0, or the error of the write that failed.
int fWriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

std::string fFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Six letters or digits, different from call to call and from process to process.
std::string fRandomSuffix() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random(
      std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()) ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::string suffix(6, 'X');
  for (char& letter : suffix) letter = kLetters[random() % (sizeof kLetters - 1)];
  return suffix;
}

// A new file made exclusively under the prefix and a random suffix; its
// descriptor, or -1 with errno set.
int fCreateUnique(int folder, const std::string& prefix, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = prefix + fRandomSuffix();
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

int fWriteNewFile(const std::string& prefix, const std::string& bytes, std::string& path) {
  return fWriteNewFileIn(AT_FDCWD, prefix, bytes, path);
}

int fWriteNewFileIn(int folder, const std::string& prefix, const std::string& bytes, std::string& name) {
  const int fd = fCreateUnique(folder, prefix, name);
  if (fd < 0) {
    name = prefix + "XXXXXX";
    return errno;
  }
  int error = fWriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ::unlinkat(folder, name.c_str(), 0);
  return error;
}

int fSyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = fSyncFolder(fd);
  ::close(fd);
  return error;
}

int fSyncFolder(int folder) { return ::fsync(folder) != 0 && errno != EINVAL && errno != EBADF ? errno : 0; }

int fReplaceFile(const std::string& path, const std::string& bytes) {
  std::string temporary;
  const int error = fWriteNewFile(fReplacePrefix(path), bytes, temporary);
  if (error != 0) return error;
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temporary.c_str());
    return renameError;
  }
  fSyncFolder(fFolderOf(path));
  return 0;
}

std::string fReplacePrefix(const std::string& path) { return path + ".tmp-"; }

void fRemoveStartingWith(const std::string& folder, const std::string& prefix) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fRemoveStartingWith(fd, prefix);
  ::close(fd);
}

// The listing reads the folder opened afresh through the descriptor (a copy
// of it would share its reading position), which closedir closes.
void fRemoveStartingWith(int folder, const std::string& prefix) {
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* directory = listed < 0 ? nullptr : ::fdopendir(listed);
  if (directory == nullptr) {
    if (listed >= 0) ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (name.rfind(prefix, 0) == 0) ::unlinkat(folder, name.c_str(), 0);
  }
  ::closedir(directory);
}

}  // namespace MRV
