#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace MRV {
class MC_REPOSITORY;
}  // namespace MRV

namespace game {

// The loading screen's splash pictures, decoded on a thread of their own
// while the engine opens its window, its renderer and its sound, so that the
// loading screen's first frame does not wait for them. One per run
// (fGetSplashPreload): the game's start begins it before the engine's init,
// the init handler waits for it before the repository is used on the main
// thread, and the loading screen takes each picture by its file name.
class cSplashPreload {
 public:
  // Rows of BGRA bytes, as the renderer fills a texture.
  struct sPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
  };

  cSplashPreload() = default;
  ~cSplashPreload();
  cSplashPreload(const cSplashPreload&) = delete;
  cSplashPreload& operator=(const cSplashPreload&) = delete;

  // Reads the loading screen's file through a repository of the thread's own
  // and decodes every splash file it names that it can read. Needs the engine's
  // file system (made with the game object), not its repository.
  void fStart();
  // Returns once the thread has ended; at once when none was started.
  void fWait();
  // The decoded picture of that file, handed over once; null when there is
  // none. Waits for the thread first.
  std::unique_ptr<sPicture> fTake(const std::string& file);

  // Reads a splash file as every resource is read: a path below the
  // resource root ("data/splash/team.png"), a regular file of at most a
  // resource's size. False, with the reason in the file system's last
  // refusal, for anything else.
  static bool fReadSplash(const std::string& file, std::string& bytes);

 private:
  void fRun();
  void fDecode(const std::string& file);

  std::thread mThread;
  // Made and filled by the thread only; read and released after it has been
  // joined, so its end touches nothing the main thread is changing.
  std::unique_ptr<MRV::MC_REPOSITORY> mRepository;
  std::map<std::string, std::unique_ptr<sPicture>> mPictures;
};

cSplashPreload& fGetSplashPreload();

}  // namespace game
