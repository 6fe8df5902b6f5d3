#include "game/app/DisplaySetup.h"

#include <pugixml.hpp>

#include <memory>

#include "engine/objects/G_SPRITE.h"
#include "engine/objects/MS_TRANSFORM3_AUTO.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/SERVICE/MC_GAME.h"
#include "game/app/GameConfig.h"

namespace game {

namespace {

// Texture addressing of the render-state key: bit 0 repeats u, bit 1 repeats v.
constexpr int kRepeatBoth = 3;
constexpr int kClampURepeatV = 2;
constexpr int kUpperLeft = 0;
constexpr int kUpperRight = 2;

struct sEars {
  std::unique_ptr<MRV_GF::G_SPRITE> tile;
  std::unique_ptr<MRV_GF::G_SPRITE> line;
  bool sideBars = false;
};

sEars gEars;

// What the full-screen picture is fitted into: the window's own size once
// the window system has told it, the desktop's before.
MRV::MS_POINT2I fPictureArea() {
  if (MRV::mcGAME == nullptr) return MRV::MS_POINT2I(0, 0);
  const MRV::MS_POINT2I client = MRV::mcGAME->clientSize;
  return client.x > 0 && client.y > 0 ? client : MRV::mcGAME->desktopSize;
}

// Side bars on a picture area at least as wide as 4:3.
void fDecideSideBars() {
  const MRV::MS_POINT2I area = fPictureArea();
  gEars.sideBars = fSideBarsFor(area.x, area.y, gEars.sideBars);
}

std::unique_ptr<MRV_GF::G_SPRITE> fMakeEar(pugi::xml_node element, int addressing) {
  auto sprite = std::make_unique<MRV_GF::G_SPRITE>(element);
  sprite->fGetKey().fSetAddressing(addressing);
  sprite->fLoad();
  return sprite;
}

// Left of the picture the sprite ends at x = 0, right of it it starts at 1024.
void fDrawBothSides(MRV_GF::G_SPRITE& sprite) {
  sprite.fSetHotSpot(kUpperLeft, 0.0f, 0.0f);
  sprite.fDrawAt(static_cast<float>(kLogicalWidth), 0.0f, 0.0f, 1.0f, 1.0f);
  sprite.fSetHotSpot(kUpperRight, 0.0f, 0.0f);
  sprite.fDrawAt(0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
}

}  // namespace

bool fSideBarsFor(int width, int height, bool current) {
  if (height == 0) return current;
  return static_cast<float>(height) / kLogicalHeight <= static_cast<float>(width) / kLogicalWidth;
}

int fSideBarWidth(int width, int height) {
  const int logicalWidth = static_cast<int>(static_cast<long long>(kLogicalHeight) * width / height);
  return (logicalWidth - kLogicalWidth) / 2;
}

bool fLoadEars() {
  const MRV::MC_BORROWED_XML document(kEarsFile);
  if (!document) return false;
  const pugi::xml_node ear = document.fRoot().child("ear");
  gEars.tile = fMakeEar(ear.child("ear_tile"), kRepeatBoth);
  gEars.line = fMakeEar(ear.child("ear_line"), kClampURepeatV);
  return true;
}

void fApplyDisplayMode() {
  if (MRV::mcGAME != nullptr)
    MRV::mcGAME->fSetDisplayMode(kLogicalWidth, kLogicalHeight, fIsFullscreen(), true);
}

void fFitTheDesktop() {
  if (MRV::mcGAME != nullptr) MRV::mcGAME->fullscreenWhereNoRoom = true;
}

void fFollowTheStartMode() {
  if (MRV::mcGAME != nullptr && MRV::mcGAME->fullscreen && !fIsFullscreen()) fSetFullscreenForThisRun(true);
}

void fSetupDisplay() {
  fApplyDisplayMode();
  fDecideSideBars();
  MRV_GF::MS_TRANSFORM3_AUTO::fSetScreenSize(kLogicalWidth, kLogicalHeight);
}

// The window may get another size at any frame (a window manager's word
// after the switch): the bars follow it.
void fDrawEars() {
  fDecideSideBars();
  if (!fIsFullscreen() || !gEars.sideBars || !gEars.tile || !gEars.line) return;
  const MRV::MS_POINT2I area = fPictureArea();
  // Side bars are only ever on with a known height.
  if (area.y == 0) return;
  const int band = fSideBarWidth(area.x, area.y);
  gEars.tile->fSetSize(static_cast<float>(3 * band), static_cast<float>(kLogicalHeight));
  gEars.tile->fSetUvFromSize();
  const float lineWidth = gEars.line->fGetTexture() != nullptr
                              ? static_cast<float>(gEars.line->fGetTexture()->fGetSize().x)
                              : 0.0f;
  gEars.line->fSetSize(lineWidth, static_cast<float>(kLogicalHeight));
  gEars.line->fSetUvFromSize();
  fDrawBothSides(*gEars.tile);
  fDrawBothSides(*gEars.line);
}

void fReleaseEars() {
  if (gEars.tile) gEars.tile->fUnload();
  if (gEars.line) gEars.line->fUnload();
  if (MRV::mcREPOSITORY != nullptr) MRV::mcREPOSITORY->fCollectGarbage();
  gEars.tile.reset();
  gEars.line.reset();
}

bool fAreSideBarsOn() { return gEars.sideBars; }

}  // namespace game
