#include "engine/resources/MR_FILE_REPLACE.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <set>

#include "engine/platform/MS_OWNED_FD.h"

namespace MRV {

namespace {

std::atomic<MT_FILE_STEP_HOOK> sStepHook{nullptr};

// The folders whose failed sync has been said.
std::mutex sToldGuard;
std::set<std::string> sToldSyncFailures;

// True the first time for a folder.
bool fFirstTimeFor(const std::string& path) {
  const std::lock_guard<std::mutex> lock(sToldGuard);
  return sToldSyncFailures.insert(path).second;
}

// The hook's error for the step, or the step's own: 0 when done.
template <class F>
int fStep(eFileStep step, const std::string& name, F take) {
  if (const MT_FILE_STEP_HOOK hook = sStepHook.load()) {
    if (const int error = hook(step, name)) return error;
  }
  return take() == 0 ? 0 : errno;
}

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
// name in `name`, or the error of the last attempt.
MS_OWNED_FD fCreateUnique(int folder, const std::string& prefix, std::string& name, int& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = prefix + fRandomSuffix();
    MS_OWNED_FD fd(
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    error = fd ? 0 : errno;
    if (error != EEXIST) return fd;
  }
  return MS_OWNED_FD();
}

// A file of the folder that goes unless kept: the new file of a replace
// until its rename, whatever ends the replace before that.
class sRemovedUnlessKept {
 public:
  sRemovedUnlessKept(int folder, std::string name) : mFolder(folder), mName(std::move(name)) {}
  ~sRemovedUnlessKept() {
    if (!mName.empty()) ::unlinkat(mFolder, mName.c_str(), 0);
  }
  sRemovedUnlessKept(const sRemovedUnlessKept&) = delete;
  sRemovedUnlessKept& operator=(const sRemovedUnlessKept&) = delete;
  void fKeep() { mName.clear(); }

 private:
  int mFolder;
  std::string mName;
};

}  // namespace

void fSetFileStepHook(MT_FILE_STEP_HOOK hook) { sStepHook = hook; }

int fSyncFolder(int folder, const std::string& path, eFolderSync rule) {
  const int error = fStep(eFileStep::SYNC_FOLDER, ".", [folder] { return ::fsync(folder); });
  if (error == 0 || error == EINVAL) return 0;
  if (rule == eFolderSync::REQUIRED) return error;
  if (fFirstTimeFor(path)) {
    std::fprintf(stderr,
                 "cannot put the names of %s on the disk (%s): files replaced there are whole, but a crash "
                 "of the system soon after may bring back their older copies\n",
                 path.c_str(), std::strerror(error));
  }
  return 0;
}

int fLinkIn(int folder, const std::string& from, const std::string& to) {
  return fStep(eFileStep::LINK, to, [&] { return ::linkat(folder, from.c_str(), folder, to.c_str(), 0); });
}

int fRenameIn(int folder, const std::string& from, const std::string& to) {
  return fStep(eFileStep::RENAME, to, [&] { return ::renameat(folder, from.c_str(), folder, to.c_str()); });
}

int fWriteNewFileIn(int folder, const std::string& prefix, const std::string& bytes, std::string& name) {
  int error = 0;
  MS_OWNED_FD fd = fCreateUnique(folder, prefix, name, error);
  if (!fd) return error;
  sRemovedUnlessKept made(folder, name);
  error = fWriteAll(fd.fGet(), bytes);
  if (error == 0) error = fStep(eFileStep::SYNC_FILE, name, [&fd] { return ::fsync(fd.fGet()); });
  if (error == 0) error = fd.fClose();
  if (error == 0) made.fKeep();
  return error;
}

int fReplaceIn(const MS_REPLACE_TARGET& target, const std::string& bytes,
               const std::function<int()>& beforeRename) {
  std::string temporary;
  int error = fWriteNewFileIn(target.folder, target.prefix, bytes, temporary);
  if (error != 0) return error;
  sRemovedUnlessKept made(target.folder, temporary);
  if (beforeRename) error = beforeRename();
  if (error == 0) error = fRenameIn(target.folder, temporary, target.name);
  if (error != 0) return error;
  made.fKeep();
  return fSyncFolder(target.folder, target.folderPath, target.sync);
}

std::string fReplacePrefix(const std::string& name) { return name + ".tmp-"; }

// The listing reads the folder opened afresh through the descriptor (a copy
// of it would share its reading position), which closedir closes.
int fForEachName(int folder, const std::function<bool(const std::string& name)>& each) {
  MS_OWNED_FD listed(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listed) return errno;
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(::fdopendir(listed.fGet()), ::closedir);
  if (!directory) return errno;
  listed.fRelease();  // closedir closes it
  // readdir answers null at the end and on a failure alike: only the
  // failure sets errno.
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(directory.get());
    if (entry == nullptr) return errno;
    const std::string name = entry->d_name;
    if (name != "." && name != ".." && !each(name)) return 0;
  }
}

}  // namespace MRV
