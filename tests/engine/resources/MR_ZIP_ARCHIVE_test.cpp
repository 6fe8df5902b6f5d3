/*
 * Builds small zip archives with MC_ZIP_WRITER in a temporary ResourceTestTree and checks the
 * reading side: fReadZipEntry, fListZipEntries, fReadAllZipEntries and fTestZipArchive. Archives
 * are inspected directly through minizip and damaged on purpose by flipping or patching bytes at
 * known offsets of the zip format. The tests also check the result codes the reader uses: 1 for a
 * read, -1 for a refused entry, -108 for a name that is absent and -1000 for an archive that does
 * not open. Further tests check exchange with the Info-ZIP tools and that declared sizes cannot
 * force large allocations.
 */
#include "engine/resources/MC_ZIP_WRITER.h"
#include "engine/resources/MR_ZIP_ARCHIVE.h"
#include "ResourceTestTree.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <cstdlib>
#include <fstream>

using namespace MRV;
using resources_test::ResourceTestTree;

namespace {
// Every encrypted entry is written with this password; the wrong ones used below differ from it.
const char* const kFixturePassword = "fixture-pw-17";

// An encrypted entry is written with kFixturePassword and a plain one with an empty password;
// deflate picks compression over storing.
struct EntrySpec {
  std::string name;
  std::string bytes;
  bool encrypted;
  bool deflate;
};

// Entries are written in the order given, and a failing EXPECT still returns the path, so a broken
// write shows up in the test that uses it.
std::string fMakeArchive(const ResourceTestTree& tree, const std::string& file,
                         const std::vector<EntrySpec>& entries) {
  std::string path = (tree.fRoot() / file).string();
  MC_ZIP_WRITER writer;
  EXPECT_TRUE(writer.fOpen(path));
  for (const EntrySpec& e : entries)
    EXPECT_TRUE(writer.fAddEntry(e.name, e.bytes.data(), e.bytes.size(), e.encrypted ? kFixturePassword : "",
                                 e.deflate));
  EXPECT_TRUE(writer.fClose());
  return path;
}

// Reads an entry's compression method with minizip itself, apart from the code under test; the 1
// asks for a case-sensitive name match, and -1 means the archive or entry could not be opened.
int fStoredMethod(const std::string& archive, const std::string& entry) {
  unzFile zip = unzOpen(archive.c_str());
  unz_file_info info{};
  int method = -1;
  if (zip && unzLocateFile(zip, entry.c_str(), 1) == UNZ_OK &&
      unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK)
    method = static_cast<int>(info.compression_method);
  if (zip) unzClose(zip);
  return method;
}

// Copies exactly data.size bytes and releases the buffer with std::free, which the reader's
// buffers must allow; the reset means a later failed read can be checked for a null pointer.
std::string fTake(MS_ZIP_DATA& data) {
  std::string bytes(static_cast<const char*>(data.data), data.size);
  std::free(data.data);
  data = MS_ZIP_DATA();
  return bytes;
}

// The XOR with a nonzero mask always changes the byte, so the file is always damaged at that
// offset.
void fFlipByte(const std::string& path, size_t offset) {
  std::string bytes = ResourceTestTree::fRead(path);
  ASSERT_LT(offset, bytes.size());
  bytes[offset] ^= 0x5a;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

struct ReadCase {
  const char* label;
  bool deflate;
  bool encrypted;
  const char* password;  // what the reader passes
  bool loads;
};

// Each ReadCase runs as its own named test through the label.
class ZipReadTable : public ::testing::TestWithParam<ReadCase> {};
}  // namespace

// {stored, deflated} x {encrypted, plain} x {right, wrong, no password}.
TEST_P(ZipReadTable, ReadsOnlyWhatThePasswordAllows) {
  const ReadCase& c = GetParam();
  ResourceTestTree tree;
  std::string content = resources_test::fCompressibleText(4000);
  std::string archive = fMakeArchive(tree, "pack", {{"level/one.xml", content, c.encrypted, c.deflate}});
  // Guards that the writer honoured the deflate flag (0 is stored), so each case really tests the
  // method it names.
  ASSERT_EQ(fStoredMethod(archive, "level/one.xml"), c.deflate ? Z_DEFLATED : 0);

  MS_ZIP_DATA data;
  int result = fReadZipEntry(archive, "level/one.xml", c.password, data);
  if (c.loads) {
    ASSERT_EQ(result, 1);
    // The reader allocates one byte past size and sets it to '\0', so indexing data[size] stays
    // inside the buffer.
    EXPECT_EQ(static_cast<const char*>(data.data)[data.size], '\0');
    EXPECT_EQ(fTake(data), content);
  } else {
    EXPECT_EQ(result, -1);
    // A refused read must leave no buffer behind for the caller to free.
    EXPECT_EQ(data.data, nullptr);
  }
}

// nullptr and "" both stand for no password, and a plain entry reads whatever password is passed.
INSTANTIATE_TEST_SUITE_P(
    AllCombinations, ZipReadTable,
    ::testing::Values(ReadCase{"StoredEncryptedRight", false, true, kFixturePassword, true},
                      ReadCase{"StoredEncryptedWrong", false, true, "fixture-pw-18", false},
                      ReadCase{"StoredEncryptedNone", false, true, nullptr, false},
                      ReadCase{"DeflatedEncryptedRight", true, true, kFixturePassword, true},
                      ReadCase{"DeflatedEncryptedWrong", true, true, "not it", false},
                      ReadCase{"DeflatedEncryptedNone", true, true, "", false},
                      ReadCase{"StoredPlainRight", false, false, kFixturePassword, true},
                      ReadCase{"StoredPlainWrong", false, false, "whatever", true},
                      ReadCase{"StoredPlainNone", false, false, nullptr, true},
                      ReadCase{"DeflatedPlainRight", true, false, kFixturePassword, true},
                      ReadCase{"DeflatedPlainWrong", true, false, "whatever", true},
                      ReadCase{"DeflatedPlainNone", true, false, nullptr, true}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.label); });

// A wrong password passes the one-byte header check about once in 256 tries;
// the CRC must still refuse it. Try enough passwords that some pass the check.
TEST(ZipArchive, WrongPasswordsThatPassTheHeaderCheckAreCaughtByTheCrc) {
  ResourceTestTree tree;
  std::string content = resources_test::fNoise(300, 5);
  std::string archive = fMakeArchive(tree, "pack", {{"noise.bin", content, true, false}});
  // At about one pass in 256, 2000 guesses let some 8 wrong passwords through the header check.
  for (int i = 0; i < 2000; ++i) {
    std::string guess = "guess" + std::to_string(i);
    MS_ZIP_DATA data;
    // The entry is stored, not deflated, so no inflate error can refuse it first; only the CRC is
    // left to do so.
    ASSERT_EQ(fReadZipEntry(archive, "noise.bin", guess.c_str(), data), -1) << guess;
  }
}

TEST(ZipArchive, EmptyEntriesReadAsZeroBytesTerminated) {
  ResourceTestTree tree;
  std::string archive =
      fMakeArchive(tree, "pack", {{"empty_plain", "", false, true}, {"empty_secret", "", true, true}});
  for (const char* name : {"empty_plain", "empty_secret"}) {
    MS_ZIP_DATA data;
    ASSERT_EQ(fReadZipEntry(archive, name, kFixturePassword, data), 1) << name;
    EXPECT_EQ(data.size, 0u);
    // Even a zero-length entry comes back as a buffer holding its terminator, not as a null
    // pointer.
    EXPECT_EQ(static_cast<const char*>(data.data)[0], '\0');
    std::free(data.data);
  }
}

TEST(ZipArchive, EntryNamesAreComparedExactly) {
  ResourceTestTree tree;
  std::string archive = fMakeArchive(tree, "pack", {{"Button.png", "abc", true, false}});
  MS_ZIP_DATA data;
  // -108 marks an absent name, whether it differs by case, is a prefix or is empty; no fuzzy match
  // is made.
  EXPECT_EQ(fReadZipEntry(archive, "button.png", kFixturePassword, data), -108);
  EXPECT_EQ(fReadZipEntry(archive, "Button.pn", kFixturePassword, data), -108);
  EXPECT_EQ(fReadZipEntry(archive, "", kFixturePassword, data), -108);
  ASSERT_EQ(fReadZipEntry(archive, "Button.png", kFixturePassword, data), 1);
  EXPECT_EQ(fTake(data), "abc");
}

struct DamageCase {
  const char* label;
  bool encrypted;
  bool deflate;
};

// Crosses stored and deflated with plain and encrypted, so corruption is caught in all four
// shapes.
class ZipDamageTable : public ::testing::TestWithParam<DamageCase> {};

// One flipped byte in the entry's body is refused, never handed out.
TEST_P(ZipDamageTable, CorruptBodyIsRefused) {
  const DamageCase& c = GetParam();
  ResourceTestTree tree;
  std::string content = c.deflate ? resources_test::fCompressibleText(3000) : resources_test::fNoise(3000, 9);
  std::string archive = fMakeArchive(
      tree, "pack",
      {{"data.bin", content, c.encrypted, c.deflate}, {"other.bin", "intact", c.encrypted, false}});
  // The body starts after the 30-byte local header, the name (8 bytes) and,
  // when encrypted, the 12-byte cipher header.
  fFlipByte(archive, 30 + 8 + (c.encrypted ? 12 : 0) + 5);

  MS_ZIP_DATA data;
  EXPECT_EQ(fReadZipEntry(archive, "data.bin", kFixturePassword, data), -1);
  EXPECT_EQ(data.data, nullptr);
  // The damage stays within its own entry: the next one still reads.
  ASSERT_EQ(fReadZipEntry(archive, "other.bin", kFixturePassword, data), 1);
  EXPECT_EQ(fTake(data), "intact");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ZipDamageTable,
    ::testing::Values(DamageCase{"StoredPlain", false, false}, DamageCase{"StoredEncrypted", true, false},
                      DamageCase{"DeflatedPlain", false, true}, DamageCase{"DeflatedEncrypted", true, true}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.label); });

TEST(ZipArchive, TruncatedOrForeignFilesDoNotOpen) {
  ResourceTestTree tree;
  std::string archive =
      fMakeArchive(tree, "pack", {{"a.txt", "alpha", true, true}, {"b.txt", "beta", false, true}});
  std::string bytes = ResourceTestTree::fRead(archive);
  struct {
    const char* file;
    std::string content;
  } cases[] = {
      {"half", bytes.substr(0, bytes.size() / 2)}, {"no_end_record", bytes.substr(0, bytes.size() - 30)},
      {"header_only", bytes.substr(0, 4)},         {"empty", ""},
      {"text", "PK\x03 but not a zip at all"},
  };
  // On each damaged or foreign file, reading fails with -1, listing fails and leaves the caller's
  // list as it was, and testing the archive gives -1000.
  for (const auto& c : cases) {
    std::string path = tree.fWrite(c.file, c.content).string();
    MS_ZIP_DATA data;
    std::list<std::string> names{"kept"};
    EXPECT_EQ(fReadZipEntry(path, "a.txt", kFixturePassword, data), -1) << c.file;
    EXPECT_FALSE(fListZipEntries(path, names)) << c.file;
    EXPECT_EQ(names, std::list<std::string>{"kept"}) << c.file;
    EXPECT_EQ(fTestZipArchive(path, kFixturePassword), -1000) << c.file;
  }
  MS_ZIP_DATA data;
  // A file that does not exist is refused with -1, like any file that cannot be opened.
  EXPECT_EQ(fReadZipEntry((tree.fRoot() / "missing").string(), "a.txt", nullptr, data), -1);
}

// The end record claims more entries than the directory holds.
TEST(ZipArchive, DirectoryClaimingMoreEntriesThanItHoldsIsNotListed) {
  ResourceTestTree tree;
  std::string archive =
      fMakeArchive(tree, "pack", {{"a.txt", "alpha", false, true}, {"b.txt", "beta", true, true}});
  std::string bytes = ResourceTestTree::fRead(archive);
  // The last end-record signature is found; bytes 8 and 10 after it start the two 16-bit entry
  // counts.
  size_t end = bytes.rfind(std::string("PK\x05\x06", 4));
  ASSERT_NE(end, std::string::npos);
  // Only the low byte is written; with 2 entries the high byte was already 0, so the count becomes
  // 9.
  bytes[end + 8] = 9;   // entries on this disk
  bytes[end + 10] = 9;  // entries in total
  std::ofstream(archive, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());

  std::list<std::string> names;
  // The list is refused and left empty rather than holding the 2 names that could be seen.
  EXPECT_FALSE(fListZipEntries(archive, names));
  EXPECT_TRUE(names.empty());
  MS_ZIP_DATA data;
  // Any name absent from this damaged directory gives -1, not -108, yet an entry that exists still
  // reads.
  EXPECT_EQ(fReadZipEntry(archive, "zzz", nullptr, data), -1);
  ASSERT_EQ(fReadZipEntry(archive, "b.txt", kFixturePassword, data), 1);
  EXPECT_EQ(fTake(data), "beta");
}

TEST(ZipArchive, ListsEntriesInArchiveOrderAndReadsThemAll) {
  ResourceTestTree tree;
  std::string archive = fMakeArchive(tree, "pack",
                                     {{"z.txt", "zed", true, true},
                                      {"a/b.txt", resources_test::fCompressibleText(900), false, true},
                                      {"m.bin", resources_test::fNoise(77, 3), true, false}});
  std::list<std::string> names;
  ASSERT_TRUE(fListZipEntries(archive, names));
  // Names come back in the order they were written, not sorted.
  EXPECT_EQ(names, (std::list<std::string>{"z.txt", "a/b.txt", "m.bin"}));

  std::vector<std::string> seen;
  size_t bytes = 0;
  EXPECT_EQ(fReadAllZipEntries(archive, kFixturePassword,
                               [&](const std::string& name, const MS_ZIP_DATA& data) {
                                 seen.push_back(name);
                                 bytes += data.size;
                               }),
            3);
  EXPECT_EQ(seen, (std::vector<std::string>{"z.txt", "a/b.txt", "m.bin"}));
  // 3 + 900 + 77 = 980 bytes, so every entry arrived whole.
  EXPECT_EQ(bytes, 3u + 900u + 77u);
  // Without the password only the plain entry reads.
  EXPECT_EQ(fReadAllZipEntries(archive, nullptr, [](const std::string&, const MS_ZIP_DATA&) {}), 1);
}

TEST(ZipArchive, TestArchiveChecksThePasswordOnTheFirstEntry) {
  ResourceTestTree tree;
  std::string secret = fMakeArchive(tree, "secret", {{"a", "1", true, false}});
  std::string none = fMakeArchive(tree, "none", {});
  // 0 for the right password and -1 for a wrong one, judged on the first entry.
  EXPECT_EQ(fTestZipArchive(secret, kFixturePassword), 0);
  EXPECT_EQ(fTestZipArchive(secret, "nope"), -1);
  // minizip does not open an archive without entries at all.
  EXPECT_EQ(fTestZipArchive(none, kFixturePassword), -1000);
}

// Info-ZIP's unzip is the reference reader for what our writer makes.
TEST(ZipArchive, InfoZipUnzipReadsOurEncryptedArchives) {
  // The test skips instead of failing when no unzip program is on the PATH.
  if (std::system("command -v unzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip is not installed";
  ResourceTestTree tree;
  std::string text = resources_test::fCompressibleText(5000);
  std::string noise = resources_test::fNoise(2000, 11);
  std::string archive =
      fMakeArchive(tree, "pack", {{"t.txt", text, true, true}, {"n.bin", noise, true, false}});
  // -qq silences the tool and -d out extracts into its own folder, so the files can be compared
  // byte for byte.
  std::string command = "cd '" + tree.fRoot().string() + "' && unzip -qq -P '" + kFixturePassword +
                        "' -d out pack >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ResourceTestTree::fRead(tree.fRoot() / "out/t.txt"), text);
  EXPECT_EQ(ResourceTestTree::fRead(tree.fRoot() / "out/n.bin"), noise);
  std::string wrong = "cd '" + tree.fRoot().string() + "' && unzip -qq -P wrong -d out2 pack >/dev/null 2>&1";
  // A wrong password must make unzip exit with an error, so the encryption is real and not just
  // the right password being accepted.
  EXPECT_NE(std::system(wrong.c_str()), 0);
}

// Archives written by Info-ZIP's zip: to a file (the CRC is known when the
// header is written) and to a pipe (the entry ends in a data descriptor, and the
// password check byte comes from the DOS time instead of the CRC).
TEST(ZipArchive, ReadsArchivesWrittenByInfoZip) {
  if (std::system("command -v zip >/dev/null 2>&1") != 0) GTEST_SKIP() << "zip is not installed";
  ResourceTestTree tree;
  std::string text = resources_test::fCompressibleText(7000);
  std::string noise = resources_test::fNoise(900, 21);
  tree.fWrite("in/t.txt", text);
  tree.fWrite("in/n.bin", noise);
  std::string root = "cd '" + tree.fRoot().string() + "/in' && ";
  ASSERT_EQ(std::system((root + "zip -q -P " + kFixturePassword + " ../seekable.zip t.txt n.bin").c_str()),
            0);
  // zip - - reads the text from stdin and writes to stdout, which gives the entry the name "-" and
  // ends it in a data descriptor.
  ASSERT_EQ(std::system((root + "cat t.txt | zip -q -P " + kFixturePassword + " - - > ../piped").c_str()), 0);

  struct {
    const char* archive;
    const char* entry;
    const std::string* bytes;
  } cases[] = {{"seekable.zip", "t.txt", &text}, {"seekable.zip", "n.bin", &noise}, {"piped", "-", &text}};
  for (const auto& c : cases) {
    std::string path = (tree.fRoot() / c.archive).string();
    MS_ZIP_DATA data;
    ASSERT_EQ(fReadZipEntry(path, c.entry, kFixturePassword, data), 1) << c.archive << " " << c.entry;
    EXPECT_EQ(fTake(data), *c.bytes) << c.archive << " " << c.entry;
    // The wrong password must be refused in each layout, including the one whose check byte comes
    // from the DOS time.
    EXPECT_EQ(fReadZipEntry(path, c.entry, "wrong", data), -1) << c.archive << " " << c.entry;
  }
}

namespace {
// Overwrites a little-endian 32-bit field of the file.
void fPatch32(const std::string& path, size_t offset, uint32_t value) {
  // Reads and rewrites the whole file, lowest byte first: kHugeSize 0x0FF00000 is written as 00 00
  // F0 0F.
  std::string bytes = ResourceTestTree::fRead(path);
  ASSERT_LE(offset + 4, bytes.size());
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

// Patches a size field of the first entry in both its local header and
// its directory record, so the two still agree.
void fDeclare(const std::string& path, size_t localField, size_t directoryField, uint32_t value) {
  // The first directory record belongs to the first entry, whose local header starts at offset 0,
  // so localField is already an absolute offset; the patch does not change the file's length, so
  // the directory offset found beforehand stays valid.
  std::string bytes = ResourceTestTree::fRead(path);
  size_t directory = bytes.find(std::string("PK\x01\x02", 4));
  ASSERT_NE(directory, std::string::npos);
  fPatch32(path, localField, value);
  fPatch32(path, directory + directoryField, value);
}

// Kilobytes of a "VmPeak:"-style line of /proc/self/status.
long fStatusKb(const std::string& key) {
  // A line reads like "VmPeak:" followed by whitespace, the number and " kB"; atol skips the
  // whitespace and stops at the unit, and -1 means the key was not found.
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size() + 1);
  return -1;
}

// 255 MiB, far more than the archive of under 300 bytes can hold.
constexpr uint32_t kHugeSize = 255u * 1024u * 1024u;
// Offsets of the size fields in a local header and in a directory record.
constexpr size_t kLocalCompressed = 18, kLocalSize = 22;
constexpr size_t kDirectoryCompressed = 20, kDirectorySize = 24;
}  // namespace

// A tiny archive whose entry declares a huge size is refused without reserving
// memory for the claim. The read runs in a child process, whose peak address
// space starts at its size when forked, so the peak shows what the read took.
TEST(ZipArchive, DeclaredSizesTheFileCannotHoldReserveNoMemory) {
  struct {
    const char* label;
    size_t localField;
    size_t directoryField;
  } cases[] = {
      {"size", kLocalSize, kDirectorySize},
      {"compressed size", kLocalCompressed, kDirectoryCompressed},
  };
  for (const auto& c : cases) {
    ResourceTestTree tree;
    std::string archive =
        fMakeArchive(tree, "pack", {{"a", resources_test::fCompressibleText(400), false, true}});
    // A file this small cannot hold 255 MiB of stored or compressed data, so the declared size is
    // plainly false.
    ASSERT_LT(ResourceTestTree::fRead(archive).size(), 300u);
    fDeclare(archive, c.localField, c.directoryField, kHugeSize);
    // EXPECT_EXIT runs the block in a child process, and only exit code 0 passes, meaning a
    // refused read that grew the peak by under 64 MiB.
    EXPECT_EXIT(
        {
          long before = fStatusKb("VmSize:");
          MS_ZIP_DATA data;
          int result = fReadZipEntry(archive, "a", nullptr, data);
          long grown = fStatusKb("VmPeak:") - before;
          std::_Exit(result == -1 && before > 0 && grown < 64 * 1024 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << c.label;
  }
}

// An entry must inflate to exactly its declared size: a stream that gives one
// byte more or less is refused, and a large honest one grows its buffer past
// the first allocation and still reads whole.
TEST(ZipArchive, InflatedEntriesMustMatchTheirDeclaredSize) {
  ResourceTestTree tree;
  // 9 MiB plus 7 bytes, a size that lines up with no round buffer size, so the buffer must grow
  // beyond its first allocation.
  std::string large = resources_test::fCompressibleText(9u * 1024u * 1024u + 7u);
  std::string archive = fMakeArchive(tree, "large", {{"big.txt", large, true, true}});
  MS_ZIP_DATA data;
  ASSERT_EQ(fReadZipEntry(archive, "big.txt", kFixturePassword, data), 1);
  // EXPECT_TRUE on the comparison keeps a failure from printing two 9 MiB strings.
  EXPECT_TRUE(fTake(data) == large);

  std::string text = resources_test::fCompressibleText(5000);
  // 4999 is one byte short, 5001 one byte over, and 0 declares nothing at all; each must be
  // refused.
  for (uint32_t declared : {4999u, 5001u, 0u}) {
    std::string path = fMakeArchive(tree, "sized" + std::to_string(declared), {{"t.txt", text, false, true}});
    fDeclare(path, kLocalSize, kDirectorySize, declared);
    EXPECT_EQ(fReadZipEntry(path, "t.txt", nullptr, data), -1) << declared;
    // data was reset by fTake above, so a null pointer here shows that the failed read allocated
    // nothing.
    EXPECT_EQ(data.data, nullptr);
  }
}
