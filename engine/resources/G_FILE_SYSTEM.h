#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace MRV {
class MC_RESOURCE;
class MC_ZIP_ARCHIVE;

// The value fGetFileMagic gives for a ZIP archive ("PK", 3).
constexpr int ZIP_MAGIC = 215888;
// The largest file the engine reads whole, from a folder as from an archive.
constexpr std::uint64_t MAX_FILE_SIZE = 256ull * 1024 * 1024;

// The engine's file layer: fixes the base path (the start directory) and the
// resource root ("Resources" inside it, created when missing and made the
// current directory), loads resource files whole from folders or ZIP entries,
// lists folders and archives, and offers small whole-file operations.
// An archive is opened and indexed once, when it is listed for registration,
// and stays open while the file on disk is the same one.
// One instance behind fGetFileSystem, published in mcFILESYSTEM by the service.
// Records have no lock: two threads must not load the same record at once.
class G_FILE_SYSTEM {
 public:
  G_FILE_SYSTEM();

  const std::string& fGetBasePath() const { return mBasePath; }
  const std::string& fGetResourcePath() const { return mResourcePath; }
  void fSetResourcePath(const std::string& path);

  std::string fGetCurrentDirectory();
  int fSetCurrentDirectory(const std::string& path);

  // 0 missing, 1 file, 2 directory.
  static int fGetPathKind(const std::string& path);

  // The per-user data folder ($XDG_DATA_HOME when absolute, else
  // $HOME/.local/share); empty when neither is known.
  static std::string fGetUserDataFolder();

  // Creates every missing directory along the path ("\\" counts as "/");
  // true when the path exists afterwards.
  static bool fCreatePath(const std::string& path);

  // A name read from data may only reach below the resource root: no
  // absolute path and no ".." step.
  static bool fIsResourceName(const std::string& name);

  // Loads the record's file whole (see the .cpp): 1 loaded, -1 nothing
  // there or unreadable, -108 no such file or entry, -109 short read.
  int fLoadFile(MC_RESOURCE* resource);
  // Loads the file at a path below the resource root ("folder/file.png"; the
  // folder may be an archive) as fLoadFile loads a record, into `bytes`:
  // names that leave the root, files that are not regular and files larger
  // than a resource may be are refused. Results as fLoadFile's.
  int fLoadPath(const std::string& path, std::string& bytes);
  // Why this thread's last fLoadFile or fLoadPath failed ("not a regular
  // file", "no such file", ...); empty after one that succeeded.
  static const std::string& fGetLastRefusal();

  // Reads a regular file of at most maxSize bytes whole into `bytes`,
  // opening it without blocking, so that a pipe or a device of that name
  // never stalls the caller. 0 when read; otherwise ENOENT nothing there,
  // EINVAL not a regular file, EFBIG larger than maxSize, or the error of
  // the open or the read.
  static int fReadRegularFile(const std::string& path, std::uint64_t maxSize, std::string& bytes);
  // The same for a name inside an open folder (a directory descriptor).
  static int fReadRegularFileIn(int folder, const std::string& name, std::uint64_t maxSize,
                                std::string& bytes);
  // The reason an error of fReadRegularFile stands for, for a message.
  static std::string fDescribeReadError(int error);

  // Frees file bytes (kinds 1 and 5) and sets the kind to 0; 1 when freed.
  int fFreeData(MC_RESOURCE* resource);

  void fListArchive(const std::string& archivePath, std::list<std::string>& out);
  void fListFolder(const std::string& folder, std::list<std::string>& out, bool directories,
                   const std::string& extension);

  bool fDelete(const std::string& path);
  bool fCopy(const std::string& source, const std::string& destination);
  bool fMoveFile(const std::string& newPath, const std::string& existingPath);
  int fWriteFile(const std::string& path, const void* data, size_t length);
  int fReadFile(const std::string& path, void* buffer, size_t length);
  bool fTruncateFile(const std::string& path);

  int fOpenStream(MC_RESOURCE* resource);
  int fCloseStream(MC_RESOURCE* resource);

  // ZIP_MAGIC for a file starting "PK" 3, 0 for anything else, -1 unreadable.
  static int fGetFileMagic(const std::string& path);

  // 0 when the archive's first entry reads with the password; -1000 no
  // archive, -49 no entry, -1 the entry does not read.
  int fTestArchive(const std::string& archivePath, const std::string& password);

 private:
  int fLoadFromArchive(const std::string& archivePath, const struct stat& status, MC_RESOURCE* resource);
  // The open archive at the path, opened again when the file changed;
  // null when it does not open as an archive.
  std::shared_ptr<MC_ZIP_ARCHIVE> fOpenArchive(const std::string& archivePath, const struct stat& status);
  int fLoadFromFolder(const std::string& folderPath, MC_RESOURCE* resource);

  std::string mBasePath;
  std::string mResourcePath;
  std::string mCurrentDirectory;
  std::mutex mArchivesLock;
  std::unordered_map<std::string, std::shared_ptr<MC_ZIP_ARCHIVE>> mArchives;
};

G_FILE_SYSTEM* fGetFileSystem();
// Makes the file system afresh, as the first call of fGetFileSystem made it,
// with that folder as the start folder. For a host that starts the engine
// more than once in one process (the test programs do); whoever kept the old
// one asks again.
G_FILE_SYSTEM* fRestartFileSystem(const std::string& startFolder);

extern G_FILE_SYSTEM* mcFILESYSTEM;
}  // namespace MRV
