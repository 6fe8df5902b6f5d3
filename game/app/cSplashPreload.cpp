#include "game/app/cSplashPreload.h"

#include <pugixml.hpp>

#include <cstdio>
#include <system_error>

#include "engine/platform/MR_IMAGE.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MR_ARCHIVE_PASSWORD.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/GameServices.h"

namespace game {

namespace {

constexpr const char* kLoadingGroup = "data/share/main/other";

}  // namespace

cSplashPreload::~cSplashPreload() { fWait(); }

// Without a thread (at the limit of processes, say) the pictures are decoded
// here, before the engine opens its window.
void cSplashPreload::fStart() {
  if (mThread.joinable()) return;
  try {
    mThread = std::thread(&cSplashPreload::fRun, this);
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "the splash pictures are read before the window opens: no thread for them (%s)\n",
                 error.what());
    fRun();
  }
}

void cSplashPreload::fWait() {
  if (mThread.joinable()) mThread.join();
  mRepository.reset();
}

std::unique_ptr<cSplashPreload::sPicture> cSplashPreload::fTake(const std::string& file) {
  fWait();
  const auto found = mPictures.find(file);
  if (found == mPictures.end()) return nullptr;
  std::unique_ptr<sPicture> picture = std::move(found->second);
  mPictures.erase(found);
  return picture;
}

// The repository is the thread's own, so the main thread's stays untouched.
void cSplashPreload::fRun() {
  mRepository = std::make_unique<MRV::MC_REPOSITORY>();
  MRV::MC_REPOSITORY& repository = *mRepository;
  if (repository.fLoad(kLoadingGroup, MRV::fGetArchivePassword()) != 1) return;
  const MRV::MC_BORROWED_XML document(&repository, G_LOADER_SCREEN::kFileName);
  const pugi::xml_node splashes = document.fRoot().child("splashes");
  for (pugi::xml_node splash : G_LOADER_SCREEN::fSplashEntries(splashes))
    fDecode(splash.child("FILE").child_value());
}

bool cSplashPreload::fReadSplash(const std::string& file, std::string& bytes) {
  MRV::G_FILE_SYSTEM* files = MRV::mcFILESYSTEM != nullptr ? MRV::mcFILESYSTEM : MRV::fGetFileSystem();
  return files->fLoadPath(file, bytes) == 1;
}

// A picture that cannot be read or decoded here is left to the loading
// screen, which reads it again and names it on stderr with the reason.
void cSplashPreload::fDecode(const std::string& file) {
  std::string bytes;
  if (mPictures.count(file) != 0 || !fReadSplash(file, bytes)) return;
  auto picture = std::make_unique<sPicture>();
  if (!MRV::fDecodeImage(bytes.data(), static_cast<int>(bytes.size()), picture->width, picture->height,
                         picture->pixels)) {
    return;
  }
  mPictures[file] = std::move(picture);
}

cSplashPreload& fGetSplashPreload() {
  return *fProcessObject<cSplashPreload>([] { return new cSplashPreload(); });
}

}  // namespace game
