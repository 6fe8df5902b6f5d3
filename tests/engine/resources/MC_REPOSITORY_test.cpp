/*
 * Tests the resource repository: registering the main folder, sub-folders and password-protected
 * archives as groups, resolving names, loading and reference-counting textures, sounds, XML and
 * raw bytes, releasing and collecting them, borrowed XML handles, per-thread refusal texts,
 * loading on a loader's worker thread, and atlas descriptions. Each test gets a fresh file tree, a
 * G_FILE_SYSTEM and an MC_REPOSITORY installed as the globals mcFILESYSTEM and mcREPOSITORY, and
 * fake makers that track every object they hand out. Groups must be registered with fLoad before
 * getters can find anything in them. Releasing lowers a record's count, and only fCollectGarbage
 * frees what reached zero.
 */
#include "engine/core/MR_GLOBALS.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_LOADER.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_RESOURCE.h"
#include "engine/resources/MC_RESOURCE_GROUP.h"
#include "engine/resources/MC_ZIP_WRITER.h"
#include "engine/resources/cSoundMaker.h"
#include "engine/resources/cTextureMaker.h"
#include "ResourceTestTree.h"
#include "engine/platform/MR_IMAGE.h"
#include "tests/support/PngBytes.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace MRV;
using resources_test::ResourceTestTree;

namespace {
// One constant both writes the archive entries in SetUp and registers the archive group, so the
// two always agree; WrongArchivePasswordLoadsNothing registers with a different one on purpose.
const char* const kFixturePassword = "repo-fixture-pw";

// Stands in for the renderer: image bytes starting "IMG" make a texture
// token, anything else gives the default texture. Tracks what is alive.
class FakeTextureMaker : public cTextureMaker {
 public:
  // Like the renderer, it releases what it made when it goes.
  ~FakeTextureMaker() override {
    // Tokens are single heap chars made with new char, so they are deleted as char; any texture
    // the repository never freed is deleted here instead of leaking.
    for (MC_TEXTURE* texture : alive) delete reinterpret_cast<char*>(texture);
  }
  MC_TEXTURE* fLoadTextureFromMemory(const void* data, int size) override {
    // Shorter data or data without the "IMG" prefix gets the default token, which is neither added
    // to alive nor counted in made, so a test can tell a real texture from a fallback.
    if (size < 3 || std::memcmp(data, "IMG", 3) != 0) return fGetDefaultTexture();
    // The token is an opaque address; nothing ever reads it as a texture.
    auto* texture = reinterpret_cast<MC_TEXTURE*>(new char('t'));
    alive.insert(texture);
    ++made;
    return texture;
  }
  int fFreeTexture(MC_TEXTURE* texture) override {
    // erase returns 0 for the default token or a texture already freed, so those give -1 and are
    // never deleted twice.
    if (!alive.erase(texture)) return -1;
    delete reinterpret_cast<char*>(texture);
    return 1;
  }
  // The default token is the address of a member, stable for as long as this maker lives and
  // different for each maker.
  MC_TEXTURE* fGetDefaultTexture() override { return reinterpret_cast<MC_TEXTURE*>(&defaultToken); }

  // alive holds the tokens not yet freed; made only ever rises, so a texture loaded, collected and
  // loaded again counts 2.
  std::set<MC_TEXTURE*> alive;
  int made = 0;
  char defaultToken = 'd';
};

// Stands in for the sound system and checks that a sound's bytes are still
// there (and unchanged) when it is destroyed.
class FakeSoundMaker : public cSoundMaker {
 public:
  ~FakeSoundMaker() override {
    // The keys of dataOf are the sounds not yet destroyed; each is a heap char like the texture
    // tokens.
    for (auto& entry : dataOf) delete reinterpret_cast<char*>(entry.first);
  }
  MC_SOUND* fCreateSound(const void* data, long size, int option, bool isStatic) override {
    // Only data starting with "OggS" makes a sound; anything else gives null, which the repository
    // takes as a failed load (see noise.ogg).
    if (size < 4 || std::memcmp(data, "OggS", 4) != 0) return nullptr;
    // The last option and static flag are kept so a test can see what the repository passed
    // through, not what its caller asked for.
    lastOption = option;
    lastStatic = isStatic;
    auto* sound = reinterpret_cast<MC_SOUND*>(new char('s'));
    // A copy of the bytes taken at creation lets fDestroySound check they did not change while the
    // sound lived.
    bytesOf[sound] = std::string(static_cast<const char*>(data), size);
    // The address of the repository's own buffer, compared at destruction with the record's
    // soundBytes.
    dataOf[sound] = data;
    return sound;
  }
  int fDestroySound(MC_SOUND* sound) override {
    auto it = dataOf.find(sound);
    if (it == dataOf.end()) return -1;
    // The bytes the sound decodes from must still be held by its record here.
    MC_RESOURCE* record = mcREPOSITORY ? mcREPOSITORY->fFindByObject(sound) : nullptr;
    // True only when the global repository still has a record for this sound, that record still
    // points at the same buffer, and the buffer still holds the original bytes; a null
    // mcREPOSITORY gives false.
    bytesIntactAtDestroy = record && record->soundBytes == it->second &&
                           std::memcmp(it->second, bytesOf[sound].data(), bytesOf[sound].size()) == 0;
    // Erased before the delete so the destructor will not delete this token a second time.
    dataOf.erase(it);
    delete reinterpret_cast<char*>(sound);
    ++destroyed;
    return 1;
  }

  std::map<MC_SOUND*, const void*> dataOf;
  std::map<MC_SOUND*, std::string> bytesOf;
  int lastOption = 0;
  bool lastStatic = false;
  // Overwritten by each destroy, so it reports on the last sound destroyed.
  bool bytesIntactAtDestroy = false;
  int destroyed = 0;
};

int gErrorCalls = 0;
// Installed as DLG_ERROR in SetUp; tests read gErrorCalls to see which failures go through the
// error delegate and which do not.
int fCountError(void*, void*) {
  ++gErrorCalls;
  return 0;
}

// Stands in for the renderer with the engine's own decoder: a picture that
// decodes makes a texture token, any other gives the default texture.
class DecodingTextureMaker : public FakeTextureMaker {
 public:
  // Only a picture the engine's decoder accepts gets a tracked token; the "IMG" literal passed to
  // the base just makes the base create one.
  MC_TEXTURE* fLoadTextureFromMemory(const void* data, int size) override {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (!fDecodeImage(data, size, width, height, pixels)) return fGetDefaultTexture();
    return FakeTextureMaker::fLoadTextureFromMemory("IMG", 3);
  }
};

// The tree every repository test starts from:
//   Resources/root.xml, shared.txt, "two words.txt"
//   Resources/data/{a.xml, shared.txt, broken.xml, picture.png, not_image.png}
//   Resources/data/share/image/gui  (archive: button.png, shared.txt, layout.xml)
//   Resources/data/empty/           (no files)
class RepositoryTest : public ::testing::Test {
 protected:
  // Files are written below this tree's root; the repository reads them under its "Resources"
  // folder.
  ResourceTestTree tree;
  G_FILE_SYSTEM* files = nullptr;
  MC_REPOSITORY* repository = nullptr;
  // The makers are members, so they outlive TearDown, where the repository is deleted and may
  // still free or destroy objects through them.
  FakeTextureMaker textures;
  FakeSoundMaker sounds;

  void SetUp() override {
    tree.fWrite("Resources/root.xml", "<root where=\"main\"/>");
    tree.fWrite("Resources/shared.txt", "main");
    tree.fWrite("Resources/two words.txt", "blank");
    tree.fWrite("Resources/data/a.xml", "<a>1</a>");
    tree.fWrite("Resources/data/shared.txt", "data");
    tree.fWrite("Resources/data/broken.xml", "<a><b></a>");
    tree.fWrite("Resources/data/picture.png", "IMG-bytes");
    tree.fWrite("Resources/data/not_image.png", "garbage");
    tree.fWrite("Resources/data/music.ogg", "OggS-music");
    tree.fWrite("Resources/data/noise.ogg", "noise");
    // The empty folder lets RegistrationResults check that a folder without files does not
    // register.
    std::filesystem::create_directories(tree.fRoot() / "Resources/data/empty");
    // The parent folders must exist before the archive file is written into them.
    std::filesystem::create_directories(tree.fRoot() / "Resources/data/share/image");
    MC_ZIP_WRITER writer;
    // The archive file has no extension; its path relative to Resources is also its group's name.
    std::string archive = (tree.fRoot() / "Resources/data/share/image/gui").string();
    EXPECT_TRUE(writer.fOpen(archive));
    EXPECT_TRUE(writer.fAddEntry("button.png", "IMG-button", 10, kFixturePassword));
    EXPECT_TRUE(writer.fAddEntry("shared.txt", "gui", 3, kFixturePassword));
    EXPECT_TRUE(writer.fAddEntry("layout.xml", "<layout/>", 9, kFixturePassword));
    EXPECT_TRUE(writer.fClose());

    // Both globals are set because MC_BORROWED_XML, the loader task and FakeSoundMaker reach the
    // repository through mcREPOSITORY.
    files = new G_FILE_SYSTEM;
    mcFILESYSTEM = files;
    repository = new MC_REPOSITORY(&textures, &sounds);
    mcREPOSITORY = repository;
    gErrorCalls = 0;
    // Each test starts with a zero count and an error delegate of its own.
    DLG_ERROR = fNewDelegate(&fCountError);
  }

  // The delegate goes first, then the repository, which may still release through the makers and
  // the file system, and only then the file system.
  void TearDown() override {
    delete DLG_ERROR;
    DLG_ERROR = nullptr;
    delete repository;
    mcFILESYSTEM = nullptr;
    delete files;
  }

  void fRegisterAll() {
    // Registers the main folder (""), then "data", then the archive, so groups are searched in
    // that order.
    ASSERT_EQ(repository->fLoad(""), 1);
    ASSERT_EQ(repository->fLoad("data"), 1);
    ASSERT_EQ(repository->fLoad("data/share/image/gui", kFixturePassword), 1);
  }

  int fCount(const std::string& name) {
    MC_RESOURCE* resource = repository->fFind(name);
    // -1000 marks a missing record, so a test can tell it apart from a record whose count is 0.
    return resource ? resource->references : -1000;
  }
};
}  // namespace

TEST_F(RepositoryTest, NamesResolveByGroupThenMainThenGroupsInOrder) {
  fRegisterAll();
  struct {
    const char* name;
    const char* container;  // null: not found
  } cases[] = {
      {"data/share/image/gui button.png", "data/share/image/gui"},
      {"button.png", "data/share/image/gui"},
      {"shared.txt", ""},
      {"data shared.txt", "data"},
      {"data/share/image/gui shared.txt", "data/share/image/gui"},
      {"a.xml", "data"},
      {"two words.txt", ""},            // "two" is no group: the whole name is looked up
      {"nogroup shared.txt", nullptr},  // likewise, and nothing has that name
      {"data missing.txt", nullptr},
      {"data/share/image/gui a.xml", nullptr},
      {"a b c", nullptr},
      {"data  shared.txt", nullptr},
      {"", nullptr},
  };
  // Resolution traced by the cases: "data shared.txt" starts with a registered group and is looked
  // up only there; "shared.txt" is found in the main folder first; "button.png" is not in main and
  // is found in the first group that has it; "two words.txt" starts with no group, so the whole
  // name is looked up; a double space or a name absent from the named group finds nothing.
  for (const auto& c : cases) {
    MC_RESOURCE* found = repository->fFind(c.name);
    if (!c.container) {
      EXPECT_EQ(found, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(found, nullptr) << c.name;
    EXPECT_EQ(found->container, c.container) << c.name;
    // A successful find is also left as the last found record.
    EXPECT_EQ(repository->fGetLastFound(), found);
  }
}

TEST_F(RepositoryTest, RegistrationResults) {
  // A null path, a folder already registered (-110), an empty or missing folder, a plain file and
  // any path leaving Resources all refuse without calling the error delegate; only "data" counts
  // as a group, since the main folder is not one.
  EXPECT_EQ(repository->fLoad(nullptr), -1);
  EXPECT_EQ(repository->fLoad(""), 1);
  EXPECT_EQ(repository->fGetMainCount(), 3);
  EXPECT_EQ(repository->fLoad("data"), 1);
  EXPECT_EQ(repository->fLoad("data"), -110);
  EXPECT_EQ(repository->fLoad("data/empty"), -1);
  EXPECT_EQ(repository->fLoad("data/nothing"), -1);
  EXPECT_EQ(repository->fLoad("data/a.xml"), -1);  // a file that is no archive lists nothing
  EXPECT_EQ(repository->fLoad(".."), -1);
  EXPECT_EQ(repository->fLoad("data/../.."), -1);
  EXPECT_EQ(repository->fLoad(tree.fRoot().string().c_str()), -1);
  EXPECT_EQ(repository->fGetGroupCount(), 1);
  EXPECT_EQ(gErrorCalls, 0);

  // A new file in the folder changes the count: the group is filled again
  // and records already loaded stay as they are.
  pugi::xml_document* a = repository->fGetXml("data a.xml");
  ASSERT_NE(a, nullptr);
  tree.fWrite("Resources/data/new.txt", "new");
  // With a new file the same folder registers again instead of giving -110, and the group count
  // stays 1.
  EXPECT_EQ(repository->fLoad("data"), 1);
  EXPECT_EQ(repository->fGetGroupCount(), 1);
  EXPECT_NE(repository->fFind("data new.txt"), nullptr);
  // The record already loaded keeps its document; this second get raises its count from 1 to 2.
  EXPECT_EQ(repository->fGetXml("data a.xml"), a);
  EXPECT_EQ(fCount("data a.xml"), 2);
}

TEST_F(RepositoryTest, EmptyRootReportsMainRepositoryIsEmpty) {
  for (const char* name : {"root.xml", "shared.txt", "two words.txt"})
    std::filesystem::remove(tree.fRoot() / "Resources" / name);
  // A main folder with no files gives 0, sets the last error and calls the error delegate once.
  EXPECT_EQ(repository->fLoad(""), 0);
  EXPECT_EQ(fGetLastError(), "Main repository is empty");
  EXPECT_EQ(gErrorCalls, 1);
}

TEST_F(RepositoryTest, TextureCountsAndCollection) {
  fRegisterAll();
  // Two names resolve to one record: one texture is made and the count is 2 after both gets.
  MC_TEXTURE* first = repository->fGetTexture("data picture.png");
  MC_TEXTURE* second = repository->fGetTexture("picture.png");
  ASSERT_NE(first, textures.fGetDefaultTexture());
  EXPECT_EQ(first, second);
  EXPECT_EQ(textures.made, 1);
  // One release leaves a count of 1, so collection keeps the texture alive.
  EXPECT_TRUE(repository->fReleaseTexture(first));
  EXPECT_EQ(fCount("picture.png"), 1);
  repository->fCollectGarbage();
  EXPECT_EQ(textures.alive.size(), 1u);

  EXPECT_TRUE(repository->fReleaseTexture(first));
  // The second release brings the count to 0 and queues one record for collection.
  EXPECT_EQ(repository->fGetReleaseCount(), 1);
  repository->fCollectGarbage();
  EXPECT_TRUE(textures.alive.empty());
  EXPECT_FALSE(repository->fFind("picture.png")->loaded);
  // After collection the record stays registered but is no longer loaded, and the freed address is
  // owned by no record.
  EXPECT_FALSE(repository->fReleaseTexture(first));  // no record holds it any more

  // Loaded again on the next get.
  EXPECT_NE(repository->fGetTexture("picture.png"), textures.fGetDefaultTexture());
  // made rises to 2 because the next get loads the file anew.
  EXPECT_EQ(textures.made, 2);
}

TEST_F(RepositoryTest, MissingAndUndecodableTexturesGiveTheDefaultTexture) {
  fRegisterAll();
  MC_TEXTURE* fallback = textures.fGetDefaultTexture();
  // A name without a record gives the default texture, and releasing it is refused without queuing
  // anything.
  EXPECT_EQ(repository->fGetTexture("no_such.png"), fallback);
  EXPECT_FALSE(repository->fReleaseTexture(fallback));
  EXPECT_EQ(repository->fGetReleaseCount(), 0);

  // The archive texture loads with the group's password.
  MC_TEXTURE* button = repository->fGetTexture("data/share/image/gui button.png");
  EXPECT_NE(button, fallback);
  EXPECT_EQ(fCount("button.png"), 1);

  // An undecodable image keeps the default texture as its object and counts.
  EXPECT_EQ(repository->fGetTexture("not_image.png"), fallback);
  EXPECT_EQ(fCount("not_image.png"), 1);
  EXPECT_TRUE(repository->fReleaseTextureByName("not_image.png"));
  repository->fCollectGarbage();
  EXPECT_FALSE(repository->fFind("not_image.png")->loaded);
}

TEST_F(RepositoryTest, WrongArchivePasswordLoadsNothing) {
  // Registration lists the archive's entries without checking the password; only reading them
  // fails, leaving counts at 0 and records not loaded.
  ASSERT_EQ(repository->fLoad("data/share/image/gui", "not the password"), 1);
  EXPECT_EQ(repository->fGetTexture("button.png"), textures.fGetDefaultTexture());
  EXPECT_EQ(fCount("button.png"), 0);
  EXPECT_EQ(repository->fGetXml("layout.xml"), nullptr);
  EXPECT_FALSE(repository->fFind("layout.xml")->loaded);
}

TEST_F(RepositoryTest, UnloadKeepsAGroupWithReferencesUntilCollected) {
  fRegisterAll();
  MC_TEXTURE* button = repository->fGetTexture("button.png");
  // Unloading a group whose record is still held returns 1 but keeps the group, and its texture
  // remains usable; that get raises the count to 2.
  EXPECT_EQ(repository->fUnload("data/share/image/gui"), 1);
  ASSERT_NE(repository->fFindGroup("data/share/image/gui"), nullptr);
  EXPECT_EQ(repository->fGetTexture("button.png"), button);  // still usable
  repository->fReleaseTexture(button);
  repository->fReleaseTexture(button);
  repository->fCollectGarbage();
  EXPECT_TRUE(textures.alive.empty());
  // Collection frees the texture but does not drop the group; the next unload does.
  EXPECT_NE(repository->fFindGroup("data/share/image/gui"), nullptr);
  EXPECT_EQ(repository->fUnload("data/share/image/gui"), 1);
  EXPECT_EQ(repository->fFindGroup("data/share/image/gui"), nullptr);
  EXPECT_EQ(repository->fFind("button.png"), nullptr);
  EXPECT_EQ(repository->fGetGroupCount(), 1);
  // Unloading null or a name never registered also returns 1.
  EXPECT_EQ(repository->fUnload(nullptr), 1);
  EXPECT_EQ(repository->fUnload("not registered"), 1);
}

// A borrowed document counts one reference while its handle lives, however
// the scope is left; a missing file or no repository gives an empty handle.
TEST_F(RepositoryTest, ABorrowedDocumentIsGivenBackWhenItsHandleLeaves) {
  fRegisterAll();
  {
    // The short constructor borrows through the global repository; this handle adds one reference
    // for as long as it lives.
    const MC_BORROWED_XML root("root.xml");
    ASSERT_TRUE(root);
    EXPECT_STREQ(root.fChild("root").attribute("where").value(), "main");
    EXPECT_EQ(root.fRoot(), root.fChild("root"));
    EXPECT_EQ(fCount("root.xml"), 1);
    try {
      const MC_BORROWED_XML again(repository, "root.xml");
      EXPECT_EQ(again.fGet(), root.fGet());
      EXPECT_EQ(fCount("root.xml"), 2);
      // Leaving the scope by an exception still gives the second reference back, from 2 to 1.
      throw 1;
    } catch (int) {
    }
    EXPECT_EQ(fCount("root.xml"), 1);
  }
  // Once the outer handle is gone the count is back to 0.
  EXPECT_EQ(fCount("root.xml"), 0);
  const auto expectEmpty = [](const MC_BORROWED_XML& empty) {
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.fGet(), nullptr);
    EXPECT_FALSE(empty.fRoot());
    EXPECT_FALSE(empty.fChild("root"));
  };
  expectEmpty(MC_BORROWED_XML("no_such.xml"));
  // A document that does not parse gives an empty handle and leaves no reference behind.
  expectEmpty(MC_BORROWED_XML("broken.xml"));
  expectEmpty(MC_BORROWED_XML(nullptr, "root.xml"));
  EXPECT_EQ(fCount("broken.xml"), 0);
}

TEST_F(RepositoryTest, UnloadingTheMainRepositoryDropsRecordsOnceFree) {
  fRegisterAll();
  pugi::xml_document* root = repository->fGetXml("root.xml");
  ASSERT_NE(root, nullptr);
  // With root.xml still held, unloading the main folder returns 0, drops the two free records (3
  // to 1) and lets "shared.txt" resolve to data.
  EXPECT_EQ(repository->fUnload(""), 0);
  EXPECT_EQ(repository->fGetMainCount(), 1);
  EXPECT_EQ(repository->fFind("shared.txt")->container, "data");  // the main record is gone
  repository->fReleaseXml(root);
  repository->fCollectGarbage();
  // Once released and collected the held record goes too, and a second unload returns 1.
  EXPECT_EQ(repository->fGetMainCount(), 0);
  EXPECT_EQ(repository->fUnload(""), 1);
}

TEST_F(RepositoryTest, XmlDocumentsParseCountAndReload) {
  fRegisterAll();
  pugi::xml_document* root = repository->fGetXml("root.xml");
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->child("root").attribute("where").value(), "main");
  // The second get returns the same parsed document and raises the count to 2.
  EXPECT_EQ(repository->fGetXml("root.xml"), root);
  EXPECT_EQ(fCount("root.xml"), 2);
  // The test expects false from each release, even the one that brings the count to 0; only
  // collection then unloads the document.
  EXPECT_FALSE(repository->fReleaseXml(root));
  EXPECT_FALSE(repository->fReleaseXml(root));
  repository->fCollectGarbage();
  EXPECT_FALSE(repository->fFind("root.xml")->loaded);
  ASSERT_NE(repository->fGetXml("root.xml"), nullptr);
  EXPECT_EQ(fCount("root.xml"), 1);

  ASSERT_NE(repository->fGetXml("data/share/image/gui layout.xml"), nullptr);
  // A document that does not parse gives null, stays unloaded at count 0, and, unlike raw data,
  // does not call the error delegate.
  EXPECT_EQ(repository->fGetXml("broken.xml"), nullptr);
  EXPECT_FALSE(repository->fFind("broken.xml")->loaded);
  EXPECT_EQ(fCount("broken.xml"), 0);
  EXPECT_EQ(repository->fGetXml("no_such.xml"), nullptr);
  EXPECT_EQ(gErrorCalls, 0);
}

// A getter that finds nothing leaves the name and the reason for its caller
// (kept per thread); one that finds its object clears them.
TEST_F(RepositoryTest, AGetterThatFindsNothingSaysWhy) {
  // A named pipe, created before registration so it is listed, is a file that is not a regular
  // file.
  ASSERT_EQ(mkfifo((tree.fRoot() / "Resources/data/pipe.xml").c_str(), 0600), 0);
  fRegisterAll();
  const struct {
    std::function<bool()> getter;
    const char* refusal;
  } cases[] = {
      {[this] { return repository->fGetXml("no_such.xml") != nullptr; },
       "no_such.xml: no such file in the game's data"},
      {[this] { return repository->fGetXml("broken.xml") != nullptr; },
       "broken.xml: not well-formed XML (Start-end tags mismatch at byte 8)"},
      {[this] { return repository->fGetXml("data pipe.xml") != nullptr; },
       "data pipe.xml: not a regular file"},
      {[this] { return repository->fGetXml("data/share/image/gui missing.xml") != nullptr; },
       "data/share/image/gui missing.xml: no such file in the game's data"},
      {[this] { return repository->fGetSound("noise.ogg", 2, false) != nullptr; },
       "noise.ogg: not a sound the game can play"},
      {[this] { return repository->fGetXml("a.xml") != nullptr; }, ""},
  };
  for (const auto& c : cases) {
    const bool found = c.getter();
    // Each getter that finds nothing leaves a refusal of the form name, colon, reason; a broken
    // document's reason carries the parser's message and byte offset.
    EXPECT_EQ(found, *c.refusal == '\0') << c.refusal;
    // The last case finds its document and so clears the refusal to an empty string.
    EXPECT_EQ(MC_REPOSITORY::fGetLastRefusal(), c.refusal);
  }
  // The other thread's refusal is its own.
  std::string seenThere;
  // A refusal made on another thread is read on that thread and leaves this thread's empty refusal
  // unchanged.
  std::thread([&] {
    repository->fGetXml("elsewhere.xml");
    seenThere = MC_REPOSITORY::fGetLastRefusal();
  }).join();
  EXPECT_EQ(seenThere, "elsewhere.xml: no such file in the game's data");
  EXPECT_EQ(MC_REPOSITORY::fGetLastRefusal(), "");
}

// A record keeps the kind it was first loaded as; other getters find nothing
// there instead of replacing an object that others still hold.
TEST_F(RepositoryTest, ARecordLoadedAsOneKindIsNotReloadedAsAnother) {
  fRegisterAll();
  MC_TEXTURE* picture = repository->fGetTexture("picture.png");
  // A record loaded as a texture refuses XML, raw data and sound requests, keeping its object and
  // its count of 1.
  EXPECT_EQ(repository->fGetXml("picture.png"), nullptr);
  EXPECT_EQ(repository->fGetRawData("picture.png"), nullptr);
  EXPECT_EQ(repository->fGetSound("picture.png", 2, false), nullptr);
  EXPECT_EQ(repository->fFind("picture.png")->data, picture);
  EXPECT_EQ(fCount("picture.png"), 1);

  ASSERT_NE(repository->fGetXml("a.xml"), nullptr);
  // Likewise a loaded XML record answers a texture request with the default texture and keeps its
  // count of 1.
  EXPECT_EQ(repository->fGetTexture("a.xml"), textures.fGetDefaultTexture());
  EXPECT_EQ(fCount("a.xml"), 1);
}

TEST_F(RepositoryTest, RawDataIsTerminatedAndFailuresAreReported) {
  fRegisterAll();
  int size = -1;
  // The size comes out through the pointer, and the bytes are followed by a zero, so the result
  // reads as a C string of length 4.
  auto* text = static_cast<const char*>(repository->fGetRawData("data shared.txt", &size));
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "data");
  EXPECT_EQ(size, 4);
  auto* fromArchive = static_cast<const char*>(repository->fGetRawData("data/share/image/gui shared.txt"));
  ASSERT_NE(fromArchive, nullptr);
  EXPECT_STREQ(fromArchive, "gui");
  EXPECT_EQ(gErrorCalls, 0);

  EXPECT_EQ(repository->fGetRawData("no_such.bin"), nullptr);
  // A missing name sets this last error and calls the error delegate once.
  EXPECT_EQ(fGetLastError(), "Cant load res ");
  EXPECT_EQ(gErrorCalls, 1);
  std::filesystem::remove(tree.fRoot() / "Resources/data/a.xml");
  // A file removed after registration keeps its record but fails to read, which is a second error
  // delegate call.
  EXPECT_EQ(repository->fGetRawData("a.xml"), nullptr);
  EXPECT_EQ(gErrorCalls, 2);

  // Releasing raw data by name takes the count from 1 to 0; collection then unloads it.
  repository->fReleaseRawData("data shared.txt");
  EXPECT_EQ(fCount("data shared.txt"), 0);
  repository->fCollectGarbage();
  EXPECT_FALSE(repository->fFind("data shared.txt")->loaded);
}

TEST_F(RepositoryTest, ReleaseByObjectDelegateDropsTheRightRecord) {
  fRegisterAll();
  // Installed only for this test and deleted at its end, since TearDown deletes only DLG_ERROR.
  DLG_RELEASE_RESOURCE = fNewDelegate(&fReleaseResourceByObject);
  MC_TEXTURE* picture = repository->fGetTexture("picture.png");
  pugi::xml_document* a = repository->fGetXml("a.xml");
  void* raw = repository->fGetRawData("shared.txt");
  for (void* object : {static_cast<void*>(picture), static_cast<void*>(a), raw})
    fInvokeDelegate(DLG_RELEASE_RESOURCE, object);
  EXPECT_EQ(fCount("picture.png"), 0);
  EXPECT_EQ(fCount("a.xml"), 0);
  EXPECT_EQ(fCount("shared.txt"), 0);
  char unrelated = 0;
  // An address no record holds gives 0.
  EXPECT_EQ(fInvokeDelegate(DLG_RELEASE_RESOURCE, &unrelated), 0);
  delete DLG_RELEASE_RESOURCE;
  DLG_RELEASE_RESOURCE = nullptr;
}

TEST_F(RepositoryTest, SoundsKeepTheirBytesUntilDestroyed) {
  fRegisterAll();
  // The option is passed through as asked, but the maker is called with false for the static flag.
  MC_SOUND* music = repository->fGetSound("music.ogg", 3, true);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(sounds.lastOption, 3);
  EXPECT_FALSE(sounds.lastStatic);  // streamed, so not decoded whole
  EXPECT_EQ(repository->fGetSound("music.ogg", 3, true), music);
  // Bytes the maker rejects give null and leave the record not loaded.
  EXPECT_EQ(repository->fGetSound("noise.ogg", 1, false), nullptr);
  EXPECT_FALSE(repository->fFind("noise.ogg")->loaded);

  // The two releases match the two gets; each is expected to return false, and only collection
  // destroys the sound.
  EXPECT_FALSE(repository->fReleaseSound(music));
  EXPECT_FALSE(repository->fReleaseSound(music));
  repository->fCollectGarbage();
  EXPECT_EQ(sounds.destroyed, 1);
  EXPECT_TRUE(sounds.bytesIntactAtDestroy);
  // The sound is destroyed while its record still holds the bytes, and only then does the record
  // let go of them.
  EXPECT_EQ(repository->fFind("music.ogg")->soundBytes, nullptr);
}

TEST_F(RepositoryTest, ARepositoryDestroyedAfterItsSoundsWereReleasedDestroysThemWithTheirBytes) {
  fRegisterAll();
  MC_SOUND* music = repository->fGetSound("music.ogg", 3, true);
  ASSERT_NE(music, nullptr);
  repository->fReleaseSound(music);
  // Deleting a repository with a released but uncollected sound destroys it with its bytes still
  // held; setting the pointer to null makes TearDown's delete do nothing.
  delete repository;
  repository = nullptr;
  EXPECT_EQ(sounds.destroyed, 1);
  EXPECT_TRUE(sounds.bytesIntactAtDestroy);
}

TEST_F(RepositoryTest, MoveGroupMovesOnlyNamesTheTargetLacks) {
  fRegisterAll();
  // The first argument is the target and the second the source: button.png and layout.xml, absent
  // from the main folder, move there (3 to 5), while shared.txt, which main already has, stays in
  // the archive group as its one record.
  repository->fMoveGroup("", "data/share/image/gui");
  MC_RESOURCE_GROUP* gui = repository->fFindGroup("data/share/image/gui");
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(gui->records.size(), 1u);
  EXPECT_NE(gui->fFind("shared.txt"), nullptr);
  // A moved record keeps its container, so it is still read from the archive with the archive's
  // password.
  EXPECT_EQ(repository->fFind("button.png")->container, "data/share/image/gui");
  EXPECT_EQ(repository->fGetMainCount(), 5);
  // A moved record still loads from where it lives.
  EXPECT_NE(repository->fGetXml("layout.xml"), nullptr);
}

TEST(RepositoryWithoutMakers, TexturesAndSoundsAnswerNull) {
  ResourceTestTree tree;
  tree.fWrite("Resources/picture.png", "IMG");
  G_FILE_SYSTEM files;
  // The file system lives on the stack here, so the global is cleared before it goes out of scope.
  mcFILESYSTEM = &files;
  {
    // Without makers, textures and sounds can never be made: both getters give null and the record
    // stays unloaded.
    MC_REPOSITORY repository;  // no makers handed in
    ASSERT_EQ(repository.fLoad(""), 1);
    EXPECT_EQ(repository.fGetTexture("picture.png"), nullptr);
    EXPECT_EQ(repository.fGetSound("picture.png", 1, false), nullptr);
    EXPECT_FALSE(repository.fFind("picture.png")->loaded);
  }
  mcFILESYSTEM = nullptr;
}

namespace {
// The loading screen's way of working: the task loads through the
// repository on the worker, the main thread only watches the progress and
// takes the results once it reads 100.
class RepositoryLoader : public MC_LOADER {
 public:
  // The task is a static function that gets the loader back from its MC_LOADER pointer.
  RepositoryLoader() : MC_LOADER(&fTask) {}
  void fDraw() override {}
  void fUpdate() override {}

  static int fTask(MC_LOADER* base) {
    auto* self = static_cast<RepositoryLoader*>(base);
    const char* names[] = {"root.xml", "data a.xml", "data/share/image/gui layout.xml"};
    for (int i = 0; i < 3; ++i) {
      // Each result is stored before the progress is set, so a main thread that reads 100 finds
      // all three documents and the picture already there.
      self->documents[i] = mcREPOSITORY->fGetXml(names[i]);
      // Getting the texture on each of the three rounds leaves it with a count of 3.
      self->picture = mcREPOSITORY->fGetTexture("picture.png");
      // For 3 items this publishes 33, 66 and then 100.
      self->fSetProgress(fLoaderProgress(i + 1, 3));
    }
    // The thread's result is 1 only if the archive document loaded, -112 otherwise.
    return self->documents[2] ? 1 : -112;
  }

  pugi::xml_document* documents[3] = {};
  MC_TEXTURE* picture = nullptr;
};
}  // namespace

// The main thread waits on progress alone and reads the results while the worker may still be
// finishing; fWaitThread then collects the result 1.
TEST_F(RepositoryTest, GettersRunOnTheLoaderWorker) {
  fRegisterAll();
  RepositoryLoader loader;
  loader.fStart();
  while (loader.fGetProgress() < 100) std::this_thread::yield();
  ASSERT_NE(loader.documents[0], nullptr);
  EXPECT_STREQ(loader.documents[0]->child("root").attribute("where").value(), "main");
  EXPECT_NE(loader.documents[1], nullptr);
  EXPECT_NE(loader.documents[2], nullptr);
  EXPECT_EQ(fCount("picture.png"), 3);
  EXPECT_EQ(loader.fWaitThread(), 1);
  EXPECT_EQ(loader.fGetThreadState(), 1);
}

// An atlas description maps its group's pictures onto frames of its texture;
// a frame that does not lie inside the texture, or has no file, is left out,
// and a missing or broken description maps nothing.
TEST_F(RepositoryTest, AnAtlasMapsItsGroupsPicturesOntoFramesInsideItsTexture) {
  // Traced against 64 by 32: a fits; b ends at 47+16=63 and 15+16=31, inside; wide ends at 66 and
  // low at 33, past the edges; left starts at -1; empty has width 0; the last frame has no file.
  // Only 2 are mapped.
  tree.fWrite("Resources/data/atlas.xml", R"(<atlas texture="sheet.png" width="64" height="32">
      <frame file="a.png" x="1" y="1" width="16" height="16"/>
      <frame file="b.png" x="47" y="15" width="16" height="16"/>
      <frame file="wide.png" x="50" y="1" width="16" height="16"/>
      <frame file="low.png" x="1" y="20" width="4" height="13"/>
      <frame file="left.png" x="-1" y="1" width="4" height="4"/>
      <frame file="empty.png" x="1" y="1" width="0" height="4"/>
      <frame x="1" y="1" width="4" height="4"/></atlas>)");
  // Overwriting broken.xml with a truncated description gives a description that does not parse.
  tree.fWrite("Resources/data/broken.xml", "<atlas texture=");
  fRegisterAll();
  EXPECT_EQ(repository->fLoadAtlas("data atlas.xml"), 2);
  EXPECT_EQ(repository->fLoadAtlas("data missing.xml"), 0);
  EXPECT_EQ(repository->fLoadAtlas("data broken.xml"), 0);
  const MC_REPOSITORY::MS_ATLAS_ENTRY* a = repository->fFindAtlasEntry("data a.png");
  ASSERT_NE(a, nullptr);
  // The frame is keyed and its texture named with the atlas's group, here "data".
  EXPECT_EQ(a->texture, "data sheet.png");
  EXPECT_EQ(a->x, 1);
  EXPECT_EQ(a->width, 16);
  EXPECT_EQ(a->atlasWidth, 64);
  EXPECT_EQ(a->atlasHeight, 32);
  ASSERT_NE(repository->fFindAtlasEntry("data b.png"), nullptr);
  // Frames left out are absent, and a name without the group or with another group finds nothing
  // either.
  for (const char* leftOut : {"data wide.png", "data low.png", "data left.png", "data empty.png", "data ",
                              "a.png", "data/share/image/gui a.png"})
    EXPECT_EQ(repository->fFindAtlasEntry(leftOut), nullptr) << leftOut;
}

// A frame may hold a picture of another group (a font's page beside the
// pictures drawn with its text): named whole, it keeps its own group, and
// the atlas's group gains no picture of that file name.
TEST_F(RepositoryTest, AnAtlasFrameNamedWithItsGroupMapsThatGroupsPicture) {
  tree.fWrite("Resources/data/atlas.xml", R"(<atlas texture="sheet.png" width="64" height="32">
      <frame file="fonts page.png" x="1" y="1" width="30" height="30"/>
      <frame file="mark.png" x="33" y="1" width="8" height="8"/></atlas>)");
  fRegisterAll();
  // A file name that already has a space in it is keyed as written, so "fonts page.png" is not
  // prefixed with data; a plain name like "mark.png" is.
  EXPECT_EQ(repository->fLoadAtlas("data atlas.xml"), 2);
  const MC_REPOSITORY::MS_ATLAS_ENTRY* page = repository->fFindAtlasEntry("fonts page.png");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->texture, "data sheet.png");
  EXPECT_EQ(page->width, 30);
  EXPECT_NE(repository->fFindAtlasEntry("data mark.png"), nullptr);
  for (const char* other : {"data page.png", "data fonts page.png", "page.png"})
    EXPECT_EQ(repository->fFindAtlasEntry(other), nullptr) << other;
}

// A picture or sound the game cannot have is named on stderr with the
// reason, once per name however often it is asked for (windows ask again each
// time they show); asking for no picture at all says nothing.
TEST_F(RepositoryTest, APictureOrSoundThatCannotBeHadIsNamedOnceWithTheReason) {
  // A whole 64 by 64 picture decodes; its first half gives a damaged PNG.
  std::vector<unsigned char> rgba(64 * 64 * 4, 0x80);
  const std::string png = fEncodePng(64, 64, rgba.data());
  tree.fWrite("Resources/data/whole.png", png);
  tree.fWrite("Resources/data/cut.png", png.substr(0, png.size() / 2));
  DecodingTextureMaker decoding;
  // The decoding maker is local to this test, which is why the fixture's maker is restored before
  // it goes out of scope.
  repository->fSetTextureMaker(&decoding);
  fRegisterAll();
  testing::internal::CaptureStderr();
  // Asking twice shows that each failing name is reported only once.
  for (int time = 0; time < 2; ++time) {
    for (const char* picture :
         {"data whole.png", "data not_image.png", "data cut.png", "data missing.png", ""})
      repository->fGetTexture(picture);
    for (const char* sound : {"data music.ogg", "data noise.ogg", "data gone.ogg"})
      if (MC_SOUND* made = repository->fGetSound(sound, 1, false)) repository->fReleaseSound(made);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  const auto count = [&said](const std::string& text) {
    size_t found = 0;
    for (size_t at = said.find(text); at != std::string::npos; at = said.find(text, at + 1)) ++found;
    return found;
  };
  for (const char* line :
       {"picture data not_image.png not shown: not a PNG picture of 1 to 16384 pixels a side\n",
        "picture data cut.png not shown: damaged PNG data (",
        "picture data missing.png not shown: no such file",
        "sound data noise.ogg not played: not a sound the game can play\n",
        "sound data gone.ogg not played: no such file"})
    EXPECT_EQ(count(line), 1u) << line << " in:\n" << said;
  // Names that load are never mentioned, and with five failing names there are exactly five lines;
  // the empty name adds none.
  EXPECT_EQ(count("whole.png"), 0u) << said;
  EXPECT_EQ(count("music.ogg"), 0u) << said;
  EXPECT_EQ(count("\n"), 5u) << said;
  // Still the default texture, as before.
  EXPECT_EQ(repository->fGetTexture("data cut.png"), decoding.fGetDefaultTexture());
  // Hands the fixture's maker back so the repository deleted in TearDown no longer points at the
  // local maker.
  repository->fSetTextureMaker(&textures);
}

// The texture's size comes from the file: one that no texture can have maps
// nothing, whatever its frames say, and a frame is measured against the
// texture in 64 bits, so numbers near the ends of int neither wrap into the
// texture nor overflow. Each refusal names the atlas on stderr.
TEST_F(RepositoryTest, AnAtlasOfNoTextureSizeOrWithFramesPastIntsEndMapsNothingOfThem) {
  // Each case writes one atlas with a single frame; every case must map nothing and name the atlas
  // on stderr.
  const struct {
    const char* name;
    const char* size;
    const char* frame;
  } cases[] = {
      {"smallest int width", R"(width="-2147483648" height="32")", R"(x="1" y="1" width="16" height="16")"},
      {"negative height", R"(width="64" height="-1")", R"(x="1" y="1" width="16" height="16")"},
      {"zero width", R"(width="0" height="32")", R"(x="0" y="0" width="1" height="1")"},
      {"no size", "", R"(x="0" y="0" width="1" height="1")"},
      {"over the texture limit", R"(width="16385" height="32")", R"(x="0" y="0" width="16" height="16")"},
      {"largest int", R"(width="2147483647" height="2147483647")", R"(x="0" y="0" width="16" height="16")"},
      {"frame past int's end", R"(width="64" height="32")", R"(x="2147483647" y="1" width="16" height="16")"},
      {"frame wider than int", R"(width="64" height="32")", R"(x="1" y="1" width="2147483647" height="16")"},
      {"frame of negative height", R"(width="64" height="32")", R"(x="1" y="20" width="4" height="-20")"},
  };
  // A fresh repository for each case, registered again, so no earlier atlas entry can answer for
  // the next one.
  const auto fFreshRepository = [this] {
    delete repository;
    repository = new MC_REPOSITORY(&textures, &sounds);
    mcREPOSITORY = repository;
    fRegisterAll();
  };
  for (const auto& c : cases) {
    tree.fWrite("Resources/data/atlas.xml", std::string("<atlas texture=\"sheet.png\" ") + c.size +
                                                "><frame file=\"a.png\" " + c.frame + "/></atlas>");
    fFreshRepository();
    testing::internal::CaptureStderr();
    EXPECT_EQ(repository->fLoadAtlas("data atlas.xml"), 0) << c.name;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(repository->fFindAtlasEntry("data a.png"), nullptr) << c.name;
    EXPECT_NE(said.find("atlas data atlas.xml"), std::string::npos) << c.name << ": " << said;
  }
  // The largest texture the renderer makes is still an atlas.
  tree.fWrite("Resources/data/atlas.xml", R"(<atlas texture="sheet.png" width="16384" height="16384">
      <frame file="a.png" x="16368" y="0" width="16" height="16384"/></atlas>)");
  fFreshRepository();
  EXPECT_EQ(repository->fLoadAtlas("data atlas.xml"), 1);
}
