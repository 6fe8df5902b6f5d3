/*
 * Keeps the records of the files under the resource root: a main group for the root itself, and
 * one named group for each folder or archive loaded with fLoad. A record's bytes are fetched
 * through the file system on first demand and turned into a texture, a sound, an XML document or
 * raw bytes. Each acquire counts one reference on the record. Callers give objects back by object
 * or by name, and fCollectGarbage frees records nobody holds. Refusal reasons are kept per thread,
 * so a failure is reported once per name together with its cause.
 */
#include "engine/resources/MC_REPOSITORY.h"

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/core/MR_STRINGS.h"
#include "engine/platform/MR_IMAGE.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_RESOURCE.h"
#include "engine/resources/MC_RESOURCE_GROUP.h"
#include "engine/resources/cSoundMaker.h"
#include "engine/resources/cTextureMaker.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <list>
#include <mutex>

namespace MRV {
// The engine-wide repository; the destructor clears it only when it is this repository that is
// destroyed.
MC_REPOSITORY* mcREPOSITORY = nullptr;

namespace {
// Kept per thread: the loader's worker and the main thread ask at once.
thread_local std::string gLastRefusal;
// Why the last conversion of this thread failed, set by the converters.
thread_local std::string gConvertFailure;

// Raw data that cannot be had goes to the error delegate instead of the once-per-name report on
// stderr.
void fReportLoadFailure() {
  fSetLastError("Cant load res ");
  fInvokeDelegate(DLG_ERROR);
}
}  // namespace

// The main group has an empty name and password. Either maker may be null; fGetTexture and
// fGetSound then give null.
MC_REPOSITORY::MC_REPOSITORY(cTextureMaker* textureMaker, cSoundMaker* soundMaker)
    : mMain(new MC_RESOURCE_GROUP("", "")), mTextureMaker(textureMaker), mSoundMaker(soundMaker) {}

// The repository normally lives until the process ends. When one is destroyed
// (tests, a host that releases the engine) the file bytes and documents it made
// are freed; textures, and sounds someone still holds (with the bytes they
// decode from), stay with the renderer and the sound system. A released
// sound goes with its bytes: once the sound system dropped it nothing else
// would free them.
MC_REPOSITORY::~MC_REPOSITORY() {
  // Sounds go through fFreeResource so the sound system destroys them before their bytes are
  // freed, and a sound still referenced is kept with its bytes. Loaded textures are left alone.
  auto freeOwn = [this](MC_RESOURCE* resource) {
    if (resource->loaded && resource->kind == RK_SOUND)
      fFreeResource(resource);
    else if (resource->loaded && resource->kind == RK_XML)
      delete static_cast<pugi::xml_document*>(resource->data);
    else if (resource->kind == RK_FILE_BYTES || resource->kind == RK_RAW_DATA)
      std::free(resource->data);
    // Answers true for every record, whatever it freed.
    return true;
  };
  // Every record is freed before any group goes, as destroying a sound
  // may still look records up.
  mMain->fFreeUnreferenced(freeOwn);
  for (MC_RESOURCE_GROUP* group : mGroups) group->fFreeUnreferenced(freeOwn);
  delete mMain;
  for (MC_RESOURCE_GROUP* group : mGroups) delete group;
  // A repository other than the published one leaves mcREPOSITORY as it is.
  if (mcREPOSITORY == this) mcREPOSITORY = nullptr;
}

// Works even before the file system has been published in mcFILESYSTEM.
G_FILE_SYSTEM* MC_REPOSITORY::fFiles() const { return mcFILESYSTEM ? mcFILESYSTEM : fGetFileSystem(); }

// Counts the main group only, not the named groups.
int MC_REPOSITORY::fGetMainCount() const { return static_cast<int>(mMain->records.size()); }

// A null name fails. An empty name fills the main group from the resource root. Any other name is
// a file (taken as an archive) or a folder below the root, and its listed entries become records
// of a group of that name.
int MC_REPOSITORY::fLoad(const char* name, const char* password) {
  if (!name) return RC_FAIL;
  if (!*name) {
    fFillMain();
    return mMain->records.empty() ? RC_NOTHING : RC_OK;
  }
  std::string groupName = name;
  // Refuses a name that leaves the resource root before any path is built from it.
  if (!G_FILE_SYSTEM::fIsResourceName(groupName)) return RC_FAIL;
  G_FILE_SYSTEM* files = fFiles();
  std::string path = files->fGetResourcePath() + groupName;
  std::list<std::string> names;
  // Kind 1 is a regular file, treated as an archive; kind 2 is a folder; a missing path fails.
  switch (G_FILE_SYSTEM::fGetPathKind(path)) {
    case 1:
      files->fListArchive(path, names);
      break;
    case 2:
      files->fListFolder(path, names, false, "*");
      break;
    default:
      return RC_FAIL;
  }
  if (names.empty()) return RC_FAIL;
  std::string groupPassword = password ? password : "";
  MC_RESOURCE_GROUP* group = fFindGroup(groupName);
  // A group whose record count equals the listing's is taken as already loaded. For example, 12
  // records against 12 listed names returns RC_RESET and adds nothing; with 11 records the names
  // are put into the existing group.
  if (group && group->records.size() == names.size()) return RC_RESET;
  if (!group) {
    group = new MC_RESOURCE_GROUP(groupName, groupPassword);
    mGroups.push_back(group);
  }
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    MC_RESOURCE* resource = fNewResource(*it);
    // Each record carries its group name and the password, and it is loaded with them later.
    resource->container = groupName;
    resource->password = groupPassword;
    group->fPut(resource);
  }
  return RC_OK;
}

// An empty resource root is reported through the error delegate, and nothing is added. Records of
// the main group have no container.
void MC_REPOSITORY::fFillMain() {
  std::list<std::string> names;
  fFiles()->fListFolder(fFiles()->fGetResourcePath(), names, false, "*");
  if (names.empty()) {
    fSetLastError("Main repository is empty");
    fInvokeDelegate(DLG_ERROR);
    return;
  }
  for (auto it = names.rbegin(); it != names.rend(); ++it) mMain->fPut(fNewResource(*it));
}

// A null name does nothing. An empty name deletes the main records that fFlagRemove approves, and
// answers 1 only when the main group ends up empty. A named group is deleted at once when
// fRequestUnload agrees; otherwise fCollectGarbage deletes it once it is flagged and empty. An
// unknown name still answers RC_OK.
int MC_REPOSITORY::fUnload(const char* name) {
  if (!name) return RC_OK;
  if (!*name) {
    auto& records = mMain->records;
    for (auto it = records.begin(); it != records.end();) {
      if (fFlagRemove(it->second)) {
        delete it->second;
        it = records.erase(it);
      } else
        ++it;
    }
    return records.empty() ? 1 : 0;
  }
  for (size_t i = 0; i < mGroups.size(); ++i)
    if (mGroups[i]->name == name) {
      if (mGroups[i]->fRequestUnload()) fDeleteGroup(i);
      break;
    }
  return RC_OK;
}

// Later groups shift down one place, so a loop by index must not advance after calling this.
void MC_REPOSITORY::fDeleteGroup(size_t index) {
  delete mGroups[index];
  mGroups.erase(mGroups.begin() + static_cast<std::ptrdiff_t>(index));
}

// Returns how many records fFreeResource accepted. Groups come first, and any group flagged for
// unload and left without records is deleted here. A main record is removed only when it was freed
// and is marked removeWhenReleased.
int MC_REPOSITORY::fCollectGarbage() {
  auto freeOne = [this](MC_RESOURCE* resource) { return fFreeResource(resource); };
  int freed = 0;
  for (size_t i = 0; i < mGroups.size();) {
    freed += mGroups[i]->fFreeUnreferenced(freeOne);
    if (mGroups[i]->unloadRequested && mGroups[i]->records.empty())
      fDeleteGroup(i);
    else
      ++i;
  }
  auto& records = mMain->records;
  for (auto it = records.begin(); it != records.end();) {
    bool wasFreed = fFreeResource(it->second);
    freed += wasFreed ? 1 : 0;
    if (wasFreed && it->second->removeWhenReleased) {
      delete it->second;
      it = records.erase(it);
    } else
      ++it;
  }
  return freed;
}

// An empty target means the main group, but an empty source finds no group, so the main group
// cannot be a source. Names the target already has stay in the source, and the source group itself
// is kept.
void MC_REPOSITORY::fMoveGroup(const std::string& target, const std::string& source) {
  MC_RESOURCE_GROUP* from = fFindGroup(source);
  MC_RESOURCE_GROUP* to = target.empty() ? mMain : fFindGroup(target);
  if (!from || !to || from == to) return;
  std::vector<std::string> moving;
  for (const auto& entry : from->records)
    if (!to->fFind(entry.first)) moving.push_back(entry.first);
  for (const std::string& fileName : moving) to->fPut(from->fTake(fileName));
}

// Refuses any record that still has references. Otherwise it frees the object by kind and resets
// the record to RK_NOTHING and unloaded, so the next acquire reads the file again. A texture is
// freed only when there is a texture maker.
bool MC_REPOSITORY::fFreeResource(MC_RESOURCE* resource) {
  if (!resource || resource->references > 0) return false;
  if (resource->loaded) {
    switch (resource->kind) {
      case RK_TEXTURE:
        if (mTextureMaker) mTextureMaker->fFreeTexture(static_cast<MC_TEXTURE*>(resource->data));
        break;
      case RK_SOUND:
        // The sound may still be decoding from its bytes: destroy it first.
        if (mSoundMaker) mSoundMaker->fDestroySound(static_cast<MC_SOUND*>(resource->data));
        std::free(resource->soundBytes);
        resource->soundBytes = nullptr;
        break;
      case RK_XML:
        delete static_cast<pugi::xml_document*>(resource->data);
        break;
      // Kinds without an object of their own, such as raw data, hold file bytes, which the file
      // system frees.
      default:
        fFiles()->fFreeData(resource);
        break;
    }
  }
  resource->kind = RK_NOTHING;
  resource->size = 0;
  resource->references = 0;
  resource->data = nullptr;
  resource->loaded = false;
  return true;
}

// The main group is searched first, then the groups in the order they were loaded, and the first
// match wins.
MC_RESOURCE* MC_REPOSITORY::fFindBare(const std::string& name) const {
  if (MC_RESOURCE* resource = mMain->fFind(name)) return resource;
  for (MC_RESOURCE_GROUP* group : mGroups)
    if (MC_RESOURCE* resource = group->fFind(name)) return resource;
  return nullptr;
}

// A name without a blank is searched everywhere. With one blank, "ui button.png" looks up
// "button.png" in group "ui"; when no group "ui" exists, the whole name is searched bare. Two or
// more blanks find nothing. mLastFound is stored even when the result is null.
MC_RESOURCE* MC_REPOSITORY::fFind(const std::string& name) {
  MC_RESOURCE* found = nullptr;
  int blanks = fCountSpaces(name);
  if (blanks == 0)
    found = fFindBare(name);
  else if (blanks == 1) {
    size_t blank = name.find(' ');
    MC_RESOURCE_GROUP* group = fFindGroup(name.substr(0, blank));
    found = group ? group->fFind(name.substr(blank + 1)) : fFindBare(name);
  }
  mLastFound.store(found);
  return found;
}

// The main group is not in mGroups, so an empty name finds nothing here.
MC_RESOURCE_GROUP* MC_REPOSITORY::fFindGroup(const std::string& name) const {
  for (MC_RESOURCE_GROUP* group : mGroups)
    if (group->name == name) return group;
  return nullptr;
}

MC_RESOURCE* MC_REPOSITORY::fFindByObject(const void* object) const {
  if (MC_RESOURCE* resource = mMain->fFindByObject(object)) return resource;
  for (MC_RESOURCE_GROUP* group : mGroups)
    if (MC_RESOURCE* resource = group->fFindByObject(object)) return resource;
  return nullptr;
}

// A record that already has a kind is not loaded again. Any result of fLoadFile other than RC_OK
// counts as failure.
bool MC_REPOSITORY::fLoadBytes(MC_RESOURCE* resource) {
  if (resource->kind != RK_NOTHING) return false;
  return fFiles()->fLoadFile(resource) == RC_OK;
}

// Finds the record, converts its file bytes on first use (convert sets the
// record's object and frees the bytes, or frees them and answers false) and
// counts one reference. A record loaded as another kind answers null.
MC_RESOURCE* MC_REPOSITORY::fAcquire(const std::string& name, int kind,
                                     const std::function<bool(MC_RESOURCE*)>& convert) {
  MC_RESOURCE* resource = fFind(name);
  if (!resource) {
    gLastRefusal = name + ": no such file in the game's data";
    return nullptr;
  }
  if (!resource->loaded) {
    // Not loaded, yet it holds a kind: another acquire's bytes are there, so the record is
    // refused.
    if (resource->kind != RK_NOTHING) {
      gLastRefusal = name + ": in use as another kind of resource";
      return nullptr;
    }
    if (!fLoadBytes(resource)) {
      gLastRefusal = name + ": " + G_FILE_SYSTEM::fGetLastRefusal();
      return nullptr;
    }
    // A default reason, in case the converter fails without setting one of its own.
    gConvertFailure = "not a resource of the kind asked for";
    if (!convert(resource)) {
      gLastRefusal = name + ": " + gConvertFailure;
      return nullptr;
    }
    // The kind is set only after conversion succeeds. A converter that fails frees the bytes with
    // fFreeData, which sets the kind back to 0, so the name can be tried again later.
    resource->kind = kind;
    resource->loaded = true;
  }
  // One file serves as one kind only. A record loaded as a texture is refused to fGetXml.
  if (resource->kind != kind) {
    gLastRefusal = name + ": in use as another kind of resource";
    return nullptr;
  }
  ++resource->references;
  // Cleared so that fRefusalOf does not report a stale reason after a success.
  gLastRefusal.clear();
  return resource;
}

const std::string& MC_REPOSITORY::fGetLastRefusal() { return gLastRefusal; }

std::string MC_REPOSITORY::fRefusalOf(const std::string& name) {
  const std::string own = name + ": ";
  // For name "a.png", the refusal "a.png: no such file in the game's data" gives "no such file in
  // the game's data". A refusal about another name is returned whole.
  if (gLastRefusal.rfind(own, 0) == 0) return gLastRefusal.substr(own.size());
  return gLastRefusal.empty() ? "its content is not what the game needs" : gLastRefusal;
}

// A picture or sound that cannot be had says so once per name: the game goes
// on without it, and the player's report can name the file and why.
void MC_REPOSITORY::fReportRefusal(const char* kind, const std::string& name, const char* outcome) {
  // Names are kept under a lock because the loader's worker and the main thread may report at the
  // same time. Printing happens outside the lock.
  if (name.empty()) return;
  {
    const std::lock_guard<std::mutex> guard(mReportedLock);
    if (!mReported.insert(name).second) return;
  }
  std::fprintf(stderr, "%s %s %s: %s\n", kind, name.c_str(), outcome, fRefusalOf(name).c_str());
}

// The object of an acquired record, null when there is none.
static void* fObjectOf(MC_RESOURCE* resource) { return resource ? resource->data : nullptr; }

// Never null while a texture maker exists: any failure gives the default texture. When decoding
// yields the default texture, the record still counts a reference, with that texture as its
// object.
MC_TEXTURE* MC_REPOSITORY::fGetTexture(const std::string& name) {
  if (!mTextureMaker) return nullptr;
  bool shown = true;
  void* texture = fObjectOf(fAcquire(name, RK_TEXTURE, [this, &shown](MC_RESOURCE* resource) {
    // Undecodable images come back as the default texture, kept as the object.
    MC_TEXTURE* made = mTextureMaker->fLoadTextureFromMemory(resource->data, resource->size);
    // The file bytes are freed whether or not decoding succeeded.
    fFiles()->fFreeData(resource);
    resource->data = made;
    shown = made != mTextureMaker->fGetDefaultTexture();
    return made != nullptr;
  }));
  if (!shown) {
    // The image decoder's own reason is preferred to the generic one.
    const std::string& why = fGetImageRefusal();
    gLastRefusal = name + ": " + (why.empty() ? "no texture could be made of it" : why);
  }
  if (!texture || !shown) fReportRefusal("picture", name, "not shown");
  return texture ? static_cast<MC_TEXTURE*>(texture) : mTextureMaker->fGetDefaultTexture();
}

// A texture side the renderer can make: positive and within the limit.
static bool fIsTextureSide(int side) { return side > 0 && side <= MAX_IMAGE_SIDE; }

// Inside the texture along one axis, worked in 64 bits so that no pair of
// numbers from the file can overflow.
static bool fLiesWithin(int start, int length, int side) {
  // With side 32, start 10 and length 20 end at 30 and lie inside, while start 20 and length 20
  // end at 40 and are left out. A zero length is refused.
  return start >= 0 && length > 0 && static_cast<long long>(start) + length <= side;
}

// For "ui atlas.xml" the group prefix is "ui " with its blank, so texture "sheet.png" becomes "ui
// sheet.png"; without a blank the prefix is empty. Returns the number of frames taken, or 0 when
// the document or the texture size is refused.
int MC_REPOSITORY::fLoadAtlas(const std::string& name) {
  const size_t space = name.rfind(' ');
  const std::string group = space == std::string::npos ? "" : name.substr(0, space + 1);
  pugi::xml_document* document = fGetXml(name);
  if (!document) return 0;
  const pugi::xml_node atlas = document->child("atlas");
  MS_ATLAS_ENTRY entry;
  entry.texture = group + atlas.attribute("texture").as_string();
  entry.atlasWidth = fBoundedInt(atlas.attribute("width").value(), 0, MAX_IMAGE_SIDE, 0, name, "atlas width");
  entry.atlasHeight =
      fBoundedInt(atlas.attribute("height").value(), 0, MAX_IMAGE_SIDE, 0, name, "atlas height");
  // A width or height of 0 is refused as well as one past the limit.
  if (!fIsTextureSide(entry.atlasWidth) || !fIsTextureSide(entry.atlasHeight)) {
    std::fprintf(stderr, "atlas %s refused: its texture of %d x %d pixels is no size a texture can have\n",
                 name.c_str(), entry.atlasWidth, entry.atlasHeight);
    fReleaseXml(document);
    return 0;
  }
  int taken = 0;
  // The entry is reused for every frame; only the frame fields change, and the atlas fields stay
  // the same.
  for (const pugi::xml_node frame : atlas.children("frame")) {
    entry.x = fBoundedInt(frame.attribute("x").value(), 0, MAX_IMAGE_SIDE, -1, name, "frame x");
    entry.y = fBoundedInt(frame.attribute("y").value(), 0, MAX_IMAGE_SIDE, -1, name, "frame y");
    entry.width = fBoundedInt(frame.attribute("width").value(), 0, MAX_IMAGE_SIDE, 0, name, "frame width");
    entry.height = fBoundedInt(frame.attribute("height").value(), 0, MAX_IMAGE_SIDE, 0, name, "frame height");
    const std::string file = frame.attribute("file").as_string();
    // A bad frame is skipped with a message, and the remaining frames are still read.
    if (file.empty() || !fLiesWithin(entry.x, entry.width, entry.atlasWidth) ||
        !fLiesWithin(entry.y, entry.height, entry.atlasHeight)) {
      std::fprintf(stderr, "atlas %s: frame \"%s\" left out: not inside the texture\n", name.c_str(),
                   file.c_str());
      continue;
    }
    // A picture of another group is named whole, group and file.
    mAtlasEntries[file.find(' ') == std::string::npos ? group + file : file] = entry;
    ++taken;
  }
  // The document is given back on every path that took it.
  fReleaseXml(document);
  return taken;
}

const MC_REPOSITORY::MS_ATLAS_ENTRY* MC_REPOSITORY::fFindAtlasEntry(const std::string& name) const {
  const auto found = mAtlasEntries.find(name);
  return found == mAtlasEntries.end() ? nullptr : &found->second;
}

// Null when there is no sound maker or the file does not become a sound; such a name is reported
// once. The streamed flag reaches the maker inverted.
MC_SOUND* MC_REPOSITORY::fGetSound(const std::string& name, int bufferCount, bool streamed) {
  if (!mSoundMaker) return nullptr;
  auto* sound = static_cast<MC_SOUND*>(fObjectOf(fAcquire(name, RK_SOUND, [&](MC_RESOURCE* resource) {
    MC_SOUND* sound = mSoundMaker->fCreateSound(resource->data, resource->size, bufferCount, !streamed);
    if (!sound) {
      gConvertFailure = "not a sound the game can play";
      fFiles()->fFreeData(resource);
      return false;
    }
    // The sound decodes from the bytes for its whole life.
    resource->soundBytes = resource->data;
    resource->data = sound;
    return true;
  })));
  if (!sound) fReportRefusal("sound", name, "not played");
  return sound;
}

// Failure gives null and no report; the caller checks the result.
pugi::xml_document* MC_REPOSITORY::fGetXml(const std::string& name) {
  return static_cast<pugi::xml_document*>(fObjectOf(fAcquire(name, RK_XML, [this](MC_RESOURCE* resource) {
    auto* document = new pugi::xml_document;
    pugi::xml_parse_result parsed = document->load_buffer(resource->data, static_cast<size_t>(resource->size),
                                                          pugi::parse_default, pugi::encoding_auto);
    // pugixml's load_buffer works on its own copy, so the file bytes can be freed before the
    // result is checked.
    fFiles()->fFreeData(resource);
    if (!parsed) {
      gConvertFailure = std::string("not well-formed XML (") + parsed.description() + " at byte " +
                        std::to_string(parsed.offset) + ")";
      delete document;
      return false;
    }
    resource->data = document;
    // fAcquire then counts one, so the first borrower holds exactly one reference.
    resource->references = 0;
    return true;
  })));
}

// The converter keeps the file bytes as they are, so the object is the bytes and size holds their
// length.
void* MC_REPOSITORY::fGetRawData(const std::string& name, int* size) {
  MC_RESOURCE* resource = fAcquire(name, RK_RAW_DATA, [](MC_RESOURCE*) { return true; });
  if (!resource) {
    fReportLoadFailure();
    return nullptr;
  }
  if (size) *size = resource->size;
  return resource->data;
}

void MC_REPOSITORY::fReleaseRecord(MC_RESOURCE* resource) {
  // mReleaseCount counts only the releases that fDropReference accepts.
  if (resource && fDropReference(resource)) ++mReleaseCount;
}

bool MC_REPOSITORY::fReleaseTexture(MC_TEXTURE* texture) {
  // The default texture has no record and is never released.
  if (!texture || (mTextureMaker && texture == mTextureMaker->fGetDefaultTexture())) return false;
  MC_RESOURCE* resource = fFindByObject(texture);
  if (!resource || resource->kind != RK_TEXTURE) return false;
  fReleaseRecord(resource);
  return true;
}

bool MC_REPOSITORY::fReleaseSound(MC_SOUND* sound) {
  MC_RESOURCE* resource = fFindByObject(sound);
  if (resource && resource->kind == RK_SOUND) fReleaseRecord(resource);
  // Answers false even after a release.
  return false;
}

bool MC_REPOSITORY::fReleaseXml(pugi::xml_document* document) {
  MC_RESOURCE* resource = fFindByObject(document);
  if (resource && resource->kind == RK_XML) fReleaseRecord(resource);
  return false;
}

// True whenever the name is found, whatever the record's kind.
bool MC_REPOSITORY::fReleaseTextureByName(const std::string& name) {
  MC_RESOURCE* resource = fFind(name);
  fReleaseRecord(resource);
  return resource != nullptr;
}

void MC_REPOSITORY::fReleaseRawData(const std::string& name) { fReleaseRecord(fFind(name)); }

void MC_REPOSITORY::fReleaseByName(const std::string& name) { fReleaseRecord(fFind(name)); }

// The argument, when given, is used in place of the target. Textures, XML documents and raw data
// are released; sounds and other kinds are not. The answer is always 0.
int fReleaseResourceByObject(void* target, void* argument) {
  void* object = argument ? argument : target;
  if (!mcREPOSITORY || !object) return 0;
  MC_RESOURCE* resource = mcREPOSITORY->fFindByObject(object);
  if (!resource) return 0;
  switch (resource->kind) {
    case RK_TEXTURE:
      mcREPOSITORY->fReleaseTexture(static_cast<MC_TEXTURE*>(object));
      break;
    case RK_XML:
      mcREPOSITORY->fReleaseXml(static_cast<pugi::xml_document*>(object));
      break;
    case RK_RAW_DATA:
      mcREPOSITORY->fReleaseRecord(resource);
      break;
    default:
      break;
  }
  return 0;
}
}  // namespace MRV
