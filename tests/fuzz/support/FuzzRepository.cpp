/*
 * Builds a repository for one fuzz run. Every attribute, text or CDATA value in the input tree
 * that passes fIsStagedName gets a newly written file in the fuzz tree. The repository is then set
 * as the global one and loads the root, the font folder, the folders of those names and the given
 * groups. The destructor reverses this, ending by removing each file it wrote.
 */
#include "tests/fuzz/support/FuzzRepository.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MS_DELEGATE.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "tests/fuzz/support/FuzzGameData.h"
#include "tests/fuzz/support/FuzzTree.h"

namespace {

bool fEndsWith(const std::string& name, const char* end) {
  const size_t n = std::strlen(end);
  // The name must be longer than the suffix, so a bare ".png" is rejected.
  return name.size() > n && name.compare(name.size() - n, n, end) == 0;
}

// Names a stand-in is made for: plain characters, a sensible length, a
// picture's or a sound's extension, and below the resource root.
bool fIsStagedName(const std::string& name) {
  if (name.size() > 120 || !(fEndsWith(name, ".png") || fEndsWith(name, ".ogg"))) return false;
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("_-./ ", c) != nullptr;
  });
  // At most one blank is allowed because fStageFile turns the first blank into a folder separator,
  // and a leading blank would give an empty folder name.
  return plain && name.front() != ' ' && std::count(name.begin(), name.end(), ' ') <= 1 &&
         MRV::G_FILE_SYSTEM::fIsResourceName(name);
}

// A picture's size comes from its name, so the same picture is always the
// same size; every sound is the same short tone of ours, every real picture
// the same small PNG.
std::string fStandInFor(const std::string& name, FuzzRepository::ePictures pictures) {
  if (fEndsWith(name, ".ogg")) {
    static const std::string tone = fuzzdata::fReadSource(FuzzRepository::kStandInSound);
    return tone;
  }
  if (pictures == FuzzRepository::ePictures::PNG) {
    static const std::string png = fuzzdata::fReadSource(FuzzRepository::kStandInPicture);
    return png;
  }
  // Each side lies in 8..256: a name hashing to 300 gives 8 + 300 % 249 = 59 for the first, and
  // the second comes from the hash shifted right by 8.
  const size_t hash = std::hash<std::string>{}(name);
  return "TEX " + std::to_string(8 + hash % 249) + " " + std::to_string(8 + (hash >> 8) % 249);
}

}  // namespace

FuzzRepository::FuzzRepository(const pugi::xml_node& input, std::initializer_list<const char*> groups,
                               ePictures pictures)
    : mPictures(pictures) {
  FuzzTree::fGet();
  std::vector<std::string> folders;
  fStageFiles(input, folders);
  mRepository = std::make_unique<MRV::MC_REPOSITORY>();
  if (pictures == ePictures::SIZES) mRepository->fSetTextureMaker(&mTextures);
  mRepository->fSetSoundMaker(&mSounds);
  MRV::mcREPOSITORY = mRepository.get();
  mRepository->fLoad("");
  mRepository->fLoad(FuzzTree::kFontFolder);
  for (const std::string& folder : folders) mRepository->fLoad(folder.c_str());
  for (const char* group : groups) mRepository->fLoad(group);
  MRV::DLG_RELEASE_RESOURCE = MRV::fNewDelegate(MRV::fReleaseResourceByObject);
}

FuzzRepository::~FuzzRepository() {
  delete MRV::DLG_RELEASE_RESOURCE;
  MRV::DLG_RELEASE_RESOURCE = nullptr;
  // Garbage is collected while the repository is still the global one; the global is cleared only
  // before the repository itself is destroyed.
  mRepository->fCollectGarbage();
  MRV::mcREPOSITORY = nullptr;
  mRepository.reset();
  for (const std::string& path : mStaged) FuzzTree::fGet().fRemove(path);
}

void FuzzRepository::fStageFiles(const pugi::xml_node& input, std::vector<std::string>& folders) {
  if (!input) return;
  for (pugi::xml_attribute attribute : input.attributes()) fStageFile(attribute.value(), folders);
  if (input.type() == pugi::node_pcdata || input.type() == pugi::node_cdata)
    fStageFile(input.value(), folders);
  for (pugi::xml_node child : input.children()) fStageFiles(child, folders);
}

void FuzzRepository::fStageFile(const std::string& name, std::vector<std::string>& folders) {
  if (!fIsStagedName(name)) return;
  const size_t blank = name.find(' ');
  const std::string path =
      blank == std::string::npos ? name : name.substr(0, blank) + "/" + name.substr(blank + 1);
  // When fWriteNew returns false, the path is neither recorded for removal nor is its folder
  // added.
  if (!FuzzTree::fGet().fWriteNew(path, fStandInFor(name, mPictures))) return;
  mStaged.push_back(path);
  // A name like "levels fuzz.png" is written as levels/fuzz.png, and its folder "levels" is added
  // once, since duplicates are skipped.
  if (blank != std::string::npos &&
      std::find(folders.begin(), folders.end(), name.substr(0, blank)) == folders.end())
    folders.push_back(name.substr(0, blank));
}
