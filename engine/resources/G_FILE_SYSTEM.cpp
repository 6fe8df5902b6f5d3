/*
 * Reads and writes files under a resource root. Names are checked to stay inside the root, then
 * loaded whole from a folder or from a ZIP archive whose opened form is cached per path under a
 * lock. Loads return an RC_ code and leave a per-thread reason that fGetLastRefusal reports;
 * fLoadFile and fOpenStream fill an MC_RESOURCE that fFreeData or fCloseStream must later empty.
 * Plain helpers copy, move, delete, truncate and read files by path, and fReadRegularFileIn
 * returns errno values instead. One instance is made lazily by fGetFileSystem and replaced by
 * fRestartFileSystem; its constructor moves the process into the resource root.
 */
#include "engine/resources/G_FILE_SYSTEM.h"

#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/core/MR_STRINGS.h"
#include "engine/resources/MC_RESOURCE.h"
#include "engine/resources/MC_ZIP_ARCHIVE.h"
#include "engine/resources/MR_ZIP_ARCHIVE.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace MRV {
G_FILE_SYSTEM* mcFILESYSTEM = nullptr;

// Folder files and archive entries are held to the same size limit; the build fails if the two
// constants part.
static_assert(MAX_FILE_SIZE == ZIP_MAX_ENTRY_SIZE, "folders and archives hold files of one size");

namespace {
// Kept per thread: the loader's worker and the main thread load at once.
thread_local std::string gLastRefusal;

// Notes why a load failed and gives its result back.
int fRefuse(int result, const std::string& why) {
  gLastRefusal = why;
  return result;
}

// Also the reason given when a folder entry has an empty name, since fLoadFromFolder refuses both
// cases with it.
const std::string kOutside = "names a file outside the resource folder";
const std::string kNotRegular = "not a regular file";

std::string fSlashed(std::string path) {
  fNormalizeSlashes(path);
  return path;
}

// Adds "/" only when it is missing, so "a" and "a/" both give "a/"; an empty path becomes "/".
std::string fWithTrailingSlash(const std::string& path) {
  return (!path.empty() && path.back() == '/') ? path : path + "/";
}

bool fHasExtension(const std::string& name, const std::string& extension) {
  // "*" matches every name. Otherwise the name must end in "." plus the extension, with letters
  // compared without case: "Photo.PNG" matches "png", but "png" alone does not, being shorter than
  // ".png".
  if (extension == "*") return true;
  std::string suffix = "." + extension;
  if (name.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}
}  // namespace

G_FILE_SYSTEM::G_FILE_SYSTEM() {
  // The process's current directory at construction becomes the base, and the resource root is its
  // "Resources/" folder, made when missing. If it can't be made, the error goes out through
  // DLG_ERROR, and the process still moves into the root, so relative paths afterwards resolve
  // against it.
  std::string start = fGetCurrentDirectory();
  mBasePath = fWithTrailingSlash(start);
  mResourcePath = mBasePath + "Resources/";
  if (fGetPathKind(mResourcePath) == 0 && !fCreatePath(mResourcePath)) {
    fSetLastError("Cant create \"Resources\"directory");
    fInvokeDelegate(DLG_ERROR);
  }
  fSetCurrentDirectory(mResourcePath);
}

// Resource names are appended to the root directly, so it always ends in "/".
void G_FILE_SYSTEM::fSetResourcePath(const std::string& path) {
  // Only the stored root changes; the current directory stays where the constructor put it.
  mResourcePath = fWithTrailingSlash(fSlashed(path));
}

std::string G_FILE_SYSTEM::fGetCurrentDirectory() {
  std::error_code ec;
  fs::path current = fs::current_path(ec);
  // Empty when the current directory can't be read; either way, the answer is kept in
  // mCurrentDirectory.
  mCurrentDirectory = ec ? std::string() : fSlashed(current.string());
  return mCurrentDirectory;
}

int G_FILE_SYSTEM::fSetCurrentDirectory(const std::string& path) {
  std::error_code ec;
  fs::current_path(path, ec);
  mCurrentDirectory = fSlashed(path);
  return 0;
}

int G_FILE_SYSTEM::fGetPathKind(const std::string& path) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  // 0 means missing or unreadable, 1 means it exists but is not a directory, and 2 means a
  // directory; symbolic links are followed.
  if (ec || !fs::exists(status)) return 0;
  return fs::is_directory(status) ? 2 : 1;
}

std::string G_FILE_SYSTEM::fGetUserDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // XDG_DATA_HOME counts only when it is absolute; otherwise HOME plus "/.local/share" is used,
  // and an empty string when neither is set.
  if (dataHome && dataHome[0] == '/') return dataHome;
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/share";
  return std::string();
}

bool G_FILE_SYSTEM::fCreatePath(const std::string& path) {
  // An existing path of either kind returns true at once, even a file.
  if (fGetPathKind(path) != 0) return true;
  std::string slashed = fSlashed(path);
  std::string rest = slashed;
  std::string prefix;
  // Each piece keeps its "/", so the prefix grows one folder at a time.
  for (const std::string& piece : fSplitString(rest, '/', false)) {
    prefix += piece;
    std::error_code ec;
    // Creation errors are ignored; the final check decides the result, so true means the whole
    // path is now a directory.
    if (fGetPathKind(prefix) == 0) fs::create_directory(prefix, ec);
  }
  return fGetPathKind(slashed) == 2;
}

bool G_FILE_SYSTEM::fIsResourceName(const std::string& name) {
  std::string path = fSlashed(name);
  // A name stays inside the root unless it starts with "/" or has a ".." segment: "maps/../x"
  // fails, while "a..b", "./x" and the empty name pass.
  if (!path.empty() && path[0] == '/') return false;
  size_t start = 0;
  // The test is <= so that the segment after a trailing slash, or the only segment of an empty
  // name, is checked too.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

// Whole-file load: the container is resolved under the resource root; a
// file there is a ZIP archive holding the record's entry, a folder holds the
// record's file. On success the record has the bytes (zero-terminated, one
// spare byte), their size and kind 1.
int G_FILE_SYSTEM::fLoadFile(MC_RESOURCE* resource) {
  if (!resource) return fRefuse(RC_FAIL, "no record");
  // Only the container is checked here; the entry name is checked on the folder path alone, since
  // an archive looks it up inside itself.
  if (!fIsResourceName(resource->container)) return fRefuse(RC_FAIL, kOutside);
  std::string path = mResourcePath + resource->container;
  struct stat status;
  if (stat(path.c_str(), &status) != 0)
    return fRefuse(RC_FAIL, "no folder or archive " + resource->container);
  // Cleared once the container is found, so a successful load leaves no stale reason; the loaders
  // below set a new one on failure.
  gLastRefusal.clear();
  // stat follows links; anything that is not a directory, file or otherwise, is tried as an
  // archive.
  if (S_ISDIR(status.st_mode)) return fLoadFromFolder(path, resource);
  return fLoadFromArchive(path, status, resource);
}

int G_FILE_SYSTEM::fLoadPath(const std::string& path, std::string& bytes) {
  const std::string slashed = fSlashed(path);
  if (slashed.empty()) return fRefuse(RC_FAIL, "no file named");
  if (!fIsResourceName(slashed)) return fRefuse(RC_FAIL, kOutside);
  // Splits at the last slash: "maps/level1.txt" becomes container "maps" and name "level1.txt"; a
  // name without a slash keeps the record's default container.
  const std::size_t slash = slashed.rfind('/');
  MC_RESOURCE resource(slash == std::string::npos ? slashed : slashed.substr(slash + 1));
  if (slash != std::string::npos) resource.container = slashed.substr(0, slash);
  const int result = fLoadFile(&resource);
  if (result != RC_OK) return result;
  // The bytes are copied out and the record's buffer is freed, so the caller owns only the string.
  bytes.assign(static_cast<const char*>(resource.data), static_cast<std::size_t>(resource.size));
  fFreeData(&resource);
  return RC_OK;
}

const std::string& G_FILE_SYSTEM::fGetLastRefusal() { return gLastRefusal; }

int G_FILE_SYSTEM::fReadRegularFile(const std::string& path, std::uint64_t maxSize, std::string& bytes) {
  return fReadRegularFileIn(AT_FDCWD, path, maxSize, bytes);
}

// Returns 0 or an errno value, never an RC_ code, and bytes is empty on every failure. folder is a
// directory descriptor or AT_FDCWD, and name is resolved relative to it.
int G_FILE_SYSTEM::fReadRegularFileIn(int folder, const std::string& name, std::uint64_t maxSize,
                                      std::string& bytes) {
  bytes.clear();
  // O_NONBLOCK keeps the open of a FIFO or device from waiting; such files are then refused by the
  // regular-file check with EINVAL.
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat status {};
  int error = ::fstat(fd, &status) != 0 ? errno : 0;
  if (error == 0 && !S_ISREG(status.st_mode)) error = EINVAL;
  // Checked against the size at open time and again while reading, since the file can grow in
  // between: with maxSize 100 and a 120-byte file, EFBIG is returned before any read.
  if (error == 0 && static_cast<std::uint64_t>(status.st_size) > maxSize) error = EFBIG;
  char buffer[65536];
  while (error == 0) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    // A read broken by a signal is retried; any other failure ends the loop with its errno.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
    } else if (bytes.size() + static_cast<std::size_t>(got) > maxSize) {
      error = EFBIG;  // it grew while being read
    } else {
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  if (error != 0) bytes.clear();
  return error;
}

// Maps the codes fReadRegularFileIn sets itself to the loader's wording, so EINVAL reads as "not a
// regular file"; other values get the C library's text.
std::string G_FILE_SYSTEM::fDescribeReadError(int error) {
  switch (error) {
    case ENOENT:
      return "no such file";
    case EINVAL:
      return kNotRegular;
    case EFBIG:
      return "too large";
    default:
      return std::strerror(error);
  }
}

std::shared_ptr<MC_ZIP_ARCHIVE> G_FILE_SYSTEM::fOpenArchive(const std::string& archivePath,
                                                            const struct stat& status) {
  // The lock guards the cache across threads. The returned shared pointer keeps the archive alive
  // for its reader even if another thread replaces the entry meanwhile.
  std::lock_guard<std::mutex> hold(mArchivesLock);
  std::shared_ptr<MC_ZIP_ARCHIVE>& kept = mArchives[archivePath];
  // An entry is reopened when fIsSameFile rejects the given stat. A failed open leaves a null that
  // is erased below, so the next call tries again.
  if (!kept || !kept->fIsSameFile(status)) kept = MC_ZIP_ARCHIVE::fOpen(archivePath);
  std::shared_ptr<MC_ZIP_ARCHIVE> archive = kept;
  if (!archive) mArchives.erase(archivePath);
  return archive;
}

int G_FILE_SYSTEM::fLoadFromArchive(const std::string& archivePath, const struct stat& status,
                                    MC_RESOURCE* resource) {
  if (resource->name.empty()) return fRefuse(RC_NO_DELEGATE, "no entry name");
  std::shared_ptr<MC_ZIP_ARCHIVE> archive = fOpenArchive(archivePath, status);
  if (!archive) return fRefuse(RC_FAIL, "not a readable archive: " + resource->container);
  MS_ZIP_DATA entry;
  // An empty password is passed on as null.
  const char* password = resource->password.empty() ? nullptr : resource->password.c_str();
  int result = archive->fRead(resource->name, password, entry);
  if (result == RC_NO_DELEGATE) return fRefuse(result, "no such entry in " + resource->container);
  if (result != RC_OK) return fRefuse(result, "a damaged or too large entry of " + resource->container);
  // The record's size is an int, so an entry over INT_MAX is freed and refused.
  if (entry.size > static_cast<size_t>(INT_MAX)) {
    std::free(entry.data);
    return fRefuse(RC_FAIL, "too large");
  }
  resource->data = entry.data;
  resource->size = static_cast<int>(entry.size);
  resource->kind = RK_FILE_BYTES;
  return RC_OK;
}

int G_FILE_SYSTEM::fLoadFromFolder(const std::string& folderPath, MC_RESOURCE* resource) {
  // Missing or escaping names give RC_NO_DELEGATE, like a missing file, while an oversized file
  // gives RC_FAIL and a short read gives RC_HANDLED.
  if (resource->name.empty() || !fIsResourceName(resource->name)) return fRefuse(RC_NO_DELEGATE, kOutside);
  std::string path = fWithTrailingSlash(folderPath) + resource->name;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return fRefuse(RC_NO_DELEGATE, "no such file");
  if (!S_ISREG(info.st_mode)) return fRefuse(RC_NO_DELEGATE, kNotRegular);
  // Checked before allocating, so a huge file never costs a large malloc.
  if (static_cast<std::uint64_t>(info.st_size) > MAX_FILE_SIZE) return fRefuse(RC_FAIL, "too large");
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return fRefuse(RC_NO_DELEGATE, std::strerror(errno));
  size_t size = static_cast<size_t>(info.st_size);
  // One byte more than the file holds, for the terminating zero that the stored size leaves out.
  // The buffer is malloc memory, which fFreeData releases with free.
  char* buffer = static_cast<char*>(std::malloc(size + 1));
  size_t got = buffer ? std::fread(buffer, 1, size, file) : 0;
  std::fclose(file);
  // A file that shrank since stat gives a short read and fails here.
  if (!buffer || got != size) {
    std::free(buffer);
    return fRefuse(RC_HANDLED, "could not be read whole");
  }
  buffer[size] = 0;
  resource->data = buffer;
  resource->size = static_cast<int>(size);
  resource->kind = RK_FILE_BYTES;
  return RC_OK;
}

int G_FILE_SYSTEM::fFreeData(MC_RESOURCE* resource) {
  // Only the two kinds that hold malloc memory are freed; any other record, or null, returns 0
  // untouched. A freed record gets RK_NOTHING, so a second call returns 0.
  if (!resource || (resource->kind != RK_FILE_BYTES && resource->kind != RK_RAW_DATA)) return 0;
  std::free(resource->data);
  resource->data = nullptr;
  resource->kind = RK_NOTHING;
  return 1;
}

// Registration reads the archive's directory afresh and keeps it open for
// the loads that follow.
void G_FILE_SYSTEM::fListArchive(const std::string& archivePath, std::list<std::string>& out) {
  // Files that are not ZIP archives are skipped silently, leaving out untouched.
  if (fGetFileMagic(archivePath) != ZIP_MAGIC) return;
  // Opened afresh whatever the cache holds, then stored under the lock, so the loads after
  // registration use this reading; a failed open drops any older entry.
  std::shared_ptr<MC_ZIP_ARCHIVE> archive = MC_ZIP_ARCHIVE::fOpen(archivePath);
  std::lock_guard<std::mutex> hold(mArchivesLock);
  if (archive)
    mArchives[archivePath] = archive;
  else
    mArchives.erase(archivePath);
  if (archive) fListZipEntries(*archive, out);
}

void G_FILE_SYSTEM::fListFolder(const std::string& folder, std::list<std::string>& out, bool directories,
                                const std::string& extension) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error stops the listing quietly, and the names read so far are still returned; an entry
  // whose kind can't be read counts as a non-directory.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindError;
    if (it->is_directory(kindError) != directories) continue;
    std::string name = it->path().filename().string();
    if (fHasExtension(name, extension)) names.push_back(name);
  }
  // Sorted within each call, then appended, so two calls give folders first and then files, each
  // group sorted.
  std::sort(names.begin(), names.end());
  out.insert(out.end(), names.begin(), names.end());
}

// Deletes a file or a whole tree. Symbolic links are removed as links and
// never followed, so nothing outside the tree is touched.
bool G_FILE_SYSTEM::fDelete(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::file_status status = fs::symlink_status(path, ec);
  if (ec || !fs::exists(status)) return false;
  if (!fs::is_directory(status)) return fs::remove(path, ec);
  std::list<std::string> entries;
  fListFolder(path, entries, true, "*");
  fListFolder(path, entries, false, "*");
  // Children go first, so the folder is empty when it is removed; the first child that fails stops
  // the walk with false, leaving the rest in place.
  for (const std::string& entry : entries)
    if (!fDelete(path + "/" + entry)) return false;
  fs::remove(path, ec);
  return true;
}

bool G_FILE_SYSTEM::fCopy(const std::string& source, const std::string& destination) {
  if (source.empty() || destination.empty()) return false;
  std::error_code ec;
  switch (fGetPathKind(source)) {
    case 1:
      // An existing destination file is overwritten.
      return fs::copy_file(source, destination, fs::copy_options::overwrite_existing, ec);
    case 2: {
      // Folders merge into an existing destination; the first entry that fails to copy returns
      // false, and earlier copies stay.
      fCreatePath(destination);
      std::list<std::string> entries;
      fListFolder(source, entries, true, "*");
      fListFolder(source, entries, false, "*");
      for (const std::string& entry : entries)
        if (!fCopy(source + "/" + entry, destination + "/" + entry)) return false;
      return true;
    }
    default:
      return false;
  }
}

// The argument order is the new name first, then the existing one.
bool G_FILE_SYSTEM::fMoveFile(const std::string& newPath, const std::string& existingPath) {
  if (newPath.empty() || existingPath.empty()) return false;
  std::error_code ec;
  fs::rename(existingPath, newPath, ec);
  return !ec;
}

int G_FILE_SYSTEM::fWriteFile(const std::string& path, const void* data, size_t length) {
  if (!data) return RC_FAIL;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return RC_FAIL;
  size_t written = std::fwrite(data, 1, length, file);
  // fclose flushes buffered data, so a failed close counts as a failed write.
  bool closed = std::fclose(file) == 0;
  return (written == length && closed) ? RC_OK : RC_FAIL;
}

int G_FILE_SYSTEM::fReadFile(const std::string& path, void* buffer, size_t length) {
  if (!buffer) return RC_FAIL;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return RC_FAIL;
  size_t got = std::fread(buffer, 1, length, file);
  std::fclose(file);
  // Succeeds only when exactly length bytes were read; a shorter file fails, and a longer one is
  // read only in part.
  return got == length ? RC_OK : RC_FAIL;
}

bool G_FILE_SYSTEM::fTruncateFile(const std::string& path) {
  std::string slashed = fSlashed(path);
  size_t slash = slashed.rfind('/');
  // Parent folders are made first; without O_CREAT, a missing file still returns false, and the
  // folders stay.
  if (slash != std::string::npos && slash > 0) fCreatePath(slashed.substr(0, slash));
  int fd = ::open(slashed.c_str(), O_RDWR | O_TRUNC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

int G_FILE_SYSTEM::fOpenStream(MC_RESOURCE* resource) {
  if (!resource || !fIsResourceName(resource->container)) return RC_FAIL;
  std::string container = mResourcePath + resource->container;
  int kind = fGetPathKind(container);
  if (kind == 0) return RC_FAIL;
  // A container that is a file returns RC_OK at once, with no stream opened and the record
  // unchanged.
  if (kind == 1) return RC_OK;
  if (!fIsResourceName(resource->name)) return RC_NO_DELEGATE;
  std::string path = fWithTrailingSlash(container) + resource->name;
  struct stat info;
  // The record's size is an int, so larger files are refused.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > INT_MAX)
    return RC_NO_DELEGATE;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return RC_NO_DELEGATE;
  resource->stream = file;
  resource->size = static_cast<int>(info.st_size);
  resource->kind = RK_FILE_BYTES;
  return RC_OK;
}

int G_FILE_SYSTEM::fCloseStream(MC_RESOURCE* resource) {
  if (!resource || !resource->stream) return RC_FAIL;
  // Returns fclose's own result, 0 on success, not an RC_ code; the record is emptied either way.
  int result = std::fclose(resource->stream);
  resource->stream = nullptr;
  resource->size = 0;
  resource->kind = RK_NOTHING;
  return result;
}

int G_FILE_SYSTEM::fGetFileMagic(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return RC_FAIL;
  unsigned char bytes[4] = {0, 0, 0, 0};
  // Reads at most three bytes, stopping at end of file or a newline, so the fourth byte stays
  // zero. The bytes are packed first byte lowest, and only an exact match with ZIP_MAGIC is
  // reported; anything else gives 0, and a file that can't be opened gives RC_FAIL.
  for (int i = 0; i < 3; ++i) {
    int c = in.get();
    if (c == EOF || c == '\n') break;
    bytes[i] = static_cast<unsigned char>(c);
  }
  int value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (bytes[3] << 24);
  return value == ZIP_MAGIC ? ZIP_MAGIC : 0;
}

int G_FILE_SYSTEM::fTestArchive(const std::string& archivePath, const std::string& password) {
  // An empty password is passed on as null.
  return fTestZipArchive(archivePath, password.empty() ? nullptr : password.c_str());
}

namespace {

std::mutex gFileSystemLock;
std::unique_ptr<G_FILE_SYSTEM> gFileSystem;

}  // namespace

G_FILE_SYSTEM* fGetFileSystem() {
  const std::lock_guard<std::mutex> hold(gFileSystemLock);
  // Made on first use under the lock, so two threads starting at once share one instance.
  if (!gFileSystem) gFileSystem = std::make_unique<G_FILE_SYSTEM>();
  return gFileSystem.get();
}

G_FILE_SYSTEM* fRestartFileSystem(const std::string& startFolder) {
  const std::lock_guard<std::mutex> hold(gFileSystemLock);
  // The old instance is destroyed first, so pointers from earlier calls no longer point at a live
  // object. The process then moves to startFolder, ignoring a failed move, and the new constructor
  // takes that folder as its base.
  gFileSystem.reset();
  std::error_code ignored;
  std::filesystem::current_path(startFolder, ignored);
  gFileSystem = std::make_unique<G_FILE_SYSTEM>();
  return gFileSystem.get();
}
}  // namespace MRV
