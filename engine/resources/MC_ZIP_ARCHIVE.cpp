#include "engine/resources/MC_ZIP_ARCHIVE.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace MRV {
namespace {
constexpr uint32_t END_SIGNATURE = 0x06054b50u;
constexpr uint32_t DIRECTORY_SIGNATURE = 0x02014b50u;
constexpr uint32_t LOCAL_SIGNATURE = 0x04034b50u;
constexpr size_t END_RECORD_SIZE = 22;
constexpr size_t MAX_COMMENT = 0xffff;
constexpr size_t DIRECTORY_RECORD_SIZE = 46;
constexpr size_t LOCAL_HEADER_SIZE = 30;
constexpr uint32_t ZIP64_LOCATOR_SIGNATURE = 0x07064b50u;
constexpr uint32_t ZIP64_END_SIGNATURE = 0x06064b50u;
constexpr size_t ZIP64_LOCATOR_SIZE = 20;
constexpr size_t ZIP64_END_SIZE = 56;
constexpr uint16_t ZIP64_EXTRA_ID = 1;
constexpr uint16_t FLAG_ENCRYPTED = 1u;
constexpr uint16_t FLAG_DATA_DESCRIPTOR = 8u;
constexpr uint16_t METHOD_STORED = 0;
constexpr uint16_t METHOD_DEFLATED = Z_DEFLATED;
// Compressed bytes are read and decrypted this many at a time.
constexpr size_t INPUT_CHUNK = 256u * 1024u;
// An inflated entry starts in a buffer of at most this size and grows
// with what really comes out, so a size the entry merely declares never
// reserves memory by itself.
constexpr size_t FIRST_OUTPUT = 4u * 1024u * 1024u;
// Deflate cannot expand its input by more than this factor.
constexpr size_t MAX_DEFLATE_RATIO = 1032;

uint16_t fU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t fU32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint64_t fU64(const unsigned char* p) {
  return static_cast<uint64_t>(fU32(p)) | (static_cast<uint64_t>(fU32(p + 4)) << 32);
}

// A field of all ones in a directory record means the 64-bit value sits
// in the record's "zip64" extra block, in the order size, compressed
// size, local header offset (only the fields that overflowed).
void fReadZip64Sizes(const unsigned char* extra, size_t length, MC_ZIP_ARCHIVE::MS_ENTRY& entry) {
  uint64_t* fields[3] = {&entry.size, &entry.compressedSize, &entry.localHeader};
  while (length >= 4) {
    size_t blockSize = std::min<size_t>(fU16(extra + 2), length - 4);
    if (fU16(extra) == ZIP64_EXTRA_ID) {
      const unsigned char* value = extra + 4;
      for (uint64_t* field : fields)
        if (*field == 0xffffffffu && value + 8 <= extra + 4 + blockSize) {
          *field = fU64(value);
          value += 8;
        }
      return;
    }
    extra += 4 + blockSize;
    length -= 4 + blockSize;
  }
}

// A local header's size agrees with the directory's, or defers to a
// 64-bit one.
bool fSameSize(uint32_t local, uint64_t directory) { return local == directory || local == 0xffffffffu; }

// Position of the last end record in the tail, or npos.
size_t fFindEndRecord(const std::vector<unsigned char>& tail) {
  for (size_t at = tail.size() - END_RECORD_SIZE + 1; at-- > 0;)
    if (fU32(tail.data() + at) == END_SIGNATURE) return at;
  return std::string::npos;
}
}  // namespace

std::shared_ptr<MC_ZIP_ARCHIVE> MC_ZIP_ARCHIVE::fOpen(const std::string& path) {
  std::shared_ptr<MC_ZIP_ARCHIVE> archive(new MC_ZIP_ARCHIVE());
  archive->mFile = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (archive->mFile < 0 || fstat(archive->mFile, &archive->mStatus) != 0 ||
      !S_ISREG(archive->mStatus.st_mode))
    return nullptr;
  if (!archive->fReadDirectory()) return nullptr;
  return archive;
}

MC_ZIP_ARCHIVE::~MC_ZIP_ARCHIVE() {
  if (mStreamReady) inflateEnd(&mStream);
  if (mFile >= 0) ::close(mFile);
}

bool MC_ZIP_ARCHIVE::fReadExactly(uint64_t offset, void* buffer, size_t size) const {
  unsigned char* to = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    ssize_t got = ::pread(mFile, to, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    to += got;
    offset += static_cast<uint64_t>(got);
    size -= static_cast<size_t>(got);
  }
  return true;
}

// Finds the end record in the file's tail, then walks the directory once.
// An archive without entries is refused like a damaged one.
bool MC_ZIP_ARCHIVE::fReadDirectory() {
  uint64_t count = 0;
  uint64_t directorySize = 0;
  uint64_t shift = 0;
  if (!fReadEndRecord(count, directorySize, shift) || count == 0) return false;
  if (directorySize > static_cast<uint64_t>(mStatus.st_size)) return false;
  std::vector<unsigned char> directory(static_cast<size_t>(directorySize));
  if (!fReadExactly(mDirectoryStart, directory.data(), directory.size())) return false;
  mComplete = fWalkDirectory(directory, count, shift);
  return true;
}

// Reads the end record (and the 64-bit one it may point to). Bytes before
// the archive (a self-extracting stub) shift every offset by "shift".
bool MC_ZIP_ARCHIVE::fReadEndRecord(uint64_t& count, uint64_t& directorySize, uint64_t& shift) {
  uint64_t fileSize = static_cast<uint64_t>(mStatus.st_size);
  if (fileSize < END_RECORD_SIZE) return false;
  std::vector<unsigned char> tail(
      static_cast<size_t>(std::min<uint64_t>(fileSize, END_RECORD_SIZE + MAX_COMMENT)));
  uint64_t tailStart = fileSize - tail.size();
  if (!fReadExactly(tailStart, tail.data(), tail.size())) return false;
  size_t at = fFindEndRecord(tail);
  if (at == std::string::npos) return false;
  const unsigned char* end = tail.data() + at;
  uint64_t directoryEnd = tailStart + at;
  count = fU16(end + 10);
  directorySize = fU32(end + 12);
  uint64_t directoryOffset = fU32(end + 16);
  if (fU16(end + 4) != 0 || fU16(end + 6) != 0 || fU16(end + 8) != count) return false;
  if (directoryEnd >= ZIP64_LOCATOR_SIZE &&
      !fReadZip64End(directoryEnd, count, directorySize, directoryOffset, directoryEnd))
    return false;
  if (directoryEnd < directorySize || directoryEnd - directorySize < directoryOffset) return false;
  shift = directoryEnd - directorySize - directoryOffset;
  mDirectoryStart = directoryEnd - directorySize;
  return true;
}

// When a 64-bit locator stands before the end record, its record's counts
// replace the 16- and 32-bit ones and the directory ends where it starts.
// False only when the locator points at something that is no such record.
bool MC_ZIP_ARCHIVE::fReadZip64End(uint64_t endPosition, uint64_t& count, uint64_t& directorySize,
                                   uint64_t& directoryOffset, uint64_t& directoryEnd) {
  unsigned char locator[ZIP64_LOCATOR_SIZE];
  if (!fReadExactly(endPosition - ZIP64_LOCATOR_SIZE, locator, sizeof(locator)) ||
      fU32(locator) != ZIP64_LOCATOR_SIGNATURE)
    return true;
  uint64_t recordAt = fU64(locator + 8);
  unsigned char record[ZIP64_END_SIZE];
  if (recordAt > endPosition || !fReadExactly(recordAt, record, sizeof(record)) ||
      fU32(record) != ZIP64_END_SIGNATURE || fU64(record + 24) != fU64(record + 32))
    return false;
  count = fU64(record + 32);
  directorySize = fU64(record + 40);
  directoryOffset = fU64(record + 48);
  directoryEnd = recordAt;
  return true;
}
// One pass over the directory's records into the table and the index;
// false when the records break off before the count the end record gives.
bool MC_ZIP_ARCHIVE::fWalkDirectory(const std::vector<unsigned char>& directory, uint64_t count,
                                    uint64_t shift) {
  uint64_t fits = directory.size() / DIRECTORY_RECORD_SIZE;
  mEntries.reserve(static_cast<size_t>(std::min(count, fits)));
  mIndex.reserve(static_cast<size_t>(std::min(count, fits)));
  size_t position = 0;
  for (uint64_t i = 0; i < count; ++i) {
    const unsigned char* record = directory.data() + position;
    if (directory.size() - position < DIRECTORY_RECORD_SIZE || fU32(record) != DIRECTORY_SIGNATURE)
      return false;
    size_t nameLength = fU16(record + 28);
    size_t extraLength = fU16(record + 30);
    size_t recordSize = DIRECTORY_RECORD_SIZE + nameLength + extraLength + fU16(record + 32);
    if (directory.size() - position < recordSize) return false;
    MS_ENTRY entry;
    entry.flags = fU16(record + 8);
    entry.method = fU16(record + 10);
    entry.dosTime = fU16(record + 12);
    entry.crc = fU32(record + 16);
    entry.compressedSize = fU32(record + 20);
    entry.size = fU32(record + 24);
    entry.localHeader = fU32(record + 42);
    entry.name.assign(reinterpret_cast<const char*>(record + DIRECTORY_RECORD_SIZE), nameLength);
    fReadZip64Sizes(record + DIRECTORY_RECORD_SIZE + nameLength, extraLength, entry);
    entry.localHeader += shift;
    mIndex.emplace(entry.name, mEntries.size());
    mEntries.push_back(std::move(entry));
    position += recordSize;
  }
  return true;
}

bool MC_ZIP_ARCHIVE::fIsSameFile(const struct stat& info) const {
  return info.st_dev == mStatus.st_dev && info.st_ino == mStatus.st_ino && info.st_size == mStatus.st_size &&
         info.st_mtim.tv_sec == mStatus.st_mtim.tv_sec && info.st_mtim.tv_nsec == mStatus.st_mtim.tv_nsec;
}

int MC_ZIP_ARCHIVE::fRead(const std::string& name, const char* password, MS_ZIP_DATA& out) {
  auto found = mIndex.find(name);
  if (found == mIndex.end()) return mComplete ? -108 : -1;
  return fReadAt(found->second, password, out);
}

int MC_ZIP_ARCHIVE::fReadAt(size_t index, const char* password, MS_ZIP_DATA& out) {
  if (index >= mEntries.size()) return -1;
  std::lock_guard<std::mutex> hold(mLock);
  return fReadEntry(mEntries[index], password, out);
}

// Checks the local header against the directory, then reads the entry's
// bytes into a fresh buffer and checks them by their CRC.
int MC_ZIP_ARCHIVE::fReadEntry(const MS_ENTRY& entry, const char* password, MS_ZIP_DATA& out) {
  if (entry.method != METHOD_STORED && entry.method != METHOD_DEFLATED) return -1;
  if (entry.size > ZIP_MAX_ENTRY_SIZE || entry.compressedSize > ZIP_MAX_ENTRY_SIZE) return -1;
  unsigned char local[LOCAL_HEADER_SIZE];
  if (!fReadExactly(entry.localHeader, local, sizeof(local))) return -1;
  bool sizesKnown = (fU16(local + 6) & FLAG_DATA_DESCRIPTOR) == 0;
  if (fU32(local) != LOCAL_SIGNATURE || fU16(local + 8) != entry.method ||
      fU16(local + 26) != entry.name.size())
    return -1;
  if (sizesKnown && (fU32(local + 14) != entry.crc || !fSameSize(fU32(local + 18), entry.compressedSize) ||
                     !fSameSize(fU32(local + 22), entry.size)))
    return -1;
  uint64_t body = entry.localHeader + LOCAL_HEADER_SIZE + fU16(local + 26) + fU16(local + 28);
  // The declared size is believed only as far as the file holds the bytes.
  if (body + entry.compressedSize > mDirectoryStart) return -1;
  MS_ZIP_KEYS keys;
  MS_ZIP_KEYS* cipher = nullptr;
  if (entry.flags & FLAG_ENCRYPTED) {
    if (!fCheckPassword(entry, body, password, &keys)) return -1;
    cipher = &keys;
  }
  size_t bodySize = static_cast<size_t>(entry.compressedSize - (cipher ? ZIP_CRYPT_HEADER_SIZE : 0));
  size_t size = entry.size;
  unsigned char* buffer = nullptr;
  if (entry.method == METHOD_DEFLATED)
    buffer = fInflate(body, bodySize, size, cipher);
  else if (bodySize == size && (buffer = static_cast<unsigned char*>(std::malloc(size + 1))) &&
           !fReadStored(body, size, cipher, buffer)) {
    std::free(buffer);
    buffer = nullptr;
  }
  if (!buffer || crc32(0L, buffer, static_cast<uInt>(size)) != entry.crc) {
    std::free(buffer);
    return -1;
  }
  buffer[size] = 0;
  out.data = buffer;
  out.size = size;
  return 1;
}

// Decrypts the 12-byte header that starts an encrypted entry and checks its
// last byte; on success the keys are ready for the body, which starts after it.
bool MC_ZIP_ARCHIVE::fCheckPassword(const MS_ENTRY& entry, uint64_t& body, const char* password,
                                    MS_ZIP_KEYS* keys) {
  if (!password || !*password || entry.compressedSize < ZIP_CRYPT_HEADER_SIZE) return false;
  unsigned char header[ZIP_CRYPT_HEADER_SIZE];
  if (!fReadExactly(body, header, sizeof(header))) return false;
  fZipCryptInit(*keys, password);
  fZipDecrypt(*keys, header, sizeof(header));
  unsigned char check = (entry.flags & FLAG_DATA_DESCRIPTOR) ? static_cast<unsigned char>(entry.dosTime >> 8)
                                                             : static_cast<unsigned char>(entry.crc >> 24);
  if (header[ZIP_CRYPT_HEADER_SIZE - 1] != check) return false;
  body += ZIP_CRYPT_HEADER_SIZE;
  return true;
}

bool MC_ZIP_ARCHIVE::fReadStored(uint64_t body, size_t size, MS_ZIP_KEYS* keys, unsigned char* out) {
  if (!fReadExactly(body, out, size)) return false;
  if (keys) fZipDecrypt(*keys, out, size);
  return true;
}

// Inflates the body chunk by chunk into a buffer that grows with the output,
// up to one byte more than the declared size (so a longer stream is caught).
// Returns the buffer (size + 1 bytes) when exactly size bytes came out.
unsigned char* MC_ZIP_ARCHIVE::fInflate(uint64_t body, size_t bodySize, size_t size, MS_ZIP_KEYS* keys) {
  if (!mStreamReady && inflateInit2(&mStream, -MAX_WBITS) != Z_OK) return nullptr;
  mStreamReady = true;
  inflateReset(&mStream);
  size_t limit = size + 1;
  size_t capacity = std::max<size_t>(1, std::min({limit, bodySize * MAX_DEFLATE_RATIO + 1024, FIRST_OUTPUT}));
  unsigned char* out = static_cast<unsigned char*>(std::malloc(capacity + 1));
  if (!out) return nullptr;
  if (mInput.size() < INPUT_CHUNK) mInput.resize(INPUT_CHUNK);
  mStream.next_in = mInput.data();
  mStream.avail_in = 0;
  mStream.next_out = out;
  mStream.avail_out = static_cast<uInt>(capacity);
  size_t remaining = bodySize;
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    if (mStream.avail_in == 0 && remaining > 0) {
      size_t chunk = std::min(remaining, INPUT_CHUNK);
      if (!fReadExactly(body, mInput.data(), chunk)) break;
      if (keys) fZipDecrypt(*keys, mInput.data(), chunk);
      body += chunk;
      remaining -= chunk;
      mStream.next_in = mInput.data();
      mStream.avail_in = static_cast<uInt>(chunk);
    }
    if (mStream.avail_out == 0) {
      if (capacity >= limit) break;
      size_t grown = std::min(limit, capacity * 2);
      unsigned char* bigger = static_cast<unsigned char*>(std::realloc(out, grown + 1));
      if (!bigger) break;
      out = bigger;
      mStream.next_out = out + capacity;
      mStream.avail_out = static_cast<uInt>(grown - capacity);
      capacity = grown;
    }
    result = inflate(&mStream, Z_NO_FLUSH);
    bool starved = result == Z_BUF_ERROR && mStream.avail_in == 0 && remaining == 0;
    if (starved || (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)) break;
  }
  if (result != Z_STREAM_END || mStream.total_out != size) {
    std::free(out);
    return nullptr;
  }
  return out;
}
}  // namespace MRV
