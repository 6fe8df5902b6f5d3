#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace MRV_GF {

// The framework's raw binary reader and writer: values go to and come from the
// file in little-endian order with no header, tag, alignment or padding, so a
// file's layout is exactly the sequence of calls its writer makes. It works
// over a file on disk, or over bytes in memory (the player list builds and
// parses "players.save" in memory and puts it on disk itself, safely).
// Readers and writers do nothing while nothing is open. Once a read meets the
// end of the bytes the stream is failed and every later read leaves its
// variable unchanged. Owned by whoever makes it; one thread at a time.
class G_BINARY_FILE {
 public:
  G_BINARY_FILE() = default;
  ~G_BINARY_FILE();
  G_BINARY_FILE(const G_BINARY_FILE&) = delete;
  G_BINARY_FILE& operator=(const G_BINARY_FILE&) = delete;

  // Opens the file for reading and writing without emptying it; when that
  // fails (no such file) opens it with truncation, which creates it empty.
  bool fOpen(const char* path);
  // Opens an in-memory file holding a copy of the bytes, positioned at the
  // first one; writes overwrite from there and grow it past its end.
  void fOpenMemory(const std::string& bytes = std::string());
  void fClose();

  bool fIsOpen() const { return mOpen; }
  // Open, with no read that met the end and no write that failed.
  bool fIsGood() const;
  // Bytes from the position to the end; 0 when closed or failed.
  std::uint64_t fGetRemaining() const;
  // The whole content of an in-memory file (empty for a disk file).
  std::string fGetMemory() const;

  // Reads a count of things each at least `smallest` bytes long. A count
  // the remaining bytes cannot hold fails the stream: count becomes 0 and
  // the result is false, so a damaged count can neither loop nor allocate.
  bool fReadCount(std::uint32_t& count, std::uint32_t smallest);

  void fReadBytes(void* buffer, int n);
  void fWriteBytes(const void* buffer, int n);
  // The file's `long` fields are 32 bits wide on every platform.
  void fReadLong(std::int32_t& value);
  void fWriteLong(std::int32_t value);
  void fReadUInt(std::uint32_t& value);
  void fWriteUInt(std::uint32_t value);
  void fReadInt64(std::int64_t& value);
  void fWriteInt64(std::int64_t value);
  void fReadInt(std::int32_t& value);
  void fWriteInt(std::int32_t value);
  void fReadDouble(double& value);
  void fWriteDouble(double value);
  void fReadFloat(float& value);
  void fWriteFloat(float value);
  void fReadBool(bool& value);
  void fWriteBool(bool value);
  // A 32-bit byte count, then the bytes unchanged; no terminator.
  void fReadString(std::string& value);
  void fWriteString(const std::string& value);

  // Marks the end of a record; writes nothing.
  void fEndRecord() {}
  // Writes one 0x0A and flushes; never part of "players.save".
  void fEndLine();

 private:
  std::iostream* fStream() const;
  bool fReadRaw(unsigned char* bytes, std::uint64_t n);
  void fWriteRaw(const unsigned char* bytes, std::uint64_t n);
  template <int N>
  bool fReadLittle(std::uint64_t& bits);
  template <int N>
  void fWriteLittle(std::uint64_t bits);

  bool mOpen = false;
  bool mInMemory = false;
  mutable std::fstream mFile;
  mutable std::stringstream mMemory;
};

}  // namespace MRV_GF
