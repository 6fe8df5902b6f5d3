#pragma once

#include <map>
#include <memory>
#include <utility>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/objects/G_ANIMATION.h"
#include "engine/objects/G_SPRITE.h"
#include "engine/objects/MC_BASE_LIST.h"
#include "engine/resources/MC_LOADER.h"

#include "game/app/cSplashPreload.h"

namespace MRV {
class MC_QUAD;
class MC_TEXTURE;
}  // namespace MRV

namespace MRV_GF {
class G_WINDOW_MANAGER;
}  // namespace MRV_GF

namespace game {

// What the player sees while the game loads: a background, a logo and a
// looping animation, with full-screen splash pictures in front that fade away
// one after another. It runs the loading task on its worker thread; the
// callbacks create it at start-up, drive it every frame until it is done and
// then delete it. Once the task has published 100 and every splash has been
// shown it opens "Fade_Transition", and it is done when that window is fully
// shown, so the first screen comes up through the same fade as every later
// screen change. Every operation runs on the main thread; the window manager
// belongs to the worker until the progress of 100 has been read.
class G_LOADER_SCREEN : public MRV::MC_LOADER {
 public:
  static constexpr const char* kFileName = "data/share/main/other screen_loading.xml";
  static constexpr const char* kFadeWindow = "Fade_Transition";
  // Splashes shown at most; the file's later ones are left out.
  static constexpr unsigned kMostSplashes = 8;

  // The splash elements of a "splashes" element that are shown: the first
  // kMostSplashes; leftOut (when given) counts the rest.
  static std::vector<pugi::xml_node> fSplashEntries(pugi::xml_node splashes, unsigned* leftOut = nullptr);

  // Reads the loading screen's look; the windows are the game's window manager.
  G_LOADER_SCREEN(MRV::MT_LOADER_TASK task, MRV_GF::G_WINDOW_MANAGER* windows);
  ~G_LOADER_SCREEN() override;

  // While a splash covers the window, the pictures under it and the loading
  // task (which decodes sounds on another core) wait until the first frame
  // showing the splash has been presented, so that nothing the player cannot
  // see delays it; they follow at the start of the next update, or as soon as
  // the splash begins to fade.
  void fLoadResources();
  void fUnloadResources();

  void fStart() override;
  void fUpdate() override;
  void fDraw() override;
  // Starts the task now if it is still waiting for the first frame (the
  // window closed before it was drawn): the game's exit waits for its end.
  void fStartWaitingTask();
  bool fIsTaskStarted() const { return mTaskStarted; }
  bool fArePicturesLoaded() const { return mPicturesLoaded; }

  // A key or button press: the next splash.
  void fOnClick();
  void fNextSplash();
  bool fFadeSplash();
  bool fIsDone();
  static void fOnFadeOpened(void* loaderScreen);

  float fGetTimeFade() const { return mTimeFade; }
  float fGetTimePerSplash() const { return mTimePerSplash; }
  unsigned fGetSplashCount() const { return static_cast<unsigned>(mSplashes.size()); }
  unsigned fGetCurrentSplash() const { return mCurrentSplash; }
  MRV::MC_QUAD* fGetSplash(unsigned index) const { return mSplashes.at(index); }
  const MRV_GF::G_SPRITE& fGetBacking() const { return mBacking; }

 private:
  void fReadFile();
  void fReadSplashes(pugi::xml_node splashes);
  void fMakeBacking(const char* colorText);
  void fAddSplash(pugi::xml_node splash);
  MRV::MC_QUAD* fSplashQuad(const std::string& file);
  MRV::MC_TEXTURE* fSplashTexture(const std::string& file);
  static void fSayRefused(const std::string& file, const char* outcome, const std::string& why);
  bool fSplashesRemain() const { return mCurrentSplash < mSplashes.size(); }
  // True while the last splash has not begun to fade over an opaque backing
  // that fills the window: nothing under it can be seen.
  bool fSplashCoversWindow() const;
  void fLoadPictures();
  void fStartTask();
  void fStartWaitingWork();
  // Reads the task's progress; true from the first time it was 100 on.
  bool fTaskPublished();

  MRV_GF::G_SPRITE mBackground;
  MRV_GF::G_SPRITE mLogo;
  MRV_GF::G_ANIMATION mAnimation;
  float mTimeFade = 0.2f;
  float mTimePerSplash = 2.0f;
  MRV_GF::G_SPRITE mBacking;
  std::vector<MRV::MC_QUAD*> mSplashes;
  // The texture of each splash file read (null: left out), freed once each.
  std::map<std::string, MRV::MC_TEXTURE*> mSplashTextures;
  bool mDone = false;
  unsigned mCurrentSplash = 0;
  float mElapsed = 0.0f;
  MRV::MC_BASE_LIST mAnimators;

  MRV_GF::G_WINDOW_MANAGER* mWindows = nullptr;
  MRV::MC_TEXTURE* mBackingTexture = nullptr;
  std::uint32_t mBackingColor = 0xffffffffu;
  bool mPublished = false;
  bool mPicturesLoaded = false;
  bool mPicturesWaiting = false;
  bool mTaskWaiting = false;
  bool mTaskStarted = false;
  // A frame drawn (the splashes show from the first one on): the next
  // update finds it presented.
  bool mSplashFrameDrawn = false;
};

}  // namespace game
