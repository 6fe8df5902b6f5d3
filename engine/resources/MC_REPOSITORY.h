#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace MRV {
class MC_RESOURCE;
class MC_RESOURCE_GROUP;
class MC_SOUND;
class MC_TEXTURE;
class G_FILE_SYSTEM;
class cSoundMaker;
class cTextureMaker;

// The engine's shared store of resources (textures, sounds, XML documents,
// raw bytes) addressed by resource name: "group file", or a bare file name
// looked up in the main repository (the root's own files) and then in every
// group in registration order. Registering a folder or archive makes records
// without loading anything; getters load on first use and count references;
// releases only count down; fCollectGarbage frees what nobody references.
// One instance, mcREPOSITORY, made by the application service; owns its
// groups and records. Registration, unloading and collection belong to the
// main thread; the loader's task may call getters while the main thread
// leaves the repository alone.
class MC_REPOSITORY {
 public:
  // Textures and sounds are made by the makers the owner hands in (the
  // application service: the renderer's and the sound system's); without a
  // maker that kind's requests answer null.
  explicit MC_REPOSITORY(cTextureMaker* textureMaker = nullptr, cSoundMaker* soundMaker = nullptr);
  ~MC_REPOSITORY();
  MC_REPOSITORY(const MC_REPOSITORY&) = delete;
  MC_REPOSITORY& operator=(const MC_REPOSITORY&) = delete;

  // "" fills the main repository (1, or 0 with "Main repository is empty");
  // another name registers that folder or archive as a group (1; -1 when
  // nothing is there or the name leaves the resource root; -110 when the
  // group is registered already with the same number of files).
  int fLoad(const char* name, const char* password = "");
  int fUnload(const char* name);
  int fCollectGarbage();
  void fMoveGroup(const std::string& target, const std::string& source);

  // Where a picture's frame lies in an atlas texture, in pixels.
  struct MS_ATLAS_ENTRY {
    std::string texture;  // the atlas texture's resource name
    int x = 0, y = 0, width = 0, height = 0;
    int atlasWidth = 0, atlasHeight = 0;
  };
  // Reads an atlas description ("group file", as the image generator writes
  // it): from then on the pictures it names, "group picture" (or, for a
  // picture of another group, the whole name it gives), have a frame in its
  // texture (fFindAtlasEntry), while their own files stay readable. Read
  // on the main thread before the loader starts; only looked up afterwards.
  // The number of frames taken; a frame outside the texture is left out, and
  // a texture size that is not positive or over the texture limit maps
  // nothing (each said on stderr).
  int fLoadAtlas(const std::string& name);
  const MS_ATLAS_ENTRY* fFindAtlasEntry(const std::string& name) const;

  // Getters: each returned object counts one reference.
  MC_TEXTURE* fGetTexture(const std::string& name);
  MC_SOUND* fGetSound(const std::string& name, int bufferCount, bool streamed);
  pugi::xml_document* fGetXml(const std::string& name);
  void* fGetRawData(const std::string& name, int* size = nullptr);

  bool fReleaseTexture(MC_TEXTURE* texture);
  bool fReleaseSound(MC_SOUND* sound);
  bool fReleaseXml(pugi::xml_document* document);
  bool fReleaseTextureByName(const std::string& name);
  void fReleaseRawData(const std::string& name);
  void fReleaseByName(const std::string& name);
  // One reference less on a record found otherwise (null is ignored).
  void fReleaseRecord(MC_RESOURCE* resource);

  MC_RESOURCE* fFindByObject(const void* object) const;
  MC_RESOURCE* fFind(const std::string& name);
  MC_RESOURCE_GROUP* fFindGroup(const std::string& name) const;
  int fGetGroupCount() const { return static_cast<int>(mGroups.size()); }
  int fGetMainCount() const;

  // Frees the record's object when nobody references it (false otherwise).
  bool fFreeResource(MC_RESOURCE* resource);

  MC_RESOURCE* fGetLastFound() const { return mLastFound.load(); }
  // Why this thread's last getter answered null, as "name: reason" (no such
  // file, not a regular file, not well-formed XML, ...); empty when it
  // answered with an object. Callers that cannot go on without a file name
  // it and the reason with this.
  static const std::string& fGetLastRefusal();
  // The reason of this thread's last refusal without the file's name when it
  // was that file's (the whole refusal when another file was refused on the
  // way, a plain reason when none was recorded).
  static std::string fRefusalOf(const std::string& name);
  int fGetReleaseCount() const { return mReleaseCount.load(); }

  // The renderer's and the sound system's adapters are installed by the
  // constructor; tests can put their own makers in (null disables the kind).
  void fSetTextureMaker(cTextureMaker* maker) { mTextureMaker = maker; }
  void fSetSoundMaker(cSoundMaker* maker) { mSoundMaker = maker; }

 private:
  G_FILE_SYSTEM* fFiles() const;
  void fFillMain();
  MC_RESOURCE* fFindBare(const std::string& name) const;
  // Loads the record's bytes when it holds nothing; false when it holds
  // another kind or the file does not load.
  bool fLoadBytes(MC_RESOURCE* resource);
  MC_RESOURCE* fAcquire(const std::string& name, int kind, const std::function<bool(MC_RESOURCE*)>& convert);
  void fDeleteGroup(size_t index);
  // Says on stderr, once per name, that a picture or sound cannot be had and
  // why ("picture data/a.png not shown: not a PNG picture ...").
  void fReportRefusal(const char* kind, const std::string& name, const char* outcome);

  MC_RESOURCE_GROUP* mMain;  // the root's own files; never registered as a group
  std::vector<MC_RESOURCE_GROUP*> mGroups;
  std::atomic<MC_RESOURCE*> mLastFound{nullptr};
  std::atomic<int> mReleaseCount{0};
  cTextureMaker* mTextureMaker = nullptr;
  cSoundMaker* mSoundMaker = nullptr;
  std::map<std::string, MS_ATLAS_ENTRY> mAtlasEntries;
  std::mutex mReportedLock;  // the loader's task and the main thread both get
  std::set<std::string> mReported;
};

extern MC_REPOSITORY* mcREPOSITORY;

// The function of DLG_RELEASE_RESOURCE: gives back one reference of the
// loaded object passed as argument (textures, XML documents, raw data). 0.
int fReleaseResourceByObject(void* target, void* argument);
}  // namespace MRV
