#include "engine/resources/MR_FILE_REPLACE.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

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

}  // namespace

int fWriteNewFile(const std::string& prefix, const std::string& bytes, std::string& path) {
  path = prefix + "XXXXXX";
  std::vector<char> name(path.begin(), path.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  path = name.data();
  int error = fWriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ::unlink(path.c_str());
  return error;
}

int fSyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
  ::close(fd);
  return error;
}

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
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (name.rfind(prefix, 0) == 0) ::unlink((folder + name).c_str());
  }
  ::closedir(directory);
}

}  // namespace MRV
