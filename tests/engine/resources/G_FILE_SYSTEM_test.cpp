/*
 * Tests G_FILE_SYSTEM against a temporary folder tree: each fixture test builds a fresh file
 * system, whose constructor creates a "Resources" folder under the tree root and makes it the
 * current folder, so every relative path in these tests resolves below it. fWriteSampleFiles lays
 * out plain folders, a zip archive and one file outside the resource root. fLoad runs records
 * through fLoadFile and checks how the record's buffer is handed over and freed. The other tests
 * cover path loads, bounded whole-file reads, archives replaced on disk, listing, deletion, small
 * file operations, streams and the constructor's error report.
 */
#include "engine/core/MR_GLOBALS.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_RESOURCE.h"
#include "engine/resources/MC_ZIP_WRITER.h"
#include "ResourceTestTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>

using namespace MRV;
using resources_test::ResourceTestTree;
namespace fs = std::filesystem;

namespace {
// A temp start folder with the file system constructed in it.
class FileSystemTest : public ::testing::Test {
 protected:
  // Built before SetUp runs, so the file system below is constructed inside the temporary start
  // folder.
  ResourceTestTree tree;
  G_FILE_SYSTEM* files = nullptr;

  // A new instance per test, so the constructor's folder creation and change of current folder are
  // checked afresh each time.
  void SetUp() override { files = new G_FILE_SYSTEM; }
  void TearDown() override { delete files; }

  std::string fResources() const { return (tree.fRoot() / "Resources").string(); }

  // Files at the root, in folders and in an archive "data/pack" (one entry
  // with a password), and one outside the resource root.
  void fWriteSampleFiles() {
    tree.fWrite("Resources/root.txt", "at the root");
    tree.fWrite("Resources/data/empty.bin", "");
    tree.fWrite("Resources/data/deep/level.xml", "<level/>");
    tree.fWrite("outside.txt", "not a resource");
    MC_ZIP_WRITER writer;
    // The archive has no extension and sits at "data/pack", so records reach it with container
    // "data/pack". ASSERT here only leaves this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(writer.fOpen(fResources() + "/data/pack"));
    ASSERT_TRUE(writer.fAddEntry("secret.txt", "hidden", 6, "pw-1"));
    // Added with an empty password; the table shows it still loads when the record carries one.
    ASSERT_TRUE(writer.fAddEntry("open.txt", "plain", 5, ""));
    ASSERT_TRUE(writer.fClose());
  }

  // Loads a record; returns the result and, on success, the bytes.
  int fLoad(const std::string& container, const std::string& name, const std::string& password,
            std::string* bytes = nullptr) {
    MC_RESOURCE record(name);
    record.container = container;
    record.password = password;
    int result = files->fLoadFile(&record);
    if (result == 1) {
      EXPECT_EQ(record.kind, RK_FILE_BYTES);
      // The loaded buffer holds one zero byte past size, so record.data can also be read as a C
      // string.
      EXPECT_EQ(static_cast<const char*>(record.data)[record.size], '\0');
      if (bytes) bytes->assign(static_cast<const char*>(record.data), record.size);
      // The caller must release loaded bytes through fFreeData, which sets data back to null.
      files->fFreeData(&record);
      EXPECT_EQ(record.data, nullptr);
    } else
      EXPECT_EQ(record.data, nullptr);
    return result;
  }
};
}  // namespace

TEST_F(FileSystemTest, StartCreatesResourcesAndMakesItCurrent) {
  EXPECT_TRUE(fs::is_directory(fResources()));
  EXPECT_EQ(fs::current_path(), fs::path(fResources()));
  // Both paths end in a slash; fSetResourcePath turns backslashes into slashes and adds the
  // trailing one, so "Other\Data" becomes ".../Other/Data/".
  EXPECT_EQ(files->fGetBasePath(), tree.fRoot().string() + "/");
  EXPECT_EQ(files->fGetResourcePath(), tree.fRoot().string() + "/Resources/");
  files->fSetResourcePath(files->fGetBasePath() + "Other\\Data");
  EXPECT_EQ(files->fGetResourcePath(), tree.fRoot().string() + "/Other/Data/");
}

TEST_F(FileSystemTest, LoadsFilesFromFoldersAndArchives) {
  ASSERT_NO_FATAL_FAILURE(fWriteSampleFiles());

  // Used below as a container to show that an absolute folder is refused even when it holds the
  // file.
  const std::string absolute = tree.fRoot().string();
  // Missing names inside a found folder or archive give -108, while an unknown container, a wrong
  // or empty password on an encrypted entry, or a container escaping the root give -1; names
  // escaping the root give -108.
  struct {
    const char* container;
    const char* name;
    const char* password;
    int result;
    const char* bytes;
  } cases[] = {
      {"", "root.txt", "", 1, "at the root"},
      {"data", "empty.bin", "", 1, ""},
      {"data/deep", "level.xml", "", 1, "<level/>"},
      {"data", "deep/level.xml", "", 1, "<level/>"},
      {"data", "missing.txt", "", -108, nullptr},
      {"data", "deep", "", -108, nullptr},
      {"nowhere", "root.txt", "", -1, nullptr},
      {"data/pack", "secret.txt", "pw-1", 1, "hidden"},
      {"data/pack", "secret.txt", "pw-2", -1, nullptr},
      {"data/pack", "secret.txt", "", -1, nullptr},
      {"data/pack", "open.txt", "pw-1", 1, "plain"},
      {"data/pack", "nothing.txt", "pw-1", -108, nullptr},
      {"data/pack", "", "pw-1", -108, nullptr},
      // Names from data files never leave the resource root.
      {"..", "outside.txt", "", -1, nullptr},
      {"data/..", "root.txt", "", -1, nullptr},
      {"", "../outside.txt", "", -108, nullptr},
      {"data", "../../outside.txt", "", -108, nullptr},
      {absolute.c_str(), "outside.txt", "", -1, nullptr},
  };
  for (const auto& c : cases) {
    std::string bytes;
    // The message names the container and name, since one loop covers every case.
    EXPECT_EQ(fLoad(c.container, c.name, c.password, &bytes), c.result) << c.container << " | " << c.name;
    if (c.bytes) {
      EXPECT_EQ(bytes, c.bytes) << c.name;
    }
  }
}

// A file named by its path below the resource root loads like a record:
// from a folder or an archive, never from outside the root, never from
// anything but a regular file; each refusal says why, at once.
TEST_F(FileSystemTest, PathsLoadLikeRecordsAndRefuseWhatIsNoPlainFileInside) {
  ASSERT_NO_FATAL_FAILURE(fWriteSampleFiles());
  // A named pipe with an image extension; opening it for reading would block, so it must be
  // refused before any read.
  ASSERT_EQ(mkfifo((fResources() + "/data/pipe.png").c_str(), 0600), 0);
  // A link to an endless device; following it and reading would never finish.
  fs::create_symlink("/dev/zero", fResources() + "/data/zero.png");
  fs::create_directories(fResources() + "/data/folder.png");

  struct {
    std::string path;
    int result;
    const char* bytesOrReason;
  } cases[] = {
      {"root.txt", 1, "at the root"},
      {"data/deep/level.xml", 1, "<level/>"},
      {"data\\deep\\level.xml", 1, "<level/>"},
      {"data/pack/open.txt", 1, "plain"},
      {"data/missing.png", -108, "no such file"},
      {"data/pipe.png", -108, "not a regular file"},
      {"data/zero.png", -108, "not a regular file"},
      {"data/folder.png", -108, "not a regular file"},
      {"/dev/zero", -1, "names a file outside the resource folder"},
      {"../outside.txt", -1, "names a file outside the resource folder"},
      {"data/../../outside.txt", -1, "names a file outside the resource folder"},
      {tree.fRoot().string() + "/outside.txt", -1, "names a file outside the resource folder"},
      {"", -1, "no file named"},
  };
  const auto began = std::chrono::steady_clock::now();
  for (const auto& c : cases) {
    // Starts non-empty so a successful load is seen to replace the contents rather than append.
    std::string bytes = "left over";
    EXPECT_EQ(files->fLoadPath(c.path, bytes), c.result) << c.path;
    if (c.result == 1) {
      EXPECT_EQ(bytes, c.bytesOrReason) << c.path;
      // The last refusal is a static value and is cleared on success.
      EXPECT_EQ(G_FILE_SYSTEM::fGetLastRefusal(), "") << c.path;
    } else {
      EXPECT_EQ(G_FILE_SYSTEM::fGetLastRefusal(), c.bytesOrReason) << c.path;
    }
  }
  // The whole table under a second shows no refusal waited on the pipe or read from the device.
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
}

// Whole regular files of a size limit, by any path: anything else is refused
// at once with its reason, and a file at the limit still reads.
TEST_F(FileSystemTest, RegularFilesOnlyReadWholeUpToTheirLimit) {
  const std::string root = tree.fRoot().string();
  tree.fWrite("ten.bin", "0123456789");
  ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0600), 0);
  struct {
    std::string path;
    std::uint64_t limit;
    int error;
    const char* reason;
  } cases[] = {
      {root + "/ten.bin", 10, 0, nullptr},
      {root + "/ten.bin", 9, EFBIG, "too large"},
      {root + "/missing", 10, ENOENT, "no such file"},
      {root + "/pipe", 10, EINVAL, "not a regular file"},
      {"/dev/zero", 10, EINVAL, "not a regular file"},
      {root, 10, EINVAL, "not a regular file"},
  };
  const auto began = std::chrono::steady_clock::now();
  for (const auto& c : cases) {
    std::string bytes = "left over";
    EXPECT_EQ(G_FILE_SYSTEM::fReadRegularFile(c.path, c.limit, bytes), c.error) << c.path;
    // On any error the output string is emptied, not left with "left over".
    EXPECT_EQ(bytes, c.error == 0 ? "0123456789" : "") << c.path;
    if (c.reason) {
      // fDescribeReadError maps the errno value to the same reason text fLoadPath reports.
      EXPECT_EQ(G_FILE_SYSTEM::fDescribeReadError(c.error), c.reason) << c.path;
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
}

// An archive stays open after registration; a file put in its place (renamed
// over it or rewritten) is read afresh, and one taken away loads nothing.
TEST_F(FileSystemTest, ArchivesKeptOpenFollowTheFileOnDisk) {
  // ASSERT inside the lambda only returns from the lambda; each archive holds one entry encrypted
  // with "pw".
  auto write = [this](const std::string& file, const std::string& entry, const std::string& bytes) {
    MC_ZIP_WRITER writer;
    ASSERT_TRUE(writer.fOpen(fResources() + "/" + file));
    ASSERT_TRUE(writer.fAddEntry(entry, bytes.data(), bytes.size(), "pw"));
    ASSERT_TRUE(writer.fClose());
  };
  write("pack", "a.txt", "first");
  std::list<std::string> names;
  // Listing the archive opens it; the later loads reuse that open archive.
  files->fListArchive(fResources() + "/pack", names);
  ASSERT_EQ(names, std::list<std::string>{"a.txt"});
  std::string bytes;
  ASSERT_EQ(fLoad("pack", "a.txt", "pw", &bytes), 1);
  EXPECT_EQ(bytes, "first");

  write("next", "a.txt", "second, longer");
  // Renaming a new archive over the old replaces the file on disk, and the next load returns the
  // new, longer contents.
  fs::rename(fResources() + "/next", fResources() + "/pack");
  ASSERT_EQ(fLoad("pack", "a.txt", "pw", &bytes), 1);
  EXPECT_EQ(bytes, "second, longer");

  // Rewriting in place with a different entry makes the old entry a missing name (-108).
  write("pack", "b.txt", "third");
  EXPECT_EQ(fLoad("pack", "a.txt", "pw", &bytes), -108);
  ASSERT_EQ(fLoad("pack", "b.txt", "pw", &bytes), 1);
  EXPECT_EQ(bytes, "third");

  fs::remove(fResources() + "/pack");
  // With the file gone the container itself is not found, so -1.
  EXPECT_EQ(fLoad("pack", "b.txt", "pw", &bytes), -1);
}

TEST_F(FileSystemTest, CreatePathMakesEveryStepOfABackslashPath) {
  // Backslashes count as separators; the folders are made below the current Resources folder.
  EXPECT_TRUE(G_FILE_SYSTEM::fCreatePath("a\\b\\c"));
  EXPECT_TRUE(fs::is_directory("a/b/c"));
  // A path that already exists still succeeds.
  EXPECT_TRUE(G_FILE_SYSTEM::fCreatePath("a/b/c"));
  tree.fWrite("Resources/file", "x");
  // A regular file in the way of a step makes it fail.
  EXPECT_FALSE(G_FILE_SYSTEM::fCreatePath("file/below"));
}

TEST_F(FileSystemTest, FileMagicRecognisesOnlyZipArchives) {
  MC_ZIP_WRITER writer;
  ASSERT_TRUE(writer.fOpen("real.zip"));
  ASSERT_TRUE(writer.fAddEntry("a", "1", 1, ""));
  ASSERT_TRUE(writer.fClose());
  struct {
    const char* file;
    std::string bytes;
    int magic;
  } cases[] = {
      {"signature", std::string("PK\x03\x04rest", 8), ZIP_MAGIC},
      {"newline_second", "P\nK\x03", 0},
      {"end_record", std::string("PK\x05\x06", 4), 0},
      {"short", "PK", 0},
      {"empty", "", 0},
      {"text", "<?xml?>", 0},
  };
  for (const auto& c : cases) {
    tree.fWrite(std::string("Resources/") + c.file, c.bytes);
    EXPECT_EQ(G_FILE_SYSTEM::fGetFileMagic(c.file), c.magic) << c.file;
  }
  EXPECT_EQ(G_FILE_SYSTEM::fGetFileMagic("real.zip"), ZIP_MAGIC);
  EXPECT_EQ(G_FILE_SYSTEM::fGetFileMagic("missing"), -1);
}

TEST_F(FileSystemTest, ListsFoldersArchivesAndPathKinds) {
  tree.fWrite("Resources/list/b.XML", "");
  tree.fWrite("Resources/list/a.xml", "");
  tree.fWrite("Resources/list/c.png", "");
  tree.fWrite("Resources/list/xml", "");
  // Relative to the current folder, so this is Resources/list/sub.
  fs::create_directories("list/sub");
  tree.fWrite("Resources/only_files/x.txt", "");

  std::list<std::string> names;
  files->fListFolder("list", names, false, "*");
  // Results come back sorted regardless of write order; the third argument true lists folders
  // only.
  EXPECT_EQ(names, (std::list<std::string>{"a.xml", "b.XML", "c.png", "xml"}));
  names.clear();
  files->fListFolder("list", names, false, "xml");
  // The filter matches the extension without regard to case, so "b.XML" is kept and the
  // extension-less file "xml" is not.
  EXPECT_EQ(names, (std::list<std::string>{"a.xml", "b.XML"}));
  names.clear();
  files->fListFolder("list", names, true, "*");
  EXPECT_EQ(names, std::list<std::string>{"sub"});
  names.clear();
  files->fListFolder("only_files", names, true, "*");
  EXPECT_TRUE(names.empty());

  names = {"kept"};
  // A file that is not an archive adds nothing and leaves what the list already held.
  files->fListArchive("list/a.xml", names);
  EXPECT_EQ(names, std::list<std::string>{"kept"});

  // 2 for a folder, 1 for a file, 0 for nothing there.
  EXPECT_EQ(G_FILE_SYSTEM::fGetPathKind("list"), 2);
  EXPECT_EQ(G_FILE_SYSTEM::fGetPathKind("list/c.png"), 1);
  EXPECT_EQ(G_FILE_SYSTEM::fGetPathKind("list/none"), 0);
}

// XDG_DATA_HOME is used only when it is absolute; otherwise HOME with "/.local/share" appended,
// and an empty result when neither gives a usable value.
TEST_F(FileSystemTest, UserDataFolderFollowsXdgThenHome) {
  struct {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/tmp/xdg-data", "/home/someone", "/tmp/xdg-data"},
      {"relative/data", "/home/someone", "/home/someone/.local/share"},
      {nullptr, "/home/someone", "/home/someone/.local/share"},
      {nullptr, nullptr, ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    // The environment is changed for the whole process and not restored after the test.
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(G_FILE_SYSTEM::fGetUserDataFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST_F(FileSystemTest, DeleteRemovesATreeButNeverFollowsLinksOutOfIt) {
  tree.fWrite("keep/precious.txt", "mine");
  tree.fWrite("Resources/doomed/a/b.txt", "x");
  tree.fWrite("Resources/doomed/c.txt", "y");
  // A folder link inside the doomed tree pointing at a folder outside it.
  fs::create_directory_symlink(tree.fRoot() / "keep", "doomed/a/link");
  EXPECT_TRUE(files->fDelete("doomed"));
  EXPECT_FALSE(fs::exists("doomed"));
  // The linked folder's contents survive, so deletion removed the link itself without descending
  // into it.
  EXPECT_EQ(ResourceTestTree::fRead(tree.fRoot() / "keep/precious.txt"), "mine");
  // Deleting what no longer exists, or an empty name, returns false.
  EXPECT_FALSE(files->fDelete("doomed"));
  EXPECT_FALSE(files->fDelete(""));
}

TEST_F(FileSystemTest, SmallWholeFileOperations) {
  const char bytes[] = "0123456789";
  // Fails because "out" does not exist, so the path is not shortened by text before use.
  EXPECT_EQ(files->fWriteFile("out/../w.bin", bytes, 10), -1);  // no folder "out"
  EXPECT_EQ(files->fWriteFile("w.bin", bytes, 10), 1);
  EXPECT_EQ(files->fWriteFile("w.bin", nullptr, 10), -1);
  // One byte more than the data and zeroed, so EXPECT_STREQ finds a terminator after the ten bytes
  // read.
  char back[11] = {};
  EXPECT_EQ(files->fReadFile("w.bin", back, 10), 1);
  EXPECT_STREQ(back, bytes);
  // Asking for more bytes than the file holds fails instead of returning a short read.
  EXPECT_EQ(files->fReadFile("w.bin", back, 11), -1);
  EXPECT_EQ(files->fReadFile("none.bin", back, 1), -1);

  EXPECT_TRUE(files->fCopy("w.bin", "copy/w2.bin") == false);  // no folder "copy"
  fs::create_directory("copy");
  // Copying a file needs the destination folder to exist; copying a folder copies its contents.
  EXPECT_TRUE(files->fCopy("w.bin", "copy/w2.bin"));
  EXPECT_TRUE(files->fCopy("copy", "copy_tree"));
  EXPECT_EQ(ResourceTestTree::fRead("copy_tree/w2.bin"), "0123456789");
  // The destination comes first and the source second.
  EXPECT_TRUE(files->fMoveFile("moved.bin", "w.bin"));
  EXPECT_FALSE(fs::exists("w.bin"));

  EXPECT_TRUE(files->fTruncateFile("moved.bin"));
  EXPECT_EQ(fs::file_size("moved.bin"), 0u);
  // For a missing file the parent folders are still created, but no file is, and the call returns
  // false.
  EXPECT_FALSE(files->fTruncateFile("made/on/the/way/none.bin"));
  EXPECT_TRUE(fs::is_directory("made/on/the/way"));
  EXPECT_FALSE(fs::exists("made/on/the/way/none.bin"));
}

TEST_F(FileSystemTest, StreamsOpenFolderFilesAndPassOverArchives) {
  tree.fWrite("Resources/music/theme.ogg", "OggS....");
  tree.fWrite("Resources/pack", "PK\x03\x04");
  MC_RESOURCE song("theme.ogg");
  song.container = "music";
  ASSERT_EQ(files->fOpenStream(&song), 1);
  EXPECT_EQ(song.size, 8);
  EXPECT_NE(song.stream, nullptr);
  EXPECT_EQ(files->fCloseStream(&song), 0);
  EXPECT_EQ(song.stream, nullptr);

  MC_RESOURCE inArchive("x");
  inArchive.container = "pack";
  // A container that is an archive still returns 1 but opens no stream.
  EXPECT_EQ(files->fOpenStream(&inArchive), 1);
  EXPECT_EQ(inArchive.stream, nullptr);
  MC_RESOURCE missing("none.ogg");
  missing.container = "music";
  // As with loads, a missing name in a found folder gives -108 and an unknown container -1.
  EXPECT_EQ(files->fOpenStream(&missing), -108);
  missing.container = "nowhere";
  EXPECT_EQ(files->fOpenStream(&missing), -1);
}

namespace {
// Counts calls to the error delegate installed by the test below.
int gErrors = 0;
int fCountError(void*, void*) {
  ++gErrors;
  return 0;
}
}  // namespace

// A file named "Resources" stands where the folder must go.
TEST(FileSystemStart, ReportsWhenResourcesCannotBeCreated) {
  ResourceTestTree tree;
  tree.fWrite("Resources", "in the way");
  // Installed before the constructor runs, so its failure to create the folder reaches this
  // counter.
  DLG_ERROR = fNewDelegate(&fCountError);
  {
    G_FILE_SYSTEM files;
    // The reported text must match exactly, including the missing space before "directory".
    EXPECT_EQ(fGetLastError(), "Cant create \"Resources\"directory");
    EXPECT_EQ(gErrors, 1);
  }
  // Deleted and reset so no later test calls a freed delegate.
  delete DLG_ERROR;
  DLG_ERROR = nullptr;
}
