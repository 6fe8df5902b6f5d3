/*
 * Checks G_BINARY_FILE, which writes and reads values as little-endian bytes over an in-memory
 * buffer or a disk file. Written bytes are compared exactly, and a mixed sequence of every type is
 * read back in the order it was written. A read that runs past the end, or a length that claims
 * more bytes than remain, must leave its target untouched and fail the stream. Counts read with
 * fReadCount are checked against the bytes left, a never-opened file ignores each call, and
 * opening a disk file keeps its contents.
 */
#include "framework/G_BINARY_FILE.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "support/ServiceTestFiles.h"

using namespace MRV_GF;

namespace {

// Builds raw bytes from ints so that expected outputs can hold zero bytes and values above 0x7F,
// which a string literal would cut short at the first zero.
std::string fBytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

// Runs the writer on an in-memory file and gives what it wrote.
template <class Writer>
std::string fWritten(Writer writer) {
  G_BINARY_FILE file;
  file.fOpenMemory();
  writer(file);
  // The memory holds everything written since fOpenMemory.
  return file.fGetMemory();
}

}  // namespace

// The least significant byte comes first: 0x01020304 writes 4, 3, 2, 1, and 1800 (0x0708) writes
// 0x08, 0x07, 0, 0. A string is a four-byte length followed by its bytes with no terminator, so
// "abc" takes seven bytes and the empty string four. A bool is one byte, and fEndRecord writes
// nothing.
TEST(BinaryFile, ValuesWriteLittleEndian) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"abc", fWritten([](G_BINARY_FILE& f) { f.fWriteString("abc"); }), fBytes({3, 0, 0, 0, 'a', 'b', 'c'})},
      {"empty string", fWritten([](G_BINARY_FILE& f) { f.fWriteString(""); }), fBytes({0, 0, 0, 0})},
      {"50.0f", fWritten([](G_BINARY_FILE& f) { f.fWriteFloat(50.0f); }), fBytes({0, 0, 0x48, 0x42})},
      {"int -1", fWritten([](G_BINARY_FILE& f) { f.fWriteInt(-1); }), fBytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {"true", fWritten([](G_BINARY_FILE& f) { f.fWriteBool(true); }), fBytes({1})},
      {"false", fWritten([](G_BINARY_FILE& f) { f.fWriteBool(false); }), fBytes({0})},
      {"long 1800", fWritten([](G_BINARY_FILE& f) { f.fWriteLong(1800); }), fBytes({0x08, 0x07, 0, 0})},
      {"uint", fWritten([](G_BINARY_FILE& f) { f.fWriteUInt(0x01020304u); }), fBytes({4, 3, 2, 1})},
      {"int64", fWritten([](G_BINARY_FILE& f) { f.fWriteInt64(0x0102030405060708LL); }),
       fBytes({8, 7, 6, 5, 4, 3, 2, 1})},
      {"double 1.0", fWritten([](G_BINARY_FILE& f) { f.fWriteDouble(1.0); }),
       fBytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
      {"raw bytes", fWritten([](G_BINARY_FILE& f) { f.fWriteBytes("\x00\x0A", 2); }), fBytes({0, 10})},
      {"end record", fWritten([](G_BINARY_FILE& f) { f.fEndRecord(); }), std::string()},
      {"end line", fWritten([](G_BINARY_FILE& f) { f.fEndLine(); }), fBytes({0x0A})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bytes, c.expected) << c.what;
}

// The bytes carry no type marks, so the reads must follow the writes in the same order and with
// the same types.
TEST(BinaryFile, EveryTypeRoundTrips) {
  const std::string bytes = fWritten([](G_BINARY_FILE& f) {
    f.fWriteLong(std::numeric_limits<std::int32_t>::min());
    f.fWriteUInt(0xFFFFFFFFu);
    f.fWriteInt64(std::numeric_limits<std::int64_t>::min() + 5);
    f.fWriteInt(-123456);
    f.fWriteDouble(-0.1);
    f.fWriteFloat(12.5f);
    f.fWriteBool(true);
    // The embedded zero and the non-ASCII bytes show the string is kept by its length, not ended
    // at a zero.
    f.fWriteString(std::string("a\0b\xC3\xA9", 5));
    f.fWriteBytes("xyz", 3);
  });
  G_BINARY_FILE file;
  file.fOpenMemory(bytes);
  std::int32_t l = 0, i = 0;
  std::uint32_t u = 0;
  std::int64_t i64 = 0;
  double d = 0;
  float f = 0;
  bool b = false;
  std::string s;
  char raw[3] = {};
  file.fReadLong(l);
  file.fReadUInt(u);
  file.fReadInt64(i64);
  file.fReadInt(i);
  file.fReadDouble(d);
  file.fReadFloat(f);
  file.fReadBool(b);
  file.fReadString(s);
  file.fReadBytes(raw, 3);
  EXPECT_TRUE(file.fIsGood());
  // Nothing left over shows that each read consumed exactly the bytes its write produced.
  EXPECT_EQ(file.fGetRemaining(), 0u);
  EXPECT_EQ(l, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(u, 0xFFFFFFFFu);
  EXPECT_EQ(i64, std::numeric_limits<std::int64_t>::min() + 5);
  EXPECT_EQ(i, -123456);
  EXPECT_EQ(d, -0.1);
  EXPECT_EQ(f, 12.5f);
  EXPECT_TRUE(b);
  EXPECT_EQ(s, std::string("a\0b\xC3\xA9", 5));
  EXPECT_EQ(std::string(raw, 3), "xyz");
}

// Only a zero byte reads as false.
TEST(BinaryFile, AnyNonZeroByteReadsTrue) {
  for (int byte : {1, 2, 0x80, 0xFF}) {
    G_BINARY_FILE file;
    file.fOpenMemory(fBytes({byte}));
    bool value = false;
    file.fReadBool(value);
    EXPECT_TRUE(value) << byte;
  }
}

// Reads past the end, or of a length the bytes cannot hold, change nothing
// and fail the stream for every later read.
TEST(BinaryFile, ShortReadsLeaveVariablesUnchanged) {
  G_BINARY_FILE file;
  // Two bytes cannot supply a four-byte int.
  file.fOpenMemory(fBytes({0x11, 0x22}));
  std::int32_t value = 7;
  file.fReadInt(value);
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(file.fIsGood());
  bool flag = true;
  file.fReadBool(flag);
  EXPECT_TRUE(flag);

  // A huge length: no string, and no allocation of 4 GiB.
  file.fOpenMemory(fBytes({0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}));
  std::string text = "kept";
  file.fReadString(text);
  EXPECT_EQ(text, "kept");
  EXPECT_FALSE(file.fIsGood());

  // The length promises three bytes but only two follow, so the string keeps its old text.
  file.fOpenMemory(fBytes({3, 0, 0, 0, 'a', 'b'}));
  file.fReadString(text);
  EXPECT_EQ(text, "kept");

  file.fOpenMemory("ab");
  char raw[3] = {'x', 'y', 'z'};
  file.fReadBytes(raw, 3);
  EXPECT_EQ(std::string(raw, 3), "xyz");
}

// fReadCount reads a four-byte count and accepts it only when the count times the smallest item
// size fits in the bytes after it. On refusal the count becomes 0 and the stream fails. For
// example, 2 items of at least 4 bytes need 8, and 8 remain, but 3 items need 12. A count of
// 0xFFFFFFFF with items that large is refused even though the product exceeds 32 bits, a zero
// count fits whatever the size, and two bytes cannot even hold the count.
TEST(BinaryFile, CountsMustFitTheRemainingBytes) {
  struct Case {
    std::string bytes;
    std::uint32_t smallest;
    bool fits;
    std::uint32_t count;
  } cases[] = {
      {fBytes({2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), 4, true, 2},
      {fBytes({3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), 4, false, 0},
      {fBytes({0xFF, 0xFF, 0xFF, 0xFF, 1}), 1, false, 0},
      {fBytes({0xFF, 0xFF, 0xFF, 0xFF}), 0xFFFFFFFFu, false, 0},
      {fBytes({0, 0, 0, 0}), 83, true, 0},
      {fBytes({1, 0}), 1, false, 0},
  };
  for (const Case& c : cases) {
    G_BINARY_FILE file;
    file.fOpenMemory(c.bytes);
    std::uint32_t count = 99;
    EXPECT_EQ(file.fReadCount(count, c.smallest), c.fits) << c.bytes.size();
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(file.fIsGood(), c.fits);
  }
}

// The file was never opened: reads keep their targets, writes are dropped, and the memory stays
// empty.
TEST(BinaryFile, ClosedStreamDoesNothing) {
  G_BINARY_FILE file;
  std::int32_t value = 5;
  std::string text = "x";
  file.fReadInt(value);
  file.fReadString(text);
  file.fWriteInt(1);
  file.fEndLine();
  EXPECT_EQ(value, 5);
  EXPECT_EQ(text, "x");
  EXPECT_FALSE(file.fIsOpen());
  EXPECT_FALSE(file.fIsGood());
  EXPECT_EQ(file.fGetRemaining(), 0u);
  EXPECT_EQ(file.fGetMemory(), "");
}

TEST(BinaryFile, DiskFileOpensWithoutEmptyingAndCreatesWhenMissing) {
  const std::filesystem::path folder = fMakeServiceTestFolder("binary-file");
  const std::string path = (folder / "data.bin").string();

  // A missing file is created empty; reading it changes nothing.
  G_BINARY_FILE file;
  ASSERT_TRUE(file.fOpen(path.c_str()));
  std::uint32_t value = 42;
  file.fReadUInt(value);
  EXPECT_EQ(value, 42u);
  file.fClose();
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);

  // A shorter content overwrites from the first byte; the old tail stays.
  ASSERT_TRUE(file.fOpen(path.c_str()));
  file.fWriteString("0123456789");
  file.fClose();
  ASSERT_TRUE(file.fOpen(path.c_str()));
  file.fWriteString("ab");
  file.fClose();
  EXPECT_EQ(fReadServiceTestFile(path), fBytes({2, 0, 0, 0, 'a', 'b'}) + "23456789");

  ASSERT_TRUE(file.fOpen(path.c_str()));
  std::string text;
  file.fReadString(text);
  EXPECT_EQ(text, "ab");
  // 14 bytes less the 6 just read leaves 8.
  EXPECT_EQ(file.fGetRemaining(), 8u);
  file.fClose();

  // A folder cannot be opened as a file.
  EXPECT_FALSE(file.fOpen(folder.string().c_str()));
  EXPECT_FALSE(file.fIsOpen());
  // Removes the test's folder and the file inside it.
  std::filesystem::remove_all(folder);
}
