/*
 * Shows the loading screen and runs the loading task behind it. The constructor reads the screen's
 * XML: background, logo, animation, timings, backing colour and up to kMostSplashes splash
 * pictures. Each frame, fUpdate starts deferred work, advances the splash timer and, once allowed,
 * the window manager; fDraw paints the pictures and then the splashes, each over a tinted backing.
 * Loading the pictures and starting the worker are held back while an opaque last splash hides
 * everything, until one frame has been drawn. When every splash has been passed and the task
 * reports kDone, fIsDone opens the fade window and turns true once it is shown.
 */
#include "game/app/G_LOADER_SCREEN.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MS_COLOR.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/objects/MC_BOT_COLOR.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/platform/MR_IMAGE.h"
#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/render/MC_TEXTURE.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "framework/G_XML_VALUES.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/objects/G_TEXT_HELPERS.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_XML_SIBLINGS.h"
#include "game/app/cSplashPreload.h"

using namespace MRV;
using namespace MRV_GF;

namespace game {

namespace {

// Progress that counts as the task having published its results; fTaskPublished latches on it.
constexpr int kDone = 100;
// Alpha 0 with white RGB: the colour a fading splash is animated to, so it ends fully transparent.
constexpr std::uint32_t kFadedWhite = 0x00ffffffu;
// Its complement, 0xff000000, picks the alpha byte of an ARGB value.
constexpr std::uint32_t kRgbMask = 0x00ffffffu;
constexpr const char* kNoTexture = "no texture could be made of it";

}  // namespace

G_LOADER_SCREEN::G_LOADER_SCREEN(MT_LOADER_TASK task, G_WINDOW_MANAGER* windows)
    : MC_LOADER(task), mWindows(windows) {
  // A missing file leaves every default in place: no splashes, no backing texture, 2 s per splash
  // and a 0.2 s fade.
  fReadFile();
}

// The worker must have ended before the loader goes; the wait is harmless when
// the owner has already waited.
G_LOADER_SCREEN::~G_LOADER_SCREEN() {
  fWaitThread();
  // Without a renderer the textures are not freed.
  if (mcRENDERER != nullptr) {
    if (mBackingTexture != nullptr) mcRENDERER->fFreeTexture(mBackingTexture);
    for (const auto& [file, texture] : mSplashTextures)
      if (texture != nullptr) mcRENDERER->fFreeTexture(texture);
  }
  // Quads of the same file share one texture, so textures are freed through mSplashTextures once
  // each and never through the quads.
  for (MC_QUAD* splash : mSplashes) delete splash;
  mAnimators.fDeleteAll();
}

void G_LOADER_SCREEN::fReadFile() {
  const MC_BORROWED_XML document(kFileName);
  if (!document) return;
  const pugi::xml_node root = document.fRoot();
  mBackground.fReadXml(root.child("background"));
  mLogo.fReadXml(root.child("logo"));
  mAnimation.fReadXml(root.child("animation"));
  fReadSplashes(root.child("splashes"));
}

void G_LOADER_SCREEN::fReadSplashes(pugi::xml_node splashes) {
  if (!splashes) return;
  // The member's initial value is handed in as the default, within 0..kLongestDataTime.
  mTimePerSplash = MRV_GF::fXmlBoundedFloat(splashes, "time_per_splash", 0.0f, MRV::kLongestDataTime,
                                            mTimePerSplash, kFileName);
  mTimeFade =
      MRV_GF::fXmlBoundedFloat(splashes, "time_fade", 0.0f, MRV::kLongestDataTime, mTimeFade, kFileName);
  // Without back_color no backing texture is made, and fSplashCoversWindow stays false, so nothing
  // is deferred.
  if (pugi::xml_attribute color = splashes.attribute("back_color")) fMakeBacking(color.value());
  unsigned leftOut = 0;
  // With 10 splash elements, the first 8 are added and leftOut is 2, which is reported.
  for (pugi::xml_node splash : fSplashEntries(splashes, &leftOut)) fAddSplash(splash);
  if (leftOut > 0) {
    std::fprintf(stderr, "loading screen: %u splashes after the first %u left out\n", leftOut, kMostSplashes);
  }
}

std::vector<pugi::xml_node> G_LOADER_SCREEN::fSplashEntries(pugi::xml_node splashes, unsigned* leftOut) {
  std::vector<pugi::xml_node> entries;
  unsigned past = 0;
  for (pugi::xml_node splash = fFirstElement(splashes); splash; splash = fNextElement(splash)) {
    if (entries.size() < kMostSplashes) {
      entries.push_back(splash);
    } else {
      ++past;
    }
  }
  if (leftOut != nullptr) *leftOut = past;
  return entries;
}

// A 2x2 texture of the colour stretched over the window: without a texture
// (none could be made) the backing keeps the state of a new sprite.
void G_LOADER_SCREEN::fMakeBacking(const char* colorText) {
  MS_COLOR color;
  color.fFromText(colorText);
  mBackingColor = color.fToARGB();
  // The window's centre is used, half of each size: 512, 384 for the fallback 1024 by 768.
  mBackingTexture = mcRENDERER != nullptr ? mcRENDERER->fCreateTexture(2, 2) : nullptr;
  if (mBackingTexture == nullptr) return;
  // All four pixels carry the same ARGB colour, so stretching shows one flat colour.
  const std::array<std::uint32_t, 4> pixels{mBackingColor, mBackingColor, mBackingColor, mBackingColor};
  mBackingTexture->fSetPixels(pixels.data());
  mBacking.fSetTexture(mBackingTexture);
  const MS_POINT2I size = mcGAME != nullptr ? mcGAME->windowSize : MS_POINT2I(1024, 768);
  mBacking.fSetSize(static_cast<float>(size.x), static_cast<float>(size.y));
  mBacking.fSetX(static_cast<float>(size.x) / 2.0f);
  mBacking.fSetY(static_cast<float>(size.y) / 2.0f);
}

// A picture decoded while the engine started is used as it is; any other is
// read now. A file that cannot be read is left out (null); one that does not
// decode shows the renderer's fallback texture. Either is named with the
// reason (each file comes here once).
MC_TEXTURE* G_LOADER_SCREEN::fSplashTexture(const std::string& file) {
  // fTake hands over the decoded picture; if the texture cannot be made or filled, the file is
  // read again below.
  if (std::unique_ptr<cSplashPreload::sPicture> picture = fGetSplashPreload().fTake(file)) {
    MC_TEXTURE* texture = mcRENDERER->fCreateTexture(picture->width, picture->height);
    if (texture != nullptr && texture->fSetPixels(picture->pixels.data())) return texture;
    if (texture != nullptr) mcRENDERER->fFreeTexture(texture);
  }
  std::string bytes;
  if (!cSplashPreload::fReadSplash(file, bytes)) {
    fSayRefused(file, "left out", G_FILE_SYSTEM::fGetLastRefusal());
    return nullptr;
  }
  MC_TEXTURE* texture = mcRENDERER->fLoadTextureFromMemory(bytes.data(), static_cast<int>(bytes.size()));
  // A decode failure is recognised by getting the renderer's default texture back; it is still
  // returned and shown.
  if (texture == mcRENDERER->fGetDefaultTexture()) {
    // An empty image refusal is replaced by kNoTexture.
    fSayRefused(file, "not shown", fGetImageRefusal().empty() ? kNoTexture : fGetImageRefusal());
  }
  return texture;
}

void G_LOADER_SCREEN::fSayRefused(const std::string& file, const char* outcome, const std::string& why) {
  std::fprintf(stderr, "loading screen: splash \"%s\" %s: %s\n", file.c_str(), outcome, why.c_str());
}

void G_LOADER_SCREEN::fAddSplash(pugi::xml_node splash) {
  if (mcRENDERER == nullptr) return;
  // A splash whose file was left out is skipped entirely and does not count toward mSplashes.
  MC_QUAD* quad = fSplashQuad(splash.child("FILE").child_value());
  if (quad == nullptr) return;
  if (pugi::xml_node pos = splash.child("POS")) {
    // POS is bounded to plus or minus kLargestDataPixels on each axis, with (0, 0) as the default.
    const float far = static_cast<float>(MRV::kLargestDataPixels);
    const MS_VECTOR2 position =
        MRV::fBoundedVector(pos.child_value(), -far, far, MS_VECTOR2(0.0f, 0.0f), kFileName, "splash POS");
    quad->fSetPosition(position.x, position.y, 0.0f);
  }
  if (pugi::xml_node hotSpot = splash.child("HOT_SPOT")) {
    quad->fSetHotSpot(fHotSpotFromName(hotSpot.child_value()), 0.0f, 0.0f);
  }
  mSplashes.push_back(quad);
}

// A file named again shows the picture of its first naming: one texture per
// file (a file left out the first time is left out again).
MC_QUAD* G_LOADER_SCREEN::fSplashQuad(const std::string& file) {
  const auto known = mSplashTextures.find(file);
  // The quad is new, but its texture is the one stored at the first naming.
  if (known != mSplashTextures.end()) return known->second ? new MC_QUAD(known->second, nullptr) : nullptr;
  MC_TEXTURE* texture = fSplashTexture(file);
  mSplashTextures[file] = texture;
  return texture != nullptr ? new MC_QUAD(texture, nullptr) : nullptr;
}

bool G_LOADER_SCREEN::fSplashCoversWindow() const {
  if (!fSplashesRemain() || mBackingTexture == nullptr) return false;
  // The splash at the back is drawn first, beneath the others; it covers the window while its
  // vertex alpha is still 0xff.
  return (mSplashes.back()->fGetVertexColor(0) & ~kRgbMask) == ~kRgbMask;
}

void G_LOADER_SCREEN::fLoadResources() {
  if (fSplashCoversWindow()) {
    mPicturesWaiting = true;
  } else {
    fLoadPictures();
  }
}

void G_LOADER_SCREEN::fLoadPictures() {
  mPicturesWaiting = false;
  mPicturesLoaded = true;
  mBackground.fLoad();
  mLogo.fLoad();
  mAnimation.fLoad();
}

void G_LOADER_SCREEN::fUnloadResources() {
  mBackground.fUnload();
  mLogo.fUnload();
  mAnimation.fUnload();
  mPicturesLoaded = false;
}

// The task reads the repository, which the main thread must leave alone
// while it runs: the pictures still to load come first.
void G_LOADER_SCREEN::fStart() {
  if (mPicturesWaiting) {
    mTaskWaiting = true;
  } else {
    fStartTask();
  }
}

void G_LOADER_SCREEN::fStartTask() {
  mTaskWaiting = false;
  mTaskStarted = true;
  MC_LOADER::fStart();
  mAnimation.fStart(0.0f);
}

void G_LOADER_SCREEN::fStartWaitingTask() {
  if (mTaskWaiting) fStartTask();
}

bool G_LOADER_SCREEN::fTaskPublished() {
  // Latched: once 100 has been seen, the worker has released the window manager for good.
  if (!mPublished) mPublished = fGetProgress() >= kDone;
  return mPublished;
}

// The pictures come before the task, which then has the repository to itself.
void G_LOADER_SCREEN::fStartWaitingWork() {
  // While covered, nothing starts until fDraw has run once, so the first covering frame is not
  // delayed.
  if (!mSplashFrameDrawn && fSplashCoversWindow()) return;
  // Pictures go first because the task reads the repository, which the main thread must then leave
  // alone.
  if (mPicturesWaiting) fLoadPictures();
  if (mTaskWaiting) fStartTask();
}

void G_LOADER_SCREEN::fUpdate() {
  fStartWaitingWork();
  mAnimation.fUpdate();
  mAnimators.fUpdate();
  if (fSplashesRemain()) {
    // With 2 s per splash and 1/60 s steps, the splash changes after 120 updates.
    mElapsed += gFrameStep.load();
    if (mElapsed >= mTimePerSplash) fNextSplash();
  }
  // The window manager belongs to the worker until kDone has been read.
  if (!fSplashesRemain() && fTaskPublished() && mWindows != nullptr) mWindows->fUpdate();
}

void G_LOADER_SCREEN::fDraw() {
  mSplashFrameDrawn = true;
  if (!fSplashesRemain() && fTaskPublished() && mWindows != nullptr) mWindows->fDraw();
  // Pictures under a covering splash are not drawn (nor loaded yet).
  if (mPicturesLoaded && !fSplashCoversWindow()) {
    mBackground.fDraw();
    mLogo.fDraw();
    mAnimation.fDraw();
  }
  // Reverse order puts the first splash on top. Each splash gets its own backing, with the
  // splash's alpha and the backing's RGB: alpha 0x80 over 0xff203040 gives 0x80203040, so the
  // backing fades along with its splash.
  for (auto splash = mSplashes.rbegin(); splash != mSplashes.rend(); ++splash) {
    const std::uint32_t alpha = (*splash)->fGetVertexColor(0) & ~kRgbMask;
    mBacking.fSetColor(alpha | (mBackingColor & kRgbMask));
    mBacking.fDraw();
    (*splash)->fDraw();
  }
}

void G_LOADER_SCREEN::fOnClick() { fNextSplash(); }

// Past the last splash a press changes nothing.
void G_LOADER_SCREEN::fNextSplash() {
  if (!fSplashesRemain()) return;
  // The index moves on at once, so a fading splash no longer counts as remaining, although it is
  // still drawn until transparent.
  mElapsed = 0.0f;
  fFadeSplash();
  ++mCurrentSplash;
}

bool G_LOADER_SCREEN::fFadeSplash() {
  if (!fSplashesRemain()) return false;
  mAnimators.fAdd(fNewBotColor(mSplashes[mCurrentSplash], mTimeFade, kFadedWhite, 0.0f));
  return true;
}

bool G_LOADER_SCREEN::fIsDone() {
  // The fade window is requested only after the splashes are gone and the task has published.
  if (mDone || fSplashesRemain() || !fTaskPublished()) return mDone;
  G_WINDOW* fade = mWindows != nullptr ? mWindows->fShow(kFadeWindow, false) : nullptr;
  // Without a window manager or a fade window, loading ends at once.
  if (fade == nullptr) {
    mDone = true;
    return true;
  }
  fade->fSetEventCallback(WE_SHOWN, this, &G_LOADER_SCREEN::fOnFadeOpened);
  return false;
}

void G_LOADER_SCREEN::fOnFadeOpened(void* loaderScreen) {
  auto* self = static_cast<G_LOADER_SCREEN*>(loaderScreen);
  self->mDone = true;
  if (self->mWindows == nullptr) return;
  // Clearing the callback keeps a later showing of the fade window from calling into this loader
  // after the callbacks have deleted it.
  if (G_WINDOW* fade = self->mWindows->fHide(kFadeWindow, false)) {
    fade->fSetEventCallback(WE_SHOWN, nullptr, nullptr);
  }
}

}  // namespace game
