/*
 * Reads and writes fixed-width little-endian values on one of two streams: a disk fstream or an
 * in-memory stringstream. mInMemory picks the stream, and mOpen says whether either one is open.
 * Every typed reader and writer goes through fReadLittle or fWriteLittle down to fReadRaw or
 * fWriteRaw, which get the active stream from fStream and do nothing when none is open. Reads
 * check the remaining byte count before touching the stream, so a short read sets failbit instead
 * of taking part of a value. Once the stream has failed, every later read returns at once. fOpen
 * and fOpenMemory close whatever was open first, so the object can be reopened any number of
 * times.
 */
#include "framework/G_BINARY_FILE.h"

#include <cstring>
#include <vector>

namespace MRV_GF {

G_BINARY_FILE::~G_BINARY_FILE() { fClose(); }

bool G_BINARY_FILE::fOpen(const char* path) {
  // Closing first lets the same object move to another path; if both opens below fail, it stays
  // closed and mOpen is false.
  fClose();
  if (path == nullptr) return false;
  const auto mode = std::ios::in | std::ios::out | std::ios::binary;
  // The flags are reset before each attempt, including the creating retry, so an earlier failure
  // does not linger on the reopened stream.
  mFile.clear();
  mFile.open(path, mode);
  if (!mFile.is_open()) {
    mFile.clear();
    mFile.open(path, mode | std::ios::trunc);
  }
  mOpen = mFile.is_open();
  return mOpen;
}

void G_BINARY_FILE::fOpenMemory(const std::string& bytes) {
  fClose();
  mMemory.clear();
  mMemory.str(bytes);
  // Both the get and the put position start at byte 0, so the first read and the first write both
  // land at the start of the copy.
  mMemory.seekg(0);
  mMemory.seekp(0);
  mInMemory = true;
  mOpen = true;
}

void G_BINARY_FILE::fClose() {
  if (!mOpen) return;
  if (mInMemory) {
    // Dropping the buffer and the flags leaves the memory stream empty and unfailed for the next
    // fOpenMemory.
    mMemory.str(std::string());
    mMemory.clear();
  } else {
    mFile.close();
  }
  mOpen = false;
  mInMemory = false;
}

std::iostream* G_BINARY_FILE::fStream() const {
  if (!mOpen) return nullptr;
  // The streams are mutable, so this const accessor can hand out a writable stream; fGetRemaining
  // relies on that to seek.
  if (mInMemory) return &mMemory;
  return &mFile;
}

bool G_BINARY_FILE::fIsGood() const {
  const std::iostream* stream = fStream();
  return stream != nullptr && !stream->fail();
}

std::uint64_t G_BINARY_FILE::fGetRemaining() const {
  std::iostream* stream = fStream();
  if (stream == nullptr || stream->fail()) return 0;
  // Measures by seeking to the end and back to the saved position. Example: at position 10 of a
  // 24-byte stream the result is 14. A tellg of -1 gives 0.
  const std::streampos position = stream->tellg();
  stream->seekg(0, std::ios::end);
  const std::streampos end = stream->tellg();
  stream->seekg(position);
  if (position < 0 || end < position) return 0;
  return static_cast<std::uint64_t>(end - position);
}

std::string G_BINARY_FILE::fGetMemory() const { return mOpen && mInMemory ? mMemory.str() : std::string(); }

// A read the remaining bytes cannot satisfy fails the stream and touches
// nothing, so no variable ever holds half a value and nothing large is
// allocated for a length the file does not have.
bool G_BINARY_FILE::fReadRaw(unsigned char* bytes, std::uint64_t n) {
  std::iostream* stream = fStream();
  if (stream == nullptr || stream->fail()) return false;
  if (n > fGetRemaining()) {
    stream->setstate(std::ios::failbit);
    return false;
  }
  // A zero-length read succeeds without calling read, once the stream is known not to have failed.
  if (n == 0) return true;
  stream->read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(n));
  return !stream->fail();
}

void G_BINARY_FILE::fWriteRaw(const unsigned char* bytes, std::uint64_t n) {
  std::iostream* stream = fStream();
  if (stream == nullptr || n == 0) return;
  stream->write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(n));
}

template <int N>
bool G_BINARY_FILE::fReadLittle(std::uint64_t& bits) {
  unsigned char bytes[N];
  if (!fReadRaw(bytes, N)) return false;
  bits = 0;
  // Builds the value from the last byte down. Example: bytes 01 02 03 04 give 0x04, 0x0403,
  // 0x040302, then 0x04030201.
  for (int i = N - 1; i >= 0; --i) bits = (bits << 8) | bytes[i];
  return true;
}

template <int N>
void G_BINARY_FILE::fWriteLittle(std::uint64_t bits) {
  unsigned char bytes[N];
  // The lowest byte goes first: 0x04030201 is written as 01 02 03 04, which fReadLittle reads back
  // unchanged.
  for (int i = 0; i < N; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  fWriteRaw(bytes, N);
}

bool G_BINARY_FILE::fReadCount(std::uint32_t& count, std::uint32_t smallest) {
  std::uint32_t read = 0;
  count = 0;
  // If the count itself cannot be read, read stays 0 and fIsGood reports the failure.
  fReadUInt(read);
  if (!fIsGood()) return false;
  // The product is taken in 64 bits, so even two maximal 32-bit factors cannot wrap. Example: a
  // count of 1000 with smallest 8 needs 8000 bytes; with 100 left the stream fails and count stays
  // 0.
  if (static_cast<std::uint64_t>(read) * smallest > fGetRemaining()) {
    fStream()->setstate(std::ios::failbit);
    return false;
  }
  count = read;
  return true;
}

void G_BINARY_FILE::fReadBytes(void* buffer, int n) {
  if (buffer != nullptr && n > 0)
    fReadRaw(static_cast<unsigned char*>(buffer), static_cast<std::uint64_t>(n));
}

void G_BINARY_FILE::fWriteBytes(const void* buffer, int n) {
  if (buffer != nullptr && n > 0)
    fWriteRaw(static_cast<const unsigned char*>(buffer), static_cast<std::uint64_t>(n));
}

void G_BINARY_FILE::fReadLong(std::int32_t& value) { fReadInt(value); }
void G_BINARY_FILE::fWriteLong(std::int32_t value) { fWriteInt(value); }

void G_BINARY_FILE::fReadUInt(std::uint32_t& value) {
  std::uint64_t bits = 0;
  // On a failed read, value keeps whatever it held.
  if (fReadLittle<4>(bits)) value = static_cast<std::uint32_t>(bits);
}

void G_BINARY_FILE::fWriteUInt(std::uint32_t value) { fWriteLittle<4>(value); }

void G_BINARY_FILE::fReadInt64(std::int64_t& value) {
  std::uint64_t bits = 0;
  if (fReadLittle<8>(bits)) value = static_cast<std::int64_t>(bits);
}

void G_BINARY_FILE::fWriteInt64(std::int64_t value) { fWriteLittle<8>(static_cast<std::uint64_t>(value)); }

void G_BINARY_FILE::fReadInt(std::int32_t& value) {
  std::uint64_t bits = 0;
  // Going through uint32 keeps the bit pattern, so bytes FF FF FF FF give -1.
  if (fReadLittle<4>(bits)) value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

void G_BINARY_FILE::fWriteInt(std::int32_t value) { fWriteLittle<4>(static_cast<std::uint32_t>(value)); }

void G_BINARY_FILE::fReadDouble(double& value) {
  std::uint64_t bits = 0;
  // memcpy copies the bits themselves rather than converting the integer's value.
  if (fReadLittle<8>(bits)) std::memcpy(&value, &bits, sizeof value);
}

void G_BINARY_FILE::fWriteDouble(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  fWriteLittle<8>(bits);
}

void G_BINARY_FILE::fReadFloat(float& value) {
  std::uint64_t bits = 0;
  if (!fReadLittle<4>(bits)) return;
  // Narrowing first makes memcpy copy exactly the four bytes read, whatever the machine's byte
  // order within a 64-bit integer.
  const std::uint32_t narrow = static_cast<std::uint32_t>(bits);
  std::memcpy(&value, &narrow, sizeof value);
}

void G_BINARY_FILE::fWriteFloat(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  fWriteLittle<4>(bits);
}

// Any byte but 0 is true; the byte is never copied into the bool itself.
void G_BINARY_FILE::fReadBool(bool& value) {
  std::uint64_t bits = 0;
  if (fReadLittle<1>(bits)) value = bits != 0;
}

void G_BINARY_FILE::fWriteBool(bool value) { fWriteLittle<1>(value ? 1u : 0u); }

void G_BINARY_FILE::fReadString(std::string& value) {
  std::uint32_t length = 0;
  std::uint64_t bits = 0;
  if (!fReadLittle<4>(bits)) return;
  length = static_cast<std::uint32_t>(bits);
  // The length's four bytes are already consumed; the check runs before the vector is sized, so a
  // damaged length allocates nothing.
  if (length > fGetRemaining()) {
    fStream()->setstate(std::ios::failbit);
    return;
  }
  std::vector<unsigned char> bytes(length);
  // value changes only when every byte arrives.
  if (fReadRaw(bytes.data(), length)) value.assign(bytes.begin(), bytes.end());
}

void G_BINARY_FILE::fWriteString(const std::string& value) {
  // The count precedes the bytes, the order fReadString expects.
  fWriteUInt(static_cast<std::uint32_t>(value.size()));
  fWriteRaw(reinterpret_cast<const unsigned char*>(value.data()), value.size());
}

void G_BINARY_FILE::fEndLine() {
  std::iostream* stream = fStream();
  if (stream == nullptr) return;
  // Flushing pushes a disk file's buffered bytes out at every line end.
  fWriteLittle<1>(0x0A);
  stream->flush();
}

}  // namespace MRV_GF
