#pragma once

#include "engine/resources/MR_ZIP_ARCHIVE.h"
#include "engine/resources/MR_ZIP_CRYPT.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace MRV {
// One ZIP archive kept open for reading: its central directory is walked
// once into a table of entries and an index by name, and each entry is read
// by seeking straight to its local header. Decryption and inflate stream
// through one reused input buffer and one reused inflate state into the
// result. Made by the file system when an archive is registered (and by the
// one-shot readers); shared by whoever holds it. Reads of one archive take
// turns on its lock, so the loader's thread may read beside the main thread.
class MC_ZIP_ARCHIVE {
 public:
  // One entry as the central directory describes it.
  struct MS_ENTRY {
    std::string name;
    uint64_t localHeader = 0;  // file offset of the local header
    uint64_t compressedSize = 0;
    uint64_t size = 0;
    uint32_t crc = 0;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint16_t dosTime = 0;
  };

  // Null when the file does not open or holds no ZIP end record.
  static std::shared_ptr<MC_ZIP_ARCHIVE> fOpen(const std::string& path);

  ~MC_ZIP_ARCHIVE();
  MC_ZIP_ARCHIVE(const MC_ZIP_ARCHIVE&) = delete;
  MC_ZIP_ARCHIVE& operator=(const MC_ZIP_ARCHIVE&) = delete;

  // False when the directory broke off before its last entry; the entries
  // read up to the break stay readable.
  bool fIsComplete() const { return mComplete; }
  const std::vector<MS_ENTRY>& fGetEntries() const { return mEntries; }

  // Reads one entry by name (compared exactly; the first of equal names):
  // 1 read (out owns a malloc'ed, zero-terminated buffer), -1 entry damaged,
  // wrong or missing password, or a name past a broken directory; -108 no
  // entry of that name.
  int fRead(const std::string& name, const char* password, MS_ZIP_DATA& out);
  // The same by position in the directory: 1 or -1.
  int fReadAt(size_t index, const char* password, MS_ZIP_DATA& out);

  // True while the file on disk is the one opened (same inode, size and
  // modification time as the given status).
  bool fIsSameFile(const struct stat& info) const;

 private:
  MC_ZIP_ARCHIVE() = default;
  bool fReadDirectory();
  bool fReadEndRecord(uint64_t& count, uint64_t& directorySize, uint64_t& shift);
  bool fReadZip64End(uint64_t endPosition, uint64_t& count, uint64_t& directorySize,
                     uint64_t& directoryOffset, uint64_t& directoryEnd);
  bool fWalkDirectory(const std::vector<unsigned char>& directory, uint64_t count, uint64_t shift);
  bool fReadExactly(uint64_t offset, void* buffer, size_t size) const;
  int fReadEntry(const MS_ENTRY& entry, const char* password, MS_ZIP_DATA& out);
  bool fCheckPassword(const MS_ENTRY& entry, uint64_t& body, const char* password, MS_ZIP_KEYS* keys);
  bool fReadStored(uint64_t body, size_t size, MS_ZIP_KEYS* keys, unsigned char* out);
  unsigned char* fInflate(uint64_t body, size_t bodySize, size_t size, MS_ZIP_KEYS* keys);

  int mFile = -1;
  struct stat mStatus = {};
  uint64_t mDirectoryStart = 0;  // entry data must end before this offset
  bool mComplete = false;
  std::vector<MS_ENTRY> mEntries;
  std::unordered_map<std::string, size_t> mIndex;
  std::mutex mLock;
  std::vector<unsigned char> mInput;
  z_stream mStream = {};
  bool mStreamReady = false;
};
}  // namespace MRV
